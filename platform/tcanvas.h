#pragma once

#include "pixelcanvas.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <span>

// The drawing surface the window draws on, in Qt's terms: a QImage's pixels
// (32-bit RGB or RGBA) drawn by the shared PixelCanvas, whose exact pixel
// rules the browser uses too. A canvas either owns its drawing state or
// shares that of a picture, whose pen and brush it then is.
class TCanvas
{
public:
    using BrushStyle = PixelCanvas::BrushStyle;

    explicit TCanvas(QImage *image);
    // Draws with a picture's own canvas, on that picture's pixels.
    explicit TCanvas(PixelCanvas *shared);
    // A copy of an owning canvas owns a copy of its state.
    TCanvas(const TCanvas &other);
    TCanvas &operator=(const TCanvas &other);

    void SetPenColor(const QColor &color) { Canvas().SetPenColor(ToColor(color)); }
    QColor PenColor() const { return ToQColor(Canvas().PenColor()); }

    // Setting a colour makes a clear brush solid again.
    void SetBrushColor(const QColor &color) { Canvas().SetBrushColor(ToColor(color)); }
    QColor BrushColor() const { return ToQColor(Canvas().BrushColor()); }
    void SetBrushStyle(BrushStyle style) { Canvas().SetBrushStyle(style); }
    BrushStyle Style() const { return Canvas().Style(); }

    void MoveTo(int x, int y) { Canvas().MoveTo(x, y); }
    void LineTo(int x, int y);
    QPoint PenPos() const { return {Canvas().PenPos().x, Canvas().PenPos().y}; }

    // MoveTo the first point, then LineTo each of the others.
    void Polyline(std::span<const QPoint> points);

    // Outline over left..right-1 x top..bottom-1; filled inside with a solid brush.
    void Rectangle(int left, int top, int right, int bottom);

    static Color ToColor(const QColor &color) { return Color::FromRgb(color.rgb() & 0xffffff); }
    static QColor ToQColor(Color color) { return QColor(color.r, color.g, color.b); }

private:
    PixelCanvas &Canvas() { return *canvas_; }
    const PixelCanvas &Canvas() const { return *canvas_; }
    // The image's pixels, looked up once per drawing call: the image may
    // have been replaced or detached since the last one.
    PixelCanvas &Target();

    QImage *image_ = nullptr;
    PixelCanvas own_;
    PixelCanvas *canvas_;
};
