#!/usr/bin/env python3
"""Writes vendrik.html: the page as one file, with nothing to fetch.

    makepage.py --ui tform1.ui --strip-ui lessonstrip.ui --panel-ui timediagram.ui --ends-ui twoendspanel.ui
                --exciter-ui exciterpanel.ui --pointers-ui pointerdiagram.ui
                --form-source tform1.cpp
                --ts vendrik_en.ts --wasm vendrik.wasm --icon icon.png
                --template page.html --boot-script script/loader.js ... --script script/texts.js ...
                --controls-script script/core.js ...
                --style vendrik.css
                --start-picture vendrik_startpicture --out vendrik.html

The form's layout comes from the desktop's .ui file, the texts' translations
from the same .ts files, so neither is written a second time for the page.
"""

import argparse
import base64
import gzip
import hashlib
import html
import json
import re
import struct
import subprocess
import sys
import tempfile
import zlib
import xml.etree.ElementTree as ET

import learningresource

# The desktop's face colour, which the page cannot ask a palette for.
FACE = 0xEFEFEF
POINTS_TO_PIXELS = 96 / 72
# The node labels of each end type, shown and hidden by the core's rule.
NODE_LABELS = {"fixed": ["Label1", "Label2", "Label3"], "open": ["Label8", "Label9", "Label10", "Label11"]}
# Each end bar stands right of its plot.
END_BARS = {"Panel1": "PaintBox1", "Panel2": "PaintBox2"}


def fail(message):
    sys.exit(f"makepage.py: {message}")


def constant(path, name):
    """An integer constexpr of a desktop source, so the page shares its value."""
    text = open(path, encoding="utf-8").read()
    match = re.search(r"constexpr\s+int\s+" + name + r"\s*=\s*(\d+)\s*;", text)
    if not match:
        fail(f"no constant {name} in {path}")
    return int(match.group(1))


def color_of(widget, role):
    for colorrole in widget.iter("colorrole"):
        if colorrole.get("role") == role:
            c = colorrole.find(".//color")
            return "#%02x%02x%02x" % tuple(int(c.find(k).text) for k in ("red", "green", "blue"))
    return None


def prop(widget, name):
    for p in widget.findall("property"):
        if p.get("name") == name:
            return p
    return None


def text_of(widget, name):
    p = prop(widget, name)
    if p is None:
        return None
    s = p.find("string")
    return s.text if s is not None else None


def read_form(ui_path):
    root = ET.parse(ui_path).getroot()
    form = root.find("widget")
    rect = prop(form, "geometry").find("rect")
    size = (int(rect.find("width").text), int(rect.find("height").text))
    point_size = int(prop(form, "font").find(".//pointsize").text)
    widgets = []
    for w in form.findall("widget"):
        r = prop(w, "geometry").find("rect")
        bold = prop(w, "font")
        widgets.append({
            "class": w.get("class"),
            "name": w.get("name"),
            "rect": [int(r.find(k).text) for k in ("x", "y", "width", "height")],
            "text": text_of(w, "text"),
            "title": text_of(w, "title"),
            "toolTip": text_of(w, "toolTip"),
            "accessibleName": text_of(w, "accessibleName"),
            "items": [s.text for s in prop(w, "items").iter("string")] if prop(w, "items") is not None else [],
            "bold": bold is not None and bold.find(".//bold") is not None and bold.find(".//bold").text == "true",
            "color": color_of(w, "WindowText") or color_of(w, "ButtonText"),
            "fill": color_of(w, "Window"),
            "checked": prop(w, "checked") is not None and prop(w, "checked").find("bool").text == "true",
            "itemIndex": int(prop(w, "itemIndex").find("number").text) if prop(w, "itemIndex") is not None else -1,
            "wordWrap": prop(w, "wordWrap") is not None and prop(w, "wordWrap").find("bool").text == "true",
            "range": [int(prop(w, n).find("number").text) for n in ("minimum", "maximum")]
                     if prop(w, "maximum") is not None else None,
            "value": int(prop(w, "value").find("number").text) if prop(w, "value") is not None else None,
            "pageStep": int(prop(w, "pageStep").find("number").text) if prop(w, "pageStep") is not None else None,
            "standsIn": text_of(w, "standsIn"),
            "hidden": prop(w, "visible") is not None and prop(w, "visible").find("bool").text == "false",
        })
    tabstops = [t.text for t in root.iter("tabstop")]
    return size, point_size, widgets, tabstops


