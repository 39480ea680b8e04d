// The browser's shell around the core: controls, events, timers, texts and
// files. Every picture, wave number and node place comes from the core
// (WebAssembly); PAGE, put in front of this script by the build, holds the
// module, the form's layout from the .ui file and the English texts.
"use strict";

const TimerInterval = 100;
const LongPressMs = 500;
const Enlargement = 4;
const Fixed = 0;
const Open = 1;

// --- texts -------------------------------------------------------------------

const language = (() => {
    for (const tag of navigator.languages || [navigator.language || ""]) {
        const primary = String(tag).toLowerCase().split("-")[0];
        if (primary === "de" || primary === "en")
            return primary;
    }
    return "de";
})();

// The name lupdate looks for: page-only texts land in the same .ts file.
function qsTranslate(context, source) {
    if (language !== "en")
        return source;
    const table = PAGE.en[context];
    return (table && table[source]) || source;
}

// Qt's arg(): %1, %2, ... in one pass.
function arg(text, ...values) {
    return text.replace(/%(\d)/g, (marker, n) => (n >= 1 && n <= values.length ? String(values[n - 1]) : marker));
}

const $ = (id) => document.getElementById(id);

// The form carries the .ui file's German texts; the same .ts file turns them into English.
function translateForm() {
    document.documentElement.lang = language;
    const tr = (source) => qsTranslate("TForm1", source);
    for (const element of $("form").querySelectorAll("[title], [aria-label]")) {
        if (element.title)
            element.title = tr(element.title);
        if (element.hasAttribute("aria-label"))
            element.setAttribute("aria-label", tr(element.getAttribute("aria-label")));
    }
    for (const element of $("form").querySelectorAll("button, .caption, .item > span"))
        element.textContent = tr(element.textContent);
}

// Texts only the page has: tooltips with its keys and the plots' menu.
function pageTexts() {
    // Keys a browser keeps for itself (Strg+Q) are replaced on the page.
    $("Ende").title = qsTranslate("TForm1", "Programm beenden (Strg+B)");
    const menuKeys = qsTranslate("TForm1", "Rechtsklick oder langes Drücken: Bild kopieren (Strg+C), als PNG (Strg+S) oder als SVG (Strg+Umschalt+S) speichern. Vollbild: F");
    $("PaintBox1").title = menuKeys;
    $("PaintBox2").title = menuKeys;
    $("copyItem").textContent = qsTranslate("TForm1", "Bild kopieren");
    $("pngItem").textContent = qsTranslate("TForm1", "Bild als PNG speichern");
    $("svgItem").textContent = qsTranslate("TForm1", "Bild als SVG speichern");
}

// The plot descriptions in the desktop's words, from the core's numbers.
function endTypeName(endType) {
    if (endType === Fixed)
        return qsTranslate("PlotDescription", "Festes Ende");
    if (endType === Open)
        return qsTranslate("PlotDescription", "Offenes Ende");
    return qsTranslate("PlotDescription", "Kein Ende gewählt");
}

function progress(facts) {
    const taken = facts.steps === 1 ? qsTranslate("PlotDescription", "1 Schritt")
                                    : arg(qsTranslate("PlotDescription", "%1 Schritte"), facts.steps);
    return arg(qsTranslate("PlotDescription", "%1 seit dem Start, %2 % eines Umlaufs von %3 Schritten"),
               taken, facts.percent, facts.cycleSteps);
}

function nodes(facts) {
    const distances = facts.nodes.map(([n, d]) => (d === 1 ? String(n) : n + "/" + d));
    if (distances.length === 0)
        return "";
    const last = distances.pop();
    const list = distances.length === 0 ? last
                                        : arg(qsTranslate("PlotDescription", "%1 und %2"), distances.join(", "), last);
    return arg(qsTranslate("PlotDescription", "Knoten bei %1 Wellenlängen vom Ende."), list);
}

// --- the core ----------------------------------------------------------------

