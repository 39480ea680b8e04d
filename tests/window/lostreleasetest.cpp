/*
 * Starts a held run by mouse, key or finger, takes away the release that would end it, and checks
 * that the timer stops and the picture stands still. Each row of the data table pairs one start
 * with one loss. The test works in a fixed order: press, wait for a real tick, cause the loss,
 * watch for stillness, then repeat the press and let go normally to see that the controls still
 * work. Rows with a finger end before that repetition.
 */
#include "formfixture.h"
#include "tform1.h"
#include "ttimer.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTouchEvent>

// A run stops when the release that would end it can no longer arrive, and
// the picture stands from then on.
class LostReleaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runStopsWhenItsReleaseIsLost_data();
    void runStopsWhenItsReleaseIsLost();

private:
    // Made once in initTestCase and used by all the rows with a finger.
    QPointingDevice *touchScreen_ = nullptr;
};

namespace {

// A finger may hold ">>" on a window that is not the active one: touching
// does not activate it, so no deactivation will come to stop the run.
enum class Start { MouseForward, MouseBackward, SpaceForward, ReturnBackward, CtrlPeriod, FingerForward,
                   FingerOnInactiveWindow };
// The table pairs a loss with starts it can affect: a taken grab goes with a mouse press, Tab with
// a held key, and a cancelled touch with a finger.
enum class Loss { Deactivated, Hidden, Minimised, GrabTaken, PopupOpened, FocusMoved, TabPressed, TouchCancelled };

using Phases = std::pair<int, int>;

// Handles events until the phases differ from those at the call, and returns false if the guard
// time runs out first.
bool WaitForTick(const TForm1 &form)
{
    const Phases start = FormFixture::Phases(form);
    const QDeadlineTimer deadline(10000); // only a guard against hanging
    while (FormFixture::Phases(form) == start && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return FormFixture::Phases(form) != start;
}

} // namespace

void LostReleaseTest::initTestCase()
{
    touchScreen_ = QTest::createTouchDevice();
}

void LostReleaseTest::runStopsWhenItsReleaseIsLost_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<Loss>("loss");

    QTest::newRow(">> by mouse, window deactivated") << Start::MouseForward << Loss::Deactivated;
    QTest::newRow("<< by Return, window deactivated") << Start::ReturnBackward << Loss::Deactivated;
    QTest::newRow("Ctrl+. held, window deactivated") << Start::CtrlPeriod << Loss::Deactivated;
    QTest::newRow(">> by mouse, window hidden") << Start::MouseForward << Loss::Hidden;
    QTest::newRow("Ctrl+. held, window hidden") << Start::CtrlPeriod << Loss::Hidden;
    QTest::newRow("<< by mouse, window minimised") << Start::MouseBackward << Loss::Minimised;
    QTest::newRow(">> by Space, window minimised") << Start::SpaceForward << Loss::Minimised;
    QTest::newRow(">> by mouse, another widget grabs the mouse") << Start::MouseForward << Loss::GrabTaken;
    QTest::newRow("<< by mouse, a popup opens") << Start::MouseBackward << Loss::PopupOpened;
    QTest::newRow(">> by Space, a popup opens") << Start::SpaceForward << Loss::PopupOpened;
    QTest::newRow(">> by Space, focus moved elsewhere") << Start::SpaceForward << Loss::FocusMoved;
    QTest::newRow("<< by Return, Tab pressed while held") << Start::ReturnBackward << Loss::TabPressed;
    QTest::newRow(">> by a finger, touch cancelled") << Start::FingerForward << Loss::TouchCancelled;
    QTest::newRow(">> by a finger, window minimised") << Start::FingerForward << Loss::Minimised;
    QTest::newRow(">> by a finger on an inactive window, window minimised")
        << Start::FingerOnInactiveWindow << Loss::Minimised;
    QTest::newRow(">> by a finger on an inactive window, window hidden") << Start::FingerOnInactiveWindow
                                                                        << Loss::Hidden;
}

