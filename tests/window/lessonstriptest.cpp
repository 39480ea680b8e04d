/*
 * Drives the real main window with simulated clicks and keys and checks what the lesson strip
 * changes in it: size and layout, stored settings, timed motion, pixels, labels and accessible
 * texts. Each test function builds its own form, shows it through ShowForm and mostly reaches the
 * strip through Strip, which switches it on first. Input goes in through the widgets, and results
 * are read back from the form's model, plots and images. Expected motion is worked out by
 * ExpectedPicture from the pair of phases that FormFixture reads. The tests share only the
 * settings directory, which is set once before the first of them.
 */
#include "expectedpicture.h"
#include "formfixture.h"
#include "formscaler.h"
#include "lessonstrip.h"
#include "tform1.h"
#include "ttimer.h"

#include <QDeadlineTimer>
#include <QGroupBox>
#include <QMenu>
#include <QStyleOptionButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

// The lesson strip on the form: shown and hidden from the plots' menu and
// F2, remembered only where asked, its latched run and what stops it, the
// tempo's in-between states, the boxes' pixels, the antinodes' labels and
// the descriptions.
class LessonStripTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showAndHide_data();
    void showAndHide();
    void keysOnlyWhileShown();
    void remembered_data();
    void remembered();
    void latchedRunStops_data();
    void latchedRunStops();
    void latchedRunSurvivesFocusAndMouse();
    void hiddenWindowRestsWithoutCatchingUp();
    void slowMotion_data();
    void slowMotion();
    void boxesPixels_data();
    void boxesPixels();
    void antinodeLabels_data();
    void antinodeLabels();
    void descriptionsFollowBoxes_data();
    void descriptionsFollowBoxes();
    void groupFramesWhole_data();
    void groupFramesWhole();

private:
    // Lives as long as the test object, so the redirected settings path stays valid for every
    // test; the directory is removed with it.
    QTemporaryDir settingsDir_;
};

namespace {

using Phases = std::pair<int, int>;

// Waits for activation and not only for showing, because key clicks and focus checks depend on it.
// The result is returned, since QVERIFY cannot stand in a function that returns a value; callers
// wrap the call in it.
bool ShowForm(TForm1 &form)
{
    if (!FormFixture::Show(form))
        return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// A click where a box takes it: on its indicator and text.
void ClickBox(QCheckBox *box)
{
    // A check box ignores clicks beside its indicator and text, so the middle of a wide box may
    // miss. The style is asked for the rectangle that does take them.
    QStyleOptionButton option;
    option.initFrom(box);
    // initFrom() copies only the general widget state; without the text the style would work out a
    // rectangle for an unlabelled box.
    option.text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
}

// Sets the state instead of toggling it, so a strip already shown stays shown. The reference is
// good only as long as the form lives.
LessonStrip &Strip(TForm1 &form)
{
    form.SetLessonShown(true);
    return *form.Lesson();
}

} // namespace

// Qt Test runs this before the first test function, and a failure here keeps the others from
// running.
void LessonStripTest::initTestCase()
{
    // The user's own settings are never read or written here.
    QVERIFY(settingsDir_.isValid());
    // The path counts only for QSettings objects created afterwards, so it has to be set before
    // any form or settings object exists.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

void LessonStripTest::showAndHide_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<double>("scale");
    QTest::newRow("F2") << true << 1.0;
    QTest::newRow("menu") << false << 1.0;
    // Doubled, the plain window is 790 x 582 and the strip must add 152 rows instead of 76.
    QTest::newRow("F2, window twice as large") << true << 2.0;
}

// The form grows by the strip at its scale and comes back to what it was.
void LessonStripTest::showAndHide()
{
    QFETCH(bool, byKey);
    QFETCH(double, scale);
    TForm1 form;
    QVERIFY(ShowForm(form));
    form.resize((QSizeF(395, 291) * scale).toSize());
    // Size and plot position are taken after the resize, because the second toggle must bring back
    // exactly these.
    const QSize plain = form.size();
    const QRect plot = form.PaintBox2->geometry();
    // Both ways switch the strip once, so the same lambda serves for showing and for hiding.
    const auto toggle = [&] {
        if (byKey) {
            QTest::keyClick(&form, Qt::Key_F2);
            return;
        }
        // The click goes to the native window and not to the widget: only on that path does Qt
        // also make the context menu event that opens the menu.
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.PaintBox1->geometry().center());
        QTRY_VERIFY(form.pictureMenu->isVisible());
        QCOMPARE(form.pictureMenu->actions().last(), form.lessonAction);
        // Triggering an action from code does not close its menu, so the menu is closed by hand on
        // the next line.
        form.pictureMenu->actions().last()->trigger();
        form.pictureMenu->close();
    };
    QCOMPARE(form.lessonAction->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(!form.LessonShown());

    toggle();
    QTRY_VERIFY(form.LessonShown());
    QVERIFY(form.lessonAction->isChecked());
    // The designed height grows by the strip's 76 rows, 291 + 76 = 367; the width stays.
    QCOMPARE(form.Scaler().DesignSize(), QSize(395, 367));
    // The floor is the layout rule's, not the design: a smaller window is laid out anew.
    QCOMPARE(form.minimumSize(), QSize(AdaptiveLayout::Floor, AdaptiveLayout::Floor));
    // Only the height grows, by the strip at the current scale: 582 + 152 = 734 at twice the size.
    QCOMPARE(form.size(), QSize(plain.width(), plain.height() + qRound(76 * scale)));
    // At the designed size the plot must not move at all, and the strip takes the 76 rows from 291
    // on, directly below the old form.
    if (scale == 1.0) {
        QCOMPARE(form.Scaler().Scale(), 1.0);
        QCOMPARE(form.PaintBox2->geometry(), plot);
        QCOMPARE(form.Lesson()->geometry(), form.Scaler().Map(QRect(0, 291, 395, 76)));
        QCOMPARE(form.Lesson()->RunButton->geometry(), QRect(16, 28, 81, 25));
    } else {
        // Away from the designed size the layout rule places the strip's controls.
        const QRect run = FormFixture::RulePlace(form, "RunButton");
        // An empty rectangle would leave nothing worth comparing, so it is ruled out before the
        // button is held against it.
        QVERIFY(!run.isEmpty());
        QCOMPARE(FormFixture::InForm(form, form.Lesson()->RunButton), run);
    }

    toggle();
    QTRY_VERIFY(!form.LessonShown());
    QVERIFY(!form.lessonAction->isChecked());
    QCOMPARE(form.Scaler().DesignSize(), QSize(395, 291));
    QCOMPARE(form.size(), plain);
    QCOMPARE(form.PaintBox2->geometry(), plot);
    // The menu has only the picture's actions when closed.
    QTRY_COMPARE(form.pictureMenu->actions(), (QList<QAction *>{form.copyPictureAction, form.savePictureAction}));
}

// The strip's keys act while it is shown, never with Ctrl or Alt.
void LessonStripTest::keysOnlyWhileShown()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    // Compared again at the very end: neither the boxes, the tempo nor a run stopped before its
    // first beat may move the waves.
    const Phases start = FormFixture::Phases(form);
    // The strip has not been shown yet, so these three keys must change neither the run nor the
    // options.
    for (Qt::Key key : {Qt::Key_L, Qt::Key_R, Qt::Key_H})
        QTest::keyClick(&form, key);
    QVERIFY(!form.LatchedRun());
    QVERIFY(form.Plots().Options().Plain());

