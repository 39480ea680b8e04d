// The pointers' states through the core compiled to WebAssembly, one line
// per state: its name and the SHA-256 of the plots' RGBA pixels with the
// time diagram, the pointer diagram and, with the exciter, the resonance
// curve. The native side prints the same table; the two must match.
// Usage: node pointerstates.mjs vendrik.wasm <face colour as 0xRRGGBB>
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';

const [wasmPath, faceText] = process.argv.slice(2);
const { instance } = await WebAssembly.instantiate(readFileSync(wasmPath), {});
const core = instance.exports;
core._initialize();

const plotBytes = (plot) => {
    const size = core.vendrik_width(plot) * core.vendrik_height(plot) * 4;
    return new Uint8Array(core.memory.buffer, core.vendrik_pixels(plot), size);
};
const digest = (plots) => {
    const hash = createHash('sha256');
    for (const plot of plots)
        hash.update(plotBytes(plot));
    return hash.digest('hex');
};

// As the native side's PointerCases: the experiment (0 "Ein Ende", 1 forming,
// 2 "Zwei Enden", 3 "Erreger"), its ends, mode or frequency, the grid, the
// point, the tempo, the strip's boxes, and the step at which "Zeiger" goes
// on; steps forward, ticks either way with "Zeiger" off and on again between,
// steps back.
const steps = 30;
const ticks = 15;
const cases = [[0, 0, 0, 0, 1, 160, 4, 7, 0], [1, 0, 1, 0, 0, 100, 10, 23, 5], [2, 0, 1, 3, 1, 40, 10, 7, 0],
               [2, 1, 1, 6, 0, 200, 1, 5, 3], [3, 0, 0, 200, 1, 128, 4, 7, 0], [3, 0, 1, 215, 0, 250, 1, 6, 12]];
const lines = [];
for (const [kind, left, right, choice, grid, probe, tempo, bits, onAt] of cases) {
    core.vendrik_create(Number(faceText), 256, 100, 256, 100, 0);
    core.vendrik_paint(0, 0);
    for (const plot of [0, 1, 2, 4])
        core.vendrik_painted(plot);
    if (right !== 0)
        core.vendrik_apply_end_type(0, right);
    if (grid)
        core.vendrik_show_grid(grid, right);
    if (kind === 1)
        core.vendrik_set_formation(1, grid, right);
    if (kind >= 2)
        core.vendrik_set_two_ends(1, left, kind === 2 ? choice : 1, grid, right);
    if (kind === 3)
        core.vendrik_set_exciter(1, choice, 15, grid, right);
    core.vendrik_set_options(bits);
    core.vendrik_set_probe(1, probe);
    core.vendrik_set_tempo(tempo);
    const plots = kind === 3 ? [0, 1, 2, 3, 4] : [0, 1, 2, 4];
    const setPointers = (on) => {
        core.vendrik_set_pointers(on);
        core.vendrik_paint(grid, right);
    };
    if (onAt === 0)
        setPointers(1);
    else
        core.vendrik_paint(grid, right);
    const name = `pointers ${kind} ${left}-${right} ${choice} grid ${grid} probe ${probe} tempo ${tempo} bits ${bits} on ${onAt}`;
    lines.push(`${name} start ${digest(plots)}`);
    for (let step = 1; step <= steps; ++step) {
        core.vendrik_step(1, grid, right);
        if (step === onAt)
            setPointers(1);
        lines.push(`${name} forward step ${step} ${digest(plots)}`);
    }
    for (const forward of [1, 0]) {
        for (let tick = 1; tick <= ticks; ++tick) {
            core.vendrik_set_run_forward(forward);
            core.vendrik_run_tick(grid, right);
            if (tick === 5)
                setPointers(0);
            if (tick === 7)
                setPointers(1);
            lines.push(`${name} ${forward ? 'forward' : 'backward'} tick ${tick} ${digest(plots)}`);
        }
    }
    for (let step = 1; step <= steps + 5; ++step) {
        core.vendrik_step(0, grid, right);
        lines.push(`${name} backward step ${step} ${digest(plots)}`);
    }
}
process.stdout.write(lines.join('\n') + '\n');
