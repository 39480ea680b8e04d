#include "expectedpicture.h"
#include "formfixture.h"
#include "tform1.h"
#include "ttimer.h"

#include <QMouseEvent>
#include <QTest>

// ">>" and "<<": a run of timer steps from the press of any mouse button on
// them until its release, driven by real mouse events on the buttons.
class PressAndHoldTest : public QObject
{
    Q_OBJECT

private slots:
    void runLastsFromPressToRelease_data();
    void runLastsFromPressToRelease();
    void movingWhileHeldDoesNotStop_data();
    void movingWhileHeldDoesNotStop();
    void secondPressKeepsTheNextTick();
    void noStepFromClickOrKeyboard_data();
    void noStepFromClickOrKeyboard();
    void doubleClickThenHoldRuns_data();
    void doubleClickThenHoldRuns();
};

namespace {

using Picture = ExpectedPicture;
using Phases = std::pair<int, int>;

Phases Step(Phases phases, bool forward)
{
    return forward ? Picture::StepForward(phases) : Picture::StepBackward(phases);
}

// Empty when each record is exactly one step on from the one before.
QString CheckOneStepPerTick(Phases from, const QList<Phases> &ticks, bool forward)
{
    for (const Phases &tick : ticks) {
        const Phases expected = Step(from, forward);
        if (tick != expected)
            return QStringLiteral("after %1/%2 came %3/%4, expected %5/%6")
                .arg(from.first)
                .arg(from.second)
                .arg(tick.first)
                .arg(tick.second)
                .arg(expected.first)
                .arg(expected.second);
        from = tick;
    }
    return {};
}

QPushButton *RunButton(TForm1 &form, bool forward)
{
    return forward ? form.Button4 : form.Button1;
}

} // namespace

void PressAndHoldTest::runLastsFromPressToRelease_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<bool>("releaseAway");

    QTest::newRow(">> left, released over it") << true << Qt::LeftButton << false;
    QTest::newRow(">> left, released away from it") << true << Qt::LeftButton << true;
    QTest::newRow(">> right, released over it") << true << Qt::RightButton << false;
    QTest::newRow(">> right, released away from it") << true << Qt::RightButton << true;
    QTest::newRow("<< left, released over it") << false << Qt::LeftButton << false;
    QTest::newRow("<< left, released away from it") << false << Qt::LeftButton << true;
    QTest::newRow("<< right, released over it") << false << Qt::RightButton << false;
    QTest::newRow("<< middle, released away from it") << false << Qt::MiddleButton << true;
}

void PressAndHoldTest::runLastsFromPressToRelease()
{
    QFETCH(bool, forward);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(bool, releaseAway);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QPushButton *button = RunButton(form, forward);

    // A short click on the other run button leaves the opposite direction
    // behind, so that the press below has to set it.
    QTest::mouseClick(RunButton(form, !forward), Qt::LeftButton);
    QCOMPARE(form.Model().RunForward(), !forward);
    QVERIFY(!form.Timer->Enabled());

    const Phases start = FormFixture::Phases(form);
    QTest::mousePress(button, mouseButton);
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);
    // The first step waits for the first tick.
    QCOMPARE(FormFixture::Phases(form), start);

    const QList<Phases> ticks = FormFixture::WatchTicks(form, 3);
    QCOMPARE(ticks.size(), 3);
    const QString wrong = CheckOneStepPerTick(start, ticks, forward);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QString differs =
        FormFixture::CheckPlots(form, Picture(ticks.last().first, ticks.last().second, false, 0, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // Qt sends the release to the pressed button wherever the pointer is.
    const QPoint where = releaseAway ? QPoint(-60, button->height() + 40) : button->rect().center();
    QTest::mouseRelease(button, mouseButton, {}, where);
    QVERIFY(!form.Timer->Enabled());
    const Phases stopped = FormFixture::Phases(form);
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), stopped);
}

void PressAndHoldTest::movingWhileHeldDoesNotStop_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("<<") << false;
    QTest::newRow(">>") << true;
}