let core = null;
let endType = Fixed;
let gridOn = false;

// Promises, not async functions: lupdate's script parser does not know them.
function loadCore() {
    // A plain loop: Uint8Array.from with a function per byte takes ten times as long.
    const text = atob(PAGE.wasm);
    const packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i)
        packed[i] = text.charCodeAt(i);
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer()
        .then((bytes) => WebAssembly.instantiate(bytes, {}))
        .then(({ instance }) => {
            core = instance.exports;
            core._initialize();
        });
}

function facts() {
    const pointer = core.vendrik_facts(endType) >> 2;
    const words = new Int32Array(core.memory.buffer);
    const count = words[pointer + 3];
    const list = [];
    for (let i = 0; i < count; ++i)
        list.push([words[pointer + 4 + 2 * i], words[pointer + 5 + 2 * i]]);
    return { steps: words[pointer], percent: words[pointer + 1], cycleSteps: words[pointer + 2], nodes: list };
}

const plots = [];

function pixelsOf(plot) {
    const { canvas } = plots[plot];
    // A view of the core's memory, made anew each time: memory that grows
    // leaves older views empty.
    const bytes = new Uint8ClampedArray(core.memory.buffer, core.vendrik_pixels(plot), canvas.width * canvas.height * 4);
    return new ImageData(bytes, canvas.width, canvas.height);
}

function show(plot) {
    plots[plot].context.putImageData(pixelsOf(plot), 0, 0);
    core.vendrik_painted(plot);
}

function showBoth() {
    show(0);
    show(1);
}

const fixedLabels = PAGE.nodeLabels.fixed;
const openLabels = PAGE.nodeLabels.open;

function applyNodeLabels(repaint) {
    const rule = core.vendrik_label_rule(gridOn ? 1 : 0, endType, repaint ? 1 : 0);
    const apply = (bits, names) => {
        if (bits & 1)
            for (const name of names)
                $(name).hidden = !(bits & 2);
    };
    apply(rule & 3, fixedLabels);
    apply((rule >> 2) & 3, openLabels);
}

function describePlots() {
    const of = facts();
    const upper = arg(qsTranslate("PlotDescription", "%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2."),
                      endTypeName(endType), progress(of));
    const summary = arg(qsTranslate("PlotDescription", "Summe beider Wellen. %1. %2."), endTypeName(endType), progress(of));
    const nodeText = gridOn ? nodes(of) : "";
    const lower = nodeText ? summary + " " + nodeText : summary;
    plots[0].canvas.setAttribute("aria-label", plots[0].name + ". " + upper);
    plots[1].canvas.setAttribute("aria-label", plots[1].name + ". " + lower);
    // What a screen reader announces: the sum says all the numbers.
    $("announce").textContent = lower;
}

// --- steps and runs ----------------------------------------------------------

// A run's animation frame request, 0 when no run is going, and the time its
// next step is due.
let timer = 0;
let due = 0;

function step(forward) {
    core.vendrik_step(forward ? 1 : 0, gridOn ? 1 : 0, endType);
    showBoth();
    describePlots();
}

function startRun(forward) {
    hideCloseNote();
    core.vendrik_set_run_forward(forward ? 1 : 0);
    if (!timer) {
        due = performance.now() + TimerInterval;
        timer = requestAnimationFrame(runFrame);
    }
}

// A run keeps its beat on the screen's frames: a timer's tick that falls
// just after a frame began would show a frame late.
function runFrame(now) {
    const beat = runBeat(now, due);
    due = beat.due;
    if (beat.step)
        runStep();
    timer = requestAnimationFrame(runFrame);
}

// A step falls on the first frame within half a frame of its time, so
// there is one step a frame at most and every sixth frame at 60 Hz; after a
// stall of more than a step the beat starts anew rather than catching up.
function runBeat(now, due) {
    const halfFrame = 8;
    if (now < due - halfFrame)
        return { step: false, due };
    return { step: true, due: now - due > TimerInterval ? now + TimerInterval : due + TimerInterval };
}

