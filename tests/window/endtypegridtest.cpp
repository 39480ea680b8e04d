/*
 * Checks that the end type, the grid box and the quit button change what they should and leave the
 * rest alone. The tests bring a fresh TForm1 into some state through FormFixture, act on one
 * control, and compare the plots with an ExpectedPicture for the same phases, grid flag and end
 * type, or with images taken before the action. The node labels are widgets, not part of the plot
 * images, so CheckLabels looks at them separately. Helpers report a mismatch as a string and
 * agreement as an empty one. The form has to be shown first, since a label in a hidden window is
 * never visible.
 */
#include "expectedpicture.h"
#include "formfixture.h"
#include "tform1.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// The end-type group, the grid box and the quit button, by mouse and keyboard.
class EndTypeGridTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one named the same plus "_data" and runs it once per row, so
    // the two names must change together.
    void switchingEndTypeRestartsWaves_data();
    void switchingEndTypeRestartsWaves();
    void clickOnSelectedItemChangesNothing_data();
    void clickOnSelectedItemChangesNothing();
    void gridBoxTogglesLinesAndLabels_data();
    void gridBoxTogglesLinesAndLabels();
    void gridHandlerDrawsTheLowerPlotItself_data();
    void gridHandlerDrawsTheLowerPlotItself();
    void keyboardWorksGroupAndBox();
    void beendenClosesTheWindow();
};

namespace {

using Picture = ExpectedPicture;

// Which node labels are visible: the fixed end's 3λ/2, λ, λ/2, the open
// end's 7λ/4, 5λ/4, 3λ/4, λ/4, or none.
enum class Labels { None, Fixed, Open };

// Returns the name and state of the first label that is wrong, or an empty string. Both sets are
// checked each time: with Fixed expected, a leftover open-end label is a fault too, and None
// matches neither comparison, so all seven must be hidden.
QString CheckLabels(const TForm1 &form, Labels expected)
{
    const QList<QLabel *> fixed = {form.Label1, form.Label2, form.Label3};
    const QList<QLabel *> open = {form.Label8, form.Label9, form.Label10, form.Label11};
    for (QLabel *label : fixed)
        if (label->isVisible() != (expected == Labels::Fixed))
            return label->objectName() + (label->isVisible() ? " is shown" : " is hidden");
    for (QLabel *label : open)
        if (label->isVisible() != (expected == Labels::Open))
            return label->objectName() + (label->isVisible() ? " is shown" : " is hidden");
    return {};
}

// Grid off hides both sets whatever the end type; with the grid on, any end type but 0 counts as
// open.
Labels LabelsFor(bool grid, int endType)
{
    if (!grid)
        return Labels::None;
    return endType == 0 ? Labels::Fixed : Labels::Open;
}

// Counts green pixels above fromRow or below toRow; both bounds belong to the band, so with 48 and
// 52 a pixel in row 47 counts and one in row 48 does not. The mask drops the alpha byte.
int GreenOutside(const QImage &lower, int fromRow, int toRow)
{
    int count = 0;
    for (int y = 0; y < lower.height(); ++y)
        for (int x = 0; x < lower.width(); ++x)
            if ((y < fromRow || y > toRow) && (lower.pixel(x, y) & 0xffffff) == (Picture::Green & 0xffffff))
                ++count;
    return count;
}

} // namespace

// The phase2 column is the second wave's start phase for the new end, 63 for the open one and 0
// for the fixed one; the first wave starts at 0 for both.
void EndTypeGridTest::switchingEndTypeRestartsWaves_data()
{
    QTest::addColumn<int>("fromEnd");
    QTest::addColumn<int>("steps"); // taken before the switch; negative: backward
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("toEnd");
    QTest::addColumn<int>("phase2");

    QTest::newRow("fest to offen at the start, grid off") << 0 << 0 << false << 1 << 63;
    // By the step rule five forward steps lead from (0, 0) to (243, 15), so (0, 63) afterwards
    // shows that the switch drops the old phases rather than shifting them.
    QTest::newRow("fest to offen after forward steps, grid on") << 0 << 5 << true << 1 << 63;
    QTest::newRow("fest to offen after backward steps, grid off") << 0 << -9 << false << 1 << 63;
    QTest::newRow("offen to fest after backward steps, grid on") << 1 << -7 << true << 0 << 0;
    QTest::newRow("offen to fest after forward steps, grid off") << 1 << 4 << false << 0 << 0;
    QTest::newRow("offen to fest at the start, grid on") << 1 << 0 << true << 0 << 0;
}

