#!/usr/bin/python3
"""The page's geometry at every scale it takes, from the smallest window it
shrinks into up to full-screen sizes, in one page load.

    scalesweep.py PAGE UI_FILE [DESKTOP_TOOL]

At each window size: in a window smaller than the form, the form keeps one
uniform factor that fits it, and every control, text box and plot is its
1x rectangle times that factor; in a larger one the layout rule places them
(its own table test covers where). At every size what touches at 1x still
touches exactly; every caption and node label lies whole inside its box and
the window; the text is the .ui's point size at 96 dpi, grown by the
layout's text scale. At a subset of the sizes a screenshot
shows each plot's pixels as nearest-neighbour blocks of the canvas, with the
end bar right against it: every whole screen pixel is the plot's or the
bar's, so no gap and no plot column covered; only the one screen pixel an
edge falls inside may blend plot, bar and face.
"""

from rulecheck import NODE_LABELS, WIDTH, HEIGHT, expect, open_page, run, ui_form

# Widths giving factors every 0.01 from 0.5 to 4 (a tall window, so the width
# decides), a dense run near 1.0-1.2, and windows whose height decides.
FACTORS = sorted({round(0.5 + i / 100, 3) for i in range(351)} | {round(1 + i / 500, 3) for i in range(101)})
HEIGHT_LIMITED = [(1600, 150), (1600, 291), (1920, 1080), (2560, 1080), (800, 437)]
PIXEL_FACTORS = {f for f in FACTORS if round(f * 100) % 25 == 0 or 1.0 <= f <= 1.2 and round(f * 100) % 5 == 0}

# Everything the page measures at one size: the form, each box, each text's
# own extent (a range over its characters) and its font, node labels shown.
MEASURE = """(() => {
    const form = document.getElementById('form').getBoundingClientRect();
    const out = {inner: [innerWidth, innerHeight], form: [form.x, form.y, form.width, form.height], boxes: {}, texts: {}};
    const hidden = [];
    for (const el of document.querySelectorAll('#form [hidden]')) { if (el.id.startsWith('Label')) { hidden.push(el); el.hidden = false; } }
    for (const el of document.querySelectorAll('#form > [id], #form [id^=RadioGroup]')) {
        if (el.hidden || el.id === 'announce') continue;
        const r = el.getBoundingClientRect();
        out.boxes[el.id] = [r.x, r.y, r.width, r.height];
    }
    const texts = document.querySelectorAll('#form > button, #form > .label, #form .caption, #form .item > span');
    for (const el of texts) {
        const range = document.createRange();
        range.selectNodeContents(el);
        const r = range.getBoundingClientRect();
        const box = (el.closest('button, .label, .item, .caption')).getBoundingClientRect();
        const key = el.id || el.parentElement.id + '>span';
        out.texts[key] = {text: [r.x, r.y, r.width, r.height], box: [box.x, box.y, box.width, box.height],
                          font: parseFloat(getComputedStyle(el).fontSize),
                          scroll: [el.scrollWidth, el.clientWidth, el.scrollHeight, el.clientHeight]};
    }
    for (const el of hidden) el.hidden = true;
    return out;
})()"""