function runStep() {
    core.vendrik_run_step(gridOn ? 1 : 0, endType);
    showBoth();
}

// Every way a hold can end lands here; the description follows once the run
// stops, so a screen reader is not talked over at every step.
function stopRun() {
    for (const button of [$("Button1"), $("Button4")])
        button.classList.remove("held");
    if (!timer)
        return;
    cancelAnimationFrame(timer);
    timer = 0;
    describePlots();
}

function setEndType(type) {
    endType = type;
    for (const radio of document.querySelectorAll("#RadioGroup input"))
        radio.checked = Number(radio.value) === type;
    core.vendrik_apply_end_type(gridOn ? 1 : 0, endType);
    showBoth();
    applyNodeLabels(true);
    describePlots();
}

function setGrid(on) {
    gridOn = on;
    $("Gitter").querySelector("input").checked = on;
    core.vendrik_show_grid(gridOn ? 1 : 0, endType);
    show(1);
    applyNodeLabels(false);
    describePlots();
}

// --- "Beenden" ---------------------------------------------------------------

function ende() {
    stopRun();
    closeMenu();
    // A page may close only a tab that a script opened; elsewhere nothing is
    // left running and a line says how to close the tab.
    window.close();
    if (!window.closed) {
        const note = $("closeNote");
        note.textContent = qsTranslate("TForm1", "Zum Beenden den Tab oder das Fenster des Browsers schließen.");
        note.hidden = false;
    }
}

function hideCloseNote() {
    $("closeNote").hidden = true;
}

// --- the worksheet picture ---------------------------------------------------

const pictureParts = ["PaintBox1", "Panel1", "PaintBox2", "Panel2", ...fixedLabels, ...openLabels];

function partRect(name) {
    const element = $(name);
    const wasHidden = element.hidden;
    element.hidden = false;
    const rect = { x: element.offsetLeft, y: element.offsetTop, w: element.offsetWidth, h: element.offsetHeight };
    element.hidden = wasHidden;
    return rect;
}

function pictureArea() {
    const rects = pictureParts.map(partRect);
    const x = Math.min(...rects.map((r) => r.x));
    const y = Math.min(...rects.map((r) => r.y));
    const right = Math.max(...rects.map((r) => r.x + r.w));
    const bottom = Math.max(...rects.map((r) => r.y + r.h));
    return { x, y, w: right - x, h: bottom - y };
}

// Each part as the desktop's picture has it: plots, end bars, the visible labels.
function forEachPart(area, { image, bar, label }) {
    for (const name of pictureParts) {
        const element = $(name);
        const r = partRect(name);
        const x = r.x - area.x;
        const y = r.y - area.y;
        if (element.localName === "canvas")
            image(plots.findIndex((p) => p.canvas === element), x, y);
        else if (element.classList.contains("panel"))
            bar(x, y, r.w, r.h, getComputedStyle(element).backgroundColor);
        else if (!element.hidden) {
            const style = getComputedStyle(element);
            const font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
            const context = document.createElement("canvas").getContext("2d");
            context.font = font;
            const m = context.measureText(element.textContent);
            // Left in its rectangle, centred in height, as a label sets its text.
            const ascent = m.fontBoundingBoxAscent;
            const baseline = y + (r.h - (ascent + m.fontBoundingBoxDescent)) / 2 + ascent;
            label(element.textContent, x, baseline, font, style, style.color);
        }
    }
}

function rgbOf(cssColor) {
    const [r, g, b] = cssColor.match(/\d+/g).map(Number);
    return (r << 16) | (g << 8) | b;
}

