#!/usr/bin/python3
"""The page's main cases in one browser engine: Chromium, Firefox or WebKitGTK.

    enginetest.py ENGINE PAGE [ROW ...]

One table, ROWS, runs in every engine. A row names a check and the browser it
needs: viewport (CSS pixels), device pixel ratio, languages and, where it is
not the page, the address to open. The runner opens the address afresh for
each row, waits until the page is ready and puts pagecheck's helpers into it;
the check then drives it through the engine (see engines/__init__.py). After a
row on the page, no script error and no request may have come. Rows that share
languages (and pixel ratio and touch, where the engine fixes them at start)
share one browser. A failure names the engine; a check may return a note on
what the engine could not emulate.

To add a row: write check(engine, row), raising Failure, and append
Row("name", check, width=..., height=...) to ROWS.
"""

import base64
import dataclasses
import pathlib
import shutil
import sys
import tempfile
import time
import typing

import engines
import reach
from pagecheck import CONTROLS, HELPERS, NODE_LABELS, PLOT_BOXES, TEXTS, Failure, expect, layout_faults, plots_differ, waiting

ENGINE = sys.argv[1]
PAGE_FILE = pathlib.Path(sys.argv[2]).resolve()
URL = PAGE_FILE.as_uri()
WIDTH, HEIGHT = 395, 291
PLOTS = ("PaintBox1", "PaintBox2")
# Every canvas by the core's number for its picture.
PICTURES = {"PaintBox1": 0, "PaintBox2": 1, "TimePlot": 2, "ResonancePlot": 3}


def wait_for(engine, condition, timeout=20):
    """Waits in the page until the JavaScript condition holds."""
    ok = engine.evaluate(waiting(condition, timeout))
    if not ok:
        raise Failure(f"never true: {condition}")


def centre(engine, id):
    return engine.evaluate(f"t.centre('{id}')")


def click(engine, id):
    x, y = centre(engine, id)
    engine.pointer("down", x, y)
    engine.pointer("up", x, y)


def tap(engine, id):
    engine.pointer("tap", *centre(engine, id), "touch")


def press(engine, key, ctrl=False, shift=False):
    engine.key("down", key, ctrl, shift)
    engine.key("up", key, ctrl, shift)


def core_pixels(engine, plot):
    return base64.b64decode(engine.evaluate(f"t.coreBase64({plot})"))


def steps(engine):
    return engine.evaluate("t.steps()")


def screen_shows_core(engine, scale, shown=PLOTS):
    """The screenshot's plots (the canvases shown) are the core's pixels,
    each a block of scale CSS pixels a side, in device pixels."""
    ratio = engine.evaluate("devicePixelRatio")
    # A frame that was drawn before the last change may still be on screen.
    engine.evaluate("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))))")
    width, height, rows = engines.read_png(engine.screenshot())
    inner = engine.evaluate("[innerWidth, innerHeight]")
    expect([width, height] == [round(inner[0] * ratio), round(inner[1] * ratio)],
           f"screenshot {width}x{height} of a {inner} viewport at ratio {ratio}")
    for name in shown:
        rect = [v * ratio for v in engine.evaluate(f"t.rect('{name}')")]
        differs = plots_differ(rows, rect, core_pixels(engine, PICTURES[name]), round(scale * ratio))
        expect(not differs, f"{name} {differs}")


# --- checks ------------------------------------------------------------------

def first_picture(engine, row):
    expect(engine.evaluate("t.same()"), "canvases differ from the core's buffers")
    expect(engine.evaluate("core.vendrik_phase1() === 0 && t.steps() === 0"), "the waves did not start at step 0")
    expect(engine.evaluate("devicePixelRatio") == row.pixel_ratio, "device pixel ratio")
    screen_shows_core(engine, 1)


def twice_the_size(engine, row):
    wait_for(engine, "scale === 2")
    screen_shows_core(engine, 2)
    click(engine, "Button3")
    wait_for(engine, "t.steps() === 1")
    expect(steps(engine) == 1, "a click on the scaled button took more than one step")


def steps_by_click(engine, row):
    start = engine.evaluate("t.core(0).join()")
    click(engine, "Button3")
    wait_for(engine, "t.steps() === 1")
    expect(engine.evaluate("t.same()") and engine.evaluate("t.core(0).join()") != start, "step forward not shown")
    click(engine, "Button2")
    wait_for(engine, "t.steps() === 0")
    click(engine, "Button2")
    wait_for(engine, "t.steps() !== 0")
    expect(engine.evaluate("t.same() && core.vendrik_phase1() !== 0"), "step backward not shown")
    screen_shows_core(engine, 1)


