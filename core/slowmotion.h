#pragma once

#include <array>

// Slow motion: at a tempo below 1× a run's tick moves the picture by part of
// a step. The phases stay the model's (multiples of 3, with its wraps at 0
// and 255); the part says how far the picture stands between the whole
// state and the one a forward step gives, and is drawn row by row between
// the two. So the in-between states of a slow run lie on the path of the
// whole steps, and ">" and "<" land on the whole states either side.
class SlowMotion
{
public:
    // A step in twentieths: ¼× and ⅒× move whole parts.
    static constexpr int Parts = 20;
    // The tempos the shells offer, as divisors of the normal speed.
    static constexpr std::array<int, 3> Divisors{1, 4, 10};
    static constexpr bool IsDivisor(int divisor)
    {
        for (const int d : Divisors)
            if (d == divisor)
                return true;
        return false;
    }

    // 0 at a whole state, else parts toward the forward neighbour.
    int Part() const { return part_; }
    void Reset() { part_ = 0; }

    // One tick of a run at the tempo's divisor. Returns the whole step the
    // model takes with it: +1 forward, -1 backward, 0 none. At 1× from a
    // whole state every tick is one whole step, as without slow motion.
    int Tick(bool forward, int divisor);

private:
    int part_ = 0;
};
