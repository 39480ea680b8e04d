#include "expectedpicture.h"
#include "formfixture.h"
#include "formscaler.h"
#include "lessonstrip.h"
#include "pictureexport.h"
#include "tcanvas.h"
#include "tform1.h"
#include "timediagram.h"
#include "ttimer.h"
#include "waveplots.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <optional>

// The strip's "Aufbau" and "Messpunkt" on the form: the waves forming from a
// rope at rest as the core draws them, runs that end at rest, the measuring
// point placed by mouse, finger and keys, its time diagram's pixels, words
// and panel, and the worksheet picture with it.
class FormationProbeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formationFollowsTheCore_data();
    void formationFollowsTheCore();
    void backStepsUndoTheFormation();
    void backwardRunEndsAtRest_data();
    void backwardRunEndsAtRest();
    void endChangeAndUncheckRestart();
    void pointerPlacesTheProbe_data();
    void pointerPlacesTheProbe();
    void dragMovesTheProbe();
    void longPressIsTheMenus();
    void sliderKeysMoveTheProbe_data();
    void sliderKeysMoveTheProbe();
    void timePlotIsTheCores_data();
    void timePlotIsTheCores();
    void timeDescriptions_data();
    void timeDescriptions();
    void formGrowsByTheTimeDiagram_data();
    void formGrowsByTheTimeDiagram();
    void pictureHoldsTheTimeDiagram();
    void screenReaderFindsTheNewControls_data();
    void screenReaderFindsTheNewControls();
    void tabReachesTheNewControls();

private:
    QTemporaryDir settingsDir_;
};

namespace {

using Phases = std::pair<int, int>;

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
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
}

LessonStrip &Strip(TForm1 &form)
{
    form.SetLessonShown(true);
    return *form.Lesson();
}

// What the form was driven to, for a core driven the same way.
struct Driven
{
    int endType = 0;
    bool formation = false;
    int steps = 0;
    std::optional<int> probe;
};

std::unique_ptr<WavePlots> FreshCore(const Driven &driven)
{
    auto plots = std::make_unique<WavePlots>(WavePlots::Size{256, 100}, WavePlots::Size{256, 100},
                                             TCanvas::ToColor(TForm1::FaceColor()), driven.endType);
    plots->Painted(plots->Upper());
    plots->Painted(plots->Lower());
    plots->SetFormation(driven.formation, false, driven.endType);
    plots->SetProbe(driven.probe);
    for (int i = 0; i < driven.steps; ++i)
        plots->StepForward(false, driven.endType);
    plots->Paint(false, driven.endType);
    return plots;
}

