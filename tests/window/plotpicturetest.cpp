#include "expectedpicture.h"
#include "formfixture.h"
#include "tform1.h"

#include <QDebug>
#include <QTest>

#include <algorithm>

// The first picture and every repaint: both plots as the wave table and the
// drawing rules say they must look, on the images and on the screen.
class PlotPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startPicture();
    void startPictureColumnFacts();
    void screenShowsPlotsAndEndBars();
    void repaintRedrawsSoiledPlots_data();
    void repaintRedrawsSoiledPlots();
    void repaintWithGridShowsNodeLinesAndLabels_data();
    void repaintWithGridShowsNodeLinesAndLabels();
};

namespace {

using Picture = ExpectedPicture;

void Soil(TForm1 &form)
{
    // Paint over both plots the way a stale or damaged picture would look.
    for (TPaintBox *box : {form.PaintBox1, form.PaintBox2}) {
        TCanvas &canvas = box->Canvas();
        canvas.SetPenColor(Qt::magenta);
        canvas.SetBrushColor(Qt::yellow);
        canvas.Rectangle(20, 10, 200, 90);
    }
}

bool Visible(std::initializer_list<QLabel *> labels)
{
    return std::all_of(labels.begin(), labels.end(), [](QLabel *label) { return label->isVisible(); });
}

bool Hidden(std::initializer_list<QLabel *> labels)
{
    return std::none_of(labels.begin(), labels.end(), [](QLabel *label) { return label->isVisible(); });
}

} // namespace

void PlotPictureTest::initTestCase()
{
    // The face colour is whatever the platform's palette gives; the pictures
    // below are built from it rather than from a fixed value.
    qInfo() << "face colour" << TForm1::FaceColor().name();
}

void PlotPictureTest::startPicture()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QString differs = FormFixture::CheckPlots(form, Picture(0, 0, false, 0, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void PlotPictureTest::startPictureColumnFacts()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QImage &upper = form.PaintBox1->Image();
    const QImage &lower = form.PaintBox2->Image();
    const QRgb face = TForm1::FaceColor().rgb() & 0xffffff;
    const auto at = [](const QImage &image, int x, int y) { return image.pixel(x, y) & 0xffffff; };

    // Both phases are 0: the blue wave, drawn last, hides the red one.
    QCOMPARE(FormFixture::Count(upper, Picture::Red), 0);
    QVERIFY(FormFixture::Count(upper, Picture::Blue) > 0);

    // The first pixel of each curve lies on the frame's left edge, in the curve's colour.
    QCOMPARE(at(upper, 0, 50), Picture::Blue & 0xffffff);
    QCOMPARE(at(lower, 0, 50), Picture::Green & 0xffffff);
    QCOMPARE(at(upper, 0, 49), Picture::Black & 0xffffff);

    // The sum swings from row 4 to row 96 and no further.
    QVERIFY(at(lower, 32, 4) == (Picture::Green & 0xffffff));
    QVERIFY(at(lower, 96, 96) == (Picture::Green & 0xffffff));
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 100; ++y) {
            if (at(lower, x, y) == (Picture::Green & 0xffffff))
                QVERIFY2(y >= 4 && y <= 96, qPrintable(QStringLiteral("green at (%1, %2)").arg(x).arg(y)));
        }
    }

    // Away from the curves the plots are the face colour inside a black frame.
    for (const QImage *image : {&upper, &lower}) {
        QCOMPARE(at(*image, 128, 0), Picture::Black & 0xffffff);
        QCOMPARE(at(*image, 128, 99), Picture::Black & 0xffffff);
        QCOMPARE(at(*image, 255, 10), Picture::Black & 0xffffff);
        QCOMPARE(at(*image, 5, 10), face);
        QCOMPARE(at(*image, 250, 90), face);
    }
}

