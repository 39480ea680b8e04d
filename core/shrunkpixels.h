#pragma once

#include "color.h"
#include "pixelcanvas.h"

#include <cstdint>
#include <span>
#include <vector>

// A picture made smaller for a screen that has fewer pixels than the
// picture: each target pixel covers the block of source pixels under it and
// takes the colour of the highest layer there, so a one-pixel line or a
// curve crossing the block is never sampled away. Colours not in the
// layers are the background, below every layer; a block of background alone
// keeps its top-left pixel. Pixels are 32-bit words in the order given.
class ShrunkPixels
{
public:
    // width * height source pixels, row by row, into targetWidth *
    // targetHeight pixels, neither larger than the source. Layers run from
    // the lowest to the highest; only the first MaxLayers count.
    static constexpr std::size_t MaxLayers = 16;
    static void Into(const std::uint32_t *source, int width, int height, PixelCanvas::Order order,
                     std::span<const Color> layers, int targetWidth, int targetHeight, std::uint32_t *target);

    static std::vector<std::uint32_t> Of(const std::vector<std::uint32_t> &source, int width, int height,
                                         PixelCanvas::Order order, std::span<const Color> layers, int targetWidth,
                                         int targetHeight);

    // The source pixels first..last (inclusive) one of count target pixels
    // covers along an axis of size pixels: every source pixel it touches.
    struct Span
    {
        int first;
        int last;
    };
    static Span Covered(int index, int count, int size);
};
