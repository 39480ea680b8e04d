#!/usr/bin/python3
""""Zwei Enden" on the page in Debian's Chromium: the strip's box, the left
end, the mode and "Ton" by pointer, keys and their names; every change ends a
run; the plots, the mode's labels and the end bars as the core draws them;
the view's parts read and written; the tone started and stopped; the texts
in English.

    twoendstest.py PAGE UI_FILE [CASE ...]

Each case opens the page afresh from file:// in a German browser, the
English one in an English browser.
"""

import pathlib
import sys
import xml.etree.ElementTree as ET

import cdp
from cdp import CTRL, SHIFT
from lessontest import KEYS, open_lesson, press, start_latched, stopped
from pagecheck import Failure, expect, plots_differ, run_cases
from pagetest import URL, centre

# A landscape window that shows the plots in whole blocks of three pixels
# with every part below them.
SIZE = (1200, 1110)
KEYS.update({"z": ("KeyZ", 90), "n": ("KeyN", 78), "N": ("KeyN", 78), "o": ("KeyO", 79)})
SUBSCRIPTS = "₀₁₂₃₄₅₆₇₈₉"
FIXED, OPEN = 0, 1
TS_FILE = pathlib.Path(__file__).resolve().parents[2] / "translations" / "vendrik_en.ts"

TWO_ENDS_HELPERS = """
Object.assign(t, {
    on: () => core.vendrik_two_ends() === 1,
    part: () => !document.getElementById('twoEnds').hidden,
    bars: () => ['LeftPanel1', 'LeftPanel2'].map((id) => !document.getElementById(id).hidden),
    left: () => Number(document.querySelector('#LeftEndGroup input:checked').value),
    mode: () => [Number(ModeSlider.value), core.vendrik_mode()],
    modeText: () => ModeText.textContent,
    // Ein Ende's labels shown, and the mode's: text, name, place.
    fixedShown: () => [...PAGE.nodeLabels.fixed, ...PAGE.nodeLabels.open].filter((id) => !document.getElementById(id).hidden),
    modeLabels: () => [...document.querySelectorAll('.placed.node')].map((e) => [e.textContent, e.getAttribute('aria-label'),
        parseFloat(e.style.left), parseFloat(e.style.top)]),
    coreModeLabels: () => Array.from({length: core.vendrik_mode_label_count(endType)}, (_, i) => [
        wavelengthText(core.vendrik_mode_label_quarters(i, endType)), core.vendrik_mode_label_quarters(i, endType),
        ...plotLabelAt(core.vendrik_mode_label_x(i, endType), core.vendrik_mode_label_y(i, endType))]),
    // The canvases against a second core set as the page is, drawn from scratch.
    async fresh() {
        const { instance } = await WebAssembly.instantiate(await coreBytes(), {});
        const o = instance.exports;
        o._initialize();
        const [upper, lower] = PAGE.plots;
        o.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, endType);
        const grid = gridOn ? 1 : 0;
        // Each picture shown, as the page does: the core erases what was shown.
        const shown = () => { o.vendrik_painted(0); o.vendrik_painted(1); };
        o.vendrik_paint(grid, endType);
        shown();
        o.vendrik_set_options(core.vendrik_options());
        o.vendrik_set_two_ends(core.vendrik_two_ends(), core.vendrik_left_end(), core.vendrik_mode(), grid, endType);
        shown();
        for (let i = 0; i < facts().steps; ++i) {
            o.vendrik_step(1, grid, endType);
            shown();
        }
        o.vendrik_set_probe(t.probe() >= 0 ? 1 : 0, t.probe());
        o.vendrik_paint(grid, endType);
        return (t.probe() >= 0 ? [0, 1, 2] : [0, 1]).every((p) => Array.from(new Uint8Array(o.memory.buffer,
            o.vendrik_pixels(p), plotOf(p).canvas.width * plotOf(p).canvas.height * 4)).join() === t.canvas(p).join()
            && t.core(p).join() === t.canvas(p).join());
    },
});
true
"""


def open_two_ends(browser, address="#unterricht", size=SIZE):
    page = open_lesson(browser, address, *size)
    page.eval(TWO_ENDS_HELPERS)
    return page


