#!/usr/bin/python3
"""A view as a link, and the worksheet, in Debian's Chromium: a view opened
from the address is the view set by hand; hostile addresses leave a working
page; "Link zu dieser Ansicht kopieren" copies the link, or shows it where
the clipboard is refused; "Arbeitsblatt …" prints two A4 pages whose panels
are the native core's, in German and in English.

    viewtest.py PAGE UI_FILE WORKSHEET_PANELS [CASE ...]

WORKSHEET_PANELS is the native core's worksheet (worksheetpanels.cpp).
"""

import base64
import pathlib
import re
import subprocess
import sys
import tempfile

import cdp
from lessontest import LESSON_HELPERS, press
from pagecheck import HELPERS, Failure, expect, run_cases
from pagetest import URL, centre

PANELS_TOOL = sys.argv[3]
SIZE = (395, 491)  # room for the strip and the time diagram
CTRL = cdp.CTRL

VIEW_HELPERS = """
Object.assign(t, {
    plotBase64(p) {
        const c = plotOf(p).canvas;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let text = '';
        for (const byte of d) text += String.fromCharCode(byte);
        return btoa(text);
    },
    // Everything a user sees and works: controls, pictures, labels, texts.
    view: () => ({
        end: [...document.querySelectorAll('#RadioGroup input')].map((r) => r.checked),
        grid: t.box('Gitter').checked,
        strip: t.shown(),
        diagram: t.diagram(),
        boxes: [...OptionBoxes, 'FormationBox', 'ProbeBox'].map((n) => t.box(n).checked),
        tempo: [...document.querySelectorAll('#TempoGroup input')].map((r) => r.checked),
        core: [core.vendrik_phase1(), core.vendrik_phase2(), core.vendrik_part(), core.vendrik_formation_steps(),
               core.vendrik_options(), core.vendrik_probe()],
        // The time diagram's parts only while it is shown: hidden, they keep what they last said.
        slider: t.diagram() && ProbeSlider.value,
        labels: [...document.querySelectorAll('.label')].filter((e) => e.getClientRects().length)
            .map((e) => e.id + ' ' + e.textContent),
        antinodes: t.antinodes(),
        named: (t.diagram() ? [0, 1, 2] : [0, 1]).map((p) => plotOf(p).canvas.getAttribute('aria-label')),
        size: [document.getElementById('form').offsetWidth, document.getElementById('form').offsetHeight],
        pixels: (t.diagram() ? [0, 1, 2] : [0, 1]).map((p) => t.plotBase64(p)),
        same: t.same(),
    }),
    link: () => viewLink(),
});
true
"""


def open_view(browser, address="", storage=None, before=""):
    """The page at address with localStorage set to storage (None: cleared)
    and the script before run first; its errors are collected from the start."""
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Runtime.enable")
    page.send("Log.enable")
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": SIZE[0], "height": SIZE[1], "deviceScaleFactor": 1, "mobile": False})
    script = ("localStorage.clear()" if storage is None
              else f"localStorage.setItem('vendrik.lesson', {storage!r})")
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": f"try {{ {script} }} catch (e) {{}} {before}"})
    page.send("Page.navigate", {"url": URL + address})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    for helpers in (HELPERS, LESSON_HELPERS, VIEW_HELPERS):
        page.eval(helpers)
    return page


def errors(page):
    """Script errors and error messages of the page so far."""
    try:
        page.wait_event("Vendrik.none", timeout=0.2)
    except cdp.Error:
        pass
    found = []
    for event in page.browser.events:
        if event.get("sessionId") != page.session:
            continue
        if event["method"] == "Runtime.exceptionThrown":
            found.append(event["params"]["exceptionDetails"].get("text"))
        elif event["method"] == "Runtime.consoleAPICalled" and event["params"]["type"] in ("error", "assert"):
            found.append(str([a.get("value") for a in event["params"]["args"]]))
        elif event["method"] == "Log.entryAdded" and event["params"]["entry"]["level"] == "error":
            found.append(event["params"]["entry"]["text"])
    return found