def steps_by_key(engine, row):
    press(engine, ".")
    wait_for(engine, "t.steps() === 1")
    # Return on the focused ">" steps once.
    engine.evaluate("(document.getElementById('Button3').focus(), true)")
    press(engine, "Enter")
    wait_for(engine, "t.steps() === 2")
    press(engine, ",")
    wait_for(engine, "t.steps() === 1")
    expect(engine.evaluate("t.same()"), "picture after keys")


def stops_on_release(engine, release, what, forward=True):
    """A run that is going, two steps on, stops at its release and takes no
    step after it."""
    before = steps(engine)
    ahead = f"(t.steps() - {before} + facts().cycleSteps) % facts().cycleSteps"
    if not forward:
        ahead = f"({before} - t.steps() + facts().cycleSteps) % facts().cycleSteps"
    wait_for(engine, f"{ahead} >= 2 && timer !== 0")
    release()
    wait_for(engine, "timer === 0")
    after = steps(engine)
    # Long enough for a few of the run's beats, had it gone on.
    engine.evaluate("new Promise((resolve) => setTimeout(() => resolve(true), 350))")
    expect(steps(engine) == after, f"the run by {what} went on after the release")
    expect(engine.evaluate("t.same()"), f"picture after the run by {what}")


def run_held_by_mouse(engine, row):
    for button, away, forward in (("Button4", (20, 280), True), ("Button1", (390, 5), False)):
        x, y = centre(engine, button)
        engine.pointer("down", x, y)
        # Released away from the button: pointer capture still brings the release.
        stops_on_release(engine, lambda: (engine.pointer("move", *away), engine.pointer("up", *away)),
                         f"mouse on {button}", forward)


def run_held_by_finger(engine, row):
    x, y = centre(engine, "Button4")
    engine.pointer("down", x, y, "touch")
    wait_for(engine, "t.steps() >= 1")
    # The finger slides off the button; the hold stays until it lifts.
    engine.pointer("move", 150, 60, "touch")
    expect(engine.evaluate("timer !== 0"), "sliding off ended the hold")
    stops_on_release(engine, lambda: engine.pointer("up", 150, 60, "touch"), "finger")


def held_upright(engine, row):
    """A phone held upright: every control finger-sized, inside the window
    and clear of the rest with either end type's labels, nothing to scroll,
    both plots across the width; a tap steps once and a held finger runs
    until it lifts."""
    wait_for(engine, "upright")
    tap(engine, "Gitter")
    wait_for(engine, "gridOn")
    for end_type, labels in NODE_LABELS.items():
        if end_type:
            tap(engine, f"RadioGroup{end_type}")
            wait_for(engine, f"endType === {end_type}")
        boxes = engine.evaluate(f"t.rects({CONTROLS + TEXTS + PLOT_BOXES + labels})")
        faults = layout_faults(boxes, row.width, row.height)
        expect(faults == [], f"end type {end_type}: {'; '.join(faults)}")
    cut = engine.evaluate(f"{CONTROLS}.filter((id) => !t.whole(id))")
    expect(cut == [], f"captions cut off: {cut}")
    expect(not engine.evaluate("t.scrolls()"), "the page scrolls")
    # Across nine tenths of the width, in whole blocks where they reach that
    # (the fractional blocks' evenness is web_upright's to check).
    scale = engine.evaluate("scale")
    width = engine.evaluate("t.rect('PaintBox1')[2]")
    expect(width >= 0.9 * row.width, f"the plots {width} wide in {row.width}")
    if scale == int(scale):
        screen_shows_core(engine, int(scale))
    tap(engine, "Button3")
    wait_for(engine, "t.steps() === 1")
    expect(steps(engine) == 1, "a tap took more than one step")
    x, y = centre(engine, "Button4")
    engine.pointer("down", x, y, "touch")
    stops_on_release(engine, lambda: engine.pointer("up", x, y, "touch"), "finger upright")