def mode_text(left, right, n):
    """The mode's name and numbers, from the formulas: f_n = n f₁ and
    L = n λ/2 between equal ends, 2n - 1 times and quarters between unequal."""
    harmonic = n if left == right else 2 * n - 1
    name = "Grundschwingung" if n == 1 else f"{n - 1}. Oberschwingung"
    length = f"L = {n} · λ/2" if left == right else f"L = {harmonic} · λ/4"
    return name, f"f{SUBSCRIPTS[n]} = {harmonic} · f₁", length


def click(page, id):
    """A click on a control, scrolled into view first where the window scrolls."""
    page.eval(f"document.getElementById('{id}').scrollIntoView({{block: 'nearest'}}), true")
    page.click(*centre(page, id))


def tone_hz(left, right, n):
    return 220 * n if left == right else 110 * (2 * n - 1)


def ax_named(page):
    """(role, name) of every control the accessibility tree shows."""
    nodes = page.send("Accessibility.getFullAXTree")["nodes"]
    return [(node["role"]["value"], node.get("name", {}).get("value")) for node in nodes if not node.get("ignored")]


def choose_two_ends(page, left, right, n):
    """The choice made as a user makes it: the box, the groups, the slider's keys."""
    if not page.eval("t.on()"):
        click(page, "TwoEndsBox")
    click(page, f"LeftEndGroup{left}")
    click(page, f"RadioGroup{right}")
    page.eval("ModeSlider.focus(), true")
    press(page, "Home")
    for _ in range(n - 1):
        press(page, "ArrowRight")
    page.eval("document.activeElement.blur(), true")


def two_ends_controls(browser):
    """The box (pointer, Z) shows the part and the left end bars, disables
    "Aufbau" with a tooltip saying why; the left end by pointer, the mode by
    the slider's keys, by a click on it and by N / Shift+N round the six; the
    text names each mode by the formulas; the keys act only where their
    control is shown; each control is named for a screen reader."""
    page = open_two_ends(browser)
    formation_title = page.eval("FormationBox.title")
    expect(not page.eval("t.part()") and page.eval("t.bars()") == [False, False], "the part or the bars at the start")
    press(page, "n")
    expect(page.eval("t.mode()") == [1, 1], "N acted in Ein Ende")
    press(page, "o")
    expect(not page.eval("t.box('ToneBox').checked"), "O acted with the part hidden")
    click(page, "TwoEndsBox")
    expect(page.eval("t.on() && t.part()") and page.eval("t.bars()") == [True, True], "the box did not switch it on")
    formation = page.eval("[t.box('FormationBox').disabled, FormationBox.title]")
    expect(formation[0] and formation[1] not in ("", formation_title), f"Aufbau in Zwei Enden: {formation}")
    press(page, "a")
    expect(not page.eval("t.box('FormationBox').checked") and page.eval("core.vendrik_formation_steps()") == 0,
           "A started a formation in Zwei Enden")
    expect(page.eval("t.same()") and page.eval("t.fresh()"), "the plots are not the core's")

    for left, right, n in [(FIXED, FIXED, 1), (FIXED, FIXED, 3), (FIXED, OPEN, 3), (OPEN, FIXED, 2), (OPEN, OPEN, 6)]:
        choose_two_ends(page, left, right, n)
        case = f"{('fest', 'offen')[left]}-{('fest', 'offen')[right]} n={n}"
        expect([page.eval("t.left()"), page.eval("endType")] == [left, right]
               and page.eval("[core.vendrik_left_end(), t.mode()]") == [left, [n, n]], f"{case}: chosen {page.eval('t.mode()')}")
        text = page.eval("t.modeText()")
        expect(all(part in text for part in mode_text(left, right, n)), f"{case}: the text {text!r}")
        valuetext = page.eval("ModeSlider.getAttribute('aria-valuetext')")
        expect(valuetext == mode_text(left, right, n)[0], f"{case}: the slider says {valuetext!r}")
        expect(page.eval("t.same()") and page.eval("t.fresh()"), f"{case}: the plots are not the core's")

    # N round the six and Shift+N back; a click at the slider's far end.
    click(page, "RadioGroup0")
    seen = []
    for _ in range(7):
        press(page, "n")
        seen.append(page.eval("t.mode()")[1])
    expect(seen == [1, 2, 3, 4, 5, 6, 1], f"N went {seen}")
    press(page, "N", SHIFT)
    expect(page.eval("t.mode()") == [6, 6], f"Shift+N from 1 went to {page.eval('t.mode()')}")
    # Held, the keys act once; the keyboard's repeats do nothing.
    press(page, "n", repeats=5)
    press(page, "z", repeats=5)
    expect(page.eval("t.mode()") == [1, 1] and not page.eval("t.on()"),
           f"held N and Z: mode {page.eval('t.mode()')}, Zwei Enden {page.eval('t.on()')}")
    press(page, "z")
    page.eval("ModeSlider.scrollIntoView({block: 'nearest'}), true")
    x, y, w, h = page.eval("t.rect('ModeSlider')")
    page.click(x + 2, y + h / 2)
    expect(page.eval("t.mode()") == [1, 1], f"a click at the slider's start: {page.eval('t.mode()')}")

    named = ax_named(page)
    for role, name in [("checkbox", "Zwei Enden"), ("radiogroup", "Linkes Ende:"), ("radio", "fest"), ("radio", "offen"),
                       ("slider", "Eigenschwingung"), ("checkbox", "Ton")]:
        expect((role, name) in named, f"no {role} named {name!r}")
    # Chromium reads a native slider's value as its number; the mode's name is its value text.
    valuetext = page.eval("ModeSlider.getAttribute('aria-valuetext')")
    expect(valuetext == "Grundschwingung", f"the slider's value text {valuetext!r}")

    # Z again: Ein Ende as it was, its labels by its rule.
    press(page, "z")
    expect(not page.eval("t.on() || t.part()") and page.eval("t.bars()") == [False, False], "Z did not switch it off")
    expect(page.eval("[t.box('FormationBox').disabled, FormationBox.title]") == [False, formation_title],
           "Aufbau not as before")
    press(page, "F2")
    press(page, "z")
    expect(not page.eval("t.on()"), "Z acted with the strip hidden")
    page.close()