QImage View(const PlotPicture &picture)
{
    return QImage(picture.Bytes(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the form's plots, and its time diagram where shown, are the core's.
QString CheckAgainstCore(const TForm1 &form, const Driven &driven)
{
    const auto core = FreshCore(driven);
    if (QString diff = FormFixture::Compare(form.PaintBox1->Image(), View(core->Upper())); !diff.isEmpty())
        return QStringLiteral("upper plot: ") + diff;
    if (QString diff = FormFixture::Compare(form.PaintBox2->Image(), View(core->Lower())); !diff.isEmpty())
        return QStringLiteral("lower plot: ") + diff;
    if (form.TimeShown())
        if (QString diff = FormFixture::Compare(form.Time()->TimePlot->Image(), View(core->Time())); !diff.isEmpty())
            return QStringLiteral("time diagram: ") + diff;
    return {};
}

// The middle of a picture pixel of the plot, wherever the form has it.
QPoint At(const TPaintBox *plot, int x, int y = 50)
{
    return QPoint(int((x + 0.5) * plot->width() / plot->Width()), int((y + 0.5) * plot->height() / plot->Height()));
}

void SendMouse(QWidget *widget, QEvent::Type type, QPoint position)
{
    // Sent to the widget, as the press's grab routes every later event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void FormationProbeTest::initTestCase()
{
    QVERIFY(settingsDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

void FormationProbeTest::formationFollowsTheCore_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps"); // clicks of ">" after "Aufbau"
    for (const int endType : {0, 1}) {
        const char *end = endType == 0 ? "fest" : "offen";
        // At rest, red on its way, at the end, blue on its way, complete, on.
        for (const int steps : {0, 1, 40, 86, 87, 130, 172, 200})
            QTest::addRow("%s, %d steps", end, steps) << endType << steps;
    }
}

// After each click of ">" the form shows what the core shows, driven the same
// way; once the formation is complete, that is the described picture, the
// one a form without "Aufbau" shows after as many steps.
void FormationProbeTest::formationFollowsTheCore()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    FormFixture::ClickSteps(form, 3);
    ClickBox(Strip(form).FormationBox);
    QVERIFY(form.Plots().FormationOn());
    QCOMPARE(form.Plots().FormationSteps(), 0);
    FormFixture::ClickSteps(form, steps);
    QCOMPARE(form.Plots().FormationSteps(), steps);
    QCOMPARE(CheckAgainstCore(form, {endType, true, steps, {}}), QString());

    if (steps == 0) {
        // The rope at rest: no wave anywhere.
        for (const unsigned colour : {0xff0000u, 0x0000ffu})
            QCOMPARE(FormFixture::Count(form.PaintBox1->Image(), colour), 0);
    }
    if (steps >= 172) {
        TForm1 plain;
        QVERIFY(FormFixture::Show(plain));
        if (endType != 0)
            FormFixture::ClickEndType(plain, endType);
        FormFixture::ClickSteps(plain, steps);
        QCOMPARE(FormFixture::Compare(form.PaintBox1->Image(), plain.PaintBox1->Image()), QString());
        QCOMPARE(FormFixture::Compare(form.PaintBox2->Image(), plain.PaintBox2->Image()), QString());
    }
}

// "<" undoes the formation step by step down to the rope at rest, where it
// does nothing; the picture there is the one at rest.
void FormationProbeTest::backStepsUndoTheFormation()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    ClickBox(Strip(form).FormationBox);
    const QImage restUpper = form.PaintBox1->Image();
    const QImage restLower = form.PaintBox2->Image();
    FormFixture::ClickSteps(form, 90);
    FormFixture::ClickSteps(form, -50);
    QCOMPARE(form.Plots().FormationSteps(), 40);
    QCOMPARE(CheckAgainstCore(form, {0, true, 40, {}}), QString());
    FormFixture::ClickSteps(form, -42);
    QCOMPARE(form.Plots().FormationSteps(), 0);
    QCOMPARE(FormFixture::Phases(form), Phases(0, 0));
    QCOMPARE(FormFixture::Compare(form.PaintBox1->Image(), restUpper), QString());
    QCOMPARE(FormFixture::Compare(form.PaintBox2->Image(), restLower), QString());
}

void FormationProbeTest::backwardRunEndsAtRest_data()
{
    QTest::addColumn<bool>("byKey"); // Ctrl+, held, else "<<" held with the mouse
    QTest::addColumn<int>("tempo");  // the tempo group's item
    QTest::newRow("<< held") << false << 0;
    QTest::newRow("Ctrl+, held") << true << 0;
    QTest::newRow("<< held at 1/4") << false << 1;
}

// A held backward run undoes the formation and ends at rest by itself, the
// button or key still held; held at rest, it never starts.
void FormationProbeTest::backwardRunEndsAtRest()
{
    QFETCH(bool, byKey);
    QFETCH(int, tempo);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QTest::mouseClick(strip.TempoGroup->ItemButton(tempo), Qt::LeftButton);
    ClickBox(strip.FormationBox);
    FormFixture::ClickSteps(form, 3);
    const auto press = [&] {
        if (byKey)
            QTest::keyPress(&form, Qt::Key_Comma, Qt::ControlModifier);
        else
            QTest::mousePress(form.Button1, Qt::LeftButton);
    };
    const auto release = [&] {
        if (byKey)
            QTest::keyRelease(&form, Qt::Key_Comma, Qt::ControlModifier);
        else
            QTest::mouseRelease(form.Button1, Qt::LeftButton);
    };

    press();
    QVERIFY(form.Timer->Enabled());
    QTRY_VERIFY_WITH_TIMEOUT(!form.Timer->Enabled(), 20000);
    QCOMPARE(form.Plots().FormationSteps(), 0);
    QCOMPARE(form.Plots().Part(), 0);
    QCOMPARE(FormFixture::Phases(form), Phases(0, 0));
    QCOMPARE(CheckAgainstCore(form, {0, true, 0, {}}), QString());
    release();
    QVERIFY(!form.Timer->Enabled());

    press();
    QVERIFY(!form.Timer->Enabled());
    release();
    // Forward still runs from rest.
    QTest::mousePress(form.Button4, Qt::LeftButton);
    QVERIFY(form.Timer->Enabled());
    QTRY_VERIFY(form.Plots().FormationSteps() > 0);
    QTest::mouseRelease(form.Button4, Qt::LeftButton);
}

// A change of end starts the formation again from rest for the new end;
// "Aufbau" switched off gives the described waves at their start. Either
// ends a run latched before, as a change of end always has.
void FormationProbeTest::endChangeAndUncheckRestart()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QTest::mouseClick(strip.RunButton, Qt::LeftButton);
    ClickBox(strip.FormationBox);
    QVERIFY(!form.LatchedRun());
    FormFixture::ClickSteps(form, 10);
    FormFixture::ClickEndType(form, 1);
    QVERIFY(form.Plots().FormationOn());
    QCOMPARE(form.Plots().FormationSteps(), 0);
    QCOMPARE(CheckAgainstCore(form, {1, true, 0, {}}), QString());
    FormFixture::ClickSteps(form, 100);
    QCOMPARE(CheckAgainstCore(form, {1, true, 100, {}}), QString());

    QTest::mouseClick(strip.RunButton, Qt::LeftButton);
    ClickBox(strip.FormationBox);
    QVERIFY(!form.LatchedRun());
    QVERIFY(!form.Plots().FormationOn());
    TForm1 plain;
    QVERIFY(FormFixture::Show(plain));
    FormFixture::ClickEndType(plain, 1);
    QCOMPARE(FormFixture::Phases(form), FormFixture::Phases(plain));
    QCOMPARE(FormFixture::Compare(form.PaintBox1->Image(), plain.PaintBox1->Image()), QString());
    QCOMPARE(FormFixture::Compare(form.PaintBox2->Image(), plain.PaintBox2->Image()), QString());
}

void FormationProbeTest::pointerPlacesTheProbe_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("x"); // where the click is, in picture pixels
    QTest::addColumn<int>("column");
    QTest::newRow("upper, between lines") << 0 << true << 1.0 << 100 << 100;
    QTest::newRow("lower, near a node") << 0 << false << 1.0 << 126 << 128;
    QTest::newRow("upper, near an antinode") << 0 << true << 1.0 << 35 << 32;
    QTest::newRow("lower, just too far to snap") << 0 << false << 1.0 << 124 << 124;
    QTest::newRow("lower, left edge") << 0 << false << 1.0 << 0 << 0;
    QTest::newRow("offen: near a node") << 1 << false << 1.0 << 98 << 96;
    QTest::newRow("offen: near an antinode") << 1 << true << 1.0 << 62 << 64;
    QTest::newRow("window twice as large") << 0 << false << 2.0 << 126 << 128;
    QTest::newRow("window 1.5 times as large") << 0 << true << 1.5 << 77 << 77;
}

// A click on either plot that does not move places the point there, on a
// node or antinode line if one is near; before "Messpunkt" it places nothing.
void FormationProbeTest::pointerPlacesTheProbe()
{
    QFETCH(int, endType);
    QFETCH(bool, upper);
    QFETCH(double, scale);
    QFETCH(int, x);
    QFETCH(int, column);
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    LessonStrip &strip = Strip(form);
    form.resize((QSizeF(395, 367) * scale).toSize());
    TPaintBox *plot = upper ? form.PaintBox1 : form.PaintBox2;
    QTest::mouseClick(plot, Qt::LeftButton, {}, At(plot, x));
    QCOMPARE(form.Plots().Probe(), std::nullopt);

    ClickBox(strip.ProbeBox);
    QCOMPARE(form.Plots().Probe(), std::optional<int>(160));
    QTest::mouseClick(plot, Qt::LeftButton, {}, At(plot, x));
    QCOMPARE(form.Plots().Probe(), std::optional<int>(column));
    QCOMPARE(form.Time()->ProbeSlider->value(), column);
    QCOMPARE(CheckAgainstCore(form, {endType, false, 0, column}), QString());
    // The right button is the menu's.
    QTest::mouseClick(plot, Qt::RightButton, {}, At(plot, 200));
    QCOMPARE(form.Plots().Probe(), std::optional<int>(column));
    form.pictureMenu->close();

    // Off and on again, the point is where it was.
    ClickBox(strip.ProbeBox);
    QCOMPARE(form.Plots().Probe(), std::nullopt);
    QTest::mouseClick(plot, Qt::LeftButton, {}, At(plot, 200));
    ClickBox(strip.ProbeBox);
    QCOMPARE(form.Plots().Probe(), std::optional<int>(column));
}

// A drag takes the point along, column by column, off the plot to its edge;
// let go, it snaps. A hand that trembles while clicking does not drag.
void FormationProbeTest::dragMovesTheProbe()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    ClickBox(Strip(form).ProbeBox);
    TPaintBox *plot = form.PaintBox2;
    const auto probe = [&] { return form.Plots().Probe().value_or(-1); };

    SendMouse(plot, QEvent::MouseButtonPress, At(plot, 100));
    QCOMPARE(probe(), 160);
    SendMouse(plot, QEvent::MouseMove, At(plot, 140));
    QCOMPARE(probe(), 140);
    QCOMPARE(CheckAgainstCore(form, {0, false, 0, 140}), QString());
    SendMouse(plot, QEvent::MouseMove, At(plot, 162));
    QCOMPARE(probe(), 162);
    SendMouse(plot, QEvent::MouseButtonRelease, At(plot, 162));
    QCOMPARE(probe(), 160);

    SendMouse(plot, QEvent::MouseButtonPress, At(plot, 200));
    SendMouse(plot, QEvent::MouseMove, QPoint(-60, 40));
    QCOMPARE(probe(), 0);
    SendMouse(plot, QEvent::MouseMove, QPoint(plot->width() + 60, 300));
    QCOMPARE(probe(), 255);
    SendMouse(plot, QEvent::MouseButtonRelease, QPoint(plot->width() + 60, 300));
    QCOMPARE(probe(), 255);
    QCOMPARE(CheckAgainstCore(form, {0, false, 0, 255}), QString());

    SendMouse(plot, QEvent::MouseButtonPress, At(plot, 100));
    SendMouse(plot, QEvent::MouseMove, At(plot, 101));
    QCOMPARE(probe(), 255);
    SendMouse(plot, QEvent::MouseButtonRelease, At(plot, 101));
    QCOMPARE(probe(), 101);
}

