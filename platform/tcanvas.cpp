#include "tcanvas.h"

#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas(QImage *image) : image_(image) {}

void TCanvas::SetBrushColor(const QColor &color)
{
    brushColor_ = color.rgb();
    brushStyle_ = BrushStyle::Solid;
}

void TCanvas::SetPixel(int x, int y, QRgb color)
{
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return;
    reinterpret_cast<QRgb *>(image_->scanLine(y))[x] = color;
}

void TCanvas::LineTo(int x, int y)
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
        SetPixel(px, py, penColor_);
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
    if (brushStyle_ == BrushStyle::Solid) {
        const int fromX = std::max(left + 1, 0);
        const int toX = std::min(right - 1, image_->width());
        const int fromY = std::max(top + 1, 0);
        const int toY = std::min(bottom - 1, image_->height());
        for (int y = fromY; y < toY && fromX < toX; ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(image_->scanLine(y));
            std::fill(row + fromX, row + toX, brushColor_);
        }
    }
    for (int x = left; x < right; ++x) {
        SetPixel(x, top, penColor_);
        SetPixel(x, bottom - 1, penColor_);
    }
    for (int y = top; y < bottom; ++y) {
        SetPixel(left, y, penColor_);
        SetPixel(right - 1, y, penColor_);
    }
}