void LostReleaseTest::runStopsWhenItsReleaseIsLost()
{
    QFETCH(Start, start);
    QFETCH(Loss, loss);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget other;

    // The finger presses ">>", so both finger starts count as forward. This one flag picks the
    // button and also says which direction the model has to report.
    const bool finger = start == Start::FingerForward || start == Start::FingerOnInactiveWindow;
    const bool forward = start == Start::MouseForward || start == Start::SpaceForward || start == Start::CtrlPeriod
                         || finger;
    QPushButton *button = forward ? form.Button4 : form.Button1;
    // Keys and the losses of focus need a button that really has the focus, so the test waits for
    // it before pressing.
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);
    switch (start) {
    case Start::MouseForward:
    case Start::MouseBackward:
        QTest::mousePress(button, Qt::LeftButton);
        break;
    case Start::SpaceForward:
        QTest::keyPress(button, Qt::Key_Space);
        break;
    case Start::ReturnBackward:
        QTest::keyPress(button, Qt::Key_Return);
        break;
    case Start::CtrlPeriod:
        QTest::keyPress(button, Qt::Key_Period, Qt::ControlModifier);
        break;
    case Start::FingerForward:
        // The touch is sent to the form, so the button's centre is converted to form coordinates.
        // The event goes out when the temporary sequence is destroyed at the end of the statement.
        QTest::touchEvent(&form, touchScreen_).press(0, button->mapTo(&form, button->rect().center()));
        break;
    case Start::FingerOnInactiveWindow:
        other.show();
        other.activateWindow();
        // The other window must be active before the finger comes down; the check after the touch
        // confirms that the form is still inactive.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::touchEvent(&form, touchScreen_).press(0, button->mapTo(&form, button->rect().center()));
        QVERIFY(!form.isActiveWindow());
        break;
    }
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);
    // A started timer alone is not enough: at least one step must have been taken, so the loss
    // strikes a run in progress.
    QVERIFY(WaitForTick(form));

    // Both are declared outside the switch because the grab and the popup must last through the
    // checks after it; as locals of a case they would be gone at its end.
    QLabel grabber(QStringLiteral("grabber"), &form);
    QMenu popup;
    popup.addAction(QStringLiteral("Eintrag"));
    switch (loss) {
    case Loss::Deactivated:
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        break;
    case Loss::Hidden:
        form.hide();
        break;
    case Loss::Minimised:
        form.showMinimized();
        break;
    case Loss::GrabTaken:
        grabber.show();
        grabber.grabMouse();
        break;
    case Loss::PopupOpened:
        popup.popup(form.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        break;
    case Loss::FocusMoved:
        form.Gitter->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form.Gitter);
        break;
    case Loss::TabPressed:
        QTest::keyClick(button, Qt::Key_Tab);
        // Tab has to have moved the focus away, otherwise nothing would have been lost and the row
        // would prove nothing.
        QVERIFY(QApplication::focusWidget() != button);
        break;
    case Loss::TouchCancelled: {
        // What the window gets when the system takes the touch away.
        QTouchEvent cancel(QEvent::TouchCancel, touchScreen_);
        QCoreApplication::sendEvent(form.windowHandle(), &cancel);
        break;
    }
    }
    // Event-driven losses stop the run at once, a taken grab or an open popup
    // at the next tick, however late it comes, without a step.
    const Phases lost = FormFixture::Phases(form);
    const QImage upper = form.PaintBox1->Image();
    QTRY_VERIFY(!form.Timer->Enabled());
    // Time for more than two beats of 100 ms, in case something starts the run again after it has
    // stopped.
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), lost);
    QCOMPARE(form.PaintBox1->Image(), upper);

    // The label would otherwise keep the mouse while the button is pressed again below.
    if (loss == Loss::GrabTaken)
        grabber.releaseMouse();
    if (finger)
        return;

    // Nothing is left stuck: with the window back, the same press runs again.
    popup.close();
    // Brings back a hidden, a minimised and a merely deactivated window alike, so the rows need no
    // separate ways back.
    form.showNormal();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Key events below go straight to the button, which need not have the focus.
    button->setFocus();
    // Repeats the row's own start, this time with its release. The timer is checked in between,
    // because a press that did nothing would also leave it off at the end.
    switch (start) {
    case Start::MouseForward:
    case Start::MouseBackward:
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(form.Timer->Enabled());
        QTest::mouseRelease(button, Qt::LeftButton);
        break;
    case Start::SpaceForward:
    case Start::ReturnBackward: {
        const Qt::Key key = start == Start::SpaceForward ? Qt::Key_Space : Qt::Key_Return;
        QTest::keyPress(button, key);
        QVERIFY(form.Timer->Enabled());
        QTest::keyRelease(button, key);
        break;
    }
    case Start::CtrlPeriod:
        QTest::keyPress(button, Qt::Key_Period, Qt::ControlModifier);
        QVERIFY(form.Timer->Enabled());
        QTest::keyRelease(button, Qt::Key_Period, Qt::ControlModifier);
        break;
    // Not reached, since the finger rows have returned above; listed so that the switch names
    // every start.
    case Start::FingerForward:
    case Start::FingerOnInactiveWindow:
        break;
    }
    // An ordinary release still ends the run, so the earlier loss has left no state behind that
    // keeps it going.
    QVERIFY(!form.Timer->Enabled());
}

QTEST_MAIN(LostReleaseTest)
#include "lostreleasetest.moc"
