#pragma once

#include <cstdint>

// An exact RGB colour; pictures hold nothing but these.
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // 0xRRGGBB, as colours are written in SVG and CSS.
    constexpr std::uint32_t Rgb() const { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b; }
    static constexpr Color FromRgb(std::uint32_t rgb)
    {
        return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
    }

    bool operator==(const Color &) const = default;
};

// The named colours the plots are drawn in.
inline constexpr Color clRed{255, 0, 0};
inline constexpr Color clBlue{0, 0, 255};
inline constexpr Color clGreen{0, 128, 0};
inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clWhite{255, 255, 255};
inline constexpr Color clGray{128, 128, 128};
