#!/usr/bin/python3
"""The page's lesson strip in Debian's Chromium: shown and hidden and
remembered, the latched run and everything that stops it, slow motion, the
boxes' pixels, the antinodes' labels and the descriptions; the strip's keys
held down; "Aufbau", and "Messpunkt" with its time diagram: placing the
point, its texts, the picture.

    lessontest.py PAGE UI_FILE [CASE ...]

Each case opens the page afresh from file:// in a German browser.
"""

import sys
import time
import xml.etree.ElementTree as ET

import cdp
from cdp import CTRL, SHIFT
from pagecheck import plots_differ, run_cases
from pagetest import HELPERS, URL, Failure, centre, expect, plots_on_screen_match

SIZE = (395, 291)
SIZE_WITH_STRIP = (395, 367)
SIZE_WITH_DIAGRAM = (395, 491)
SVG = "{http://www.w3.org/2000/svg}"
RED, BLUE, GREEN, ENVELOPE, TRACE = (255, 0, 0), (0, 0, 255), (0, 128, 0), (144, 0, 144), (176, 216, 176)

KEYS = {**cdp.KEYS, "F2": ("F2", 113), "Escape": ("Escape", 27), "l": ("KeyL", 76), "t": ("KeyT", 84),
        "r": ("KeyR", 82), "u": ("KeyU", 85), "h": ("KeyH", 72), "p": ("KeyP", 80), "a": ("KeyA", 65),
        "m": ("KeyM", 77), "ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39), "Home": ("Home", 36),
        "End": ("End", 35), "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34)}


def press(page, key, modifiers=0, repeats=0):
    """A key pressed and let go; held, the keyboard repeats it meanwhile."""
    code, key_code = KEYS[key]
    text = key if len(key) == 1 else None
    page.key("keyDown", key, code, key_code, modifiers, text=text)
    for _ in range(repeats):
        page.key("keyDown", key, code, key_code, modifiers, repeat=True, text=text)
    page.key("keyUp", key, code, key_code, modifiers)


LESSON_HELPERS = """
Object.assign(t, {
    shown: () => !document.getElementById('strip').hidden,
    stored() { try { return localStorage.getItem('vendrik.lesson'); } catch (e) { return 'unreadable'; } },
    box: (name) => document.getElementById(name).querySelector('input'),
    // How many pixels of a colour a canvas shows.
    count(plot, [r, g, b]) {
        const d = t.canvas(plot);
        let n = 0;
        for (let i = 0; i < d.length; i += 4)
            n += d[i] === r && d[i + 1] === g && d[i + 2] === b;
        return n;
    },
    antinodes: () => [...document.querySelectorAll('.antinode')].map((e) => [e.textContent, e.getAttribute('aria-label'),
        e.offsetLeft, e.offsetTop, e.offsetWidth, getComputedStyle(e).color]),
    state: () => [core.vendrik_phase1(), core.vendrik_phase2(), core.vendrik_part()],
    // Where a pointer stands over a plot's column, on the screen.
    at(id, column) {
        const c = document.getElementById(id), r = c.getBoundingClientRect();
        return [r.x + (column + 0.5) * r.width / (c.width || r.width), r.y + r.height / 2];
    },
    probe: () => core.vendrik_probe(),
    diagram: () => !document.getElementById('timeDiagram').hidden,
    // Where a control's text is not all seen: outside its strip's bevel or
    // its panel, or over another control; '' where it is.
    unclear(id) {
        const e = document.getElementById(id), text = e.querySelector('span') || e;
        const r = text.getBoundingClientRect(), part = e.parentElement;
        const frame = (part.querySelector('.bevel') || part).getBoundingClientRect();
        if (r.left < frame.left || r.right > frame.right || r.top < frame.top || r.bottom > frame.bottom)
            return `${id}: text at ${r.left}-${r.right} outside ${frame.left}-${frame.right}`;
        for (const other of part.children) {
            const o = other.getBoundingClientRect();
            if (other !== e && !other.classList.contains('bevel') && r.left < o.right && o.left < r.right
                && r.top < o.bottom && o.top < r.bottom)
                return `${id}: text over ${other.id}`;
        }
        return e.scrollHeight > e.clientHeight + 1 ? `${id}: text higher than its box` : '';
    },
    texts: () => ['ProbePlace', 'ProbeMotion'].map((id) => document.getElementById(id).textContent)
        .concat([plotOf(2).canvas.getAttribute('aria-label'), ProbeSlider.getAttribute('aria-valuetext')]),
});
true
"""


def open_lesson(browser, address="", width=SIZE[0], height=SIZE[1], storage=None, touch=False):
    """The page, with localStorage set to storage before it starts (None: cleared),
    on a touch screen or not."""
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    if touch:
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    script = ("localStorage.clear()" if storage is None
              else f"localStorage.setItem('vendrik.lesson', {storage!r})")
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": f"try {{ {script} }} catch (e) {{}}"})
    page.send("Page.navigate", {"url": URL + address})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    page.eval(LESSON_HELPERS)
    return page


def form_height(page):
    return page.eval("document.getElementById('form').getBoundingClientRect().height / scale")


def strip_shown_and_remembered(browser):
    """Menu, F2 and the address show the strip; the choice is stored, and a
    stored value other than "1" starts hidden. The form grows by the strip and
    the plots stay sharp blocks at twice the size."""
    page = open_lesson(browser)
    expect(not page.eval("t.shown()") and form_height(page) == SIZE[1], "strip shown at the first start")
    press(page, "r")
    expect(page.eval("t.box('RedBox').checked"), "R acted while the strip was hidden")
    page.click(*centre(page, "PaintBox2"), button="right")
    page.wait_for("!document.getElementById('menu').hidden")
    expect("Unterricht" in page.eval("document.getElementById('stripItem').textContent"), "no menu item")
    page.click(*centre(page, "stripItem"))
    expect(page.eval("t.shown()") and page.eval("t.stored()") == "1", "menu item did not show and store it")
    expect(page.eval("document.getElementById('menu').hidden"), "menu left open")
    expect(form_height(page) == SIZE_WITH_STRIP[1], f"form {form_height(page)} high with the strip")
    press(page, "F2")
    expect(not page.eval("t.shown()") and page.eval("t.stored()") == "0", "F2 did not hide and store it")
    press(page, "F2", CTRL)
    expect(not page.eval("t.shown()"), "Ctrl+F2 acted")
    page.close()

    for storage, shown in (("1", True), ("0", False), ("garbage", False), ("", False), (None, False)):
        page = open_lesson(browser, storage=storage)
        expect(page.eval("t.shown()") == shown, f"stored {storage!r}: shown {not shown}")
        page.close()
    page = open_lesson(browser, "#unterricht", 2 * SIZE_WITH_STRIP[0], 2 * SIZE_WITH_STRIP[1], storage="0")
    expect(page.eval("t.shown()"), "#unterricht did not open the strip")
    expect(page.eval("scale") == 2, f"scale {page.eval('scale')} for twice the size with the strip")
    plots_on_screen_match(page, 2)
    page.close()


def start_latched(page, how="button"):
    if how == "button":
        page.click(*centre(page, "RunButton"))
    else:
        press(page, "l")
    page.wait_for("latched && timer !== 0")
    steps = page.eval("t.steps()")
    page.wait_for(f"t.steps() > {steps}")
    label = page.eval("[document.getElementById('RunButton').textContent, "
                      "document.getElementById('RunButton').getAttribute('aria-label')]")
    expect(label == ["Anhalten", "Anhalten"], f"running button reads {label}")


def stopped(page):
    expect(page.eval("!latched && timer === 0"), "the latched run goes on")
    label = page.eval("document.getElementById('RunButton').textContent")
    expect(label == "Laufen lassen", f"stopped button reads {label}")


def hold(page, id):
    x, y = centre(page, id)
    page.mouse("mousePressed", x, y)
    page.wait_for("timer !== 0")
    expect(page.eval("!latched"), f"{id} held: still latched")
    page.mouse("mouseReleased", x, y, buttons=0)
    stopped(page)


def hold_key(page, key, code, key_code):
    page.key("keyDown", key, code, key_code, CTRL)
    page.wait_for("timer !== 0")
    expect(page.eval("!latched"), f"Ctrl+{key} held: still latched")
    page.key("keyUp", key, code, key_code, CTRL)
    stopped(page)


def latched_run_and_its_stops(browser):
    """"Laufen lassen" runs until the user stops it: the button or L again,
    the step and run buttons and keys, a change of end and "Beenden" stop it
    first and then do their own; blur, a lost pointer and the menu do not."""
    page = open_lesson(browser, "#unterricht")

    def one_step(action, forward):
        def run():
            action()
            stopped(page)
            steps = page.eval("t.steps()")
            expect(page.eval("core.vendrik_part()") == 0, "a step left an in-between state")
            return steps
        return run

    stops = [
        ("the button again", lambda: page.click(*centre(page, "RunButton"))),
        ("L again", lambda: press(page, "l")),
        (">", lambda: page.click(*centre(page, "Button3"))),
        ("<", lambda: page.click(*centre(page, "Button2"))),
        (".", lambda: press(page, ".")),
        (",", lambda: press(page, ",")),
        (">>", lambda: hold(page, "Button4")),
        ("<<", lambda: hold(page, "Button1")),
        ("Ctrl+.", lambda: hold_key(page, ".", "Period", 190)),
        ("Ctrl+,", lambda: hold_key(page, ",", "Comma", 188)),
        ("Ctrl+E", lambda: press(page, "e", CTRL)),
        ("the other end", lambda: page.click(*centre(page, f"RadioGroup{1 - page.eval('endType')}"))),
        ("Ctrl+B", lambda: press(page, "b", CTRL)),
    ]
    for name, action in stops:
        start_latched(page, "key" if name == "L again" else "button")
        steps = page.eval("t.steps()")
        end = page.eval("endType")
        action()
        try:
            stopped(page)
        except Failure as failure:
            raise Failure(f"{name}: {failure}")
        after = page.eval("t.steps()")
        if name in (">", "."):
            expect(after >= steps + 1, f"{name} did not step on")
        if name in ("Ctrl+E", "the other end"):
            expect(page.eval("endType") != end, f"{name} did not change the end")
        time.sleep(0.3)
        expect(page.eval("t.steps()") == after, f"steps after {name} stopped the run")

    # Focus, pointer and menu leave a latched run going.
    start_latched(page)
    page.eval("dispatchEvent(new Event('blur')), document.activeElement.blur(), true")
    page.mouse("mouseMoved", -5, -5, "none", 0)
    page.click(*centre(page, "PaintBox1"), button="right")
    page.wait_for("!document.getElementById('menu').hidden")
    steps = page.eval("t.steps()")
    page.wait_for(f"t.steps() > {steps} + 2")
    expect(page.eval("latched"), "blur, pointer or menu stopped the latched run")
    press(page, "Escape")

    # Hidden: no frames, nothing steps; shown again, the beat starts anew.
    page.eval("Object.defineProperty(document, 'hidden', {value: true, configurable: true}),"
              " document.dispatchEvent(new Event('visibilitychange')), true")
    steps = page.eval("t.steps()")
    time.sleep(0.5)
    expect(page.eval("t.steps()") == steps, "steps while hidden")
    expect(page.eval("latched"), "hiding ended the latched run")
    wait = page.eval("delete document.hidden, document.dispatchEvent(new Event('visibilitychange')),"
                     " due - performance.now()")
    expect(wait > 50, f"shown again, the next step is due in {wait:.0f} ms: a catch-up")
    page.wait_for(f"t.steps() > {steps}")
    page.close()


def slow_motion(browser):
    """At ¼× and ⅒× every beat shows the next in-between state: the part
    grows by a twentieth step over the divisor, a whole step after the
    divisor's beats, never back; T goes round the tempos."""
    page = open_lesson(browser, "#unterricht")
    for tempo, divisor in ((1, 4), (2, 10)):
        page.click(*centre(page, f"TempoGroup{tempo}"))
        start_latched(page)
        # Every state the run shows, one per frame.
        states = page.eval("""new Promise((resolve) => {
            const seen = [];
            const frame = () => {
                seen.push(t.state());
                if (seen.length < 150) requestAnimationFrame(frame); else resolve(seen);
            };
            requestAnimationFrame(frame);
        })""")
        press(page, "l")
        changes = [b for a, b in zip(states, states[1:]) if a != b]
        expect(len(changes) >= 2 * divisor, f"1/{divisor}: only {len(changes)} changes in 150 frames")
        previous = states[0]
        for state in changes:
            want_part = (previous[2] + 20 // divisor) % 20
            expect(state[2] == want_part, f"1/{divisor}: part {previous[2]} -> {state[2]}")
            if want_part != 0:
                expect(state[:2] == previous[:2], f"1/{divisor}: phases moved in between: {previous} -> {state}")
            else:
                expect(state[:2] != previous[:2], f"1/{divisor}: no whole step after the parts")
            previous = state
        expect(page.eval("t.same()"), f"1/{divisor}: canvases differ from the core")
    press(page, ".")
    expect(page.eval("core.vendrik_part()") == 0, "a step left an in-between state")
    for checked in (0, 1, 2):
        expect(page.eval("Number(document.querySelector('#TempoGroup input:checked').value)") == (checked + 2) % 3,
               "T did not go round")
        press(page, "t")
    page.close()


BOXES = [
    # box, the curves it shows (plot, colour), curves it leaves alone
    ("RedBox", [(0, RED)], [(0, BLUE), (1, GREEN)]),
    ("BlueBox", [(0, BLUE)], [(0, RED), (1, GREEN)]),
    ("SumBox", [(1, GREEN)], [(0, RED), (0, BLUE)]),
    ("BelowBox", [(1, RED), (1, BLUE)], [(1, GREEN)]),
    ("EnvelopeBox", [(1, ENVELOPE)], [(1, GREEN)]),
]


def fresh_pixels_match(page):
    """The canvases against a second core set to the page's options and
    state, drawn from scratch: with "Aufbau", stepped on from a rope at rest;
    with "Messpunkt", the time diagram too."""
    return page.eval("""(async () => {
        const { instance } = await WebAssembly.instantiate(await coreBytes(), {});
        const o = instance.exports;
        o._initialize();
        const [upper, lower] = PAGE.plots;
        o.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, endType);
        const paint = () => { o.vendrik_paint(gridOn ? 1 : 0, endType); o.vendrik_painted(0); o.vendrik_painted(1); };
        paint();
        const formation = t.box('FormationBox').checked;
        o.vendrik_set_formation(formation ? 1 : 0, gridOn ? 1 : 0, endType);
        const steps = formation ? core.vendrik_formation_steps() : facts().steps;
        for (let i = 0; i < steps; ++i) o.vendrik_step(1, gridOn ? 1 : 0, endType);
        o.vendrik_set_options(core.vendrik_options());
        o.vendrik_set_probe(t.probe() >= 0 ? 1 : 0, t.probe());
        paint();
        return (t.probe() >= 0 ? [0, 1, 2] : [0, 1]).every((p) => Array.from(new Uint8Array(o.memory.buffer,
            o.vendrik_pixels(p), plotOf(p).canvas.width * plotOf(p).canvas.height * 4)).join() === t.canvas(p).join());
    })()""")


def boxes_pixels(browser):
    """Each box takes its curve out of its plot or puts it in, as the core
    draws it; the trace's pale sums come with the motion and go with the box."""
    page = open_lesson(browser, "#unterricht")
    for _ in range(7):
        press(page, ".")
    for box, effects, kept in BOXES:
        for _ in range(2):
            page.click(*centre(page, box))
            on = page.eval(f"t.box('{box}').checked")
            for plot, colour in effects:
                expect((page.eval(f"t.count({plot}, {list(colour)})") > 0) == on,
                       f"{box} {'on' if on else 'off'}: {colour} in plot {plot} {'missing' if on else 'left'}")
            for plot, colour in kept:
                expect(page.eval(f"t.count({plot}, {list(colour)})") > 0, f"{box} took {colour} out of plot {plot}")
            expect(page.eval("t.same()"), f"{box}: canvases differ from the core's pixels")
            expect(fresh_pixels_match(page), f"{box}: pixels differ from a fresh core's")
    press(page, "p")
    expect(page.eval("t.box('TraceBox').checked"), "P did not switch the trace on")
    for _ in range(5):
        press(page, ".")
    expect(page.eval(f"t.count(1, {list(TRACE)})") > 0, "no trace after five steps")
    press(page, "p")
    expect(page.eval(f"t.count(1, {list(TRACE)})") == 0, "trace left after switching it off")
    page.close()


def antinode_labels(browser):
    """With envelope and grid on, the antinodes are labelled under the lower
    plot in the envelope's colour, by the core's texts and places, inside the
    plot and in the node labels' row; the worksheet picture has them too."""
    page = open_lesson(browser, "#unterricht")
    press(page, "h")
    expect(page.eval("t.antinodes()") == [], "antinode labels without the grid")
    press(page, "g", CTRL)
    plot_left, _, plot_width, _ = page.eval("PAGE.plots[1]")
    for end, name in ((0, "fixed"), (1, "open")):
        if page.eval("endType") != end:
            press(page, "e", CTRL)
        labels = page.eval("t.antinodes()")
        quarters = page.eval("Array.from({length: core.vendrik_antinode_count()}, (_, i) => core.vendrik_antinode_quarters(i))")
        expect(len(labels) == len(quarters) > 0, f"{name}: {len(labels)} labels for {len(quarters)} antinodes")
        expect(all(q % 2 == (1 if end == 0 else 0) for q in quarters), f"{name} end: antinodes at {quarters} quarters")
        texts = page.eval("Array.from({length: core.vendrik_antinode_count()}, "
                          "(_, i) => wavelengthText(core.vendrik_antinode_quarters(i)))")
        node_top = page.eval(f"document.getElementById('{'Label1' if end == 0 else 'Label8'}').offsetTop")
        for (text, name_text, left, top, width, colour), want, q in zip(labels, texts, quarters):
            expect(text == want, f"{name}: label {text!r}, core says {want!r}")
            fraction = f"{q // 4}" if q % 4 == 0 else (f"{q // 2}/2" if q % 2 == 0 else f"{q}/4")
            expect(name_text == f"Bauch bei {fraction} Wellenlängen vom Ende", f"{name}: named {name_text!r}")
            expect(plot_left <= left and left + width <= plot_left + plot_width, f"{name}: {text} outside the plot")
            expect(top == node_top, f"{name}: {text} at {top}, node labels at {node_top}")
            expect(colour == "rgb(144, 0, 144)", f"{name}: {text} in {colour}")
        # Nodes and antinodes alternate: no label meets a node label.
        nodes = page.eval("['Label1', 'Label2', 'Label3', 'Label8', 'Label9', 'Label10', 'Label11']"
                          ".map((id) => document.getElementById(id)).filter((e) => !e.hidden)"
                          ".map((e) => [e.offsetLeft, e.offsetWidth, e.textContent])")
        for text, _, left, _, width, _ in labels:
            for node_left, node_width, node_text in nodes:
                expect(left + width <= node_left or node_left + node_width <= left,
                       f"{name}: antinode label {text} meets node label {node_text}")
        svg = page.eval("svgText()")
        expect(all(f">{text}<" in svg for text in texts), f"{name}: worksheet picture without {texts}")
    lefts = [label[2] for label in page.eval("t.antinodes()")]
    expect(lefts == sorted(lefts) and len(set(lefts)) == len(lefts), f"labels overlap or out of order: {lefts}")
    press(page, "g", CTRL)
    expect(page.eval("t.antinodes()") == [], "antinode labels without the grid")
    press(page, "g", CTRL)
    press(page, "h")
    expect(page.eval("t.antinodes()") == [], "antinode labels without the envelope")
    page.close()


def descriptions(browser):
    """The plain picture keeps its description; a box changes it, saying what
    is shown and, with the envelope, where the antinodes are."""
    page = open_lesson(browser, "#unterricht")
    label = "[0, 1].map((p) => plots[p].canvas.getAttribute('aria-label'))"
    plain = page.eval(label)
    expect(all("Gezeigt" not in text for text in plain), f"plain descriptions say what is shown: {plain}")
    cases = [
        ("r", "Gezeigt: blaue Welle.", "Gezeigt: Summe."),
        ("b", "Gezeigt: nichts.", "Gezeigt: Summe."),
        ("s", "Gezeigt: nichts.", "Gezeigt: nichts."),
        ("u", "Gezeigt: nichts.", "Gezeigt: rote und blaue Welle."),
        ("h", "Gezeigt: nichts.", "Gezeigt: rote und blaue Welle und Einhüllende. Bäuche bei 1/4, 3/4, 5/4 und 7/4 Wellenlängen vom Ende."),
        ("p", "Gezeigt: nichts.", "Gezeigt: rote und blaue Welle, Einhüllende und Spur. Bäuche bei"),
    ]
    for key, upper, lower in cases:
        before = page.eval(label)
        press(page, key)
        now = page.eval(label)
        expect(now != before, f"{key}: descriptions did not change")
        expect(now[0].endswith(upper), f"{key}: upper plot says {now[0]!r}")
        expect(lower in now[1], f"{key}: lower plot says {now[1]!r}")
    expect(page.eval("document.getElementById('announce').textContent") == page.eval(label)[1].split(". ", 1)[1],
           "the announcement is not the lower plot's description")
    for key in "rbsuhp":
        press(page, key)
    expect(page.eval(label) == plain, "back to plain, the descriptions differ from the start")
    page.close()


def formation(browser):
    """"Aufbau" (the box, or A, once however long it is held) starts the
    waves again from a rope at rest: red alone at first, blue once red is at
    the end; as a change of end, it ends a latched run first. At rest a step
    back does nothing and a backward run ends by itself, its button still
    held; a change of end starts again from rest; unchecked, the endless
    waves start again. The canvases are the core's and a fresh core's."""
    page = open_lesson(browser, "#unterricht")
    start = page.eval("t.state()")
    for _ in range(5):
        press(page, ".")
    start_latched(page)
    press(page, "a", repeats=3)
    expect(page.eval("t.box('FormationBox').checked"), "A did not check Aufbau")
    stopped(page)
    expect(page.eval("core.vendrik_formation_steps()") == 0 and page.eval("t.state()") == start,
           f"not at rest: {page.eval('t.state()')}")

    def colours():
        return [page.eval(f"t.count(0, {list(colour)})") > 0 for colour in (RED, BLUE)]

    for steps, shown in ((0, [False, False]), (10, [True, False]), (100, [True, True])):
        while page.eval("core.vendrik_formation_steps()") < steps:
            press(page, ".")
        expect(colours() == shown, f"after {steps} steps red and blue shown {colours()}, expected {shown}")
        expect(page.eval("t.same()") and fresh_pixels_match(page), f"after {steps} steps: pixels differ")

    # Back to rest; there a step back does nothing and no run starts backward.
    x, y = centre(page, "Button1")
    page.mouse("mouseMoved", x, y, "none", 0)
    page.mouse("mousePressed", x, y)
    page.wait_for("timer === 0")
    expect(page.eval("core.vendrik_formation_steps()") == 0 and page.eval("t.state()") == start, "the run overshot")
    expect(page.eval("document.getElementById('Button1').classList.contains('held')"), "the button let go")
    page.mouse("mouseReleased", x, y, buttons=0)
    press(page, ",")
    page.key("keyDown", ",", "Comma", 188, CTRL)
    expect(page.eval("timer === 0 && core.vendrik_formation_steps() === 0") and page.eval("t.state()") == start,
           "a step or a run back from rest")
    page.key("keyUp", ",", "Comma", 188, CTRL)
    expect(page.eval("t.same()") and fresh_pixels_match(page), "at rest again: pixels differ")

    for _ in range(3):
        press(page, ".")
    press(page, "e", CTRL)
    expect(page.eval("endType === 1 && core.vendrik_formation_steps() === 0"), "the other end not from rest")
    expect(fresh_pixels_match(page), "the other end: pixels differ")
    for _ in range(3):
        press(page, ".")
    page.click(*centre(page, "FormationBox"))
    expect(not page.eval("t.box('FormationBox').checked") and page.eval("core.vendrik_formation_steps()") == 0,
           "unchecking left a formation")
    expect(page.eval("t.steps()") == 0 and page.eval("t.state()") == [0, 63, 0], "not the endless waves' start")
    expect(page.eval("t.same()") and fresh_pixels_match(page), "unchecked: pixels differ")
    page.close()


def probe_box(browser):
    """"Messpunkt" (the box, or M, once however long it is held) shows the
    point 3λ/4 from the end and the time diagram under the strip, after the
    box in the Tab order; the form grows by it as by the strip and shrinks
    back. Hiding the strip hides the diagram and keeps the point; checked
    again, the point is where it was. On the screen the time diagram is the
    core's picture, pixel for pixel."""
    page = open_lesson(browser, "#unterricht", *SIZE_WITH_DIAGRAM)
    press(page, "m", repeats=3)
    expect(page.eval("t.box('ProbeBox').checked && t.diagram()"), "M did not show the diagram")
    expect(page.eval("t.probe()") == page.eval("core.vendrik_probe_place(160, endType)") == 160,
           f"the point at {page.eval('t.probe()')}")
    expect(form_height(page) == SIZE_WITH_DIAGRAM[1] and page.eval("scale") == 1,
           f"form {form_height(page)} high at scale {page.eval('scale')}")
    expect(page.eval("t.same() && t.core(2).join() === t.canvas(2).join()") and fresh_pixels_match(page),
           "canvases differ from the core's pictures")
    _, _, rows = page.screenshot()
    differs = plots_differ(rows, page.eval("t.rect('TimePlot')"), page.eval("t.core(2)"), 1)
    expect(not differs, f"the time diagram on the screen: {differs}")
    page.eval("t.box('ProbeBox').focus(), true")
    press(page, "Tab")
    expect(page.eval("document.activeElement.id") == "ProbeSlider", "Tab does not reach the slider")
    press(page, "End")
    expect(page.eval("t.probe()") == 0, "End did not move the point")

    # Without the diagram the window, taller than wide, lays the form out upright.
    press(page, "F2")
    expect(not page.eval("t.diagram()") and page.eval("upright") and page.eval("t.probe()") == 0,
           "hiding the strip did not hide the diagram or lost the point")
    press(page, "F2")
    expect(page.eval("t.diagram()") and form_height(page) == SIZE_WITH_DIAGRAM[1], "the diagram did not come back")
    press(page, "m")
    expect(not page.eval("t.diagram()") and page.eval("t.probe()") == -1 and page.eval("upright"),
           "unchecked: the diagram or the point stayed")
    expect(page.eval("t.same()") and fresh_pixels_match(page), "unchecked: pixels differ")
    press(page, "m")
    expect(page.eval("t.probe()") == 0, f"checked again, the point at {page.eval('t.probe()')}, not where it was")
    page.close()


# How a pointer places the point on a plot: a press at one column, moved to
# another or not, and where the point must be after it ("place": where the
# core places a pointer at the last column; "kept": where it was).
PLACINGS = [
    ("mouse click", "PaintBox2", 100, None, "place"),
    ("mouse click near an antinode", "PaintBox1", 222, None, "place"),
    ("touch tap", "PaintBox1", 50, None, "place"),
    ("mouse drag", "PaintBox2", 40, 130, "place"),
    ("touch drag", "PaintBox1", 200, 20, "place"),
    ("mouse drag off the plot", "PaintBox2", 40, -6, "place"),
    ("touch drag off the plot", "PaintBox1", 240, 300, "place"),
    ("right click", "PaintBox2", 70, None, "kept"),
    ("touch long press", "PaintBox1", 70, None, "kept"),
    ("mouse click on the end bar", "Panel2", 5, None, "kept"),
]
# The slider's keys: key, modifiers, from, to.
SLIDER_KEYS = [
    ("ArrowLeft", 0, 100, 99), ("ArrowRight", 0, 100, 101), ("ArrowLeft", SHIFT, 100, 68),
    ("ArrowRight", SHIFT, 100, 132), ("ArrowLeft", SHIFT, 10, 0), ("ArrowRight", SHIFT, 250, 255),
    ("PageUp", 0, 100, 132), ("PageDown", 0, 100, 68), ("Home", 0, 100, 255), ("End", 0, 100, 0),
]


def probe_placing(browser):
    """With the point shown, a click or a tap on either plot places it there
    (snapped to an antinode near it), a drag by mouse or finger moves it
    along and keeps it on the plot; a right click, a long press and a click
    on an end bar do not place it, nor does a click that closes the menu.
    The slider's keys move it by the core's moves. Without the point, a
    click on a plot places nothing."""
    page = open_lesson(browser, "#unterricht", *SIZE_WITH_DIAGRAM)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    page.click(*page.eval("t.at('PaintBox2', 100)"))
    expect(page.eval("t.probe()") == -1, "a click placed a point that is not shown")
    press(page, "m")
    for name, plot, column, to, want in PLACINGS:
        before = page.eval("t.probe()")
        x, y = page.eval(f"t.at('{plot}', {column})")
        touch = name.startswith("touch")
        if touch:
            page.touch("touchStart", [(x, y)])
        else:
            page.mouse("mouseMoved", x, y, "none", 0)
            page.mouse("mousePressed", x, y, "right" if name == "right click" else "left")
        if to is not None:
            for step in (1, 2):
                x_to = page.eval(f"t.at('{plot}', {column + (to - column) * step // 2})")[0]
                if touch:
                    page.touch("touchMove", [(x_to, y)])
                else:
                    page.mouse("mouseMoved", x_to, y, "left", 1)
                # Dragged, the point follows the pointer as it is, kept on the plot;
                # the browser hands on moves at its next frame.
                dragged = column + (to - column) * step // 2
                try:
                    page.wait_for(f"t.probe() === {min(max(dragged, 0), 255)}", timeout=10)
                except cdp.Error:
                    raise Failure(f"{name}: dragged to {dragged}, the point at {page.eval('t.probe()')}")
            x = x_to
        if name == "touch long press":
            page.wait_for("!document.getElementById('menu').hidden")
        if touch:
            page.touch("touchEnd", [])
        else:
            page.mouse("mouseReleased", x, y, "right" if name == "right click" else "left", 0)
        last = column if to is None else to
        expected = page.eval(f"core.vendrik_probe_place({last}, endType)") if want == "place" else before
        expect(page.eval("t.probe()") == expected, f"{name}: the point at {page.eval('t.probe()')}, not {expected}")
        expect(page.eval("t.same()") and fresh_pixels_match(page), f"{name}: pixels differ")
        if name in ("right click", "touch long press"):
            expect(page.eval("!document.getElementById('menu').hidden"), f"{name}: no menu")
            # A click that closes the menu places nothing.
            page.click(*page.eval(f"t.at('{plot}', 30)"))
            expect(page.eval("document.getElementById('menu').hidden") and page.eval("t.probe()") == before,
                   f"{name}: the click closing the menu placed the point")
    expect(page.eval("core.vendrik_probe_place(222, 0)") == 224, "no antinode near 222 at the fixed end")

    page.eval("ProbeSlider.focus(), true")
    for key, modifiers, column, to in SLIDER_KEYS:
        page.eval(f"placeProbe({column}), true")
        press(page, key, modifiers)
        moved = page.eval("[t.probe(), Number(ProbeSlider.value), ProbeSlider.getAttribute('aria-valuetext')]")
        expect(moved == [to, to, page.eval(f"placeText({to})")], f"{key} ({modifiers}) from {column}: {moved}")
    page.close()


# Where the point is, and what it says there in German and in English:
# end, column, "Aufbau" checked, the place and the motion (None: a share,
# in the core's percent).
PROBE_TEXTS = [
    (0, 160, False, ("3λ/4 vom Ende", "3λ/4 from the end"),
     ("schwingt mit doppelter Amplitude (Bauch)", "swings with twice the amplitude (antinode)")),
    (0, 128, False, ("λ vom Ende", "λ from the end"), ("bleibt in Ruhe (Knoten)", "stays at rest (node)")),
    (1, 160, False, ("3λ/4 vom Ende", "3λ/4 from the end"), ("bleibt in Ruhe (Knoten)", "stays at rest (node)")),
    (0, 177, False, ("0,62 λ vom Ende", "0.62 λ from the end"), None),
    (0, 40, True, ("1,69 λ vom Ende", "1.69 λ from the end"),
     ("noch in Ruhe: keine Welle ist angekommen", "still at rest: no wave has arrived")),
]


def probe_texts(browser):
    """The time diagram's texts beside it, its description for a screen reader
    ("Messpunkt <place>: der Punkt <motion>.") and the slider's value text
    say where the point is and what it does, in German and in English, and
    change with it; every new text fits its box."""
    for language, flags in (("de", None), ("en", ["--lang=en-US", "--accept-lang=en-US,en"])):
        english = cdp.Browser(flags) if flags else None
        page = open_lesson(english or browser, "#unterricht", *SIZE_WITH_DIAGRAM)
        try:
            page.send("Accessibility.enable")
            de = language == "de"
            press(page, "m")
            for end, column, formation, place, motion in PROBE_TEXTS:
                if page.eval("endType") != end:
                    press(page, "e", CTRL)
                if page.eval("t.box('FormationBox').checked") != formation:
                    press(page, "a")
                before = page.eval("t.texts()")
                page.eval(f"placeProbe({column}), true")
                place = place[0 if de else 1]
                if motion is None:
                    percent = page.eval("core.vendrik_probe_swing() >> 2")
                    expect(page.eval("core.vendrik_probe_swing() & 3") == 3 and 10 < percent < 90,
                           f"at {column} a share of {percent} %")
                    motion = (f"schwingt mit {percent} % des größten Ausschlags" if de
                              else f"swings with {percent} % of the largest swing")
                else:
                    motion = motion[0 if de else 1]
                name = "Zeitverlauf am Messpunkt" if de else "Time course at the probe"
                description = (f"Messpunkt {place}: der Punkt {motion}." if de else f"Probe {place}: the point {motion}.")
                texts = page.eval("t.texts()")
                expect(texts == [place, motion, f"{name}. {description}", place], f"{language} at {column}: {texts}")
                expect(texts != before or column == 160 and before[0] == place,
                       f"{language} at {column}: the texts did not change")
                nodes = page.send("Accessibility.getFullAXTree")["nodes"]
                expect(any(n.get("name", {}).get("value") == f"{name}. {description}" for n in nodes),
                       f"{language}: no accessible time diagram named {description!r}")
                # Every new text is seen whole at the designed size (a box's text
                # may run on into the room before the bevel, as "Messpunkt" does).
                for id in ("FormationBox", "ProbeBox", "TimeCaption", "ProbePlace", "ProbeMotion"):
                    unclear = page.eval(f"t.unclear('{id}')")
                    expect(not unclear, f"{language} at {column}: {unclear}")
        finally:
            page.close()
            if english:
                english.close()


def probe_picture(browser):
    """The worksheet picture (PNG and SVG) holds the time diagram under the
    plots while it is shown: its caption, its plot as the core draws it, and
    its texts line by line; and not while it is hidden."""
    page = open_lesson(browser, "#unterricht", *SIZE_WITH_DIAGRAM)
    without = page.eval("pictureArea()")
    press(page, "m")
    for _ in range(7):
        press(page, ".")
    page.eval("placeProbe(177), true")
    area = page.eval("pictureArea()")
    plot = page.eval("partRect('TimePlot')")
    designed = page.eval("[PAGE.size[1], TimePlot.offsetLeft, TimePlot.offsetTop]")
    expect([plot["x"], plot["y"]] == [designed[1], designed[0] + designed[2]],
           f"the time diagram at {plot}, not under the designed form")
    expect(area["x"] == without["x"] and area["y"] == without["y"] and area["h"] > without["h"]
           and area["y"] + area["h"] >= plot["y"] + plot["h"], f"picture {area}, before {without}")
    # The PNG's pixels, four to each of the plots' and the time diagram's.
    mismatch = page.eval("""(() => {
        const big = pictureCanvas(), area = pictureArea();
        const shown = big.getContext('2d').getImageData(0, 0, big.width, big.height).data;
        for (const [plot, id] of [[1, 'PaintBox2'], [2, 'TimePlot']]) {
            const r = partRect(id), core = t.core(plot);
            for (let y = 0; y < r.h * 4; ++y)
                for (let x = 0; x < r.w * 4; ++x) {
                    const i = ((r.y - area.y) * 4 + y) * big.width * 4 + ((r.x - area.x) * 4 + x) * 4;
                    const j = ((y >> 2) * r.w + (x >> 2)) * 4;
                    if (shown[i] !== core[j] || shown[i + 1] !== core[j + 1] || shown[i + 2] !== core[j + 2])
                        return `${id} (${x >> 2}, ${y >> 2})`;
                }
        }
        return '';
    })()""")
    expect(mismatch == "", f"PNG differs from the core at {mismatch}")
    svg = ET.fromstring(page.eval("svgText()"))
    rects = [tuple(int(r.get(k)) for k in ("x", "y", "width", "height")) for r in svg.iter(SVG + "rect")]
    expect((plot["x"] - area["x"], plot["y"] - area["y"], 256, 100) in rects, f"no time diagram in the SVG: {rects}")
    words = " ".join(text.text for text in svg.iter(SVG + "text"))
    lines = page.eval("shownLines(ProbeMotion).map((line) => line.text)")
    place, motion = page.eval("t.texts()")[:2]
    expect(len(lines) >= 2 and " ".join(lines) == motion, f"the motion's lines {lines}")
    expect(all(text in words for text in ["Zeitverlauf am Messpunkt", place] + lines), f"SVG texts: {words}")
    press(page, "m")
    expect(page.eval("pictureArea()") == without, "the picture kept the diagram's room after it was hidden")
    expect("Zeitverlauf" not in page.eval("svgText()"), "the SVG kept the diagram after it was hidden")
    page.close()


# The strip's keys, and whether the strip is shown when each is held.
HELD_KEYS = [("l", True), ("t", True), ("r", True), ("b", True), ("s", True), ("u", True), ("h", True), ("p", True),
             ("a", True), ("m", True), ("F2", True), ("F2", False)]
STRIP_STATE = ("[t.shown(), latched, document.querySelector('#TempoGroup input:checked').value,"
               " ['RedBox', 'BlueBox', 'SumBox', 'BelowBox', 'EnvelopeBox', 'TraceBox', 'FormationBox', 'ProbeBox']"
               ".map((b) => t.box(b).checked)]")


def held_keys_act_once(browser):
    """Each of the strip's keys held down acts once, on its first press: the
    keyboard's repeats neither cycle the tempo, start and stop the run, nor
    switch a box or the strip back and forth."""
    page = open_lesson(browser, "#unterricht")
    failures = []
    for key, shown in HELD_KEYS:
        if page.eval("t.shown()") != shown:
            press(page, "F2")
        code, key_code = KEYS[key]
        text = key if len(key) == 1 else None
        before = page.eval(STRIP_STATE)
        page.key("keyDown", key, code, key_code, text=text)
        pressed = page.eval(STRIP_STATE)
        if pressed == before:
            failures.append(f"{key}: the first press did nothing")
        for repeat in range(1, 6):
            page.key("keyDown", key, code, key_code, repeat=True, text=text)
            now = page.eval(STRIP_STATE)
            if now != pressed:
                failures.append(f"{key} held: repeat {repeat} made {pressed} into {now}")
                break
        page.key("keyUp", key, code, key_code)
        if key == "l" and page.eval("latched"):
            press(page, "l")
    expect(failures == [], "; ".join(failures))
    page.close()


def finger_lifted_off_a_run(browser):
    """A finger held on a run button and lifted is no tap on what the form
    has scrolled under it meanwhile (as the slider's focus scrolls it on a
    touch screen): the run stops, and no box of the strip changes."""
    page = open_lesson(browser, "#unterricht", *SIZE, touch=True)
    press(page, "m")
    x, y = centre(page, "Button1")
    page.touch("touchStart", [(x, y)])
    page.wait_for("timer !== 0")
    before = page.eval(STRIP_STATE)
    # The strip's first box that a scroll brings under the finger.
    box = page.eval(f"""(() => {{
        const room = document.documentElement.scrollHeight - innerHeight - scrollY;
        for (const name of [...OptionBoxes, 'FormationBox', 'ProbeBox']) {{
            const r = document.getElementById(name).getBoundingClientRect(), by = r.y + r.height / 2 - {y};
            if (r.left < {x} && {x} < r.right && by > 0 && by <= room) {{
                scrollBy(0, by);
                return document.getElementById(name).contains(document.elementFromPoint({x}, {y})) ? name : '';
            }}
        }}
        return '';
    }})()""")
    expect(box, "no box of the strip can scroll under the finger")
    page.touch("touchEnd", [])
    # A tap's click comes after the finger's lift, at a frame.
    page.eval("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))")
    expect(page.eval("timer === 0"), "the run goes on after the finger lifted")
    after = page.eval(STRIP_STATE)
    expect(after == before, f"the finger lifted off << over {box}: {before} became {after}")
    page.close()


CASES = {f.__name__: f for f in (strip_shown_and_remembered, latched_run_and_its_stops, slow_motion, held_keys_act_once,
                                 finger_lifted_off_a_run,
                                 boxes_pixels, antinode_labels, descriptions, formation, probe_box, probe_placing,
                                 probe_texts, probe_picture)}


def main():
    run_cases(CASES, sys.argv[3:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
