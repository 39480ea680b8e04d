#pragma once

#include "pixelcanvas.h"

#include <cstdint>
#include <vector>

// One plot's picture: RGBA pixels (bytes R, G, B, A, rows top to bottom)
// and the canvas that draws into them. A shell shows the same memory:
// the desktop through a QImage, the browser through an ImageData.
class PlotPicture
{
public:
    PlotPicture(int width, int height, Color face);

    // The pixels stay where they are for the picture's lifetime, so the
    // canvas and any view of them never need to be told of a move.
    PlotPicture(const PlotPicture &) = delete;
    PlotPicture &operator=(const PlotPicture &) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t *Bytes() const { return reinterpret_cast<const std::uint8_t *>(pixels_.data()); }
    std::uint8_t *Bytes() { return reinterpret_cast<std::uint8_t *>(pixels_.data()); }
    int BytesPerLine() const { return width_ * 4; }

    Color PixelAt(int x, int y) const;

    PixelCanvas &Canvas() { return canvas_; }
    const PixelCanvas &Canvas() const { return canvas_; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    PixelCanvas canvas_;
};
