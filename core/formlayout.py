#!/usr/bin/env python3
"""Writes formlayoutdata.h: the designed rectangles of the form, the lesson
strip, the time diagram, the panel of "Zwei Enden", the exciter's and the
pointer diagram, read from their .ui files, so that the layout rule starts from the designer's places and nobody
types them twice; and how they group as designed (a bevel and what it
frames, the strip's and the panel's columns, the plots with their end bars
and node labels), worked out here once rather than in every page that
loads the rule. A widget whose property standsIn names another part's form
stands there, in its coordinates, and is shown with its own part (the
left end bars of "Zwei Enden", beside the plots). One whose property
shownWith names another part's form is shown with that part, in its own
form; where it has the place of one of its form's widgets, it stands there
instead of that one (the exciter's box in the strip, for "Aufbau").

    formlayout.py --ui tform1.ui lessonstrip.ui timediagram.ui twoendspanel.ui exciterpanel.ui pointerdiagram.ui
                  --form-source tform1.cpp --group-source tradiogroup.cpp --out formlayoutdata.h
"""

import argparse
import re
import sys
import xml.etree.ElementTree as ET

KINDS = {"TPaintBox": "Plot", "QPushButton": "Button", "TRadioGroup": "RadioGroup", "QCheckBox": "CheckBox",
         "QSlider": "Slider"}


def prop(widget, name):
    return next((p for p in widget.findall("property") if p.get("name") == name), None)


def kind_of(w):
    cls = w.get("class")
    if cls == "QLabel":
        wrap = prop(w, "wordWrap")
        return "WrapLabel" if wrap is not None and wrap.find("bool").text == "true" else "Label"
    if cls == "QFrame":
        # A filled frame is an end bar beside a plot, else a bevel round a group.
        filled = any(c.get("role") == "Window" for c in w.iter("colorrole"))
        return "EndBar" if filled else "Bevel"
    if cls not in KINDS:
        sys.exit(f"formlayout.py: no kind for {cls}")
    return KINDS[cls]


def constant(path, name):
    match = re.search(r"constexpr\s+int\s+" + name + r"\s*=\s*(\d+)\s*;", open(path, encoding="utf-8").read())
    if not match:
        sys.exit(f"formlayout.py: no constant {name} in {path}")
    return int(match.group(1))


def inside(a, b):
    return b[0] <= a[0] and a[0] + a[2] <= b[0] + b[2] and b[1] <= a[1] and a[1] + a[3] <= b[1] + b[3]


def bounds(rects):
    x0, y0 = min(r[0] for r in rects), min(r[1] for r in rects)
    return [x0, y0, max(r[0] + r[2] for r in rects) - x0, max(r[1] + r[3] for r in rects) - y0]


def columns(indices, widgets):
    """Controls whose places overlap side to side, left to right."""
    result, right = [], -1
    for i in sorted(indices, key=lambda i: widgets[i]["rect"][0]):
        x, _, width, _ = widgets[i]["rect"]
        if not result or x >= right:
            result.append([])
            right = 0
        result[-1].append(i)
        right = max(right, x + width)
    return result