// A finger held still opens the plots' menu and places nothing; a tap places.
void FormationProbeTest::longPressIsTheMenus()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    ClickBox(Strip(form).ProbeBox);
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QWindow *window = form.windowHandle();
    const QPoint at = form.PaintBox1->mapTo(&form, At(form.PaintBox1, 60));
    QTest::touchEvent(window, touchScreen.get()).press(0, at);
    QTRY_VERIFY(form.pictureMenu->isVisible());
    QTest::touchEvent(window, touchScreen.get()).release(0, at);
    QCOMPARE(form.Plots().Probe(), std::optional<int>(160));
    form.pictureMenu->close();
    QTRY_VERIFY(!form.pictureMenu->isVisible());

    QTest::touchEvent(window, touchScreen.get()).press(0, at);
    QTest::touchEvent(window, touchScreen.get()).release(0, at);
    QCOMPARE(form.Plots().Probe(), std::optional<int>(60));
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QVERIFY(!form.pictureMenu->isVisible());
}

void FormationProbeTest::sliderKeysMoveTheProbe_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("to");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    QTest::newRow("Left") << 160 << int(Qt::Key_Left) << none << 159;
    QTest::newRow("Right") << 160 << int(Qt::Key_Right) << none << 161;
    QTest::newRow("Shift+Left: a quarter wavelength") << 160 << int(Qt::Key_Left) << shift << 128;
    QTest::newRow("Shift+Right") << 160 << int(Qt::Key_Right) << shift << 192;
    QTest::newRow("Home: to the end") << 160 << int(Qt::Key_Home) << none << 255;
    QTest::newRow("End: to the far edge") << 160 << int(Qt::Key_End) << none << 0;
    QTest::newRow("Right at the end") << 255 << int(Qt::Key_Right) << none << 255;
    QTest::newRow("Shift+Left near the edge") << 20 << int(Qt::Key_Left) << shift << 0;
    QTest::newRow("Shift+Right near the end") << 250 << int(Qt::Key_Right) << shift << 255;
    QTest::newRow("Up as Right") << 7 << int(Qt::Key_Up) << none << 8;
    QTest::newRow("Page Down as Shift+Left") << 100 << int(Qt::Key_PageDown) << none << 68;
    // One column from a line does not snap back onto it.
    QTest::newRow("Left off a node") << 128 << int(Qt::Key_Left) << none << 127;
}

