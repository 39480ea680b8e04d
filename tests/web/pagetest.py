#!/usr/bin/python3
"""vendrik.html in Debian's Chromium: picture, controls, keys, scaling,
language, screen-reader names, saved files, and no request at all.

    pagetest.py PAGE UI_FILE [CASE ...]

Each case opens the page afresh from file:// in a German browser (the English
case starts its own). The checks wait for states in the page, never for time.
"""

import pathlib
import sys
import tempfile
import xml.etree.ElementTree as ET

import cdp
from cdp import CTRL, SHIFT, press
from pagecheck import HELPERS, Failure, expect, plots_differ, run_cases  # noqa: F401  (lessontest takes Failure from here)

PAGE_FILE = pathlib.Path(sys.argv[1]).resolve()
UI_FILE = pathlib.Path(sys.argv[2])
URL = PAGE_FILE.as_uri()
WIDTH, HEIGHT = 395, 291



def designed_rects():
    """Each control's rectangle in the .ui file."""
    rects = {}
    for widget in ET.parse(UI_FILE).getroot().find("widget").findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        rects[widget.get("name")] = tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))
    return rects


def open_page(browser, width=WIDTH, height=HEIGHT):
    page = browser.new_page()
    page.send("Network.enable")
    page.send("Page.enable")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    page.requests = []
    page.send("Page.navigate", {"url": URL})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    page.eval(HELPERS)
    return page


def requests_of(page):
    """Every URL the page asked for since it opened."""
    return [event["params"]["request"]["url"] for event in page.browser.events
            if event["method"] == "Network.requestWillBeSent" and event.get("sessionId") == page.session]


def centre(page, id):
    return page.eval(f"t.centre('{id}')")


def plots_on_screen_match(page, scale):
    """The screenshot's plots are the core's pixels, each a scale x scale block."""
    _, _, rows = page.screenshot()
    for plot, name in enumerate(("PaintBox1", "PaintBox2")):
        differs = plots_differ(rows, page.eval(f"t.rect('{name}')"), page.eval(f"t.core({plot})"), scale)
        if differs:
            raise Failure(f"{name} {differs}")


def hold_mouse(page, button, away):
    x, y = centre(page, button)
    before = page.eval("t.steps()")
    page.mouse("mouseMoved", x, y, "none", 0)
    page.mouse("mousePressed", x, y)
    page.wait_for(f"t.steps() !== {before} && timer !== 0")
    page.mouse("mouseMoved", *away)
    page.mouse("mouseReleased", *away, buttons=0)
    page.wait_for("timer === 0")


# --- cases -----------------------------------------------------------------

def first_picture(browser):
    page = open_page(browser)
    expect(page.eval("t.same()"), "canvases differ from the core's buffers")
    # The start picture the build put under the canvases is the core's first picture.
    for plot in (0, 1):
        width, height, pixels = page.eval(f"t.startPicture({plot})")
        size = page.eval(f"[plots[{plot}].canvas.width, plots[{plot}].canvas.height]")
        expect([width, height] == size, f"start picture {plot} is {width}x{height}, the canvas {size}")
        expect(pixels == page.eval(f"t.core({plot})"), f"start picture {plot} differs from the core's first picture")
    expect(page.eval("core.vendrik_phase1() === 0 && t.steps() === 0"), "the waves did not start at step 0")
    plots_on_screen_match(page, 1)
    for name, (x, y, w, h) in designed_rects().items():
        if name.startswith("Label") or name.startswith("Panel") or name.startswith("PaintBox"):
            # Plots and end bars take their height from the core, labels their places.
            rect = page.eval(f"t.rect('{name}')")
            expect((rect[0], rect[2]) == (x, w) or name.startswith("Label"), f"{name} at {rect}, designed {x},{w}")
            continue
        rect = page.eval(f"t.rect('{name}')")
        expect(rect == [x, y, w, h], f"{name} at {rect}, designed {[x, y, w, h]}")
    expect(page.eval("document.querySelector('#Ende').textContent") == "Beenden", "German caption")


def steps_each_way(browser):
    page = open_page(browser)
    start = page.eval("t.core(0).join()")
    page.click(*centre(page, "Button3"))
    page.wait_for("t.steps() === 1")
    expect(page.eval("t.same()") and page.eval("t.core(0).join()") != start, "step forward not shown")
    page.click(*centre(page, "Button2"))
    page.wait_for("t.steps() === 0")
    page.click(*centre(page, "Button2"))
    page.wait_for("t.steps() !== 0")
    expect(page.eval("t.same()"), "step backward not shown")
    expect(page.eval("core.vendrik_phase1()") != 0, "step backward did not move the waves")


