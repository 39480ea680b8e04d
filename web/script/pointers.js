// "Zeiger": the waves' pointers along the rope and, with "Messpunkt", the
// pointer diagram beside the time diagram. The core places, turns and draws
// them and says what they show; the page wires the box, shows the core's
// diagram and offers the worksheet "Zeiger".

// The pointer diagram's canvas, the core's picture 4.
let pointerPlot = null;
const pointersOn = () => core.vendrik_pointers_on() === 1;

function setPointers(on) {
    core.vendrik_set_pointers(on ? 1 : 0);
    followPointerScale();
    repaint();
    showPointerDiagram();
}

// The diagram's part: with the strip, the point and the pointers.
function showPointerDiagram() {
    pointersShown = pointersOn();
    $("pointerDiagram").hidden = !(stripShown && diagramShown && pointersShown);
    fit();
    showPointers();
}

// The core's diagram and what it shows, whenever the plots change.
function showPointers() {
    if (!pointerPlot || $("pointerDiagram").hidden)
        return;
    show(4);
    pointerPlot.canvas.setAttribute("aria-label", [pointerPlot.name, pointerSentence()].filter(Boolean).join(". "));
}

// The core spaces the pointers for the plots' shown scale; at the designed
// size every place it gives. A change redraws the pointers.
function followPointerScale() {
    const canvas = plots[0].canvas;
    const width = canvas.getBoundingClientRect().width;
    if (designed || !width)
        return false;
    return core.vendrik_pointers_set_scale(width / canvas.width) === 1;
}

function layOutPointers() {
    if (followPointerScale() && pointersOn())
        repaint();
    else if (pointerPlot && !$("pointerDiagram").hidden)
        showShrunk(4);
}

// Its parts in the picture, where it is shown.
const pointerParts = () => ($("pointerDiagram").hidden ? [] : ["PointerCaption", "PointerPlot"]);

// "Arbeitsblatt Zeiger …": the variant's two pages, printed as the other worksheet is.
function printPointerWorksheet() {
    stopRun();
    closeMenu();
    core.vendrik_pointers_worksheet(endType);
    const tr = (source) => qsTranslate("WorksheetExport", source);
    const title = core.vendrik_two_ends() === 1 ? arg(tr("Arbeitsblatt Zeiger: %1, %2"), modeName(), endsName())
                  : endType === Open ? tr("Arbeitsblatt Zeiger: stehende Welle am offenen Ende")
                                     : tr("Arbeitsblatt Zeiger: stehende Welle am festen Ende");
    const texts = [title, tr("Zeichne an jedem Punkt den grünen Zeiger, die Summe aus rotem und blauem Zeiger."),
                   tr("Lösungen"), "", "", "", "", getComputedStyle($("form")).fontFamily.replace(/"/g, "")];
    const name = endType === Open ? qsTranslate("TForm1", "arbeitsblatt-zeiger-offen.pdf")
                                  : qsTranslate("TForm1", "arbeitsblatt-zeiger-fest.pdf");
    printPages(texts, name);
}

function setUpPointers() {
    const canvas = $("PointerPlot");
    pointerPlot = { canvas, context: canvas.getContext("2d"), name: canvas.getAttribute("aria-label") };
    stripBoxes.PointersBox = setPointers;
    // Offered while the strip is shown (see showStrip), as on the desktop.
    $("pointerSheetItem").textContent = qsTranslate("TForm1", "Arbeitsblatt Zeiger …");
    $("pointerSheetItem").addEventListener("click", printPointerWorksheet);
    followPointerScale();
}
