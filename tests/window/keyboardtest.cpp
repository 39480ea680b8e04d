#include "expectedpicture.h"
#include "formfixture.h"
#include "lessonstrip.h"
#include "tform1.h"
#include "ttimer.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

// Everything a mouse user can do, by keyboard alone: the focus chain, Space
// and Return on the controls, holding a key on ">>" and "<<", and the
// shortcuts that work wherever the focus is.
class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void focusChain_data();
    void focusChain();
    void spaceAndReturnPressTheFocusedControl_data();
    void spaceAndReturnPressTheFocusedControl();
    void keyHeldOnRunButtonRunsUntilReleased_data();
    void keyHeldOnRunButtonRunsUntilReleased();
    void shortcutsWhereverTheFocusIs_data();
    void shortcutsWhereverTheFocusIs();
    void heldStepKeyStepsOnce_data();
    void heldStepKeyStepsOnce();
    void heldLessonKeyActsOnce_data();
    void heldLessonKeyActsOnce();
    void heldShortcutRunsUntilItsKeyIsUp_data();
    void heldShortcutRunsUntilItsKeyIsUp();
    void focusShowsFromTheFirstKeyPress();
    void focusFrameReachesTheScreenAtOnce_data();
    void focusFrameReachesTheScreenAtOnce();
};

namespace {

using Phases = std::pair<int, int>;

bool ShowActive(TForm1 &form)
{
    if (!FormFixture::Show(form))
        return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// What a key held down sends while it is held: a release and a press, both
// marked as the keyboard's auto-repeat.
void AutoRepeat(QWidget *receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), true);
    QCoreApplication::sendEvent(receiver, &release);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), true);
    QCoreApplication::sendEvent(receiver, &press);
}

// Handles events, sending auto-repeats to receiver every 20 ms, until the
// phases have changed count times; returns each new state. A single
// processEvents() delivers at most one tick, so each record is one tick.
QList<Phases> TicksWithAutoRepeat(const TForm1 &form, QWidget *receiver, int key, Qt::KeyboardModifiers modifiers,
                                  int count)
{
    QList<Phases> seen;
    Phases last = FormFixture::Phases(form);
    const QDeadlineTimer deadline(10000); // only a guard against hanging
    QDeadlineTimer nextRepeat(20);
    while (seen.size() < count && !deadline.hasExpired()) {
        if (nextRepeat.hasExpired()) {
            AutoRepeat(receiver, key, modifiers);
            nextRepeat.setRemainingTime(20);
        }
        QCoreApplication::processEvents();
        const Phases now = FormFixture::Phases(form);
        if (now != last) {
            seen << now;
            last = now;
        }
        QTest::qSleep(1);
    }
    return seen;
}

// After the last tick: nothing moves for longer than two intervals.
QString CheckStandsStill(const TForm1 &form, const QImage &upper)
{
    const Phases stopped = FormFixture::Phases(form);
    QTest::qWait(250);
    if (FormFixture::Phases(form) != stopped)
        return QStringLiteral("the waves moved on after the release");
    if (form.PaintBox1->Image() != upper)
        return QStringLiteral("the picture changed after the release");
    return {};
}

} // namespace

void KeyboardTest::focusChain_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QStringList>("chain"); // from "Beenden", one Tab or Shift+Tab each

    const QStringList forwardFest = {"Button1", "Button2", "Button3", "Button4", "fest", "Gitter", "Ende"};
    const QStringList forwardOffen = {"Button1", "Button2", "Button3", "Button4", "offen", "Gitter", "Ende"};
    QTest::newRow("Tab, fest selected") << 0 << false << forwardFest;
    QTest::newRow("Tab, offen selected") << 1 << false << forwardOffen;
    // Shift+Tab from "Gitter" used to land on the unselected "offen".
    QTest::newRow("Shift+Tab, fest selected")
        << 0 << true << QStringList{"Gitter", "fest", "Button4", "Button3", "Button2", "Button1", "Ende"};
    QTest::newRow("Shift+Tab, offen selected")
        << 1 << true << QStringList{"Gitter", "offen", "Button4", "Button3", "Button2", "Button1", "Ende"};
}