def form_name(ui_path):
    """The accessible name of a .ui file's form itself."""
    return text_of(ET.parse(ui_path).getroot().find("widget"), "accessibleName")


def text_key(source):
    """A short key for a source text, the page's textKey(): FNV-1a over its
    UTF-16 units in base 36, so the page carries no German text twice."""
    h = 2166136261
    for unit in struct.unpack(f"<{len(source.encode('utf-16-le')) // 2}H", source.encode("utf-16-le")):
        h = ((h ^ unit) * 16777619) & 0xFFFFFFFF
    digits = "0123456789abcdefghijklmnopqrstuvwxyz"
    key = ""
    while True:
        h, d = divmod(h, 36)
        key = digits[d] + key
        if h == 0:
            return key


def read_translations(ts_path, contexts):
    """{context: {key of source: translation}} of the finished translations."""
    table = {}
    for context in ET.parse(ts_path).getroot().findall("context"):
        name = context.find("name").text
        if name not in contexts:
            continue
        for message in context.findall("message"):
            translation = message.find("translation")
            if translation.get("type") in ("unfinished", "obsolete", "vanished") or not translation.text:
                continue
            source = message.find("source").text
            keys = table.setdefault(name, {})
            if text_key(source) in keys:
                fail(f"two texts of {name} share the key of {source!r}")
            keys[text_key(source)] = translation.text
    return table


def attr(name, value):
    return f' {name}="{html.escape(value, quote=True)}"' if value else ""


def form_markup(widgets, tabstops, plot_height):
    """The controls in HTML: first everything the Tab key skips, then the tab
    stops in their order, since the document order is the Tab order."""
    by_name = {w["name"]: w for w in widgets}
    order = [w for w in widgets if w["name"] not in tabstops] + [by_name[n] for n in tabstops]
    parts = []
    for w in order:
        cls, name = w["class"], w["name"]
        name_attrs = attr("aria-label", w["accessibleName"]) + attr("title", w["toolTip"])
        if cls == "TPaintBox":
            parts.append(f'<canvas id="{name}" class="plot" role="img" width="{w["rect"][2]}" '
                         f'height="{plot_height}"{name_attrs}></canvas>')
        elif cls == "QLabel" and w["wordWrap"]:
            # Running text, set at run time: read as text.
            parts.append(f'<span id="{name}" class="label wrap"{name_attrs}>{html.escape(w["text"] or "")}</span>')
        elif cls == "QLabel":
            # Node labels wait for the core's rule, which shows them with the grid on.
            hidden = " hidden" if any(name in names for names in NODE_LABELS.values()) else ""
            parts.append(f'<span id="{name}" class="label" role="img"{name_attrs}{hidden}>'
                         f'{html.escape(w["text"])}</span>')
        elif cls == "QSlider":
            low, high = w["range"]
            value = low if w["value"] is None else w["value"]
            page = f' data-page="{w["pageStep"]}"' if w["pageStep"] else ""
            parts.append(f'<input id="{name}" type="range" min="{low}" max="{high}" value="{value}"{page}{name_attrs}>')
        elif cls == "QFrame" and w["fill"]:
            parts.append(f'<div id="{name}" class="panel" role="img"{name_attrs}></div>')
        elif cls == "QFrame":
            parts.append(f'<div id="{name}" class="bevel"></div>')
        elif cls == "QPushButton":
            parts.append(f'<button id="{name}" type="button"{name_attrs}>{html.escape(w["text"])}</button>')
        elif cls == "TRadioGroup":
            items = "".join(
                f'<label id="{name}{i}" class="item"><input type="radio" name="{name}" value="{i}"'
                f'{" checked" if i == w["itemIndex"] else ""}><span>{html.escape(item)}</span></label>'
                for i, item in enumerate(w["items"]))
            parts.append(f'<div id="{name}" role="radiogroup" aria-labelledby="{name}Title"{attr("title", w["toolTip"])}>'
                         f'<span class="frame"></span><span id="{name}Title" class="caption">{html.escape(w["title"])}'
                         f'</span>{items}</div>')
        elif cls == "QCheckBox":
            parts.append(f'<label id="{name}" class="item"{attr("title", w["toolTip"])}{" hidden" if w["hidden"] else ""}>'
                         f'<input type="checkbox"{" checked" if w["checked"] else ""}><span>{html.escape(w["text"])}</span></label>')
        else:
            fail(f"no HTML for {cls} {name}")
    return "\n".join(parts)


