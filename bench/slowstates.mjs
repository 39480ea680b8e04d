// The states a latched run passes, as the core compiled to WebAssembly draws
// them: from the start picture, one line per run tick. Each line is the
// tick's number, then for each given colour in turn and every column of the
// upper plot the rows where its pixel has that colour, joined by commas, or
// "-" where none has.
// Usage: node slowstates.mjs vendrik.wasm <tempo divisor> <ticks> <colours as 0xRRGGBB[,0xRRGGBB...]>
//        <width> <height> [--two-ends LEFT,MODE] [--exciter FREQUENCY,DAMPING] [--probe COLUMN]
//        [--probe-at COLUMN] [--steps N] [--formation] [--pointers]
// --two-ends chooses "Zwei Enden" with that left end (0 fixed, 1 open) and
// mode first, --exciter then "Erreger" at that frequency (hundredths of f₁)
// and damping, --probe shows the measuring point where a pointer at COLUMN
// puts it (--probe-at exactly there, as a view does), --steps presses ">"
// N times first, --formation starts the run from the rope at rest ("Aufbau"),
// and --pointers shows "Zeiger", spaced as for plots at the designed size.
import { readFileSync } from 'node:fs';

const args = process.argv.slice(2);
const [wasmPath, tempoText, ticksText, coloursText, widthText, heightText] = args;
const option = (name) => args.indexOf(name, 6);
const { instance } = await WebAssembly.instantiate(readFileSync(wasmPath), {});
const core = instance.exports;
core._initialize();

const wanted = coloursText.split(',').map(Number).map((colour) => [(colour >> 16) & 255, (colour >> 8) & 255, colour & 255]);
// A face no wave is drawn in; the waves' pixels do not depend on it.
const face = 0xf0f0f0;
// The window's defaults: no grid, the fixed end.
const [gridOn, endType] = [0, 0];

// As a shell starts: the first repaint, then both plots painted; then the
// lesson's parts as the strip's boxes set them, the tempo, and the run forward.
core.vendrik_create(face, Number(widthText), Number(heightText), Number(widthText), Number(heightText), endType);
core.vendrik_paint(gridOn, endType);
core.vendrik_painted(0);
core.vendrik_painted(1);
if (option('--two-ends') >= 0) {
    const [leftEnd, mode] = args[option('--two-ends') + 1].split(',').map(Number);
    core.vendrik_set_two_ends(1, leftEnd, mode, gridOn, endType);
    if (core.vendrik_two_ends() !== 1 || core.vendrik_mode() !== mode)
        throw new Error('the core did not choose "Zwei Enden" with that mode');
}
if (option('--exciter') >= 0) {
    const [frequency, damping] = args[option('--exciter') + 1].split(',').map(Number);
    core.vendrik_set_exciter(1, frequency, damping, gridOn, endType);
    if (core.vendrik_exciter() !== 1 || core.vendrik_exciter_frequency() !== frequency
        || core.vendrik_exciter_damping() !== damping)
        throw new Error('the core did not choose "Erreger" at that frequency and damping');
}
if (option('--steps') >= 0) {
    for (let step = Number(args[option('--steps') + 1]); step > 0; --step)
        core.vendrik_step(1, gridOn, endType);
}
if (option('--probe') >= 0) {
    core.vendrik_set_probe(1, core.vendrik_probe_place(Number(args[option('--probe') + 1]), endType));
    core.vendrik_paint(gridOn, endType);
}
if (option('--probe-at') >= 0) {
    core.vendrik_set_probe(1, Number(args[option('--probe-at') + 1]));
    core.vendrik_paint(gridOn, endType);
}
if (option('--formation') >= 0)
    core.vendrik_set_formation(1, gridOn, endType);
if (option('--pointers') >= 0) {
    core.vendrik_set_pointers(1);
    core.vendrik_pointers_set_scale(1);
    core.vendrik_paint(gridOn, endType);
}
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
    for (const colour of wanted) {
        for (let x = 0; x < width; ++x) {
            const rows = [];
            for (let y = 0; y < height; ++y) {
                const at = (y * width + x) * 4;
                if (pixels[at] === colour[0] && pixels[at + 1] === colour[1] && pixels[at + 2] === colour[2])
                    rows.push(y);
            }
            columns.push(rows.length ? rows.join(',') : '-');
        }
    }
    return `${tick} ${columns.join(' ')}`;
};

const lines = [line(0)];
for (let tick = 1; tick <= Number(ticksText); ++tick) {
    core.vendrik_run_tick(gridOn, endType);
    core.vendrik_painted(0);
    core.vendrik_painted(1);
    lines.push(line(tick));
}
process.stdout.write(lines.join('\n') + '\n');
