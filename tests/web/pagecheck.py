"""What the page's tests share, whatever drives the browser: helpers put
into the page, and the plots on a screenshot compared with the core's pixels."""

import sys


class Failure(Exception):
    """A check of the page that did not hold."""


def waiting(condition, timeout):
    """A promise for the page that holds true once the JavaScript condition
    does, or false after timeout seconds."""
    return f"""new Promise((resolve) => {{
        const end = performance.now() + {timeout * 1000};
        const check = () => {{
            if ({condition}) resolve(true);
            else if (performance.now() > end) resolve(false);
            else setTimeout(check, 5);
        }};
        check();
    }})"""


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run_cases(cases, names, browser, errors=()):
    """Runs the named cases ({name: case}), or all of them, each with the
    browser, and closes it; exits with 1 when any failed. A case fails by a
    Failure or by one of the errors its driver raises."""
    failed = []
    try:
        for name in names or list(cases):
            try:
                cases[name](browser)
                print(f"PASS {name}", flush=True)
            except (Failure, *errors) as error:
                failed.append(name)
                print(f"FAIL {name}: {error}", flush=True)
    finally:
        browser.close()
    sys.exit(1 if failed else 0)


# In the page: the core's buffers, each canvas's pixels, and the two compared.
# One expression, so every engine's evaluate takes it.
HELPERS = """
(window.t = {
    core(plot) {
        const c = plotOf(plot).canvas;
        return Array.from(new Uint8Array(core.memory.buffer, core.vendrik_pixels(plot), c.width * c.height * 4));
    },
    canvas(plot) {
        const c = plotOf(plot).canvas;
        return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    },
    // The same as one string: a long array costs some drivers seconds.
    coreBase64(plot) {
        let text = '';
        for (const byte of t.core(plot)) text += String.fromCharCode(byte);
        return btoa(text);
    },
    same() { return [0, 1].every((p) => t.core(p).join() === t.canvas(p).join()); },
    // The picture the page's style shows under a canvas before the module has drawn.
    async startPicture(plot) {
        const c = plots[plot].canvas;
        const image = new Image();
        image.src = getComputedStyle(c).backgroundImage.replace(/^url\("?|"?\)$/g, '');
        await image.decode();
        const scratch = document.createElement('canvas');
        scratch.width = image.naturalWidth;
        scratch.height = image.naturalHeight;
        const context = scratch.getContext('2d');
        context.drawImage(image, 0, 0);
        return [image.naturalWidth, image.naturalHeight, Array.from(context.getImageData(0, 0, scratch.width, scratch.height).data)];
    },
    steps() { return facts().steps; },
    rect(id) { const r = document.getElementById(id).getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; },
    centre(id) { const [x, y, w, h] = t.rect(id); return [x + w / 2, y + h / 2]; },
    // Many boxes in one call: each call costs some drivers a round trip.
    rects(ids) { return Object.fromEntries(ids.map((id) => [id, t.rect(id)])); },
    // A caption cut off shows as content wider or higher than its box.
    whole(id) {
        const e = document.getElementById(id);
        const text = e.querySelector('span') || e;
        const box = e.getBoundingClientRect(), r = text.getBoundingClientRect();
        return e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1
            && r.left >= box.left - 0.5 && r.right <= box.right + 0.5;
    },
    scrolls() {
        return document.scrollingElement.scrollWidth > innerWidth || document.scrollingElement.scrollHeight > innerHeight
            || scrollX !== 0 || scrollY !== 0;
    },
}, true)
"""

# The upright form's parts: what a finger works, the texts beside them, the
# plots with their panels, and the node labels each end type shows with the grid.
CONTROLS = ["Button1", "Button2", "Button3", "Button4", "RadioGroup0", "RadioGroup1", "Gitter", "Ende"]
TEXTS = ["Label4", "Label5", "Label6", "Label7", "RadioGroupTitle"]
PLOT_BOXES = ["PaintBox1", "PaintBox2", "Panel1", "Panel2"]
NODE_LABELS = {0: ["Label1", "Label2", "Label3"], 1: ["Label8", "Label9", "Label10", "Label11"]}
# The lesson strip's parts: what a finger works and the texts beside them.
STRIP_CONTROLS = ["RunButton", "FormationBox", "TempoGroup0", "TempoGroup1", "TempoGroup2", "RedBox", "BlueBox",
                  "SumBox", "BelowBox", "EnvelopeBox", "TraceBox", "ProbeBox"]
STRIP_TEXTS = ["StripCaption", "TempoGroupTitle"]
# The time diagram's: its slider, its plot and its texts.
DIAGRAM_CONTROLS = ["ProbeSlider"]
DIAGRAM_PARTS = ["TimeCaption", "TimePlot", "ProbePlace", "ProbeMotion"]
FINGER = 44  # CSS pixels a side, the least a finger hits reliably


def overlap(a, b):
    return a[0] < b[0] + b[2] - 0.01 and b[0] < a[0] + a[2] - 0.01 and a[1] < b[1] + b[3] - 0.01 \
        and b[1] < a[1] + a[3] - 0.01


def layout_faults(boxes, width, height, controls=CONTROLS):
    """What is wrong with the boxes ({id: [x, y, w, h]}, CSS pixels) in a
    width x height window: a box outside it, one of the controls smaller
    than a finger, two boxes overlapping."""
    faults = [f"{id} at {tuple(box)} outside the window" for id, box in boxes.items()
              if box[0] < 0 or box[1] < 0 or box[0] + box[2] > width + 0.01 or box[1] + box[3] > height + 0.01]
    faults += [f"{id} is {boxes[id][2]} x {boxes[id][3]} CSS px" for id in controls
               if id in boxes and (boxes[id][2] < FINGER or boxes[id][3] < FINGER)]
    names = list(boxes)
    faults += [f"{a} overlaps {b}" for i, a in enumerate(names) for b in names[i + 1:] if overlap(boxes[a], boxes[b])]
    return faults


def plots_differ(rows, page_rect, core, scale, offset=(0, 0)):
    """Where a plot on a screenshot (rows of RGBA tuples) is not the core's
    pixels, each a scale x scale block, as a message; None where it is.
    page_rect is the plot's rectangle in the screenshot's pixels."""
    x0, y0, w, h = page_rect
    if x0 != int(x0) or y0 != int(y0):
        return f"not on whole pixels: {x0}, {y0}"
    width = int(w / scale)
    for y in range(int(h)):
        for x in range(int(w)):
            i = ((y // scale) * width + x // scale) * 4
            got = rows[int(y0) + y][int(x0) + x][:3]
            if got != tuple(core[i:i + 3]):
                return f"pixel ({x}, {y}) on screen {got} != core {tuple(core[i:i + 3])}"
    return None