    LessonStrip &strip = Strip(form);
    // Each key is paired with the box it must flip; the order is that of the strip's options,
    // three that start checked and then three that start unchecked.
    const struct
    {
        Qt::Key key;
        QCheckBox *box;
    } boxes[] = {{Qt::Key_R, strip.RedBox},     {Qt::Key_B, strip.BlueBox},     {Qt::Key_S, strip.SumBox},
                 {Qt::Key_U, strip.BelowBox},   {Qt::Key_H, strip.EnvelopeBox}, {Qt::Key_P, strip.TraceBox}};
    // With a modifier the box must keep its state, and the bare key must then flip it. Each box is
    // flipped once and left so, which the check after the loop builds on.
    for (const auto &[key, box] : boxes) {
        const bool was = box->isChecked();
        // (Ctrl+S saves the picture, as it always has.)
        if (key != Qt::Key_S)
            QTest::keyClick(&form, key, Qt::ControlModifier);
        QTest::keyClick(&form, key, Qt::AltModifier);
        QCOMPARE(box->isChecked(), was);
        QTest::keyClick(&form, key);
        QCOMPARE(box->isChecked(), !was);
    }
    // One flip each from the plain state turns red, blue and sum off and the other three on, hence
    // three set bits out of six.
    QCOMPARE(form.Plots().Options().Bits(), LessonOptions::FromBits(0b111000).Bits());
    // T goes round the tempos, from 1 to 4 to 10 and back to 1. The plots and the strip must agree
    // after each press.
    for (const int tempo : {4, 10, 1}) {
        QTest::keyClick(&form, Qt::Key_T);
        QCOMPARE(form.Plots().Tempo(), tempo);
        QCOMPARE(strip.Tempo(), tempo);
    }
    // The same key starts and stops the latched run.
    QTest::keyClick(&form, Qt::Key_L);
    QVERIFY(form.LatchedRun());
    QTest::keyClick(&form, Qt::Key_L);
    QVERIFY(!form.LatchedRun());
    QCOMPARE(FormFixture::Phases(form), start);
}

