#pragma once

// What the lesson strip adds to the plots, or takes away. The defaults are
// the plain plots: all three curves, nothing else.
struct LessonOptions
{
    bool red = true;
    bool blue = true;
    bool sum = true;
    bool wavesBelow = false; // red and blue also behind the sum in the lower plot
    bool envelope = false;
    bool trace = false;

    bool operator==(const LessonOptions &) const = default;
    bool Plain() const { return *this == LessonOptions{}; }

    // As bits, for the settings and the page: bit 0 red, 1 blue, 2 sum,
    // 3 waves below, 4 envelope, 5 trace. Anything else is no valid
    // setting and gives the defaults.
    static constexpr int AllBits = 0x3f;
    constexpr int Bits() const
    {
        return int(red) | int(blue) << 1 | int(sum) << 2 | int(wavesBelow) << 3 | int(envelope) << 4
             | int(trace) << 5;
    }
    static constexpr LessonOptions FromBits(int bits)
    {
        if (bits < 0 || bits > AllBits)
            return {};
        return {(bits & 1) != 0,  (bits & 2) != 0,  (bits & 4) != 0,
                (bits & 8) != 0,  (bits & 16) != 0, (bits & 32) != 0};
    }
};