def phone_with_strip(engine, row):
    """A pupil's phone with the lesson strip, upright or on its side: the
    page shows the boxes its layout rule gives this window, the plots take
    the share the rule promises there (upright: nine tenths of the width,
    in view; on its side under a finger: stacked over three quarters of the
    height, the controls in a column beside them), every control a finger's
    size where the engine reports touch, none over another, each in view or
    brought there by scrolling, clear of the plots; a tap on the strip's
    run button, scrolled to, latches a run and a second ends it."""
    wait_for(engine, "stripShown && !document.getElementById('strip').hidden")
    ids, controls = reach.shown(strip=True)
    rule = engine.evaluate(reach.RULE)
    expect(rule["touch"] == (row.touch and engine.CAN_TOUCH), f"touch reported: {rule['touch']}")
    m = reach.measure(engine.evaluate, ids)
    faults = reach.rule_faults(rule, m, controls + PLOT_BOXES)
    faults += reach.reach_faults(m, controls, rule)
    width, height = m["size"]
    box = m["top"]
    if rule["upright"]:
        faults += [f"{p} {box[p][2]} wide in {width}" for p in PLOTS if box[p][2] < 0.9 * width]
    elif rule["touch"]:
        stacked = box["PaintBox2"][1] >= box["PaintBox1"][1] + box["PaintBox1"][3]
        high = box["PaintBox1"][3] + box["PaintBox2"][3]
        if not stacked or high < 0.75 * height:
            faults.append(f"the plots {high} high in {height}, stacked: {stacked}")
        right = box["Panel1"][0] + box["Panel1"][2]
        faults += [f"{id} at {box[id]} not beside the plots" for id in controls if box[id][0] < right - 0.01]
    expect(faults == [], f"{'upright' if rule['upright'] else 'beside'}: " + "; ".join(faults))
    device = "touch" if rule["touch"] else "mouse"
    engine.evaluate("(document.getElementById('RunButton').scrollIntoView({block: 'nearest'}), true)")
    engine.pointer("tap", *centre(engine, "RunButton"), device)
    wait_for(engine, "latched && timer !== 0")
    engine.pointer("tap", *centre(engine, "RunButton"), device)
    wait_for(engine, "!latched && timer === 0")
    high = (box["PaintBox1"][3] + box["PaintBox2"][3]) / height
    smallest = min(min(box[id][2:]) for id in controls)
    note = (f"plots {box['PaintBox1'][2] / width:.0%} of the width, {high:.0%} of the height;"
            f" controls from {smallest:.1f} CSS px")
    if row.touch and not rule["touch"]:
        note += "; no touch to emulate: the layout the rule gives a mouse"
    return note


def run_held_by_ctrl_key(engine, row):
    engine.key("down", ".", ctrl=True)
    stops_on_release(engine, lambda: engine.key("up", ".", ctrl=True), "Ctrl+.")
    engine.key("down", ",", ctrl=True)
    stops_on_release(engine, lambda: engine.key("up", ",", ctrl=True), "Ctrl+,", forward=False)


def end_and_grid(engine, row):
    visible = ("['Label1','Label2','Label3','Label8','Label9','Label10','Label11']"
               ".filter((n) => !document.getElementById(n).hidden)")
    click(engine, "Gitter")
    wait_for(engine, "gridOn")
    expect(engine.evaluate(visible) == ["Label1", "Label2", "Label3"], f"fixed end's labels: {engine.evaluate(visible)}")
    click(engine, "RadioGroup1")
    wait_for(engine, "endType === 1")
    expect(engine.evaluate(visible) == ["Label8", "Label9", "Label10", "Label11"],
           f"open end's labels: {engine.evaluate(visible)}")
    screen_shows_core(engine, 1)
    press(engine, "e", ctrl=True)
    wait_for(engine, "endType === 0 && document.querySelector('#RadioGroup input[value=\"0\"]').checked")
    press(engine, "g", ctrl=True)
    wait_for(engine, "!gridOn && !document.querySelector('#Gitter input').checked")
    expect(engine.evaluate(visible) == [], "labels stay without the grid")
    expect(engine.evaluate("t.same()"), "picture after the end type and the grid")


def language(expected_caption, expected_lang, description):
    def check(engine, row):
        expect(engine.evaluate("document.querySelector('#Ende').textContent") == expected_caption,
               f"caption {engine.evaluate('document.querySelector(`#Ende`).textContent')!r} "
               f"with languages {engine.evaluate('navigator.languages')}")
        expect(engine.evaluate("document.documentElement.lang") == expected_lang, "page language")
        expect(engine.evaluate("plots[1].canvas.getAttribute('aria-label')").startswith(description),
               "plot description's language")
    return check


