#pragma once

#include "wavetable.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class WaveModel;

// The curve the standing wave never leaves: for each column of the lower
// plot, the highest and the lowest row its sum takes over a whole cycle.
// A cycle from any state visits every state of its end type, and the
// in-between states of a slow run lie between two of them.
struct Envelope
{
    std::array<int, WaveTable::Columns> top{};    // smallest row: the highest point
    std::array<int, WaveTable::Columns> bottom{}; // largest row

    static Envelope Of(const WaveModel &model);

    // The widest swing of any column: bottom minus top at its largest.
    int LargestSwing() const;

    // Which cycle of states a model runs through. The red wave's phase steps
    // down and the blue one's up by the same amount, both round the same 86
    // phases, so their sum counts a cycle and the envelope, a bound over the
    // whole cycle, depends only on it and the table (given by MidY). None
    // for phases off the step grid, whose first cycle is not a cycle.
    static std::optional<int> CycleOf(const WaveModel &model);

    // Where the sum swings most: the middle of each stretch of columns
    // whose swing is within Tolerance rows of the largest, with its
    // distance from the end (at plotWidth) in quarter wavelengths, left to
    // right. One wavelength is half the plot.
    static constexpr int Tolerance = 2;
    struct Antinode
    {
        int column;
        int quartersFromEnd;

        bool operator==(const Antinode &) const = default;
    };
    std::vector<Antinode> Antinodes(int plotWidth) const;

    // A distance in quarter wavelengths as the labels write it: "0", "λ/4",
    // "λ/2", "3λ/4", "λ", "5λ/4", ..., in UTF-8.
    static std::string WavelengthText(int quarters);
};
