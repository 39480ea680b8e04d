// Plays a table of tones through the core compiled to WebAssembly and
// prints one line per block: its name and the SHA-256 of its samples as
// 32-bit floats. The native side plays the same table; the two must match.
// Usage: node tonestates.mjs vendrik.wasm
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';

const { instance } = await WebAssembly.instantiate(readFileSync(process.argv[2]), {});
const core = instance.exports;
core._initialize();

const lines = [];
const block = (name, count) => {
    const samples = new Uint8Array(core.memory.buffer, core.vendrik_tone_samples(count), count * 4);
    lines.push(`${name} ${count} ${createHash('sha256').update(samples).digest('hex')}`);
};
// Started, blocks of uneven sizes, retuned, stopped, as on the native side.
for (const rate of [44100, 48000]) {
    for (const [hz, retune] of [[220, 660], [110, 1210], [1320, 330], [987.654321, 261.6255653]]) {
        const name = `${rate} ${hz} ${retune}`;
        core.vendrik_tone_start(rate, hz);
        for (const count of [1, 128, 441, 2048, 4096, 333])
            block(name, count);
        core.vendrik_tone_start(rate, retune);
        for (const count of [2048, 4096, 77])
            block(name, count);
        core.vendrik_tone_stop();
        for (const count of [300, 300, 2048])
            block(name, count);
        lines.push(`${name} sounding ${core.vendrik_tone_sounding()}`);
    }
}
process.stdout.write(lines.join('\n') + '\n');