def saving_a_picture(engine, row):
    press(engine, ".")
    wait_for(engine, "t.steps() === 1")
    # Where things are before saving: a browser's download bar may shrink the window.
    area = engine.evaluate("pictureArea()")
    rects = [engine.evaluate(f"t.rect('{name}')") for name in PLOTS]
    engine.expect_download()
    press(engine, "s", ctrl=True)
    name, data = engine.download()
    expect(name == "vendrik-fest-schritt-1.png", f"file name {name}")
    width, height, rows = engines.read_png(data)
    expect((width, height) == (4 * area["w"], 4 * area["h"]), f"PNG size {width}x{height}, area {area}")
    for plot, (x, y, w, h) in enumerate(rects):
        rect = (4 * (x - area["x"]), 4 * (y - area["y"]), 4 * w, 4 * h)
        differs = plots_differ(rows, rect, core_pixels(engine, plot), 4)
        expect(not differs, f"PNG's {PLOTS[plot]} {differs}")


def view(text, end, grid, strip, steps, probe):
    """A view from the address (as the browser gives it, percent-encoded or
    not) shown as the core reads it, and the link to it back as written."""
    def check(engine, row):
        state = engine.evaluate("[endType, gridOn, stripShown, t.steps(), core.vendrik_probe(), t.same(),"
                                " viewLink().split('#')[1]]")
        expect(state == [end, grid, strip, steps, probe, True, text], f"the view shown: {state}")
    return check


def two_ends(engine, row):
    """"Zwei Enden" from a view, its mode stepped by N and switched off by its
    box: each time the screen shows the core's pixels."""
    wait_for(engine, "core.vendrik_two_ends() === 1 && core.vendrik_mode() === 3")
    labels = "[...document.querySelectorAll('.placed.node')].filter((e) => !e.hidden).map((e) => e.textContent)"
    expect(engine.evaluate(labels) == ["λ", "λ/2"], f"the third mode's node labels: {engine.evaluate(labels)}")
    screen_shows_core(engine, 1)
    press(engine, "n")
    wait_for(engine, "core.vendrik_mode() === 4 && ModeText.textContent.includes('f₄ = 4 · f₁')")
    expect(engine.evaluate("t.same()"), "picture after N")
    screen_shows_core(engine, 1)
    click(engine, "TwoEndsBox")
    wait_for(engine, "core.vendrik_two_ends() === 0 && document.getElementById('twoEnds').hidden")
    expect(engine.evaluate("t.same()"), "picture back in Ein Ende")


def pointers_from_view(engine, row):
    """"Zeiger" and the point from a view: the box checked, the plots and the
    pointer diagram beside the time diagram on screen as the core draws them."""
    wait_for(engine, "core.vendrik_pointers_on() === 1 && !document.getElementById('pointerDiagram').hidden")
    expect(engine.evaluate("document.querySelector('#PointersBox input').checked"), "the box is not checked")
    screen_shows_core(engine, 2)
    ratio = engine.evaluate("devicePixelRatio")
    _, _, rows = engines.read_png(engine.screenshot())
    rect = [v * ratio for v in engine.evaluate("t.rect('PointerPlot')")]
    expect(rect[2:] == [100 * ratio] * 2, f"the pointer diagram shown at {rect}")
    differs = plots_differ(rows, rect, core_pixels(engine, 4), round(ratio))
    expect(not differs, f"PointerPlot {differs}")


def exciter(engine, row):
    """"Erreger" from a view, stepped on from rest and moved to the next
    eigenfrequency by N: each time the screen shows the core's plots and its
    resonance curve, which follows the rope."""
    wait_for(engine, "core.vendrik_exciter() === 1")
    for frequency, steps in ((200, 40), (300, 25)):
        wait_for(engine, f"core.vendrik_exciter_frequency() === {frequency} && t.steps() === 0")
        at_rest = core_pixels(engine, 3)
        for _ in range(steps):
            press(engine, ".")
        wait_for(engine, f"t.steps() === {steps}")
        expect(engine.evaluate("t.same()"), f"f {frequency}: the plots are not the core's")
        expect(core_pixels(engine, 3) != at_rest, f"f {frequency}: the curve did not follow the rope")
        # The labels "n = 1", ... stand over the curve's top.
        labels = engine.evaluate("[...document.querySelectorAll('.peak')].map((e) => (e.style.visibility = 'hidden', e.textContent))")
        expect(labels == ["n = 1"] + [str(n) for n in range(2, 7)], f"f {frequency}: the curve's labels {labels}")
        screen_shows_core(engine, 1, PLOTS + ("ResonancePlot",))
        engine.evaluate("(document.querySelectorAll('.peak').forEach((e) => { e.style.visibility = ''; }), true)")
        press(engine, "n")


