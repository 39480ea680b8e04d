#include "shrunkpixels.h"

#include <algorithm>
#include <array>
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
    std::array<std::uint32_t, MaxLayers> words{};
    const std::size_t count = std::min(layers.size(), words.size());
    for (std::size_t i = 0; i < count; ++i)
        words[i] = PixelCanvas::Pack(layers[i], order);
    // 0 for the background, else one above the layer's index; the colour
    // alone counts, not the alpha byte, which is the top one in both orders.
    const auto layerOf = [&words, count](std::uint32_t pixel) {
        std::size_t layer = count;
        while (layer > 0 && ((words[layer - 1] ^ pixel) & 0xFFFFFFu) != 0)
            --layer;
        return layer;
    };
    for (int ty = 0; ty < targetHeight; ++ty) {
        const Span rows = Covered(ty, targetHeight, height);
        for (int tx = 0; tx < targetWidth; ++tx) {
            const Span columns = Covered(tx, targetWidth, width);
            std::uint32_t best = source[std::size_t(rows.first) * std::size_t(width) + std::size_t(columns.first)];
            std::size_t bestLayer = layerOf(best);
            for (int y = rows.first; y <= rows.last; ++y)
                for (int x = columns.first; x <= columns.last; ++x) {
                    const std::uint32_t pixel = source[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                    const std::size_t layer = layerOf(pixel);
                    if (layer > bestLayer) {
                        best = pixel;
                        bestLayer = layer;
                    }
                }
            target[std::size_t(ty) * std::size_t(targetWidth) + std::size_t(tx)] = best;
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
