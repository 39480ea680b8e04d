// "Messpunkt": the point of the rope the core follows, placed by a tap or a
// drag on a plot or moved by its slider's keys, and its time diagram with
// the texts that say where it is and what it does. Places, moves, pictures
// and motions come from the core.

// The point's column when first shown, as the desktop has it: 3λ/4 from the end.
const ProbeStart = 160;
// MeasuringPoint::Move in the core's order.
const [MoveLeft, MoveRight, QuarterLeft, QuarterRight, ToEnd, ToFarEdge] = [0, 1, 2, 3, 4, 5];
// A key on the slider, and with Shift; Home goes to the end, End to the far
// edge, as on the desktop.
const SliderMoves = { ArrowLeft: [MoveLeft, QuarterLeft], ArrowDown: [MoveLeft, QuarterLeft],
                      ArrowRight: [MoveRight, QuarterRight], ArrowUp: [MoveRight, QuarterRight],
                      PageDown: [QuarterLeft, QuarterLeft], PageUp: [QuarterRight, QuarterRight],
                      Home: [ToEnd, ToEnd], End: [ToFarEdge, ToFarEdge] };

// Where the point was last, kept while the box is off.
let probeColumn = -1;

function probeOn() {
    return core.vendrik_probe() >= 0;
}

// "Messpunkt" checked shows the point where it was (at first 3λ/4 from the
// end) and the time diagram.
function showProbe(on) {
    if (probeColumn < 0)
        probeColumn = core.vendrik_probe_place(ProbeStart, endType);
    core.vendrik_set_probe(on ? 1 : 0, probeColumn);
    repaint();
    showDiagram(on);
}

// The time diagram below the strip, while the strip is shown; the form
// grows by it.
function showDiagram(shown) {
    diagramShown = shown;
    $("timeDiagram").hidden = !(stripShown && shown);
    fit();
}

// The point at a column, kept on the plot.
function placeProbe(column) {
    core.vendrik_set_probe(1, column);
    probeColumn = core.vendrik_probe();
    repaint();
}

function repaint() {
    core.vendrik_paint(gridOn ? 1 : 0, endType);
    showBoth();
}

// The time diagram's picture and the texts beside it, whenever the plots change.
function showTime() {
    if (!probeOn())
        return;
    show(2);
    const place = placeText(core.vendrik_probe());
    const motion = motionText();
    $("ProbePlace").textContent = place;
    $("ProbeMotion").textContent = motion;
    // A screen reader says the slider's value as the place.
    $("ProbeSlider").value = core.vendrik_probe();
    $("ProbeSlider").setAttribute("aria-valuetext", place);
    const description = arg(qsTranslate("PlotDescription", "Messpunkt %1: der Punkt %2."), place, motion);
    timePlot.canvas.setAttribute("aria-label", timePlot.name + ". " + description);
}

// "3λ/4 vom Ende" on a quarter wavelength, else "0,62 λ vom Ende".
function placeText(column) {
    const place = core.vendrik_probe_place_of(column);
    const amount = place >> 1;
    const distance = place & 1 ? wavelengthText(amount)
                               : arg(qsTranslate("PlotDescription", "%1,%2 λ"), Math.floor(amount / 100),
                                     String(amount % 100).padStart(2, "0"));
    return arg(qsTranslate("PlotDescription", "%1 vom Ende"), distance);
}

// What the point does over the last cycle: MeasuringPoint::Motion in bits 0-1.
function motionText() {
    const swing = core.vendrik_probe_swing();
    return [qsTranslate("PlotDescription", "noch in Ruhe: keine Welle ist angekommen"),
            qsTranslate("PlotDescription", "bleibt in Ruhe (Knoten)"),
            qsTranslate("PlotDescription", "schwingt mit doppelter Amplitude (Bauch)"),
            arg(qsTranslate("PlotDescription", "schwingt mit %1 % des größten Ausschlags"), swing >> 2)][swing & 3];
}

// The column of a plot under a pointer, in the plot's own pixels.
function columnAt(canvas, clientX) {
    const box = canvas.getBoundingClientRect();
    return Math.floor((clientX - box.left) * canvas.width / box.width);
}

// With the point shown, a press on a plot that lifts places the point there,
// on a node or antinode line where one is near; one that moves drags the
// point along, kept on the plot. A long press opens the plots' menu
// instead, and a press that closes the menu places nothing.
function setUpPlacing(canvas) {
    let press = null;
    canvas.addEventListener("pointerdown", (event) => {
        press = null;
        if (!probeOn() || !event.isPrimary || event.button !== 0 || !$("menu").hidden)
            return;
        press = { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false };
        canvas.setPointerCapture(event.pointerId);
    });
    canvas.addEventListener("pointermove", (event) => {
        if (!press || press.id !== event.pointerId || !probeOn())
            return;
        press.moved = press.moved || Math.hypot(event.clientX - press.x, event.clientY - press.y) > PressSlop;
        if (press.moved)
            placeProbe(columnAt(canvas, event.clientX));
    });
    canvas.addEventListener("pointerup", (event) => {
        if (!press || press.id !== event.pointerId)
            return;
        press = null;
        if (probeOn() && $("menu").hidden)
            placeProbe(core.vendrik_probe_place(columnAt(canvas, event.clientX), endType));
    });
    canvas.addEventListener("pointercancel", () => { press = null; });
}

function setUpProbe() {
    const canvas = $("TimePlot");
    timePlot = { canvas, context: canvas.getContext("2d"), name: canvas.getAttribute("aria-label") };
    const box = $("ProbeBox").querySelector("input");
    box.addEventListener("change", () => showProbe(box.checked));
    setUpReturnKey(box, () => box.click());
    for (const { canvas: plot } of plots)
        setUpPlacing(plot);
    const slider = $("ProbeSlider");
    slider.addEventListener("keydown", (event) => {
        const moves = SliderMoves[event.key];
        if (!moves || event.ctrlKey || event.altKey || event.metaKey)
            return;
        event.preventDefault();
        if (probeOn())
            placeProbe(core.vendrik_probe_moved(core.vendrik_probe(), moves[event.shiftKey ? 1 : 0]));
    });
    // The slider dragged, or set by a screen reader.
    slider.addEventListener("input", () => probeOn() && placeProbe(Number(slider.value)));
}
