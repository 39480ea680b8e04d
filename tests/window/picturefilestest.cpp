#include "formfixture.h"
#include "pictureexport.h"
#include "tform1.h"

#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cmath>
#include <optional>

// Every picture the program hands out, read back the way another program
// reads it: a PNG file, an SVG file and the clipboard's image each claim a
// format, a size in pixels, a size on paper, colours and the labels' text,
// and what they claim must be the window's picture, in every state of it.
class PictureFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureCarriesWhatItClaims_data();
    void everyPictureCarriesWhatItClaims();
};

namespace {

enum class Kind { Png, Svg, Clipboard };

// A picture as read back.
struct Reading
{
    QString format;
    QSize pixels;          // pixels of the image, or user units of the SVG
    QSizeF inches;         // printed size
    QImage designPixels;   // one pixel per design pixel
    QStringList texts;     // text a reader finds as text (SVG only)
    QString fault;         // what could not be read
};

Reading Failed(const QString &fault)
{
    Reading reading;
    reading.fault = fault;
    return reading;
}

// PNG chunks by type, from the file's bytes.
std::optional<QByteArray> PngChunk(const QByteArray &png, const char *type)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == type)
            return png.mid(at + 8, length);
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

// Each block of scale x scale pixels as one pixel, or a fault where a
// block is not of one colour.
QImage Blocks(const QImage &image, int scale, QString *fault)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage blocks(rgb.size() / scale, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            if (x % scale == 0 && y % scale == 0)
                blocks.setPixel(x / scale, y / scale, pixel);
            else if (pixel != blocks.pixel(x / scale, y / scale) && fault->isEmpty())
                *fault = QStringLiteral("the block of pixel (%1, %2) is not one colour").arg(x).arg(y);
        }
    return blocks;
}

Reading ReadPng(const QByteArray &png)
{
    Reading reading;
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        return Failed(QStringLiteral("no PNG signature"));
    reading.format = QStringLiteral("png");
    const auto header = PngChunk(png, "IHDR");
    if (!header || header->size() != 13)
        return Failed(QStringLiteral("no image header"));
    reading.pixels = QSize(qFromBigEndian<quint32>(header->constData()), qFromBigEndian<quint32>(header->constData() + 4));
    const auto physical = PngChunk(png, "pHYs");
    if (!physical || physical->size() != 9 || physical->at(8) != 1)
        return Failed(QStringLiteral("no resolution in metres"));
    const double perMetreX = qFromBigEndian<quint32>(physical->constData());
    const double perMetreY = qFromBigEndian<quint32>(physical->constData() + 4);
    reading.inches = QSizeF(reading.pixels.width() / perMetreX / 0.0254, reading.pixels.height() / perMetreY / 0.0254);
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        return Failed(QStringLiteral("does not decode"));
    reading.designPixels = Blocks(image, PictureExport::Enlargement, &reading.fault);
    return reading;
}

Reading ReadClipboard()
{
    Reading reading;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return Failed(QStringLiteral("no image on the clipboard"));
    reading.format = QStringLiteral("image");
    const QImage image = qvariant_cast<QImage>(data->imageData());
    reading.pixels = image.size();
    reading.inches = QSizeF(image.width() / double(image.dotsPerMeterX()) / 0.0254,
                            image.height() / double(image.dotsPerMeterY()) / 0.0254);
    reading.designPixels = Blocks(image, PictureExport::Enlargement, &reading.fault);
    return reading;
}

// A length with its unit, in inches.
std::optional<double> Inches(QStringView length)
{
    static const QList<std::pair<QString, double>> units = {
        {QStringLiteral("in"), 1.0}, {QStringLiteral("mm"), 1 / 25.4}, {QStringLiteral("cm"), 1 / 2.54},
        {QStringLiteral("pt"), 1 / 72.0}, {QStringLiteral("pc"), 1 / 6.0}};
    for (const auto &[unit, inches] : units)
        if (length.endsWith(unit)) {
            bool ok = false;
            const double value = length.chopped(unit.size()).toDouble(&ok);
            return ok ? std::optional(value * inches) : std::nullopt;
        }
    return std::nullopt; // user units or px: no size on paper
}

Reading ReadSvg(const QByteArray &svg)
{
    Reading reading;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("svg") && reading.format.isEmpty()) {
            if (xml.namespaceUri() != QLatin1String("http://www.w3.org/2000/svg"))
                return Failed(QStringLiteral("root is not SVG"));
            reading.format = QStringLiteral("svg");
            const auto attributes = xml.attributes();
            const QStringList box = attributes.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
            const auto width = Inches(attributes.value(QLatin1String("width")));
            const auto height = Inches(attributes.value(QLatin1String("height")));
            if (box.size() != 4 || !width || !height)
                return Failed(QStringLiteral("no view box or no printed size"));
            reading.pixels = QSize(box[2].toInt(), box[3].toInt());
            reading.inches = QSizeF(*width, *height);
        } else if (xml.name() == QLatin1String("text")) {
            reading.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError() || reading.format.isEmpty())
        return Failed(QStringLiteral("not well-formed SVG: ") + xml.errorString());
    QSvgRenderer renderer(svg);
    reading.designPixels = QImage(reading.pixels, QImage::Format_RGB32);
    reading.designPixels.fill(Qt::magenta);
    QPainter painter(&reading.designPixels);
    renderer.render(&painter);
    return reading;
}