void LessonStripTest::remembered_data()
{
    // An invalid QVariant in the first two columns means that the key is not written at all, which
    // differs from writing an empty value.
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<bool>("expected");
    QTest::newRow("shown") << QVariant(1) << QVariant(true) << true;
    QTest::newRow("hidden") << QVariant(1) << QVariant(false) << false;
    QTest::newRow("nothing kept") << QVariant() << QVariant() << false;
    // The stored flag says true, but it counts only together with version 1, so the strip stays
    // hidden.
    QTest::newRow("another version") << QVariant(2) << QVariant(true) << false;
    QTest::newRow("no version") << QVariant() << QVariant(true) << false;
    // QVariant itself would turn the text "ja" into true, as only empty text, "0" and "false" give
    // false, so a plain conversion of the flag alone would not yield the result expected here.
    QTest::newRow("unreadable") << QVariant(QStringLiteral("x\x01")) << QVariant(QStringLiteral("ja")) << false;
    // The version is right in this row, so the malformed flag alone must lead to a hidden strip.
    QTest::newRow("a list") << QVariant(1) << QVariant(QStringList{"true", "true"}) << false;
}

void LessonStripTest::remembered()
{
    QFETCH(QVariant, version);
    QFETCH(QVariant, shown);
    QFETCH(bool, expected);
    {
        // The block ends before the form is built, so that this object has written its values out
        // when the form looks for them.
        QSettings settings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik"));
        // The F2 at the end of the previous row left its own values behind; without clearing, the
        // rows that write no key would read those.
        settings.clear();
        if (version.isValid())
            settings.setValue(QStringLiteral("lesson/version"), version);
        if (shown.isValid())
            settings.setValue(QStringLiteral("lesson/shown"), shown);
    }
    TForm1 form;
    // A form that is not asked to remember reads nothing.
    QVERIFY(!form.LessonShown());
    // Applies the stored state at once, before the window is shown; the comparison after ShowForm
    // checks that showing does not change it.
    form.RememberLesson();
    QCOMPARE(form.LessonShown(), expected);
    QVERIFY(ShowForm(form));
    QCOMPARE(form.LessonShown(), expected);

    // The toggle must store both keys. A row that began with version 2 and a hidden strip
    // therefore ends with version 1 and true.
    QTest::keyClick(&form, Qt::Key_F2);
    QCOMPARE(form.LessonShown(), !expected);
    const QSettings settings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik"));
    QCOMPARE(settings.value(QStringLiteral("lesson/version")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("lesson/shown")).toBool(), !expected);
}

// The ways of ending a latched run, one for each row of latchedRunStops_data().
enum class Stop { StepForward, StepBackward, RunForward, RunBackward, PeriodKey, CommaKey, CtrlPeriod, CtrlComma, EndChanged, RunButton, LKey };
// Needed for Stop to be a column type that addColumn() and QFETCH can handle.
Q_DECLARE_METATYPE(Stop)

void LessonStripTest::latchedRunStops_data()
{
    QTest::addColumn<Stop>("stop");
    QTest::addColumn<int>("steps"); // what the stop itself does, in whole steps
    QTest::newRow(">") << Stop::StepForward << 1;
    QTest::newRow("<") << Stop::StepBackward << -1;
    // Pressing starts a held run, and letting go before its first beat leaves no step, hence 0.
    QTest::newRow(">> pressed and let go") << Stop::RunForward << 0;
    QTest::newRow("<< pressed and let go") << Stop::RunBackward << 0;
    QTest::newRow(".") << Stop::PeriodKey << 1;
    QTest::newRow(",") << Stop::CommaKey << -1;
    QTest::newRow("Ctrl+. tapped") << Stop::CtrlPeriod << 0;
    QTest::newRow("Ctrl+, tapped") << Stop::CtrlComma << 0;
    QTest::newRow("end changed") << Stop::EndChanged << 0;
    QTest::newRow("Anhalten") << Stop::RunButton << 0;
    QTest::newRow("L") << Stop::LKey << 0;
}

