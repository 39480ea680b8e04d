#!/usr/bin/python3
""""Zeiger" on the page in Debian's Chromium: the strip's box and its key,
the pointers along the rope and the pointer diagram as the core draws them
and where the layout rule puts it, what the descriptions say at a node and
an antinode, the view's part, the picture files and the worksheet "Zeiger".

    pointerstest.py PAGE UI_FILE [CASE ...]

Each case opens the page afresh from file:// in a German browser.
"""

import math
import re
import sys
import xml.etree.ElementTree as ET

import cdp
from lessontest import KEYS, open_lesson, press
from pagecheck import expect, plots_differ, run_cases

# A window that shows the plots in whole blocks of three pixels and the
# pointer diagram in blocks of two, with every part below them.
SIZE = (810, 1200)
# The form with the strip and the time diagram at their designed size.
DESIGNED_WITH_DIAGRAM = (395, 491)
KEYS.update({"i": ("KeyI", 73)})
SVG = "{http://www.w3.org/2000/svg}"
GREEN = (0, 128, 0)
# One wavelength is 128 columns, the reflecting end right of the last one.
END, WAVELENGTH = 256, 128

POINTER_HELPERS = """
Object.assign(t, {
    pointers: () => core.vendrik_pointers_on() === 1,
    part: () => !document.getElementById('pointerDiagram').hidden,
    timeLabel: () => TimePlot.getAttribute('aria-label'),
    pointerLabel: () => PointerPlot.getAttribute('aria-label'),
    // Every shown picture equals the core's, the pointer diagram's too while shown.
    allSame: () => (t.part() ? [0, 1, 2, 4] : [0, 1]).every((p) => t.core(p).join() === t.canvas(p).join()),
});
true
"""


def open_pointers(browser, address="#unterricht", size=SIZE):
    page = open_lesson(browser, address, *size)
    page.eval(POINTER_HELPERS)
    return page


def click(page, id):
    page.eval(f"document.getElementById('{id}').scrollIntoView({{block: 'nearest'}}), true")
    page.click(*page.eval(f"t.centre('{id}')"))


def column_from_end(fraction):
    """The column a fraction of a wavelength from the reflecting end."""
    return END - round(fraction * WAVELENGTH)


def pointers_box_and_key(browser):
    """The box by pointer and by I switches the pointers, which the plots
    then show as the core draws them; I only while the strip is shown, once
    per press; the tooltip names the key; the diagram's part stands with
    "Messpunkt" and "Zeiger" both on, level with the time diagram's plot at
    its scale, right beside it."""
    page = open_pointers(browser)
    title = page.eval("PointersBox.title")
    expect(title.endswith("(I)") and page.eval("PAGE.keys.i") == "PointersBox", f"the box's tooltip {title!r}")
    plain = [page.eval(f"t.core({p})") for p in (0, 1)]
    # (how it is switched, pointers on after, Messpunkt on, the part shown after)
    for how, on, probe, part in [("click", True, False, False), ("i", False, False, False), ("i", True, False, False),
                                 ("m", True, True, True), ("i", False, True, False), ("click", True, True, True),
                                 ("m", True, False, False), ("i", False, False, False)]:
        if how == "click":
            click(page, "PointersBox")
        elif how == "m":
            press(page, "m")
        else:
            press(page, "i", repeats=3)
        state = page.eval("[t.pointers(), t.box('PointersBox').checked, t.probe() >= 0, t.part()]")
        expect(state == [on, on, probe, part], f"after {how}: pointers, box, point, part {state}")
        expect(page.eval("t.allSame()"), f"after {how}: the canvases are not the core's")
        changed = [page.eval(f"t.core({p})") != plain[p] for p in (0, 1)]
        expect(changed == [on, on] or probe, f"after {how}: the plots changed {changed} with pointers {on}")
        if part:
            time, pointer = page.eval("t.rect('TimePlot')"), page.eval("t.rect('PointerPlot')")
            expect(pointer[1] == time[1] and pointer[3] == time[3] and pointer[2] == pointer[3]
                   and pointer[0] >= time[0] + time[2] and page.eval("PointerPlot.width") == page.eval("PointerPlot.height"),
                   f"after {how}: the pointer diagram at {pointer}, the time diagram at {time}")
    press(page, "F2")
    press(page, "i")
    expect(not page.eval("t.pointers()"), "I acted with the strip hidden")
    page.close()


