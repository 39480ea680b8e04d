#!/usr/bin/python3
"""The plots in a window with fewer device pixels than their pictures.

    smallplots.py PAGE UI_FILE

At each window size and device pixel ratio below one device pixel per plot
pixel, for both end types, the grid off and on, at the start and at the
flat moments: each plot shows, one to one on whole device pixels over its
canvas, a picture with every line of the core's picture: the whole frame, the
zero line across, every node line down, and each curve in every column it
is drawn in, in one 8-connected piece, or under a curve drawn after it where
the picture puts them in one screen pixel.
"""

import math

from rulecheck import HELPERS, expect, open_page, run

# (width, height, device pixel ratio): the smallest windows, in between, one
# just under the designed size, and screens with fewer device pixels than CSS ones.
WINDOWS = [(198, 186, 1), (200, 200, 1), (260, 200, 1), (330, 250, 1), (394, 290, 1), (395, 291, 0.75),
           (600, 450, 0.5)]
STEPS = [0, 11, 22]

# The plots' colours, lowest layer first, as they are drawn over one another:
# the trace, black lines, the envelope, the red and the blue wave, the sum.
LAYERS = [(176, 216, 176), (0, 0, 0), (144, 0, 144), (255, 0, 0), (0, 0, 255), (0, 128, 0)]
CURVES = {"PaintBox1": [(255, 0, 0), (0, 0, 255)], "PaintBox2": [(0, 128, 0)]}

# The core's picture of a plot, and what the screen shows over its canvas:
# the canvas laid over it, its rectangle and the plot's in device pixels.
READ = """((plot) => {
    const c = document.getElementById(plot), over = c.nextElementSibling;
    const index = plot === 'PaintBox1' ? 0 : 1;
    const w = core.vendrik_width(index), h = core.vendrik_height(index);
    const device = (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height].map((v) => v * devicePixelRatio); };
    const shown = over && over.localName === 'canvas' && !over.id && !over.hidden;
    return {picture: [w, h, Array.from(new Uint8Array(core.memory.buffer, core.vendrik_pixels(index), w * h * 4))],
            shown: shown ? [over.width, over.height, Array.from(over.getContext('2d').getImageData(0, 0, over.width, over.height).data)] : null,
            plot: device(c), over: shown ? device(over) : null};
})"""


def layer(rgb):
    return LAYERS.index(rgb) + 1 if rgb in LAYERS else 0


def colours(w, h, data):
    return [[tuple(data[(y * w + x) * 4:(y * w + x) * 4 + 3]) for x in range(w)] for y in range(h)]


def pieces(marked):
    """Pieces of the marked (x, y), neighbours across corners joined."""
    left, count = set(marked), 0
    while left:
        count += 1
        todo = [left.pop()]
        while todo:
            x, y = todo.pop()
            for n in [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]:
                if n in left:
                    left.remove(n)
                    todo.append(n)
    return count


def faults(picture, shown, place, curves):
    """What the shown plot lost of the picture's lines; place is where the
    picture lies on it: its corner (x, y) and shown pixels per picture pixel."""
    W, H, source = picture
    w, h, screen = shown
    ox, oy, scale = place
    at_x = lambda x: min(w - 1, math.floor(x * scale + ox))
    at_y = lambda y: min(h - 1, math.floor(y * scale + oy))
    out = []
    drawn = lambda rgb: layer(rgb) > 0
    for x in range(w):
        for y in (0, h - 1):
            if not drawn(screen[y][x]):
                out.append(f"frame missing at ({x}, {y})")
    for y in range(h):
        for x in (0, w - 1):
            if not drawn(screen[y][x]):
                out.append(f"frame missing at ({x}, {y})")
    # The zero line and the node lines, as the picture has them: drawn right across, right down.
    for row in [y for y in range(1, H - 1) if all(drawn(source[y][x]) for x in range(W))]:
        y = at_y(row)
        out += [f"zero line {row} missing at ({x}, {y})" for x in range(w) if not drawn(screen[y][x])]
    for column in [x for x in range(1, W - 1) if all(drawn(source[y][x]) for y in range(H))]:
        x = at_x(column)
        out += [f"node line {column} missing at ({x}, {y})" for y in range(h) if not drawn(screen[y][x])]
    for k, curve in enumerate(curves):
        picture_pixels = [(x, y) for y in range(H) for x in range(1, W - 1) if source[y][x] == curve]
        shown_pixels = {(x, y) for y in range(h) for x in range(w) if screen[y][x] == curve}
        for x, y in picture_pixels:
            at = (at_x(x), at_y(y))
            if screen[at[1]][at[0]] not in curves[k:]:
                out.append(f"curve {curve} at ({x}, {y}) lost at {at}")
            shown_pixels.add(at)
        columns = {at_x(x) for x, _ in picture_pixels} - {0, w - 1}
        out += [f"curve {curve} missing in column {x}" for x in sorted(columns)
                if not any(p[0] == x for p in shown_pixels)]
        if pieces(shown_pixels) > pieces(picture_pixels):
            out.append(f"curve {curve} in {pieces(shown_pixels)} pieces, drawn in {pieces(picture_pixels)}")
    return out


def every_line_in_small_windows(browser):
    for width, height, ratio in WINDOWS:
        for end_type in (0, 1):
            page = open_page(browser, width, height)
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
            # Opened anew at that ratio, which a window's resize alone does not change.
            page.eval("window.before = true")
            page.send("Page.reload")
            page.wait_for(f"!window.before && devicePixelRatio === {ratio} && document.body && document.body.dataset.ready === '1'")
            page.eval(HELPERS)
            if end_type == 1:
                page.click(*page.eval("probe.centre('RadioGroup1')"))
            done = 0
            for steps in STEPS:
                while done < steps:
                    page.click(*page.eval("probe.centre('Button3')"))
                    done += 1
                for grid in (False, True):
                    if page.eval("document.querySelector('#Gitter input').checked") != grid:
                        page.click(*page.eval("probe.centre('Gitter')"))
                    at = f"{width}x{height} at {ratio}, end type {end_type}, grid {grid}, {steps} steps"
                    # The layout and the canvases follow the new metrics by the next frame.
                    page.eval("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")
                    for plot, curves in CURVES.items():
                        read = page.eval(f"{READ}('{plot}')")
                        W, H, source = read["picture"]
                        px, py, pw, ph = read["plot"]
                        expect(read["shown"] is not None, f"{at}: {plot} on {pw:.2f}x{ph:.2f} device pixels, nothing laid over it")
                        w, h, screen = read["shown"]
                        ox, oy, ow, oh = read["over"]
                        # Whole device pixels, one to one, from the first the plot
                        # touches to the last.
                        expect(all(abs(a - b) < 0.02 for a, b in ((ox, math.floor(px + 1e-6)), (oy, math.floor(py + 1e-6)),
                                                                (ow, w), (oh, h), (ox + ow, math.ceil(px + pw - 1e-6)),
                                                                (oy + oh, math.ceil(py + ph - 1e-6)))),
                               f"{at}: {plot} at {[px, py, pw, ph]}, {w}x{h} pixels laid over it at {[ox, oy, ow, oh]}")
                        lost = faults((W, H, colours(W, H, source)), (w, h, colours(w, h, screen)),
                                      (px - ox, py - oy, pw / W), curves)
                        expect(not lost, f"{at}: {plot}: {lost[:1]} and {len(lost) - 1} more")
            page.close()


if __name__ == "__main__":
    run([every_line_in_small_windows])