// The old state is set up in the order end type, grid, steps, because choosing another end resets
// the phases and would undo steps taken earlier.
void EndTypeGridTest::switchingEndTypeRestartsWaves()
{
    QFETCH(int, fromEnd);
    QFETCH(int, steps);
    QFETCH(bool, grid);
    QFETCH(int, toEnd);
    QFETCH(int, phase2);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (fromEnd != 0)
        FormFixture::ClickEndType(form, fromEnd);
    if (grid)
        FormFixture::ClickGitter(form);
    QCOMPARE(form.Gitter->isChecked(), grid);
    FormFixture::ClickSteps(form, steps);

    FormFixture::ClickEndType(form, toEnd);
    QCOMPARE(form.RadioGroup->ItemIndex(), toEnd);
    // At once: no event handled between the click and these checks.
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, phase2));
    const QString differs = FormFixture::CheckPlots(form, Picture(0, phase2, grid, toEnd, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    const QString labels = CheckLabels(form, LabelsFor(grid, toEnd));
    QVERIFY2(labels.isEmpty(), qPrintable(labels));

    // Nodes 64 columns apart mean a wavelength of 128 samples. Phase 63 is one short of half of
    // that, so the open end's sum stays within two rows of the zero line at 50. At the fixed end
    // both phases are 0, and the blue curve, drawn second, covers the red one completely.
    if (toEnd == 1) {
        // The open end's start: the two waves almost cancel.
        QCOMPARE(GreenOutside(form.PaintBox2->Image(), 48, 52), 0);
    } else {
        // The fixed end's start: red and blue on top of each other again.
        QCOMPARE(FormFixture::Count(form.PaintBox1->Image(), Picture::Red), 0);
    }
}

void EndTypeGridTest::clickOnSelectedItemChangesNothing_data()
{
    QTest::addColumn<int>("endType");
    QTest::newRow("fest clicked while fest") << 0;
    QTest::newRow("offen clicked while offen") << 1;
}

// Compares the state before and after a second click on the item that is already selected.
void EndTypeGridTest::clickOnSelectedItemChangesNothing()
{
    QFETCH(int, endType);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    // Moves the phases off their start values; without this, an unwanted restart would give the
    // same picture and go unnoticed.
    FormFixture::ClickSteps(form, 3);
    const auto phases = FormFixture::Phases(form);
    const QImage upper = form.PaintBox1->Image();
    const QImage lower = form.PaintBox2->Image();

    // The spy proves that the click reached the button. A click that missed would also change
    // nothing, and the checks below would pass for the wrong reason.
    QSignalSpy clicked(form.RadioGroup->ItemButton(endType), &QAbstractButton::clicked);
    FormFixture::ClickEndType(form, endType);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(form.RadioGroup->ItemIndex(), endType);
    QCOMPARE(FormFixture::Phases(form), phases);
    QCOMPARE(form.PaintBox1->Image(), upper);
    QCOMPARE(form.PaintBox2->Image(), lower);
}

void EndTypeGridTest::gridBoxTogglesLinesAndLabels_data()
{
    QTest::addColumn<int>("endType");
    QTest::newRow("fixed end") << 0;
    QTest::newRow("open end") << 1;
}

// Switches the grid on and off again with steps in between, so the second picture belongs to other
// phases than the first.
void EndTypeGridTest::gridBoxTogglesLinesAndLabels()
{
    QFETCH(int, endType);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    FormFixture::ClickSteps(form, 4);
    const auto [phase1, phase2] = FormFixture::Phases(form);
    const QColor face = TForm1::FaceColor();

    FormFixture::ClickGitter(form);
    QVERIFY(form.Gitter->isChecked());
    QString differs = FormFixture::CheckPlots(form, Picture(phase1, phase2, true, endType, face));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QString labels = CheckLabels(form, LabelsFor(true, endType));
    QVERIFY2(labels.isEmpty(), qPrintable(labels));
    // Each node line runs the full height of the lower plot in black, but
    // where the sum crosses it.
    const auto sum = Picture::SumRows(phase1, phase2);
    for (const int x : Picture::NodeLinesFor(endType)) {
        // The curve's segments from x-1 to x and from x to x+1 can both paint column x, so the
        // rows spanned by these three samples may be green. With rows 50, 53 and 55, rows 50 to 55
        // are skipped and the others must be black. The initializer list makes std::minmax return
        // values, not references to temporaries.
        const auto [low, high] = std::minmax({sum[x - 1], sum[x], sum[x + 1]});
        for (int y = 0; y < 100; ++y)
            if (y < low || y > high)
                QCOMPARE(form.PaintBox2->Image().pixel(x, y) & 0xffffff, Picture::Black & 0xffffff);
    }

    // Steps taken with the grid on must keep it in force; the phases and upper plot read here are
    // the reference for unchecking.
    FormFixture::ClickSteps(form, 2);
    const QImage upper = form.PaintBox1->Image();
    const auto stepped = FormFixture::Phases(form);

    // Unchecking takes lines and labels away at once and leaves the upper plot alone.
    FormFixture::ClickGitter(form);
    QVERIFY(!form.Gitter->isChecked());
    labels = CheckLabels(form, Labels::None);
    QVERIFY2(labels.isEmpty(), qPrintable(labels));
    differs = FormFixture::CheckPlots(form, Picture(stepped.first, stepped.second, false, endType, face));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(form.PaintBox1->Image(), upper);
    QCOMPARE(FormFixture::Phases(form), stepped);
}

void EndTypeGridTest::gridHandlerDrawsTheLowerPlotItself_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps");
    QTest::newRow("fixed end after forward steps") << 0 << 7;
    // At the open end five backward steps lead from (0, 63) to (15, 48), so both rows test phases
    // away from the start.
    QTest::newRow("open end after backward steps") << 1 << -5;
}