def differences(a, b):
    return [key for key in a if a[key] != b[key]]


# Views as a teacher writes them (in the order the core writes them back),
# and the same set by hand on a fresh page: the strip, the end, the grid,
# the strip's keys (boxes, "Aufbau"), T pressed so often, ">" so often, and
# the point moved to its column by the slider's keys.
VIEWS = [
    ("unterricht", dict(strip=True)),
    ("unterricht;ende=offen;schritt=12;gitter;tempo=1/10", dict(strip=True, end=1, grid=True, tempo=2, steps=12)),
    ("ende=offen;schritt=30;gitter", dict(end=1, grid=True, steps=30)),
    ("unterricht;aufbau;schritt=60;gitter;einhuellende;messpunkt=177",
     dict(strip=True, keys="ah", grid=True, steps=60, probe=177)),
    ("unterricht;ende=offen;schritt=5;rot=aus;summe=aus;unten;spur;tempo=1/4;messpunkt=30",
     dict(strip=True, end=1, keys="rsup", tempo=1, steps=5, probe=30)),
]


def set_by_hand(page, strip=False, end=0, grid=False, keys="", tempo=0, steps=0, probe=None):
    if strip:
        press(page, "F2")
    if end:
        press(page, "e", CTRL)
    if grid:
        press(page, "g", CTRL)
    for key in keys:
        press(page, key)
    for _ in range(tempo):
        press(page, "t")
    for _ in range(steps):
        press(page, ".")
    if probe is not None:
        press(page, "m")
        page.eval("ProbeSlider.focus(), true")
        # From the nearer edge, a column a key.
        far = probe > 127
        press(page, "Home" if far else "End")
        for _ in range(255 - probe if far else probe):
            press(page, "ArrowLeft" if far else "ArrowRight")
        page.eval("ProbeSlider.blur(), true")


def view_from_address(browser):
    """Each view opened from the address is the view set by hand: controls,
    pictures of all plots, labels and descriptions; the link it copies is the
    address it came from. Opening it stores nothing, and a view without the
    strip hides a remembered strip without forgetting it. A new fragment in
    an open page shows its view from the start."""
    by_hand = {}
    for fragment, hand in VIEWS:
        page = open_view(browser)
        set_by_hand(page, **hand)
        by_hand[fragment] = page.eval("t.view()")
        page.close()
        page = open_view(browser, "#" + fragment)
        opened = page.eval("t.view()")
        expect(opened["same"], f"#{fragment}: the canvases are not the core's pictures")
        differ = differences(by_hand[fragment], opened)
        expect(not differ, f"#{fragment}: {differ} differ from the view set by hand")
        expect(page.eval("t.link()") == URL + "#" + fragment, f"#{fragment}: link {page.eval('t.link()')}")
        expect(page.eval("t.stored()") is None, f"#{fragment}: stored {page.eval('t.stored()')}")
        expect(not errors(page), f"#{fragment}: {errors(page)}")
        page.close()

    page = open_view(browser, "#ende=offen", storage="1")
    expect(not page.eval("t.shown()") and page.eval("t.stored()") == "1", "a view without the strip: the memory changed")
    page.close()
    page = open_view(browser, storage="1")
    expect(page.eval("t.shown()"), "the remembered strip was forgotten")
    page.close()

    # Another view of the same end in the same page, after the user stepped on.
    first, second = VIEWS[4][0], VIEWS[1][0]
    page = open_view(browser, "#" + first)
    for _ in range(3):
        press(page, ".")
    page.eval(f"location.hash = '#{second}', true")
    page.wait_for(f"viewLink().endsWith('#{second}')")
    differ = differences(by_hand[second], page.eval("t.view()"))
    expect(not differ, f"#{first}, then #{second}: {differ} differ from the view set by hand")
    page.close()


