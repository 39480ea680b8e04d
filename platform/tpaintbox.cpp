#include "tpaintbox.h"

#include "plotpicture.h"

#include <QPaintEvent>
#include <QPainter>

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
    painter.drawImage(rect(), image_);
    // Painting the box sets its brush colour, which makes a clear brush
    // solid from now on.
    Canvas().SetBrushColor(faceColor_);
}