def two_ends_runs(browser):
    """Every change in Zwei Enden ends a latched run and a held one; the run's
    beat is the core's, 40 ms there and 100 ms in Ein Ende."""
    page = open_two_ends(browser)
    press(page, "z")
    changes = [
        ("the box", lambda: click(page, "TwoEndsBox"), True),
        ("the left end", lambda: click(page, f"LeftEndGroup{1 - page.eval('t.left()')}"), False),
        ("N", lambda: press(page, "n"), False),
        ("the right end", lambda: press(page, "e", CTRL), False),
    ]
    for name, change, switches in changes:
        start_latched(page)
        change()
        stopped(page)
        if switches:
            change()
        # Held: Ctrl+. down, the change, the run ends while the key is still down.
        page.key("keyDown", ".", "Period", 190, CTRL)
        page.wait_for("timer !== 0")
        change()
        expect(page.eval("timer === 0"), f"{name} left a held run going")
        page.key("keyDown", ".", "Period", 190, CTRL, repeat=True)
        expect(page.eval("timer === 0"), f"{name}: the held key's repeat started the run again")
        page.key("keyUp", ".", "Period", 190, CTRL)
        if switches:
            change()
        expect(page.eval("t.on()"), f"{name}: Zwei Enden is off")

    beats = """((interval) => {
        const steps = [];
        let due = interval;
        for (let i = 1; i < 600; ++i) {
            const now = i * 1000 / 60;
            const beat = runBeat(now, due);
            due = beat.due;
            if (beat.step) steps.push(now);
        }
        return steps;
    })"""
    for on, interval in ((True, 40), (False, 100)):
        if page.eval("t.on()") != on:
            press(page, "z")
        expect(page.eval("runInterval()") == page.eval("core.vendrik_run_interval()") == interval,
               f"{'Zwei Enden' if on else 'Ein Ende'}: the beat is {page.eval('runInterval()')} ms")
        steps = page.eval(f"{beats}({interval})")
        gaps = [b - a for a, b in zip(steps, steps[1:])]
        mean = (steps[-1] - steps[0]) / (len(steps) - 1)
        expect(abs(mean - interval) < 1 and max(gaps) < interval + 17, f"{interval} ms: steps {min(gaps)}-{max(gaps)} apart")
    press(page, "z")
    start_latched(page)
    for _ in range(3):
        steps = page.eval("t.steps()")
        page.wait_for(f"t.steps() !== {steps}")
    press(page, "l")
    stopped(page)
    expect(page.eval("t.same()") and page.eval("t.fresh()"), "after a latched run the plots are not the core's")
    page.close()


