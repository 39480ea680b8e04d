#include "formfixture.h"
#include "tform1.h"
#include "ttimer.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>


// Every control answers the mouse, a finger and the keyboard alike: it looks
// pressed while held, acts on the release as a click does, and a run held by
// any of them stops on every way its release can be lost. One helper drives
// every control with every kind of input.
class InputKindsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyKindActsAsAClick_data();
    void everyKindActsAsAClick();
    void everyKindRunsWhileHeld_data();
    void everyKindRunsWhileHeld();
    void everyLostReleaseStopsTheRun_data();
    void everyLostReleaseStopsTheRun();
};

namespace {

enum class Kind { Mouse, Finger, Key };
enum class Loss { Deactivated, Hidden, Minimised, GrabTaken, PopupOpened, FocusMoved, TouchCancelled };

const QList<std::pair<Kind, const char *>> Kinds = {{Kind::Mouse, "mouse"}, {Kind::Finger, "finger"},
                                                   {Kind::Key, "Space"}};
const QStringList ClickControls = {"Button2", "Button3", "Ende", "Gitter", "fest", "offen"};
const QStringList RunControls = {"Button1", "Button4"};

QPointingDevice *TouchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

using Phases = std::pair<int, int>;

// What the window shows and does, as far as any control changes it.
struct State
{
    Phases phases;
    int endType;
    bool grid;
    bool open;
    bool running;
    QImage upper;
    QImage lower;
    QList<bool> labels;

    bool operator==(const State &) const = default;
};

State Read(TForm1 &form)
{
    QList<bool> labels;
    for (const QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                form.Label11})
        labels << label->isVisibleTo(&form);
    return {FormFixture::Phases(form), form.RadioGroup->ItemIndex(), form.Gitter->isChecked(), form.isVisible(),
            form.Timer->Enabled(), form.PaintBox1->Image(), form.PaintBox2->Image(), labels};
}

QString Describe(const State &s)
{
    return QStringLiteral("phases %1/%2, end type %3, grid %4, open %5, running %6")
        .arg(s.phases.first).arg(s.phases.second).arg(s.endType).arg(s.grid).arg(s.open).arg(s.running);
}

// Presses and releases a control the way each kind of input does, through
// the window, so that Qt routes the events as it routes a user's.
class Input
{
public:
    Input(TForm1 &form, QWidget *control, Kind kind) : form_(form), control_(control), kind_(kind) {}

    void Press()
    {
        switch (kind_) {
        case Kind::Mouse:
            QTest::mousePress(form_.windowHandle(), Qt::LeftButton, {}, Point());
            break;
        case Kind::Finger:
            QTest::touchEvent(form_.windowHandle(), TouchScreen()).press(0, Point());
            break;
        case Kind::Key:
            control_->setFocus();
            QTest::keyPress(form_.windowHandle(), Qt::Key_Space);
            break;
        }
    }

    void Release()
    {
        switch (kind_) {
        case Kind::Mouse:
            QTest::mouseRelease(form_.windowHandle(), Qt::LeftButton, {}, Point());
            break;
        case Kind::Finger:
            QTest::touchEvent(form_.windowHandle(), TouchScreen()).release(0, Point());
            break;
        case Kind::Key:
            QTest::keyRelease(form_.windowHandle(), Qt::Key_Space);
            break;
        }
    }

private:
    // Where a user aims: the middle of a button, the mark of a box or item.
    QPoint Point() const
    {
        const bool marked = qobject_cast<QCheckBox *>(control_) || qobject_cast<QRadioButton *>(control_);
        const QPoint inside = marked ? QPoint(control_->height() / 2, control_->height() / 2)
                                     : control_->rect().center();
        return control_->mapTo(&form_, inside);
    }

    TForm1 &form_;
    QWidget *control_;
    Kind kind_;
};

bool ShowActive(TForm1 &form)
{
    if (!FormFixture::Show(form))
        return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// A start that the control changes: a few steps on, no grid, the end type
// the other one than the control's item.
void Arrange(TForm1 &form, const QString &control)
{
    FormFixture::ClickSteps(form, 3);
    FormFixture::ClickEndType(form, control == QLatin1String("fest") ? 1 : 0);
}

bool WaitForTick(const TForm1 &form)
{
    const Phases start = FormFixture::Phases(form);
    const QDeadlineTimer deadline(5000); // only a guard against hanging
    while (FormFixture::Phases(form) == start && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return FormFixture::Phases(form) != start;
}

void AddKindRows(const QStringList &controls)
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Kind>("kind");
    for (const QString &control : controls)
        for (const auto &[kind, name] : Kinds)
            QTest::addRow("%s by %s", qPrintable(control), name) << control << kind;
}

} // namespace

void InputKindsTest::initTestCase()
{
    QVERIFY(TouchScreen());
}

void InputKindsTest::everyKindActsAsAClick_data()
{
    AddKindRows(ClickControls);
}

