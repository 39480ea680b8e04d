#include "svgpicture.h"

#include <QTest>

// The worksheet's SVG text is written by hand for both shells, so its
// numbers, colours and escaping are pinned here rather than by a library.
class SvgPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void labelNumbersHaveSixSignificantDigits_data();
    void labelNumbersHaveSixSignificantDigits();
    void shapesAndTextAreWrittenExactly();
};

void SvgPictureTest::labelNumbersHaveSixSignificantDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("short fraction") << 10.5 << "10.5";
    QTest::newRow("rounded up in the sixth digit") << 4.1145833 << "4.11458";
    QTest::newRow("rounded, carry into the whole part") << 9.9999996 << "10";
    QTest::newRow("below one") << 0.0416667 << "0.0416667";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -2.25 << "-2.25";
    QTest::newRow("six whole digits") << 123456.4 << "123456";
}

void SvgPictureTest::labelNumbersHaveSixSignificantDigits()
{
    QFETCH(double, value);
    QFETCH(QString, written);
    SvgPicture picture(10, 10, clWhite, 96);
    picture.AddLabel({value, 1, "a", "Sans", 8, false, clBlack});
    const QString svg = QString::fromStdString(picture.Text());
    QVERIFY2(svg.contains(QStringLiteral("<text x=\"%1\"").arg(written)), qPrintable(svg));
}

void SvgPictureTest::shapesAndTextAreWrittenExactly()
{
    // A 3 x 2 image: white background, a red column of two pixels and one
    // blue pixel; a bar and a label that needs escaping.
    SvgPicture picture(20, 10, Color{239, 239, 239}, 96);
    const Color w = clWhite;
    picture.AddImage({4, 5}, 3, 2, {clRed, w, clBlue, clRed, w, w});
    picture.AddBar({7, 5, 2, 2}, clGray);
    picture.AddLabel({1.5, 9, "3λ/2 <&>", "Sans \"X\"", 10.6667, true, Color{0x99, 0, 0}});
    const QString svg = QString::fromStdString(picture.Text());
    const QStringList expected = {
        QStringLiteral("width=\"0.208333in\" height=\"0.104167in\" viewBox=\"0 0 20 10\""),
        QStringLiteral("<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" fill=\"#efefef\"/>"),
        QStringLiteral("<rect x=\"4\" y=\"5\" width=\"3\" height=\"2\" fill=\"#ffffff\"/>"),
        QStringLiteral("<path d=\"M4 5h1v2h-1z\" fill=\"#ff0000\"/>"),
        QStringLiteral("<path d=\"M6 5h1v1h-1z\" fill=\"#0000ff\"/>"),
        QStringLiteral("<rect x=\"7\" y=\"5\" width=\"2\" height=\"2\" fill=\"#808080\"/>"),
        QStringLiteral("<text x=\"1.5\" y=\"9\" font-family=\"Sans &quot;X&quot;\" font-size=\"10.6667\" "
                       "font-weight=\"bold\" fill=\"#990000\">3λ/2 &lt;&amp;&gt;</text>"),
    };
    for (const QString &part : expected)
        QVERIFY2(svg.contains(part), qPrintable(part + QStringLiteral("\nnot in\n") + svg));
    // The bars and labels come after the pictures, so they stand on top.
    QVERIFY(svg.indexOf(QStringLiteral("#ff0000")) < svg.indexOf(QStringLiteral("#808080")));
    QVERIFY(svg.indexOf(QStringLiteral("#808080")) < svg.indexOf(QStringLiteral("<text")));
}

QTEST_APPLESS_MAIN(SvgPictureTest)
#include "svgpicturetest.moc"
