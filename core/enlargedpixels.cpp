#include "enlargedpixels.h"

#include <cstddef>

void EnlargedPixels::Into(const std::uint32_t *source, int width, int height, int factor, std::uint32_t *target)
{
    if (width <= 0 || height <= 0 || factor <= 0)
        return;
    const std::size_t targetWidth = std::size_t(width) * std::size_t(factor);
    for (std::size_t y = 0; y < std::size_t(height) * std::size_t(factor); ++y) {
        const std::uint32_t *row = source + (y / std::size_t(factor)) * std::size_t(width);
        std::uint32_t *out = target + y * targetWidth;
        for (std::size_t x = 0; x < targetWidth; ++x)
            out[x] = row[x / std::size_t(factor)];
    }
}

std::vector<std::uint32_t> EnlargedPixels::Of(const std::vector<std::uint32_t> &source, int width, int height,
                                              int factor)
{
    if (width <= 0 || height <= 0 || factor <= 0 || source.size() < std::size_t(width) * std::size_t(height))
        return {};
    std::vector<std::uint32_t> target(std::size_t(width) * std::size_t(height) * std::size_t(factor) *
                                      std::size_t(factor));
    Into(source.data(), width, height, factor, target.data());
    return target;
}