void KeyboardTest::focusChain()
{
    QFETCH(int, selected);
    QFETCH(bool, backward);
    QFETCH(QStringList, chain);
    TForm1 form;
    QVERIFY(ShowActive(form));
    // Selected without the item ever having the focus, as the shortcut does.
    form.RadioGroup->SetItemIndex(selected);
    QCOMPARE(QApplication::focusWidget(), form.Ende);

    QStringList seen;
    for (int i = 0; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                        backward ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        seen << (focus == form.RadioGroup->ItemButton(0)   ? QStringLiteral("fest")
                 : focus == form.RadioGroup->ItemButton(1) ? QStringLiteral("offen")
                 : focus                                   ? focus->objectName()
                                                           : QStringLiteral("nothing"));
    }
    QCOMPARE(seen, chain);
    // Walking the chain changed nothing.
    QCOMPARE(form.RadioGroup->ItemIndex(), selected);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, selected == 0 ? 0 : 63));
}

void KeyboardTest::spaceAndReturnPressTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("phase1");
    QTest::addColumn<int>("phase2");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("open"); // the window still shows

    // Two steps forward come first: (252, 6).
    QTest::newRow("> Space") << "Button3" << int(Qt::Key_Space) << 249 << 9 << false << true;
    QTest::newRow("> Return") << "Button3" << int(Qt::Key_Return) << 249 << 9 << false << true;
    QTest::newRow("> Enter") << "Button3" << int(Qt::Key_Enter) << 249 << 9 << false << true;
    QTest::newRow("< Space") << "Button2" << int(Qt::Key_Space) << 255 << 3 << false << true;
    QTest::newRow("< Return") << "Button2" << int(Qt::Key_Return) << 255 << 3 << false << true;
    QTest::newRow("Gitter Space") << "Gitter" << int(Qt::Key_Space) << 252 << 6 << true << true;
    QTest::newRow("Gitter Return") << "Gitter" << int(Qt::Key_Return) << 252 << 6 << true << true;
    QTest::newRow("Beenden Space") << "Ende" << int(Qt::Key_Space) << 252 << 6 << false << false;
    QTest::newRow("Beenden Return") << "Ende" << int(Qt::Key_Return) << 252 << 6 << false << false;
    // A short press of a run button runs no step.
    QTest::newRow(">> Return") << "Button4" << int(Qt::Key_Return) << 252 << 6 << false << true;
    QTest::newRow("<< Enter") << "Button1" << int(Qt::Key_Enter) << 252 << 6 << false << true;
}

void KeyboardTest::spaceAndReturnPressTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, phase1);
    QFETCH(int, phase2);
    QFETCH(bool, grid);
    QFETCH(bool, open);
    TForm1 form;
    QVERIFY(ShowActive(form));
    FormFixture::ClickSteps(form, 2);
    QWidget *widget = FormFixture::Control(form, control);
    QVERIFY(widget);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(FormFixture::Phases(form), std::make_pair(phase1, phase2));
    QCOMPARE(form.Gitter->isChecked(), grid);
    QCOMPARE(form.isVisible(), open);
    QVERIFY(!form.Timer->Enabled());
    if (open) {
        const QString differs =
            FormFixture::CheckPlots(form, ExpectedPicture(phase1, phase2, grid, 0, TForm1::FaceColor()));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
}

void KeyboardTest::keyHeldOnRunButtonRunsUntilReleased_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("key");
    QTest::newRow(">> Space") << true << int(Qt::Key_Space);
    QTest::newRow(">> Return") << true << int(Qt::Key_Return);
    QTest::newRow("<< Space") << false << int(Qt::Key_Space);
    QTest::newRow("<< Enter") << false << int(Qt::Key_Enter);
}

void KeyboardTest::keyHeldOnRunButtonRunsUntilReleased()
{
    QFETCH(bool, forward);
    QFETCH(int, key);
    TForm1 form;
    QVERIFY(ShowActive(form));
    QPushButton *button = forward ? form.Button4 : form.Button1;
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);

    QTest::keyPress(button, Qt::Key(key));
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, 0));

    // Auto-repeat every 20 ms, five times an interval: had a repeat
    // restarted the timer, no tick would ever come; had one stopped it,
    // the run would end here.
    const QList<Phases> ticks = TicksWithAutoRepeat(form, button, key, Qt::NoModifier, 3);
    QCOMPARE(ticks.size(), 3);
    const QString wrong = FormFixture::CheckOneStepPerTick({0, 0}, ticks, forward);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(form.Timer->Enabled());

    QTest::keyRelease(button, Qt::Key(key));
    QVERIFY(!form.Timer->Enabled());
    const QString moved = CheckStandsStill(form, form.PaintBox1->Image());
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
}