def two_ends_pixels(browser):
    """In each pair of ends and several modes, stepped on and with the strip's
    boxes, the plots on the canvases and on the screen are the core's and a
    fresh core's; with the grid the mode's labels stand where the core puts
    them, with its texts, and Ein Ende's are hidden, to come back by its rule."""
    page = open_two_ends(browser)
    press(page, "g", CTRL)
    ein_ende = page.eval("t.fixedShown()")
    press(page, "z")
    cases = [(FIXED, FIXED, 1, 0, ""), (FIXED, FIXED, 3, 7, "h"), (FIXED, OPEN, 2, 13, "u"), (OPEN, FIXED, 4, 3, "m"),
             (OPEN, OPEN, 6, 21, "hp")]
    for left, right, n, steps, keys in cases:
        case = f"{('fest', 'offen')[left]}-{('fest', 'offen')[right]} n={n}, {steps} steps, {keys!r}"
        choose_two_ends(page, left, right, n)
        for key in keys:
            press(page, key)
        for _ in range(steps):
            press(page, ".")
        expect(page.eval("t.steps()") == steps, f"{case}: {page.eval('t.steps()')} steps")
        expect(page.eval("t.fresh()"), f"{case}: the plots are not a fresh core's")
        _, _, rows = page.screenshot()
        for plot, name in enumerate(("PaintBox1", "PaintBox2")):
            differs = plots_differ(rows, page.eval(f"t.rect('{name}')"), page.eval(f"t.core({plot})"), page.eval("scale"))
            expect(not differs, f"{case}: {name} on the screen: {differs}")
        expect(page.eval("t.fixedShown()") == [], f"{case}: Ein Ende's labels {page.eval('t.fixedShown()')}")
        labels, want = page.eval("t.modeLabels()"), page.eval("t.coreModeLabels()")
        # The nodes inside the rope, from the right end: an even number of
        # quarters from a fixed end, an odd one from an open end.
        inside = (2 * n if left == right else 2 * n - 1)
        quarters = [q for q in range(inside - 1, 0, -1) if q % 2 == (1 if right == OPEN else 0)]
        expect([q for _, q, _, _ in want] == quarters, f"{case}: the core's nodes at {want}, not at {quarters} quarters")
        expect(len(labels) == len(want), f"{case}: {len(labels)} labels, the core has {len(want)}")
        for (text, name, x, y), (core_text, _, core_x, core_y) in zip(labels, want):
            expect(text == core_text and abs(x - core_x) < 0.01 and abs(y - core_y) < 0.01,
                   f"{case}: {text} at {x},{y}, core {core_text} at {core_x},{core_y}")
            expect(name.startswith("Knotenlinie bei "), f"{case}: named {name!r}")
        # The picture has the left end bars and the mode's labels, at the designed size.
        parts = page.eval("pictureParts()")
        expect({"LeftPanel1", "LeftPanel2"} <= set(parts) and len([p for p in parts if p.startswith("ModeNode")]) == len(want),
               f"{case}: the picture's parts {parts}")
        bar = page.eval("""(() => {
            const area = atDesignedSize(pictureArea), bar = partRect('LeftPanel2'), big = pictureCanvas();
            const x = (bar.x - area.x + bar.w / 2) * 4, y = (bar.y - area.y + bar.h / 2) * 4;
            return [...big.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3), getComputedStyle(LeftPanel2).backgroundColor];
        })()""")
        expect(f"rgb({bar[0]}, {bar[1]}, {bar[2]})" == bar[3], f"{case}: the picture's left end bar {bar}")
        for key in keys:
            press(page, key)
    press(page, "z")
    parts = page.eval("pictureParts()")
    expect(not any(p.startswith(("LeftPanel", "ModeNode")) for p in parts), f"Ein Ende's picture has {parts}")
    want = page.eval("PAGE.nodeLabels[endType === 0 ? 'fixed' : 'open']")
    expect(page.eval("t.fixedShown()") == want and page.eval("t.modeLabels()") == [],
           f"back in Ein Ende the labels {page.eval('t.fixedShown()')}, not {want}")
    press(page, "e", CTRL)
    expect(page.eval("t.fixedShown()") == ein_ende, f"the fixed end's labels {page.eval('t.fixedShown()')}, not {ein_ende}")
    page.close()


