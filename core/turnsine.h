#pragma once

#include <cstdint>

// The sine of a fraction of a full turn, the same to the last bit wherever
// the core runs: the turn is reduced in whole numbers, so sin(-a) is exactly
// -sin(a) and the rows of two waves cancel exactly at a node, and the rest
// is a polynomial in plain double arithmetic, which every target rounds alike.
class TurnSine
{
public:
    // sin(2π · numerator / denominator); denominator a positive multiple of 8.
    static double Of(std::int64_t numerator, std::int64_t denominator);
};