// Each stop ends the latched run first, then does what it always does.
void LessonStripTest::latchedRunStops()
{
    QFETCH(Stop, stop);
    QFETCH(int, steps);
    // Changing the end puts the waves back to that end's start, so the state to expect is read
    // from a second form that has had its end changed and has never run.
    Phases openStart;
    {
        TForm1 fresh;
        fresh.RadioGroup->SetItemIndex(1);
        openStart = FormFixture::Phases(fresh);
    }
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QCOMPARE(strip.RunButton->text(), QStringLiteral("Laufen lassen"));
    QTest::mouseClick(strip.RunButton, Qt::LeftButton);
    QVERIFY(form.LatchedRun());
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(strip.RunButton->text(), QStringLiteral("Anhalten"));
    QCOMPARE(strip.RunButton->accessibleName(), QStringLiteral("Anhalten"));
    const Phases start = FormFixture::Phases(form);
    // Three real beats prove that the run was moving before it is stopped. An empty text from the
    // check means that each beat made exactly one step.
    const auto ticks = FormFixture::WatchTicks(form, 3);
    QVERIFY(FormFixture::CheckOneStepPerTick(start, ticks, true).isEmpty());
    // Read again just before the stop, because the run has moved on since start was taken.
    Phases before = FormFixture::Phases(form);

    switch (stop) {
    case Stop::StepForward:
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        break;
    case Stop::StepBackward:
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        break;
    case Stop::RunForward:
    // A run button takes over from the latched run: the latch is off at once while the timer goes
    // on for the held run, in the button's direction.
    case Stop::RunBackward: {
        QPushButton *button = stop == Stop::RunForward ? form.Button4 : form.Button1;
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(!form.LatchedRun());
        QVERIFY(form.Timer->Enabled());
        QCOMPARE(form.Model().RunForward(), stop == Stop::RunForward);
        // Taken anew after the press, so the comparison at the end covers only what the release
        // does.
        before = FormFixture::Phases(form);
        QTest::mouseRelease(button, Qt::LeftButton);
        break;
    }
    case Stop::PeriodKey:
        QTest::keyClick(&form, Qt::Key_Period);
        break;
    case Stop::CommaKey:
        QTest::keyClick(&form, Qt::Key_Comma);
        break;
    // Ctrl with the key held acts like a held run button, so the same is checked between press and
    // release.
    case Stop::CtrlPeriod:
    case Stop::CtrlComma: {
        const Qt::Key key = stop == Stop::CtrlPeriod ? Qt::Key_Period : Qt::Key_Comma;
        QTest::keyPress(&form, key, Qt::ControlModifier);
        QVERIFY(!form.LatchedRun());
        QCOMPARE(form.Model().RunForward(), stop == Stop::CtrlPeriod);
        before = FormFixture::Phases(form);
        QTest::keyRelease(&form, key, Qt::ControlModifier);
        break;
    }
    case Stop::EndChanged:
        FormFixture::ClickEndType(form, 1);
        // The steps made so far no longer count here; the new end's start replaces them as the
        // state to compare with.
        before = openStart;
        QCOMPARE(form.RadioGroup->ItemIndex(), 1);
        break;
    case Stop::RunButton:
        QTest::mouseClick(strip.RunButton, Qt::LeftButton);
        break;
    case Stop::LKey:
        QTest::keyClick(&form, Qt::Key_L);
        break;
    }
    QVERIFY(!form.LatchedRun());
    QVERIFY(!form.Timer->Enabled());
    QCOMPARE(strip.RunButton->text(), QStringLiteral("Laufen lassen"));
    // Applies the row's steps one at a time: 1 gives one step forward, -1 one step backward, and 0
    // leaves the state as it was.
    Phases expected = before;
    for (int i = 0; i < std::abs(steps); ++i)
        expected = steps > 0 ? ExpectedPicture::StepForward(expected) : ExpectedPicture::StepBackward(expected);
    QCOMPARE(FormFixture::Phases(form), expected);
    // Longer than two beats of 100 ms, so a timer still running would show as a changed phase.
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), expected);
}

// A latched run has no release to lose: another window taking the focus,
// a grab or a popup leave it going.
void LessonStripTest::latchedRunSurvivesFocusAndMouse()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QTest::mouseClick(strip.RunButton, Qt::LeftButton);
    // A second window takes the focus first; the grab and the popup then come on top, so all three
    // act together while the ticks are watched.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Declared after the form, so it is destroyed before it and leaves its parent in time;
    // otherwise the form would try to delete an object on the stack.
    QLabel grabber(QStringLiteral("grabber"), &form);
    grabber.show();
    grabber.grabMouse();
    QMenu popup;
    popup.addAction(QStringLiteral("Eintrag"));
    popup.popup(form.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // The run went on during the waiting above, so the starting state is read only now.
    const Phases from = FormFixture::Phases(form);
    const auto ticks = FormFixture::WatchTicks(form, 3);
    // The count is checked apart, so a run that has stopped fails here and not in the comparison
    // of steps.
    QCOMPARE(ticks.size(), 3);
    QVERIFY(FormFixture::CheckOneStepPerTick(from, ticks, true).isEmpty());
    popup.close();
    grabber.releaseMouse();
    QVERIFY(form.LatchedRun());
}

