#include "formfixture.h"
#include "shownlines.h"
#include "tform1.h"
#include "tpaintbox.h"
#include "waveplots.h"

#include <QTest>

#include <vector>

// A window so small that its plots have fewer screen pixels than their
// pictures: what the screen shows keeps the frame, the zero line, the node
// lines and every curve, as the pictures have them.
class SmallPlotsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLineShowsInASmallWindow_data();
    void everyLineShowsInASmallWindow();
};

namespace {

ShownPlot Shown(TPaintBox &box)
{
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ShownPlot shown{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            shown.pixels.push_back({std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb))});
        }
    return shown;
}

} // namespace

void SmallPlotsTest::everyLineShowsInASmallWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("gridOn");
    for (const QSize size : {QSize(200, 200), QSize(240, 200), QSize(280, 220), QSize(320, 240), QSize(360, 270),
                             QSize(394, 290)})
        for (const int endType : {0, 1})
            for (const bool gridOn : {false, true})
                QTest::addRow("%d x %d, %s, grid %s", size.width(), size.height(), endType == 0 ? "fest" : "offen",
                              gridOn ? "on" : "off")
                    << size << endType << gridOn;
}

// At the start, at the flat moments of both ends and in between.
void SmallPlotsTest::everyLineShowsInASmallWindow()
{
    QFETCH(QSize, size);
    QFETCH(int, endType);
    QFETCH(bool, gridOn);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    if (gridOn)
        FormFixture::ClickGitter(form);
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
    const WavePlots &plots = form.Plots();
    const std::vector<int> nodes = gridOn ? plots.Model().Lines().ForEndType(endType) : std::vector<int>{};
    int steps = 0;
    for (const int step : {0, 11, 22, 40}) {
        FormFixture::ClickSteps(form, step - steps);
        steps = step;
        const QByteArray at = "step " + QByteArray::number(step) + ": ";
        const ShownPlot upper = Shown(*form.PaintBox1);
        const ShownPlot lower = Shown(*form.PaintBox2);
        for (const auto &[shown, picture] : {std::pair(&upper, &plots.Upper()), std::pair(&lower, &plots.Lower())})
            QVERIFY2(shown->width < picture->Width() || shown->height < picture->Height(),
                     qPrintable(QStringLiteral("a plot shown %1 x %2").arg(shown->width).arg(shown->height)));
        std::vector<std::string> faults = ShownLines::Faults(plots.Upper(), upper, plots.Model().MidY(), {},
                                                             std::vector<Color>{clRed, clBlue});
        const std::vector<std::string> below =
            ShownLines::Faults(plots.Lower(), lower, plots.Model().MidY(), nodes, std::vector<Color>{clGreen});
        faults.insert(faults.end(), below.begin(), below.end());
        if (!faults.empty())
            QFAIL((at + faults.front().c_str() + ", and " + QByteArray::number(qsizetype(faults.size()) - 1) +
                   " more").constData());
    }
}

QTEST_MAIN(SmallPlotsTest)
#include "smallplotstest.moc"