def pointer_diagram_pixels(browser):
    """The pointer diagram on the screen is the core's picture, pixel for
    pixel in blocks of the shown scale, after steps forward and back and a
    move of the point; along the rope the plots are the core's too."""
    page = open_pointers(browser, "#unterricht;zeiger;messpunkt=200")
    expect(page.eval("t.part()"), "the view did not show the pointer diagram")
    names = [(0, "PaintBox1"), (1, "PaintBox2"), (4, "PointerPlot")]
    scales = [page.eval(f"{name}.getBoundingClientRect().width / {name}.width") for _, name in names]
    expect(scales == [3, 3, 2], f"shown at {scales}")
    seen = set()
    for action in ["", ".", ".", ",", "move", ".", ","]:
        if action == "move":
            page.eval("placeProbe(177), true")
        elif action:
            press(page, action)
        expect(page.eval("t.allSame()"), f"after {action!r}: the canvases are not the core's")
        _, _, rows = page.screenshot()
        for (plot, name), scale in zip(names, scales):
            differs = plots_differ(rows, page.eval(f"t.rect('{name}')"), page.eval(f"t.core({plot})"), int(scale))
            expect(not differs, f"after {action!r}: {name} {differs}")
        seen.add(page.eval("t.core(4).join()"))
    expect(len(seen) >= 3, f"the diagram did not turn: {len(seen)} pictures")
    page.close()


# (end, fraction of a wavelength from the end, what the pointers say there;
# None: green's share, which the envelope gives)
DESCRIPTIONS = [
    (0, 0.5, "Zeiger: rot und blau entgegengesetzt, Summe null (Knoten)."),
    (0, 0.25, "Zeiger: rot und blau gleich gerichtet, Summe doppelt (Bauch)."),
    (0, 0.375, None),
    (1, 0.25, "Zeiger: rot und blau entgegengesetzt, Summe null (Knoten)."),
    (1, 0.5, "Zeiger: rot und blau gleich gerichtet, Summe doppelt (Bauch)."),
    (1, 0.125, None),
]


def envelope_percent(end, distance):
    """The sum's amplitude in percent of one wave's, a distance (in
    wavelengths) from a fixed (0) or open (1) end."""
    phase = 2 * math.pi * distance
    return 200 * abs(math.sin(phase) if end == 0 else math.cos(phase))


def pointer_descriptions(browser):
    """At a node the time diagram's description says red and blue cancel,
    at an antinode that they double, between them green's share of one
    wave, as the envelope has it to the rows' whole pixels; the pointer
    diagram says the same; without the pointers neither says anything of them."""
    page = open_pointers(browser, "#unterricht;messpunkt=192")
    expect("Zeiger" not in page.eval("t.timeLabel()"), f"without pointers: {page.eval('t.timeLabel()')}")
    press(page, "i")
    for end, fraction, sentence in DESCRIPTIONS:
        if page.eval("endType") != end:
            press(page, "e", cdp.CTRL)
        page.eval(f"placeProbe({column_from_end(fraction)}), true")
        column = page.eval("t.probe()")
        case = f"{('fest', 'offen')[end]} at {fraction} λ (column {column})"
        for label in ("t.timeLabel()", "t.pointerLabel()"):
            text = page.eval(label)
            expect(text.count("Zeiger:") == 1, f"{case}: {label} reads {text!r}")
            said = text[text.index("Zeiger:"):]
            if sentence:
                expect(said == sentence, f"{case}: {label} says {said!r}")
                continue
            share = re.fullmatch(r"Zeiger: Summe (\d+) % einer Welle\.", said)
            want = envelope_percent(end, (END - column - 0.5) / WAVELENGTH)
            expect(share and abs(int(share.group(1)) - want) <= 12, f"{case}: {label} says {said!r}, the envelope {want:.0f} %")
    press(page, "i")
    expect("Zeiger" not in page.eval("t.timeLabel()"), f"pointers off: {page.eval('t.timeLabel()')}")
    page.close()


