/*
 * Pins the exact pixels that the canvas paints, by drawing on small images in memory and reading
 * them back. Lines leave out their end pixel and rectangles their right and bottom bounds, so
 * segments can be chained and sizes add up. The pen position carries over from one line to the
 * next, and brush style and colour affect each other. The last tests draw beyond the image and
 * check that clipping does not disturb the pixels inside.
 */
#include "tcanvas.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const QRgb Face = qRgb(240, 240, 240);
const QRgb Red = qRgb(255, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(128, 128, 128);

// In this format pixels are stored with full alpha, so they compare equal to qRgb values without
// masking.
QImage Blank(int width, int height, QRgb color = Face)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Points come out row by row, left to right, so two lists for the same set of pixels are equal
// element by element.
std::vector<QPoint> PixelsOf(const QImage &image, QRgb color)
{
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                points.emplace_back(x, y);
    return points;
}

} // namespace

class CanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void lineIncludesStartExcludesEnd_data();
    void lineIncludesStartExcludesEnd();
    void moveAndEmptyLinePaintNothing();
    void polylinePaintsEveryJointButTheLast();
    void whiteRedrawCoversPolylineExactly();
    void rectangleWithSolidBrush();
    void rectangleWithClearBrushKeepsInside();
    void brushColourMakesClearBrushSolid();
    void drawingIsClippedToTheImage();
    void drawingOffTheRightAndBottomEdges_data();
    void drawingOffTheRightAndBottomEdges();
};

// Both directions of each axis are covered, as well as slopes on either side of the diagonal,
// since the longer axis decides the pixel count: (0, 3) to (13, 7) paints 13 pixels, (5, 2) to (6,
// 11) paints 9. All points lie inside the 16 x 16 image, so no clipping takes part.
void CanvasTest::lineIncludesStartExcludesEnd_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right") << QPoint(2, 5) << QPoint(12, 5);
    QTest::newRow("left") << QPoint(12, 5) << QPoint(2, 5);
    QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 11);
    QTest::newRow("up") << QPoint(4, 11) << QPoint(4, 1);
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(9, 9);
    QTest::newRow("shallow") << QPoint(0, 3) << QPoint(13, 7);
    QTest::newRow("steep, one column over") << QPoint(5, 2) << QPoint(6, 11);
    QTest::newRow("steep upward") << QPoint(6, 12) << QPoint(5, 1);
}

// A line paints max(|dx|, |dy|) pixels in an unbroken chain from its start
// pixel toward, but not onto, its end pixel.
void CanvasTest::lineIncludesStartExcludesEnd()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QImage image = Blank(16, 16);
    TCanvas canvas(&image);
    canvas.SetPenColor(QColor(Red));
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());

    // The pen rests on the end point although that pixel is not painted; the next line then starts
    // there and paints it.
    QCOMPARE(canvas.PenPos(), to);
    QCOMPARE(image.pixel(from), Red);
    QCOMPARE(image.pixel(to), Face);

    const std::vector<QPoint> painted = PixelsOf(image, Red);
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(int(painted.size()), length);

    const QRect box(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                    QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    for (const QPoint &p : painted) {
        QVERIFY(box.contains(p));
        // Every painted pixel has a painted neighbour or is the last before the end.
        const bool linked = std::any_of(painted.begin(), painted.end(), [&p](const QPoint &q) {
            // Diagonal neighbours count as linked, and the point itself is excluded, or the check
            // would hold for isolated pixels too.
            return q != p && std::abs(q.x() - p.x()) <= 1 && std::abs(q.y() - p.y()) <= 1;
        });
        // A line of a single pixel has no neighbour to find.
        QVERIFY(linked || length == 1);
    }
    // The pixel painted last touches the end point, so the next segment continues the chain.
    QVERIFY(std::any_of(painted.begin(), painted.end(), [&to](const QPoint &p) {
        return std::abs(p.x() - to.x()) <= 1 && std::abs(p.y() - to.y()) <= 1;
    }));
}

// A line to the pen's own position has max(0, 0) = 0 pixels, so not even the start is painted.
void CanvasTest::moveAndEmptyLinePaintNothing()
{
    QImage image = Blank(8, 8);
    TCanvas canvas(&image);
    canvas.SetPenColor(QColor(Red));
    canvas.MoveTo(3, 3);
    QCOMPARE(canvas.PenPos(), QPoint(3, 3));
    canvas.LineTo(3, 3);
    QVERIFY(PixelsOf(image, Red).empty());
}