// A click on the box repaints the box, and with it the form under it, whose
// paint handler draws the whole picture again and would hide a fault in the
// box's own drawing. Toggling the box in code runs only its handler, and the
// picture is looked at before any repaint.
void EndTypeGridTest::gridHandlerDrawsTheLowerPlotItself()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    FormFixture::ClickSteps(form, steps);
    const auto [phase1, phase2] = FormFixture::Phases(form);
    // The node lines belong to the lower plot only, so the upper one has to equal this image after
    // both toggles.
    const QImage upper = form.PaintBox1->Image();
    const QColor face = TForm1::FaceColor();

    form.Gitter->setChecked(true);
    QString differs = FormFixture::Compare(form.PaintBox2->Image(), Picture(phase1, phase2, true, endType, face).Lower());
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QString labels = CheckLabels(form, LabelsFor(true, endType));
    QVERIFY2(labels.isEmpty(), qPrintable(labels));
    QCOMPARE(form.PaintBox1->Image(), upper);

    form.Gitter->setChecked(false);
    differs = FormFixture::Compare(form.PaintBox2->Image(), Picture(phase1, phase2, false, endType, face).Lower());
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    labels = CheckLabels(form, Labels::None);
    QVERIFY2(labels.isEmpty(), qPrintable(labels));
    QCOMPARE(form.PaintBox1->Image(), upper);
}

// Down and Up have to select and restart just as a click does, and Space has to toggle the grid
// box.
void EndTypeGridTest::keyboardWorksGroupAndBox()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    // Keyboard focus is only given within the active window, so the test waits for activation
    // before it sets any focus.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    FormFixture::ClickSteps(form, 2);

    QAbstractButton *fest = form.RadioGroup->ItemButton(0);
    fest->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), fest);
    // An arrow key in a radio group moves the focus and the selection together, which is why the
    // focus is checked on the other button below.
    QTest::keyClick(fest, Qt::Key_Down);
    QCOMPARE(form.RadioGroup->ItemIndex(), 1);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, 63));
    QString differs = FormFixture::CheckPlots(form, Picture(0, 63, false, 1, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    QAbstractButton *offen = form.RadioGroup->ItemButton(1);
    QCOMPARE(QApplication::focusWidget(), offen);
    // One step moves the phases off (0, 63), and the click may take the focus, so it is set again
    // before the next key.
    FormFixture::ClickSteps(form, 1);
    offen->setFocus();
    QTest::keyClick(offen, Qt::Key_Up);
    QCOMPARE(form.RadioGroup->ItemIndex(), 0);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, 0));

    form.Gitter->setFocus();
    QTest::keyClick(form.Gitter, Qt::Key_Space);
    QVERIFY(form.Gitter->isChecked());
    differs = FormFixture::CheckPlots(form, Picture(0, 0, true, 0, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QString labels = CheckLabels(form, Labels::Fixed);
    QVERIFY2(labels.isEmpty(), qPrintable(labels));

    QTest::keyClick(form.Gitter, Qt::Key_Space);
    QVERIFY(!form.Gitter->isChecked());
    labels = CheckLabels(form, Labels::None);
    QVERIFY2(labels.isEmpty(), qPrintable(labels));
}

namespace {

// Counts the close events that reach the window.
class CloseWatcher : public QObject
{
public:
    int seen = 0;

protected:
    // Returning false lets the event go on to the window; true would swallow the close event and
    // the window would stay open.
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen += event->type() == QEvent::Close ? 1 : 0;
        return false;
    }
};

} // namespace

// Needs both checks: one close event shows that the button closes the window rather than just
// hiding it, and the hidden window shows that the event was not refused.
void EndTypeGridTest::beendenClosesTheWindow()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    // Declared after the form and so destroyed before it; Qt drops a destroyed filter by itself,
    // and nothing the form does while it is torn down is counted.
    CloseWatcher watcher;
    form.installEventFilter(&watcher);

    QTest::mouseClick(form.Ende, Qt::LeftButton);
    QCOMPARE(watcher.seen, 1);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(EndTypeGridTest)
#include "endtypegridtest.moc"