// Hidden or minimised, the window runs no timer; back, it goes on from
// where it was with one step a beat.
void LessonStripTest::hiddenWindowRestsWithoutCatchingUp()
{
    for (const bool minimise : {false, true}) {
        TForm1 form;
        QVERIFY(ShowForm(form));
        QTest::mouseClick(Strip(form).RunButton, Qt::LeftButton);
        // One tick is awaited first, so that the rest checked below is the end of a run that was
        // really moving.
        QVERIFY(!FormFixture::WatchTicks(form, 1).isEmpty());
        if (minimise)
            form.showMinimized();
        else
            form.hide();
        // Minimising reaches the form through the window system and may take a while, hence the
        // repeated check. The phases are read only once the timer is off.
        QTRY_VERIFY(!form.Timer->Enabled());
        const Phases away = FormFixture::Phases(form);
        // Long enough for four beats of 100 ms, which must neither happen now nor be made up for
        // later.
        QTest::qWait(450);
        QCOMPARE(FormFixture::Phases(form), away);
        // The latch and the timer are separate: the run stays latched while the timer rests, and
        // that is how it can go on afterwards.
        QVERIFY(form.LatchedRun());

        form.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.Timer->Enabled());
        // More than half a beat must remain, so the timer has begun a new beat and does not fire
        // as soon as the window is back.
        QVERIFY(form.Timer->RemainingTime() > 50);
        QCOMPARE(FormFixture::Phases(form), away);
        const auto ticks = FormFixture::WatchTicks(form, 2);
        QVERIFY(FormFixture::CheckOneStepPerTick(away, ticks, true).isEmpty());
    }
}

void LessonStripTest::slowMotion_data()
{
    QTest::addColumn<int>("item");
    // The number of ticks that make up one whole step at this tempo.
    QTest::addColumn<int>("divisor");
    QTest::newRow("1x") << 0 << 1;
    QTest::newRow("1/4x") << 1 << 4;
    QTest::newRow("1/10x") << 2 << 10;
}

// At every tempo the beat stays 100 ms; slower tempos show parts of a step
// in between, a whole step every divisor ticks, held or latched.
void LessonStripTest::slowMotion()
{
    QFETCH(int, item);
    QFETCH(int, divisor);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QTest::mouseClick(strip.TempoGroup->ItemButton(item), Qt::LeftButton);
    QCOMPARE(form.Plots().Tempo(), divisor);

    // The second pass goes on from wherever the first one stopped, which at the slower tempos can
    // be in the middle of a step.
    for (const bool latched : {true, false}) {
        if (latched)
            QTest::mouseClick(strip.RunButton, Qt::LeftButton);
        else
            QTest::mousePress(form.Button4, Qt::LeftButton);
        QVERIFY(form.Timer->Enabled());
        QCOMPARE(form.Timer->Interval(), 100);
        Phases whole = FormFixture::Phases(form);
        // Read from the plots and not taken as 0, because a run may begin in between. At 1/4x the
        // five ticks of the first pass give 5, 10, 15, 0 and 5.
        int part = form.Plots().Part();
        QImage last = form.PaintBox2->Image();
        int changes = 0;
        // The real ticks: the part moves by a divisor's share of a step, the
        // phases once a divisor of them, and the picture shows in-between
        // states (neighbours may round to the same rows).
        for (int tick = 1; tick <= divisor + 1; ++tick) {
            // One processEvents() delivers at most one tick.
            const QDeadlineTimer deadline(5000);
            // Both values are watched, since at 1x the part stays 0 and only the phases show a
            // tick. The deadline keeps a dead timer from hanging the test; the comparisons below
            // then fail.
            while (form.Plots().Part() == part && FormFixture::Phases(form) == whole && !deadline.hasExpired()) {
                QCoreApplication::processEvents();
                QTest::qSleep(1);
            }
            // A step has 20 parts, which all three divisors share out evenly: 20, 5 or 2 parts a
            // tick. Reaching 20 sets the part to 0 and moves the phases one step.
            part += 20 / divisor;
            if (part >= 20) {
                part = 0;
                whole = ExpectedPicture::StepForward(whole);
            }
            QCOMPARE(form.Plots().Part(), part);
            QCOMPARE(FormFixture::Phases(form), whole);
            changes += form.PaintBox2->Image() != last ? 1 : 0;
            last = form.PaintBox2->Image();
        }
        // More than half of the ticks must change the picture: both of 2 at 1x, at least 3 of 5 at
        // 1/4x and at least 6 of 11 at 1/10x.
        QVERIFY2(changes > (divisor + 1) / 2, qPrintable(QStringLiteral("%1 changes").arg(changes)));
        if (latched)
            QTest::mouseClick(strip.RunButton, Qt::LeftButton);
        else
            QTest::mouseRelease(form.Button4, Qt::LeftButton);
        QVERIFY(!form.Timer->Enabled());
    }
    // ">" from in between lands on the next whole state.
    if (form.Plots().Part() != 0) {
        // The phases still hold the last whole state while a part is shown, so finishing the step
        // under way means one step on from them, with the part back at 0.
        const Phases next = ExpectedPicture::StepForward(FormFixture::Phases(form));
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        QCOMPARE(form.Plots().Part(), 0);
        QCOMPARE(FormFixture::Phases(form), next);
    }
}

