// The states a latched run passes at a slow tempo, as the core compiled to
// WebAssembly draws them: from the start picture, one line per run tick.
// Each line is the tick's number, then for every column of the upper plot
// the rows where its pixel has the given colour (the blue wave's), joined
// by commas, or "-" where none has.
// Usage: node slowstates.mjs vendrik.wasm <tempo divisor> <ticks> <colour as 0xRRGGBB> <width> <height>
import { readFileSync } from 'node:fs';

const [wasmPath, tempoText, ticksText, colourText, widthText, heightText] = process.argv.slice(2);
const { instance } = await WebAssembly.instantiate(readFileSync(wasmPath), {});
const core = instance.exports;
core._initialize();

const colour = Number(colourText);
const wanted = [(colour >> 16) & 255, (colour >> 8) & 255, colour & 255];
// A face no wave is drawn in; the waves' pixels do not depend on it.
const face = 0xf0f0f0;

// As a shell starts: the first repaint, then both plots painted; then the
// tempo, and the run forward.
core.vendrik_create(face, Number(widthText), Number(heightText), Number(widthText), Number(heightText), 0);
core.vendrik_paint(0, 0);
core.vendrik_painted(0);
core.vendrik_painted(1);
core.vendrik_set_tempo(Number(tempoText));
core.vendrik_set_run_forward(1);

const width = core.vendrik_width(0);
const height = core.vendrik_height(0);
const line = (tick) => {
    // A view made anew each time: memory that grows leaves older views empty.
    const pixels = new Uint8Array(core.memory.buffer, core.vendrik_pixels(0), width * height * 4);
    const columns = [];
    for (let x = 0; x < width; ++x) {
        const rows = [];
        for (let y = 0; y < height; ++y) {
            const at = (y * width + x) * 4;
            if (pixels[at] === wanted[0] && pixels[at + 1] === wanted[1] && pixels[at + 2] === wanted[2])
                rows.push(y);
        }
        columns.push(rows.length ? rows.join(',') : '-');
    }
    return `${tick} ${columns.join(' ')}`;
};

const lines = [line(0)];
for (let tick = 1; tick <= Number(ticksText); ++tick) {
    core.vendrik_run_tick(0, 0);
    core.vendrik_painted(0);
    core.vendrik_painted(1);
    lines.push(line(tick));
}
process.stdout.write(lines.join('\n') + '\n');
