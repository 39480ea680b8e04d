// Full screen on and off. A frame may forbid it (one from another origin
// than the page around it, or a sandboxed one): there a note says so and
// offers the page in a tab of its own, instead of nothing happening.

function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
    }
    const enabled = "fullscreenEnabled" in document ? document.fullscreenEnabled : document.webkitFullscreenEnabled;
    if (enabled === false && framed())
        refuseFullScreen();
    else if (root.requestFullscreen)
        root.requestFullscreen().catch(() => framed() && refuseFullScreen());
    else if (root.webkitRequestFullscreen)
        root.webkitRequestFullscreen();
}

function refuseFullScreen() {
    showRefusal(qsTranslate("TForm1", "Vollbild ist in diesem Rahmen nicht erlaubt."));
}