# Addresses no teacher wrote, and the view the page then shows (as the link
# it copies says it): what is unknown, malformed, repeated, out of range or
# beyond the cut is left out.
HOSTILE = [
    ("ende=offen;ende=offen;gitter", "gitter"),
    ("unterricht;unterricht", ""),
    ("schritt=86;messpunkt=256;tempo=1/3;ende=links;gitter=an", ""),
    ("schritt=012;messpunkt=1e2;tempo=0,25", ""),
    ("schritt=+5;messpunkt=-1;unterricht=an", ""),
    ("schritt=;gitter", "gitter"),
    ("gitter;" + "x" * 100000, "gitter"),
    ("gitter;" + "ende=offen;" * 40, "gitter"),
    ("%E0%A4%A;gitter", "gitter"),
    ("%3Bgitter%3Bende%3Doffen", "ende=offen;gitter"),
    ("<script>alert(1)</script>;\"';gitter", "gitter"),
    ("%00;%FF%FE;\u00e4\u00f6\u00fc;\U0001F600;schritt=7", "schritt=7"),
    (";;;===;=;;", ""),
    ("", ""),
]


def hostile_addresses(browser):
    """Long, junk, repeated and out-of-range fragments: the page gets ready,
    throws nothing, shows the view the core reads (the rest at its
    defaults), its controls in range, and still steps."""
    for fragment, view in HOSTILE:
        page = open_view(browser, "#" + fragment)
        name = fragment[:40] + ("…" if len(fragment) > 40 else "")
        link = page.eval("t.link()")
        expect(link.endswith("#" + view) and link.count("#") == 1, f"#{name}: shows {link.split('#')[-1]!r}")
        state = page.eval("""[endType, [...document.querySelectorAll('#RadioGroup input')].filter((r) => r.checked)
            .map((r) => Number(r.value)), t.steps(), core.vendrik_part(), core.vendrik_probe(),
            document.querySelectorAll('#TempoGroup input:checked').length, t.same()]""")
        end, checked, steps, part, probe, tempos, same = state
        expect(checked == [end] and 0 <= steps < 86 and part == 0 and -1 <= probe < 256 and tempos == 1 and same,
               f"#{name}: state {state}")
        press(page, ".")
        expect(page.eval("t.steps()") == (steps + 1) % 86, f"#{name}: no step")
        expect(not errors(page), f"#{name}: {errors(page)}")
        page.close()


def open_menu_item(page, item):
    page.click(*centre(page, "PaintBox1"), button="right")
    page.wait_for("!document.getElementById('menu').hidden")
    page.click(*centre(page, item))


# The ways a browser refuses the clipboard: no API at all, or a denied write.
REFUSALS = [
    ("no clipboard", "Object.defineProperty(Navigator.prototype, 'clipboard', {get: () => undefined});", None),
    ("write denied", "", "denied"),
]


