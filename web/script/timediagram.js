// The measuring point's time diagram below the strip: its picture, the
// texts that say where the point is and what it does, its slider's keys,
// and its parts in the worksheet picture. Places, moves, pictures and
// motions come from the core.

// MeasuringPoint::Move in the core's order.
const [MoveLeft, MoveRight, QuarterLeft, QuarterRight, ToEnd, ToFarEdge] = [0, 1, 2, 3, 4, 5];
// A key on the slider, and with Shift; Home goes to the end, End to the far
// edge, as on the desktop.
const SliderMoves = { ArrowLeft: [MoveLeft, QuarterLeft], ArrowDown: [MoveLeft, QuarterLeft],
                      ArrowRight: [MoveRight, QuarterRight], ArrowUp: [MoveRight, QuarterRight],
                      PageDown: [QuarterLeft, QuarterLeft], PageUp: [QuarterRight, QuarterRight],
                      Home: [ToEnd, ToEnd], End: [ToFarEdge, ToFarEdge] };

// Shown while the strip is shown; the form grows by it.
function showDiagram(shown) {
    diagramShown = shown;
    $("timeDiagram").hidden = !(stripShown && shown);
    // The form is laid out again there, with the pointer diagram or without.
    showPointerDiagram();
}

// The picture and the texts beside it, whenever the plots change.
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
    // With the pointers, what they show there follows.
    const description = [arg(qsTranslate("PlotDescription", "Messpunkt %1: der Punkt %2."), place, motion),
                         pointerSentence()].filter(Boolean).join(" ");
    timePlot.canvas.setAttribute("aria-label", timePlot.name + ". " + description);
    showPointers();
}

// The picture's pixels follow the size it is shown at.
function layOutTime() {
    if (timePlot && probeOn())
        showShrunk(2);
    layOutPointers();
}

// "3λ/4 vom Ende" on a quarter wavelength, else "0,62 λ vom Ende": the core
// writes the number, with the language's decimal separator.
function placeText(column) {
    const separator = toScratch(qsTranslate("PlotDescription", ","));
    return arg(qsTranslate("PlotDescription", "%1 vom Ende"), coreText(core.vendrik_probe_distance_text(column, separator)));
}

// What the point does over the last cycle: MeasuringPoint::Motion in bits 0-1.
function motionText() {
    const swing = core.vendrik_probe_swing();
    return [qsTranslate("PlotDescription", "noch in Ruhe: keine Welle ist angekommen"),
            qsTranslate("PlotDescription", "bleibt in Ruhe (Knoten)"),
            qsTranslate("PlotDescription", "schwingt mit doppelter Amplitude (Bauch)"),
            arg(qsTranslate("PlotDescription", "schwingt mit %1 % des größten Ausschlags"), swing >> 2)][swing & 3];
}

// Its parts in the picture, where it is shown.
const diagramParts = () => ($("timeDiagram").hidden ? [] : ["TimeCaption", "TimePlot", "ProbePlace", "ProbeMotion",
                                                              ...pointerParts()]);

// In the picture it goes under the plots, its panel where the designed
// form ends, as on the desktop, not below the strip.
const diagramPictureShift = (element) =>
    (["timeDiagram", "pointerDiagram"].includes(element.parentElement.id) ? PAGE.strip[1] + ($("twoEnds").hidden ? 0 : PAGE.twoEnds[1]) : 0);

function setUpTimeDiagram() {
    const canvas = $("TimePlot");
    timePlot = { canvas, context: canvas.getContext("2d"), name: canvas.getAttribute("aria-label") };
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