def hold_mouse_released_away(browser):
    page = open_page(browser)
    hold_mouse(page, "Button4", (20, 280))
    forward = page.eval("t.steps()")
    expect(forward > 0, "no run forward")
    page.wait_for("t.same()")
    # Stopped: nothing is left that could take another step.
    expect(page.eval("timer === 0 && t.steps()") == forward, "the run went on after the release")
    page.eval("core.vendrik_step(1,0,0), core.vendrik_step(0,0,0), true")
    before = page.eval("core.vendrik_phase1()")
    hold_mouse(page, "Button1", (390, 5))
    expect(page.eval("core.vendrik_phase1()") != before, "no run backward")
    expect(page.eval("t.same()"), "run backward not shown")


def touch_hold_and_cancel(browser):
    page = open_page(browser)
    x, y = centre(page, "Button4")
    page.touch("touchStart", [(x, y)])
    page.wait_for("t.steps() >= 2")
    # The finger slides off the button; the hold stays until it lifts.
    page.touch("touchMove", [(150, 60)])
    expect(page.eval("timer !== 0"), "sliding off ended the hold")
    page.touch("touchEnd", [])
    page.wait_for("timer === 0")
    steps = page.eval("t.steps()")
    page.touch("touchStart", [(x, y)])
    page.wait_for(f"t.steps() !== {steps}")
    page.touch("touchCancel", [])
    page.wait_for("timer === 0")
    expect(page.eval("t.same()"), "picture after touch")


def keys(browser):
    page = open_page(browser)
    press(page, ".")
    page.wait_for("t.steps() === 1")
    press(page, ",")
    page.wait_for("t.steps() === 0")
    press(page, "e", CTRL)
    page.wait_for("endType === 1 && document.querySelector('#RadioGroup input[value=\"1\"]').checked")
    press(page, "g", CTRL)
    page.wait_for("gridOn && document.querySelector('#Gitter input').checked")
    # Held run keys, with the keyboard's repeats in between.
    page.key("keyDown", ".", "Period", 190, CTRL)
    page.key("keyDown", ".", "Period", 190, CTRL, repeat=True)
    page.wait_for("t.steps() >= 2")
    page.key("keyUp", ".", "Period", 190, CTRL)
    page.wait_for("timer === 0")
    # Tab order as on the desktop; the group is one stop.
    page.eval("document.activeElement.blur(), true")
    order = []
    for _ in range(7):
        press(page, "Tab")
        order.append(page.eval("(document.activeElement.closest('[role=radiogroup]') || document.activeElement.closest('[id]')).id"))
    expect(order == ["Ende", "Button1", "Button2", "Button3", "Button4", "RadioGroup", "Gitter"], f"Tab order {order}")
    # Arrow keys in the group switch the end type.
    page.eval("document.querySelector('#RadioGroup input:checked').focus(), true")
    press(page, "ArrowUp")
    page.wait_for("endType === 0")
    # Space held on ">>": a run, its repeats no new presses.
    page.eval("document.getElementById('Button4').focus(), true")
    steps = page.eval("t.steps()")
    page.key("keyDown", " ", "Space", 32, text=" ")
    for _ in range(3):
        page.key("keyDown", " ", "Space", 32, repeat=True, text=" ")
    page.wait_for(f"t.steps() >= {steps} + 2")
    page.key("keyUp", " ", "Space", 32)
    page.wait_for("timer === 0")
    # Return on ">" steps once per press, not per repeat.
    page.eval("document.getElementById('Button3').focus(), true")
    steps = page.eval("t.steps()")
    page.key("keyDown", "Enter", "Enter", 13, text="\r")
    page.key("keyDown", "Enter", "Enter", 13, repeat=True, text="\r")
    page.key("keyUp", "Enter", "Enter", 13)
    # Input events are handled when their command returns.
    expect(page.eval("t.steps()") == steps + 1, f"Return with a repeat: {page.eval('t.steps()')} steps from {steps}")
    expect(page.eval("t.same()"), "picture after keys")