// The slider is the marker's focusable control: its keys move the point
// by the core's moves, and the plots, panel and slider follow.
void FormationProbeTest::sliderKeysMoveTheProbe()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, to);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    ClickBox(strip.ProbeBox);
    form.PlaceProbe(from, false);
    QCOMPARE(form.Time()->ProbeSlider->value(), from);
    QSlider *slider = form.Time()->ProbeSlider;
    slider->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), slider);
    QTest::keyClick(slider, Qt::Key(key), modifiers);
    QCOMPARE(form.Plots().Probe(), std::optional<int>(to));
    QCOMPARE(slider->value(), to);
    QCOMPARE(CheckAgainstCore(form, {0, false, 0, to}), QString());
}

void FormationProbeTest::timePlotIsTheCores_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("flat"); // the green line, but for the table's rounding
    QTest::newRow("fest, antinode") << 0 << false << 10 << 160 << false;
    QTest::newRow("fest, node") << 0 << false << 30 << 128 << true;
    QTest::newRow("offen, node") << 1 << false << 5 << 160 << true;
    QTest::newRow("Aufbau, not yet arrived") << 0 << true << 30 << 200 << true;
    QTest::newRow("Aufbau, red has arrived") << 0 << true << 80 << 200 << false;
    QTest::newRow("Aufbau, blue on its way") << 1 << true << 120 << 64 << false;
}