// The reference is a click of the control itself on a second window in the
// same state: whatever a click does, each kind of input must do, and only
// on the release.
void InputKindsTest::everyKindActsAsAClick()
{
    QFETCH(QString, control);
    QFETCH(Kind, kind);
    TForm1 reference;
    QVERIFY(ShowActive(reference));
    Arrange(reference, control);
    const State before = Read(reference);
    qobject_cast<QAbstractButton *>(FormFixture::Control(reference, control))->click();
    QCoreApplication::processEvents();
    const State clicked = Read(reference);
    QVERIFY2(!(clicked == before), "a click of the control changes nothing");

    TForm1 form;
    QVERIFY(ShowActive(form));
    Arrange(form, control);
    QCOMPARE(Describe(Read(form)), Describe(before));
    auto *button = qobject_cast<QAbstractButton *>(FormFixture::Control(form, control));
    QVERIFY(button);
    Input input(form, button, kind);

    input.Press();
    QVERIFY2(button->isDown(), "no pressed look while held");
    QCoreApplication::processEvents();
    const State held = Read(form);
    QVERIFY2(held == before, qPrintable(QStringLiteral("acted before the release: ") + Describe(held)));

    input.Release();
    QCoreApplication::processEvents();
    QVERIFY2(!button->isDown(), "still looks pressed after the release");
    const State after = Read(form);
    QVERIFY2(after == clicked, qPrintable(QStringLiteral("after the release: %1; a click gives %2")
                                              .arg(Describe(after), Describe(clicked))));
}

void InputKindsTest::everyKindRunsWhileHeld_data()
{
    AddKindRows(RunControls);
}

// Held, a run button looks pressed and steps once a tick in its direction;
// released, it looks up and the picture stands.
void InputKindsTest::everyKindRunsWhileHeld()
{
    QFETCH(QString, control);
    QFETCH(Kind, kind);
    const bool forward = control == QLatin1String("Button4");
    TForm1 form;
    QVERIFY(ShowActive(form));
    Arrange(form, control);
    auto *button = qobject_cast<QAbstractButton *>(FormFixture::Control(form, control));
    Input input(form, button, kind);
    const Phases start = FormFixture::Phases(form);

    input.Press();
    QVERIFY2(button->isDown(), "no pressed look while held");
    QVERIFY(form.Timer->Enabled());
    QCOMPARE(form.Model().RunForward(), forward);
    // On a busy machine a first tick may already have come with the press.
    const bool early = FormFixture::Phases(form) != start;
    QList<Phases> ticks;
    if (early)
        ticks << FormFixture::Phases(form);
    ticks += FormFixture::WatchTicks(form, 2);
    QCOMPARE(ticks.size(), early ? 3 : 2);
    const QString wrong = FormFixture::CheckOneStepPerTick(start, ticks, forward);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(button->isDown(), "the pressed look went while still held");

    input.Release();
    QVERIFY(!form.Timer->Enabled());
    QVERIFY2(!button->isDown(), "still looks pressed after the release");
    const State stopped = Read(form);
    QTest::qWait(250);
    QVERIFY(Read(form) == stopped);
}

void InputKindsTest::everyLostReleaseStopsTheRun_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Loss>("loss");
    const QList<std::pair<Loss, const char *>> losses = {
        {Loss::Deactivated, "window deactivated"}, {Loss::Hidden, "window hidden"},
        {Loss::Minimised, "window minimised"},     {Loss::GrabTaken, "another widget grabs the mouse"},
        {Loss::PopupOpened, "a popup opens"},      {Loss::FocusMoved, "focus moved elsewhere"},
        {Loss::TouchCancelled, "touch cancelled"}};
    for (const QString &control : RunControls)
        for (const auto &[kind, kindName] : Kinds)
            for (const auto &[loss, lossName] : losses) {
                // The focus is the key's only; the touch is the finger's.
                if ((loss == Loss::FocusMoved && kind != Kind::Key)
                    || (loss == Loss::TouchCancelled && kind != Kind::Finger))
                    continue;
                QTest::addRow("%s by %s, %s", qPrintable(control), kindName, lossName) << control << kind << loss;
            }
}

void InputKindsTest::everyLostReleaseStopsTheRun()
{
    QFETCH(QString, control);
    QFETCH(Kind, kind);
    QFETCH(Loss, loss);
    TForm1 form;
    QVERIFY(ShowActive(form));
    auto *button = qobject_cast<QAbstractButton *>(FormFixture::Control(form, control));
    Input input(form, button, kind);
    input.Press();
    QVERIFY(form.Timer->Enabled());
    QVERIFY(WaitForTick(form));

    QWidget other;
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
    case Loss::TouchCancelled: {
        QTouchEvent cancel(QEvent::TouchCancel, TouchScreen());
        QCoreApplication::sendEvent(form.windowHandle(), &cancel);
        break;
    }
    }
    // Stopped at once or at the next tick, without a step, and for good.
    const Phases lost = FormFixture::Phases(form);
    QTRY_VERIFY_WITH_TIMEOUT(!form.Timer->Enabled(), 2000);
    QTest::qWait(250);
    QCOMPARE(FormFixture::Phases(form), lost);
    QVERIFY(!form.Timer->Enabled());
    if (loss == Loss::GrabTaken)
        grabber.releaseMouse();
}

QTEST_MAIN(InputKindsTest)
#include "inputkindstest.moc"
