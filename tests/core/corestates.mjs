// Runs the table of plot states through the core compiled to WebAssembly
// and prints one line per state: its name and the SHA-256 of the plots'
// RGBA pixels (with the time diagram and the resonance curve where shown).
// The native side prints the same table; the two must match.
// Usage: node corestates.mjs vendrik.wasm <face colour as 0xRRGGBB>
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
const digest = () => createHash('sha256').update(plotBytes(0)).update(plotBytes(1)).digest('hex');

// As a window starts: the first repaint, then the platform paints both
// plots; then the end type and the grid as the user chose them.
const startAs = (endType, grid) => {
    core.vendrik_create(Number(faceText), 256, 100, 256, 100, 0);
    core.vendrik_paint(0, 0);
    core.vendrik_painted(0);
    core.vendrik_painted(1);
    if (endType !== 0)
        core.vendrik_apply_end_type(0, endType);
    if (grid)
        core.vendrik_show_grid(grid, endType);
};

const lines = [];
for (const endType of [0, 1]) {
    for (const grid of [0, 1]) {
        startAs(endType, grid);
        const name = `end ${endType} grid ${grid}`;
        lines.push(`${name} start ${digest()}`);
        for (let step = 1; step <= 86; ++step) {
            core.vendrik_step(1, grid, endType);
            lines.push(`${name} forward ${step} ${digest()}`);
        }
        for (let step = 1; step <= 86; ++step) {
            core.vendrik_step(0, grid, endType);
            lines.push(`${name} backward ${step} ${digest()}`);
        }
    }
}
// The lesson strip's states, as the native side's LessonCases: options,
// tempo and trace, run forward and back by ticks, then a step either way.
const lessonTicks = 25;
for (const [bits, tempo, endType, grid] of [[22, 4, 0, 1], [47, 10, 1, 0], [63, 1, 1, 1], [39, 4, 0, 0]]) {
    startAs(endType, grid);
    core.vendrik_set_options(bits);
    core.vendrik_paint(grid, endType);
    core.vendrik_set_tempo(tempo);
    const name = `lesson ${bits} tempo ${tempo} end ${endType} grid ${grid}`;
    lines.push(`${name} start ${digest()}`);
    for (const forward of [1, 0]) {
        for (let tick = 1; tick <= lessonTicks; ++tick) {
            core.vendrik_set_run_forward(forward);
            core.vendrik_run_tick(grid, endType);
            lines.push(`${name} ${forward ? 'forward' : 'backward'} tick ${tick} ${digest()}`);
        }
    }
    for (const forward of [1, 0]) {
        core.vendrik_step(forward, grid, endType);
        lines.push(`${name} ${forward ? 'forward' : 'backward'} step ${digest()}`);
    }
}
// The standing wave forming from rest with the measuring point, as the
// native side's FormationCases: its time diagram is the third picture.
const digestWithTime = () =>
    createHash('sha256').update(plotBytes(0)).update(plotBytes(1)).update(plotBytes(2)).digest('hex');