void LessonStripTest::boxesPixels_data()
{
    // The object name by which the test finds the box in the strip.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<unsigned>("colour");
    QTest::addColumn<bool>("seen"); // once the box is switched
    QTest::newRow("rot off") << "RedBox" << true << 0xff0000u << false;
    QTest::newRow("blau off") << "BlueBox" << true << 0x0000ffu << false;
    QTest::newRow("Summe off") << "SumBox" << false << 0x008000u << false;
    // This box brings both waves into the lower plot, so it has a row for each colour.
    QTest::newRow("Wellen auch unten: red") << "BelowBox" << false << 0xff0000u << true;
    QTest::newRow("Wellen auch unten: blue") << "BelowBox" << false << 0x0000ffu << true;
    QTest::newRow("Einhüllende") << "EnvelopeBox" << false << 0x900090u << true;
    QTest::newRow("Spur") << "TraceBox" << false << 0xb0d8b0u << true;
}

// Each box adds or takes away its curve's pixels in its plot, and switched
// back the picture is the plain one again.
void LessonStripTest::boxesPixels()
{
    QFETCH(QString, box);
    QFETCH(bool, upper);
    QFETCH(unsigned, colour);
    QFETCH(bool, seen);
    TForm1 form;
    QVERIFY(ShowForm(form));
    FormFixture::ClickSteps(form, 5);
    // Both references are taken before the strip is shown, so the comparison at the end also
    // covers the strip's own effect on the plots.
    const QImage plainUpper = form.PaintBox1->Image();
    const QImage plainLower = form.PaintBox2->Image();
    LessonStrip &strip = Strip(form);
    auto *check = strip.findChild<QCheckBox *>(box);
    QVERIFY(check);
    const auto plot = [&] { return upper ? form.PaintBox1->Image() : form.PaintBox2->Image(); };
    // The opposite must hold before the click, so that the check after it can only pass through a
    // real change.
    QCOMPARE(FormFixture::Count(plot(), colour) > 0, !seen);

    ClickBox(check);
    // The trace grows from the motion.
    if (box == QLatin1String("TraceBox"))
        FormFixture::ClickSteps(form, 3);
    QCOMPARE(FormFixture::Count(plot(), colour) > 0, seen);
    // Three steps back return to the phases at which the plain pictures were taken; otherwise the
    // last comparison would show a different moment.
    if (box == QLatin1String("TraceBox"))
        FormFixture::ClickSteps(form, -3);

    ClickBox(check);
    QVERIFY(form.Plots().Options().Plain());
    QVERIFY(FormFixture::Compare(form.PaintBox1->Image(), plainUpper).isEmpty());
    QVERIFY(FormFixture::Compare(form.PaintBox2->Image(), plainLower).isEmpty());
}

void LessonStripTest::antinodeLabels_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("firstName");
    // The texts run from the farthest antinode to the nearest. At a fixed end they are odd
    // quarters of a wavelength, so four of them fit.
    QTest::newRow("fest") << 0 << QStringList{"7λ/4", "5λ/4", "3λ/4", "λ/4"}
                          << "Bauch bei 7/4 Wellenlängen vom Ende";
    // At an open end the antinodes are half a wavelength apart and start at the end itself, which
    // gives a fifth label, "0".
    QTest::newRow("offen") << 1 << QStringList{"2λ", "3λ/2", "λ", "λ/2", "0"} << "Bauch bei 2 Wellenlängen vom Ende";
}

