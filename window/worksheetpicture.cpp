#include "worksheetpicture.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <map>
#include <tuple>

namespace {

constexpr double InchesPerMeter = 1 / 0.0254;
constexpr Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignVCenter; // as QLabel draws

QRgb MostFrequentColor(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return most;
}

// Every pixel of the image that is not the background, as one outline per
// colour made of whole-pixel rectangles: runs along each row, merged with
// the same run in the row below, so a frame's side is one rectangle.
std::map<QRgb, QPainterPath> Shapes(const QImage &image, QPoint offset, QRgb background)
{
    struct Block
    {
        int left, top, width, height;
        QRgb color;
    };
    std::vector<Block> blocks;
    std::map<std::tuple<int, int, QRgb>, std::size_t> growing; // (left, width, colour) -> block
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb color = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == color)
                ++end;
            if (color != background) {
                const auto key = std::make_tuple(x, end - x, color);
                const auto found = growing.find(key);
                if (found != growing.end() && blocks[found->second].top + blocks[found->second].height == y) {
                    ++blocks[found->second].height;
                } else {
                    growing[key] = blocks.size();
                    blocks.push_back({x, y, end - x, 1, color});
                }
            }
            x = end;
        }
    }
    std::map<QRgb, QPainterPath> shapes;
    for (const Block &block : blocks)
        shapes[block.color].addRect(block.left + offset.x(), block.top + offset.y(), block.width, block.height);
    return shapes;
}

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

void WorksheetPicture::PaintBarsAndLabels(QPainter &painter) const
{
    for (const Bar &bar : bars_)
        painter.fillRect(bar.rect, bar.color);
    for (const Label &label : labels_) {
        painter.setFont(label.font);
        painter.setPen(label.color);
        painter.drawText(label.rect, LabelAlignment, label.text);
    }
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
    PaintBarsAndLabels(painter);
    painter.end();
    if (scale == 1)
        return picture;

    // Nearest neighbour by hand: each pixel becomes an exact square, which
    // no smoothing or rounding of a general scaler can blur.
    QImage enlarged(size_ * scale, QImage::Format_RGB32);
    for (int y = 0; y < enlarged.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(picture.constScanLine(y / scale));
        auto *target = reinterpret_cast<QRgb *>(enlarged.scanLine(y));
        for (int x = 0; x < enlarged.width(); ++x)
            target[x] = source[x / scale];
    }
    return enlarged;
}

QByteArray WorksheetPicture::Svg() const
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size_);
    generator.setViewBox(QRect(QPoint(), size_));
    // Sets the labels' font size in design pixels and the printed size.
    generator.setResolution(dpi_);
    generator.setTitle(QStringLiteral("Vendrik"));

    QPainter painter(&generator);
    painter.fillRect(QRect(QPoint(), size_), face_);
    for (const Placed &placed : images_) {
        const QRgb background = MostFrequentColor(placed.image);
        painter.fillRect(QRect(placed.topLeft, placed.image.size()), QColor::fromRgb(background));
        for (const auto &[color, shape] : Shapes(placed.image, placed.topLeft, background))
            painter.fillPath(shape, QColor::fromRgb(color));
    }
    PaintBarsAndLabels(painter);
    painter.end();
    return buffer.data();
}
