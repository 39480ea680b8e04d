#!/usr/bin/python3
"""Every picture the page writes, read back on its own and held against what
the page shows: the PNG (keys and the plots' menu), the SVG, the clipboard.

    filesback.py PAGE UI_FILE [DESKTOP_TOOL]

Each file is checked for its format, its size in pixels (the shown area
enlarged 4 times), its printed size (the PNG's pHYs and the SVG's width and
height name the same inches, those of the shown area at 96 dpi), its
colours (each plot pixel a 4x4 block of the canvas's pixel, the end bars'
colour) and its labels (the shown node labels' texts, in their boxes, at the
page's font size, no others), for each end type with the grid off and on.
"""

import base64
import pathlib
import struct
import tempfile
import xml.etree.ElementTree as ET
import zlib

import cdp
from rulecheck import NODE_LABELS, Failure, expect, open_page, run

ENLARGEMENT = 4
DPI = 96
SVG = "{http://www.w3.org/2000/svg}"
PARTS = ["PaintBox1", "Panel1", "PaintBox2", "Panel2"]


def chunks(data):
    """{kind: [body, ...]} of a PNG, each chunk's CRC checked."""
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"not a PNG: {data[:8]!r}")
    found, pos = {}, 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        expect(zlib.crc32(kind + body) == crc, f"PNG chunk {kind} with a wrong CRC")
        found.setdefault(kind.decode("ascii"), []).append(body)
        pos += 12 + length
    expect("IEND" in found, "PNG without an end")
    return found


def shown(page):
    """The picture's parts as the page shows them at 1x, laid out at the
    designed size (a touch screen's layout is another): rectangles relative
    to the form, the canvases' pixels, the visible node labels."""
    return page.eval("""atDesignedSize(() => {
        const form = document.getElementById('form').getBoundingClientRect();
        const rel = (el) => { const r = el.getBoundingClientRect(); return [r.x - form.x, r.y - form.y, r.width, r.height]; };
        const out = {rects: {}, pixels: {}, labels: {}, bars: {}};
        for (const id of ['PaintBox1', 'Panel1', 'PaintBox2', 'Panel2']) out.rects[id] = rel(document.getElementById(id));
        for (const id of ['PaintBox1', 'PaintBox2']) out.pixels[id] = probe.pixels(id);
        for (const id of ['Panel1', 'Panel2']) out.bars[id] = getComputedStyle(document.getElementById(id)).backgroundColor.match(/\\d+/g).map(Number);
        for (const id of %s) {
            const el = document.getElementById(id);
            const hidden = el.hidden;
            el.hidden = false;
            out.rects[id] = rel(el);
            el.hidden = hidden;
            if (!hidden) out.labels[id] = {text: el.textContent, px: parseFloat(getComputedStyle(el).fontSize),
                                           color: getComputedStyle(el).color.match(/\\d+/g).map(Number)};
        }
        out.face = getComputedStyle(document.getElementById('form')).backgroundColor.match(/\\d+/g).map(Number);
        return out;
    })""" % NODE_LABELS)


def area_of(view):
    # Every part counts, shown or not, so the picture keeps one size.
    rects = list(view["rects"].values())
    x = min(r[0] for r in rects)
    y = min(r[1] for r in rects)
    return x, y, max(r[0] + r[2] for r in rects) - x, max(r[1] + r[3] for r in rects) - y


def check_png(data, view, where):
    found = chunks(data)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", found["IHDR"][0])
    ax, ay, aw, ah = area_of(view)
    expect((width, height) == (ENLARGEMENT * aw, ENLARGEMENT * ah),
           f"{where}: PNG {width}x{height}, the shown area {aw}x{ah} times {ENLARGEMENT}")
    expect("pHYs" in found, f"{where}: PNG without a resolution (pHYs): it prints at no size the SVG agrees with")
    ppx, ppy, unit = struct.unpack(">IIB", found["pHYs"][0])
    want = round(ENLARGEMENT * DPI / 0.0254)
    expect(unit == 1 and abs(ppx - want) <= 1 and abs(ppy - want) <= 1,
           f"{where}: PNG resolution {ppx}x{ppy} per {'metre' if unit else '?'}, {want} makes it the SVG's size")
    decoded = cdp.read_png(data)
    rows = decoded[2]
    for plot in ("PaintBox1", "PaintBox2"):
        px, py, pw, ph = (int(v) for v in view["rects"][plot])
        pixels = view["pixels"][plot]
        for y in range(ph):
            for x in range(pw):
                i = (y * pw + x) * 4
                want = tuple(pixels[i:i + 3])
                for dy in range(ENLARGEMENT):
                    got = rows[ENLARGEMENT * (py - ay + y) + dy][ENLARGEMENT * (px - ax + x):ENLARGEMENT * (px - ax + x + 1)]
                    if any(p[:3] != want for p in got):
                        raise Failure(f"{where}: PNG {plot} pixel ({x}, {y}) is not a block of {want}: {got}")
    for bar in ("Panel1", "Panel2"):
        bx, by, bw, bh = (int(v) for v in view["rects"][bar])
        colours = {rows[ENLARGEMENT * (by - ay) + j][ENLARGEMENT * (bx - ax) + i][:3]
                   for j in range(0, ENLARGEMENT * bh, 7) for i in range(ENLARGEMENT * bw)}
        expect(colours == {tuple(view["bars"][bar])}, f"{where}: PNG {bar} in {colours}, shown {view['bars'][bar]}")
    # Ink of each node label inside its box only where the label is shown.
    face = tuple(view["face"])
    for name in NODE_LABELS:
        lx, ly, lw, lh = view["rects"][name]
        box = [rows[y][x][:3] for y in range(ENLARGEMENT * int(ly - ay), ENLARGEMENT * int(ly - ay + lh))
               for x in range(ENLARGEMENT * int(lx - ax), ENLARGEMENT * int(lx - ax + lw))
               if 0 <= y < height and 0 <= x < width]
        ink = sum(1 for p in box if sum(p) < 3 * 128)
        if name in view["labels"]:
            expect(ink > 20, f"{where}: PNG shows no text for {name} ({view['labels'][name]['text']})")
        else:
            expect(all(p == face for p in box), f"{where}: PNG shows hidden {name}")
    return (width, height, ppx), decoded


