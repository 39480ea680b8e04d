#include "tform1.h"

#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>

// The plots on a scaled screen (QT_SCALE_FACTOR set by CTest): every picture
// pixel must become a block of its own colour, never a blend of neighbours.
class HighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plotsScaleByNearestNeighbour_data();
    void plotsScaleByNearestNeighbour();

private:
    std::unique_ptr<TForm1> form_;
};

namespace {

QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

// The picture pixels that device pixel d overlaps along one axis. At a whole
// ratio that is exactly one pixel, so the check below demands ratio x ratio
// blocks of one colour; at 1.5 a device pixel may straddle two.
std::pair<int, int> Covered(int d, double ratio, int limit)
{
    constexpr double slack = 1e-9;
    const int first = static_cast<int>(std::floor(d / ratio + slack));
    const int last = static_cast<int>(std::ceil((d + 1) / ratio - slack)) - 1;
    return {first, std::min(last, limit - 1)};
}

} // namespace

void HighDpiTest::initTestCase()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The first paint of the form draws the picture; one step then parts the
    // red wave from the blue one, which covers it at the start.
    QTRY_VERIFY(Colours(form_->PaintBox2->Image()).contains(qRgb(0, 128, 0)));
    form_->Button3Click();

    const double ratio = form_->PaintBox1->devicePixelRatioF();
    qInfo() << "device pixel ratio" << ratio;
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    QVERIFY2(ratio > 1, "this test needs a scaled screen");
}

void HighDpiTest::plotsScaleByNearestNeighbour_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QList<QRgb>>("curveColours");
    QTest::newRow("upper plot: red and blue waves") << 1 << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    QTest::newRow("lower plot: green sum") << 2 << QList<QRgb>{qRgb(0, 128, 0)};
}

void HighDpiTest::plotsScaleByNearestNeighbour()
{
    QFETCH(int, box);
    QFETCH(QList<QRgb>, curveColours);
    TPaintBox *paintBox = box == 1 ? form_->PaintBox1 : form_->PaintBox2;

    const QImage picture = paintBox->Image().convertToFormat(QImage::Format_RGB32);
    // A blank picture would pass trivially; make sure the curves are there.
    for (QRgb colour : curveColours)
        QVERIFY(Colours(picture).contains(colour));

    const double ratio = paintBox->devicePixelRatioF();
    const QImage screen = paintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), QSize(qRound(picture.width() * ratio), qRound(picture.height() * ratio)));

    int wrong = 0;
    QString first;
    for (int dy = 0; dy < screen.height(); ++dy) {
        const auto [y0, y1] = Covered(dy, ratio, picture.height());
        for (int dx = 0; dx < screen.width(); ++dx) {
            const auto [x0, x1] = Covered(dx, ratio, picture.width());
            const QRgb shown = screen.pixel(dx, dy);
            bool found = false;
            for (int y = y0; y <= y1 && !found; ++y)
                for (int x = x0; x <= x1 && !found; ++x)
                    found = picture.pixel(x, y) == shown;
            if (!found && wrong++ == 0)
                first = QStringLiteral("device pixel (%1, %2) shows %3, not a colour of picture pixels (%4..%5, %6..%7)")
                            .arg(dx).arg(dy).arg(QColor(shown).name()).arg(x0).arg(x1).arg(y0).arg(y1);
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 device pixels wrong; first: %2").arg(wrong).arg(first)));
}

QTEST_MAIN(HighDpiTest)
#include "highdpitest.moc"
