#include "pixelcanvas.h"

#include <algorithm>
#include <cstdlib>

void PixelCanvas::SetBrushColor(Color color)
{
    brushColor_ = color;
    brushStyle_ = BrushStyle::Solid;
}

std::uint32_t PixelCanvas::Pack(Color color, Order order)
{
    if (order == Order::Argb)
        return 0xff000000u | color.Rgb();
    // Bytes R, G, B, A in memory on a little-endian machine, which both
    // x86 and WebAssembly are.
    return 0xff000000u | std::uint32_t(color.b) << 16 | std::uint32_t(color.g) << 8 | color.r;
}

Color PixelCanvas::Unpack(std::uint32_t pixel, Order order)
{
    if (order == Order::Argb)
        return Color::FromRgb(pixel);
    return {std::uint8_t(pixel), std::uint8_t(pixel >> 8), std::uint8_t(pixel >> 16)};
}

void PixelCanvas::LineTo(int x, int y)
{
    PaintLine(Pack(penColor_, target_.order), x, y);
}

void PixelCanvas::Polyline(std::span<const Point> points)
{
    if (points.empty())
        return;
    const std::uint32_t pen = Pack(penColor_, target_.order);
    current_ = points.front();
    for (const Point &point : points.subspan(1))
        PaintLine(pen, point.x, point.y);
}

void PixelCanvas::PaintLine(std::uint32_t pen, int x, int y)
{
    // Bresenham from the current point; the end pixel is left for the next
    // segment, so a polyline paints each of its joints exactly once.
    int px = current_.x;
    int py = current_.y;
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1;
    const int sy = py < y ? 1 : -1;
    int error = dx + dy;
    while (px != x || py != y) {
        Set(px, py, pen);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += sx;
        }
        if (doubled <= dx) {
            error += dx;
            py += sy;
        }
    }
    current_ = {x, y};
}

void PixelCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (brushStyle_ == BrushStyle::Solid) {
        const std::uint32_t brush = Pack(brushColor_, target_.order);
        const int fromX = std::max(left + 1, 0);
        const int toX = std::min(right - 1, target_.width);
        const int fromY = std::max(top + 1, 0);
        const int toY = std::min(bottom - 1, target_.height);
        for (int y = fromY; y < toY && fromX < toX; ++y) {
            std::uint32_t *row = target_.pixels + y * target_.stride;
            std::fill(row + fromX, row + toX, brush);
        }
    }
    const std::uint32_t pen = Pack(penColor_, target_.order);
    for (int x = left; x < right; ++x) {
        Set(x, top, pen);
        Set(x, bottom - 1, pen);
    }
    for (int y = top; y < bottom; ++y) {
        Set(left, y, pen);
        Set(right - 1, y, pen);
    }
}

void PixelCanvas::Fill(Color color)
{
    const std::uint32_t pixel = Pack(color, target_.order);
    for (int y = 0; y < target_.height; ++y) {
        std::uint32_t *row = target_.pixels + y * target_.stride;
        std::fill(row, row + target_.width, pixel);
    }
}
