// Pointer and keys: holds by mouse, finger and pen, key holds, and the keys
// that work anywhere.

// Held with the mouse, a finger or a pen: pointer capture keeps the release
// coming to the button wherever it happens; every lost release stops.
function setUpRunButton(button, forward) {
    button.addEventListener("pointerdown", (event) => {
        // The middle button would start the browser's autoscroll.
        if (event.button === 1)
            event.preventDefault();
        // As on the desktop, a mouse press moves the focus first, so a key
        // held on the other run button is let go before this hold starts; a
        // finger or a pen moves no focus.
        if (event.pointerType === "mouse")
            button.focus();
        else
            event.preventDefault();
        button.setPointerCapture(event.pointerId);
        button.classList.add("held");
        startRun(forward);
    });
    for (const type of ["pointerup", "pointercancel", "lostpointercapture"])
        button.addEventListener(type, (event) => (type === "lostpointercapture" || button.hasPointerCapture(event.pointerId)) && stopRun());
    // A finger lifted off a hold is no tap: had the form scrolled under it
    // meanwhile, the browser would click whatever lies there now.
    button.addEventListener("touchend", (event) => event.cancelable && event.preventDefault());
    // Space, Return and Enter hold the button like a mouse button; the
    // keyboard's repeats are not new presses.
    button.addEventListener("keydown", (event) => {
        if (!holdKeys.includes(event.key) || event.ctrlKey || event.altKey || event.metaKey)
            return;
        event.preventDefault();
        event.stopPropagation();
        if (!event.repeat) {
            button.classList.add("held");
            holdKey(button.id + event.key, forward);
        }
    });
    button.addEventListener("keyup", (event) => {
        if (releaseKey(button.id + event.key))
            event.preventDefault();
    });
    // Losing the focus lets go of the keys held on this button only.
    button.addEventListener("blur", () => holdKeys.forEach((key) => releaseKey(button.id + key)));
}

const holdKeys = [" ", "Enter"];

// Every key hold that is down, each let go on its own as on the desktop:
// Space or Return on a run button, Ctrl+. or Ctrl+, anywhere. Letting go of
// any of them stops the run.
const keyHolds = new Set();

// Away from the window, no key held on a run button can be let go here,
// whereas Ctrl+. and Ctrl+, start again on their next press.
function loseWindow() {
    for (const button of ["Button1", "Button4"])
        holdKeys.forEach((key) => keyHolds.delete(button + key));
    stopRun();
}

function holdKey(id, forward) {
    keyHolds.add(id);
    startRun(forward);
}

function releaseKey(id) {
    if (!keyHolds.delete(id))
        return false;
    stopRun();
    return true;
}

// Return and Enter press the other buttons and toggle the box, as Space
// does, once per press.
function setUpReturnKey(element, action) {
    element.addEventListener("keydown", (event) => {
        if (event.key !== "Enter" || event.ctrlKey || event.altKey || event.metaKey)
            return;
        event.preventDefault();
        event.stopPropagation();
        if (!event.repeat)
            action();
    });
}

function onKeyDown(event) {
    hideCloseNote();
    if (lessonKey(event) || exciterKey(event) || modeKey(event))
        return;
    const ctrl = event.ctrlKey && !event.altKey && !event.metaKey;
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    let action = null;
    if (ctrl && (key === "." || key === ",")) {
        // Held run keys; a fresh press while held means the release went elsewhere.
        event.preventDefault();
        if (!event.repeat)
            holdKey(key, key === ".");
        return;
    }
    if (!$("menu").hidden)
        return;
    if (plain && key === ".")
        action = () => step(true);
    else if (plain && key === ",")
        action = () => step(false);
    else if (plain && key === "f")
        action = toggleFullScreen;
    else if (ctrl && !event.shiftKey && key === "e")
        action = () => setEndType(endType === Fixed ? Open : Fixed);
    else if (ctrl && !event.shiftKey && key === "g")
        action = () => setGrid(!gridOn);
    else if (ctrl && !event.shiftKey && key === "b")
        action = ende;
    else if (pictureKey(event, ctrl, key))
        return;
    if (!action)
        return;
    event.preventDefault();
    if (!event.repeat)
        action();
}

function onKeyUp(event) {
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (key === "." || key === ",")
        releaseKey(key);
}