// With the envelope and the grid, each antinode is named under the lower
// plot, centred on its column, and grows with the form like the node labels.
void LessonStripTest::antinodeLabels()
{
    QFETCH(int, endType);
    QFETCH(QStringList, texts);
    QFETCH(QString, firstName);
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    LessonStrip &strip = Strip(form);
    // The form's list may also hold hidden labels, so only the visible ones are gathered, in the
    // list's order.
    const auto visibleTexts = [&] {
        QStringList seen;
        for (QLabel *label : form.AntinodeLabels())
            if (label->isVisible())
                seen << label->text();
        return seen;
    };
    ClickBox(strip.EnvelopeBox);
    // The envelope alone names nothing; the labels need the grid as well.
    QVERIFY(visibleTexts().isEmpty());
    FormFixture::ClickGitter(form);
    QCOMPARE(visibleTexts(), texts);
    QCOMPARE(form.AntinodeLabels().front()->accessibleName(), firstName);
    // The worksheet picture names them too, in the envelope's colour.
    const QString svg = QString::fromUtf8(form.Picture().Svg());
    // The bracket before the text and the closing tag after it are part of the match, so "λ/4" is
    // not found inside "7λ/4".
    for (const QString &text : texts)
        QVERIFY2(svg.contains(QStringLiteral("fill=\"#900090\">%1</text>").arg(text)), qPrintable(text));

    const auto antinodes = form.Plots().Antinodes();
    QCOMPARE(int(antinodes.size()), texts.size());
    for (const double scale : {1.0, 2.0}) {
        form.resize((QSizeF(395, 367) * scale).toSize());
        for (std::size_t i = 0; i < antinodes.size(); ++i) {
            // Labels and antinodes share their order, so the same index belongs to both.
            QLabel *label = form.AntinodeLabels()[i];
            const QFontMetrics metrics(form.font());
            const QSize size = metrics.size(0, label->text());
            // The text's width is needed to centre the label on its column. All of this is worked
            // out in designed pixels and scaled only when compared.
            const Point place = form.Plots().AntinodeLabelPlace(antinodes[i].column, size.width());
            const QRect designed(QPoint(8 + place.x, 168 + place.y), size);
            QCOMPARE(label->pos(), form.Scaler().Map(designed).topLeft());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(144, 0, 144));
            // Only the corner was compared above; this makes sure that the text is not cut off at
            // either scale.
            QVERIFY(label->width() >= label->sizeHint().width());
            // Nodes and antinodes alternate: no label meets a node label.
            for (const QLabel *node : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9,
                                       form.Label10, form.Label11})
                QVERIFY2(!node->isVisible() || !node->geometry().intersects(label->geometry()),
                         qPrintable(label->text() + QStringLiteral(" meets ") + node->text()));
        }
    }
    // The grid or the envelope off hides them; the other end has its own.
    FormFixture::ClickGitter(form);
    QVERIFY(visibleTexts().isEmpty());
    FormFixture::ClickGitter(form);
    // Swaps 0 and 1, so each row also visits the other row's end.
    FormFixture::ClickEndType(form, 1 - endType);
    QVERIFY(visibleTexts() != texts);
    QCOMPARE(visibleTexts().size(), int(form.Plots().Antinodes().size()));
    ClickBox(strip.EnvelopeBox);
    QVERIFY(visibleTexts().isEmpty());
}

void LessonStripTest::descriptionsFollowBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("says");
    QTest::newRow("rot") << "RedBox" << true << "Gezeigt: blaue Welle.";
    QTest::newRow("blau") << "BlueBox" << true << "Gezeigt: rote Welle.";
    // The sum is the only curve in the plain lower plot, so switching it off leaves nothing to
    // name.
    QTest::newRow("Summe") << "SumBox" << false << "Gezeigt: nichts.";
    QTest::newRow("Wellen auch unten") << "BelowBox" << false << "Gezeigt: Summe und rote und blaue Welle.";
    // The envelope also adds the antinodes, counted from the end outwards, while the labels under
    // the plot run the other way.
    QTest::newRow("Einhüllende") << "EnvelopeBox" << false
                                 << "Gezeigt: Summe und Einhüllende. Knoten bei 1/2, 1 und 3/2 Wellenlängen vom Ende. "
                                    "Bäuche bei 1/4, 3/4, 5/4 und 7/4 Wellenlängen vom Ende.";
    // The text names the trace as soon as the box is on; the test makes no step for it to grow.
    QTest::newRow("Spur") << "TraceBox" << false << "Gezeigt: Summe und Spur.";
}

// A box changed changes what the screen reader hears; switched back, the
// plain description returns word for word.
void LessonStripTest::descriptionsFollowBoxes()
{
    QFETCH(QString, box);
    QFETCH(bool, upper);
    QFETCH(QString, says);
    TForm1 form;
    QVERIFY(ShowForm(form));
    // The grid is switched on before the plain text is read, so that the nodes can be part of both
    // descriptions.
    FormFixture::ClickGitter(form);
    QWidget *plot = upper ? static_cast<QWidget *>(form.PaintBox1) : form.PaintBox2;
    const QString plain = plot->accessibleDescription();
    QVERIFY(!plain.contains(QStringLiteral("Gezeigt")));
    auto *check = Strip(form).findChild<QCheckBox *>(box);
    ClickBox(check);
    const QString changed = plot->accessibleDescription();
    // Everything before the first "Knoten" must stay as the opening of the new text; if the word
    // does not occur, section() gives the whole plain text.
    QVERIFY2(changed.startsWith(plain.section(QStringLiteral("Knoten"), 0, 0).trimmed()), qPrintable(changed));
    QVERIFY2(changed.contains(says), qPrintable(changed));
    ClickBox(check);
    QCOMPARE(plot->accessibleDescription(), plain);
}

