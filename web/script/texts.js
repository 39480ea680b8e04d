// The page's texts: the browser's language, the .ts file's translations and
// the words of the plot descriptions.

const language = (() => {
    for (const tag of navigator.languages || [navigator.language || ""]) {
        const primary = String(tag).toLowerCase().split("-")[0];
        if (primary === "de" || primary === "en")
            return primary;
    }
    return "de";
})();

// The build keys each translation by this hash of its German source.
function textKey(source) {
    let h = 2166136261;
    for (let i = 0; i < source.length; ++i)
        h = Math.imul(h ^ source.charCodeAt(i), 16777619) >>> 0;
    return h.toString(36);
}

// {context: {key: translation}}, read once from the first frame's bytes.
let english = null;

// The name lupdate looks for: page-only texts land in the same .ts file.
function qsTranslate(context, source) {
    if (language !== "en")
        return source;
    if (!english)
        english = JSON.parse(new TextDecoder().decode(firstFrameBytes().subarray(PAGE.layoutBytes)));
    const table = english[context];
    return (table && table[textKey(source)]) || source;
}

// Qt's arg(): %1, %2, ... in one pass.
function arg(text, ...values) {
    return text.replace(/%(\d)/g, (marker, n) => (n >= 1 && n <= values.length ? String(values[n - 1]) : marker));
}

const $ = (id) => document.getElementById(id);

// The form carries the .ui file's German texts; the same .ts file turns them into English.
function translateForm() {
    document.documentElement.lang = language;
    // The lesson strip's, the time diagram's and the panel of "Zwei Enden"'s texts (its end bars too)
    // have the context of their own .ui file.
    const context = (element) => element.closest("#strip") ? "LessonStrip" : element.closest("#timeDiagram") ? "TimeDiagram"
        : element.closest("#twoEnds") || element.id.startsWith("LeftPanel") ? "TwoEndsPanel"
        : element.closest("#exciter") ? "ExciterPanel" : "TForm1";
    const tr = (element, source) => qsTranslate(context(element), source);
    for (const element of $("form").querySelectorAll("[title], [aria-label]")) {
        if (element.title)
            element.title = tr(element, element.title);
        if (element.hasAttribute("aria-label"))
            element.setAttribute("aria-label", tr(element, element.getAttribute("aria-label")));
    }
    for (const element of $("form").querySelectorAll("button, .caption, .item > span, #StripCaption, #TimeCaption, #ResonanceCaption, #FrequencyCaption"))
        element.textContent = tr(element, element.textContent);
}

// Texts only the page has: tooltips with its keys and the plots' menu.
function pageTexts() {
    // Keys a browser keeps for itself (Strg+Q) are replaced on the page.
    $("Ende").title = qsTranslate("TForm1", "Programm beenden (Strg+B)");
    const menuKeys = qsTranslate("TForm1", "Rechtsklick oder langes Drücken: Bild kopieren (Strg+C), als PNG (Strg+S) oder als SVG (Strg+Umschalt+S) speichern. Vollbild: F");
    $("PaintBox1").title = menuKeys;
    $("PaintBox2").title = menuKeys;
    $("copyItem").textContent = qsTranslate("TForm1", "Bild kopieren");
    $("pngItem").textContent = qsTranslate("TForm1", "Bild als PNG speichern");
    $("svgItem").textContent = qsTranslate("TForm1", "Bild als SVG speichern");
}

// The plot descriptions in the desktop's words, from the core's numbers.
function endTypeName(endType) {
    if (endType === Fixed)
        return qsTranslate("PlotDescription", "Festes Ende");
    if (endType === Open)
        return qsTranslate("PlotDescription", "Offenes Ende");
    return qsTranslate("PlotDescription", "Kein Ende gewählt");
}

function progress(facts) {
    const taken = facts.steps === 1 ? qsTranslate("PlotDescription", "1 Schritt")
                                    : arg(qsTranslate("PlotDescription", "%1 Schritte"), facts.steps);
    return arg(qsTranslate("PlotDescription", "%1 seit dem Start, %2 % eines Umlaufs von %3 Schritten"),
               taken, facts.percent, facts.cycleSteps);
}

// "a, b und c", or "" for none.
function listText(items) {
    if (items.length === 0)
        return "";
    const last = items[items.length - 1];
    return items.length === 1 ? last
                              : arg(qsTranslate("PlotDescription", "%1 und %2"), items.slice(0, -1).join(", "), last);
}

// "3/4", "1": the core writes the number.
function fractionText([n, d]) {
    return coreText(core.vendrik_fraction_text(n, d));
}

function nodes(facts) {
    const list = listText(facts.nodes.map(fractionText));
    return list && arg(qsTranslate("PlotDescription", "Knoten bei %1 Wellenlängen vom Ende."), list);
}