void KeyboardTest::shortcutsWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("phase1");
    QTest::addColumn<int>("phase2");
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("open");

    // Two steps forward come first: (252, 6).
    QTest::newRow(". steps forward, focus on Beenden") << "Ende" << QKeyCombination(Qt::Key_Period) << 249 << 9 << 0
                                                      << false << true;
    QTest::newRow(". steps forward, focus on the group") << "fest" << QKeyCombination(Qt::Key_Period) << 249 << 9 << 0
                                                        << false << true;
    QTest::newRow(", steps backward, focus on the box") << "Gitter" << QKeyCombination(Qt::Key_Comma) << 255 << 3 << 0
                                                       << false << true;
    QTest::newRow(", steps backward, focus on >>") << "Button4" << QKeyCombination(Qt::Key_Comma) << 255 << 3 << 0
                                                  << false << true;
    QTest::newRow("Ctrl+E switches to offen, focus on fest")
        << "fest" << (Qt::CTRL | Qt::Key_E) << 0 << 63 << 1 << false << true;
    QTest::newRow("Ctrl+E switches to offen, focus on >") << "Button3" << (Qt::CTRL | Qt::Key_E) << 0 << 63 << 1
                                                         << false << true;
    QTest::newRow("Ctrl+G switches the grid on, focus on <") << "Button2" << (Qt::CTRL | Qt::Key_G) << 252 << 6 << 0
                                                            << true << true;
    QTest::newRow("Ctrl+G switches the grid on, focus on the box")
        << "Gitter" << (Qt::CTRL | Qt::Key_G) << 252 << 6 << 0 << true << true;
    QTest::newRow("Ctrl+Q quits, focus on <<") << "Button1" << (Qt::CTRL | Qt::Key_Q) << 252 << 6 << 0 << false
                                              << false;
}

void KeyboardTest::shortcutsWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(QKeyCombination, keys);
    QFETCH(int, phase1);
    QFETCH(int, phase2);
    QFETCH(int, endType);
    QFETCH(bool, grid);
    QFETCH(bool, open);
    TForm1 form;
    QVERIFY(ShowActive(form));
    FormFixture::ClickSteps(form, 2);
    QWidget *widget = FormFixture::Control(form, focus);
    QVERIFY(widget);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);

    QTest::keyClick(widget, keys.key(), keys.keyboardModifiers());
    QCOMPARE(FormFixture::Phases(form), std::make_pair(phase1, phase2));
    QCOMPARE(form.RadioGroup->ItemIndex(), endType);
    QCOMPARE(form.Gitter->isChecked(), grid);
    QCOMPARE(form.isVisible(), open);
    if (!open)
        return;
    // The key was the shortcut's alone: the focus stayed where it was.
    QCOMPARE(QApplication::focusWidget(), widget);
    const QString differs =
        FormFixture::CheckPlots(form, ExpectedPicture(phase1, phase2, grid, endType, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // Ctrl+E and Ctrl+G switch back again.
    if (keys.keyboardModifiers() == Qt::ControlModifier) {
        QTest::keyClick(widget, keys.key(), keys.keyboardModifiers());
        QCOMPARE(form.RadioGroup->ItemIndex(), 0);
        QCOMPARE(form.Gitter->isChecked(), false);
    }
}

void KeyboardTest::heldStepKeyStepsOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("phase1"); // two steps forward come first: (252, 6)
    QTest::addColumn<int>("phase2");
    QTest::newRow(". held") << int(Qt::Key_Period) << Qt::KeyboardModifiers() << 249 << 9;
    QTest::newRow(", held") << int(Qt::Key_Comma) << Qt::KeyboardModifiers() << 255 << 3;
    QTest::newRow(". on the keypad held") << int(Qt::Key_Period) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 249
                                          << 9;
    QTest::newRow(", on the keypad held") << int(Qt::Key_Comma) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 255
                                          << 3;
}

