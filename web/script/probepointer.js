// The measuring point placed by a tap or a drag on a plot.

// The column of a plot under a pointer, in the plot's own pixels.
function columnAt(canvas, clientX) {
    const box = canvas.getBoundingClientRect();
    return Math.floor((clientX - box.left) * canvas.width / box.width);
}

// With the point shown, a press on a plot that lifts places the point there,
// on a node or antinode line where one is near; one that moves drags the
// point along, kept on the plot. A long press opens the plots' menu
// instead, and a press that closes the menu places nothing.
function setUpPlacing(canvas) {
    let press = null;
    canvas.addEventListener("pointerdown", (event) => {
        press = null;
        if (!probeOn() || !event.isPrimary || event.button !== 0 || !$("menu").hidden)
            return;
        press = { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false };
        canvas.setPointerCapture(event.pointerId);
    });
    canvas.addEventListener("pointermove", (event) => {
        if (!press || press.id !== event.pointerId || !probeOn())
            return;
        press.moved = press.moved || Math.hypot(event.clientX - press.x, event.clientY - press.y) > PressSlop;
        if (press.moved)
            placeProbe(columnAt(canvas, event.clientX));
    });
    canvas.addEventListener("pointerup", (event) => {
        if (!press || press.id !== event.pointerId)
            return;
        press = null;
        if (probeOn() && $("menu").hidden)
            placeProbe(core.vendrik_probe_place(columnAt(canvas, event.clientX), endType));
    });
    canvas.addEventListener("pointercancel", () => { press = null; });
}

function setUpProbePointer() {
    for (const { canvas } of plots)
        setUpPlacing(canvas);
}
