/*
 * Checks a timer, a radio group and a set of mouse hooks by driving real Qt objects and reading
 * back their state. Each test builds its own object, so none depends on what another left behind.
 * Handlers given through the SetOn functions add to a local counter or list, and the checks
 * compare that record with the clicks, key presses or direct calls made before. Tests that click
 * or type on a widget first show it and wait until its window is exposed.
 */
#include "mousehooks.h"
#include "tradiogroup.h"
#include "ttimer.h"

#include <QPushButton>
#include <QTest>

#include <vector>

class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void timerTicksOnlyWhileEnabled();
    void enablingAnEnabledTimerKeepsItsSchedule();
    void radioGroupBuildsItsItems();
    void radioGroupReportsOnlyChanges();
    void radioGroupFollowsTheKeyboard();
    void radioGroupCanHaveNoSelection();
    void radioGroupKeepsItsSelectionThroughANewWording();
    void radioGroupSelectsAnIndexGivenBeforeItsItems();
    void mouseHooksSeeEveryButton_data();
    void mouseHooksSeeEveryButton();
};

void ControlsTest::timerTicksOnlyWhileEnabled()
{
    TTimer timer;
    timer.SetInterval(10);
    int ticks = 0;
    timer.SetOnTimer([&ticks] { ++ticks; });
    QVERIFY(!timer.Enabled());
    timer.SetEnabled(true);
    // Ticks need the event loop, which QTRY_VERIFY keeps running while it polls. Two ticks show
    // that the timer repeats instead of firing once.
    QTRY_VERIFY(ticks >= 2);
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
    // The count is taken after switching off. The wait of 50 ms then covers five intervals of 10
    // ms, so a timer still running would raise it.
    const int stopped = ticks;
    QTest::qWait(50);
    QCOMPARE(ticks, stopped);
}

// A second press on a run button must not push the next step further away.
void ControlsTest::enablingAnEnabledTimerKeepsItsSchedule()
{
    TTimer timer;
    timer.SetInterval(1000);
    timer.SetEnabled(true);
    // At least 100 of the 1000 ms must pass first. A restart would then put the remaining time
    // back near 1000, clearly above the value in before, while an undisturbed timer can only have
    // less left.
    QTRY_VERIFY(timer.RemainingTime() <= 900);
    const int before = timer.RemainingTime();
    timer.SetEnabled(true);
    QVERIFY(timer.Enabled());
    QVERIFY2(timer.RemainingTime() <= before, qPrintable(QString::number(timer.RemainingTime())));
}

void ControlsTest::radioGroupBuildsItsItems()
{
    TRadioGroup group;
    group.resize(73, 65);
    group.SetItems({QStringLiteral("fest"), QStringLiteral("offen")});
    QCOMPARE(group.Items(), (QStringList{QStringLiteral("fest"), QStringLiteral("offen")}));
    QCOMPARE(group.ItemButton(0)->text(), QStringLiteral("fest"));
    QCOMPARE(group.ItemButton(1)->text(), QStringLiteral("offen"));
    QCOMPARE(group.ItemIndex(), -1);
    // Items lie one under the other inside the group.
    QVERIFY(group.ItemButton(0)->geometry().bottom() < group.ItemButton(1)->geometry().top());
    QVERIFY(group.rect().contains(group.ItemButton(1)->geometry()));

    group.SetItems({QStringLiteral("a")});
    QCOMPARE(group.ItemButton(1), nullptr);
}

void ControlsTest::radioGroupReportsOnlyChanges()
{
    TRadioGroup group;
    group.resize(73, 65);
    group.SetItems({QStringLiteral("fest"), QStringLiteral("offen")});
    group.SetItemIndex(0);
    std::vector<int> calls;
    // Reading the index inside the handler also checks that the group has already taken the new
    // value when it reports: the click on the second item must record 1, not 0.
    group.SetOnClick([&] { calls.push_back(group.ItemIndex()); });
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    QTest::mouseClick(group.ItemButton(0), Qt::LeftButton);
    QVERIFY(calls.empty());
    QTest::mouseClick(group.ItemButton(1), Qt::LeftButton);
    QCOMPARE(calls, std::vector<int>{1});
    // A change made by code is reported like a click, but repeating the same index adds nothing.
    group.SetItemIndex(0);
    QCOMPARE(calls, (std::vector<int>{1, 0}));
    group.SetItemIndex(0);
    QCOMPARE(calls.size(), size_t(2));
}