// A step key held down is one step, however long the keyboard repeats it:
// a pupil counting steps must not lose count to a slow finger.
void KeyboardTest::heldStepKeyStepsOnce()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, phase1);
    QFETCH(int, phase2);
    TForm1 form;
    QVERIFY(ShowActive(form));
    FormFixture::ClickSteps(form, 2);
    QWidget *focus = form.Gitter;
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    const QString text = key == Qt::Key_Period ? QStringLiteral(".") : QStringLiteral(",");

    QTest::simulateEvent(focus, true, key, modifiers, text, false);
    for (int repeat = 0; repeat < 5; ++repeat) {
        QTest::simulateEvent(focus, false, key, modifiers, text, true);
        QTest::simulateEvent(focus, true, key, modifiers, text, true);
    }
    QTest::simulateEvent(focus, false, key, modifiers, text, false);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(phase1, phase2));
    QVERIFY(!form.Gitter->isChecked());
}

void KeyboardTest::heldLessonKeyActsOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shown"); // the strip, when the key goes down
    QTest::addColumn<QStringList>("changes"); // what its first press changes
    QTest::newRow("L held") << int(Qt::Key_L) << true << QStringList{"latched run"};
    QTest::newRow("T held") << int(Qt::Key_T) << true << QStringList{"tempo"};
    QTest::newRow("R held") << int(Qt::Key_R) << true << QStringList{"RedBox"};
    QTest::newRow("B held") << int(Qt::Key_B) << true << QStringList{"BlueBox"};
    QTest::newRow("S held") << int(Qt::Key_S) << true << QStringList{"SumBox"};
    QTest::newRow("U held") << int(Qt::Key_U) << true << QStringList{"BelowBox"};
    QTest::newRow("H held") << int(Qt::Key_H) << true << QStringList{"EnvelopeBox"};
    QTest::newRow("P held") << int(Qt::Key_P) << true << QStringList{"TraceBox"};
    QTest::newRow("A held") << int(Qt::Key_A) << true << QStringList{"FormationBox", "rope from rest"};
    QTest::newRow("M held") << int(Qt::Key_M) << true << QStringList{"ProbeBox", "point placed"};
    QTest::newRow("Z held") << int(Qt::Key_Z) << true << QStringList{"TwoEndsBox"};
    QTest::newRow("F2 held, showing the strip") << int(Qt::Key_F2) << false << QStringList{"strip shown"};
    QTest::newRow("F2 held, hiding the strip") << int(Qt::Key_F2) << true << QStringList{"strip shown"};
}

// A key of the lesson strip held down acts once, as the step keys do: the
// keyboard's repeats neither cycle the tempo, start and stop the run, nor
// switch a box or the strip back and forth.
void KeyboardTest::heldLessonKeyActsOnce()
{
    QFETCH(int, key);
    QFETCH(bool, shown);
    QFETCH(QStringList, changes);
    TForm1 form;
    QVERIFY(ShowActive(form));
    form.SetLessonShown(true);
    form.SetLessonShown(shown);
    QWidget *focus = form.Gitter;
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    const auto state = [&form] {
        QMap<QString, QVariant> state{{"strip shown", form.LessonShown()},
                                      {"latched run", form.LatchedRun()},
                                      {"tempo", form.Plots().Tempo()},
                                      {"rope from rest", form.Plots().FormationOn()},
                                      {"point placed", form.Plots().Probe().has_value()},
                                      {"grid", form.Gitter->isChecked()}};
        for (const QCheckBox *box : form.Lesson()->findChildren<QCheckBox *>())
            state[box->objectName()] = box->isChecked();
        return state;
    };
    const auto changedSince = [&state](const QMap<QString, QVariant> &earlier) {
        const QMap<QString, QVariant> now = state();
        QStringList changed;
        for (auto at = earlier.cbegin(); at != earlier.cend(); ++at)
            if (now.value(at.key()) != at.value())
                changed << at.key();
        return changed;
    };
    const QString text = key == Qt::Key_F2 ? QString() : QKeySequence(key).toString().toLower();
    const QMap<QString, QVariant> before = state();

    QTest::simulateEvent(focus, true, key, Qt::NoModifier, text, false);
    QCOMPARE(changedSince(before), changes);
    const QMap<QString, QVariant> pressed = state();
    for (int repeat = 0; repeat < 5; ++repeat) {
        QTest::simulateEvent(focus, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(focus, true, key, Qt::NoModifier, text, true);
        const QStringList changed = changedSince(pressed);
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("a repeat changed ") + changed.join(", ")));
    }
    QTest::simulateEvent(focus, false, key, Qt::NoModifier, text, false);
    const QStringList changed = changedSince(pressed);
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("the release changed ") + changed.join(", ")));
}