def tone_played(engine, row):
    """The tone on the live output: it runs after the user's gesture, the
    page's node pulls the core's samples until the fade-out has played, and
    the output then rests; rendered offline, the samples have their pitch
    by the upward zero crossings after the fade-in."""
    expect(engine.evaluate("toneContext === null"), "an audio output was opened before the tone")
    # A button of the test's own, which starts the tone from a click as the
    # page's box does.
    engine.evaluate("""(() => {
        const button = document.createElement('button');
        button.id = 'toneTest';
        button.style = 'position: fixed; left: 0; top: 0; width: 40px; height: 20px; z-index: 9';
        button.addEventListener('click', () => { button.started = toneStart(440); });
        document.body.append(button);
        return true;
    })()""")
    click(engine, "toneTest")
    wait_for(engine, "document.getElementById('toneTest').started === true")
    if ENGINE == "firefox":
        expect(engine.evaluate("toneContext.tone instanceof ScriptProcessorNode"), "no script processor made")
        engine.evaluate("toneStop(), true")
        return "headless Firefox here opens no audio output and renders no script processor offline: only made"
    wait_for(engine, "toneContext.state === 'running' && core.vendrik_tone_sounding() === 1")
    engine.evaluate("toneStop(), true")
    wait_for(engine, "core.vendrik_tone_sounding() === 0 && toneContext.state === 'suspended'")
    hz, peak = engine.evaluate("""(async () => {
        const live = toneContext, rate = 44100;
        const context = new OfflineAudioContext(1, rate, rate);
        toneContext = context;
        context.tone = toneNode(context);
        toneStart(440);
        const samples = (await context.startRendering()).getChannelData(0);
        toneContext = live;
        toneStop();
        let first = -1, last = -1, crossings = 0, peak = 0;
        for (let i = rate / 4; i < rate; ++i) {
            peak = Math.max(peak, Math.abs(samples[i]));
            if (samples[i - 1] < 0 && samples[i] >= 0) {
                last = i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
                first = first < 0 ? last : first;
                ++crossings;
            }
        }
        return [crossings > 1 ? (crossings - 1) * rate / (last - first) : 0, peak];
    })()""")
    expect(abs(hz - 440) < 0.5 and abs(peak - 0.25) < 0.01, f"the tone rendered at {hz} Hz, peak {peak}")


# A request the page makes and a script error its button throws.
CONTROL_PAGE = """<!DOCTYPE html><meta charset="utf-8"><title>control</title>
<img src="http://vendrik.invalid/probe.png">
<button onclick="null.probe" style="position: absolute; left: 0; top: 100px; width: 100px; height: 40px">x</button>"""


def logs_see_requests_and_errors(engine, row):
    """The request and error logs the other rows rely on do see both."""
    engine.pointer("down", 50, 120)
    engine.pointer("up", 50, 120)
    deadline = time.monotonic() + engines.TIMEOUT
    while not (any("vendrik.invalid" in r for r in engine.requests()) and engine.errors()):
        expect(time.monotonic() < deadline, f"requests {engine.requests()}, errors {engine.errors()}")
        time.sleep(0.1)


@dataclasses.dataclass
class Row:
    name: str
    check: typing.Callable
    width: int = WIDTH
    height: int = HEIGHT
    pixel_ratio: int = 1
    touch: bool = False
    languages: tuple = ("de-DE", "de")
    url: str = None  # None: the page, with its helpers and its checks after the row