void ControlsTest::radioGroupFollowsTheKeyboard()
{
    TRadioGroup group;
    group.resize(73, 65);
    group.SetItems({QStringLiteral("fest"), QStringLiteral("offen")});
    group.SetItemIndex(0);
    int calls = 0;
    group.SetOnClick([&calls] { ++calls; });
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    group.ItemButton(0)->setFocus();
    QTest::keyClick(group.ItemButton(0), Qt::Key_Down);
    QCOMPARE(group.ItemIndex(), 1);
    // Moving the selection unchecks one button and checks the other, yet must count as a single
    // report.
    QCOMPARE(calls, 1);
}

void ControlsTest::radioGroupCanHaveNoSelection()
{
    TRadioGroup group;
    group.SetItems({QStringLiteral("fest"), QStringLiteral("offen")});
    group.SetItemIndex(1);
    int calls = 0;
    group.SetOnClick([&calls] { ++calls; });
    // Clearing the selection is silent, whereas going from no selection to index 0 is reported.
    group.SetItemIndex(-1);
    QCOMPARE(group.ItemIndex(), -1);
    QCOMPARE(calls, 0);
    group.SetItemIndex(0);
    QCOMPARE(group.ItemIndex(), 0);
    QCOMPARE(calls, 1);
}

// A translated form sets the same items in other words after its design.
void ControlsTest::radioGroupKeepsItsSelectionThroughANewWording()
{
    TRadioGroup group;
    group.SetItems({QStringLiteral("fest"), QStringLiteral("offen")});
    group.SetItemIndex(1);
    // Kept to show that an equally long list renames the existing buttons instead of building new
    // ones.
    QAbstractButton *const second = group.ItemButton(1);
    int calls = 0;
    group.SetOnClick([&calls] { ++calls; });
    group.SetItems({QStringLiteral("fixed"), QStringLiteral("free")});
    QCOMPARE(group.ItemIndex(), 1);
    QCOMPARE(group.ItemButton(1), second);
    QCOMPARE(group.ItemButton(0)->text(), QStringLiteral("fixed"));
    QCOMPARE(second->text(), QStringLiteral("free"));
    QCOMPARE(group.Items(), (QStringList{QStringLiteral("fixed"), QStringLiteral("free")}));
    QCOMPARE(calls, 0);
}

// The form's generated code sets the index before the translated items.
void ControlsTest::radioGroupSelectsAnIndexGivenBeforeItsItems()
{
    TRadioGroup group;
    group.SetItemIndex(1);
    // The index asked for is held back while there is no item for it: the group answers -1 until
    // the two items arrive, then 1.
    QCOMPARE(group.ItemIndex(), -1);
    group.SetItems({QStringLiteral("fest"), QStringLiteral("offen")});
    QCOMPARE(group.ItemIndex(), 1);
    // Only once: new items later start without a selection, as before.
    group.SetItems({QStringLiteral("a")});
    QCOMPARE(group.ItemIndex(), -1);
}

void ControlsTest::mouseHooksSeeEveryButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void ControlsTest::mouseHooksSeeEveryButton()
{
    QFETCH(Qt::MouseButton, button);
    QPushButton widget(QStringLiteral(">>"));
    widget.resize(22, 25);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    std::vector<QString> seen;
    auto *hooks = new MouseHooks(&widget);
    // Builds a handler that logs the event's name and the button's number, such as down1 for the
    // left button, whose value in Qt is 1. The name is captured by copy because the handler
    // outlives this call.
    const auto record = [&seen](const QString &what) {
        return [&seen, what](Qt::MouseButton pressed, QPoint) { seen.push_back(what + QString::number(pressed)); };
    };
    hooks->SetOnMouseDown(record(QStringLiteral("down")));
    hooks->SetOnMouseUp(record(QStringLiteral("up")));
    hooks->SetOnMouseMove(record(QStringLiteral("move")));

    QTest::mousePress(&widget, button, {}, QPoint(5, 5));
    QTest::mouseMove(&widget, QPoint(8, 8));
    // A release far off the widget, as a grabbed mouse reports it.
    QTest::mouseRelease(&widget, button, {}, QPoint(200, 200));
    const QString id = QString::number(button);
    QCOMPARE(seen.front(), QStringLiteral("down") + id);
    QCOMPARE(seen.back(), QStringLiteral("up") + id);
    // The number of moves between press and release isn't fixed, so one is enough.
    QVERIFY(std::count_if(seen.begin(), seen.end(), [](const QString &s) { return s.startsWith(QStringLiteral("move")); }) >= 1);

    // The widget still gets its events: a left press pushes the button down.
    if (button == Qt::LeftButton) {
        QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(widget.isDown());
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(5, 5));
    }
}

QTEST_MAIN(ControlsTest)
#include "controlstest.moc"
