// The core (WebAssembly): loading it, its pictures on the canvases, the node
// labels and the plot descriptions from its numbers.

const Fixed = 0;
const Open = 1;

let core = null;
let endType = Fixed;
let gridOn = false;

// Promises, not async functions: lupdate's script parser does not know them.
function coreBytes() {
    // Base 85, five characters to four bytes, a short last group filled up
    // with the highest digit; a plain loop, as a function per byte takes
    // ten times as long.
    const text = PAGE.wasm;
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
    const length = text.length - Math.ceil(text.length / 5);
    const stream = new Blob([packed.subarray(0, length)]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
}

function loadCore() {
    return coreBytes()
        .then((bytes) => WebAssembly.instantiate(bytes, {}))
        .then(({ instance }) => {
            core = instance.exports;
            core._initialize();
        });
}

function facts() {
    const pointer = core.vendrik_facts(endType) >> 2;
    const words = new Int32Array(core.memory.buffer);
    // Counted lists of fractions: the nodes, then the antinodes.
    let at = pointer + 3;
    const fractions = () => {
        const list = [];
        for (let count = words[at++]; count > 0; --count, at += 2)
            list.push([words[at], words[at + 1]]);
        return list;
    };
    const nodes = fractions();
    return { steps: words[pointer], percent: words[pointer + 1], cycleSteps: words[pointer + 2], nodes,
             antinodes: fractions() };
}

const plots = [];

function pixelsOf(plot) {
    const { canvas } = plots[plot];
    // A view of the core's memory, made anew each time: memory that grows
    // leaves older views empty.
    const bytes = new Uint8ClampedArray(core.memory.buffer, core.vendrik_pixels(plot), canvas.width * canvas.height * 4);
    return new ImageData(bytes, canvas.width, canvas.height);
}

function show(plot) {
    plots[plot].context.putImageData(pixelsOf(plot), 0, 0);
    core.vendrik_painted(plot);
}

function showBoth() {
    show(0);
    show(1);
}

const fixedLabels = PAGE.nodeLabels.fixed;
const openLabels = PAGE.nodeLabels.open;

function applyNodeLabels(repaint) {
    const rule = core.vendrik_label_rule(gridOn ? 1 : 0, endType, repaint ? 1 : 0);
    const apply = (bits, names) => {
        if (bits & 1)
            for (const name of names)
                $(name).hidden = !(bits & 2);
    };
    apply(rule & 3, fixedLabels);
    apply((rule >> 2) & 3, openLabels);
}

function describePlots() {
    const of = facts();
    const upper = arg(qsTranslate("PlotDescription", "%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2."),
                      endTypeName(endType), progress(of));
    const summary = arg(qsTranslate("PlotDescription", "Summe beider Wellen. %1. %2."), endTypeName(endType), progress(of));
    const nodeText = gridOn ? nodes(of) : "";
    const [shownUpper, shownLower] = shownTexts(of);
    const lower = (nodeText ? summary + " " + nodeText : summary) + shownLower;
    plots[0].canvas.setAttribute("aria-label", plots[0].name + ". " + upper + shownUpper);
    plots[1].canvas.setAttribute("aria-label", plots[1].name + ". " + lower);
    // What a screen reader announces: the sum says all the numbers.
    $("announce").textContent = lower;
}
