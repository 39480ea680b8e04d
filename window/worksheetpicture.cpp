#include "worksheetpicture.h"

#include "enlargedpixels.h"
#include "svgpicture.h"
#include "tcanvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cstdint>

namespace {

constexpr double InchesPerMeter = 1 / 0.0254;
constexpr Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignVCenter; // as QLabel draws

} // namespace

WorksheetPicture::WorksheetPicture(QSize size, const QColor &face, int dpi)
    : size_(size), face_(face), dpi_(dpi)
{
}

void WorksheetPicture::AddImage(QPoint topLeft, const QImage &image)
{
    images_.push_back({topLeft, image.convertToFormat(QImage::Format_RGB32)});
}

void WorksheetPicture::AddBar(const QRect &rect, const QColor &color)
{
    bars_.push_back({rect, color});
}

void WorksheetPicture::AddLabel(const Label &label)
{
    labels_.push_back(label);
}

QImage WorksheetPicture::Image(int scale) const
{
    QImage picture(size_, QImage::Format_RGB32);
    // The labels' point sizes turn into the same pixel sizes as on screen.
    picture.setDotsPerMeterX(qRound(dpi_ * InchesPerMeter));
    picture.setDotsPerMeterY(qRound(dpi_ * InchesPerMeter));
    picture.fill(face_);
    QPainter painter(&picture);
    for (const Placed &placed : images_)
        painter.drawImage(placed.topLeft, placed.image);
    for (const Bar &bar : bars_)
        painter.fillRect(bar.rect, bar.color);
    for (const Label &label : labels_) {
        painter.setFont(label.font);
        painter.setPen(label.color);
        painter.drawText(label.rect, LabelAlignment, label.text);
    }
    painter.end();
    if (scale == 1)
        return picture;

    QImage enlarged(size_ * scale, QImage::Format_RGB32);
    // More pixels for the same picture: printed, it keeps the window's size.
    enlarged.setDotsPerMeterX(qRound(scale * dpi_ * InchesPerMeter));
    enlarged.setDotsPerMeterY(qRound(scale * dpi_ * InchesPerMeter));
    // 32-bit pixels fill their lines exactly, so the rows lie end to end.
    EnlargedPixels::Into(reinterpret_cast<const std::uint32_t *>(picture.constBits()), picture.width(),
                         picture.height(), scale, reinterpret_cast<std::uint32_t *>(enlarged.bits()));
    return enlarged;
}

QByteArray WorksheetPicture::Svg() const
{
    // Written as plain SVG text: the program need not load an SVG library
    // at every start for a file it writes now and then.
    SvgPicture svg(size_.width(), size_.height(), TCanvas::ToColor(face_), dpi_);
    for (const Placed &placed : images_) {
        std::vector<Color> pixels;
        pixels.reserve(std::size_t(placed.image.width()) * std::size_t(placed.image.height()));
        for (int y = 0; y < placed.image.height(); ++y)
            for (int x = 0; x < placed.image.width(); ++x)
                pixels.push_back(Color::FromRgb(placed.image.pixel(x, y) & 0xffffff));
        svg.AddImage({placed.topLeft.x(), placed.topLeft.y()}, placed.image.width(), placed.image.height(),
                     std::move(pixels));
    }
    for (const Bar &bar : bars_)
        svg.AddBar({bar.rect.x(), bar.rect.y(), bar.rect.width(), bar.rect.height()}, TCanvas::ToColor(bar.color));
    for (const Label &label : labels_) {
        // Placed as QLabel sets it: left in its rectangle, centred in height.
        QFont font = label.font;
        const double pixelSize = font.pointSizeF() > 0 ? font.pointSizeF() * dpi_ / 72.0 : font.pixelSize();
        font.setPixelSize(qRound(pixelSize));
        const QFontMetricsF metrics(font);
        const double baseline = label.rect.top() + (label.rect.height() - metrics.height()) / 2 + metrics.ascent();
        svg.AddLabel({double(label.rect.left()), baseline, label.text.toStdString(),
                      QFontInfo(font).family().toStdString(), pixelSize, font.bold(), TCanvas::ToColor(label.color)});
    }
    return QByteArray::fromStdString(svg.Text());
}
