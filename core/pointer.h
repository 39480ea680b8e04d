#pragma once

#include <cmath>
#include <cstdint>

// A wave's pointer at a column of the rope: it turns counterclockwise once a
// period, and its height is the wave's displacement there. x and y are the
// pointer itself in the plots' pixels (y up); dx and dy its tip as drawn,
// from its foot on the zero line, where dy is exactly the displacement the
// wave's row shows, so a pointer and its curve never disagree.
struct Pointer
{
    double x = 0;
    double y = 0;
    int dx = 0;
    int dy = 0;

    bool operator==(const Pointer &) const = default;

    double Length() const { return std::sqrt(x * x + y * y); }
    // The angle from pointing right, counterclockwise, in turns: 0 to 1.
    double Turns() const;

    // One wave's pointer at an angle of numerator / denominator turns
    // (denominator a multiple of 8), its displacement as its row shows it.
    static Pointer AtTurn(std::int64_t numerator, std::int64_t denominator, double length, int displacement);
    // The green one: both head to tail.
    static Pointer Sum(const Pointer &first, const Pointer &second);
};
