#!/usr/bin/python3
"""vendrik.html held upright, as on a phone, in Debian's Chromium: the
upright layout's boxes, its plot blocks, a finger's steps and runs,
turning the device in the middle of a hold, and the lesson strip below the
form, laid out for a finger.

    uprighttest.py PAGE [CASE ...]
"""

import pathlib
import sys

import cdp
from pagecheck import (CONTROLS, DIAGRAM_CONTROLS, DIAGRAM_PARTS, FINGER, HELPERS, NODE_LABELS, PLOT_BOXES,
                       STRIP_CONTROLS, STRIP_TEXTS, TEXTS, expect, layout_faults, plots_differ, run_cases)

URL = pathlib.Path(sys.argv[1]).resolve().as_uri()
# Phones' windows upright, in CSS pixels, and their device-pixel ratios; the last as a
# 360 x 640 phone leaves it under its browser's bars.
PHONES = [(390, 844, 3), (360, 640, 2), (360, 640, 1), (360, 600, 3)]
# A large phone, which shows the upright form with the lesson strip at full size.
LARGE_PHONE = (430, 932, 3)


def resize(page, width, height, ratio, wait=True):
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    if wait:
        page.wait_for(f"innerWidth === {width} && innerHeight === {height} && devicePixelRatio === {ratio}")


def open_phone(browser, width, height, ratio, address=""):
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    resize(page, width, height, ratio, wait=False)
    page.send("Page.navigate", {"url": URL + address})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    page.wait_for(f"innerWidth === {width} && innerHeight === {height} && upright")
    return page


def tap(page, id):
    x, y = page.eval(f"t.centre('{id}')")
    page.touch("touchStart", [(x, y)])
    page.touch("touchEnd", [])


def check_blocks(page, ratio, names=("PaintBox1", "PaintBox2")):
    """On the screen each plot pixel is one uniform block of whole device
    pixels, the same size in all plots (the core's pictures in order)."""
    block = page.eval("scale") * ratio
    expect(abs(block - round(block)) < 1e-9 and block >= 1, f"a plot pixel is {block} device pixels")
    block = round(block)
    for plot, name in enumerate(names):
        x, y, w, h = page.eval(f"t.rect('{name}')")
        expect(all(abs(v * ratio - round(v * ratio)) < 1e-3 for v in (x, y)),
               f"{name} not on whole device pixels: {x}, {y}")
        width, height, rows = page.screenshot({"x": x, "y": y, "width": w, "height": h})
        data = page.eval(f"t.core({plot})")
        expect((width, height) == (round(w * ratio), round(h * ratio)), f"{name} shot {width}x{height}")
        differs = plots_differ(rows, (0, 0, width, height), data, block)
        expect(not differs, f"{name} {differs}")


# --- cases -----------------------------------------------------------------

def layout(browser):
    for width, height, ratio in PHONES:
        page = open_phone(browser, width, height, ratio)
        where = f"{width}x{height}@{ratio}"
        try:
            page.eval("$('Gitter').querySelector('input').click(), true")
            page.wait_for("gridOn")
            for end_type, labels in NODE_LABELS.items():
                page.eval(f"setEndType({end_type}), true")
                boxes = page.eval(f"t.rects({CONTROLS + TEXTS + PLOT_BOXES + labels})")
                expect(not any(page.eval(f"document.getElementById('{id}').hidden") for id in labels),
                       f"{where}: node labels hidden with the grid on")
                faults = layout_faults(boxes, width, height)
                expect(faults == [], f"{where}: {'; '.join(faults)}")
                for id in CONTROLS:
                    expect(page.eval(f"t.whole('{id}')"), f"{where}: the caption of {id} is cut off")
            expect(not page.eval("t.scrolls()"), f"{where}: the page scrolls")
            # As large as whole blocks allow: one more device pixel per pixel would not fit.
            larger = (page.eval("scale") * ratio + 1) / ratio
            form = page.eval("PAGE.upright")
            expect(larger * form[0] > width or larger * form[1] > height, f"{where}: the form could be larger")
            check_blocks(page, ratio)
        finally:
            page.close()


