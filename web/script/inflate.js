// Inflating raw deflate data (RFC 1951) at once, for what the first frame
// needs before anything may wait for a stream: its script but for the
// loader and this (PAGE.scriptBytes bytes), the layout module's
// PAGE.layoutBytes bytes, then the English texts.

let firstFrame = null;

function firstFrameBytes() {
    return firstFrame;
}

// The page's policy lets in exactly this script, by its hash.
function runFirstFrameScript() {
    const bytes = inflate(fromBase85(PAGE.firstFrame));
    firstFrame = bytes.subarray(PAGE.scriptBytes);
    const script = document.createElement("script");
    script.text = new TextDecoder().decode(bytes.subarray(0, PAGE.scriptBytes));
    document.body.append(script);
}

function inflate(data) {
    let at = 0;
    const out = [];
    const bits = (count) => {
        let value = 0;
        for (let i = 0; i < count; ++i, ++at)
            value |= ((data[at >> 3] >> (at & 7)) & 1) << i;
        return value;
    };
    // A canonical code from its lengths: how many codes of each length, and
    // the symbols in code order.
    const code = (lengths) => {
        const counts = new Array(16).fill(0);
        const symbols = [];
        for (const length of lengths)
            ++counts[length];
        const offsets = [0, 0];
        for (let length = 1; length < 15; ++length)
            offsets[length + 1] = offsets[length] + counts[length];
        lengths.forEach((length, symbol) => length && (symbols[offsets[length]++] = symbol));
        return { counts, symbols };
    };
    const decode = ({ counts, symbols }) => {
        for (let length = 1, value = 0, first = 0, index = 0; length < 16; ++length) {
            value |= bits(1);
            if (value - counts[length] < first)
                return symbols[index + value - first];
            index += counts[length];
            first = (first + counts[length]) << 1;
            value <<= 1;
        }
        return -1;
    };
    const lengthBase = [], lengthExtra = [], distanceBase = [], distanceExtra = [];
    for (let i = 0, base = 3; i < 28; base += 1 << lengthExtra[i++])
        lengthBase.push(base), lengthExtra.push(i < 8 ? 0 : (i - 4) >> 2);
    lengthBase.push(258), lengthExtra.push(0);
    for (let i = 0, base = 1; i < 30; base += 1 << distanceExtra[i++])
        distanceBase.push(base), distanceExtra.push(i < 4 ? 0 : (i - 2) >> 1);
    for (let last = 0; !last;) {
        last = bits(1);
        const type = bits(2);
        if (type === 0) {
            at = (at + 7) & ~7;
            const length = bits(16);
            at += 16;
            for (let i = 0; i < length; ++i)
                out.push(bits(8));
            continue;
        }
        let literals, distances;
        if (type === 1) {
            literals = code([...new Array(144).fill(8), ...new Array(112).fill(9), ...new Array(24).fill(7), ...new Array(8).fill(8)]);
            distances = code(new Array(30).fill(5));
        } else {
            const literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
            const order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
            const lengthLengths = new Array(19).fill(0);
            for (let i = 0; i < lengthCount; ++i)
                lengthLengths[order[i]] = bits(3);
            const lengthCode = code(lengthLengths);
            const lengths = [];
            while (lengths.length < literalCount + distanceCount) {
                const symbol = decode(lengthCode);
                if (symbol < 16)
                    lengths.push(symbol);
                else if (symbol === 16)
                    lengths.push(...new Array(3 + bits(2)).fill(lengths[lengths.length - 1]));
                else
                    lengths.push(...new Array(symbol === 17 ? 3 + bits(3) : 11 + bits(7)).fill(0));
            }
            literals = code(lengths.slice(0, literalCount));
            distances = code(lengths.slice(literalCount));
        }
        for (let symbol; (symbol = decode(literals)) !== 256;) {
            if (symbol < 256) {
                out.push(symbol);
                continue;
            }
            const length = lengthBase[symbol - 257] + bits(lengthExtra[symbol - 257]);
            const d = decode(distances);
            const distance = distanceBase[d] + bits(distanceExtra[d]);
            for (let i = 0; i < length; ++i)
                out.push(out[out.length - distance]);
        }
    }
    return new Uint8Array(out);
}

runFirstFrameScript();
