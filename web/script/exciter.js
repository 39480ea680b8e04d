// "Erreger": in "Zwei Enden" the left end driven up and down from a rope at
// rest, with its panel below the strip: the frequency and the damping by
// slider and keys, their texts, "Zeitraffer 4×" and the resonance curve.
// Ranges, eigenfrequencies, texts, pitches and pictures come from the core.

const exciterOn = () => core.vendrik_exciter() !== 0;
// The left end the user chose, kept while the exciter holds it fixed.
let leftEndChosen = Fixed;
// The left end's and the mode slider's own tooltips, as the panel has them.
let leftEndTitle = "";
let modeTitle = "";

// The left end for the core: the radio's, or the one kept while the radios
// show the driven end fixed.
function chosenLeftEnd() {
    if (!exciterShown)
        leftEndChosen = Number(document.querySelector("#LeftEndGroup input:checked").value);
    return leftEndChosen;
}

// After "Zwei Enden" is set: the exciter as its box and sliders say, or off.
function applyExciterChoice() {
    if (!twoEndsOn())
        return;
    core.vendrik_set_exciter(boxOf("ExciterBox").checked ? 1 : 0, Number($("FrequencySlider").value),
                             Number($("DampingSlider").value), gridOn ? 1 : 0, endType);
}

// The controls as the core holds the exciter now.
function showExciter() {
    exciterShown = twoEndsOn() && exciterOn();
    for (const radio of document.querySelectorAll("#LeftEndGroup input")) {
        radio.disabled = exciterShown;
        radio.checked = Number(radio.value) === (exciterShown ? Fixed : leftEndChosen);
    }
    $("LeftEndGroup").title = exciterShown ? qsTranslate("TwoEndsPanel", "Mit „Erreger“ ist das linke Ende fest") : leftEndTitle;
    $("ModeSlider").disabled = exciterShown;
    $("ModeSlider").title = exciterShown ? qsTranslate("TwoEndsPanel", "Mit „Erreger“ wählt die Frequenz die Schwingung")
                                         : modeTitle;
    if (!exciterShown)
        return;
    // The top first: the value is kept inside the range.
    const slider = $("FrequencySlider");
    slider.max = core.vendrik_exciter_max_frequency(endType);
    slider.value = core.vendrik_exciter_frequency();
    const text = frequencyText(Number(slider.value));
    $("FrequencyText").textContent = text;
    slider.setAttribute("aria-valuetext", text);
    const damping = core.vendrik_exciter_damping();
    $("DampingSlider").value = damping;
    $("DampingSlider").setAttribute("aria-valuetext", arg(qsTranslate("ExciterPanel", "%1 %"), damping));
    $("DampingCaption").textContent = arg(qsTranslate("ExciterPanel", "Dämpfung: %1 %"), damping);
    // The stroke is the damping's share of one wave's amplitude.
    $("StrokeText").textContent = arg(qsTranslate("ExciterPanel", "Hub: %1 % der Welle"), damping);
    boxOf("FastBox").checked = core.vendrik_fast_forward() !== 0;
}

// "f = 2,00 · f₁ = 440 Hz", with the language's decimal separator.
function frequencyText(frequency) {
    const decimal = qsTranslate("PlotDescription", ",").charCodeAt(0);
    return coreText(core.vendrik_exciter_frequency_text(frequency, endType, decimal));
}

// The mode's text with the exciter: the eigenmode it drives, or none.
function exciterModeText() {
    const mode = coreText(core.vendrik_exciter_mode_text(endType));
    return mode ? arg(qsTranslate("TwoEndsPanel", "%1: Resonanz"), mode) : qsTranslate("TwoEndsPanel", "keine Eigenfrequenz");
}

// What the descriptions add, in the desktop's words: the frequency, the
// damping and whether it is an eigenfrequency; how far the amplitude has come.
function drivenText(of) {
    const factor = coreText(core.vendrik_exciter_factor_text(qsTranslate("PlotDescription", ",").charCodeAt(0)));
    const text = of.exciter.eigenfrequency
        ? qsTranslate("PlotDescription", "Erreger bei f = %1 · f₁, Dämpfung %2 %: Eigenfrequenz (Resonanz)")
        : qsTranslate("PlotDescription", "Erreger bei f = %1 · f₁, Dämpfung %2 %: keine Eigenfrequenz");
    return arg(text, factor, of.exciter.damping);
}

function amplitudeText(of) {
    return arg(qsTranslate("PlotDescription", "Amplitude bei %1 % des Endwerts"), of.exciter.amplitudePercent);
}

// From rest, with no cycle to count in: the steps, and the amplitude's share.
function drivenProgress(of) {
    const taken = of.steps === 1 ? qsTranslate("PlotDescription", "1 Schritt")
                                 : arg(qsTranslate("PlotDescription", "%1 Schritte"), of.steps);
    return arg(qsTranslate("PlotDescription", "%1 seit dem Start aus der Ruhe, %2"), taken, amplitudeText(of));
}

function resonanceText(of) {
    return arg(qsTranslate("PlotDescription", "Resonanzkurve: %1. %2."), drivenText(of), amplitudeText(of));
}

// A slider's keys: the arrows a single step, Page Up and Down the page's
// step, Home and End the ends; never past them.
function setUpSliderKeys(slider, apply) {
    slider.addEventListener("keydown", (event) => {
        const page = Number(slider.dataset.page || 10);
        const by = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1, PageUp: page, PageDown: -page }[event.key];
        const [low, high, value] = [Number(slider.min), Number(slider.max), Number(slider.value)];
        const to = event.key === "Home" ? low : event.key === "End" ? high : by === undefined ? null : value + by;
        if (to === null || event.ctrlKey || event.altKey || event.metaKey)
            return;
        event.preventDefault();
        const kept = Math.min(Math.max(to, low), high);
        if (kept !== value) {
            slider.value = kept;
            apply();
        }
    });
    // Dragged, or set by a screen reader.
    slider.addEventListener("input", apply);
}

// N the next eigenfrequency, Shift+N the one before, exactly; while the
// exciter's panel is shown.
function exciterKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.key.toLowerCase() !== "n" || $("exciter").hidden
        || !$("menu").hidden)
        return false;
    event.preventDefault();
    const slider = $("FrequencySlider");
    const to = core.vendrik_next_eigenfrequency(Number(slider.value), event.shiftKey ? 0 : 1, endType);
    if (!event.repeat && to !== Number(slider.value)) {
        slider.value = to;
        applyTwoEnds();
    }
    return true;
}

// A view's exciter, set as a user would set it, with "Zwei Enden".
function showExciterView(view) {
    leftEndChosen = view.leftEnd;
    boxOf("ExciterBox").checked = view.exciter;
    if (view.exciter) {
        // The range is the view's ends', which the end chosen next keeps.
        endType = view.endType;
        $("FrequencySlider").max = core.vendrik_exciter_max_frequency(endType);
        $("FrequencySlider").value = view.frequency;
        $("DampingSlider").value = view.damping;
    }
}

function setUpExciter() {
    leftEndTitle = $("LeftEndGroup").title;
    modeTitle = $("ModeSlider").title;
    // The core's defaults until the user moves them.
    $("FrequencySlider").value = core.vendrik_exciter_frequency();
    $("DampingSlider").value = core.vendrik_exciter_damping();
    stripBoxes.ExciterBox = applyTwoEnds;
    stripBoxes.FastBox = (on) => core.vendrik_set_fast_forward(on ? 1 : 0);
    setUpSliderKeys($("FrequencySlider"), applyTwoEnds);
    setUpSliderKeys($("DampingSlider"), applyTwoEnds);
    setUpResonance();
}