function pictureCanvas() {
    const area = pictureArea();
    const canvas = document.createElement("canvas");
    canvas.width = area.w;
    canvas.height = area.h;
    const context = canvas.getContext("2d");
    context.fillStyle = "#" + PAGE.face.toString(16).padStart(6, "0");
    context.fillRect(0, 0, area.w, area.h);
    forEachPart(area, {
        image: (plot, x, y) => context.putImageData(pixelsOf(plot), x, y),
        bar: (x, y, w, h, color) => { context.fillStyle = color; context.fillRect(x, y, w, h); },
        label: (text, x, baseline, font, style, color) => {
            context.font = font;
            context.fillStyle = color;
            context.fillText(text, x, baseline);
        },
    });
    // The core enlarges it, as it does for the desktop's worksheet picture.
    const source = context.getImageData(0, 0, area.w, area.h).data;
    // Views of the core's memory only after each call, which may grow it.
    const room = core.vendrik_enlarge_source(area.w, area.h);
    new Uint8Array(core.memory.buffer, room, source.length).set(source);
    const enlarged = core.vendrik_enlarge(area.w, area.h, Enlargement);
    const big = document.createElement("canvas");
    big.width = area.w * Enlargement;
    big.height = area.h * Enlargement;
    const pixels = new Uint8ClampedArray(core.memory.buffer, enlarged, big.width * big.height * 4);
    big.getContext("2d").putImageData(new ImageData(pixels, big.width, big.height), 0, 0);
    return big;
}

function pngBlob() {
    return new Promise((resolve) => pictureCanvas().toBlob(resolve, "image/png")).then(withResolution);
}

// A canvas's PNG names no resolution; 4 x 96 dpi prints it at the SVG's size.
function withResolution(blob) {
    return blob.arrayBuffer().then((buffer) => {
        const perMetre = Math.round(Enlargement * 96 / 0.0254);
        const chunk = new Uint8Array(21);
        const view = new DataView(chunk.buffer);
        view.setUint32(0, 9);
        chunk.set([112, 72, 89, 115], 4);
        view.setUint32(8, perMetre);
        view.setUint32(12, perMetre);
        chunk[16] = 1;
        view.setUint32(17, crc32(chunk.subarray(4, 17)));
        // Right after the signature and the header chunk.
        const bytes = new Uint8Array(buffer);
        return new Blob([bytes.subarray(0, 33), chunk, bytes.subarray(33)], { type: "image/png" });
    });
}

function crc32(bytes) {
    let c = ~0;
    for (const byte of bytes) {
        c ^= byte;
        for (let k = 0; k < 8; ++k)
            c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
    }
    return ~c >>> 0;
}

