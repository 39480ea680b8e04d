// Upright: a window clearly taller than wide, as a phone held upright, shows
// the form in the build's upright layout, the plots above the controls.

let upright = false;
// Called when the layout turns; there is no hold to end until the controls
// are wired.
let onTurn = () => {};

// The layout that shows the plain form larger wins; upright, the plots'
// pixels are whole blocks of device pixels. The lesson strip follows the
// layout and never turns it: shown upright, it is laid out for a finger
// below the upright form. Turning moves the controls away under a finger
// or a key that holds a run, so the hold ends as when the window is lost.
function layOut() {
    const fits = ([width, height]) => Math.min(innerWidth / width, innerHeight / height);
    const tall = blockScale(fits(PAGE.upright)) > fits(PAGE.size);
    if (tall !== upright) {
        upright = tall;
        $("form").classList.toggle("upright", upright);
        onTurn();
    }
    const size = upright ? formSize(PAGE.upright, PAGE.uprightStrip, PAGE.uprightDiagram)
                         : formSize(PAGE.size, PAGE.strip, PAGE.diagram);
    return { size, fitted: upright ? blockScale(fits(size)) : fits(size) };
}

// The largest scale up to the given one that makes a pixel a whole number of
// device pixels; below one device pixel there are no blocks to keep.
function blockScale(fitted) {
    const ratio = devicePixelRatio || 1;
    const device = Math.floor(fitted * ratio + 1e-9);
    return device >= 1 ? device / ratio : fitted;
}

// An offset on whole device pixels, so the blocks start on one.
function onDevicePixels(offset) {
    const ratio = devicePixelRatio || 1;
    return Math.round(offset * ratio) / ratio;
}
