#pragma once

#include "color.h"
#include "pixelcanvas.h"

#include <cstdint>
#include <span>
#include <vector>

// A picture made smaller for a screen that has fewer pixels than the
// picture: each target pixel covers the source pixels under it and takes
// the colour of the highest layer among them, so a one-pixel line or a
// curve crossing it is never sampled away. Colours not in the layers are
// the background, below every layer; where there is background alone the
// first pixel covered stays. Pixels are 32-bit words in the order given.
class ShrunkPixels
{
public:
    // Where the picture lies on the target, in target pixels: its top-left
    // corner at (x, y) within the first target pixel, and target pixels per
    // source pixel across and down, neither above 1.
    struct Placement
    {
        int width;
        int height;
        double x = 0;
        double y = 0;
        double scaleX = 1;
        double scaleY = 1;
    };

    // The picture's pixels it covers along one axis, first..last inclusive.
    struct Span
    {
        int first;
        int last;
    };
    static Span Covered(int index, double origin, double scale, int size);

    // Layers run from the lowest to the highest; only the first MaxLayers count.
    static constexpr std::size_t MaxLayers = 16;

    // width * height source pixels, row by row, into placement.width *
    // placement.height target pixels.
    static void Into(const std::uint32_t *source, int width, int height, PixelCanvas::Order order,
                     std::span<const Color> layers, const Placement &placement, std::uint32_t *target);

    // The picture shrunk to targetWidth x targetHeight pixels, neither larger
    // than its own, edge to edge.
    static std::vector<std::uint32_t> Of(const std::vector<std::uint32_t> &source, int width, int height,
                                         PixelCanvas::Order order, std::span<const Color> layers, int targetWidth,
                                         int targetHeight);
};