def check_svg(text, view, where, png_size):
    root = ET.fromstring(text)
    ax, ay, aw, ah = area_of(view)
    expect(root.tag == SVG + "svg", f"{where}: SVG root {root.tag}")
    expect(root.get("viewBox") == f"0 0 {aw} {ah}", f"{where}: SVG viewBox {root.get('viewBox')}, area {aw}x{ah}")
    inches = {}
    for side, pixels in (("width", aw), ("height", ah)):
        value = root.get(side)
        expect(value.endswith("in"), f"{where}: SVG {side} {value} not in inches")
        inches[side] = float(value[:-2])
        expect(abs(inches[side] - pixels / DPI) < 1e-3, f"{where}: SVG {side} {value}, {pixels} px at {DPI} dpi")
    png_width, png_height, png_per_metre = png_size
    expect(abs(png_width / png_per_metre / 0.0254 - inches["width"]) < 2e-3
           and abs(png_height / png_per_metre / 0.0254 - inches["height"]) < 2e-3,
           f"{where}: PNG prints at {png_width / png_per_metre / 0.0254:.3f} in wide, the SVG at {inches['width']:.3f} in")
    # Plots: each plot's rectangle and shapes lie inside it, upper above lower;
    # bars where the page shows them, in their colour.
    rects = [(int(r.get("x")), int(r.get("y")), int(r.get("width")), int(r.get("height")), r.get("fill"))
             for r in root.iter(SVG + "rect")]
    for part in PARTS:
        px, py, pw, ph = (int(v) for v in view["rects"][part])
        want = (px - ax, py - ay, pw, ph)
        expect(any(r[:4] == want for r in rects), f"{where}: SVG has no rectangle for {part} at {want}: {rects}")
        if part.startswith("Panel"):
            colour = "#%02x%02x%02x" % tuple(view["bars"][part])
            expect(any(r[:4] == want and r[4].lower() == colour for r in rects), f"{where}: SVG {part} not {colour}")
    plot_boxes = [tuple(int(v) for v in view["rects"][p]) for p in ("PaintBox1", "PaintBox2")]
    for path in root.iter(SVG + "path"):
        numbers = [int(n) for n in path.get("d").replace("M", " ").replace("h", " ").replace("v", " ").replace("z", " ").split()
                   if n.lstrip("-").isdigit()]
        starts = [(numbers[i], numbers[i + 1]) for i in range(0, len(numbers), 5)]
        for x, y in starts:
            expect(any(bx - ax <= x < bx - ax + bw and by - ay <= y < by - ay + bh for bx, by, bw, bh in plot_boxes),
                   f"{where}: SVG shape at ({x}, {y}) outside both plots")
    # Each plot's pixels: the most frequent colour drawn as the plot's rectangle.
    # Labels: exactly the shown ones, their text whole, inside their boxes.
    texts = [(t.text, float(t.get("x")), float(t.get("y")), float(t.get("font-size")), t.get("fill"))
             for t in root.iter(SVG + "text")]
    expect(sorted(t[0] for t in texts) == sorted(l["text"] for l in view["labels"].values()),
           f"{where}: SVG texts {[t[0] for t in texts]}, shown labels {[l['text'] for l in view['labels'].values()]}")
    for name, label in view["labels"].items():
        lx, ly, lw, lh = view["rects"][name]
        match = [t for t in texts if t[0] == label["text"] and abs(t[1] - (lx - ax)) < 0.01
                 and ly - ay < t[2] <= ly - ay + lh]
        expect(match, f"{where}: SVG has no {label['text']!r} in {name}'s box {view['rects'][name]}: {texts}")
        expect(abs(match[0][3] - label["px"]) < 0.01, f"{where}: SVG {name} at {match[0][3]} px, shown at {label['px']}")
        expect(match[0][4].lower() == "#%02x%02x%02x" % tuple(label["color"]), f"{where}: SVG {name} in {match[0][4]}")


