// The tone of the mode shown: the core's samples through Web Audio. A
// script processor asks for them block by block (an audio worklet would
// need a script URL the page's rules do not allow).

let toneContext = null;

// A node on context that plays the core's tone until it has faded out.
function toneNode(context) {
    const node = context.createScriptProcessor(2048, 0, 1);
    node.onaudioprocess = (event) => {
        const out = event.outputBuffer.getChannelData(0);
        if (!core.vendrik_tone_sounding()) {
            out.fill(0);
            // Silent: a live output rests until the next start.
            if (context instanceof AudioContext && context.state === "running")
                context.suspend();
            return;
        }
        out.set(new Float32Array(core.memory.buffer, core.vendrik_tone_samples(out.length), out.length));
    };
    node.connect(context.destination);
    return node;
}

// Starts the tone at hz, or retunes it; false where the browser has no
// audio output. Called from the user's click or key, which lets it sound.
function toneStart(hz) {
    if (!toneContext) {
        try {
            toneContext = new AudioContext();
            toneContext.tone = toneNode(toneContext);
        } catch {
            toneContext = null;
            return false;
        }
    }
    core.vendrik_tone_start(toneContext.sampleRate, hz);
    toneContext.resume().catch(() => {});
    return true;
}

const toneRetune = toneStart;

// Fades the tone out.
function toneStop() {
    core.vendrik_tone_stop();
}