// Each segment leaves its end open and the next one fills it as its start, so only the last point
// stays unpainted. A caller who wants that one too has to paint it separately.
void CanvasTest::polylinePaintsEveryJointButTheLast()
{
    const std::vector<QPoint> points = {{0, 5}, {1, 5}, {2, 3}, {3, 9}, {4, 8}, {5, 8}, {6, 1}};
    QImage image = Blank(10, 12);
    TCanvas canvas(&image);
    canvas.SetPenColor(QColor(Red));
    canvas.MoveTo(points[0].x(), points[0].y());
    for (size_t i = 1; i < points.size(); ++i)
        canvas.LineTo(points[i].x(), points[i].y());
    for (size_t i = 0; i + 1 < points.size(); ++i)
        QCOMPARE(image.pixel(points[i]), Red);
    QCOMPARE(image.pixel(points.back()), Face);

    // Polyline is the same walk in one call.
    QImage single = Blank(10, 12);
    TCanvas singleCanvas(&single);
    singleCanvas.SetPenColor(QColor(Red));
    // No MoveTo comes first: the call has to start at the first point itself and leave the pen on
    // the last.
    singleCanvas.Polyline(points);
    QCOMPARE(single, image);
    QCOMPARE(singleCanvas.PenPos(), points.back());
}

// A curve can be erased by drawing it again in the background colour only if the path depends on
// the points alone. The second pass must hit the same pixels: one missed would leave red behind,
// one extra would show up in the list of white ones.
void CanvasTest::whiteRedrawCoversPolylineExactly()
{
    const std::vector<QPoint> points = {{0, 2}, {3, 9}, {4, 4}, {9, 5}, {10, 0}, {15, 11}};
    QImage image = Blank(16, 12);
    TCanvas canvas(&image);
    const auto draw = [&](QRgb color) {
        canvas.SetPenColor(QColor(color));
        canvas.MoveTo(points[0].x(), points[0].y());
        for (size_t i = 1; i < points.size(); ++i)
            canvas.LineTo(points[i].x(), points[i].y());
    };
    draw(Red);
    const std::vector<QPoint> red = PixelsOf(image, Red);
    QVERIFY(!red.empty());
    draw(White);
    QVERIFY(PixelsOf(image, Red).empty());
    QCOMPARE(PixelsOf(image, White), red);
}

