#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <span>

// A drawing surface over an image with exact, predictable pixels: one-pixel
// solid pen, lines that paint their start pixel but not their end pixel,
// rectangles with a solid or a clear brush. Everything is clipped to the image.
class TCanvas
{
public:
    enum class BrushStyle { Solid, Clear };

    explicit TCanvas(QImage *image);

    void SetPenColor(const QColor &color) { penColor_ = color.rgb(); }
    QColor PenColor() const { return QColor::fromRgb(penColor_); }

    // Setting a colour makes a clear brush solid again.
    void SetBrushColor(const QColor &color);
    QColor BrushColor() const { return QColor::fromRgb(brushColor_); }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    BrushStyle Style() const { return brushStyle_; }

    void MoveTo(int x, int y) { current_ = {x, y}; }
    void LineTo(int x, int y);
    QPoint PenPos() const { return current_; }

    // MoveTo the first point, then LineTo each of the others.
    void Polyline(std::span<const QPoint> points);

    // Outline over left..right-1 x top..bottom-1; filled inside with a solid brush.
    void Rectangle(int left, int top, int right, int bottom);

private:
    struct PixelView;
    void PaintLine(const PixelView &pixels, int x, int y);

    QImage *image_;
    QRgb penColor_ = qRgb(0, 0, 0);
    QRgb brushColor_ = qRgb(255, 255, 255);
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QPoint current_;
};