# Views: the fragment, and what it shows.
VIEWS = [
    ("unterricht;enden=fest-offen;mode=3", (True, FIXED, OPEN, 3)),
    ("unterricht;enden=offen-offen;schritt=5;gitter", (True, OPEN, OPEN, 1)),
    ("unterricht;enden=fest-fest;mode=6", (True, FIXED, FIXED, 6)),
    ("unterricht;ende=offen", (True, None, OPEN, None)),
]


def two_ends_view(browser):
    """A view with its ends and mode opens them as set by hand and writes the
    same link back; without them, Ein Ende; Z off, the link loses them."""
    for fragment, (strip, left, right, n) in VIEWS:
        page = open_two_ends(browser, "#" + fragment)
        expect(page.eval("t.shown()") == strip, f"#{fragment}: the strip shown {not strip}")
        expect(page.eval("t.on()") == (left is not None), f"#{fragment}: Zwei Enden {page.eval('t.on()')}")
        expect(page.eval("endType") == right, f"#{fragment}: right end {page.eval('endType')}")
        if left is not None:
            expect(page.eval("[t.left(), t.mode(), t.box('TwoEndsBox').checked]") == [left, [n, n], True],
                   f"#{fragment}: the controls say {page.eval('[t.left(), t.mode()]')}")
            expect(all(part in page.eval("t.modeText()") for part in mode_text(left, right, n)),
                   f"#{fragment}: the text {page.eval('t.modeText()')!r}")
            expect(page.eval("t.part()") == strip, f"#{fragment}: the part shown {not strip}")
        expect(page.eval("t.same()") and page.eval("t.fresh()"), f"#{fragment}: the plots are not the core's")
        expect(page.eval("viewLink()") == URL + "#" + fragment, f"#{fragment}: link {page.eval('viewLink()')}")
        page.close()

    # The strip's part: with the strip hidden the form is "Ein Ende", at the right end given.
    page = open_two_ends(browser, "#enden=offen-offen;mode=6")
    expect(not page.eval("t.shown()") and not page.eval("t.on()") and page.eval("endType") == OPEN,
           f"a view without the strip: strip {page.eval('t.shown()')}, Zwei Enden {page.eval('t.on()')}")
    expect(page.eval("t.fresh()"), "a view without the strip: the plots are not a fresh Ein Ende's")
    page.close()

    # Set by hand, the same link.
    page = open_two_ends(browser)
    choose_two_ends(page, OPEN, FIXED, 4)
    press(page, ".")
    expect(page.eval("viewLink()") == URL + "#unterricht;enden=offen-fest;mode=4;schritt=1",
           f"by hand: link {page.eval('viewLink()')}")
    press(page, "z")
    expect(page.eval("viewLink()") == URL + "#unterricht", f"Ein Ende again: link {page.eval('viewLink()')}")
    page.close()


# The page's tone functions, each call written down; without sound, the start refused.
TONE_WATCH = """
((start, stop) => {
    window.tones = [];
    window.toneWorks = true;
    window.toneStart = (hz) => { tones.push(hz); return toneWorks && start(hz); };
    window.toneStop = () => { tones.push(0); stop(); };
    return true;
})(toneStart, toneStop)
"""


