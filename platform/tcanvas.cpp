#include "tcanvas.h"

#include <algorithm>
#include <cstdlib>

// The image's pixels, looked up once per drawing call: going through QImage
// for every pixel costs a detach check and two size calls each time.
struct TCanvas::PixelView
{
    explicit PixelView(QImage *image)
        : bits(reinterpret_cast<QRgb *>(image->bits())),
          stride(image->bytesPerLine() / static_cast<int>(sizeof(QRgb))),
          width(image->width()),
          height(image->height())
    {
    }

    void Set(int x, int y, QRgb color) const
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[y * stride + x] = color;
    }

    QRgb *bits;
    int stride;
    int width;
    int height;
};

TCanvas::TCanvas(QImage *image) : image_(image) {}

void TCanvas::SetBrushColor(const QColor &color)
{
    brushColor_ = color.rgb();
    brushStyle_ = BrushStyle::Solid;
}

void TCanvas::LineTo(int x, int y)
{
    PaintLine(PixelView(image_), x, y);
}

void TCanvas::Polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    const PixelView pixels(image_);
    current_ = points.front();
    for (const QPoint &point : points.subspan(1))
        PaintLine(pixels, point.x(), point.y());
}

void TCanvas::PaintLine(const PixelView &pixels, int x, int y)
{
    // Bresenham from the current point; the end pixel is left for the next
    // segment, so a polyline paints each of its joints exactly once.
    int px = current_.x();
    int py = current_.y();
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1;
    const int sy = py < y ? 1 : -1;
    int error = dx + dy;
    while (px != x || py != y) {
        pixels.Set(px, py, penColor_);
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

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const PixelView pixels(image_);
    if (brushStyle_ == BrushStyle::Solid) {
        const int fromX = std::max(left + 1, 0);
        const int toX = std::min(right - 1, pixels.width);
        const int fromY = std::max(top + 1, 0);
        const int toY = std::min(bottom - 1, pixels.height);
        for (int y = fromY; y < toY && fromX < toX; ++y) {
            QRgb *row = pixels.bits + y * pixels.stride;
            std::fill(row + fromX, row + toX, brushColor_);
        }
    }
    for (int x = left; x < right; ++x) {
        pixels.Set(x, top, penColor_);
        pixels.Set(x, bottom - 1, penColor_);
    }
    for (int y = top; y < bottom; ++y) {
        pixels.Set(left, y, penColor_);
        pixels.Set(right - 1, y, penColor_);
    }
}