def groups(widgets, part_sizes):
    """{name: [(group name, part, frame, members, box)]} of the designed form."""
    def top_down(members):
        return sorted(members, key=lambda i: (widgets[i]["rect"][1], widgets[i]["rect"][0]))

    # The widgets of a part as its own .ui file holds them.
    of = lambda part: [i for i, w in enumerate(widgets) if w["part"] == part and w["home"] == part]
    bevels = sorted((i for i in of(0) if widgets[i]["kind"] == "Bevel"), key=lambda i: widgets[i]["rect"][1])
    form = []
    for b in bevels:
        members = [i for i in of(0) if i != b and inside(widgets[i]["rect"], widgets[b]["rect"])]
        form.append((widgets[b]["name"], 0, b, top_down(members), widgets[b]["rect"]))
    grouped = {i for g in form for i in g[3]} | set(bevels)
    # The plots and what stands round them, some shown only with another part.
    block = [i for i, w in enumerate(widgets) if w["home"] == 0 and i not in grouped]

    def framed_columns(part):
        frame = next(i for i in of(part) if widgets[i]["kind"] == "Bevel")
        return frame, [(widgets[c[0]]["name"], part, -1, top_down(c), bounds([widgets[i]["rect"] for i in c]))
                       for c in columns([i for i in of(part) if i != frame], widgets)]

    strip_frame, strip = framed_columns(1)
    ends_frame, ends = framed_columns(3)
    def plot_and_columns(part):
        """A part with a picture and its caption, and its controls' columns."""
        plot = next(i for i in of(part) if widgets[i]["kind"] == "Plot")
        controls, caption = [], None
        for c in columns(of(part), widgets):
            if plot in c:
                caption = next(i for i in c if i != plot)
            else:
                controls.append((widgets[c[0]]["name"], part, -1, top_down(c), bounds([widgets[i]["rect"] for i in c])))
        return plot, caption, controls

    time_plot, time_caption, probe = plot_and_columns(2)
    resonance_plot, resonance_caption, exciter = plot_and_columns(4)
    pointer_plot, pointer_caption, _ = plot_and_columns(5)
    whole = lambda name, part, frame: [(name, part, frame, top_down([i for i in of(part) if i != frame]),
                                        [0, 0, *part_sizes[part]])]
    # Shown with another part, in the place of one of its own form's widgets.
    instead = [(i, next(k for k in of(w["home"]) if widgets[k]["rect"] == w["rect"]))
               for i, w in enumerate(widgets) if w["shownWith"]]
    return {"FormGroups": form, "StripGroups": strip, "ProbeGroups": probe, "TwoEndsGroups": ends,
            "ExciterGroups": exciter, "StripWhole": whole("strip", 1, strip_frame),
            "DiagramWhole": whole("timeDiagram", 2, -1), "TwoEndsWhole": whole("twoEnds", 3, ends_frame),
            "ExciterWhole": whole("exciter", 4, -1)}, \
        {"PlotBlock": block, "TimePlot": time_plot, "TimeCaption": time_caption, "StripFrame": strip_frame,
         "TwoEndsFrame": ends_frame, "ResonancePlot": resonance_plot, "ResonanceCaption": resonance_caption,
         "PointerPlot": pointer_plot, "PointerCaption": pointer_caption, "Instead": instead}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ui", nargs=6, required=True)
    parser.add_argument("--form-source", required=True)
    parser.add_argument("--group-source", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    lines = ["// Generated by core/formlayout.py from the .ui files: the designed places.", "#pragma once", "",
             "namespace FormLayoutData {", ""]
    sizes, rows, widgets = [], [], []
    forms = [ET.parse(path).getroot().find("widget") for path in args.ui]
    form_names = [form.get("name") for form in forms]
    for file, form in enumerate(forms):
        rect = prop(form, "geometry").find("rect")
        sizes.append((int(rect.find("width").text), int(rect.find("height").text)))
        for w in form.findall("widget"):
            r = prop(w, "geometry").find("rect")
            x, y, width, height = (int(r.find(k).text) for k in ("x", "y", "width", "height"))
            items = prop(w, "items")
            count = len(list(items.iter("string"))) if items is not None else 0
            # Shown with its part, standing in another's place (in its coordinates).
            stands_in, shown_with = prop(w, "standsIn"), prop(w, "shownWith")
            for named in (stands_in, shown_with):
                if named is not None and named.find("string").text not in form_names:
                    sys.exit(f"formlayout.py: {w.get('name')} names no part")
            part = stands = file
            if stands_in is not None:
                stands = form_names.index(stands_in.find("string").text)
            if shown_with is not None:
                part = form_names.index(shown_with.find("string").text)
            widgets.append({"name": w.get("name"), "kind": kind_of(w), "part": part, "home": stands,
                            "rect": [x, y, width, height], "shownWith": shown_with is not None})
            rows.append(f'    {{"{w.get("name")}", FormLayout::Kind::{kind_of(w)}, {part}, {count}, '
                        f"{{{x}, {y}, {width}, {height}}}}},")
    lines.append(f"inline constexpr int PartSizes[{len(sizes)}][2] = {{" + ", ".join(f"{{{w}, {h}}}" for w, h in sizes) + "};")
    for name in ("ItemLeft", "CaptionHeight", "BottomMargin", "ItemHeight"):
        lines.append(f"inline constexpr int {name} = {constant(args.group_source, name)};")
    # The plots' pictures are twice the rope's rest line high, shorter than their boxes.
    lines.append(f"inline constexpr int PictureHeight = {2 * constant(args.form_source, 'MidYAtStart')};")
    lines += ["", "inline constexpr FormLayout::Designed Widgets[] = {"] + rows + ["};", ""]
    grouping, places = groups(widgets, sizes)
    members = []
    lines += ["struct Group", "{", "    const char *name;", "    std::int8_t part;", "    std::int8_t frame; // a bevel round it, or -1",
              "    std::int8_t first, count; // of Members, top down", "    FormLayout::Box box;", "    FormLayout::Box inner;",
              "};", ""]
    tables = []
    for table, entries in grouping.items():
        rows = []
        for name, part, frame, group_members, box in entries:
            inner = bounds([widgets[i]["rect"] for i in group_members])
            rows.append(f'    {{"{name}", {part}, {frame}, {len(members)}, {len(group_members)}, '
                        f'{{{", ".join(map(str, box))}}}, {{{", ".join(map(str, inner))}}}}},')
            members += group_members
        tables += [f"inline constexpr Group {table}[] = {{"] + rows + ["};"]
    lines.append("inline constexpr std::int8_t Members[] = {" + ", ".join(map(str, members)) + "};")
    lines += tables
    lines.append("inline constexpr std::int8_t PlotBlock[] = {" + ", ".join(map(str, places["PlotBlock"])) + "};")
    plots = [i for i in places["PlotBlock"] if widgets[i]["kind"] == "Plot"]
    plots.sort(key=lambda i: widgets[i]["rect"][1])
    for name, index in (("Plot1", plots[0]), ("Plot2", plots[1]), ("TimePlot", places["TimePlot"]),
                        ("TimeCaption", places["TimeCaption"]), ("StripFrame", places["StripFrame"]),
                        ("TwoEndsFrame", places["TwoEndsFrame"]), ("ResonancePlot", places["ResonancePlot"]),
                        ("ResonanceCaption", places["ResonanceCaption"]), ("PointerPlot", places["PointerPlot"]),
                        ("PointerCaption", places["PointerCaption"])):
        lines.append(f"inline constexpr int {name} = {index};")
    lines += ["// A widget shown with another part, and the one of its form whose place it takes.",
              "struct Instead", "{", "    std::int8_t widget, of;", "};",
              "inline constexpr Instead InsteadOf[] = {" + ", ".join(f"{{{a}, {b}}}" for a, b in places["Instead"]) + "};"]
    lines += ["", "}", ""]
    text = "\n".join(lines)
    try:
        if open(args.out, encoding="utf-8").read() == text:
            return
    except OSError:
        pass
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
