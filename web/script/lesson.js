// The lesson strip's controls: the latched run, the tempo, the boxes and the
// antinodes' labels. Every picture, place and text comes from the core.

const TempoDivisors = [1, 4, 10];
// In the order of the core's option bits.
const OptionBoxes = ["RedBox", "BlueBox", "SumBox", "BelowBox", "EnvelopeBox", "TraceBox"];
const EnvelopeBit = 1 << OptionBoxes.indexOf("EnvelopeBox");
const BoxKeys = { r: "RedBox", b: "BlueBox", s: "SumBox", u: "BelowBox", h: "EnvelopeBox", p: "TraceBox",
                  a: "FormationBox", m: "ProbeBox" };

// A run started with "Laufen lassen": only the user ends it.
let latched = false;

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
        due = performance.now() + TimerInterval;
        timer = requestAnimationFrame(runFrame);
    }
}

function setTempo(index) {
    for (const radio of document.querySelectorAll("#TempoGroup input"))
        radio.checked = Number(radio.value) === index;
    core.vendrik_set_tempo(TempoDivisors[index]);
}

function nextTempo() {
    const index = Number(document.querySelector("#TempoGroup input:checked").value);
    setTempo((index + 1) % TempoDivisors.length);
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

function wavelengthText(quarters) {
    return coreText(core.vendrik_wavelength_text(quarters));
}

// With the envelope and the grid on, the antinodes are marked under the
// lower plot like the nodes; the core places each by its measured width.
function applyAntinodeLabels() {
    for (const label of document.querySelectorAll(".antinode"))
        label.remove();
    if (!gridOn || !(core.vendrik_options() & EnvelopeBit))
        return;
    for (let i = 0; i < core.vendrik_antinode_count(); ++i) {
        const label = document.createElement("span");
        label.id = "Antinode" + i;
        label.className = "label antinode";
        label.setAttribute("role", "img");
        const quarters = core.vendrik_antinode_quarters(i);
        label.textContent = wavelengthText(quarters);
        label.setAttribute("aria-label", arg(qsTranslate("TForm1", "Bauch bei %1 Wellenlängen vom Ende"),
                                             fractionText([quarters, 4])));
        $("form").insertBefore(label, $("strip"));
        // The core keeps it inside the plot, in the plot's pixels.
        const column = core.vendrik_antinode_column(i);
        const [x, y] = plotLabelAt(core.vendrik_antinode_label_x(column, label.offsetWidth / scale),
                                   core.vendrik_antinode_label_y());
        label.style.left = x + "px";
        label.style.top = y + "px";
        // Under the plots, which stay in view over what scrolls.
        if (document.documentElement.classList.contains("scrolls"))
            label.style.cssText += ";position:fixed;z-index:2";
    }
}

// What the plots show beyond the plain picture, in the words of the parts
// the core names, and with the envelope where the antinodes are: a sentence
// each, empty for the plain picture.
function shownTexts(of) {
    const tr = (source) => qsTranslate("PlotDescription", source);
    // PlotFacts::Shown in its order.
    const words = [tr("rote und blaue Welle"), tr("rote Welle"), tr("blaue Welle"), tr("Summe"),
                   tr("rote und blaue Welle"), tr("Einhüllende"), tr("Spur")];
    const sentence = (plot) => {
        const pointer = core.vendrik_shown(plot) >> 2;
        const list = new Int32Array(core.memory.buffer);
        const count = list[pointer];
        if (count < 0)
            return "";
        const parts = [...list.subarray(pointer + 1, pointer + 1 + count)].map((part) => words[part]);
        return arg(tr("Gezeigt: %1."), listText(parts) || tr("nichts"));
    };
    const antinodes = listText(of.antinodes.map(fractionText));
    const antinodeText = core.vendrik_options() & EnvelopeBit && antinodes
                             ? arg(tr("Bäuche bei %1 Wellenlängen vom Ende."), antinodes) : "";
    return { upper: sentence(0), lower: sentence(1), antinodes: antinodeText };
}

// F2 anywhere; the strip's letters while it is shown; no modifier.
function lessonKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey)
        return false;
    let action = null;
    if (event.key === "F2")
        action = toggleStrip;
    else if (stripShown && $("menu").hidden && event.key.length === 1) {
        const key = event.key.toLowerCase();
        if (key === "l")
            action = toggleRun;
        else if (key === "t")
            action = nextTempo;
        else if (BoxKeys[key])
            action = () => $(BoxKeys[key]).querySelector("input").click();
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
    for (const name of OptionBoxes) {
        const box = $(name).querySelector("input");
        box.addEventListener("change", applyOptions);
        setUpReturnKey(box, () => box.click());
    }
    const formation = $("FormationBox").querySelector("input");
    formation.addEventListener("change", () => setFormation(formation.checked));
    setUpReturnKey(formation, () => formation.click());
    document.addEventListener("visibilitychange", onVisibility);
}