// The third plot shows the core's time diagram pixel for pixel, after a step
// as after a repaint; at a node and before any wave comes the green line
// stays on the zero line, where an antinode's swings far from it.
void FormationProbeTest::timePlotIsTheCores()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(int, steps);
    QFETCH(int, column);
    QFETCH(bool, flat);
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    LessonStrip &strip = Strip(form);
    if (formation)
        ClickBox(strip.FormationBox);
    ClickBox(strip.ProbeBox);
    QVERIFY(form.TimeShown());
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, At(form.PaintBox1, column));
    QCOMPARE(form.Plots().Probe(), std::optional<int>(column));
    FormFixture::ClickSteps(form, steps);
    const Driven driven{endType, formation, steps, column};
    QCOMPARE(CheckAgainstCore(form, driven), QString());
    form.repaint();
    QCOMPARE(CheckAgainstCore(form, driven), QString());

    // The green line's farthest row from the zero line, left of the "now" mark.
    const QImage time = form.Time()->TimePlot->Image();
    int farthest = -1;
    for (int y = 1; y < time.height() - 1; ++y)
        for (int x = 1; x < time.width() - 4; ++x)
            if ((time.pixel(x, y) & 0xffffff) == 0x008000)
                farthest = std::max(farthest, std::abs(y - 50));
    QVERIFY2(flat ? farthest >= 0 && farthest <= 3 : farthest >= 10, qPrintable(QString::number(farthest)));
}