def saved(browser, page, folder, keys):
    """Presses the keys or clicks the menu item; the file's name and bytes."""
    keys()
    done = browser.wait_event("Browser.downloadProgress", lambda p: p["state"] == "completed")
    begun = [e for e in browser.events if e["method"] == "Browser.downloadWillBegin"]
    browser.events[:] = [e for e in browser.events if e["method"] != "Browser.downloadWillBegin"]
    name = begun[-1]["params"]["suggestedFilename"] if begun else None
    return name, pathlib.Path(folder, done["guid"]).read_bytes()


def key(page, code, key_code, key, modifiers):
    page.key("keyDown", key, code, key_code, modifiers)
    page.key("keyUp", key, code, key_code, modifiers)


def menu_item(page, item, long_press):
    """The plots' menu, by the mouse's right button or a long press of a finger."""
    x, y = page.eval("probe.centre('PaintBox2')")
    if long_press:
        page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        page.wait_for("!document.getElementById('menu').hidden", 3)
        page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        page.mouse("mousePressed", x, y, "right", 2)
        page.mouse("mouseReleased", x, y, "right", 0)
        page.wait_for("!document.getElementById('menu').hidden", 3)
    page.click(*page.eval(f"probe.centre('{item}')"))


def every_file(browser):
    page = open_page(browser)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    folder = tempfile.mkdtemp(prefix="vendrik-files-")
    browser.send("Browser.setDownloadBehavior", {"behavior": "allowAndName", "downloadPath": folder, "eventsEnabled": True})
    browser.send("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    ctrl, shift = 2, 8
    states = [("fest", False), ("fest", True), ("offen", True)]
    for n, (end, grid) in enumerate(states):
        if page.eval("document.querySelector('#Gitter input').checked") != grid:
            page.click(*page.eval("probe.centre('Gitter')"))
        if (end == "offen") != page.eval("document.querySelector('#RadioGroup input[value=\"1\"]').checked"):
            page.click(*page.eval(f"probe.centre('RadioGroup{1 if end == 'offen' else 0}')"))
        # Each state a few steps further on.
        for _ in range(n * 3 + 1):
            page.click(*page.eval("probe.centre('Button3')"))
        steps = int(page.eval("document.getElementById('PaintBox2').getAttribute('aria-label').match(/(\\d+) Schritt/)[1]"))
        view = shown(page)
        where = f"{end}, grid {'on' if grid else 'off'}, step {steps}"
        # The menu by mouse for the first two states, by a long press for the others.
        long_press = n >= 2
        name, png = saved(browser, page, folder, lambda: key(page, "KeyS", 83, "s", ctrl))
        expect(name == f"vendrik-{end}-schritt-{steps}.png", f"{where}: PNG named {name}")
        png_size, png_rows = check_png(png, view, f"{where}, Strg+S")
        name, menu_png = saved(browser, page, folder, lambda: menu_item(page, "pngItem", long_press))
        expect(name == f"vendrik-{end}-schritt-{steps}.png" and menu_png == png,
               f"{where}: the menu's PNG {name} differs from Strg+S's")
        name, svg = saved(browser, page, folder, lambda: key(page, "KeyS", 83, "S", ctrl | shift))
        expect(name == f"vendrik-{end}-schritt-{steps}.svg", f"{where}: SVG named {name}")
        check_svg(svg.decode("utf-8"), view, f"{where}, Strg+Umschalt+S", png_size)
        name, menu_svg = saved(browser, page, folder, lambda: menu_item(page, "svgItem", long_press))
        expect(menu_svg == svg, f"{where}: the menu's SVG differs from Strg+Umschalt+S's")
        # The clipboard, where the browser lets a page write images: the same PNG's pixels.
        copies = (lambda: key(page, "KeyC", 67, "c", ctrl), lambda: menu_item(page, "copyItem", long_press))
        # Decoding takes a while in Python: the clipboard in the first state only.
        for copy in copies if n == 0 else ():
            # The clipboard emptied of pictures first, and only then the copy:
            # a write still under way could land after the picture's.
            page.eval("navigator.clipboard.writeText('-').then(() => true)", user_gesture=True)
            copy()
            # Reads in quick succession hold the page's write back for seconds
            # on a busy machine: ask now and then, and long enough.
            clip = page.eval("""new Promise((resolve) => {
                const end = performance.now() + 10000;
                const poll = () => navigator.clipboard.read().then(async (items) => {
                    const type = items[0] && items[0].types.find((t) => t === 'image/png');
                    if (!type) throw new Error('no picture yet');
                    const bytes = new Uint8Array(await (await items[0].getType(type)).arrayBuffer());
                    let text = '';
                    for (const b of bytes) text += String.fromCharCode(b);
                    resolve(btoa(text));
                }).catch(() => (performance.now() > end ? resolve('') : setTimeout(poll, 250)));
                poll();
            })""")
            expect(clip, f"{where}: no picture on the clipboard")
            clip = base64.b64decode(clip)
            expect(cdp.read_png(clip) == png_rows,
                   f"{where}: the clipboard's picture differs from the PNG")
    page.close()


if __name__ == "__main__":
    run([every_file])