function svgText() {
    const area = pictureArea();
    const dpi = 96;
    core.vendrik_svg_begin(area.w, area.h, PAGE.face, dpi);
    const encoder = new TextEncoder();
    forEachPart(area, {
        image: (plot, x, y) => core.vendrik_svg_plot(plot, x, y),
        bar: (x, y, w, h, color) => core.vendrik_svg_bar(x, y, w, h, rgbOf(color)),
        label: (text, x, baseline, font, style, color) => {
            const textBytes = encoder.encode(text);
            const family = encoder.encode(style.fontFamily.replace(/"/g, ""));
            const scratch = core.vendrik_scratch(textBytes.length + family.length);
            const memory = new Uint8Array(core.memory.buffer);
            memory.set(textBytes, scratch);
            memory.set(family, scratch + textBytes.length);
            core.vendrik_svg_label(x, baseline, textBytes.length, family.length, parseFloat(style.fontSize),
                                   Number(style.fontWeight) >= 600 ? 1 : 0, rgbOf(color));
        },
    });
    const pointer = core.vendrik_svg_end();
    return new TextDecoder().decode(new Uint8Array(core.memory.buffer, pointer, core.vendrik_svg_length()));
}

function pictureFileName() {
    const steps = facts().steps;
    if (endType === Fixed)
        return arg(qsTranslate("TForm1", "vendrik-fest-schritt-%1"), steps);
    if (endType === Open)
        return arg(qsTranslate("TForm1", "vendrik-offen-schritt-%1"), steps);
    return arg(qsTranslate("TForm1", "vendrik-schritt-%1"), steps);
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function savePng() {
    stopRun();
    closeMenu();
    const name = pictureFileName() + ".png";
    pngBlob().then((blob) => download(blob, name));
}

function saveSvg() {
    stopRun();
    closeMenu();
    download(new Blob([svgText()], { type: "image/svg+xml" }), pictureFileName() + ".svg");
}

function copyPicture() {
    closeMenu();
    // Where a page may not write images to the clipboard, nothing happens.
    if (!navigator.clipboard || !window.ClipboardItem)
        return;
    navigator.clipboard.write([new ClipboardItem({ "image/png": pngBlob() })]).catch(() => {});
}

// --- the plots' menu ---------------------------------------------------------

function openMenu(clientX, clientY) {
    stopRun();
    const menu = $("menu");
    const form = $("form").getBoundingClientRect();
    const x = (clientX - form.left) / scale;
    const y = (clientY - form.top) / scale;
    menu.hidden = false;
    menu.style.left = Math.min(x, PAGE.size[0] - menu.offsetWidth) + "px";
    menu.style.top = Math.min(y, PAGE.size[1] - menu.offsetHeight) + "px";
    $("copyItem").focus();
}

function closeMenu() {
    const menu = $("menu");
    if (menu.hidden)
        return;
    const hadFocus = menu.contains(document.activeElement);
    menu.hidden = true;
    if (hadFocus)
        document.activeElement.blur();
}

function setUpMenu() {
    $("copyItem").addEventListener("click", copyPicture);
    $("pngItem").addEventListener("click", savePng);
    $("svgItem").addEventListener("click", saveSvg);
    $("menu").addEventListener("keydown", (event) => {
        const items = [...$("menu").querySelectorAll("button")];
        const at = items.indexOf(document.activeElement);
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            items[(at + (event.key === "ArrowDown" ? 1 : items.length - 1)) % items.length].focus();
            event.preventDefault();
        } else if (event.key === "Escape" || event.key === "Tab") {
            closeMenu();
            event.preventDefault();
        }
    });
    document.addEventListener("pointerdown", (event) => {
        if (!$("menu").contains(event.target))
            closeMenu();
    });
    // The click of the finger lifted after a long press lands on the menu
    // it opened: it must not choose the item under it.
    let liftClick = false;
    $("menu").addEventListener("click", (event) => liftClick && event.stopPropagation(), true);
    for (const type of ["click", "pointerdown", "keydown"])
        document.addEventListener(type, () => { liftClick = false; }, type !== "click");
    for (const { canvas } of plots) {
        canvas.addEventListener("contextmenu", (event) => {
            event.preventDefault();
            openMenu(event.clientX, event.clientY);
        });
        // A long press, for touch screens that send no context menu event.
        let press = null;
        const cancel = () => {
            if (press)
                clearTimeout(press.timer);
            press = null;
        };
        canvas.addEventListener("pointerdown", (event) => {
            cancel();
            if (event.pointerType === "mouse")
                return;
            // The lifted finger's mouse events would land on the menu and take its focus.
            event.preventDefault();
            const { clientX, clientY } = event;
            press = { clientX, clientY, timer: setTimeout(() => { press = null; openMenu(clientX, clientY); liftClick = true; }, LongPressMs) };
        });
        canvas.addEventListener("pointermove", (event) => {
            if (press && Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) > 10)
                cancel();
        });
        for (const type of ["pointerup", "pointercancel", "pointerleave"])
            canvas.addEventListener(type, cancel);
    }
}

// --- pointer and keys --------------------------------------------------------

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

function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement)
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    else if (root.requestFullscreen)
        root.requestFullscreen().catch(() => {});
    else if (root.webkitRequestFullscreen)
        root.webkitRequestFullscreen();
}

