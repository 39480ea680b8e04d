#!/usr/bin/python3
"""vendrik.html held upright, as on a phone, in Debian's Chromium: the
upright layout's boxes, its plot blocks (whole or evenly fractional), a
finger's steps and runs, turning the device in the middle of a hold, and the
lesson strip below the form, laid out for a finger and scrolling under the
plots where it does not fit.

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
PHONES = [(390, 844, 3), (412, 915, 2.625), (360, 640, 2), (360, 640, 1), (360, 600, 3)]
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
    # Below the plots a control may have scrolled out of view: a finger scrolls to it first.
    page.eval(f"document.getElementById('{id}').scrollIntoView({{block: 'end'}}), true")
    x, y = page.eval(f"t.centre('{id}')")
    page.touch("touchStart", [(x, y)])
    page.touch("touchEnd", [])


def check_blocks(page, ratio, names=("PaintBox1", "PaintBox2")):
    """On the screen each plot pixel is one block of device pixels, the same
    in all plots (the core's pictures in order): uniform where the scale is
    a whole number of device pixels, else nearest-neighbour blocks of the
    two whole sizes round it, evenly spread."""
    block = page.eval("scale") * ratio
    expect(block >= 1, f"a plot pixel is {block} device pixels")
    for plot, name in enumerate(names):
        x, y, w, h = page.eval(f"t.rect('{name}')")
        # On the device pixel grid, within the browser's own 1/64 px grid.
        expect(all(abs(v * ratio - round(v * ratio)) < ratio / 64 + 1e-3 for v in (x, y)),
               f"{name} not on whole device pixels: {x}, {y}")
        data = page.eval(f"t.core({plot})")
        # A screenshot's clip is in the page's coordinates, which scroll.
        top = y + page.eval("scrollY")
        if abs(block - round(block)) < 1e-9:
            width, height, rows = page.screenshot({"x": x, "y": top, "width": w, "height": h})
            expect((width, height) == (round(w * ratio), round(h * ratio)), f"{name} shot {width}x{height}")
            differs = plots_differ(rows, (0, 0, width, height), data, round(block))
        else:
            # From a little before it: where the browser puts a box that starts
            # between device pixels is its own, so the picture's black frame says.
            margin = 3 / ratio
            _, _, rows = page.screenshot({"x": x - margin, "y": top - margin, "width": w + 2 * margin,
                                          "height": h + 2 * margin})
            black = (0, 0, 0)
            y0 = next(j for j in range(len(rows)) if rows[j][len(rows[j]) // 2][:3] == black)
            row = rows[y0 + 3]
            x0 = next(i for i in range(len(row)) if row[i][:3] == black)
            x1 = max(i for i in range(len(row)) if row[i][:3] == black)
            y1 = max(j for j in range(len(rows)) if rows[j][x0 + 3][:3] == black)
            across, down = (x1 - x0 + 1) / 256, (y1 - y0 + 1) / 100
            expect(abs(across - block) < 2 / 256 * block and abs(down - block) < 2 / 100 * block,
                   f"{name} drawn at {across} x {down} device pixels a pixel, not {block}")
            differs = fractional_blocks_differ([row[x0:] for row in rows[y0:]], data, across, down)
        expect(not differs, f"{name} {differs}")


def fractional_blocks_differ(rows, core, block, down, columns=256, rows_count=100):
    """Where a screenshot of a plot at a fractional block size is not the
    core's pixels by nearest neighbour, or where its blocks are uneven: each
    device pixel shows one of the two plot pixels nearest its centre (the
    browser's own rounding of the box's place decides which at an edge), and
    by the scale the rule gives, every block is floor(block) or ceil(block)
    device pixels wide."""
    def source(X, size, count):
        u = (X + 0.5) / size
        return {v for v in (int(u - 0.5), int(u), int(u + 0.5)) if 0 <= v < count}

    for Y in range(0, min(len(rows), int(rows_count * down)), 3):
        vs = source(Y, down, rows_count)
        for X in range(min(len(rows[Y]), int(columns * block))):
            got = rows[Y][X][:3]
            wants = [tuple(core[(v * columns + u) * 4:(v * columns + u) * 4 + 3]) for u in source(X, block, columns)
                     for v in vs]
            if got not in wants:
                return f"device pixel ({X}, {Y}) is {got}, not the plot's {wants}"
    widths = {int((u + 1) * block + 0.5 - 1e-9) - int(u * block + 0.5 - 1e-9) for u in range(columns)}
    if not widths <= {int(block), int(block) + 1}:
        return f"blocks {sorted(widths)} device pixels wide at {block}"
    return None


def scroll_faults(page, where, ids):
    """The boxes of the shown form at the top of its scrolling and at its
    bottom: the plots in view and as wide as the layout asks, every control
    a finger's size and reachable, none over another, none outside the
    window's width or the page."""
    width, height = page.eval("[innerWidth, innerHeight]")
    faults = []
    for end in ("0", "document.scrollingElement.scrollHeight"):
        page.eval(f"scrollTo(0, {end}), true")
        boxes = page.eval(f"t.rects({ids})")
        top = page.eval("scrollY")
        page_height = page.eval("document.scrollingElement.scrollHeight")
        # The plots stay where they are in the window; the rest scrolls under them.
        pinned = {id: box for id, box in boxes.items() if id in PLOT_BOXES}
        in_page = {id: [x, y + top, w, h] for id, (x, y, w, h) in boxes.items() if id not in PLOT_BOXES}
        faults += layout_faults(pinned, width, height, [])
        faults += layout_faults(in_page, width, page_height, [id for id in CONTROLS + STRIP_CONTROLS if id in ids])
        plots_bottom = max(y + h for _, y, _, h in pinned.values())
        faults += [f"{id} at {box} under the plots at the top" for id, box in in_page.items()
                   if top == 0 and box[1] < plots_bottom]
        for plot in ("PaintBox1", "PaintBox2"):
            x, y, w, h = boxes[plot]
            if y < 0 or y + h > height:
                faults.append(f"{plot} at {boxes[plot]} out of view, scrolled to {top}")
            if w < 0.9 * width:
                faults.append(f"{plot} {w} wide, under 90 % of {width}")
    page.eval("scrollTo(0, 0), true")
    return sorted({f"{where}: {fault}" for fault in faults})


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
            # Across the width: at least nine tenths of it, whole blocks or not.
            plot_width = page.eval("t.rect('PaintBox1')[2]")
            expect(plot_width >= 0.9 * width, f"{where}: the plots {plot_width} wide")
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
    # On its side: the plots stacked over three quarters of the height, the controls beside them.
    heights = page.eval("t.rect('PaintBox1')[3] + t.rect('PaintBox2')[3]")
    expect(heights >= 0.75 * 390 and page.eval("t.rect('Button1')[0] >= t.rect('Panel1')[0]"),
           f"landscape: plots {heights} high, or the controls not beside them")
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


# In the page: the layout's own box of an element.
LAID_OUT = "((id) => { const e = document.getElementById(id); return [e.offsetWidth, e.offsetHeight]; })"


def strip_faults(page, where, finger_sized=True):
    """What is wrong with the upright form and its lesson strip in the
    window: the boxes of both at the top of the page's scrolling and at its
    bottom (plots in view across the width, controls a finger's size), and
    the strip's captions."""
    faults = scroll_faults(page, where, CONTROLS + TEXTS + PLOT_BOXES + STRIP_CONTROLS + STRIP_TEXTS)
    for id in STRIP_CONTROLS:
        page.eval(f"document.getElementById('{id}').scrollIntoView({{block: 'end'}}), true")
        if not page.eval(f"t.whole('{id}')"):
            faults.append(f"{where}: the caption of {id} is cut off")
    page.eval("scrollTo(0, 0), true")
    return faults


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

    english = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"])
    try:
        check(open_phone(english, width, height, ratio, "#unterricht"), "en")
    finally:
        english.close()
    # Showing the strip never turns a phone's layout: on every phone it is
    # below the upright form, a finger's size, scrolling under the plots.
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

    # Turned on its side: the plots stacked, the form and the strip in a
    # column beside them, each control a finger's size; and back.
    laid_out = page.eval(f"t.rects({STRIP_CONTROLS})")
    resize(page, 844, 390, 3)
    page.wait_for("!upright")
    expect(page.eval("!document.getElementById('strip').hidden"), "landscape: strip hidden")
    sizes = page.eval(f"Object.values(t.rects({CONTROLS + STRIP_CONTROLS})).map((r) => Math.min(r[2], r[3]))")
    heights = page.eval("t.rect('PaintBox1')[3] + t.rect('PaintBox2')[3]")
    expect(min(sizes) >= FINGER and heights >= 0.75 * 390, f"landscape: controls down to {min(sizes)}, plots {heights} high")
    resize(page, width, height, ratio)
    page.wait_for("upright")
    faults = strip_faults(page, f"{where}, turned back")
    expect(faults == [] and page.eval(f"t.rects({STRIP_CONTROLS})") == laid_out, "; ".join(faults) or
           f"{where}: the strip moved after a turn and back")
    page.close()


def time_diagram(browser):
    """Upright, "Messpunkt" shows the time diagram below the strip across the
    width, laid out for a finger, its plot in whole or evenly fractional
    blocks as the core draws it; a tap on a plot places the point, a tap on the slider moves
    it; unchecked, the form is the form with the strip again."""
    width, height, ratio = LARGE_PHONE
    page = open_phone(browser, width, height, ratio, "#unterricht")
    tap(page, "ProbeBox")
    page.wait_for("!document.getElementById('timeDiagram').hidden && core.vendrik_probe() >= 0")
    ids = CONTROLS + TEXTS + PLOT_BOXES + STRIP_CONTROLS + STRIP_TEXTS + DIAGRAM_CONTROLS + DIAGRAM_PARTS
    faults = scroll_faults(page, "with the time diagram", ids)
    for id in STRIP_CONTROLS + DIAGRAM_CONTROLS:
        size = page.eval(f"{LAID_OUT}('{id}')")
        if min(size) < FINGER:
            faults.append(f"{id} is laid out {size[0]} x {size[1]} CSS px")
    diagram = page.eval("t.rect('TimePlot')")
    if diagram[2] < 0.9 * width:
        faults.append(f"the time diagram {diagram[2]} wide, under 90 % of {width}")
    expect(faults == [], "; ".join(faults))
    expect(page.eval("t.core(2).join() === t.canvas(2).join()"), "the time diagram is not the core's")
    page.eval("document.getElementById('TimePlot').scrollIntoView({block: 'end'}), true")
    check_blocks(page, ratio, ("PaintBox1", "PaintBox2", "TimePlot"))
    page.eval("scrollTo(0, 0), true")

    x, y, w, h = page.eval("t.rect('PaintBox2')")
    page.touch("touchStart", [(x + w * 0.25, y + h / 2)])
    page.touch("touchEnd", [])
    want = page.eval(f"core.vendrik_probe_place({int(0.25 * 256)}, endType)")
    page.wait_for(f"core.vendrik_probe() === {want}")
    page.eval("document.getElementById('ProbeSlider').scrollIntoView({block: 'end'}), true")
    x, y, w, h = page.eval("t.rect('ProbeSlider')")
    page.touch("touchStart", [(x + w - 2, y + h / 2)])
    page.touch("touchEnd", [])
    page.wait_for("core.vendrik_probe() > 240 && Number(ProbeSlider.value) === core.vendrik_probe()")
    tap(page, "ProbeBox")
    page.wait_for("document.getElementById('timeDiagram').hidden")
    faults = strip_faults(page, "the diagram hidden again")
    expect(faults == [], "; ".join(faults))
    page.close()


# "Zwei Enden"'s controls, the panel below the strip; there "Erreger" stands in the strip
# where "Aufbau" stands with one end.
TWO_ENDS_CONTROLS = ["TwoEndsBox", "LeftEndGroup0", "LeftEndGroup1", "ModeSlider", "ToneBox"]
TWO_ENDS_STRIP = ["ExciterBox" if id == "FormationBox" else id for id in STRIP_CONTROLS]


def two_ends(browser):
    """With "Zwei Enden" the panel goes below the strip on every phone upright,
    its controls a finger's size, none over another, the plots in view across
    the width with a bar at each end; on its side the panel stands in the
    column beside the stacked plots, a finger's size too."""
    ids = CONTROLS + TEXTS + PLOT_BOXES + TWO_ENDS_STRIP + TWO_ENDS_CONTROLS
    for phone in PHONES + [LARGE_PHONE]:
        where = "{}x{}@{} with two ends".format(*phone)
        page = open_phone(browser, *phone, "#unterricht;enden=fest-fest;mode=3")
        expect(page.eval("core.vendrik_two_ends() === 1 && !document.getElementById('twoEnds').hidden"),
               f"{where}: Zwei Enden not shown")
        faults = scroll_faults(page, where, ids)
        sizes = page.eval(f"t.rects({TWO_ENDS_CONTROLS})")
        faults += [f"{where}: {id} is {w} x {h}" for id, (x, y, w, h) in sizes.items() if min(w, h) < FINGER]
        # The left end bars stand beside the plots, inside the window.
        for bar, plot in (("LeftPanel1", "PaintBox1"), ("LeftPanel2", "PaintBox2")):
            (bx, by, bw, bh), (px, py, _, ph) = page.eval(f"[t.rect('{bar}'), t.rect('{plot}')]")
            if bx < -0.01 or bw <= 0 or bx + bw > px + 0.01 or by > py + ph or by + bh < py:
                faults.append(f"{where}: {bar} at {[bx, by, bw, bh]} not beside {plot} at {[px, py, ph]}")
        expect(faults == [], "; ".join(faults))
        if phone == LARGE_PHONE:
            resize(page, phone[1], phone[0], phone[2])
            page.wait_for("!upright")
            sizes = page.eval(f"Object.values(t.rects({CONTROLS + TWO_ENDS_STRIP + TWO_ENDS_CONTROLS}))"
                              ".map((r) => Math.min(r[2], r[3]))")
            boxes = page.eval(f"t.rects({CONTROLS + TWO_ENDS_STRIP + TWO_ENDS_CONTROLS + PLOT_BOXES})")
            width = page.eval("innerWidth")
            sideways = layout_faults(boxes, width, page.eval("document.scrollingElement.scrollHeight"), [])
            expect(min(sizes) >= FINGER and sideways == [],
                   f"{where}, on its side: controls down to {min(sizes)}; " + "; ".join(sideways))
        page.close()


CASES = {f.__name__: f for f in (layout, finger, turning, lesson_strip, time_diagram, two_ends)}


def main():
    run_cases(CASES, sys.argv[2:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