void KeyboardTest::heldShortcutRunsUntilItsKeyIsUp_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("ctrlUpFirst");
    QTest::addColumn<bool>("keypad"); // the key is the keypad's own . or ,
    QTest::newRow("Ctrl+. runs forward") << true << false << false;
    QTest::newRow("Ctrl+, runs backward") << false << false << false;
    QTest::newRow("Ctrl+. with Ctrl let go first") << true << true << false;
    QTest::newRow("Ctrl with the keypad's . runs forward") << true << false << true;
    QTest::newRow("Ctrl with the keypad's , runs backward") << false << false << true;
    QTest::newRow("Ctrl with the keypad's ., Ctrl let go first") << true << true << true;
}

void KeyboardTest::heldShortcutRunsUntilItsKeyIsUp()
{
    QFETCH(bool, forward);
    QFETCH(bool, ctrlUpFirst);
    QFETCH(bool, keypad);
    TForm1 form;
    QVERIFY(ShowActive(form));
    // The focus on a step button: its own keys must not step.
    QWidget *focus = form.Button3;
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    const Qt::Key key = forward ? Qt::Key_Period : Qt::Key_Comma;
    const Qt::KeyboardModifiers keypadModifier = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | keypadModifier;

    QTest::keyPress(focus, key, modifiers);
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, 0));

    const QList<Phases> ticks = TicksWithAutoRepeat(form, focus, key, modifiers, 3);
    QCOMPARE(ticks.size(), 3);
    const QString wrong = FormFixture::CheckOneStepPerTick({0, 0}, ticks, forward);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    if (ctrlUpFirst) {
        QTest::keyRelease(focus, Qt::Key_Control);
        QVERIFY(form.Timer->Enabled());
        QTest::keyRelease(focus, key, keypadModifier);
    } else {
        QTest::keyRelease(focus, key, modifiers);
    }
    QVERIFY(!form.Timer->Enabled());
    const QString moved = CheckStandsStill(form, form.PaintBox1->Image());
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
    QCOMPARE(QApplication::focusWidget(), focus);
}

// Qt draws focus frames only after a Tab; a first key that is not Tab
// must show them too. Mouse clicks alone leave the look as it was.
void KeyboardTest::focusShowsFromTheFirstKeyPress()
{
    TForm1 form;
    QVERIFY(ShowActive(form));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    QTest::mouseClick(form.Gitter, Qt::LeftButton);
    QVERIFY(!form.testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage before = form.Gitter->grab().toImage();

    QTest::keyClick(form.Gitter, Qt::Key_Period);
    QVERIFY(form.testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(FormFixture::Phases(form), std::make_pair(252, 6));
    // The box now wears its focus frame.
    QVERIFY(form.Gitter->grab().toImage() != before);
}

void KeyboardTest::focusFrameReachesTheScreenAtOnce_data()
{
    QTest::addColumn<QString>("focus"); // clicked with the mouse, which gives it the focus
    QTest::addColumn<int>("key");
    QTest::newRow("a shortcut key, focus on the box") << "Gitter" << int(Qt::Key_Period);
    QTest::newRow("a key nothing uses, focus on >") << "Button3" << int(Qt::Key_X);
}

// The frame must be on the screen, not only in the control's next paint:
// nothing else repaints the focused control after such a key.
void KeyboardTest::focusFrameReachesTheScreenAtOnce()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    TForm1 form;
    QVERIFY(ShowActive(form));
    QWidget *control = FormFixture::Control(form, focus);
    QTest::mouseClick(control, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), control);
    const QRect area(control->mapTo(&form, QPoint(0, 0)), control->size());
    const auto rgb = [](const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); };
    const auto onScreen = [&] {
        return rgb(form.screen()->grabWindow(form.winId(), area.x(), area.y(), area.width(), area.height()));
    };
    QTest::qWait(50);
    const QImage before = onScreen();
    QCOMPARE(before, rgb(control->grab()));

    QTest::keyClick(control, Qt::Key(key));
    QVERIFY(form.testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage framed = rgb(control->grab());
    QVERIFY(framed != before);
    QTRY_COMPARE(onScreen(), framed);
}

QTEST_MAIN(KeyboardTest)
#include "keyboardtest.moc"