const formationSteps = 180;
const formationTicks = 30;
for (const [endType, grid, probe, tempo] of [[0, 1, 160, 4], [1, 0, 100, 10]]) {
    startAs(endType, grid);
    core.vendrik_set_formation(1, grid, endType);
    core.vendrik_set_probe(1, probe);
    core.vendrik_paint(grid, endType);
    core.vendrik_set_tempo(tempo);
    const name = `forming end ${endType} grid ${grid} probe ${probe} tempo ${tempo}`;
    lines.push(`${name} start ${digestWithTime()}`);
    for (const forward of [1, 0]) {
        for (let step = 1; step <= formationSteps + (forward ? 0 : 2); ++step) {
            core.vendrik_step(forward, grid, endType);
            lines.push(`${name} ${forward ? 'forward' : 'backward'} step ${step} ${digestWithTime()}`);
        }
    }
    for (const forward of [1, 0]) {
        for (let tick = 1; tick <= formationTicks; ++tick) {
            core.vendrik_set_run_forward(forward);
            core.vendrik_run_tick(grid, endType);
            lines.push(`${name} ${forward ? 'forward' : 'backward'} tick ${tick} ${digestWithTime()}`);
        }
    }
}
// "Zwei Enden" with the measuring point, as the native side's TwoEndsCases:
// steps forward past a cycle's middle, ticks of a run either way, steps back
// past the start.
const twoEndsSteps = 60;
const twoEndsTicks = 25;
for (const [left, right, mode, grid, probe, tempo] of [[0, 0, 1, 1, 128, 1], [0, 0, 6, 0, 100, 4],
                                                       [0, 1, 3, 1, 40, 10], [1, 1, 2, 1, 200, 1]]) {
    startAs(right, grid);
    core.vendrik_set_two_ends(1, left, mode, grid, right);
    core.vendrik_set_probe(1, probe);
    core.vendrik_paint(grid, right);
    core.vendrik_set_tempo(tempo);
    const name = `two ends ${left}-${right} mode ${mode} grid ${grid} probe ${probe} tempo ${tempo}`;
    lines.push(`${name} start ${digestWithTime()}`);
    for (let step = 1; step <= twoEndsSteps; ++step) {
        core.vendrik_step(1, grid, right);
        lines.push(`${name} forward step ${step} ${digestWithTime()}`);
    }
    for (const forward of [1, 0]) {
        for (let tick = 1; tick <= twoEndsTicks; ++tick) {
            core.vendrik_set_run_forward(forward);
            core.vendrik_run_tick(grid, right);
            lines.push(`${name} ${forward ? 'forward' : 'backward'} tick ${tick} ${digestWithTime()}`);
        }
    }
    for (let step = 1; step <= twoEndsSteps + 5; ++step) {
        core.vendrik_step(0, grid, right);
        lines.push(`${name} backward step ${step} ${digestWithTime()}`);
    }
}
// "Erreger" with the measuring point and the resonance curve, as the native
// side's ExciterCases: steps from rest, ticks either way at the tempo and
// "Zeitraffer", then steps back to rest and against it.
const digestWithCurve = () => createHash('sha256').update(plotBytes(0)).update(plotBytes(1)).update(plotBytes(2))
    .update(plotBytes(3)).digest('hex');
for (const [left, right, frequency, damping, grid, probe, tempo, fast, steps, forwardTicks, backwardTicks,
            backwardSteps] of [[0, 0, 200, 15, 1, 128, 1, 0, 230, 10, 10, 20], [0, 1, 215, 15, 0, 64, 4, 0, 120, 25, 25, 10],
                               [0, 0, 300, 2, 1, 200, 1, 1, 40, 25, 10, 10], [1, 1, 650, 30, 0, 10, 10, 1, 3, 0, 12, 2]]) {
    startAs(right, grid);
    core.vendrik_set_two_ends(1, left, 1, grid, right);
    core.vendrik_set_exciter(1, frequency, damping, grid, right);
    core.vendrik_set_probe(1, probe);
    core.vendrik_paint(grid, right);
    core.vendrik_set_tempo(tempo);
    core.vendrik_set_fast_forward(fast);
    const name = `exciter ${left}-${right} f ${frequency} d ${damping} grid ${grid} probe ${probe} tempo ${tempo} fast ${fast}`;
    lines.push(`${name} start ${digestWithCurve()}`);
    for (let step = 1; step <= steps; ++step) {
        core.vendrik_step(1, grid, right);
        lines.push(`${name} forward step ${step} ${digestWithCurve()}`);
    }
    for (const forward of [1, 0]) {
        for (let tick = 1; tick <= (forward ? forwardTicks : backwardTicks); ++tick) {
            core.vendrik_set_run_forward(forward);
            core.vendrik_run_tick(grid, right);
            lines.push(`${name} ${forward ? 'forward' : 'backward'} tick ${tick} ${digestWithCurve()}`);
        }
    }
    for (let step = 1; step <= backwardSteps; ++step) {
        core.vendrik_step(0, grid, right);
        lines.push(`${name} backward step ${step} ${digestWithCurve()}`);
    }
}
process.stdout.write(lines.join('\n') + '\n');