def pointers_view(browser):
    """The view's part "zeiger" checks the box with the strip and is written
    back while the box is on; without the strip it does nothing."""
    # (address, pointers on, the part shown, the link's view)
    for address, on, part, link in [
            ("#unterricht;zeiger;messpunkt=192", True, True, "unterricht;zeiger;messpunkt=192"),
            ("#unterricht;zeiger", True, False, "unterricht;zeiger"),
            ("#zeiger;schritt=2", False, False, "schritt=2"),
            ("#unterricht;messpunkt=192", False, False, "unterricht;messpunkt=192")]:
        page = open_pointers(browser, address)
        state = page.eval("[t.pointers(), t.box('PointersBox').checked, t.part(), viewLink().split('#')[1]]")
        expect(state == [on, on, part, link], f"{address}: pointers, box, part, link {state}")
        expect(page.eval("t.allSame()"), f"{address}: the canvases are not the core's")
        if on:
            press(page, "i")
            expect("zeiger" not in page.eval("viewLink()"), f"{address}: the link kept zeiger with the box off")
        page.close()


def covered(r):
    """The whole pixels a part's box covers, wide and high."""
    return (math.ceil(r["x"] + r["w"] - 1e-6) - math.floor(r["x"]), math.ceil(r["y"] + r["h"] - 1e-6) - math.floor(r["y"]))


def pointer_picture(browser):
    """The worksheet picture (PNG and SVG) holds the pointer diagram beside
    the time diagram while it is shown, with its caption, each as the
    designed size's screen shows it, the plots as the core draws them; not
    once "Zeiger" is off."""
    page = open_pointers(browser, "#unterricht;messpunkt=177;schritt=5", DESIGNED_WITH_DIAGRAM)
    without = page.eval("pictureArea()")
    press(page, "i")
    area = page.eval("pictureArea()")
    parts = {id: page.eval(f"partRect('{id}')") for id in ("PaintBox1", "PaintBox2", "TimePlot", "PointerPlot")}
    plot, time = parts["PointerPlot"], parts["TimePlot"]
    expect(plot["y"] == time["y"] and plot["x"] >= time["x"] + time["w"], f"in the picture at {plot}, time at {time}")
    expect(area["x"] + area["w"] >= plot["x"] + plot["w"] and area["y"] + area["h"] >= plot["y"] + plot["h"],
           f"the picture {area} leaves out the diagram at {plot}")
    # The PNG, four pixels to each of the screen's, against the screen: the
    # designed size's window shows the form at its designed size.
    png = page.eval("""(() => {
        const big = pictureCanvas();
        return [big.width, Array.from(big.getContext('2d').getImageData(0, 0, big.width, big.height).data)];
    })()""")
    _, _, rows = page.screenshot()
    for id, r in parts.items():
        # In the picture the time diagram's band stands right under the plots.
        sx, sy = (int(v) for v in page.eval(f"t.rect('{id}')")[:2])
        px, py, w, h = int(r["x"] - area["x"]), int(r["y"] - area["y"]), *covered(r)
        at = lambda x, y: ((py + y) * 4 * png[0] + (px + x) * 4) * 4
        wrong = [(x, y) for y in range(h) for x in range(w)
                 if tuple(png[1][at(x, y):at(x, y) + 3]) != rows[sy + y][sx + x][:3]]
        expect(not wrong, f"the PNG's {id} is not the screen's at {wrong[:3]} of {len(wrong)}")
    expect(page.eval("t.core(0).join() === t.canvas(0).join() && t.core(4).join() === t.canvas(4).join()"),
           "the canvases are not the core's")
    svg = ET.fromstring(page.eval("svgText()"))
    rects = [tuple(int(r.get(k)) for k in ("x", "y", "width", "height")) for r in svg.iter(SVG + "rect")]
    for id in ("TimePlot", "PointerPlot"):
        r = parts[id]
        expect((r["x"] - area["x"], r["y"] - area["y"], *covered(r)) in rects, f"no {id} in the SVG: {rects}")
    words = " ".join(text.text for text in svg.iter(SVG + "text"))
    expect("Zeiger" in words, f"the SVG's texts: {words}")
    press(page, "i")
    expect(page.eval("pictureArea()") == without and "Zeiger am" not in page.eval("svgText()"),
           "the picture kept the diagram after Zeiger was switched off")
    page.close()