void FormationProbeTest::timeDescriptions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("motion");
    QTest::addColumn<QString>("description");
    const QString de = QStringLiteral("de");
    const QString en = QStringLiteral("en");
    QTest::newRow("de antinode") << de << 0 << false << 0 << 160 << "3λ/4 vom Ende"
                                 << "schwingt mit doppelter Amplitude (Bauch)"
                                 << "Messpunkt 3λ/4 vom Ende: der Punkt schwingt mit doppelter Amplitude (Bauch).";
    QTest::newRow("de node") << de << 0 << false << 7 << 128 << "λ vom Ende" << "bleibt in Ruhe (Knoten)"
                             << "Messpunkt λ vom Ende: der Punkt bleibt in Ruhe (Knoten).";
    // 0.91 λ from a fixed end the point swings about half as far as at an
    // antinode, |sin(2π · 0.914)| = 0.52; on the table's rows, 54 %.
    QTest::newRow("de share") << de << 0 << false << 0 << 139 << "0,91 λ vom Ende"
                              << "schwingt mit 54 % des größten Ausschlags"
                              << "Messpunkt 0,91 λ vom Ende: der Punkt schwingt mit 54 % des größten Ausschlags.";
    QTest::newRow("de open end, at the end") << de << 1 << false << 0 << 255 << "0,01 λ vom Ende"
                                             << "schwingt mit doppelter Amplitude (Bauch)"
                                             << "Messpunkt 0,01 λ vom Ende: der Punkt schwingt mit doppelter "
                                                "Amplitude (Bauch).";
    QTest::newRow("de not arrived") << de << 0 << true << 20 << 160 << "3λ/4 vom Ende"
                                    << "noch in Ruhe: keine Welle ist angekommen"
                                    << "Messpunkt 3λ/4 vom Ende: der Punkt noch in Ruhe: keine Welle ist angekommen.";
    QTest::newRow("en antinode") << en << 0 << false << 0 << 160 << "3λ/4 from the end"
                                 << "swings with twice the amplitude (antinode)"
                                 << "Probe 3λ/4 from the end: the point swings with twice the amplitude (antinode).";
    QTest::newRow("en node") << en << 1 << false << 0 << 32 << "7λ/4 from the end" << "stays at rest (node)"
                             << "Probe 7λ/4 from the end: the point stays at rest (node).";
    QTest::newRow("en share") << en << 0 << false << 0 << 139 << "0.91 λ from the end"
                              << "swings with 54 % of the largest swing"
                              << "Probe 0.91 λ from the end: the point swings with 54 % of the largest swing.";
    QTest::newRow("en not arrived") << en << 1 << true << 0 << 0 << "2λ from the end"
                                    << "still at rest: no wave has arrived"
                                    << "Probe 2λ from the end: the point still at rest: no wave has arrived.";
}

// The panel says where the point is and what it does, and a screen reader
// hears both from the time diagram, in the window's language.
void FormationProbeTest::timeDescriptions()
{
    QFETCH(QString, language);
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(int, steps);
    QFETCH(int, column);
    QFETCH(QString, place);
    QFETCH(QString, motion);
    QFETCH(QString, description);
    QTranslator english;
    if (language == QLatin1String("en")) {
        QVERIFY(english.load(QStringLiteral(":/i18n/vendrik_en.qm")));
        QCoreApplication::installTranslator(&english);
    }
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (endType != 0)
        FormFixture::ClickEndType(form, endType);
    LessonStrip &strip = Strip(form);
    if (formation)
        ClickBox(strip.FormationBox);
    ClickBox(strip.ProbeBox);
    form.PlaceProbe(column, false);
    FormFixture::ClickSteps(form, steps);
    TimeDiagram &time = *form.Time();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(time.ProbePlace->text(), place);
    QCOMPARE(time.ProbeMotion->text(), motion);
    QCOMPARE(time.TimePlot->accessibleDescription(), description);
    QCOMPARE(time.TimePlot->accessibleName(),
             language == QLatin1String("en") ? QStringLiteral("Time course at the probe")
                                             : QStringLiteral("Zeitverlauf am Messpunkt"));
}

