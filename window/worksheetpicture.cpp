#include "worksheetpicture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QXmlStreamWriter>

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
std::map<QRgb, std::vector<QRect>> Shapes(const QImage &image, QPoint offset, QRgb background)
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
    std::map<QRgb, std::vector<QRect>> shapes;
    for (const Block &block : blocks)
        shapes[block.color].push_back(QRect(block.left + offset.x(), block.top + offset.y(), block.width, block.height));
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
    // Written as plain SVG text: the program need not load an SVG library
    // at every start for a file it writes now and then.
    QByteArray svg;
    QXmlStreamWriter xml(&svg);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    // User units are design pixels; the printed size follows the screen's resolution.
    const auto inches = [this](int pixels) { return QString::number(pixels / double(dpi_), 'g', 6) + QStringLiteral("in"); };
    xml.writeAttribute(QStringLiteral("width"), inches(size_.width()));
    xml.writeAttribute(QStringLiteral("height"), inches(size_.height()));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(size_.width()).arg(size_.height()));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Vendrik"));

    const auto rect = [&xml](const QRect &area, const QColor &color) {
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), QString::number(area.x()));
        xml.writeAttribute(QStringLiteral("y"), QString::number(area.y()));
        xml.writeAttribute(QStringLiteral("width"), QString::number(area.width()));
        xml.writeAttribute(QStringLiteral("height"), QString::number(area.height()));
        xml.writeAttribute(QStringLiteral("fill"), color.name());
    };
    rect(QRect(QPoint(), size_), face_);
    for (const Placed &placed : images_) {
        const QRgb background = MostFrequentColor(placed.image);
        rect(QRect(placed.topLeft, placed.image.size()), QColor::fromRgb(background));
        for (const auto &[color, blocks] : Shapes(placed.image, placed.topLeft, background)) {
            QString path;
            for (const QRect &block : blocks)
                path += QStringLiteral("M%1 %2h%3v%4h-%3z").arg(block.x()).arg(block.y()).arg(block.width()).arg(block.height());
            xml.writeEmptyElement(QStringLiteral("path"));
            xml.writeAttribute(QStringLiteral("d"), path);
            xml.writeAttribute(QStringLiteral("fill"), QColor::fromRgb(color).name());
        }
    }
    for (const Bar &bar : bars_)
        rect(bar.rect, bar.color);
    for (const Label &label : labels_) {
        // Placed as QLabel sets it: left in its rectangle, centred in height.
        QFont font = label.font;
        const double pixelSize = font.pointSizeF() > 0 ? font.pointSizeF() * dpi_ / 72.0 : font.pixelSize();
        font.setPixelSize(qRound(pixelSize));
        const QFontMetricsF metrics(font);
        const double baseline = label.rect.top() + (label.rect.height() - metrics.height()) / 2 + metrics.ascent();
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("x"), QString::number(label.rect.left()));
        xml.writeAttribute(QStringLiteral("y"), QString::number(baseline, 'g', 6));
        xml.writeAttribute(QStringLiteral("font-family"), QFontInfo(font).family());
        xml.writeAttribute(QStringLiteral("font-size"), QString::number(pixelSize, 'g', 6));
        if (font.bold())
            xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        xml.writeAttribute(QStringLiteral("fill"), label.color.name());
        xml.writeCharacters(label.text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return svg;
}