# Each screen pixel of a plot is one of the canvas pixels its extent covers;
# the end bar's pixels are its colour from the plot's last column on.
PIXEL_CHECK = """(async (png, clip, scale, plots) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.naturalWidth;
    scratch.height = image.naturalHeight;
    const ctx = scratch.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const shot = ctx.getImageData(0, 0, scratch.width, scratch.height).data;
    const at = (X, Y) => { const i = ((Y - clip.y) * scratch.width + (X - clip.x)) * 4; return [shot[i], shot[i + 1], shot[i + 2]]; };
    const problems = [];
    for (const [plotId, barId] of plots) {
        const c = document.getElementById(plotId);
        const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const bar = getComputedStyle(document.getElementById(barId)).backgroundColor.match(/\\d+/g).map(Number);
        const p = c.getBoundingClientRect();
        const b = document.getElementById(barId).getBoundingClientRect();
        const face = getComputedStyle(document.getElementById('form')).backgroundColor.match(/\d+/g).map(Number);
        const same = (a, q) => a[0] === q[0] && a[1] === q[1] && a[2] === q[2];
        const source = (X, x0, n) => {
            const lo = Math.floor((X - x0) / scale + 1e-9), hi = Math.floor((X + 1 - x0) / scale - 1e-9);
            return [Math.max(0, lo), Math.min(n - 1, hi)];
        };
        const core = (u, v) => { const i = (v * c.width + u) * 4; return [data[i], data[i + 1], data[i + 2]]; };
        for (let Y = Math.ceil(p.y); Y < Math.floor(p.y + p.height); Y += 3) {
            const [v0, v1] = source(Y, p.y, c.height);
            for (let X = Math.ceil(p.x); X < Math.floor(b.x + b.width); ++X) {
                const got = at(X, Y);
                const candidates = [];
                if (X < p.x + p.width) {
                    const [u0, u1] = source(X, p.x, c.width);
                    for (let u = u0; u <= u1; ++u) for (let v = v0; v <= v1; ++v) candidates.push(core(u, v));
                }
                if (X + 1 > b.x) candidates.push(bar);
                // An edge inside a screen pixel blends plot, bar and the face under them there;
                // every whole pixel is the plot's or the bar's own.
                const edge = (X < b.x && b.x < X + 1) || (X < p.right && p.right < X + 1);
                const blend = [...candidates, face];
                const between = (q) => [0, 1, 2].every((k) => Math.min(...blend.map((c) => c[k])) <= q[k] && q[k] <= Math.max(...blend.map((c) => c[k])));
                if (!candidates.some((q) => same(q, got)) && !(edge && between(got))) {
                    problems.push(`${plotId} screen (${X}, ${Y}) is ${got}, not one of ${JSON.stringify(candidates)}`);
                    break;
                }
            }
            if (problems.length > 3) break;
        }
    }
    return problems;
})"""