// The right and bottom bounds are excluded: Rectangle(0, 0, 8, 6) covers columns 0 to 7 and rows 0
// to 5, with a border one pixel wide inside that area. The image starts grey, so fill, border and
// untouched pixels can be told apart.
void CanvasTest::rectangleWithSolidBrush()
{
    QImage image = Blank(12, 10, Grey);
    TCanvas canvas(&image);
    canvas.SetPenColor(QColor(Black));
    canvas.SetBrushColor(QColor(Face));
    canvas.Rectangle(0, 0, 8, 6);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool outside = x >= 8 || y >= 6;
            const bool edge = !outside && (x == 0 || y == 0 || x == 7 || y == 5);
            const QRgb expected = outside ? Grey : edge ? Black : Face;
            QVERIFY2(image.pixel(x, y) == expected, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
}

void CanvasTest::rectangleWithClearBrushKeepsInside()
{
    QImage image = Blank(8, 8, Grey);
    TCanvas canvas(&image);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.SetPenColor(QColor(Black));
    canvas.Rectangle(0, 0, 8, 8);
    // The border of an 8 x 8 square has 4 * 8 - 4 = 28 pixels, and the 6 * 6 = 36 inside keep
    // their grey.
    QCOMPARE(PixelsOf(image, Black).size(), size_t(28));
    QCOMPARE(PixelsOf(image, Grey).size(), size_t(36));
}

// Setting a brush colour switches the style back to solid, so code that wants an unfilled
// rectangle has to set the clear style after the colour.
void CanvasTest::brushColourMakesClearBrushSolid()
{
    QImage image = Blank(6, 6, Grey);
    TCanvas canvas(&image);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.SetBrushColor(QColor(Face));
    QCOMPARE(canvas.Style(), TCanvas::BrushStyle::Solid);
    canvas.Rectangle(0, 0, 6, 6);
    QCOMPARE(image.pixel(2, 3), Face);
}

void CanvasTest::drawingIsClippedToTheImage()
{
    QImage image = Blank(10, 6);
    TCanvas canvas(&image);
    canvas.SetPenColor(QColor(Black));
    canvas.SetBrushColor(QColor(Face));
    // A zero line drawn to a far right edge is cut at the image's edge.
    canvas.MoveTo(0, 3);
    canvas.LineTo(400, 3);
    for (int x = 0; x < 10; ++x)
        QCOMPARE(image.pixel(x, 3), Black);
    // Clipping affects the pixels only; the pen keeps the position asked for, even far outside the
    // image.
    QCOMPARE(canvas.PenPos(), QPoint(400, 3));

    canvas.SetPenColor(QColor(Red));
    // A start outside the image must not shift the line: from (-5, -5) the diagonal still passes
    // through (0, 0) and (5, 5).
    canvas.MoveTo(-5, -5);
    canvas.LineTo(20, 20);
    QCOMPARE(image.pixel(0, 0), Red);
    QCOMPARE(image.pixel(5, 5), Red);
    // The borders, at -3 and 29, lie outside the image on all four sides, so only the fill can
    // reach it.
    canvas.Rectangle(-3, -3, 30, 30);
    QCOMPARE(image.pixel(4, 2), Face);
}

void CanvasTest::drawingOffTheRightAndBottomEdges_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to"); // QPoint(-1, -1): a rectangle from "from" instead of a line
    QTest::addColumn<QPoint>("corner");

    // On a 10 x 6 image.
    QTest::newRow("along the last row off the right edge") << QPoint(0, 5) << QPoint(25, 5) << QPoint();
    QTest::newRow("along a middle row off the right edge") << QPoint(3, 2) << QPoint(14, 2) << QPoint();
    QTest::newRow("down the last column off the bottom") << QPoint(9, 0) << QPoint(9, 20) << QPoint();
    QTest::newRow("down a middle column off the bottom") << QPoint(4, 1) << QPoint(4, 9) << QPoint();
    QTest::newRow("shallow, leaving on the right") << QPoint(0, 1) << QPoint(30, 8) << QPoint();
    // The line leaves through (9, 5), the last pixel of the image; its next one, (10, 6), is
    // beyond both edges at once.
    QTest::newRow("diagonal through the bottom-right corner") << QPoint(4, 0) << QPoint(16, 12) << QPoint();
    QTest::newRow("rectangle over both edges") << QPoint(3, 2) << QPoint(-1, -1) << QPoint(14, 9);
    // The bounds are exclusive, so the border falls on column 10 and row 6, the first ones outside
    // the image.
    QTest::newRow("rectangle one past both edges") << QPoint(0, 0) << QPoint(-1, -1) << QPoint(11, 7);
}

// Whatever runs off the right or bottom edge leaves every other pixel as
// an unclipped drawing on a larger image has it: a bound off by one would
// wrap into the next row, or past the last one (the sanitizer build sees that).
void CanvasTest::drawingOffTheRightAndBottomEdges()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, corner);
    // The same calls run on both images, so the size of the image is the only difference between
    // the two results.
    const auto draw = [&](QImage *image) {
        TCanvas canvas(image);
        canvas.SetPenColor(QColor(Red));
        canvas.SetBrushColor(QColor(Grey));
        if (to == QPoint(-1, -1)) {
            canvas.Rectangle(from.x(), from.y(), corner.x(), corner.y());
        } else {
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(to.x(), to.y());
        }
    };
    QImage image = Blank(10, 6);
    draw(&image);
    // At 40 x 30 each shape in the table fits completely, which makes this drawing the unclipped
    // reference.
    QImage large = Blank(40, 30);
    draw(&large);

    QCOMPARE(image, large.copy(0, 0, 10, 6));
    // Two blank images would be equal as well, so some red must be there.
    QVERIFY(!PixelsOf(image, Red).empty());
}

// No application object is created; painting on a QImage does not need one.
QTEST_APPLESS_MAIN(CanvasTest)
#include "canvastest.moc"