# The worksheet's pages in the page: how many of the pointer diagrams'
# squares each holds, and how many of the sum's green pixels those show,
# each page drawn by the browser at a pixel a point.
SHEET_PAGES = """(async () => {
    const counts = [];
    for (const svg of document.getElementById('worksheet').children) {
        const squares = [...svg.querySelectorAll('rect')].filter((r) => r.getAttribute('width') === '100'
                                                                      && r.getAttribute('height') === '100');
        const [, , width, height] = svg.getAttribute('viewBox').split(' ').map(Number);
        const image = new Image();
        image.src = 'data:image/svg+xml,' + encodeURIComponent(new XMLSerializer().serializeToString(svg));
        await image.decode();
        const c = document.createElement('canvas');
        c.width = width;
        c.height = height;
        const context = c.getContext('2d');
        context.drawImage(image, 0, 0, width, height);
        let green = 0;
        for (const square of squares) {
            const d = context.getImageData(Number(square.getAttribute('x')), Number(square.getAttribute('y')), 100, 100).data;
            for (let i = 0; i < d.length; i += 4)
                green += d[i] === 0 && d[i + 1] === 128 && d[i + 2] === 0;
        }
        counts.push([squares.length, green, svg.textContent]);
    }
    return [counts, document.title, window.printed || 0];
})()"""


def pointer_worksheet(browser):
    """"Arbeitsblatt Zeiger …" is offered with the strip; it prints the
    variant's two pages: its title and task, five pointer
    diagrams each, the tasks' without green, the solutions' with it, under
    the variant's file name; then the print view is gone."""
    page = open_pointers(browser, "#schritt=4")
    expect(page.eval("pointerSheetItem.hidden"), "offered without the strip")
    press(page, "F2")
    expect(not page.eval("pointerSheetItem.hidden") and page.eval("pointerSheetItem.textContent") == "Arbeitsblatt Zeiger …",
           "not offered with the strip")
    page.eval("window.print = () => { window.printed = (window.printed || 0) + 1; window.sheet = " + SHEET_PAGES + "; }, true")
    x, y = page.eval("t.centre('PaintBox1')")
    page.click(x, y, "right")
    page.wait_for("!document.getElementById('menu').hidden")
    click(page, "pointerSheetItem")
    page.wait_for("window.sheet !== undefined")
    (tasks, solutions), title, printed = page.eval("window.sheet")
    expect(printed == 1 and title == "arbeitsblatt-zeiger-fest", f"printed {printed} times as {title!r}")
    expect("Arbeitsblatt Zeiger: stehende Welle am festen Ende" in tasks[2]
           and "Zeichne an jedem Punkt den grünen Zeiger" in tasks[2] and "Lösungen" in solutions[2],
           f"the pages read {tasks[2]!r} and {solutions[2]!r}")
    expect(tasks[0] == solutions[0] == 5, f"pointer diagrams on the pages: {tasks[0]}, {solutions[0]}")
    expect(tasks[1] == 0 and solutions[1] > 0, f"green in the diagrams: tasks {tasks[1]}, solutions {solutions[1]}")
    page.eval("dispatchEvent(new Event('afterprint')), true")
    expect(page.eval("[worksheet.children.length, document.title]") == [0, "Vendrik"], "the print view stayed")
    page.close()


CASES = {f.__name__: f for f in (pointers_box_and_key, pointer_diagram_pixels, pointer_descriptions, pointers_view,
                                 pointer_picture, pointer_worksheet)}


def main():
    run_cases(CASES, sys.argv[3:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