def finger(browser):
    page = open_phone(browser, *PHONES[0])
    tap(page, "Button3")
    page.wait_for("t.steps() === 1")
    tap(page, "RadioGroup1")
    page.wait_for("endType === 1")
    x, y = page.eval("t.centre('Button4')")
    page.touch("touchStart", [(x, y)])
    page.wait_for("t.steps() >= 3 && timer !== 0")
    page.touch("touchEnd", [])
    page.wait_for("timer === 0")
    steps = page.eval("t.steps()")
    page.eval("new Promise((resolve) => setTimeout(resolve, 300))")
    expect(page.eval("t.steps()") == steps and page.eval("t.same()"), "the run went on after the finger lifted")
    # A long press at a plot's far corner opens the menu inside the window.
    width, height = PHONES[0][:2]
    for plot in ("PaintBox1", "PaintBox2"):
        x, y, w, h = page.eval(f"t.rect('{plot}')")
        page.touch("touchStart", [(x + w - 2, y + h - 2)])
        page.wait_for("!document.getElementById('menu').hidden")
        menu = page.eval("t.rect('menu')")
        expect(menu[0] >= 0 and menu[1] >= 0 and menu[0] + menu[2] <= width and menu[1] + menu[3] <= height,
               f"the menu of {plot} at {menu}, outside the {width} x {height} window")
        page.touch("touchEnd", [])
        page.key("keyDown", "Escape", "Escape", 27)
        page.key("keyUp", "Escape", "Escape", 27)
        page.wait_for("document.getElementById('menu').hidden")
    page.close()


def turning(browser):
    page = open_phone(browser, *PHONES[0])
    tap(page, "Gitter")
    page.wait_for("gridOn")
    x, y = page.eval("t.centre('Button4')")
    page.touch("touchStart", [(x, y)])
    page.wait_for("t.steps() >= 2 && timer !== 0")
    # Turned on its side mid-hold: the designed layout, the hold over.
    resize(page, 844, 390, 3)
    page.wait_for("!upright && timer === 0")
    steps = page.eval("t.steps()")
    expect(page.eval("scale === Math.min(844 / PAGE.size[0], 390 / PAGE.size[1])"), "landscape not as designed")
    page.touch("touchMove", [(x + 5, y)])
    page.touch("touchEnd", [])
    page.eval("new Promise((resolve) => setTimeout(resolve, 300))")
    expect(page.eval("timer === 0 && t.steps()") == steps, "a run outlived the turn")
    expect(page.eval("gridOn && endType === 0 && !document.getElementById('Label1').hidden && t.same()"),
           "the turn lost the state")
    # And back, a run held by key meanwhile: the turn ends that too.
    page.key("keyDown", ".", "Period", 190, cdp.CTRL)
    page.wait_for("timer !== 0")
    resize(page, 390, 844, 3)
    page.wait_for("upright && timer === 0")
    page.key("keyUp", ".", "Period", 190, cdp.CTRL)
    steps = page.eval("t.steps()")
    tap(page, "Button3")
    page.wait_for(f"t.steps() === {steps} + 1 && t.same() && gridOn")
    page.close()


# In the page: the layout's own box of an element, before the form is scaled.
LAID_OUT = "((id) => { const e = document.getElementById(id); return [e.offsetWidth, e.offsetHeight]; })"


