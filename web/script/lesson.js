// The lesson strip wired to the plots: the latched run, the tempo, the
// boxes, "Aufbau" and "Messpunkt", and the strip's keys. Every picture,
// place and text comes from the core.

const TempoDivisors = [1, 4, 10];
// In the order of the core's option bits.
const OptionBoxes = ["RedBox", "BlueBox", "SumBox", "BelowBox", "EnvelopeBox", "TraceBox"];
const EnvelopeBit = 1 << OptionBoxes.indexOf("EnvelopeBox");
// The point's column when first shown, as the desktop has it: 3λ/4 from the end.
const ProbeStart = 160;

// A run started with "Laufen lassen": only the user ends it.
let latched = false;
// Where the point was last, kept while the box is off.
let probeColumn = -1;

// Each box of the strip by its name: what switching it does, given whether
// it is checked now. A part of the strip adds its own boxes here.
const stripBoxes = { FormationBox: setFormation, ProbeBox: showProbe };
for (const name of OptionBoxes)
    stripBoxes[name] = applyOptions;

function toggleStrip() {
    closeMenu();
    showStrip(!stripShown, true);
}

function setRunButtonText() {
    const text = qsTranslate("LessonStrip", latched ? "Anhalten" : "Laufen lassen");
    const button = $("RunButton");
    button.textContent = text;
    button.setAttribute("aria-label", text);
}

function toggleRun() {
    if (latched) {
        endLatchedRun();
        return;
    }
    startRun(true);
    latched = true;
    setRunButtonText();
}

// ">", "<", ">>", "<<", their keys, a change of end and "Beenden" end a
// latched run first.
function endLatchedRun() {
    if (!latched)
        return;
    latched = false;
    setRunButtonText();
    stopRun();
}

// A hidden page draws no frames; shown again, the run goes on from where it
// was, its beat started anew rather than catching up.
function onVisibility() {
    if (!latched)
        return;
    if (document.hidden) {
        cancelAnimationFrame(timer);
    } else {
        due = performance.now() + runInterval();
        timer = requestAnimationFrame(runFrame);
    }
}

function setTempo(index) {
    for (const radio of document.querySelectorAll("#TempoGroup input"))
        radio.checked = Number(radio.value) === index;
    core.vendrik_set_tempo(TempoDivisors[index]);
}

function applyOptions() {
    const bits = OptionBoxes.reduce((sum, name, bit) => sum | ($(name).querySelector("input").checked ? 1 << bit : 0), 0);
    core.vendrik_set_options(bits);
    core.vendrik_paint(gridOn ? 1 : 0, endType);
    showBoth();
    applyAntinodeLabels();
    describePlots();
}

// "Aufbau": the waves start again, from a rope at rest or as the endless
// waves; as at a change of end, a latched run ends first.
function setFormation(on) {
    endLatchedRun();
    core.vendrik_set_formation(on ? 1 : 0, gridOn ? 1 : 0, endType);
    endRunAtRest();
    showBoth();
    applyAntinodeLabels();
    describePlots();
}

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

// A control's key: a box or a button is pressed, a group goes to its next item.
function pressControl(name) {
    const element = $(name);
    const items = [...element.querySelectorAll("input")];
    if (element.getAttribute("role") === "radiogroup")
        items[(items.findIndex((item) => item.checked) + 1) % items.length].click();
    else
        (items[0] || element).click();
}

// F2 anywhere; the letters of the strip's controls and its parts' (each
// control's, as its tooltip names it) while the control is shown; no modifier.
function lessonKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey)
        return false;
    let action = null;
    if (event.key === "F2")
        action = toggleStrip;
    else if (stripShown && $("menu").hidden && event.key.length === 1) {
        const name = PAGE.keys[event.key.toLowerCase()];
        if (name && !$(name).closest("[hidden]"))
            action = () => pressControl(name);
    }
    if (!action)
        return false;
    event.preventDefault();
    if (!event.repeat)
        action();
    return true;
}

function setUpLesson() {
    // The plots' tooltips point to the strip as their menu does.
    const item = qsTranslate("TForm1", "Unterricht ein/aus (F2)");
    $("stripItem").textContent = item;
    for (const { canvas } of plots)
        canvas.title += ". " + item;
    $("stripItem").addEventListener("click", toggleStrip);
    $("RunButton").addEventListener("click", toggleRun);
    setUpReturnKey($("RunButton"), toggleRun);
    for (const radio of document.querySelectorAll("#TempoGroup input"))
        radio.addEventListener("change", () => setTempo(Number(radio.value)));
    for (const [name, action] of Object.entries(stripBoxes)) {
        const box = $(name).querySelector("input");
        box.addEventListener("change", () => action(box.checked));
        setUpReturnKey(box, () => box.click());
    }
    document.addEventListener("visibilitychange", onVisibility);
}
