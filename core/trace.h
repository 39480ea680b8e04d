#pragma once

#include "wavetable.h"

#include <array>
#include <deque>

// The faint trail of the last sums in the lower plot: while the waves move,
// the standing wave's envelope appears from the motion itself.
class Trace
{
public:
    using Rows = std::array<int, WaveTable::Columns>;

    // About half a cycle at 1×, the time the sum takes to sweep its envelope.
    static constexpr int Length = 43;

    void Add(const Rows &sumRows);
    void Clear() { sums_.clear(); }
    bool Empty() const { return sums_.empty(); }
    // Oldest first.
    const std::deque<Rows> &Sums() const { return sums_; }

private:
    std::deque<Rows> sums_;
};
