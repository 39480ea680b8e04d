// Start-up: the first frame at once, then the core and the controls' wiring.

// The first frame needs only the form in the browser's language and at the
// window's scale: the build put the core's start picture under the plots.
function start() {
    if (language !== "de")
        translateForm();
    // Without WebAssembly not even the layout is there: the page says why.
    try {
        showStrip(stripWanted(), false);
    } catch (error) {
        $("form").style.cssText = "width:100%;height:100%";
        tooOld();
        return;
    }
    let laidOut = [innerWidth, innerHeight];
    addEventListener("resize", () => {
        laidOut = [innerWidth, innerHeight];
        fit();
    });
    // A frame drawn by a process of its own may get its size only after
    // this first layout, and then without a resize event.
    new ResizeObserver(() => {
        if (innerWidth !== laidOut[0] || innerHeight !== laidOut[1]) {
            laidOut = [innerWidth, innerHeight];
            fit();
        }
    }).observe(document.documentElement);
    // A core that cannot load, also for want of a feature, says why; a
    // fault in setting up is not taken for that.
    afterFirstFrame(() => Promise.resolve().then(loadCore).then(() => setUp(), tooOld));
}

// Work that waits until the first frame is on screen, so that it does not
// hold that frame back: a paint entry says when; where a browser reports
// none, two animation frames; a second at the latest.
function afterFirstFrame(work) {
    let done = false;
    const once = () => {
        if (!done) {
            done = true;
            work();
        }
    };
    if (window.PerformanceObserver && (PerformanceObserver.supportedEntryTypes || []).includes("paint")) {
        new PerformanceObserver((list, observer) => {
            observer.disconnect();
            setTimeout(once);
        }).observe({ type: "paint", buffered: true });
    } else {
        requestAnimationFrame(() => requestAnimationFrame(once));
    }
    setTimeout(once, 1000);
}

start();
