// The core's pictures on the canvases and the node labels.

const Fixed = 0;
const Open = 1;

let endType = Fixed;
let gridOn = false;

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
    const antinodes = fractions();
    // Then the exciter: on, frequency, damping, eigenfrequency, amplitude now in percent, round trips.
    const [on, frequency, damping, eigenfrequency, amplitudePercent, roundTrips] = words.subarray(at, at + 6);
    return { steps: words[pointer], percent: words[pointer + 1], cycleSteps: words[pointer + 2], nodes, antinodes,
             exciter: on ? { frequency, damping, eigenfrequency: eigenfrequency !== 0, amplitudePercent, roundTrips } : null };
}

// A text the core wrote: UTF-8 ending in a zero byte.
function coreText(pointer) {
    const bytes = new Uint8Array(core.memory.buffer, pointer);
    return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

// A text handed to the core in its scratch; answers its length in bytes.
function toScratch(text) {
    const bytes = new TextEncoder().encode(text);
    new Uint8Array(core.memory.buffer, core.vendrik_scratch(bytes.length), bytes.length).set(bytes);
    return bytes.length;
}

const plots = [];
// The time diagram's canvas, the core's picture 2, the resonance curve's, 3,
// and the pointer diagram's, 4.
let timePlot = null;
let resonancePlot = null;
const plotOf = (plot) => (plot === 2 ? timePlot : plot === 3 ? resonancePlot : plot === 4 ? pointerPlot : plots[plot]);

function pixelsOf(plot) {
    const { canvas } = plotOf(plot);
    // A view of the core's memory, made anew each time: memory that grows
    // leaves older views empty.
    const bytes = new Uint8ClampedArray(core.memory.buffer, core.vendrik_pixels(plot), canvas.width * canvas.height * 4);
    return new ImageData(bytes, canvas.width, canvas.height);
}

function show(plot) {
    plotOf(plot).context.putImageData(pixelsOf(plot), 0, 0);
    showShrunk(plot);
    core.vendrik_painted(plot);
}

// Where a canvas has fewer device pixels than its picture, which would drop
// the picture's lines, a canvas laid over it on whole device pixels shows
// the picture as the core shrinks it to them, one to one, every line kept.
function showShrunk(plot) {
    const shown = plotOf(plot);
    const { canvas } = shown;
    const ratio = devicePixelRatio;
    const box = canvas.getBoundingClientRect();
    const scale = box.width * ratio / canvas.width;
    let over = shown.shrunk;
    if (!box.width || !(scale < 1 || box.height * ratio < canvas.height)) {
        if (over)
            over.hidden = true;
        return;
    }
    if (!over) {
        over = shown.shrunk = document.createElement("canvas");
        over.className = "plot";
        over.setAttribute("aria-hidden", "true");
        canvas.after(over);
    }
    const { x, y, w, h } = shrunkBox(box, ratio);
    const style = canvas.style;
    over.style.cssText = style.cssText + `;pointer-events:none;left:${parseFloat(style.left) + x / ratio - box.left}px;` +
        `top:${parseFloat(style.top) + y / ratio - box.top}px;width:${w / ratio}px;height:${h / ratio}px`;
    over.hidden = false;
    if (over.width !== w || over.height !== h) {
        over.width = w;
        over.height = h;
    }
    over.getContext("2d").putImageData(shrunkPixels(plot, box, ratio), 0, 0);
}

// The whole device pixels a box covers.
function shrunkBox(box, ratio) {
    const x = Math.floor(box.left * ratio + 1e-6), y = Math.floor(box.top * ratio + 1e-6);
    return { x, y, w: Math.ceil(box.right * ratio - 1e-6) - x, h: Math.ceil(box.bottom * ratio - 1e-6) - y };
}

// The plot's picture as the core shrinks it to the device pixels of a box.
function shrunkPixels(plot, box, ratio) {
    const { x, y, w, h } = shrunkBox(box, ratio);
    // The call first: it may grow the memory, which leaves older views empty.
    const pixels = core.vendrik_shrunk(plot, w, h, box.left * ratio - x, box.top * ratio - y,
                                       box.width * ratio / plotOf(plot).canvas.width);
    return new ImageData(new Uint8ClampedArray(core.memory.buffer, pixels, w * h * 4), w, h);
}

function showBoth() {
    show(0);
    show(1);
    showTime();
    showResonance();
}

const fixedLabels = PAGE.nodeLabels.fixed;
const openLabels = PAGE.nodeLabels.open;

// "Ein Ende"'s labels by its rule; in "Zwei Enden" the mode's stand instead.
function applyNodeLabels(repaint) {
    const hideBoth = 1 | 1 << 2;
    const rule = twoEndsOn() ? hideBoth : core.vendrik_label_rule(gridOn ? 1 : 0, endType, repaint ? 1 : 0);
    const apply = (bits, names) => {
        if (bits & 1)
            for (const name of names)
                $(name).hidden = !(bits & 2);
    };
    apply(rule & 3, fixedLabels);
    apply((rule >> 2) & 3, openLabels);
}