void PlotPictureTest::screenShowsPlotsAndEndBars()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QImage screen = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), QSize(395, 291));

    const QString upper = FormFixture::Compare(screen.copy(8, 16, 256, 100), form.PaintBox1->Image());
    QVERIFY2(upper.isEmpty(), qPrintable(upper));
    const QString lower = FormFixture::Compare(screen.copy(8, 168, 256, 100), form.PaintBox2->Image());
    QVERIFY2(lower.isEmpty(), qPrintable(lower));

    // The grey end bars stand right of each plot, exactly as tall as it.
    QImage bar(10, 100, QImage::Format_RGB32);
    bar.fill(QColor(128, 128, 128));
    for (const int top : {16, 168}) {
        const QString differs = FormFixture::Compare(screen.copy(264, top, 10, 100), bar);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QVERIFY(screen.pixelColor(268, top + 100) != QColor(128, 128, 128));
    }
}

void PlotPictureTest::repaintRedrawsSoiledPlots_data()
{
    QTest::addColumn<bool>("queued");
    QTest::newRow("immediate repaint") << false;
    QTest::newRow("update through the event loop") << true;
}

void PlotPictureTest::repaintRedrawsSoiledPlots()
{
    QFETCH(bool, queued);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    FormFixture::ClickSteps(form, 4);
    const Picture expected(246, 12, false, 0, TForm1::FaceColor());
    Soil(form);
    QVERIFY(!FormFixture::CheckPlots(form, expected).isEmpty());

    if (queued) {
        form.update();
        QTRY_VERIFY(FormFixture::CheckPlots(form, expected).isEmpty());
    } else {
        form.repaint();
    }
    const QString differs = FormFixture::CheckPlots(form, expected);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(FormFixture::Phases(form), std::make_pair(246, 12));
}

void PlotPictureTest::repaintWithGridShowsNodeLinesAndLabels_data()
{
    QTest::addColumn<int>("endType");
    QTest::newRow("fixed end: lines at 64, 128, 192 and 3λ/2, λ, λ/2") << 0;
    QTest::newRow("open end: lines at 32, 96, 160, 224 and 7λ/4 .. λ/4") << 1;
}

void PlotPictureTest::repaintWithGridShowsNodeLinesAndLabels()
{
    QFETCH(int, endType);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType == 1)
        FormFixture::ClickEndType(form, 1);
    const int phase2 = endType == 1 ? 63 : 0;

    // Check the box without its handler, so that only the repaint can draw
    // the lines and show the labels.
    form.Gitter->blockSignals(true);
    form.Gitter->setChecked(true);
    form.Gitter->blockSignals(false);
    QVERIFY(Hidden({form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10, form.Label11}));

    form.repaint();
    const QString differs = FormFixture::CheckPlots(form, Picture(0, phase2, true, endType, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    const bool fixed = endType == 0;
    QCOMPARE(Visible({form.Label1, form.Label2, form.Label3}), fixed);
    QCOMPARE(Hidden({form.Label1, form.Label2, form.Label3}), !fixed);
    QCOMPARE(Visible({form.Label8, form.Label9, form.Label10, form.Label11}), !fixed);
    QCOMPARE(Hidden({form.Label8, form.Label9, form.Label10, form.Label11}), fixed);

    // With the box unchecked behind its handler's back, a repaint drops the
    // lines but leaves the labels as they are.
    form.Gitter->blockSignals(true);
    form.Gitter->setChecked(false);
    form.Gitter->blockSignals(false);
    form.repaint();
    const QString withoutGrid = FormFixture::CheckPlots(form, Picture(0, phase2, false, endType, TForm1::FaceColor()));
    QVERIFY2(withoutGrid.isEmpty(), qPrintable(withoutGrid));
    QCOMPARE(Visible({form.Label1, form.Label2, form.Label3}), fixed);
    QCOMPARE(Visible({form.Label8, form.Label9, form.Label10, form.Label11}), !fixed);
}

QTEST_MAIN(PlotPictureTest)
#include "plotpicturetest.moc"