function onKeyDown(event) {
    hideCloseNote();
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
    else if (ctrl && !event.shiftKey && key === "c")
        action = copyPicture;
    else if (ctrl && key === "s")
        action = event.shiftKey ? saveSvg : savePng;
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

// --- scaling -----------------------------------------------------------------

let scale = 1;

// One uniform scale fills the window, larger or smaller than designed,
// centred on the face colour; whole-pixel offsets keep plot pixels as blocks.
function fit() {
    const [width, height] = PAGE.size;
    scale = Math.min(innerWidth / width, innerHeight / height);
    const x = Math.round((innerWidth - width * scale) / 2);
    const y = Math.round((innerHeight - height * scale) / 2);
    $("form").style.transform = `translate(${x}px, ${y}px) scale(${scale})`;
}

// --- start -------------------------------------------------------------------

// The first frame needs only the form in the browser's language and at the
// window's scale: the build put the core's start picture under the plots.
function start() {
    if (language !== "de")
        translateForm();
    fit();
    addEventListener("resize", fit);
    afterFirstFrame(() => loadCore().then(setUp));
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

function setUp() {
    pageTexts();
    endType = Number(document.querySelector("#RadioGroup input:checked").value);
    gridOn = $("Gitter").querySelector("input").checked;
    // The canvases are as high as the plots from the start, showing the
    // build's start picture until the core has drawn its own.
    for (const name of ["PaintBox1", "PaintBox2"]) {
        const canvas = $(name);
        plots.push({ canvas, context: canvas.getContext("2d"), name: canvas.getAttribute("aria-label") });
    }
    const [upper, lower] = PAGE.plots;
    core.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, endType);

    // The node labels stand where the core places them, under the lower plot.
    [...fixedLabels, ...openLabels].forEach((name, i) => {
        $(name).style.left = lower[0] + core.vendrik_label_x(i) + "px";
        $(name).style.top = lower[1] + core.vendrik_label_y(i) + "px";
    });

    core.vendrik_paint(gridOn ? 1 : 0, endType);
    showBoth();
    applyNodeLabels(false);
    describePlots();

    $("Button3").addEventListener("click", () => step(true));
    $("Button2").addEventListener("click", () => step(false));
    $("Ende").addEventListener("click", ende);
    for (const id of ["Button2", "Button3", "Ende"]) {
        setUpReturnKey($(id), () => $(id).click());
        // A finger gets no :active until it lifts, so its press shows this way.
        $(id).addEventListener("pointerdown", (event) => event.pointerType !== "mouse" && $(id).classList.add("held"));
        for (const type of ["pointerup", "pointercancel", "pointerleave"])
            $(id).addEventListener(type, () => $(id).classList.remove("held"));
    }
    setUpRunButton($("Button4"), true);
    setUpRunButton($("Button1"), false);
    for (const radio of document.querySelectorAll("#RadioGroup input"))
        radio.addEventListener("change", () => setEndType(Number(radio.value)));
    const box = $("Gitter").querySelector("input");
    box.addEventListener("change", () => setGrid(box.checked));
    setUpReturnKey(box, () => box.click());
    setUpMenu();

    addEventListener("keydown", onKeyDown);
    addEventListener("keyup", onKeyUp);
    // Space let go presses only the control it went down on: browsers
    // differ when the mouse holds another one meanwhile.
    let spaceTarget = null;
    document.addEventListener("keydown", (event) => {
        if (event.key === " " && !event.repeat)
            spaceTarget = event.target;
    }, true);
    document.addEventListener("keyup", (event) => {
        if (event.key !== " ")
            return;
        if (event.target !== spaceTarget)
            event.preventDefault();
        spaceTarget = null;
    }, true);
    addEventListener("blur", loseWindow);
    document.addEventListener("visibilitychange", () => {
        if (document.hidden)
            loseWindow();
    });
    // No browser gesture or menu takes a hold away; the plots have their own menu.
    document.addEventListener("contextmenu", (event) => event.preventDefault());
    document.addEventListener("pointerdown", hideCloseNote);
    document.body.dataset.ready = "1";
}

start();
