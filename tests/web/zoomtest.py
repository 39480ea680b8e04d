#!/usr/bin/python3
"""vendrik.html when the window's CSS size changes under a pupil, in Debian's
Chromium: a browser zoom (the CSS pixels and the device pixel ratio change
together) and a phone's virtual keyboard (the viewport grows short while a
control has the focus, and tall again).

    zoomtest.py PAGE [CASE ...]

At each change nothing overlaps, every control is in view or brought there by
scrolling clear of the pinned plots, the plots stay in view in whole or evenly
fractional blocks, the state is kept and a latched run goes on.
"""

import pathlib
import sys

import cdp
import reach
from pagecheck import HELPERS, Failure, expect, run_cases
from uprighttest import check_blocks

URL = pathlib.Path(sys.argv[1]).resolve().as_uri()
LAPTOP = (1366, 768)
# Zoom levels in per cent, in the order the table visits them from 100 %.
ZOOMS = (50, 67, 100, 150, 200, 300, 100)
PHONE = (390, 844, 3)
KEYBOARD_UP = 500  # the phone's viewport height while the keyboard is open
# What must survive a change: the waves' phases, the end type, the grid and the strip's.
STATE = "[core.vendrik_phase1(), core.vendrik_phase2(), endType, gridOn, stripShown, diagramShown]"


def emulate(page, width, height, ratio, touch=False):
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    page.wait_for(f"innerWidth === {width} && innerHeight === {height} && Math.abs(devicePixelRatio - {ratio}) < 1e-6")
    # The page lays itself out on the resize event; the frame after that is drawn.
    page.eval("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")


def zoomed(percent):
    """The laptop's window at a browser zoom: CSS size and ratio (the
    browser's 67 % is two thirds)."""
    factor = 2 / 3 if percent == 67 else percent / 100
    return round(LAPTOP[0] / factor), round(LAPTOP[1] / factor), factor


def open_page(browser, address, width, height, ratio, touch=False):
    page = browser.new_page()
    page.send("Page.enable")
    if touch:
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    page.send("Page.navigate", {"url": URL + address})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    # Under way, the open end, the grid on: a state a change could lose.
    page.eval("($('Gitter').querySelector('input').click(), setEndType(1), true)")
    for steps in range(1, 4):
        cdp.press(page, ".")
        page.wait_for(f"t.steps() === {steps}")
    return page


def layout_faults(page, where, strip):
    """What a pupil cannot see or reach in the page as it is now, and where
    it does not show what its layout rule gives the window."""
    ids, controls = reach.shown(strip)
    rule = page.eval(reach.RULE)
    m = reach.measure(page.eval, ids)
    faults = reach.rule_faults(rule, m, controls + ["PaintBox1", "PaintBox2"])
    faults += reach.reach_faults(m, controls, rule)
    return [f"{where}: {fault}" for fault in faults]


class DrawnAt:
    """The page as check_blocks reads it, with each plot's corner on the
    device pixel the browser draws it from. At a fractional scale the rule
    keeps the one-block form of a small mouse window at its exact places,
    off the device grid; the browser puts the canvas on the grid, and the
    evenness of its blocks is what the screenshot shows (found from the
    plot's frame)."""

    def __init__(self, page, ratio):
        self.page, self.ratio = page, ratio

    def eval(self, expression):
        value = self.page.eval(expression)
        if expression.startswith("t.rect('PaintBox"):
            value[:2] = [round(v * self.ratio) / self.ratio for v in value[:2]]
        return value

    def screenshot(self, clip):
        return self.page.screenshot(clip)


def blocks(page, where):
    ratio = page.eval("devicePixelRatio")
    whole = page.eval(f"Number.isInteger(Math.round(scale * {ratio} * 1e6) / 1e6)")
    try:
        check_blocks(page if whole else DrawnAt(page, ratio), ratio)
    except Failure as failure:
        raise Failure(f"{where}: {failure}") from None


def latch(page):
    press_l(page)
    page.wait_for("latched && timer !== 0")
    return page.eval("t.steps()")


def press_l(page):
    page.key("keyDown", "l", "KeyL", 76, text="l")
    page.key("keyUp", "l", "KeyL", 76)


def still_running(page, where, steps):
    """The latched run goes on after the change, a few steps on; then L ends it."""
    ahead = f"(t.steps() - {steps} + facts().cycleSteps) % facts().cycleSteps"
    page.wait_for(f"latched && timer !== 0 && {ahead} >= 3")
    press_l(page)
    page.wait_for("!latched && timer === 0")
    expect(page.eval("t.same()"), f"{where}: the picture after the run is not the core's")


def zoom_levels(browser):
    """A laptop's window zoomed from 50 to 300 %, with and without the
    strip: each change keeps the still state, or with the strip a latched
    run that goes on; at each level the layout and the plots' blocks."""
    for address, strip in (("", False), ("#unterricht", True)):
        page = open_page(browser, address, *zoomed(100))
        for percent in ZOOMS:
            width, height, ratio = zoomed(percent)
            where = f"{percent} % ({width}x{height} @{ratio:.3g}){' with the strip' if strip else ''}"
            before = page.eval(STATE)
            steps = latch(page) if strip else None
            emulate(page, width, height, ratio)
            if strip:
                still_running(page, where, steps)
                expect(page.eval(f"{STATE}.slice(2)") == before[2:], f"{where}: {page.eval(STATE)}, was {before}")
            else:
                expect(page.eval(STATE) == before, f"{where}: state {page.eval(STATE)}, was {before}")
            faults = layout_faults(page, where, strip)
            expect(faults == [], "; ".join(faults))
            blocks(page, where)
        page.close()


def virtual_keyboard(browser):
    """A phone upright with the strip, the focus on a control low in the
    pane: the keyboard takes the lower part of the viewport and gives it
    back, a latched run going on, then once more with the waves still. The
    focused control stays in view clear of the plots, the plots stay in
    view, nothing overlaps."""
    width, height, ratio = PHONE
    page = open_page(browser, "#unterricht", width, height, ratio, touch=True)
    # The lowest of the strip's controls, below the fold once the keyboard is up.
    focused = "ProbeBox"
    page.eval(f"(document.querySelector('#{focused} input, #{focused}').focus(), true)")
    for running in (True, False):
        for now in (KEYBOARD_UP, height):
            where = f"{width}x{now} @{ratio}, {'running' if running else 'still'}"
            before = page.eval(STATE)
            steps = latch(page) if running else None
            emulate(page, width, now, ratio, touch=True)
            if running:
                still_running(page, where, steps)
            else:
                expect(page.eval(STATE) == before, f"{where}: state {page.eval(STATE)}, was {before}")
            faults = layout_faults(page, where, True)
            box = page.eval(f"t.rect('{focused}')")
            covered = page.eval("Math.max(t.rect('pinned')[3], t.rect('PaintBox2')[1] + t.rect('PaintBox2')[3])")
            expect(page.eval(f"document.getElementById('{focused}').contains(document.activeElement)"),
                   f"{where}: the focus left {focused}")
            if box[1] < covered - 0.01 or box[1] + box[3] > now + 0.01:
                faults.append(f"{where}: the focused {focused} at {box}, out of view or under the plots down to {covered}")
            expect(faults == [], "; ".join(faults))
    page.close()


CASES = {f.__name__: f for f in (zoom_levels, virtual_keyboard)}


def main():
    run_cases(CASES, sys.argv[2:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
