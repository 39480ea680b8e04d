// Pictures and the worksheet: the plots, end bars and labels as PNG or SVG,
// or to the clipboard, from the plots' menu or their keys; and the
// worksheet's pages printed.

const Enlargement = 4;

// Work done on the form laid out at its designed size, the same for every
// screen (the worksheet picture), then laid out for the window again.
let designed = false;
function atDesignedSize(work) {
    if (designed)
        return work();
    designed = true;
    const parts = PAGE.strip[1] + (twoEndsShown ? PAGE.twoEnds[1] : 0) + (exciterShown ? PAGE.exciter[1] : 0)
        + (diagramShown ? PAGE.diagram[1] : 0);
    fit([PAGE.size[0], PAGE.size[1] + (stripShown ? parts : 0), 1, false]);
    try {
        return work();
    } finally {
        designed = false;
        fit();
    }
}

// The left end bars where they are shown.
const plotParts = () => ["PaintBox1", "Panel1", "PaintBox2", "Panel2", ...fixedLabels, ...openLabels,
                         ...placedLabelNames(), ...["LeftPanel1", "LeftPanel2"].filter((bar) => !$(bar).hidden)];
const pictureParts = () => [...plotParts(), ...diagramParts(), ...resonanceParts()];

// Each part's place at the designed size, the same on every screen.
function partRect(name) {
    return atDesignedSize(() => designedPartRect(name));
}

function designedPartRect(name) {
    const element = $(name);
    const wasHidden = element.hidden;
    element.hidden = false;
    const box = element.getBoundingClientRect(), form = $("form").getBoundingClientRect();
    const rect = { x: box.left - form.left, y: box.top - form.top, w: box.width, h: box.height };
    element.hidden = wasHidden;
    rect.y -= diagramPictureShift(element) + resonancePictureShift(element);
    return rect;
}

// The lines of a word-wrapped label as the browser broke them, each with the
// top of its text in the label's own pixels.
function shownLines(element) {
    const text = element.firstChild;
    const range = document.createRange();
    const top = element.getBoundingClientRect().top;
    const lines = [];
    for (const word of text ? text.data.matchAll(/\S+/g) : []) {
        range.setStart(text, word.index);
        range.setEnd(text, word.index + word[0].length);
        const at = (range.getBoundingClientRect().top - top) / scale;
        const last = lines[lines.length - 1];
        if (last && Math.abs(last.top - at) < 1)
            last.text += " " + word[0];
        else
            lines.push({ text: word[0], top: at });
    }
    return lines;
}

// On whole pixels, also where a label's text ends between two.
function pictureArea() {
    const rects = pictureParts().map(partRect);
    const x = Math.floor(Math.min(...rects.map((r) => r.x)));
    const y = Math.floor(Math.min(...rects.map((r) => r.y)));
    const right = Math.ceil(Math.max(...rects.map((r) => r.x + r.w)));
    const bottom = Math.ceil(Math.max(...rects.map((r) => r.y + r.h)));
    return { x, y, w: right - x, h: bottom - y };
}

// Each part as the desktop's picture has it: plots, end bars, the visible labels.
function forEachPart(area, { image, bar, label }) {
    for (const name of pictureParts()) {
        const element = $(name);
        const r = partRect(name);
        const x = r.x - area.x;
        const y = r.y - area.y;
        if (element.localName === "canvas")
            image([0, 1, 2, 3, 4].find((plot) => plotOf(plot).canvas === element), x, y, r);
        else if (element.classList.contains("panel"))
            bar(x, y, r.w, r.h, getComputedStyle(element).backgroundColor);
        else if (!element.hidden) {
            const style = getComputedStyle(element);
            const font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
            const context = document.createElement("canvas").getContext("2d");
            context.font = font;
            const m = context.measureText(element.textContent);
            const ascent = m.fontBoundingBoxAscent;
            // A word-wrapped label line by line, each where the browser set it.
            if (element.classList.contains("wrap")) {
                for (const line of shownLines(element))
                    label(line.text, x, y + line.top + ascent, font, style, style.color);
                continue;
            }
            // Left in its rectangle, centred in height, as a label sets its text.
            const baseline = y + (r.h - (ascent + m.fontBoundingBoxDescent)) / 2 + ascent;
            label(element.textContent, x, baseline, font, style, style.color);
        }
    }
}

function rgbOf(cssColor) {
    const [r, g, b] = cssColor.match(/\d+/g).map(Number);
    return (r << 16) | (g << 8) | b;
}

// The picture is the same on every screen: the form's parts at their designed size.
function pictureCanvas() {
    return atDesignedSize(designedPictureCanvas);
}

