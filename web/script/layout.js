// Layout: the core's rule places the plots, every control and the parts
// below them on the window. It is a small module of its own, compiled at
// once, so that the first frame is laid out by the same rule as every
// later one.

let layoutCore = null;
let layoutNames = [];
// CSS pixels per plot pixel, and the text and controls against the design.
let scale = 1;
let textScale = 1;
let upright = false;
// Called when the arrangement turns, and after each layout; there is no
// hold to end and no label to place until the controls are wired.
let onTurn = () => {};
let onLayout = () => {};

function layoutModule() {
    if (!layoutCore) {
        layoutCore = new WebAssembly.Instance(new WebAssembly.Module(firstFrameBytes().slice(0, PAGE.layoutBytes)), {}).exports;
        layoutCore._initialize();
        // Names parted by zero bytes, up to an empty one.
        const bytes = new Uint8Array(layoutCore.memory.buffer, layoutCore.vendrik_layout_names());
        for (let at = 0, end; (end = bytes.indexOf(0, at)) > at; at = end + 1)
            layoutNames.push(String.fromCharCode(...bytes.subarray(at, end)));
    }
    return layoutCore;
}

// A finger's screen, also where a mouse is there too: its targets must fit a finger.
const touchScreen = () => matchMedia("(any-pointer: coarse)").matches;

// The window as the rule lays it out, or the screen given ([width, height,
// ratio, touch]) instead, as for the worksheet picture at the designed size.
function fit(screen) {
    const l = layoutModule();
    const [width, height, ratio, touch] = screen || [innerWidth, innerHeight, devicePixelRatio || 1, touchScreen()];
    const at = l.vendrik_layout(width, height, ratio, touch ? 1 : 0, stripShown ? 1 : 0, stripShown && diagramShown ? 1 : 0,
                                stripShown && twoEndsShown ? 1 : 0, stripShown && twoEndsShown && exciterShown ? 1 : 0,
                                stripShown && diagramShown && pointersShown ? 1 : 0) / 8;
    const n = new Float64Array(l.memory.buffer);
    const count = n[at + 9];
    const scrolls = n[at + 7] > 0;
    const formHeight = scrolls ? n[at + 5] + n[at + 8] : height;
    textScale = n[at];
    scale = n[at + 1];
    const form = $("form");
    form.style.cssText = `font-size:${PAGE.fontSize * textScale}px;width:${width}px;height:${formHeight}px`;
    document.documentElement.classList.toggle("scrolls", scrolls);
    // What scrolls passes under the plots, which stay in view; a control
    // the focus scrolls to stops below them, not behind them.
    $("pinned").style.height = scrolls ? n[at + 5] + "px" : "0";
    document.documentElement.style.scrollPaddingTop = scrolls ? n[at + 5] + "px" : "";
    // The strip and the time diagram as the rule gives them whole, else an
    // empty corner that covers nothing, their controls placed from it.
    const parts = {};
    ["strip", "timeDiagram", "twoEnds", "exciter", "pointerDiagram"].forEach((id, k) => {
        const q = at + 10 + count * 7 + 4 * k;
        parts[id] = n[q + 2] > 0 ? [n[q], n[q + 1], n[q + 2], n[q + 3]] : [0, 0, 0, 0];
        place($(id), parts[id], false);
    });
    const groups = {};
    for (let p = at + 10; p < at + 10 + count * 7; p += 7) {
        const name = layoutNames[n[p]];
        const item = n[p + 1];
        const element = $(item < 0 ? name : name + item);
        const box = [n[p + 2], n[p + 3], n[p + 4], n[p + 5]];
        const pinned = scrolls && !n[p + 6];
        // A radio item stands in its group, a part's control in the part.
        const origin = item >= 0 ? groups[name] : pinned ? undefined : parts[element.parentElement.id];
        if (item < 0)
            groups[name] = box;
        place(element, box, pinned && item < 0, origin);
        element.style.zIndex = pinned ? 2 : "";
    }
    // The control with the focus stays in reach when the window shrinks
    // under it, as when a phone's keyboard opens: scrolled to, below the plots.
    const focused = document.activeElement && document.activeElement.closest("#form [id]");
    if (!screen && scrolls && focused) {
        focused.scrollIntoView({block: "nearest", inline: "nearest"});
        // The page scrolls by whole pixels: a control ending between two
        // goes up by the rest, into view.
        const below = focused.getBoundingClientRect().bottom - innerHeight;
        if (below > 0)
            scrollBy(0, Math.ceil(below));
    }
    if (!screen && (n[at + 3] === 1) !== upright) {
        upright = !upright;
        form.classList.toggle("upright", upright);
        onTurn();
    }
    onLayout();
}

// A box [x, y, width, height] on the element, from the origin's corner; a
// label grows to its text, as the desktop's do.
function place(element, [x, y, w, h], fixed, origin = [0, 0]) {
    const style = element.style;
    style.left = x - origin[0] + "px";
    style.top = y - origin[1] + "px";
    style.position = fixed ? "fixed" : "";
    if (element.matches(".label:not(.wrap)")) {
        style.minHeight = h + "px";
    } else {
        style.width = w + "px";
        style.height = h + "px";
    }
}