ROWS = [
    Row("first_picture", first_picture),
    Row("first_picture_at_ratio_2", first_picture, pixel_ratio=2),
    Row("twice_the_size", twice_the_size, width=2 * WIDTH, height=2 * HEIGHT),
    Row("steps_by_click", steps_by_click),
    Row("steps_by_key", steps_by_key),
    Row("run_held_by_mouse", run_held_by_mouse),
    Row("run_held_by_finger", run_held_by_finger),
    Row("run_held_by_ctrl_key", run_held_by_ctrl_key),
    Row("end_and_grid", end_and_grid),
    Row("german", language("Beenden", "de", "Summe")),
    Row("english", language("Quit", "en", "Sum"), languages=("en-US", "en")),
    Row("saving_a_picture", saving_a_picture),
    Row("tone_played", tone_played),
    # The form, the strip and the panel of two ends at their designed size.
    Row("two_ends", two_ends, height=HEIGHT + 76 + 64, url=URL + "#unterricht;enden=fest-fest;mode=3;gitter"),
    # The form, the strip and the panels of two ends and of the exciter at their designed size.
    Row("exciter", exciter, height=HEIGHT + 76 + 64 + 140, url=URL + "#unterricht;enden=fest-fest;erreger"),
    # The plots in blocks of two pixels, the pointer diagram one to one.
    Row("pointers_from_view", pointers_from_view, width=665, height=690, url=URL + "#unterricht;zeiger;messpunkt=192"),
    Row("upright_390x844", held_upright, width=390, height=844),
    Row("upright_360x640", held_upright, width=360, height=640),
    Row("phone_upright_with_strip", phone_with_strip, width=390, height=844, pixel_ratio=3, touch=True,
        url=URL + "#unterricht"),
    Row("phone_sideways_with_strip", phone_with_strip, width=844, height=390, pixel_ratio=3, touch=True,
        url=URL + "#unterricht"),
    Row("logs_see_requests_and_errors", logs_see_requests_and_errors, url="control"),
    Row("view_from_address", view("unterricht;ende=offen;schritt=12;gitter;tempo=1/10;messpunkt=100", 1, True, True, 12,
                                  100), url=URL + "#unterricht;ende=offen;schritt=12;gitter;tempo=1/10;messpunkt=100"),
    Row("view_percent_encoded", view("schritt=3;gitter", 0, True, False, 3, -1),
        url=URL + "#gitter%3Bschritt%3D3;%C3%A4;%22%3Cb%3E"),
]


def run_row(engine, row, folder):
    if row.url == "control":
        control = pathlib.Path(folder, "control.html")
        control.write_text(CONTROL_PAGE, encoding="utf-8")
        engine.open(control.as_uri(), row.width, row.height, row.pixel_ratio, row.touch)
        return row.check(engine, row)
    engine.open(row.url or URL, row.width, row.height, row.pixel_ratio, row.touch)
    wait_for(engine, "document.body && document.body.dataset.ready === '1'", 30)
    engine.evaluate(HELPERS)
    note = row.check(engine, row)
    # data: addresses written in the page carry its own bytes; nothing leaves it.
    text = PAGE_FILE.read_text(encoding="utf-8")
    others = [url for url in engine.requests()
              if not (url.startswith("data:") and url in text) and not url.startswith("blob:")]
    expect(others == [], f"the page asked for {others}")
    errors = engine.errors()
    expect(errors == [], f"script errors {errors}")
    return note


def main():
    names = sys.argv[3:]
    rows = [row for row in ROWS if not names or row.name in names]
    # One browser for all rows with the same needs, in the order they first come.
    kind = engines.engine_class(ENGINE)
    needs = lambda row: (tuple(row.languages), row.pixel_ratio if kind.RATIO_AT_START else None,  # noqa: E731
                         row.touch if kind.TOUCH_AT_START else None)
    order = list(dict.fromkeys(needs(row) for row in rows))
    rows.sort(key=lambda row: order.index(needs(row)))
    failed = []
    started = time.monotonic()
    folder = tempfile.mkdtemp(prefix="vendrik-engines-")
    engine, current = None, None
    try:
        for row in rows:
            if needs(row) != current:
                if engine:
                    engine.close()
                engine, current = None, needs(row)
                try:
                    engine = engines.start(ENGINE, row.languages, row.pixel_ratio, row.touch)
                except Exception as error:
                    current = None
                    failed.append(row.name)
                    print(f"FAIL {ENGINE} {row.name}: the browser did not start: {error}", flush=True)
                    continue
            begun = time.monotonic()
            try:
                note = run_row(engine, row, folder)
                print(f"PASS {ENGINE} {row.name} ({time.monotonic() - begun:.1f} s)" + (f": {note}" if note else ""),
                      flush=True)
            except Exception as error:  # a check's Failure or whatever the driver raised
                failed.append(row.name)
                print(f"FAIL {ENGINE} {row.name}: {type(error).__name__}: {error}", flush=True)
    finally:
        if engine:
            engine.close()
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{ENGINE}: {len(rows) - len(failed)} of {len(rows)} rows passed in {time.monotonic() - started:.1f} s")
    sys.exit(1 if failed else 0)

if __name__ == "__main__":
    main()