def strip_faults(page, where, finger_sized=True):
    """What is wrong with the upright form and its lesson strip in the
    window: the boxes of both (on screen a finger's size, where the window
    is tall enough for it), the strip's captions, its controls' own size and
    the strip's place below the form, as wide as it."""
    width, height = page.eval("[innerWidth, innerHeight]")
    boxes = page.eval(f"t.rects({CONTROLS + TEXTS + PLOT_BOXES + STRIP_CONTROLS + STRIP_TEXTS})")
    faults = layout_faults(boxes, width, height, CONTROLS + STRIP_CONTROLS if finger_sized else [])
    faults += [f"the caption of {id} is cut off" for id in STRIP_CONTROLS if not page.eval(f"t.whole('{id}')")]
    for id in STRIP_CONTROLS:
        size = page.eval(f"{LAID_OUT}('{id}')")
        if min(size) < FINGER:
            faults.append(f"{id} is laid out {size[0]} x {size[1]} CSS px")
    form, strip, upright_form = page.eval(f"[{LAID_OUT}('form'), {LAID_OUT}('strip'), PAGE.upright]")
    top = page.eval("document.getElementById('strip').offsetTop")
    if form != [upright_form[0], upright_form[1] + strip[1]] or strip[0] != form[0] or top != upright_form[1]:
        faults.append(f"form {form}, strip {strip} at {top}: not the upright form {upright_form} with the strip below")
    if page.eval("t.scrolls()"):
        faults.append("the page scrolls")
    return [f"{where}: {fault}" for fault in faults]


def lesson_strip(browser):
    """Shown upright, the lesson strip is laid out for a finger below the
    upright form, in either language, at full size on a large phone; taps
    work it, and a turn to landscape and back keeps it."""
    width, height, ratio = LARGE_PHONE
    where = f"{width}x{height}@{ratio} with the strip"

    def check(page, language):
        expect(page.eval("!document.getElementById('strip').hidden"), f"{where}: strip hidden")
        expect(page.eval("document.documentElement.lang") == language, f"{where}: not in {language}")
        faults = strip_faults(page, f"{where}, {language}")
        expect(faults == [], "; ".join(faults))
        # As large as whole blocks allow, strip and all.
        form = page.eval(f"{LAID_OUT}('form')")
        larger = (page.eval("scale") * ratio + 1) / ratio
        expect(larger * form[0] > width or larger * form[1] > height, f"{where}: the form could be larger")

    english = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"])
    try:
        check(open_phone(english, width, height, ratio, "#unterricht"), "en")
    finally:
        english.close()
    # Showing the strip never turns a phone's layout: on every phone it is
    # below the upright form, smaller where the window is shorter.
    for phone in PHONES + [(412, 915, 2.625)]:
        small = open_phone(browser, *phone, "#unterricht")
        faults = strip_faults(small, "{}x{}@{} with the strip".format(*phone), finger_sized=False)
        expect(faults == [], "; ".join(faults))
        small.close()
    page = open_phone(browser, width, height, ratio, "#unterricht")
    check(page, "de")

    # Each box by a tap, and the plot it shows in changes once the waves are under way.
    for steps in range(1, 8):
        tap(page, "Button3")
        page.wait_for(f"t.steps() === {steps}")
    for box, plot in (("BelowBox", 1), ("RedBox", 0), ("EnvelopeBox", 1)):
        checked = page.eval(f"document.querySelector('#{box} input').checked")
        page.eval(f"window.before = t.canvas({plot}).join(), true")
        tap(page, box)
        page.wait_for(f"document.querySelector('#{box} input').checked === {str(not checked).lower()}")
        expect(page.eval(f"t.canvas({plot}).join() !== before && t.same()"), f"{box} left plot {plot} as it was")
    tap(page, "TempoGroup2")
    page.wait_for("document.querySelector('#TempoGroup input:checked').value === '2'")
    tap(page, "RunButton")
    page.wait_for("latched && timer !== 0")
    expect(page.eval("t.whole('RunButton')"), "the caption of the running RunButton is cut off")
    tap(page, "RunButton")
    page.wait_for("!latched && timer === 0")

    # Turned on its side: the designed form with the strip below it; and back.
    laid_out = page.eval(f"t.rects({STRIP_CONTROLS})")
    resize(page, 844, 390, 3)
    page.wait_for("!upright")
    expect(page.eval("!document.getElementById('strip').hidden"), "landscape: strip hidden")
    form, strip, designed = page.eval(f"[{LAID_OUT}('form'), {LAID_OUT}('strip'), PAGE.size]")
    expect(form == [designed[0], designed[1] + strip[1]] and strip == page.eval("PAGE.strip"),
           f"landscape: form {form}, strip {strip}")
    resize(page, width, height, ratio)
    page.wait_for("upright")
    faults = strip_faults(page, f"{where}, turned back")
    expect(faults == [] and page.eval(f"t.rects({STRIP_CONTROLS})") == laid_out, "; ".join(faults) or
           f"{where}: the strip moved after a turn and back")
    page.close()


