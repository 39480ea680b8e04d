#pragma once

#include <optional>

// The kind of reflecting end, as the item index of the end-type group.
// Any other index (nothing selected) leaves end-dependent state alone.
namespace EndType {

constexpr int Fixed = 0;
constexpr int Open = 1;

// Start phase of the blue wave, or nothing for an unknown end type.
// 63 is the integer just below half a wavelength (255/4 samples).
constexpr std::optional<int> StartPhase2(int endType)
{
    switch (endType) {
    case Fixed:
        return 0;
    case Open:
        return 63;
    default:
        return std::nullopt;
    }
}

} // namespace EndType