def end_type_and_grid_labels(browser):
    page = open_page(browser)
    visible = "['Label1','Label2','Label3','Label8','Label9','Label10','Label11'].filter((n) => !document.getElementById(n).hidden)"
    expect(page.eval(visible) == [], "labels shown without the grid")
    page.click(*centre(page, "Gitter"))
    page.wait_for("gridOn")
    expect(page.eval(visible) == ["Label1", "Label2", "Label3"], f"fixed end's labels: {page.eval(visible)}")
    # Each label stands where the core places it under the lower plot.
    places = page.eval("[0,1,2,3,4,5,6].map((i) => [core.vendrik_label_x(i), core.vendrik_label_y(i)])")
    lower = designed_rects()["PaintBox2"]
    for name, (x, y) in zip(["Label1", "Label2", "Label3", "Label8", "Label9", "Label10", "Label11"], places):
        rect = page.eval(f"(document.getElementById('{name}').hidden = false, t.rect('{name}'))")
        expect(rect[:2] == [lower[0] + x, lower[1] + y], f"{name} at {rect[:2]}, core says {x},{y}")
    page.eval("applyNodeLabels(false), true")
    page.click(*centre(page, "RadioGroup1"))
    page.wait_for("endType === 1")
    expect(page.eval(visible) == ["Label8", "Label9", "Label10", "Label11"], f"open end's labels: {page.eval(visible)}")
    expect(page.eval("t.same()"), "picture after the end type")
    page.click(*centre(page, "Gitter"))
    page.wait_for("!gridOn")
    expect(page.eval(visible) == [], "labels stay without the grid")


def twice_the_size(browser):
    page = open_page(browser, 2 * WIDTH, 2 * HEIGHT)
    page.wait_for("scale === 2")
    plots_on_screen_match(page, 2)
    page.click(*centre(page, "Button3"))
    page.wait_for("t.steps() === 1")
    # Input events are handled when their command returns: one click, one step.
    expect(page.eval("t.steps()") == 1, "a click on the scaled button took more than one step")
    # A smaller window, taller than wide, lays the form out upright, the plots across it.
    page.send("Emulation.setDeviceMetricsOverride", {"width": 300, "height": 400, "deviceScaleFactor": 1, "mobile": False})
    page.wait_for("innerWidth === 300 && upright && t.rect('PaintBox1')[2] >= 0.9 * 300")
    right = page.eval("t.rect('Bevel1')")
    expect(right[0] + right[2] <= 300, f"form cut off: {right}")


def english(_browser):
    browser = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"])
    try:
        page = open_page(browser)
        expect(page.eval("document.querySelector('#Ende').textContent") == "Quit", "English caption")
        expect(page.eval("document.documentElement.lang") == "en", "page language")
        expect(page.eval("plots[1].canvas.getAttribute('aria-label')").startswith("Sum"),
               "English plot description")
    finally:
        browser.close()


def accessibility(browser):
    page = open_page(browser)
    page.send("Accessibility.enable")

    def names():
        nodes = page.send("Accessibility.getFullAXTree")["nodes"]
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value")) for n in nodes
                if not n.get("ignored")]

    tree = names()
    for name in ("Programm beenden", "Rückwärts laufen lassen, solange gedrückt", "Einen Schritt rückwärts",
                 "Einen Schritt vorwärts", "Vorwärts laufen lassen, solange gedrückt"):
        expect(("button", name) in tree, f"no button {name}")
    expect(("checkbox", "Gitter") in tree and ("radio", "fest") in tree and ("radio", "offen") in tree,
           "box and group")
    images = [n for role, n in tree if role in ("image", "img") and n and n.startswith("Summe: stehende Welle")]
    expect(len(images) == 1 and "0 Schritte seit dem Start" in images[0], f"lower plot: {images}")
    page.click(*centre(page, "Button3"))
    page.wait_for("t.steps() === 1")
    images = [n for role, n in names() if role in ("image", "img") and n and n.startswith("Summe: stehende Welle")]
    expect(len(images) == 1 and "1 Schritt seit dem Start" in images[0], f"lower plot after a step: {images}")
    expect("1 Schritt" in page.eval("document.getElementById('announce').textContent"), "no announcement")
    # During a run the description stands still; it follows when the run stops.
    x, y = centre(page, "Button4")
    page.mouse("mousePressed", x, y)
    page.wait_for("t.steps() >= 3")
    expect("1 Schritt seit" in page.eval("plots[1].canvas.getAttribute('aria-label')"), "chattering during a run")
    page.mouse("mouseReleased", x, y, buttons=0)
    page.wait_for("timer === 0")
    expect(f"{page.eval('t.steps()')} Schritte seit" in page.eval("plots[1].canvas.getAttribute('aria-label')"),
           "description after the run")


