#include "formfixture.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

// Text, curves, frames and end bars stand out from the face colour by at
// least WCAG 2.1 AA contrast: 4.5:1 for text, 3:1 for lines and shapes.
// The colours are read from the running window, not from a list.
class ContrastTest : public QObject
{
    Q_OBJECT

private slots:
    void ratioArithmetic_data();
    void ratioArithmetic();
    void textStandsOut_data();
    void textStandsOut();
    void plotColoursStandOut();
    void endBarsStandOut();
};

namespace {

double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor &color)
{
    return 0.2126 * Channel(color.red()) + 0.7152 * Channel(color.green()) + 0.0722 * Channel(color.blue());
}

double Ratio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Describe(const QColor &color, double ratio)
{
    return QStringLiteral("(%1, %2, %3) at %4:1")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(ratio, 0, 'f', 2);
}

constexpr double TextMinimum = 4.5;
constexpr double GraphicMinimum = 3.0;

} // namespace

void ContrastTest::ratioArithmetic_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // Values any WCAG contrast checker gives.
    QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("same colour") << QColor(10, 120, 200) << QColor(10, 120, 200) << 1.0;
    QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(255, 255, 255) << 3.998;
    QTest::newRow("grey on white, either order") << QColor(255, 255, 255) << QColor(128, 128, 128) << 3.949;
}

void ContrastTest::ratioArithmetic()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(Ratio(a, b) - ratio) < 0.005, qPrintable(QString::number(Ratio(a, b))));
}

void ContrastTest::textStandsOut_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : {"Ende", "Button1", "Button2", "Button3", "Button4", "RadioGroup", "Gitter", "Label1",
                             "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
                             "Label11"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ContrastTest::textStandsOut()
{
    QFETCH(QString, control);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    const QColor face = TForm1::FaceColor();
    // Buttons write on the button face, the rest on the window's, which is
    // the same colour here.
    QCOMPARE(widget->palette().color(widget->backgroundRole()), face);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = widget->palette().color(group, widget->foregroundRole());
        const double ratio = Ratio(text, face);
        QVERIFY2(ratio >= TextMinimum, qPrintable(Describe(text, ratio)));
    }
}

void ContrastTest::plotColoursStandOut()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    // Grid on and the waves apart, so that frames, zero and node lines and
    // all three curves are in the pictures.
    FormFixture::ClickGitter(form);
    FormFixture::ClickSteps(form, 9);
    const QColor face = TForm1::FaceColor();
    std::set<QRgb> colours;
    for (const QImage *image : {&form.PaintBox1->Image(), &form.PaintBox2->Image()})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                colours.insert(image->pixel(x, y) & 0xffffff);
    colours.erase(face.rgb() & 0xffffff);
    // Black lines, red, blue and green curves.
    QCOMPARE(colours.size(), size_t(4));
    for (const QRgb rgb : colours) {
        const QColor colour = QColor::fromRgb(rgb);
        const double ratio = Ratio(colour, face);
        qInfo("plot colour %s", qPrintable(Describe(colour, ratio)));
        QVERIFY2(ratio >= GraphicMinimum, qPrintable(Describe(colour, ratio)));
    }
}

void ContrastTest::endBarsStandOut()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QColor face = TForm1::FaceColor();
    for (QWidget *bar : {static_cast<QWidget *>(form.Panel1), static_cast<QWidget *>(form.Panel2)}) {
        const QColor colour = bar->grab().toImage().pixelColor(bar->width() / 2, bar->height() / 2);
        const double ratio = Ratio(colour, face);
        QVERIFY2(ratio >= GraphicMinimum, qPrintable(Describe(colour, ratio)));
    }
}

QTEST_MAIN(ContrastTest)
#include "contrasttest.moc"
