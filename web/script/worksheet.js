// "Arbeitsblatt": the core's two A4 pages, tasks and solutions, in a print
// view for the browser's print dialog (which also saves a PDF); the view
// goes away after printing.

// The pages' texts in the user's language, in the desktop's words.
function worksheetTexts(formation) {
    const tr = (source) => qsTranslate("WorksheetExport", source);
    const stages = [tr("rote Front auf halbem Weg"), tr("Front am Ende"), tr("Reflexion auf halbem Weg"),
                    tr("stehende Welle fertig")];
    const moment = (i) => (formation ? stages[i] : arg(tr("Schritt %1"), core.vendrik_worksheet_steps(i)));
    const captions = stages.map((_, i) => arg(tr("Aufgabe %1: %2"), i + 1, moment(i)));
    return [endType === Open ? tr("Arbeitsblatt: stehende Welle am offenen Ende")
                             : tr("Arbeitsblatt: stehende Welle am festen Ende"),
            tr("Zeichne in jedes leere Feld die Summe der roten und der blauen Welle."), tr("Lösungen"), ...captions,
            // The plots' labels' font, as in the picture's SVG.
            getComputedStyle($("form")).fontFamily.replace(/"/g, "")];
}

// A page as an SVG element, stretched over the A4 paper as the desktop's PDF has it.
function worksheetPage(page, texts) {
    const bytes = new TextEncoder().encode(texts.join("\0"));
    const scratch = core.vendrik_scratch(bytes.length);
    new Uint8Array(core.memory.buffer, scratch, bytes.length).set(bytes);
    const pointer = core.vendrik_worksheet_page(page, bytes.length);
    const text = new TextDecoder().decode(new Uint8Array(core.memory.buffer, pointer, core.vendrik_svg_length()));
    const svg = document.importNode(new DOMParser().parseFromString(text, "image/svg+xml").documentElement, true);
    svg.setAttribute("preserveAspectRatio", "none");
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", texts[page === 0 ? 0 : 2]);
    return svg;
}

function printWorksheet() {
    stopRun();
    closeMenu();
    const formation = core.vendrik_worksheet(endType) !== 0;
    const texts = worksheetTexts(formation);
    // Only printed: while it has pages, the form is not (see the style).
    const sheet = $("worksheet");
    sheet.replaceChildren(worksheetPage(0, texts), worksheetPage(1, texts));
    // The name a browser suggests for the PDF.
    const title = document.title;
    const name = endType === Open ? qsTranslate("TForm1", "arbeitsblatt-offen.pdf")
                                  : qsTranslate("TForm1", "arbeitsblatt-fest.pdf");
    document.title = name.replace(/\.pdf$/, "");
    addEventListener("afterprint", () => {
        sheet.replaceChildren();
        document.title = title;
    }, { once: true });
    print();
}

function setUpWorksheet() {
    $("sheetItem").textContent = qsTranslate("TForm1", "Arbeitsblatt …");
    $("sheetItem").addEventListener("click", printWorksheet);
}
