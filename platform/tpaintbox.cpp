#include "tpaintbox.h"

#include "plotpicture.h"
#include "shrunkpixels.h"
#include "waveplots.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TPaintBox::TPaintBox(QWidget *parent) : QWidget(parent), canvas_(&image_)
{
    // The image covers the whole box, so nothing behind it needs painting
    // and an update of the box never repaints the window under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    faceColor_ = palette().color(QPalette::Button);
}

void TPaintBox::SetFaceColor(const QColor &color)
{
    faceColor_ = color;
}

void TPaintBox::PinPictureSize(QSize size)
{
    ResizePicture(size);
    pinned_ = true;
}

void TPaintBox::ShowPicture(PlotPicture &picture)
{
    // RGBA8888 is the picture's byte order, so the image is a view of it.
    image_ = QImage(picture.Bytes(), picture.Width(), picture.Height(), picture.BytesPerLine(),
                    QImage::Format_RGBA8888);
    shared_ = std::make_unique<TCanvas>(&picture.Canvas());
    pinned_ = true;
    update();
}

const QImage &TPaintBox::Image() const
{
    if (!shared_)
        return image_;
    // In the format the box's own pictures have, so pictures compare alike.
    snapshot_ = image_.convertToFormat(QImage::Format_RGB32);
    return snapshot_;
}

void TPaintBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!pinned_)
        ResizePicture(size());
}

void TPaintBox::ResizePicture(QSize size)
{
    if (image_.size() == size)
        return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(faceColor_);
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(resized);
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Nearest neighbour keeps every picture pixel a crisp block when the
    // screen is scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), Shown());
    // Painting the box sets its brush colour, which makes a clear brush
    // solid from now on.
    Canvas().SetBrushColor(faceColor_);
}

QImage TPaintBox::Shown() const
{
    // Fewer device pixels than picture pixels would drop whole rows and
    // columns, lines and curves with them: the picture is shrunk to the
    // device pixels instead, keeping each block's highest layer.
    const double ratio = devicePixelRatioF();
    const int width = std::min(image_.width(), qRound(this->width() * ratio));
    const int height = std::min(image_.height(), qRound(this->height() * ratio));
    if (image_.isNull() || width <= 0 || height <= 0 || (width == image_.width() && height == image_.height()))
        return image_;
    const bool rgba = image_.format() == QImage::Format_RGBA8888;
    const QImage source = rgba ? image_ : image_.convertToFormat(QImage::Format_RGB32);
    QImage shrunk(width, height, source.format());
    // Both formats are 32-bit words with no padding between rows.
    ShrunkPixels::Into(reinterpret_cast<const std::uint32_t *>(source.constBits()), source.width(), source.height(),
                       rgba ? PixelCanvas::Order::Rgba : PixelCanvas::Order::Argb, WavePlots::Layers,
                       {width, height, 0, 0, double(width) / source.width(), double(height) / source.height()},
                       reinterpret_cast<std::uint32_t *>(shrunk.bits()));
    shrunk.setDevicePixelRatio(ratio);
    return shrunk;
}
