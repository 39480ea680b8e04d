// The lesson strip shown or hidden (plots' menu, F2, a view in the address) and
// remembered; needed for the first frame, which shows it when remembered.

const LessonStorageKey = "vendrik.lesson";

let stripShown = false;
// The time diagram below the strip, while "Messpunkt" is on.
let diagramShown = false;
// The part of "Zwei Enden" below the strip, and the left end bars, while it is on.
let twoEndsShown = false;
// The exciter's part below "Zwei Enden"'s, while "Erreger" is on there.
let exciterShown = false;
// The pointer diagram beside the time diagram's picture, while "Zeiger" is on too.
let pointersShown = false;
// Told after the strip is shown or hidden, once the controls are wired.
let onStripShown = () => {};

// A view in the address decides, once the core has read it; the first frame
// shows the strip for a view that starts with it, as every written view
// with the strip does. Else the remembered choice. Storage may throw
// (file:// or a private window): then the strip starts hidden, and any other
// value than "1" is no choice to show it.
function stripWanted() {
    if (location.href.includes("#"))
        return location.hash.split(";")[0] === "#unterricht";
    try {
        return localStorage.getItem(LessonStorageKey) === "1";
    } catch (error) {
        return false;
    }
}

// Without storage the choice lasts as long as the page.
function showStrip(shown, remember) {
    stripShown = shown;
    $("strip").hidden = !shown;
    $("timeDiagram").hidden = !(shown && diagramShown);
    $("twoEnds").hidden = !(shown && twoEndsShown);
    $("exciter").hidden = !(shown && twoEndsShown && exciterShown);
    $("pointerDiagram").hidden = !(shown && diagramShown && pointersShown);
    $("pointerSheetItem").hidden = !shown;
    for (const bar of ["LeftPanel1", "LeftPanel2"])
        $(bar).hidden = !(shown && twoEndsShown);
    fit();
    onStripShown();
    if (!remember)
        return;
    try {
        localStorage.setItem(LessonStorageKey, shown ? "1" : "0");
    } catch (error) {
        // kept for the session
    }
}
