// "Zwei Enden": the rope between two ends in one of its modes. The strip's
// box switches it; its part below the strip chooses the left end and the
// mode, names the mode and plays it ("Ton"). Modes, pictures, labels, beats,
// texts and pitches come from the core.

const twoEndsOn = () => core.vendrik_two_ends() !== 0;
const boxOf = (name) => $(name).querySelector("input");
// "Aufbau"'s tooltip in "Ein Ende", as the form has it.
let formationTitle = "";

// Every change starts the waves again from the mode's start and ends any
// run, held or latched. The box counts while the strip is shown: hidden,
// the form is "Ein Ende".
function applyTwoEnds() {
    endLatchedRun();
    stopRun();
    core.vendrik_set_two_ends(stripShown && boxOf("TwoEndsBox").checked ? 1 : 0, chosenLeftEnd(), Number($("ModeSlider").value),
                              gridOn ? 1 : 0, endType);
    applyExciterChoice();
    showExciter();
    showTwoEnds();
    showBoth();
    applyNodeLabels(false);
    applyAntinodeLabels();
    describePlots();
}

// The part and the left end bars while it is on; "Aufbau" is left to one
// end, and says so.
function showTwoEnds() {
    twoEndsShown = twoEndsOn();
    boxOf("FormationBox").disabled = twoEndsShown;
    $("FormationBox").title = twoEndsShown ? qsTranslate("LessonStrip", "Aufbau gibt es nur bei einem Ende") : formationTitle;
    // "Erreger" takes its place there.
    $("FormationBox").hidden = twoEndsShown;
    $("ExciterBox").hidden = !twoEndsShown;
    showStrip(stripShown, false);
    showMode();
}

// The mode's name and numbers, and its tone while "Ton" is on.
function showMode() {
    if (!twoEndsShown) {
        toneOff();
        return;
    }
    $("ModeText").textContent = exciterShown ? exciterModeText() : modeWithNumbers();
    $("ModeSlider").setAttribute("aria-valuetext", modeName());
    if (boxOf("ToneBox").checked)
        setTone(true);
}

// The right end changed: the mode with it, and the exciter's range.
function twoEndsEndChanged() {
    if (!twoEndsShown)
        return;
    stopRun();
    if (exciterShown) {
        applyExciterChoice();
        showExciter();
        showBoth();
    }
    showMode();
}

// "Ton" plays where the page can; where it cannot, the box stays off.
function setTone(on) {
    const played = on && twoEndsShown && typeof toneStart === "function" && toneStart(core.vendrik_tone_hz(endType)) !== false;
    if (!played)
        toneOff();
}

// Hiding the strip or the page, "Ein Ende" and "Beenden" stop the tone;
// only the user starts it again.
function toneOff() {
    boxOf("ToneBox").checked = false;
    if (typeof toneStop === "function")
        toneStop();
}

// N the next mode, Shift+N the one before, round them all; while the part is shown.
function modeKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.key.toLowerCase() !== "n" || $("twoEnds").hidden
        || !$("menu").hidden)
        return false;
    event.preventDefault();
    if (!event.repeat) {
        const slider = $("ModeSlider");
        const count = Number(slider.max);
        slider.value = (Number(slider.value) - 1 + (event.shiftKey ? count - 1 : 1)) % count + 1;
        applyTwoEnds();
    }
    return true;
}

// A view's ends and mode, set as a user would set them: with the strip,
// as its other parts.
function showTwoEndsView(view) {
    if (view.strip)
        boxOf("TwoEndsBox").checked = view.twoEnds;
    if (view.strip && view.twoEnds) {
        document.querySelector(`#LeftEndGroup input[value="${view.leftEnd}"]`).checked = true;
        $("ModeSlider").value = view.mode;
        showExciterView(view);
    }
    if ((view.strip && view.twoEnds) || twoEndsOn())
        applyTwoEnds();
}

function setUpTwoEnds() {
    formationTitle = $("FormationBox").title;
    stripBoxes.TwoEndsBox = applyTwoEnds;
    stripBoxes.ToneBox = setTone;
    for (const radio of document.querySelectorAll("#LeftEndGroup input"))
        radio.addEventListener("change", applyTwoEnds);
    $("ModeSlider").addEventListener("input", applyTwoEnds);
    document.addEventListener("visibilitychange", () => document.hidden && toneOff());
    onStripShown = () => {
        if ((stripShown && boxOf("TwoEndsBox").checked) !== twoEndsOn())
            applyTwoEnds();
        else if ($("twoEnds").hidden)
            toneOff();
    };
}