function designedPictureCanvas() {
    const area = pictureArea();
    const canvas = document.createElement("canvas");
    canvas.width = area.w;
    canvas.height = area.h;
    const context = canvas.getContext("2d");
    context.fillStyle = "#" + PAGE.face.toString(16).padStart(6, "0");
    context.fillRect(0, 0, area.w, area.h);
    forEachPart(area, {
        image: (plot, x, y, r) => context.putImageData(r.w < plotOf(plot).canvas.width ? shrunkPixels(plot, partBox(r), 1)
                                                                                  : pixelsOf(plot), x, y),
        bar: (x, y, w, h, color) => { context.fillStyle = color; context.fillRect(x, y, w, h); },
        label: (text, x, baseline, font, style, color) => {
            context.font = font;
            context.fillStyle = color;
            context.fillText(text, x, baseline);
        },
    });
    // The core enlarges it, as it does for the desktop's worksheet picture.
    const source = context.getImageData(0, 0, area.w, area.h).data;
    // Views of the core's memory only after each call, which may grow it.
    const room = core.vendrik_enlarge_source(area.w, area.h);
    new Uint8Array(core.memory.buffer, room, source.length).set(source);
    const enlarged = core.vendrik_enlarge(area.w, area.h, Enlargement);
    const big = document.createElement("canvas");
    big.width = area.w * Enlargement;
    big.height = area.h * Enlargement;
    const pixels = new Uint8ClampedArray(core.memory.buffer, enlarged, big.width * big.height * 4);
    big.getContext("2d").putImageData(new ImageData(pixels, big.width, big.height), 0, 0);
    return big;
}

// A part the layout shows smaller than its picture (the time diagram
// sharing its width with the pointer diagram) is in the picture as the
// designed size's screen shows it, shrunk by the core.
const partBox = (r) => ({ left: r.x, top: r.y, right: r.x + r.w, bottom: r.y + r.h, width: r.w });

function pngBlob() {
    return new Promise((resolve) => pictureCanvas().toBlob(resolve, "image/png")).then(withResolution);
}

// A canvas's PNG names no resolution; 4 x 96 dpi prints it at the SVG's size.
function withResolution(blob) {
    return blob.arrayBuffer().then((buffer) => {
        const perMetre = Math.round(Enlargement * 96 / 0.0254);
        const chunk = new Uint8Array(21);
        const view = new DataView(chunk.buffer);
        view.setUint32(0, 9);
        chunk.set([112, 72, 89, 115], 4);
        view.setUint32(8, perMetre);
        view.setUint32(12, perMetre);
        chunk[16] = 1;
        view.setUint32(17, crc32(chunk.subarray(4, 17)));
        // Right after the signature and the header chunk.
        const bytes = new Uint8Array(buffer);
        return new Blob([bytes.subarray(0, 33), chunk, bytes.subarray(33)], { type: "image/png" });
    });
}

function crc32(bytes) {
    let c = ~0;
    for (const byte of bytes) {
        c ^= byte;
        for (let k = 0; k < 8; ++k)
            c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
    }
    return ~c >>> 0;
}

function svgText() {
    return atDesignedSize(designedSvgText);
}

