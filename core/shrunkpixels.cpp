#include "shrunkpixels.h"

#include <algorithm>
#include <cstddef>

ShrunkPixels::Span ShrunkPixels::Covered(int index, int count, int size)
{
    const std::int64_t first = std::int64_t(index) * size / count;
    // The last source pixel that target pixel's far edge reaches into.
    const std::int64_t last = (std::int64_t(index + 1) * size + count - 1) / count - 1;
    return {int(first), int(std::max(first, last))};
}

void ShrunkPixels::Into(const std::uint32_t *source, int width, int height, PixelCanvas::Order order,
                        std::span<const Color> layers, int targetWidth, int targetHeight, std::uint32_t *target)
{
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0 || targetWidth > width ||
        targetHeight > height)
        return;
    // The layer of each source pixel, 0 for the background.
    std::vector<std::uint8_t> layer(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < layer.size(); ++i) {
        const Color color = PixelCanvas::Unpack(source[i], order);
        const auto found = std::find(layers.begin(), layers.end(), color);
        layer[i] = found == layers.end() ? 0 : std::uint8_t(found - layers.begin() + 1);
    }
    for (int ty = 0; ty < targetHeight; ++ty) {
        const Span rows = Covered(ty, targetHeight, height);
        for (int tx = 0; tx < targetWidth; ++tx) {
            const Span columns = Covered(tx, targetWidth, width);
            std::size_t best = std::size_t(rows.first) * std::size_t(width) + std::size_t(columns.first);
            for (int y = rows.first; y <= rows.last; ++y)
                for (int x = columns.first; x <= columns.last; ++x) {
                    const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                    if (layer[i] > layer[best])
                        best = i;
                }
            target[std::size_t(ty) * std::size_t(targetWidth) + std::size_t(tx)] = source[best];
        }
    }
}

std::vector<std::uint32_t> ShrunkPixels::Of(const std::vector<std::uint32_t> &source, int width, int height,
                                            PixelCanvas::Order order, std::span<const Color> layers,
                                            int targetWidth, int targetHeight)
{
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0 || targetWidth > width ||
        targetHeight > height || source.size() < std::size_t(width) * std::size_t(height))
        return {};
    std::vector<std::uint32_t> target(std::size_t(targetWidth) * std::size_t(targetHeight));
    Into(source.data(), width, height, order, layers, targetWidth, targetHeight, target.data());
    return target;
}