struct Part
{
    const QLabel *label;
    QRect rect; // in the picture
};

} // namespace

void PictureFilesTest::everyPictureCarriesWhatItClaims_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("steps");
    const QList<std::pair<Kind, const char *>> kinds = {{Kind::Png, "PNG"}, {Kind::Svg, "SVG"},
                                                       {Kind::Clipboard, "clipboard"}};
    for (const auto &[kind, name] : kinds)
        for (const int endType : {0, 1})
            for (const bool grid : {false, true})
                for (const int steps : {0, 1, 37, 128, -90})
                    QTest::addRow("%s, end type %d, grid %d, %d steps", name, endType, int(grid), steps)
                        << kind << endType << grid << steps;
}

void PictureFilesTest::everyPictureCarriesWhatItClaims()
{
    QFETCH(Kind, kind);
    QFETCH(int, endType);
    QFETCH(bool, grid);
    QFETCH(int, steps);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType != form.RadioGroup->ItemIndex())
        FormFixture::ClickEndType(form, endType);
    if (grid)
        FormFixture::ClickGitter(form);
    FormFixture::ClickSteps(form, steps);

    // The picture's area of the window: plots, end bars, node labels.
    QRect area;
    for (const QWidget *part : std::initializer_list<const QWidget *>{form.PaintBox1, form.Panel1, form.PaintBox2,
                                                                      form.Panel2})
        area |= part->geometry();
    QList<Part> labels;
    for (const QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                form.Label11}) {
        area |= label->geometry();
        labels << Part{label, label->geometry()};
    }
    for (Part &part : labels)
        part.rect.translate(-area.topLeft());
    const QImage screen = form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir dir;
    Reading reading;
    switch (kind) {
    case Kind::Png:
    case Kind::Svg: {
        const QString path = dir.filePath(kind == Kind::Png ? QStringLiteral("bild.png") : QStringLiteral("bild.svg"));
        form.Export().SetFileNameQuestion([path](QWidget *, const QString &) { return path; });
        form.savePictureAction->trigger();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), "no file written");
        const QByteArray bytes = file.readAll();
        reading = kind == Kind::Png ? ReadPng(bytes) : ReadSvg(bytes);
        break;
    }
    case Kind::Clipboard:
        QGuiApplication::clipboard()->clear();
        form.copyPictureAction->trigger();
        reading = ReadClipboard();
        break;
    }
    QVERIFY2(reading.fault.isEmpty(), qPrintable(reading.fault));

    // Pixels: the design's, enlarged four times where they are pixels.
    const int enlargement = kind == Kind::Svg ? 1 : PictureExport::Enlargement;
    QCOMPARE(reading.pixels, area.size() * enlargement);
    QCOMPARE(reading.designPixels.size(), area.size());

    // On paper, the picture is as large as the window shows it at the
    // screen's resolution, whatever the kind, and its pixels are square.
    const double dpi = form.logicalDpiY();
    const QSizeF expected(area.width() / dpi, area.height() / dpi);
    QVERIFY2(std::abs(reading.inches.width() - expected.width()) < 0.01
                 && std::abs(reading.inches.height() - expected.height()) < 0.01,
             qPrintable(QStringLiteral("printed %1 x %2 in, the window at %3 dpi is %4 x %5 in")
                            .arg(reading.inches.width()).arg(reading.inches.height()).arg(dpi)
                            .arg(expected.width()).arg(expected.height())));

    // Colours: every pixel outside the labels is the window's own.
    const auto inLabel = [&](int x, int y) {
        for (const Part &part : labels)
            if (part.rect.contains(x, y))
                return true;
        return false;
    };
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            if (inLabel(x, y))
                continue;
            const QRgb seen = reading.designPixels.pixel(x, y) & 0xffffff;
            const QRgb shown = screen.pixel(x, y) & 0xffffff;
            if (seen != shown)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, the window shows #%4")
                                     .arg(x).arg(y).arg(seen, 6, 16, QLatin1Char('0')).arg(shown, 6, 16, QLatin1Char('0'))));
        }

    // Labels: the visible ones there, with ink in their own place only; in
    // an SVG as text a reader can take out, exactly the window's.
    QStringList shownTexts;
    const QRgb face = TForm1::FaceColor().rgb() & 0xffffff;
    for (const Part &part : labels) {
        const bool visible = part.label->isVisibleTo(&form);
        if (visible)
            shownTexts << part.label->text();
        int ink = 0;
        for (int y = part.rect.top(); y <= part.rect.bottom(); ++y)
            for (int x = part.rect.left(); x <= part.rect.right(); ++x)
                ink += (reading.designPixels.pixel(x, y) & 0xffffff) != face ? 1 : 0;
        QVERIFY2((ink > 0) == visible, qPrintable(QStringLiteral("%1 \"%2\": %3 pixels of ink, %4")
                                                      .arg(part.label->objectName(), part.label->text())
                                                      .arg(ink).arg(visible ? "shown" : "hidden")));
    }
    if (kind == Kind::Svg) {
        QStringList texts = reading.texts;
        texts.sort();
        shownTexts.sort();
        QCOMPARE(texts, shownTexts);
    }
}

QTEST_MAIN(PictureFilesTest)
#include "picturefilestest.moc"