void FormationProbeTest::formGrowsByTheTimeDiagram_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("designed size") << 1.0;
    QTest::newRow("twice as large") << 2.0;
}

// "Messpunkt" on, the panel stands under the strip and the form grows by it
// at its scale; off, or the strip hidden, it goes and the form shrinks back.
void FormationProbeTest::formGrowsByTheTimeDiagram()
{
    QFETCH(double, scale);
    TForm1 form;
    QVERIFY(ShowForm(form));
    form.resize((QSizeF(395, 291) * scale).toSize());
    const QSize plain = form.size();
    const QRect plot = form.PaintBox2->geometry();
    LessonStrip &strip = Strip(form);
    const QSize withStrip(plain.width(), plain.height() + qRound(76 * scale));
    const QSize withTime(plain.width(), withStrip.height() + qRound(124 * scale));
    QCOMPARE(form.size(), withStrip);

    ClickBox(strip.ProbeBox);
    QVERIFY(form.TimeShown());
    QCOMPARE(form.size(), withTime);
    QCOMPARE(form.Scaler().DesignSize(), QSize(395, 491));
    QCOMPARE(form.minimumSize(), QSize(AdaptiveLayout::Floor, AdaptiveLayout::Floor));
    const QRect timePlot = FormFixture::InForm(form, form.Time()->TimePlot);
    if (scale == 1.0) {
        QCOMPARE(form.Time()->geometry(), QRect(0, 367, 395, 124));
        QCOMPARE(form.Lesson()->geometry(), QRect(0, 291, 395, 76));
        QCOMPARE(form.PaintBox2->geometry(), plot);
        QCOMPARE(timePlot, QRect(8, 367 + 20, 256, 100));
    } else {
        // Away from the designed size the layout rule places the time diagram.
        const QRect ruled = FormFixture::RulePlace(form, "TimePlot");
        QVERIFY(!ruled.isEmpty());
        QCOMPARE(timePlot, ruled);
    }

    QTest::keyClick(&form, Qt::Key_F2);
    QVERIFY(!form.TimeShown());
    QCOMPARE(form.size(), plain);
    QCOMPARE(form.Scaler().DesignSize(), QSize(395, 291));
    // The point stays in the plots; its panel comes back with the strip.
    QVERIFY(form.Plots().Probe());
    QTest::keyClick(&form, Qt::Key_F2);
    QVERIFY(form.TimeShown());
    QCOMPARE(form.size(), withTime);

    ClickBox(strip.ProbeBox);
    QVERIFY(!form.TimeShown());
    QCOMPARE(form.size(), withStrip);
    QCOMPARE(form.Scaler().DesignSize(), QSize(395, 367));
    QTest::keyClick(&form, Qt::Key_F2);
    QCOMPARE(form.size(), plain);
}