function designedSvgText() {
    const area = pictureArea();
    const dpi = 96;
    core.vendrik_svg_begin(area.w, area.h, PAGE.face, dpi);
    const encoder = new TextEncoder();
    forEachPart(area, {
        image: (plot, x, y, r) => {
            if (r.w >= plotOf(plot).canvas.width)
                return core.vendrik_svg_plot(plot, x, y);
            const { w, h } = shrunkBox(partBox(r), 1);
            core.vendrik_svg_shrunk(plot, x, y, w, h, r.w / plotOf(plot).canvas.width);
        },
        bar: (x, y, w, h, color) => core.vendrik_svg_bar(x, y, w, h, rgbOf(color)),
        label: (text, x, baseline, font, style, color) => {
            const textBytes = encoder.encode(text);
            const family = encoder.encode(style.fontFamily.replace(/"/g, ""));
            const scratch = core.vendrik_scratch(textBytes.length + family.length);
            const memory = new Uint8Array(core.memory.buffer);
            memory.set(textBytes, scratch);
            memory.set(family, scratch + textBytes.length);
            core.vendrik_svg_label(x, baseline, textBytes.length, family.length, parseFloat(style.fontSize),
                                   Number(style.fontWeight) >= 600 ? 1 : 0, rgbOf(color));
        },
    });
    const pointer = core.vendrik_svg_end();
    return new TextDecoder().decode(new Uint8Array(core.memory.buffer, pointer, core.vendrik_svg_length()));
}

function pictureFileName() {
    const steps = facts().steps;
    if (endType === Fixed)
        return arg(qsTranslate("TForm1", "vendrik-fest-schritt-%1"), steps);
    if (endType === Open)
        return arg(qsTranslate("TForm1", "vendrik-offen-schritt-%1"), steps);
    return arg(qsTranslate("TForm1", "vendrik-schritt-%1"), steps);
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function savePng() {
    stopRun();
    closeMenu();
    const name = pictureFileName() + ".png";
    pngBlob().then((blob) => download(blob, name));
}

function saveSvg() {
    stopRun();
    closeMenu();
    download(new Blob([svgText()], { type: "image/svg+xml" }), pictureFileName() + ".svg");
}

function copyPicture() {
    closeMenu();
    // Where a page may not write images to the clipboard, a note says so.
    const refused = () => showRefusal(qsTranslate("TForm1", "Der Browser lässt die Seite hier kein Bild in die Zwischenablage kopieren; „Bild als PNG speichern“ (Strg+S) geht."));
    if (!navigator.clipboard || !window.ClipboardItem) {
        refused();
        return;
    }
    navigator.clipboard.write([new ClipboardItem({ "image/png": pngBlob() })]).catch(refused);
}

// "Arbeitsblatt": the core's two A4 pages, tasks and solutions, in a print
// view for the browser's print dialog (which also saves a PDF); the view
// goes away after printing.

// The pages' texts in the user's language, in the desktop's words; the
// moments as the core chose them: 1 the formation's, 2 the exciter's build-up.
function worksheetTexts(moments) {
    const tr = (source) => qsTranslate("WorksheetExport", source);
    const stages = moments === 2
        ? [qsTranslate("WorksheetExport", "rote Front auf halbem Weg"), qsTranslate("WorksheetExport", "blaue Front auf halbem Weg zurück"),
           qsTranslate("WorksheetExport", "nach drei Hin- und Rückwegen"), qsTranslate("WorksheetExport", "eingeschwungen")]
        : [tr("rote Front auf halbem Weg"), tr("Front am Ende"), tr("Reflexion auf halbem Weg"), tr("stehende Welle fertig")];
    const moment = (i) => (moments ? stages[i] : arg(tr("Schritt %1"), core.vendrik_worksheet_steps(i)));
    const captions = stages.map((_, i) => arg(tr("Aufgabe %1: %2"), i + 1, moment(i)));
    const oneEnd = endType === Open ? tr("Arbeitsblatt: stehende Welle am offenen Ende")
                                    : tr("Arbeitsblatt: stehende Welle am festen Ende");
    const twoEnds = moments === 2
        ? arg(qsTranslate("WorksheetExport", "Arbeitsblatt: Erreger, %1, %2"), endsName(), frequencyText(core.vendrik_exciter_frequency()))
        : arg(tr("Arbeitsblatt: %1, %2"), modeName(), endsName());
    return [core.vendrik_two_ends() === 1 ? twoEnds : oneEnd,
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
    const name = endType === Open ? qsTranslate("TForm1", "arbeitsblatt-offen.pdf")
                                  : qsTranslate("TForm1", "arbeitsblatt-fest.pdf");
    printPages(worksheetTexts(core.vendrik_worksheet(endType)), name);
}

// The core's worksheet made last, its pages with the texts, printed.
function printPages(texts, name) {
    // Only printed: while it has pages, the form is not (see the style).
    const sheet = $("worksheet");
    sheet.replaceChildren(worksheetPage(0, texts), worksheetPage(1, texts));
    // The name a browser suggests for the PDF.
    const title = document.title;
    document.title = name.replace(/\.pdf$/, "");
    addEventListener("afterprint", () => {
        sheet.replaceChildren();
        document.title = title;
    }, { once: true });
    print();
}

// Ctrl+C, Ctrl+S and Ctrl+Shift+S, while the plots' menu is closed.
function pictureKey(event, ctrl, key) {
    let action = null;
    if (ctrl && !event.shiftKey && key === "c")
        action = copyPicture;
    else if (ctrl && key === "s")
        action = event.shiftKey ? saveSvg : savePng;
    if (!action)
        return false;
    event.preventDefault();
    if (!event.repeat)
        action();
    return true;
}

function setUpPictures() {
    $("copyItem").addEventListener("click", copyPicture);
    $("pngItem").addEventListener("click", savePng);
    $("svgItem").addEventListener("click", saveSvg);
    $("sheetItem").textContent = qsTranslate("TForm1", "Arbeitsblatt …");
    $("sheetItem").addEventListener("click", printWorksheet);
}
