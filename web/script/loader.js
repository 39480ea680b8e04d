// Loading the core (WebAssembly) and the controls' script, once the first
// frame is on screen. The build packed both into one gzip stream: the
// script's PAGE.controlsBytes bytes, then the module.

let core = null;

// Base 85, five characters to four bytes, a short last group filled up
// with the highest digit; a plain loop, as a function per byte takes ten
// times as long.
function fromBase85(text) {
    const packed = new Uint8Array(Math.ceil(text.length / 5) * 4);
    for (let i = 0; i < text.length; i += 5) {
        let n = 0;
        for (let k = i; k < i + 5; ++k) {
            const code = k < text.length ? text.charCodeAt(k) : 120;
            n = n * 85 + code - (code > 92 ? 36 : 35);
        }
        // A byte array keeps the low eight bits of what it is given.
        const at = (i / 5) * 4;
        packed[at] = n >>> 24;
        packed[at + 1] = n >>> 16;
        packed[at + 2] = n >>> 8;
        packed[at + 3] = n;
    }
    return packed.subarray(0, text.length - Math.ceil(text.length / 5));
}

// Promises, not async functions: lupdate's script parser does not know them.
function unpacked() {
    const stream = new Blob([fromBase85(PAGE.packed)]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
}

function coreBytes() {
    return unpacked().then((bytes) => new Uint8Array(bytes, PAGE.controlsBytes));
}

// The page's policy lets in exactly this script, by its hash.
function runControlsScript(bytes) {
    const script = document.createElement("script");
    script.text = new TextDecoder().decode(new Uint8Array(bytes, 0, PAGE.controlsBytes));
    document.body.append(script);
}

function loadCore() {
    return unpacked()
        .then((bytes) => {
            runControlsScript(bytes);
            return WebAssembly.instantiate(new Uint8Array(bytes, PAGE.controlsBytes), {});
        })
        .then(({ instance }) => {
            core = instance.exports;
            core._initialize();
        });
}