def copy_link(browser):
    """The menu item copies the page's address with the view shown now; where
    the browser refuses, a dialog shows the link selected in a field, named
    for a screen reader, keys typed there leave the page alone, and Escape
    or "Schließen" closes it."""
    fragment = "unterricht;ende=offen;gitter"
    browser.send("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page = open_view(browser, "#" + fragment)
    press(page, ".")
    press(page, "h")
    want = URL + "#unterricht;ende=offen;schritt=1;gitter;einhuellende"
    # A headless page has no focus of its own, and an unfocused page may not write.
    page.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
    open_menu_item(page, "linkItem")
    copied = page.eval("navigator.clipboard.readText()", user_gesture=True)
    expect(copied == want, f"copied {copied!r}, not {want!r}")
    expect(not page.eval("linkDialog.open"), "the dialog opened though the link was copied")
    page.close()
    browser.send("Browser.resetPermissions")

    for name, before, setting in REFUSALS:
        if setting:
            browser.send("Browser.setPermission", {"permission": {"name": "clipboard-write"}, "setting": setting})
        page = open_view(browser, "#" + fragment, before=before)
        try:
            press(page, ".")
            open_menu_item(page, "linkItem")
            page.wait_for("linkDialog.open")
            field = page.eval("[linkField.value, linkField.selectionStart, linkField.selectionEnd,"
                              " document.activeElement.id, document.getElementById('menu').hidden]")
            link = URL + "#unterricht;ende=offen;schritt=1;gitter"
            expect(field == [link, 0, len(link), "linkField", True], f"{name}: the field {field}")
            nodes = page.send("Accessibility.getFullAXTree")["nodes"]
            named = [(n["role"]["value"], n.get("name", {}).get("value")) for n in nodes if not n.get("ignored")]
            expect(("dialog", "Link zu dieser Ansicht, zum Kopieren markiert:") in named, f"{name}: no named dialog")
            expect(("textbox", "Link zu dieser Ansicht, zum Kopieren markiert:") in named, f"{name}: no named field")
            steps = page.eval("t.steps()")
            for key in (".", "s", "e"):
                press(page, key, CTRL if key == "e" else 0)
            expect(page.eval("[t.steps(), endType]") == [steps, 1], f"{name}: keys in the dialog acted on the page")
            press(page, "Escape")
            page.wait_for("!linkDialog.open")
            open_menu_item(page, "linkItem")
            page.wait_for("linkDialog.open")
            page.click(*centre(page, "linkClose"))
            page.wait_for("!linkDialog.open")
            expect(not errors(page), f"{name}: {errors(page)}")
        finally:
            page.close()
            browser.send("Browser.resetPermissions")


def ppm(path):
    """(width, height, RGB bytes) of a binary PPM."""
    data = pathlib.Path(path).read_bytes()
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(match[1]), int(match[2])
    return width, height, data[match.end():match.end() + width * height * 3]


def run(*command):
    result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise Failure(f"{command[0]}: {result.stderr.decode(errors='replace')}")
    return result.stdout


# A worksheet per language: the address that sets the state, the end type,
# whether its moments are the formation's, the steps it starts from, the
# texts its pages must show, and the new menu items' and dialog's texts.
SHEETS = [
    ("de", "#schritt=9", 0, False, 9,
     ["Arbeitsblatt: stehende Welle am festen Ende", "Zeichne in jedes leere Feld die Summe der roten und der blauen",
      "Aufgabe 1: Schritt 9"], "Lösungen",
     ["Link zu dieser Ansicht kopieren", "Arbeitsblatt …", "Link zu dieser Ansicht, zum Kopieren markiert:",
      "Schließen"]),
    ("en", "#unterricht;ende=offen;aufbau;schritt=30", 1, True, 0,
     ["Worksheet: standing wave at an open end", "In each empty plot, draw the sum of the red and the blue wave.",
      "Task 1: red front halfway", "Task 4: standing wave complete"], "Solutions",
     ["Copy link to this view", "Worksheet …", "Link to this view, selected for copying:", "Close"]),
]


def worksheet_print(browser):
    """"Arbeitsblatt …" prints (in Chromium's PDF printing) two A4 pages,
    tasks and solutions, without the form; rendered at four pixels a point,
    the middle of each plot pixel's square has the colour of the native
    core's panel pixel; the texts, and the new items of the menu, are in the
    browser's language; after printing the print view is gone. Printing
    without it prints the form."""
    folder = tempfile.TemporaryDirectory()
    for language, address, end, formation, current, texts, solutions, page_texts in SHEETS:
        english = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"]) if language == "en" else None
        page = open_view(english or browser, address, before="window.print = () => { window.printed = (window.printed || 0) + 1; };")
        try:
            pdf = pathlib.Path(folder.name, f"{language}.pdf")
            if language == "de":
                pdf.write_bytes(base64.b64decode(page.send("Page.printToPDF", {"preferCSSPageSize": True})["data"]))
                expect("Beenden" in run("pdftotext", str(pdf), "-").decode(), "printed without the worksheet: no form")
            shown = page.eval("['linkItem', 'sheetItem', 'linkLabel', 'linkClose']"
                              ".map((id) => document.getElementById(id).textContent)")
            expect(shown == page_texts, f"{language}: the page's new texts read {shown}")
            open_menu_item(page, "sheetItem")
            expect(page.eval("[window.printed, worksheet.children.length]") == [1, 2],
                   f"{language}: printed {page.eval('[window.printed, worksheet.children.length]')}")
            pdf.write_bytes(base64.b64decode(page.send("Page.printToPDF", {"preferCSSPageSize": True})["data"]))
            expect(page.eval("worksheet.children.length") == 0 and page.eval("document.title") == "Vendrik",
                   f"{language}: the print view stayed after printing")
            info = run("pdfinfo", str(pdf)).decode()
            expect(re.search(r"Pages:\s+2\n", info) and "(A4)" in info, f"{language}: {info}")
            words = [run("pdftotext", "-f", str(n), "-l", str(n), "-layout", str(pdf), "-").decode() for n in (1, 2)]
            for text in texts:
                expect(text in words[0], f"{language}: page 1 without {text!r}: {words[0]}")
            expect(solutions in words[1] and texts[-1] in words[1], f"{language}: page 2 reads {words[1]}")
            expect("Beenden" not in words[0] + words[1] and "Quit" not in words[0] + words[1], f"{language}: the form printed")

            header, *places, pixels = run(PANELS_TOOL, str(page.eval("PAGE.face")), str(end), str(int(formation)),
                                          str(current)).split(b"\n", 5)
            width, height = map(int, header.split())
            places = [list(map(int, line.split())) for line in places]
            if not formation:
                expect(f"Schritt {places[1][0]}" in words[0], f"{language}: no caption of step {places[1][0]}")
            for number in (1, 2):
                prefix = pathlib.Path(folder.name, f"{language}-{number}")
                run("pdftoppm", "-r", "288", "-f", str(number), "-l", str(number), "-singlefile", str(pdf), str(prefix))
                image_width, image_height, image = ppm(f"{prefix}.ppm")
                # The title's band has ink: its text is there on paper.
                band = image[4 * 30 * image_width * 3:4 * 56 * image_width * 3]
                ink = sum(1 for i in range(0, len(band), 3) if band[i] + band[i + 1] + band[i + 2] < 192)
                expect(ink > 2000, f"{language} page {number}: {ink} dark pixels in the title")
                for moment, (_, left, upper_top, lower_top) in enumerate(places):
                    for kind, top in ((0, upper_top), (1 if number == 1 else 2, lower_top)):
                        at = (moment * 3 + kind) * width * height * 3
                        wrong = []
                        for y in range(height):
                            # The middle of the point's square, the page mapped onto the whole image.
                            py = int((top + y + 0.5) * image_height / 842)
                            for x in range(width):
                                px = int((left + x + 0.5) * image_width / 595)
                                i = (py * image_width + px) * 3
                                j = at + (y * width + x) * 3
                                if image[i:i + 3] != pixels[j:j + 3]:
                                    wrong.append((x, y, tuple(image[i:i + 3]), tuple(pixels[j:j + 3])))
                        expect(not wrong, f"{language} page {number} moment {moment + 1} plot {kind}: "
                                          f"{len(wrong)} pixels differ, first {wrong[:3]}")
            expect(not errors(page), f"{language}: {errors(page)}")
        finally:
            page.close()
            if english:
                english.close()
    folder.cleanup()


CASES = {f.__name__: f for f in (view_from_address, hostile_addresses, copy_link, worksheet_print)}


def main():
    run_cases(CASES, sys.argv[4:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error,))


if __name__ == "__main__":
    main()
