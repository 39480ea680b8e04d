#include "plotpicture.h"
#include "shownlines.h"
#include "shrunkpixels.h"
#include "waveplots.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using Pixels = std::vector<std::uint32_t>;

namespace {

constexpr Color Face{240, 240, 240};

Pixels Words(const PlotPicture &picture)
{
    Pixels words(std::size_t(picture.Width()) * std::size_t(picture.Height()));
    std::memcpy(words.data(), picture.Bytes(), words.size() * sizeof(std::uint32_t));
    return words;
}

ShownPlot Shrunk(const PlotPicture &picture, int width, int height)
{
    const Pixels words = ShrunkPixels::Of(Words(picture), picture.Width(), picture.Height(),
                                          PixelCanvas::Order::Rgba, WavePlots::Layers, width, height);
    ShownPlot shown{width, height, {}};
    for (const std::uint32_t word : words)
        shown.pixels.push_back(PixelCanvas::Unpack(word, PixelCanvas::Order::Rgba));
    return shown;
}

} // namespace

// The plots shrunk for a screen with fewer pixels than theirs: no line of
// the picture is lost at any scale, and a small picture of a few pixels
// shows the highest layer of each block.
class ShrunkPixelsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLineStaysAtEveryScale_data();
    void everyLineStaysAtEveryScale();
    void eachBlockShowsItsHighestLayer_data();
    void eachBlockShowsItsHighestLayer();
    void eachPixelCoversThePicturePixelsUnderIt_data();
    void eachPixelCoversThePicturePixelsUnderIt();
    void badSizesGiveNothing();
};

void ShrunkPixelsTest::everyLineStaysAtEveryScale_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("gridOn");
    QTest::addColumn<double>("scale");
    for (const int endType : {0, 1})
        for (const bool gridOn : {false, true})
            for (const double scale : {0.3, 0.35, 0.4, 0.45, 0.5, 0.506, 0.55, 0.6, 0.66, 0.7, 0.75, 0.8, 0.85, 0.9,
                                       0.95, 0.99})
                QTest::addRow("%s, grid %s, %.3f", endType == 0 ? "fest" : "offen", gridOn ? "on" : "off", scale)
                    << endType << gridOn << scale;
}

// Every state of a cycle, the flat moment among them.
void ShrunkPixelsTest::everyLineStaysAtEveryScale()
{
    QFETCH(int, endType);
    QFETCH(bool, gridOn);
    QFETCH(double, scale);
    WavePlots plots({256, 100}, {256, 100}, Face, endType);
    plots.Paint(gridOn, endType);
    const int width = int(std::lround(256 * scale));
    const int height = int(std::lround(100 * scale));
    const std::vector<int> nodes = gridOn ? plots.Model().Lines().ForEndType(endType) : std::vector<int>{};
    const int midY = plots.Model().MidY();
    for (int step = 0; step < WaveModel::CycleSteps; ++step) {
        const QByteArray at = "step " + QByteArray::number(step) + ": ";
        std::vector<std::string> faults = ShownLines::Faults(plots.Upper(), Shrunk(plots.Upper(), width, height),
                                                             midY, {}, std::vector<Color>{clRed, clBlue});
        const std::vector<std::string> lower = ShownLines::Faults(
            plots.Lower(), Shrunk(plots.Lower(), width, height), midY, nodes, std::vector<Color>{clGreen});
        faults.insert(faults.end(), lower.begin(), lower.end());
        if (!faults.empty())
            QFAIL((at + faults.front().c_str() + ", and " + QByteArray::number(qsizetype(faults.size()) - 1) +
                   " more").constData());
        plots.StepForward(gridOn, endType);
    }
}

// Words in the order 0xAARRGGBB, so that the colours read as written.
constexpr std::uint32_t W = 0xFFFFFFFFu; // background: white
constexpr std::uint32_t F = 0xFFF0F0F0u; // background: the face
constexpr std::uint32_t K = 0xFF000000u; // black
constexpr std::uint32_t R = 0xFFFF0000u; // red
constexpr std::uint32_t B = 0xFF0000FFu; // blue
constexpr std::uint32_t G = 0xFF008000u; // green

