#include "formfixture.h"
#include "tform1.h"
#include "ttimer.h"

#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>

#include <memory>

// A finger on a touch screen or an interactive whiteboard: held on ">>" or
// "<<" it runs the waves until it lifts, wherever that is, or until the
// system cancels the touch; a tap on the other controls does what a click does.
class TouchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fingerRunsUntilItLifts_data();
    void fingerRunsUntilItLifts();
    void tapsStepAndSwitch();

private:
    QPointingDevice *device_ = nullptr;
};

namespace {

using Phases = std::pair<int, int>;

// How the touch ends.
enum Lift { OverButton, Elsewhere, Cancelled };

QPoint CentreInForm(const TForm1 &form, const QWidget *widget)
{
    return widget->mapTo(&form, widget->rect().center());
}

} // namespace

void TouchTest::initTestCase()
{
    device_ = QTest::createTouchDevice();
}

void TouchTest::fingerRunsUntilItLifts_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("lift");
    QTest::addColumn<double>("scale");
    QTest::newRow(">> lifted over it") << true << int(OverButton) << 1.0;
    QTest::newRow(">> lifted elsewhere") << true << int(Elsewhere) << 1.0;
    QTest::newRow(">> cancelled") << true << int(Cancelled) << 1.0;
    QTest::newRow("<< lifted over it") << false << int(OverButton) << 1.0;
    QTest::newRow("<< lifted elsewhere") << false << int(Elsewhere) << 1.0;
    QTest::newRow("<< cancelled") << false << int(Cancelled) << 1.0;
    QTest::newRow(">> lifted elsewhere, window at twice the size") << true << int(Elsewhere) << 2.0;
    QTest::newRow("<< cancelled, window at twice the size") << false << int(Cancelled) << 2.0;
}

void TouchTest::fingerRunsUntilItLifts()
{
    QFETCH(bool, forward);
    QFETCH(int, lift);
    QFETCH(double, scale);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    form.resize(form.size() * scale);
    QCoreApplication::processEvents();
    QWidget *button = forward ? form.Button4 : form.Button1;

    const Phases start = FormFixture::Phases(form);
    QTest::touchEvent(&form, device_).press(0, CentreInForm(form, button));
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);
    // The first step waits for the first tick, then each tick is one step.
    QCOMPARE(FormFixture::Phases(form), start);
    const QList<Phases> ticks = FormFixture::WatchTicks(form, 2);
    QCOMPARE(ticks.size(), 2);
    const QString wrong = FormFixture::CheckOneStepPerTick(start, ticks, forward);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    switch (lift) {
    case OverButton:
        QTest::touchEvent(&form, device_).release(0, CentreInForm(form, button));
        break;
    case Elsewhere:
        QTest::touchEvent(&form, device_).move(0, CentreInForm(form, form.PaintBox2));
        QTest::touchEvent(&form, device_).release(0, CentreInForm(form, form.PaintBox2));
        break;
    case Cancelled: {
        // What the window gets when the system takes the touch away.
        QTouchEvent cancel(QEvent::TouchCancel, device_);
        QCoreApplication::sendEvent(form.windowHandle(), &cancel);
        break;
    }
    }
    QVERIFY(!form.Timer->Enabled());
    QVERIFY(!static_cast<QAbstractButton *>(button)->isDown());
    const Phases stopped = FormFixture::Phases(form);
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), stopped);
}

void TouchTest::tapsStepAndSwitch()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const auto tap = [&](const QWidget *widget) {
        QTest::touchEvent(&form, device_).press(0, CentreInForm(form, widget));
        QTest::touchEvent(&form, device_).release(0, CentreInForm(form, widget));
    };

    tap(form.Button3);
    QCOMPARE(FormFixture::Phases(form), Phases(255, 3));
    QVERIFY(!form.Timer->Enabled());
    tap(form.Button2);
    tap(form.Button2);
    QCOMPARE(FormFixture::Phases(form), Phases(3, 255));

    tap(form.RadioGroup->ItemButton(1));
    QCOMPARE(form.RadioGroup->ItemIndex(), 1);
    QCOMPARE(FormFixture::Phases(form), Phases(0, 63));
    tap(form.Gitter);
    QVERIFY(form.Gitter->isChecked());

    // A quick tap on a run button starts and stops before the first tick.
    tap(form.Button4);
    QVERIFY(!form.Timer->Enabled());
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), Phases(0, 63));
}

QTEST_MAIN(TouchTest)
#include "touchtest.moc"