def layout_style(widgets):
    """Each control's colours as the .ui gives them; where everything goes
    and how large is the core's layout rule, which the script applies."""
    rules = []
    for w in widgets:
        rule = []
        if w["color"]:
            rule.append(f"color:{w['color']}")
        if w["fill"]:
            rule.append(f"background:{w['fill']}")
        if w["bold"]:
            rule.append("font-weight:bold")
        if rule:
            rules.append(f"#{w['name']}{{{';'.join(rule)}}}")
    return "".join(rules)


def control_keys(widgets):
    """{letter: control} of the controls whose tooltip ends in their key, as
    "(R)" or "(T wechselt)": the page presses them as the desktop does."""
    keys = {}
    for w in widgets:
        match = re.search(r"\(([A-Z])(?: \w+)?\)$", w["toolTip"] or "")
        if match:
            if match.group(1).lower() in keys:
                fail(f"{w['name']} and {keys[match.group(1).lower()]} share the key {match.group(1)}")
            keys[match.group(1).lower()] = w["name"]
    return keys


def part_below(ui_path, id, plot_height):
    """A part of the form from its own .ui file (the lesson strip, the time
    diagram, the panel of "Zwei Enden"): its controls in a group hidden until
    shown, and apart, hidden too, what stands in the form (the left end bars);
    and their keys."""
    size, point_size, widgets, tabstops = read_form(ui_path)
    own = [w for w in widgets if not w["standsIn"]]
    markup = (f'<div id="{id}" role="group"{attr("aria-label", form_name(ui_path))} hidden>'
              f'{form_markup(own, tabstops, plot_height)}</div>')
    in_form = form_markup([w for w in widgets if w["standsIn"]], [], plot_height).replace("></div>", " hidden></div>")
    return size, markup + in_form, layout_style(widgets), control_keys(widgets)


def png(width, height, rgba, zopfli):
    """A lossless PNG of RGBA bytes: indexed, with as few bits per pixel as the
    colours allow, where they fit a palette."""
    pixels = [rgba[i:i + 4] for i in range(0, len(rgba), 4)]
    colors = sorted(set(pixels))
    if len(colors) <= 256 and all(c[3] == 255 for c in colors):
        bits = next(b for b in (1, 2, 4, 8) if len(colors) <= 1 << b)
        per_byte = 8 // bits
        index = {c: i for i, c in enumerate(colors)}
        header, palette = struct.pack(">IIBBBBB", width, height, bits, 3, 0, 0, 0), b"".join(c[:3] for c in colors)
        rows = []
        for y in range(height):
            row = [index[p] for p in pixels[y * width:(y + 1) * width]]
            row += [0] * (-len(row) % per_byte)
            rows.append(bytes(sum(row[i + k] << (8 - bits * (k + 1)) for k in range(per_byte))
                              for i in range(0, len(row), per_byte)))
    else:
        header, palette = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0), None
        rows = [rgba[y * width * 4:(y + 1) * width * 4] for y in range(height)]

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    data = zlibbed(b"".join(b"\0" + row for row in rows), zopfli)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + (chunk(b"PLTE", palette) if palette else b"")
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def start_picture(tool, plots, widgets, plot_height, zopfli):
    """CSS that shows the plots' start picture, drawn by the native core, under
    the canvases until the page's module has drawn them."""
    end_type = next(w["itemIndex"] for w in widgets if w["class"] == "TRadioGroup")
    grid = next(w["checked"] for w in widgets if w["class"] == "QCheckBox")
    sizes = [(plot["rect"][2], plot_height) for plot in plots]
    arguments = [str(FACE)] + [str(n) for size in sizes for n in size] + [str(end_type), str(int(grid))]
    result = subprocess.run([tool] + arguments, capture_output=True)
    expected = sum(width * height * 4 for width, height in sizes)
    if result.returncode != 0 or len(result.stdout) != expected:
        fail(f"{tool} wrote {len(result.stdout)} of {expected} bytes: {result.stderr.decode(errors='replace')}")
    rules, at = [], 0
    for (width, height), plot in zip(sizes, plots):
        pixels = result.stdout[at:at + width * height * 4]
        picture = base64.b64encode(png(width, height, pixels, zopfli)).decode("ascii")
        rules.append(f"#{plot['name']}{{background:url(data:image/png;base64,{picture}) 0 0/100% 100% no-repeat}}")
        at += width * height * 4
    return "".join(rules)


