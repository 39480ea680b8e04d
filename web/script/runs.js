// Steps and runs: one step, a run on the screen's frames at the core's beat,
// and every way a run stops; the end type and the grid box.

// Milliseconds between a run's pictures, as the experiment shown needs.
const runInterval = () => core.vendrik_run_interval();

// A run's animation frame request, 0 when no run is going, and the time its
// next step is due.
let timer = 0;
let due = 0;

function step(forward) {
    endLatchedRun();
    core.vendrik_step(forward ? 1 : 0, gridOn ? 1 : 0, endType);
    endRunAtRest();
    showBoth();
    describePlots();
}

function startRun(forward) {
    endLatchedRun();
    hideCloseNote();
    core.vendrik_set_run_forward(forward ? 1 : 0);
    if (!timer) {
        due = performance.now() + runInterval();
        timer = requestAnimationFrame(runFrame);
    }
    endRunAtRest();
}

// A run keeps its beat on the screen's frames: a timer's tick that falls
// just after a frame began would show a frame late.
function runFrame(now) {
    const beat = runBeat(now, due);
    due = beat.due;
    if (beat.step)
        runStep();
    timer = requestAnimationFrame(runFrame);
    endRunAtRest();
}

// With "Aufbau", a backward run at the rope at rest has nothing left to
// undo: it ends there, though its button or key may still be held.
function endRunAtRest() {
    if (!timer || latched || !core.vendrik_run_stops_here())
        return;
    cancelAnimationFrame(timer);
    timer = 0;
    describePlots();
}

// A step falls on the first frame within half a frame of its time, so
// there is one step a frame at most and every sixth frame at 60 Hz; after a
// stall of more than a step the beat starts anew rather than catching up.
function runBeat(now, due, interval = runInterval()) {
    const halfFrame = 8;
    if (now < due - halfFrame)
        return { step: false, due };
    return { step: true, due: now - due > interval ? now + interval : due + interval };
}

function runStep() {
    // At 1× a tick is the old whole step; slower, an in-between state.
    core.vendrik_run_tick(gridOn ? 1 : 0, endType);
    showBoth();
}

// Every way a hold can end lands here; the description follows once the run
// stops, so a screen reader is not talked over at every step. A latched run
// goes on: only endLatchedRun stops it.
function stopRun() {
    for (const button of [$("Button1"), $("Button4")])
        button.classList.remove("held");
    if (!timer || latched)
        return;
    cancelAnimationFrame(timer);
    timer = 0;
    describePlots();
}

function setEndType(type) {
    endLatchedRun();
    endType = type;
    for (const radio of document.querySelectorAll("#RadioGroup input"))
        radio.checked = Number(radio.value) === type;
    core.vendrik_apply_end_type(gridOn ? 1 : 0, endType);
    endRunAtRest();
    showBoth();
    applyNodeLabels(true);
    applyAntinodeLabels();
    twoEndsEndChanged();
    describePlots();
}

function setGrid(on) {
    gridOn = on;
    $("Gitter").querySelector("input").checked = on;
    core.vendrik_show_grid(gridOn ? 1 : 0, endType);
    show(1);
    applyNodeLabels(false);
    applyAntinodeLabels();
    describePlots();
}