void PressAndHoldTest::movingWhileHeldDoesNotStop()
{
    QFETCH(bool, forward);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QPushButton *button = RunButton(form, forward);

    Phases phases = FormFixture::Phases(form);
    QTest::mousePress(button, Qt::LeftButton);
    // The small movements of a holding hand, then off the button and back.
    const QPoint centre = button->rect().center();
    for (const QPoint offset : {QPoint(1, 0), QPoint(1, 1), QPoint(-2, 3), QPoint(40, 50), QPoint(0, 0)}) {
        QTest::mouseMove(button, centre + offset);
        QVERIFY(form.Timer->Enabled());
        const QList<Phases> ticks = FormFixture::WatchTicks(form, 1);
        const QString wrong = CheckOneStepPerTick(phases, ticks, forward);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(ticks.size(), 1);
        phases = ticks.last();
    }
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!form.Timer->Enabled());
}

void PressAndHoldTest::secondPressKeepsTheNextTick()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));

    QTest::mousePress(form.Button4, Qt::LeftButton);
    QVERIFY(form.Timer->Enabled());
    // Block without handling events until the first tick is overdue. A
    // second press that restarted the interval would push that tick a full
    // interval away; left alone, it fires as soon as events are handled.
    QTest::qSleep(150);
    QTest::mousePress(form.Button4, Qt::RightButton);
    QVERIFY(form.Timer->Enabled());
    for (int i = 0; i < 20 && FormFixture::Phases(form) == std::make_pair(0, 0); ++i)
        QCoreApplication::processEvents();
    QCOMPARE(FormFixture::Phases(form), std::make_pair(255, 3));

    // Ticks go on, one step each.
    const QList<Phases> ticks = FormFixture::WatchTicks(form, 2);
    QCOMPARE(ticks.size(), 2);
    const QString wrong = CheckOneStepPerTick({255, 3}, ticks, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    QTest::mouseRelease(form.Button4, Qt::RightButton);
    QVERIFY(!form.Timer->Enabled());
    QTest::mouseRelease(form.Button4, Qt::LeftButton);
    QVERIFY(!form.Timer->Enabled());
}

void PressAndHoldTest::noStepFromClickOrKeyboard_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::newRow(">> click") << true << 0;
    QTest::newRow("<< click") << false << 0;
    QTest::newRow(">> space") << true << int(Qt::Key_Space);
    QTest::newRow("<< space") << false << int(Qt::Key_Space);
    QTest::newRow(">> return") << true << int(Qt::Key_Return);
}

void PressAndHoldTest::noStepFromClickOrKeyboard()
{
    QFETCH(bool, forward);
    QFETCH(int, key);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QPushButton *button = RunButton(form, forward);
    const QImage upper = form.PaintBox1->Image();

    if (key == 0) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
    }
    QVERIFY(!form.Timer->Enabled());
    // Long enough for a tick to have come, had a run started.
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, 0));
    QCOMPARE(form.PaintBox1->Image(), upper);
}

void PressAndHoldTest::doubleClickThenHoldRuns_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow(">>") << true;
    QTest::newRow("<<") << false;
}

// The second press of a double click reaches the button as a double-click
// event, not as a press: it must start a run like any press.
void PressAndHoldTest::doubleClickThenHoldRuns()
{
    QFETCH(bool, forward);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QPushButton *button = RunButton(form, forward);
    const QPoint centre = button->rect().center();

    QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    QVERIFY(!form.Timer->Enabled());
    QMouseEvent second(QEvent::MouseButtonDblClick, centre, button->mapToGlobal(centre), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &second);
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);

    const QList<Phases> ticks = FormFixture::WatchTicks(form, 2);
    QCOMPARE(ticks.size(), 2);
    const QString wrong = CheckOneStepPerTick({0, 0}, ticks, forward);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    QVERIFY(!form.Timer->Enabled());
    const Phases stopped = FormFixture::Phases(form);
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), stopped);
}

QTEST_MAIN(PressAndHoldTest)
#include "pressandholdtest.moc"
