#include "enlargedpixels.h"

#include <QTest>

#include <cstdint>
#include <vector>

using Pixels = std::vector<std::uint32_t>;

// The worksheet's enlargement, shared by both shells: every pixel an exact
// square, rows and columns never mixed up, nothing written for a bad size.
class EnlargedPixelsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPixelBecomesASquare_data();
    void everyPixelBecomesASquare();
    void badSizesGiveNothing();
};

void EnlargedPixelsTest::everyPixelBecomesASquare_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("factor");
    QTest::addColumn<Pixels>("source");
    QTest::addColumn<Pixels>("expected");
    QTest::newRow("factor 1 copies") << 2 << 1 << 1 << Pixels{1, 2} << Pixels{1, 2};
    QTest::newRow("2 x 2 at twice") << 2 << 2 << 2 << Pixels{1, 2, 3, 4}
                                    << Pixels{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
    QTest::newRow("wide, one row, three times") << 3 << 1 << 3 << Pixels{7, 8, 9}
                                                << Pixels{7, 7, 7, 8, 8, 8, 9, 9, 9, 7, 7, 7, 8, 8, 8, 9, 9, 9,
                                                          7, 7, 7, 8, 8, 8, 9, 9, 9};
    QTest::newRow("tall, one column, twice") << 1 << 3 << 2 << Pixels{5, 6, 0xFF00FF00u}
                                             << Pixels{5, 5, 5, 5, 6, 6, 6, 6, 0xFF00FF00u, 0xFF00FF00u,
                                                       0xFF00FF00u, 0xFF00FF00u};
}

void EnlargedPixelsTest::everyPixelBecomesASquare()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, factor);
    QFETCH(Pixels, source);
    QFETCH(Pixels, expected);
    QCOMPARE(EnlargedPixels::Of(source, width, height, factor), expected);
}

void EnlargedPixelsTest::badSizesGiveNothing()
{
    const Pixels four{1, 2, 3, 4};
    QVERIFY(EnlargedPixels::Of(four, 3, 2, 2).empty()); // more pixels than given
    QVERIFY(EnlargedPixels::Of(four, 2, 2, 0).empty());
    QVERIFY(EnlargedPixels::Of(four, 0, 2, 2).empty());
    QVERIFY(EnlargedPixels::Of(four, -2, -2, 2).empty());
}

QTEST_APPLESS_MAIN(EnlargedPixelsTest)
#include "enlargedpixelstest.moc"
