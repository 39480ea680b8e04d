"""Whether a pupil can see and reach what the page shows, whatever drives the
browser: the page's boxes measured at the top and the bottom of its
scrolling in one evaluation, the faults found in them, and the page's own
layout rule asked for the window it is in."""

from pagecheck import CONTROLS, FINGER, PLOT_BOXES, STRIP_CONTROLS, STRIP_TEXTS, TEXTS, overlap

PLOTS = ("PaintBox1", "PaintBox2")


def shown(strip):
    """The form's parts a pupil sees and the controls among them."""
    ids = CONTROLS + TEXTS + PLOT_BOXES + (STRIP_CONTROLS + STRIP_TEXTS if strip else [])
    return ids, [id for id in ids if id in CONTROLS + STRIP_CONTROLS]


# In the page: each box (viewport CSS pixels) scrolled to the top and to the
# bottom, the bar the pinned plots stand on, and where the page was left.
MEASURE = """((ids) => {
    const s = document.scrollingElement, was = s.scrollTop;
    const rect = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
    const rects = () => Object.fromEntries(ids.map((id) => [id, rect(id)]));
    s.scrollTop = 0;
    const top = rects(), bar = rect('pinned');
    s.scrollTop = s.scrollHeight;
    const most = s.scrollTop, bottom = rects();
    s.scrollTop = was;
    return {top, bottom, most, bar, size: [innerWidth, innerHeight], page: [s.scrollWidth, s.scrollHeight],
            ratio: devicePixelRatio};
})"""


def measure(evaluate, ids):
    return evaluate(f"{MEASURE}({list(ids)})")


def reachable(box, most, height, covers):
    """Whether some scroll position in [0, most] shows the box (page
    coordinates) whole in a window of the height and clear of every cover
    (viewport boxes that stay put: the pinned plots and their bar)."""
    x, y, w, h = box
    low, high = max(0.0, y + h - height), min(most, y)
    if low > high + 0.01:
        return False
    # Scroll positions where a cover hides part of the box, as open intervals.
    hidden = sorted((y - (cy + ch), y + h - cy) for cx, cy, cw, ch in covers
                    if cw > 0 and ch > 0 and x < cx + cw - 0.01 and cx < x + w - 0.01)
    at = low
    for start, end in hidden:
        if start >= at - 0.01:
            break
        at = max(at, end)
    return at <= high + 0.01


def designed_touch(a, b, boxes, controls, rule, ratio):
    """Whether a text and a control overlap by no more than the designed
    pixel by which the texts under the run buttons touch them, which a
    mouse's form keeps at its text scale (within a device pixel)."""
    texts = TEXTS + STRIP_TEXTS
    if rule["touch"] or (a in texts) == (b in texts) or not (a in controls or b in controls):
        return False
    (ax, ay, aw, ah), (bx, by, bw, bh) = boxes[a], boxes[b]
    depth = min(min(ax + aw, bx + bw) - max(ax, bx), min(ay + ah, by + bh) - max(ay, by))
    return depth <= rule["text"] + 1 / ratio + 0.01


def reach_faults(m, controls, rule):
    """What keeps a pupil from a control or a plot in the measured page:
    anything outside the window or the page, two boxes over each other
    (but for a designed touch), a control no scrolling brings into view
    clear of the pinned plots, a plot that scrolls away, a control under a
    finger's size where the rule lays out for touch."""
    width, height = m["size"]
    most, top, bottom = m["most"], m["top"], m["bottom"]
    pinned = {id: box for id, box in top.items() if abs(box[1] - bottom[id][1]) < 0.01}
    moving = {id: box for id, box in top.items() if id not in pinned}
    faults = []
    if m["page"][0] > width + 0.5:
        faults.append(f"the page scrolls sideways ({m['page'][0]} wide in {width})")
    for id, (x, y, w, h) in pinned.items():
        if x < -0.01 or y < -0.01 or x + w > width + 0.01 or y + h > height + 0.01:
            faults.append(f"{id} at {[x, y, w, h]} stays outside the {width} x {height} window")
    covers = list(pinned.values()) + ([m["bar"]] if m["bar"][3] > 0 else [])
    for id, (x, y, w, h) in moving.items():
        if x < -0.01 or x + w > width + 0.01 or y < -0.01 or y + h > m["page"][1] + 0.01:
            faults.append(f"{id} at {[x, y, w, h]} outside the {width}-wide page")
        elif not reachable([x, y, w, h], most, height, covers):
            faults.append(f"{id} at {[x, y, w, h]} never in view clear of the plots (scrolls {most})")
    for group in (pinned, moving):
        names = list(group)
        faults += [f"{a} {group[a]} overlaps {b} {group[b]}" for i, a in enumerate(names) for b in names[i + 1:]
                   if overlap(group[a], group[b]) and not designed_touch(a, b, group, controls, rule, m["ratio"])]
    faults += [f"{id} scrolls out of view" for id in PLOTS if id in moving]
    if rule["touch"]:
        faults += [f"{id} is {top[id][2]} x {top[id][3]} CSS px" for id in controls
                   if top[id][2] < FINGER or top[id][3] < FINGER]
    return faults


# In the page: what its layout rule gives the window it is in, as the page
# asks it (the same numbers, so the label places the rule keeps stay the
# page's): upright or not, the text's and the plots' scale, touch, the pane that scrolls,
# and each widget's and radio item's box, unscrolled.
RULE = """(() => {
    const l = layoutModule(), touch = touchScreen();
    const at = l.vendrik_layout(innerWidth, innerHeight, devicePixelRatio || 1, touch ? 1 : 0, stripShown ? 1 : 0,
                                stripShown && diagramShown ? 1 : 0) / 8;
    const n = new Float64Array(l.memory.buffer), places = {};
    for (let k = 0, p = at + 10; k < n[at + 9]; ++k, p += 7)
        places[layoutNames[n[p]] + (n[p + 1] < 0 ? '' : n[p + 1])] = [n[p + 2], n[p + 3], n[p + 4], n[p + 5]];
    return {upright: n[at + 3] === 1, text: n[at], scale: n[at + 1], touch, pane: [n[at + 4], n[at + 5], n[at + 6], n[at + 7]], places};
})()"""


def rule_faults(rule, m, ids):
    """Where the page at the top of its scrolling does not show the boxes
    its rule gives (labels grow to their text, so only their corner)."""
    faults = []
    for id in ids:
        want, got = rule["places"].get(id), m["top"][id]
        if want is None:
            faults.append(f"the rule places no {id}")
            continue
        n = 2 if id.startswith("Label") or id.endswith("Title") or id.endswith("Caption") else 4
        if any(abs(a - b) > 0.05 for a, b in zip(got[:n], want[:n])):
            faults.append(f"{id} at {got}, the rule gives {want}")
    return faults