void ShrunkPixelsTest::eachBlockShowsItsHighestLayer_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("targetWidth");
    QTest::addColumn<int>("targetHeight");
    QTest::addColumn<Pixels>("source");
    QTest::addColumn<Pixels>("expected");
    QTest::newRow("the same size copies") << 2 << 2 << 2 << 2 << Pixels{W, R, K, F} << Pixels{W, R, K, F};
    QTest::newRow("a line in a block's last row stays")
        << 4 << 4 << 2 << 2 << Pixels{W, W, W, W, K, K, K, K, W, W, W, W, W, W, W, W} << Pixels{K, K, W, W};
    QTest::newRow("a line in a block's last column stays")
        << 4 << 2 << 2 << 1 << Pixels{W, K, W, W, W, K, W, W} << Pixels{K, W};
    QTest::newRow("curves over lines, green over blue over red")
        << 4 << 2 << 2 << 1 << Pixels{K, R, R, W, B, W, B, G} << Pixels{B, G};
    QTest::newRow("background alone keeps its top-left pixel")
        << 4 << 2 << 2 << 1 << Pixels{F, W, W, W, W, W, F, F} << Pixels{F, W};
    // Three into two: the middle pixel lies in both blocks.
    QTest::newRow("a pixel two blocks share shows in both")
        << 3 << 1 << 2 << 1 << Pixels{W, R, W} << Pixels{R, R};
    QTest::newRow("a column into one pixel") << 1 << 5 << 1 << 1 << Pixels{W, W, K, W, W} << Pixels{K};
}

void ShrunkPixelsTest::eachBlockShowsItsHighestLayer()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, targetWidth);
    QFETCH(int, targetHeight);
    QFETCH(Pixels, source);
    QFETCH(Pixels, expected);
    QCOMPARE(ShrunkPixels::Of(source, width, height, PixelCanvas::Order::Argb, WavePlots::Layers, targetWidth,
                              targetHeight),
             expected);
}

void ShrunkPixelsTest::eachPixelCoversThePicturePixelsUnderIt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("half: two, edge to edge") << 1 << 0.0 << 0.5 << 2 << 3;
    QTest::newRow("an edge on the pixel's belongs to the next") << 0 << 0.0 << 0.5 << 0 << 1;
    QTest::newRow("the picture's corner inside the first pixel") << 0 << 0.4 << 0.5 << 0 << 1;
    QTest::newRow("shifted by its corner, three touched") << 1 << 0.4 << 0.5 << 1 << 3;
    QTest::newRow("past the picture's last pixel, the last") << 200 << 0.0 << 0.5 << 255 << 255;
    QTest::newRow("one to one") << 7 << 0.0 << 1.0 << 7 << 7;
}

void ShrunkPixelsTest::eachPixelCoversThePicturePixelsUnderIt()
{
    QFETCH(int, index);
    QFETCH(double, origin);
    QFETCH(double, scale);
    QFETCH(int, first);
    QFETCH(int, last);
    const ShrunkPixels::Span span = ShrunkPixels::Covered(index, origin, scale, 256);
    QCOMPARE(span.first, first);
    QCOMPARE(span.last, last);
}

void ShrunkPixelsTest::badSizesGiveNothing()
{
    const Pixels four{W, K, R, B};
    const auto shrunk = [&four](int width, int height, int targetWidth, int targetHeight) {
        return ShrunkPixels::Of(four, width, height, PixelCanvas::Order::Argb, WavePlots::Layers, targetWidth,
                                targetHeight);
    };
    QVERIFY(shrunk(3, 2, 1, 1).empty()); // more pixels than given
    QVERIFY(shrunk(2, 2, 3, 1).empty()); // larger, not smaller
    QVERIFY(shrunk(2, 2, 1, 0).empty());
    QVERIFY(shrunk(0, 2, 1, 1).empty());
    QVERIFY(shrunk(-2, -2, 1, 1).empty());
}

QTEST_APPLESS_MAIN(ShrunkPixelsTest)
#include "shrunkpixelstest.moc"