def two_ends_tone(browser):
    """"Ton" (the box or O) starts the mode's pitch, follows the mode and the
    ends, and stops, unchecked, when the strip is hidden, Ein Ende chosen, the
    page hidden or "Beenden" pressed; a view never starts it; where no sound
    comes, the box stays off."""
    page = open_two_ends(browser, "#unterricht;enden=fest-fest;mode=2")
    page.eval(TONE_WATCH)
    expect(page.eval("tones.filter((hz) => hz > 0)") == [], "the view started a tone")
    click(page, "ToneBox")
    expect(page.eval("t.box('ToneBox').checked") and page.eval("tones") == [tone_hz(FIXED, FIXED, 2)],
           f"the box played {page.eval('tones')}")
    press(page, "n")
    press(page, "e", CTRL)
    click(page, "LeftEndGroup1")
    expect(page.eval("tones.slice(1)") == [tone_hz(FIXED, FIXED, 3), tone_hz(FIXED, OPEN, 3), tone_hz(OPEN, OPEN, 3)],
           f"the tone followed as {page.eval('tones')}")
    expect(page.eval("core.vendrik_tone_hz(endType)") == tone_hz(OPEN, OPEN, 3), "the core's pitch differs")
    expect(page.eval("core.vendrik_tone_sounding()") == 1, "the core's tone is not sounding")

    stops = [
        ("the strip hidden", lambda: press(page, "F2"), lambda: press(page, "F2")),
        ("Ein Ende", lambda: press(page, "z"), lambda: press(page, "z")),
        ("the page hidden", lambda: page.eval("Object.defineProperty(document, 'hidden', {value: true, configurable: true}),"
                                              " document.dispatchEvent(new Event('visibilitychange')), true"),
         lambda: page.eval("delete document.hidden, document.dispatchEvent(new Event('visibilitychange')), true")),
        ("Beenden", lambda: click(page, "Ende"), lambda: None),
    ]
    for name, stop, back in stops:
        if not page.eval("t.box('ToneBox').checked"):
            press(page, "o")
        expect(page.eval("t.box('ToneBox').checked && tones[tones.length - 1] > 0"), f"before {name}: no tone")
        stop()
        expect(page.eval("tones[tones.length - 1]") == 0 and not page.eval("t.box('ToneBox').checked"),
               f"{name}: the tone went on, {page.eval('tones')}")
        page.wait_for("core.vendrik_tone_sounding() === 0")
        back()
        expect(page.eval("tones[tones.length - 1]") == 0, f"after {name}: a tone started by itself")

    page.eval("toneWorks = false, true")
    press(page, "o")
    expect(not page.eval("t.box('ToneBox').checked"), "no sound, and the box is on")
    page.close()


def translation(context, source):
    """The English of a German text, as the .ts file has it."""
    for element in ET.parse(TS_FILE).getroot().iter("context"):
        if element.findtext("name") == context:
            for message in element.iter("message"):
                if message.findtext("source") == source:
                    return message.findtext("translation")
    raise Failure(f"no English for {context}: {source!r}")


def two_ends_english(_browser):
    """In English the box, the mode's text and "Aufbau"'s tooltip come from the .ts file."""
    browser = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"])
    try:
        page = open_two_ends(browser, "#unterricht;enden=fest-offen;mode=3")
        box = page.eval("TwoEndsBox.textContent")
        expect(box == translation("LessonStrip", "Zwei Enden"), f"the box reads {box!r}")
        name = translation("PlotDescription", "%1. Oberschwingung").replace("%1", "2")
        text = page.eval("t.modeText()")
        expect(text.startswith(name + ":") and "f₃ = 5 · f₁" in text, f"the mode reads {text!r}")
        expect(page.eval("ModeSlider.getAttribute('aria-valuetext')") == name, "the slider's value text")
        title = page.eval("FormationBox.title")
        expect(title == translation("LessonStrip", "Aufbau gibt es nur bei einem Ende"), f"Aufbau's tooltip {title!r}")
        page.close()
    finally:
        browser.close()


CASES = {f.__name__: f for f in (two_ends_controls, two_ends_runs, two_ends_pixels, two_ends_view, two_ends_tone,
                                 two_ends_english)}


def main():
    run_cases(CASES, sys.argv[3:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error, Failure))


if __name__ == "__main__":
    main()
