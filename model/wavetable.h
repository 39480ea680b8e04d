#pragma once

#include <array>

// The sampled wave shape: two wavelengths over 256 samples, stored as pixel
// rows of a plot whose zero line is midY (rows grow downward).
class WaveTable
{
public:
    static constexpr int Size = 256;
    static constexpr int Columns = 256;

    WaveTable() = default;
    explicit WaveTable(int midY);

    int operator[](int index) const { return values_[index]; }

    // Row of plot column x for a wave whose column 0 starts at sample phase.
    // Columns 0 and 1 share the first sample: the drawing moves to column 0
    // and only steps the index after painting each later column.
    int Row(int phase, int x) const;

    std::array<int, Columns> Rows(int phase) const;

private:
    std::array<int, Size> values_{};
};