void LessonStripTest::groupFramesWhole_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("time");
    QTest::addColumn<int>("designHeight");
    QTest::newRow("plain form") << false << false << 291;
    QTest::newRow("with the strip") << true << false << 367;
    // The diagram adds another 124 rows, 367 + 124 = 491.
    QTest::newRow("with the strip and the time diagram") << true << true << 491;
}

// Every group shows its whole frame at every size: it lies inside what its
// parent shows of it in the window, and clear of any other frame's lines,
// either wholly inside that frame or beside it.
void LessonStripTest::groupFramesWhole()
{
    QFETCH(bool, strip);
    QFETCH(bool, time);
    QFETCH(int, designHeight);
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (strip)
        Strip(form).ProbeBox->setChecked(time);
    QCOMPARE(form.TimeShown(), time);
    const QSize design(395, designHeight);
    QCOMPARE(form.Scaler().DesignSize(), design);

    QList<QSize> sizes;
    // From the designed size to four times it in steps of one percent, 301 sizes. Width and height
    // are rounded separately, as in 399 x 294 for 101 % of the plain form, so that rounding errors
    // between neighbours come to light.
    for (int i = 0; i <= 300; ++i) {
        const QSize size(static_cast<int>(std::lround(design.width() * (1.0 + i / 100.0))),
                         static_cast<int>(std::lround(design.height() * (1.0 + i / 100.0))));
        sizes << size;
    }
    // These three do not have the design's proportions, so the layout is tried in other shapes as
    // well.
    sizes << QSize(1366, 768) << QSize(1920, 1080) << QSize(1920, 1200);

    // Faults are gathered over all sizes and reported together, with the first eight written out.
    QStringList faults;
    int groups = 0;
    for (const QSize &size : sizes) {
        form.resize(size);
        // If the window did not take the size, the faults below would be reported for a wrong one.
        QCOMPARE(form.size(), size);
        const QString at = QStringLiteral("at %1 x %2: ").arg(size.width()).arg(size.height());
        for (QGroupBox *group : form.findChildren<QGroupBox *>()) {
            if (!group->isVisibleTo(&form))
                continue;
            ++groups;
            QWidget *parent = group->parentWidget();
            // What the window shows of the parent: the part every widget
            // around it leaves in view, in the window's coordinates.
            QRect shown = form.rect();
            // Climbs from the parent to the form and cuts away what each widget on the way does
            // not show. For a group directly on the form the loop does not run and the whole
            // window counts.
            for (QWidget *outer = parent; outer != &form; outer = outer->parentWidget())
                shown &= QRect(outer->mapTo(&form, QPoint()), outer->size());
            // In the parent's coordinates, as are the siblings' rectangles below; the check
            // against the window uses the form's.
            const QRect frame = group->geometry();
            if (!shown.contains(QRect(group->mapTo(&form, QPoint()), group->size())))
                faults << at + QStringLiteral("%1 (%2, %3, %4 x %5) leaves what %6 shows")
                                   .arg(group->objectName()).arg(frame.x()).arg(frame.y()).arg(frame.width())
                                   .arg(frame.height()).arg(parent->objectName());
            // QGroupBox is not a QFrame, so a group never meets itself here. Plain labels are
            // QFrames without a shape and are passed over.
            for (QFrame *other : parent->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
                if (other->frameShape() == QFrame::NoFrame || !other->isVisibleTo(&form)
                    || !other->geometry().intersects(frame))
                    continue;
                // contentsRect() is in the frame's own coordinates and is moved into the parent's.
                // A group that overlaps the frame without lying wholly within this area cuts
                // across its lines.
                const QRect inside = other->contentsRect().translated(other->pos());
                if (!inside.contains(frame))
                    faults << at + QStringLiteral("%1 (rows %2 to %3) crosses the lines of %4 (inside rows %5 to %6)")
                                       .arg(group->objectName()).arg(frame.top()).arg(frame.bottom())
                                       .arg(other->objectName()).arg(inside.top()).arg(inside.bottom());
            }
        }
    }
    // Keeps the test from passing because it found no groups: one is expected at each of the 304
    // sizes without the strip and two with it, whether or not the time diagram is shown.
    QCOMPARE(groups, sizes.size() * (strip ? 2 : 1));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, among them:\n").arg(faults.size())
                                          + faults.mid(0, 8).join(QLatin1Char('\n'))));
}

// Sets up the QApplication that the widgets need and runs the test slots in the order of their
// declaration.
QTEST_MAIN(LessonStripTest)
#include "lessonstriptest.moc"
