#include "plotpicture.h"

PlotPicture::PlotPicture(int width, int height, Color face)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height))
{
    canvas_.SetTarget({pixels_.data(), width_, height_, width_, PixelCanvas::Order::Rgba});
    canvas_.Fill(face);
}

Color PlotPicture::PixelAt(int x, int y) const
{
    return PixelCanvas::Unpack(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)], PixelCanvas::Order::Rgba);
}
