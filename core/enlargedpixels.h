#pragma once

#include <cstdint>
#include <vector>

// A picture made larger by a whole factor for the worksheet: nearest
// neighbour, each pixel an exact square, which no smoothing or rounding of
// a general scaler can blur. Pixels are 32-bit words in any byte order.
class EnlargedPixels
{
public:
    // width * height source pixels, row by row, into (width * factor) *
    // (height * factor) target pixels.
    static void Into(const std::uint32_t *source, int width, int height, int factor, std::uint32_t *target);

    static std::vector<std::uint32_t> Of(const std::vector<std::uint32_t> &source, int width, int height, int factor);
};
