#!/usr/bin/python3
"""vendrik.html held upright, as on a phone, in Debian's Chromium: the
upright layout's boxes, its plot blocks, a finger's steps and runs, and
turning the device in the middle of a hold.

    uprighttest.py PAGE [CASE ...]
"""

import pathlib
import sys

import cdp
from pagecheck import CONTROLS, HELPERS, NODE_LABELS, PLOT_BOXES, TEXTS, layout_faults, plots_differ

URL = pathlib.Path(sys.argv[1]).resolve().as_uri()
# Phones' windows upright, in CSS pixels, and their device-pixel ratios; the last as a
# 360 x 640 phone leaves it under its browser's bars.
PHONES = [(390, 844, 3), (360, 640, 2), (360, 640, 1), (360, 600, 3)]
class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def resize(page, width, height, ratio, wait=True):
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    if wait:
        page.wait_for(f"innerWidth === {width} && innerHeight === {height} && devicePixelRatio === {ratio}")


def open_phone(browser, width, height, ratio):
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    resize(page, width, height, ratio, wait=False)
    page.send("Page.navigate", {"url": URL})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    page.wait_for(f"innerWidth === {width} && innerHeight === {height} && upright")
    return page


def tap(page, id):
    x, y = page.eval(f"t.centre('{id}')")
    page.touch("touchStart", [(x, y)])
    page.touch("touchEnd", [])


def check_blocks(page, ratio):
    """On the screen each plot pixel is one uniform block of whole device
    pixels, the same size in both plots."""
    block = page.eval("scale") * ratio
    expect(abs(block - round(block)) < 1e-9 and block >= 1, f"a plot pixel is {block} device pixels")
    block = round(block)
    for plot, name in enumerate(("PaintBox1", "PaintBox2")):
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


CASES = {f.__name__: f for f in (layout, finger, turning)}


def main():
    names = sys.argv[2:] or list(CASES)
    browser = cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"])
    failed = []
    try:
        for name in names:
            try:
                CASES[name](browser)
                print(f"PASS {name}")
            except (Failure, cdp.Error) as error:
                failed.append(name)
                print(f"FAIL {name}: {error}")
    finally:
        browser.close()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