def zopflied(data, zopfli, form):
    """Bytes packed by zopfli in the given form: --gzip, --deflate, --zlib."""
    with tempfile.NamedTemporaryFile(suffix=".bin") as unpacked:
        unpacked.write(data)
        unpacked.flush()
        result = subprocess.run([zopfli, form, "-c", unpacked.name], capture_output=True)
    if result.returncode != 0:
        fail(f"{zopfli} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


def packed(data, zopfli):
    """Bytes gzipped: by zopfli where the build found it, which packs the
    module a sixteenth smaller than zlib's best; mtime 0 either way, so the
    same build gives the same file."""
    return zopflied(data, zopfli, "--gzip") if zopfli else gzip.compress(data, 9, mtime=0)


def deflated(data, zopfli):
    """Raw deflate, which the page's own small inflater reads at once."""
    if zopfli:
        return zopflied(data, zopfli, "--deflate")
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


def zlibbed(data, zopfli):
    """A PNG's zlib stream, by zopfli a tenth smaller."""
    return zopflied(data, zopfli, "--zlib") if zopfli else zlib.compress(data, 9)


def base85(data):
    """Four bytes in five characters, a twelfth shorter than base64: digits
    are the characters from "#" on without the backslash, none of which a
    JSON string escapes; the last group is cut to its bytes plus one."""
    def digit(d):
        code = d + 35
        return chr(code + 1 if code >= 92 else code)
    text = []
    for at in range(0, len(data), 4):
        group = data[at:at + 4]
        n = int.from_bytes(group.ljust(4, b"\0"), "big")
        digits = [digit(n // 85 ** k % 85) for k in range(4, -1, -1)]
        text.append("".join(digits[:len(group) + 1]))
    return "".join(text)


def strip_script(text):
    """Comments and indentation out: the script's own lines hold no comment
    after code and no text across lines."""
    lines = (line.strip() for line in text.splitlines())
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def minify(script, minifier):
    """esbuild, where the build found it, takes another quarter off the script;
    letters beyond ASCII stay as they are, shorter than their escapes."""
    if not minifier:
        return script
    result = subprocess.run([minifier, "--minify", "--charset=utf8", "--log-level=warning"], input=script.encode("utf-8"),
                            capture_output=True)
    if result.returncode != 0:
        fail(f"{minifier} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode("utf-8")


def joined(paths, minifier):
    """Script files in one scope, in the given order, minified."""
    return minify('"use strict";\n' + "\n".join(strip_script(open(path, encoding="utf-8").read()) for path in paths),
                  minifier)


def strip_style(text):
    return re.sub(r"/\*.*?\*/\s*", "", text, flags=re.S)


def minify_style(style, minifier):
    """esbuild, where the build found it, writes the style shorter, in what
    the oldest browsers the page runs in read."""
    if not minifier:
        return style
    result = subprocess.run([minifier, "--loader=css", "--minify", "--target=chrome95,edge95,firefox113,safari16.4",
                             "--charset=utf8", "--log-level=warning"], input=style.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        fail(f"{minifier} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode("utf-8").rstrip("\n")


def sha256(text):
    return base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def main():
    parser = argparse.ArgumentParser()
    for option in ("ui", "strip-ui", "panel-ui", "ends-ui", "exciter-ui", "pointers-ui", "form-source", "ts", "wasm", "layout-wasm", "icon",
                   "template", "boot-script", "script", "controls-script", "style", "start-picture", "out"):
        parser.add_argument("--" + option, required=True, nargs="+" if option.endswith("script") else None)
    parser.add_argument("--minifier")
    parser.add_argument("--zopfli")
    args = parser.parse_args()

    size, point_size, widgets, tabstops = read_form(args.ui)
    plot_height = 2 * constant(args.form_source, "MidYAtStart")
    by_name = {w["name"]: w for w in widgets}
    plots = [by_name["PaintBox1"], by_name["PaintBox2"]]
    # Below the form the lesson strip, below the strip the time diagram.
    strip_size, strip_markup, strip_layout, strip_keys = part_below(args.strip_ui, "strip", plot_height)
    panel_size, panel_markup, panel_layout, _ = part_below(args.panel_ui, "timeDiagram", plot_height)
    ends_size, ends_markup, ends_layout, ends_keys = part_below(args.ends_ui, "twoEnds", plot_height)
    exciter_size, exciter_markup, exciter_layout, exciter_keys = part_below(args.exciter_ui, "exciter", plot_height)
    # The pointer diagram stands beside the time diagram's picture, where the rule puts it.
    pointers_size, pointers_markup, pointers_layout, _ = part_below(args.pointers_ui, "pointerDiagram", plot_height)
    for a, b, keys in (("the strip", "the panel of two ends", ends_keys), ("the strip", "the exciter's panel", exciter_keys),
                       ("the panel of two ends", "the exciter's panel", exciter_keys)):
        shared = (strip_keys if a == "the strip" else ends_keys).keys() & keys.keys()
        if shared:
            fail(f"{a} and {b} share the keys {sorted(shared)}")
    page = {
        "face": FACE,
        "size": size,
        "plots": [plot["rect"] for plot in plots],
        "plotHeight": plot_height,
        "fontSize": round(point_size * POINTS_TO_PIXELS, 3),
        "nodeLabels": NODE_LABELS,
        "strip": strip_size,
        "diagram": panel_size,
        "twoEnds": ends_size,
        "exciter": exciter_size,
        "pointerDiagram": pointers_size,
        # The keys of the strip and the parts below it, which work while their control is shown.
        "keys": {**strip_keys, **ends_keys, **exciter_keys},
    }
    # What the first frame needs, deflated in one piece, a sixth smaller than
    # apart: its script but for the loader and the inflater, the layout
    # rule's own small module, compiled at once, then the English texts.
    first_frame = joined(args.script, args.minifier)
    layout = open(args.layout_wasm, "rb").read()
    english = read_translations(args.ts, {"TForm1", "PlotDescription", "LessonStrip", "TimeDiagram", "TwoEndsPanel",
                                          "ExciterPanel", "PointerDiagram", "WorksheetExport"})
    page["scriptBytes"] = len(first_frame.encode("utf-8"))
    page["layoutBytes"] = len(layout)
    page["firstFrame"] = base85(deflated(first_frame.encode("utf-8") + layout
                                         + json.dumps(english, ensure_ascii=False, separators=(",", ":")).encode("utf-8"),
                                         args.zopfli))
    # The controls' script is needed only once the module is loaded: it
    # travels packed in front of the module, at a third of its size.
    controls = joined(args.controls_script, args.minifier)
    page["controlsBytes"] = len(controls.encode("utf-8"))
    page["packed"] = base85(packed(controls.encode("utf-8") + open(args.wasm, "rb").read(), args.zopfli))
    script = ("const PAGE = " + json.dumps(page, ensure_ascii=False, separators=(",", ":")) + ";\n"
              + joined(args.boot_script, args.minifier))
    script = script.replace("</script", "<\\/script")
    style = (strip_style(open(args.style, encoding="utf-8").read())
             + layout_style(widgets) + strip_layout + ends_layout + panel_layout + exciter_layout + pointers_layout
             + start_picture(args.start_picture, plots, widgets, plot_height, args.zopfli))
    style = minify_style(style.replace("FACE", "#%06x" % FACE), args.minifier)
    icon = "data:image/png;base64," + base64.b64encode(open(args.icon, "rb").read()).decode("ascii")
    csp = ("default-src 'none'; "
           f"script-src 'sha256-{sha256(script)}' 'sha256-{sha256(first_frame)}' 'sha256-{sha256(controls)}' "
           "'wasm-unsafe-eval'; "
           f"style-src 'sha256-{sha256(style)}'; "
           "img-src data:; base-uri 'none'; form-action 'none'")

    # Data for the portals, which no browser runs: the policy needs no hash of it.
    resource = json.dumps(learningresource.metadata(), ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    template = open(args.template, encoding="utf-8").read()
    out = (template.replace("@CSP@", csp)
           .replace("@RESOURCE@", resource)
           .replace("@ICON@", icon)
           .replace("@FORM@", form_markup(widgets, tabstops, plot_height) + "\n" + strip_markup + ends_markup
                     + panel_markup + exciter_markup + pointers_markup)
           .replace("@STYLE@", style)
           .replace("@SCRIPT@", script))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
