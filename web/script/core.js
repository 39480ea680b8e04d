// The core's pictures on the canvases, the node labels and the plot
// descriptions from its numbers.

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
    return { steps: words[pointer], percent: words[pointer + 1], cycleSteps: words[pointer + 2], nodes,
             antinodes: fractions() };
}

const plots = [];
// The time diagram's canvas, the core's picture 2.
let timePlot = null;
const plotOf = (plot) => (plot === 2 ? timePlot : plots[plot]);

// The plot's picture at its own size.
function pixelsOf(plot) {
    const width = core.vendrik_width(plot);
    const height = core.vendrik_height(plot);
    // A view of the core's memory, made anew each time: memory that grows
    // leaves older views empty.
    const bytes = new Uint8ClampedArray(core.memory.buffer, core.vendrik_pixels(plot), width * height * 4);
    return new ImageData(bytes, width, height);
}

// The picture on its canvas: as it is, or where the canvas has fewer device
// pixels than the picture, which would drop its lines, shrunk by the core to
// those pixels, every line kept, and shown one to one.
function putPixels(plot) {
    const { canvas, context } = plotOf(plot);
    const width = core.vendrik_width(plot);
    const height = core.vendrik_height(plot);
    const box = canvas.getBoundingClientRect();
    const w = Math.min(width, Math.round(box.width * devicePixelRatio) || width);
    const h = Math.min(height, Math.round(box.height * devicePixelRatio) || height);
    if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
    }
    const shrunk = w < width || h < height ? core.vendrik_shrunk(plot, w, h) : 0;
    context.putImageData(shrunk ? new ImageData(new Uint8ClampedArray(core.memory.buffer, shrunk, w * h * 4), w, h)
                                : pixelsOf(plot), 0, 0);
}

function show(plot) {
    putPixels(plot);
    core.vendrik_painted(plot);
}

function showBoth() {
    show(0);
    show(1);
    showTime();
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