def saved_files(browser):
    page = open_page(browser)
    folder = tempfile.mkdtemp(prefix="vendrik-download-")
    browser.send("Browser.setDownloadBehavior", {"behavior": "allowAndName", "downloadPath": folder, "eventsEnabled": True})
    press(page, ".")
    page.wait_for("t.steps() === 1")
    press(page, "s", CTRL)
    done = browser.wait_event("Browser.downloadProgress", lambda p: p["state"] == "completed")
    begun = [e for e in browser.events if e["method"] == "Browser.downloadWillBegin"]
    name = begun[-1]["params"]["suggestedFilename"] if begun else None
    expect(name == "vendrik-fest-schritt-1.png", f"file name {name}")
    path = pathlib.Path(folder, done["guid"])
    width, height, rows = cdp.read_png(path.read_bytes())
    area = page.eval("pictureArea()")
    expect((width, height) == (4 * area["w"], 4 * area["h"]), f"PNG size {width}x{height}, area {area}")
    for plot, name in enumerate(("PaintBox1", "PaintBox2")):
        x0, y0, w, h = page.eval(f"t.rect('{name}')")
        data = page.eval(f"t.core({plot})")
        for y in range(int(h)):
            for x in range(int(w)):
                i = (y * int(w) + x) * 4
                for dy in range(4):
                    for dx in range(4):
                        got = rows[4 * (int(y0) - area["y"] + y) + dy][4 * (int(x0) - area["x"] + x) + dx][:3]
                        if got != tuple(data[i:i + 3]):
                            raise Failure(f"PNG {name} ({x}, {y}): {got} != {data[i:i + 3]}")
    x0, y0, _, _ = page.eval("t.rect('Panel1')")
    expect(rows[4 * (int(y0) - area["y"])][4 * (int(x0) - area["x"])][:3] == (128, 128, 128), "end bar in the PNG")
    page.click(*centre(page, "Gitter"))
    page.wait_for("gridOn")
    press(page, "S", CTRL | SHIFT)
    done = browser.wait_event("Browser.downloadProgress", lambda p: p["state"] == "completed")
    svg = pathlib.Path(folder, done["guid"]).read_text()
    root = ET.fromstring(svg)
    expect(root.tag.endswith("svg") and root.get("viewBox") == f"0 0 {area['w']} {area['h']}",
           f"SVG root {root.tag} {root.attrib}")
    # The core's own SVG of the same picture, as the desktop writes it.
    expect(svg == page.eval("svgText()"), "saved SVG differs from the core's text")
    expect(svg.count("<path") >= 4, f"SVG has {svg.count('<path')} plot shapes")
    expect(any(t in svg for t in ("λ/2", "&#955;/2")), "SVG without the grid's labels")


# Screens' frame rates, how much the frames' times waver (ms), and what must
# hold: the steps' intervals (ms) and how many steps three seconds give.
RUN_BEATS = [(60, 0, (100, 100), 30), (60, 1, (98, 102), 30), (50, 0, (100, 100), 30), (75, 0, (93, 107), 30),
             (144, 0, (93, 107), 30), (30, 0, (100, 100), 30)]


def run_beat(browser):
    """A held run's steps land on frames: one a frame at most, 100 ms apart
    on the screen within the frames' grain, and after a stall the beat
    starts anew instead of catching up in a burst."""
    page = open_page(browser)
    frames = """((hz, waver, seconds, stallAt, stall) => {
        const steps = [];
        let due = 100;
        for (let i = 1, now = 0; now < seconds * 1000; ++i) {
            now = i * 1000 / hz + waver * Math.sin(i) + (stallAt && i * 1000 / hz >= stallAt ? stall : 0);
            const beat = runBeat(now, due);
            due = beat.due;
            if (beat.step)
                steps.push(now);
        }
        return steps;
    })"""
    for hz, waver, (low, high), count in RUN_BEATS:
        steps = page.eval(f"{frames}({hz}, {waver}, 3, 0, 0)")
        intervals = [b - a for a, b in zip(steps, steps[1:])]
        expect(abs(len(steps) - count) <= 1, f"{hz} Hz: {len(steps)} steps in 3 s")
        expect(all(low - 0.5 <= i <= high + 0.5 for i in intervals),
               f"{hz} Hz, frames wavering {waver} ms: intervals from {min(intervals):.1f} to {max(intervals):.1f} ms")
    steps = page.eval(f"{frames}(60, 0, 3, 1000, 500)")
    intervals = [b - a for a, b in zip(steps, steps[1:])]
    expect(min(intervals) >= 99.5, f"after a stall, steps {min(intervals):.1f} ms apart")
    expect(max(intervals) <= 600, f"a stall of 500 ms left a gap of {max(intervals):.1f} ms")