// Clipboard, PNG and SVG hold the time diagram under the plots while it is
// shown, the marker in the plots' own pixels; without it they are as before.
void FormationProbeTest::pictureHoldsTheTimeDiagram()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    FormFixture::ClickSteps(form, 5);
    const QSize plainSize = form.Picture().Size();
    LessonStrip &strip = Strip(form);
    ClickBox(strip.ProbeBox);
    const QSize size = form.Picture().Size();
    // The plots start at (8, 16); the panel's texts reach its right edge
    // and its time plot ends 120 pixels under where the plain form does.
    QCOMPARE(size, QSize(387 - 8, 291 + 120 - 16));
    QVERIFY(size.height() > plainSize.height());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    const QString svg = dir.filePath(QStringLiteral("bild.svg"));
    QString error;
    QVERIFY(PictureExport::Write(form.Picture(), png, &error));
    QVERIFY(PictureExport::Write(form.Picture(), svg, &error));
    form.copyPicture();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage saved = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), size * PictureExport::Enlargement);
    QCOMPARE(FormFixture::Compare(copied, saved), QString());

    const auto enlarged = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(image.size() * PictureExport::Enlargement, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    const QRect time(QPoint(8, 291 + 20) - QPoint(8, 16), QSize(256, 100));
    const QRect upper(QPoint(0, 0), QSize(256, 100));
    QCOMPARE(FormFixture::Compare(saved.copy(QRect(time.topLeft() * 4, time.size() * 4)),
                                  enlarged(form.Time()->TimePlot->Image())),
             QString());
    QCOMPARE(FormFixture::Compare(saved.copy(QRect(upper.topLeft() * 4, upper.size() * 4)),
                                  enlarged(form.PaintBox1->Image())),
             QString());
    // The marker's arrowhead, at 160 under the plot's top edge.
    for (int x = 158; x <= 162; ++x)
        QCOMPARE(saved.pixel(x * 4 + 1, 1 * 4 + 1) & 0xffffff, 0u);

    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The texts in order, a wrapped one in as many lines as the panel gives it.
    QStringList texts;
    for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral(">([^<>]+)</text>")).globalMatch(text))
        texts << match.captured(1);
    const QString said = texts.join(QLatin1Char(' '));
    for (const QLabel *label : {form.Time()->TimeCaption, form.Time()->ProbePlace, form.Time()->ProbeMotion})
        QVERIFY2(said.contains(label->text()), qPrintable(said));
    QCOMPARE(form.Time()->ProbeMotion->text(), QStringLiteral("schwingt mit doppelter Amplitude (Bauch)"));
    QVERIFY(!texts.contains(form.Time()->ProbeMotion->text()));
    QVERIFY(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height())));

    // Off again, the picture is the plain one, with nothing of the panel.
    ClickBox(strip.ProbeBox);
    QCOMPARE(form.Picture().Size(), plainSize);
    QVERIFY(!QString::fromUtf8(form.Picture().Svg()).contains(form.Time()->TimeCaption->text()));
}

void FormationProbeTest::screenReaderFindsTheNewControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // its beginning
    QTest::newRow("Aufbau") << "FormationBox" << QAccessible::CheckBox << "Aufbau"
                            << "Die stehende Welle am ruhenden Seil entstehen lassen (A)";
    QTest::newRow("Messpunkt") << "ProbeBox" << QAccessible::CheckBox << "Messpunkt"
                               << "Einen Punkt des Seils verfolgen, mit seinem Zeitverlauf (M)";
    QTest::newRow("the marker's slider") << "ProbeSlider" << QAccessible::Slider << "Messpunkt verschieben"
                                         << "3λ/4 vom Ende";
    QTest::newRow("time diagram") << "TimePlot" << QAccessible::Graphic << "Zeitverlauf am Messpunkt"
                                  << "Messpunkt 3λ/4 vom Ende: der Punkt schwingt";
}

// Each new control has its role, a German name and what it does, and sits
// under the window, where a screen reader looks.
void FormationProbeTest::screenReaderFindsTheNewControls()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TForm1 form;
    QVERIFY(ShowForm(form));
    ClickBox(Strip(form).ProbeBox);
    QWidget *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY2(iface->text(QAccessible::Description).startsWith(description),
             qPrintable(iface->text(QAccessible::Description)));
    QVERIFY(!iface->state().invisible);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QAccessibleInterface *parent = iface->parent();
    while (parent && parent != window)
        parent = parent->parent();
    QCOMPARE(parent, window);
}

// Tab takes the keyboard through the strip in its order, "Aufbau" under
// the run button, "Messpunkt" last, then to the marker's slider.
void FormationProbeTest::tabReachesTheNewControls()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    ClickBox(strip.ProbeBox);
    const QList<QPair<QWidget *, QWidget *>> steps = {{strip.RunButton, strip.FormationBox},
                                                      {strip.FormationBox, strip.TempoGroup->ItemButton(0)},
                                                      {strip.TraceBox, strip.ProbeBox},
                                                      {strip.ProbeBox, form.Time()->ProbeSlider}};
    for (const auto &[from, to] : steps) {
        from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), to);
    }
}

QTEST_MAIN(FormationProbeTest)
#include "formationprobetest.moc"
