"""What the page's tests share, whatever drives the browser: helpers put
into the page, and the plots on a screenshot compared with the core's pixels."""

# In the page: the core's buffers, each canvas's pixels, and the two compared.
# One expression, so every engine's evaluate takes it.
HELPERS = """
(window.t = {
    core(plot) {
        const c = plots[plot].canvas;
        return Array.from(new Uint8Array(core.memory.buffer, core.vendrik_pixels(plot), c.width * c.height * 4));
    },
    canvas(plot) {
        const c = plots[plot].canvas;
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
}, true)
"""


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
