#include "shrunkpixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

ShrunkPixels::Span ShrunkPixels::Covered(int index, double origin, double scale, int size)
{
    // A pixel edge exactly on the target's counts to the pixel past it.
    constexpr double edge = 1e-9;
    const double first = std::floor((index - origin) / scale + edge);
    const double last = std::floor((index + 1 - origin) / scale - edge);
    const auto clamped = [size](double at) { return int(std::clamp(at, 0.0, double(size - 1))); };
    return {clamped(first), std::max(clamped(first), clamped(last))};
}

void ShrunkPixels::Into(const std::uint32_t *source, int width, int height, PixelCanvas::Order order,
                        std::span<const Color> layers, const Placement &placement, std::uint32_t *target)
{
    if (width <= 0 || height <= 0 || placement.width <= 0 || placement.height <= 0 || !(placement.scaleX > 0) ||
        !(placement.scaleY > 0) || placement.scaleX > 1 || placement.scaleY > 1)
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
    for (int ty = 0; ty < placement.height; ++ty) {
        const Span rows = Covered(ty, placement.y, placement.scaleY, height);
        for (int tx = 0; tx < placement.width; ++tx) {
            const Span columns = Covered(tx, placement.x, placement.scaleX, width);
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
            target[std::size_t(ty) * std::size_t(placement.width) + std::size_t(tx)] = best;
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
    Into(source.data(), width, height, order, layers,
         {targetWidth, targetHeight, 0, 0, double(targetWidth) / width, double(targetHeight) / height},
         target.data());
    return target;
}
