#include "tcanvas.h"

#include <vector>

TCanvas::TCanvas(QImage *image) : image_(image), canvas_(&own_) {}

TCanvas::TCanvas(PixelCanvas *shared) : canvas_(shared) {}

TCanvas::TCanvas(const TCanvas &other)
    : image_(other.image_), own_(other.own_), canvas_(other.canvas_ == &other.own_ ? &own_ : other.canvas_)
{
}

TCanvas &TCanvas::operator=(const TCanvas &other)
{
    image_ = other.image_;
    own_ = other.own_;
    canvas_ = other.canvas_ == &other.own_ ? &own_ : other.canvas_;
    return *this;
}

PixelCanvas &TCanvas::Target()
{
    if (image_ && !image_->isNull()) {
        const bool rgba = image_->format() == QImage::Format_RGBA8888 || image_->format() == QImage::Format_RGBX8888;
        canvas_->SetTarget({reinterpret_cast<std::uint32_t *>(image_->bits()), image_->width(), image_->height(),
                            static_cast<int>(image_->bytesPerLine() / 4),
                            rgba ? PixelCanvas::Order::Rgba : PixelCanvas::Order::Argb});
    }
    return *canvas_;
}

void TCanvas::LineTo(int x, int y)
{
    Target().LineTo(x, y);
}

void TCanvas::Polyline(std::span<const QPoint> points)
{
    std::vector<Point> converted;
    converted.reserve(points.size());
    for (const QPoint &point : points)
        converted.push_back({point.x(), point.y()});
    Target().Polyline(converted);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Target().Rectangle(left, top, right, bottom);
}