def time_diagram(browser):
    """Upright, "Messpunkt" shows the time diagram below the strip at the
    form's full width, laid out for a finger, its plot in whole blocks as the
    core draws it; a tap on a plot places the point, a tap on the slider moves
    it; unchecked, the form is the form with the strip again."""
    width, height, ratio = LARGE_PHONE
    page = open_phone(browser, width, height, ratio, "#unterricht")
    tap(page, "ProbeBox")
    page.wait_for("!document.getElementById('timeDiagram').hidden && core.vendrik_probe() >= 0")
    ids = CONTROLS + TEXTS + PLOT_BOXES + STRIP_CONTROLS + STRIP_TEXTS + DIAGRAM_CONTROLS + DIAGRAM_PARTS
    faults = layout_faults(page.eval(f"t.rects({ids})"), width, height, [])
    for id in STRIP_CONTROLS + DIAGRAM_CONTROLS:
        size = page.eval(f"{LAID_OUT}('{id}')")
        if min(size) < FINGER:
            faults.append(f"{id} is laid out {size[0]} x {size[1]} CSS px")
    form, strip, diagram, top = page.eval(f"[{LAID_OUT}('form'), {LAID_OUT}('strip'), {LAID_OUT}('timeDiagram'), "
                                          "document.getElementById('timeDiagram').offsetTop]")
    upright_form = page.eval("PAGE.upright")
    if form != [upright_form[0], upright_form[1] + strip[1] + diagram[1]] or diagram[0] != form[0] \
            or top != upright_form[1] + strip[1]:
        faults.append(f"form {form}, diagram {diagram} at {top}: not below the strip at the form's width")
    slider = page.eval(f"{LAID_OUT}('ProbeSlider')")
    if slider[0] < page.eval(f"{LAID_OUT}('TimePlot')")[0]:
        faults.append(f"the slider, {slider[0]} wide, not across the panel")
    expect(faults == [], "; ".join(faults))
    expect(not page.eval("t.scrolls()") and page.eval("t.core(2).join() === t.canvas(2).join()"),
           "the page scrolls, or the time diagram is not the core's")
    check_blocks(page, ratio, ("PaintBox1", "PaintBox2", "TimePlot"))

    x, y, w, h = page.eval("t.rect('PaintBox2')")
    page.touch("touchStart", [(x + w * 0.25, y + h / 2)])
    page.touch("touchEnd", [])
    want = page.eval(f"core.vendrik_probe_place({int(0.25 * 256)}, endType)")
    page.wait_for(f"core.vendrik_probe() === {want}")
    x, y, w, h = page.eval("t.rect('ProbeSlider')")
    page.touch("touchStart", [(x + w - 2, y + h / 2)])
    page.touch("touchEnd", [])
    page.wait_for("core.vendrik_probe() > 240 && Number(ProbeSlider.value) === core.vendrik_probe()")
    tap(page, "ProbeBox")
    page.wait_for("document.getElementById('timeDiagram').hidden")
    faults = strip_faults(page, "the diagram hidden again")
    expect(faults == [], "; ".join(faults))
    page.close()


CASES = {f.__name__: f for f in (layout, finger, turning, lesson_strip, time_diagram)}


def main():
    run_cases(CASES, sys.argv[2:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