def close(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def touching_pairs(boxes):
    """Boxes that share an edge at 1x, left-right or top-bottom."""
    pairs = []
    for a, (ax, ay, aw, ah) in boxes.items():
        for b, (bx, by, bw, bh) in boxes.items():
            if a != b and ax + aw == bx and min(ay + ah, by + bh) > max(ay, by):
                pairs.append((a, b, "x"))
            if a != b and ay + ah == by and min(ax + aw, bx + bw) > max(ax, bx):
                pairs.append((a, b, "y"))
    return pairs


def check_size(page, width, height, base, pairs, font_px, pixels):
    # One round trip: the new size, the frame after the page fitted itself, the measures.
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    m = page.eval(f"""new Promise((resolve) => {{
        const measure = () => requestAnimationFrame(() => requestAnimationFrame(() => resolve({MEASURE})));
        const wait = () => (innerWidth === {width} && innerHeight === {height} ? measure() : setTimeout(wait, 2));
        wait();
    }})""")
    scale = min(width / WIDTH, height / HEIGHT)
    where = f"window {width}x{height} (factor {scale:.4f})"
    shrunk = scale < 1
    text_scale, plot_scale = page.eval("[textScale, scale]")
    # The form's corner: where the upper plot's designed corner lands.
    px, py = m["boxes"]["PaintBox1"][:2]
    fx, fy = px - base["boxes"]["PaintBox1"][0] * text_scale, py - base["boxes"]["PaintBox1"][1] * text_scale
    fw, fh = width - fx, height - fy
    if shrunk:
        fw, fh = WIDTH * scale, HEIGHT * scale
        expect(text_scale == plot_scale == scale, f"{where}: text {text_scale}, plots {plot_scale}, not one factor")
        expect(fx >= -0.5 and fy >= -0.5 and fx + fw <= width + 0.5 and fy + fh <= height + 0.5
               and abs(fx - (width - fw) / 2) <= 1 and abs(fy - (height - fh) / 2) <= 1,
               f"{where}: form not centred whole in the window: {[fx, fy, fw, fh]}")
        for name, (x, y, w, h) in base["boxes"].items():
            want = [fx + x * scale, fy + y * scale, w * scale, h * scale]
            # Laid out in CSS pixels, each edge on the browser's 1/64 px grid; a
            # box as large as its text (labels, captions) as the font sets it.
            got = m["boxes"][name]
            text_sized = name.startswith("Label") or name.endswith("Title")
            expect(close(got[:2], want[:2], 0.01 + 2 / 64) and
                   (close(got[2:], want[2:], 1 + 0.03 * max(want[2:])) if text_sized else close(got[2:], want[2:], 0.01 + 2 / 64)),
                   f"{where}: {name} at {got}, 1x times the factor {want}")
    else:
        fx, fy, fw, fh = 0, 0, width, height
        for name, (x, y, w, h) in m["boxes"].items():
            expect(x >= -0.01 and y >= -0.01 and x + w <= width + 0.01 and y + h <= height + 0.01,
                   f"{where}: {name} at {[x, y, w, h]} outside the window")
    scale = plot_scale
    for a, b, axis in pairs:
        ra, rb = m["boxes"][a], m["boxes"][b]
        gap = rb[0] - (ra[0] + ra[2]) if axis == "x" else rb[1] - (ra[1] + ra[3])
        # Within the browser's 1/64 px layout grid, on which each edge lies.
        expect(abs(gap) < 1 / 64 + 1e-3, f"{where}: {a} and {b} touch at 1x, here {gap:+.4f} px apart")
    for name, t in m["texts"].items():
        tx, ty, tw, th = t["text"]
        bx, by, bw, bh = t["box"]
        # A text's range is the font's whole ascent and descent, which may
        # stand out of a label's line box by less than a pixel above.
        slack = max(scale, 1)
        expect(tx >= bx - 0.01 and ty >= by - slack and tx + tw <= bx + bw + 0.01 and ty + th <= by + bh + slack,
               f"{where}: text of {name} {t['text']} outside its box {t['box']}")
        expect(by + bh <= fy + fh + 0.01 and bx + bw <= fx + fw + 0.01, f"{where}: {name} {t['box']} outside the form")
        sw, cw, sh, ch = t["scroll"]
        expect(sw <= cw and sh <= ch, f"{where}: {name} clipped: scroll {sw}x{sh} in {cw}x{ch}")
        expect(abs(t["font"] - font_px * text_scale) < 0.01,
               f"{where}: {name} at {t['font']} px, the .ui says {font_px:.3f} times {text_scale}")
        # Text set at a font size, not a scaled picture of it: as large within a
        # pixel or so (its height is the font's whole pixels).
        want = base["texts"][name]["text"]
        expect(abs(tw - want[2] * text_scale) < 1 + 0.03 * tw and abs(th - want[3] * text_scale) < 1.5 + 0.03 * th,
               f"{where}: {name}'s text {tw:.2f}x{th:.2f}, 1x times the text scale "
               f"{want[2] * text_scale:.2f}x{want[3] * text_scale:.2f}")
    if pixels:
        x0 = int(m["boxes"]["PaintBox1"][0]) - 2
        y0 = int(m["boxes"]["PaintBox1"][1]) - 2
        right = m["boxes"]["Panel1"][0] + m["boxes"]["Panel1"][2] + 2
        bottom = m["boxes"]["PaintBox2"][1] + m["boxes"]["PaintBox2"][3] + 2
        clip = {"x": x0, "y": y0, "width": int(right - x0) + 1, "height": int(bottom - y0) + 1}
        png = page.send("Page.captureScreenshot", {"format": "png", "clip": {**clip, "scale": 1}})["data"]
        problems = page.eval(f"{PIXEL_CHECK}({png!r}, {clip}, {scale}, [['PaintBox1', 'Panel1'], ['PaintBox2', 'Panel2']])")
        expect(problems == [], f"{where}: " + "; ".join(problems))


def every_scale(browser):
    point_size, _ = ui_form()
    font_px = point_size * 96 / 72
    page = open_page(browser)
    # The grid on, so the plots show every line they can.
    page.eval("document.querySelector('#Gitter input').click(), true")
    base = page.eval(MEASURE)
    fx, fy = base["form"][:2]
    base["boxes"] = {n: [x - fx, y - fy, w, h] for n, (x, y, w, h) in base["boxes"].items()}
    base["texts"] = {n: {**t, "text": [t["text"][0] - fx, t["text"][1] - fy, *t["text"][2:]]} for n, t in base["texts"].items()}
    controls = {n: b for n, b in base["boxes"].items() if not n.startswith("RadioGroup") and n not in NODE_LABELS}
    pairs = touching_pairs(controls)
    for plot, bar in (("PaintBox1", "Panel1"), ("PaintBox2", "Panel2")):
        expect((plot, bar, "x") in pairs, f"{plot} and {bar} do not touch at 1x: {pairs}")
    sizes = [(round(WIDTH * f), round(HEIGHT * f) + 40, f in PIXEL_FACTORS) for f in FACTORS]
    sizes += [(w, h, True) for w, h in HEIGHT_LIMITED]
    for width, height, pixels in sizes:
        check_size(page, width, height, base, pairs, font_px, pixels)
    page.close()


if __name__ == "__main__":
    run([every_scale])
