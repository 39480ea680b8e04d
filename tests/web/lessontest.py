#!/usr/bin/python3
"""The page's lesson strip in Debian's Chromium: shown and hidden and
remembered, the latched run and everything that stops it, slow motion, the
boxes' pixels, the antinodes' labels and the descriptions.

    lessontest.py PAGE UI_FILE [CASE ...]

Each case opens the page afresh from file:// in a German browser.
"""

import sys
import time

import cdp
from cdp import CTRL
from pagecheck import run_cases
from pagetest import HELPERS, URL, Failure, centre, expect, plots_on_screen_match

SIZE = (395, 291)
SIZE_WITH_STRIP = (395, 367)
RED, BLUE, GREEN, ENVELOPE, TRACE = (255, 0, 0), (0, 0, 255), (0, 128, 0), (144, 0, 144), (176, 216, 176)

KEYS = {**cdp.KEYS, "F2": ("F2", 113), "Escape": ("Escape", 27), "l": ("KeyL", 76), "t": ("KeyT", 84),
        "r": ("KeyR", 82), "u": ("KeyU", 85), "h": ("KeyH", 72), "p": ("KeyP", 80)}


def press(page, key, modifiers=0):
    code, key_code = KEYS[key]
    text = key if len(key) == 1 else None
    page.key("keyDown", key, code, key_code, modifiers, text=text)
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
});
true
"""


def open_lesson(browser, address="", width=SIZE[0], height=SIZE[1], storage=None):
    """The page, with localStorage set to storage before it starts (None: cleared)."""
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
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
    state, drawn from scratch."""
    return page.eval("""(async () => {
        const { instance } = await WebAssembly.instantiate(await coreBytes(), {});
        const o = instance.exports;
        o._initialize();
        const [upper, lower] = PAGE.plots;
        o.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, endType);
        const paint = () => { o.vendrik_paint(gridOn ? 1 : 0, endType); o.vendrik_painted(0); o.vendrik_painted(1); };
        paint();
        for (let i = 0; i < facts().steps; ++i) o.vendrik_step(1, gridOn ? 1 : 0, endType);
        o.vendrik_set_options(core.vendrik_options());
        paint();
        return [0, 1].every((p) => Array.from(new Uint8Array(o.memory.buffer, o.vendrik_pixels(p),
            plots[p].canvas.width * plots[p].canvas.height * 4)).join() === t.canvas(p).join());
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


CASES = {f.__name__: f for f in (strip_shown_and_remembered, latched_run_and_its_stops, slow_motion, boxes_pixels,
                                 antinode_labels, descriptions)}


def main():
    run_cases(CASES, sys.argv[3:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