def lost_releases(browser):
    page = open_page(browser)
    x, y = centre(page, "Button4")
    page.mouse("mouseMoved", x, y, "none", 0)
    for lose in ("document.getElementById('Button4').releasePointerCapture(1)",
                 "dispatchEvent(new Event('blur'))",
                 "Object.defineProperty(document, 'hidden', {value: true, configurable: true}),"
                 " document.dispatchEvent(new Event('visibilitychange')), delete document.hidden"):
        steps = page.eval("t.steps()")
        page.mouse("mousePressed", x, y)
        # The capture takes hold at the next pointer event.
        page.mouse("mouseMoved", x, y, buttons=1)
        page.wait_for(f"t.steps() !== {steps} && document.getElementById('Button4').hasPointerCapture(1)")
        page.eval(lose)
        # A capture given up is lost at the next pointer event.
        page.mouse("mouseMoved", x + 1, y, buttons=1)
        try:
            page.wait_for("timer === 0", 10)
        except cdp.Error:
            raise Failure(f"still running after {lose}")
        page.mouse("mouseReleased", x, y, buttons=0)
    # A held run key whose release goes to another window.
    page.key("keyDown", ".", "Period", 190, CTRL)
    page.wait_for("timer !== 0")
    page.eval("dispatchEvent(new Event('blur'))")
    page.wait_for("timer === 0")
    page.key("keyUp", ".", "Period", 190, CTRL)
    expect(page.eval("t.same()"), "picture after lost releases")


def ende(browser):
    page = open_page(browser)
    x, y = centre(page, "Button4")
    page.mouse("mousePressed", x, y)
    page.wait_for("timer !== 0")
    # Ctrl+B while running: a tab the user opened stays, so the form says how to close it.
    press(page, "b", CTRL)
    page.wait_for("timer === 0 && !document.getElementById('closeNote').hidden")
    page.mouse("mouseReleased", x, y, buttons=0)
    expect("Tab" in page.eval("document.getElementById('closeNote').textContent"), "no note how to close the tab")
    # A tab a script opened closes.
    page.eval(f"window.open({URL!r}), true", user_gesture=True)
    opened = browser.wait_event("Target.targetCreated",
                                lambda p: p["targetInfo"].get("openerId") == page.target)
    target = opened["targetInfo"]["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    child = cdp.Page(browser, target, session)
    child.wait_for("document.body && document.body.dataset.ready === '1'")
    child.eval("document.getElementById('Ende').click(), true")
    browser.wait_event("Target.targetDestroyed", lambda p: p["targetId"] == target)


def no_requests(browser):
    page = open_page(browser)
    page.click(*centre(page, "Button3"))
    page.click(*centre(page, "Gitter"))
    page.wait_for("gridOn")
    # data: addresses written in the page carry its own bytes; nothing leaves it.
    text = PAGE_FILE.read_text(encoding="utf-8")
    others = [url for url in requests_of(page) if url != URL and not (url.startswith("data:") and url in text)]
    expect(others == [], f"the page asked for {others}")
    expect(URL in requests_of(page), "the page itself was not seen")


CASES = {f.__name__: f for f in (first_picture, steps_each_way, hold_mouse_released_away, touch_hold_and_cancel,
                                 keys, end_type_and_grid_labels, twice_the_size, english, accessibility,
                                 saved_files, no_requests, lost_releases, ende, run_beat)}


def main():
    browser = cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"])
    browser.send("Target.setDiscoverTargets", {"discover": True})
    run_cases(CASES, sys.argv[3:], browser, (cdp.Error,))


if __name__ == "__main__":
    main()
