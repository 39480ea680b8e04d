#include "eigenmode.h"
#include "endtype.h"
#include "exciterchoice.h"
#include "exciterpanel.h"
#include "exciterwiring.h"
#include "formfixture.h"
#include "lessonstrip.h"
#include "lessonstripwiring.h"
#include "lessonview.h"
#include "plotfacts.h"
#include "tcanvas.h"
#include "tform1.h"
#include "ttimer.h"
#include "twoendspanel.h"
#include "twoendswiring.h"
#include "waveplots.h"
#include "worksheetpicture.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// "Erreger" on the form: its box in "Zwei Enden" by pointer and key, the
// panel's sliders by keys and drags, the left end and the mode waiting while
// it drives, every change starting from rest and ending a run, the
// resonance curve as the core draws it, the words for a screen reader, the
// view's parts and "Ton" at the exciter's pitch.
class ExciterPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxDrivesTheLeftEnd_data();
    void boxDrivesTheLeftEnd();
    void slidersChoose_data();
    void slidersChoose();
    void rangeFollowsTheEnds();
    void namesAndTabOrder();
    void changeEndsARun_data();
    void changeEndsARun();
    void curveIsTheCores_data();
    void curveIsTheCores();
    void wordsForTheExciter_data();
    void wordsForTheExciter();
    void viewParts_data();
    void viewParts();
    void toneFollowsTheExciter();

private:
    QTemporaryDir settingsDir_;
};

namespace {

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

void ClickItem(QAbstractButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    QTest::mouseClick(item, Qt::LeftButton, {},
                      item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item).center());
}

LessonStrip &Strip(TForm1 &form)
{
    form.SetLessonShown(true);
    return *form.Lesson();
}

TwoEndsWiring &Wiring(TForm1 &form)
{
    return form.StripWiring().TwoEnds();
}

// "Zwei Enden" and "Erreger" on by their boxes.
ExciterPanel &ExciterOn(TForm1 &form)
{
    LessonStrip &strip = Strip(form);
    ClickBox(strip.TwoEndsBox);
    ClickBox(strip.ExciterBox);
    return *Wiring(form).Exciter().Panel();
}

QString AccessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

void Mouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButtons held)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The slider's handle taken and dragged far beyond one of its ends.
void DragPast(QSlider *slider, bool right)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    const QPoint handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    const QPoint beyond(right ? slider->width() + 300 : -300, handle.y());
    Mouse(slider, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    Mouse(slider, QEvent::MouseMove, (handle + beyond) / 2, Qt::LeftButton);
    Mouse(slider, QEvent::MouseMove, beyond, Qt::LeftButton);
    Mouse(slider, QEvent::MouseButtonRelease, beyond, Qt::NoButton);
}

int StepsSinceRest(const TForm1 &form)
{
    return form.Plots().CurrentExperiment().StepsSinceRest().value_or(-1);
}

QImage View(const PlotPicture &picture)
{
    return QImage(picture.Bytes(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

// Counts the paints a widget gets: a picture changed must reach the screen.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Recorded
{
    std::vector<double> played;
    int stops = 0;
};

class RecordingTone : public ToneSink
{
public:
    explicit RecordingTone(std::shared_ptr<Recorded> record) : record_(std::move(record)) {}
    bool Play(double hz) override
    {
        record_->played.push_back(hz);
        return true;
    }
    void Stop() override { ++record_->stops; }

private:
    std::shared_ptr<Recorded> record_;
};

} // namespace

void ExciterPanelTest::initTestCase()
{
    QVERIFY(settingsDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

void ExciterPanelTest::boxDrivesTheLeftEnd_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("pointer") << false;
    QTest::newRow("key E") << true;
}

// The box stands in "Aufbau"'s place between two ends only. On, the rope is
// driven from rest at the default frequency and damping, the panel shows
// and the window grows by it, the left end shows "fest" and it and the mode
// wait, saying why; off, the left end chosen before is back.
void ExciterPanelTest::boxDrivesTheLeftEnd()
{
    QFETCH(bool, byKey);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QVERIFY(strip.FormationBox->isVisible() && !strip.ExciterBox->isVisible());
    // In "Ein Ende" its key does nothing.
    QTest::keyClick(&form, Qt::Key_E);
    QVERIFY(!strip.ExciterBox->isChecked());

    ClickBox(strip.TwoEndsBox);
    TwoEndsPanel &ends = *Wiring(form).Panel();
    QVERIFY(!strip.FormationBox->isVisible() && strip.ExciterBox->isVisible());
    QCOMPARE(strip.ExciterBox->geometry(), strip.FormationBox->geometry());
    ClickItem(ends.LeftEndGroup->ItemButton(EndType::Open));
    const QString leftTip = ends.LeftEndGroup->toolTip();
    const QString modeTip = ends.ModeSlider->toolTip();
    const QSize twoEnds = form.size();
    if (byKey)
        QTest::keyClick(&form, Qt::Key_E);
    else
        ClickBox(strip.ExciterBox);

    QVERIFY(strip.ExciterBox->isChecked());
    QCOMPARE(form.Plots().Exciter(), std::optional(ExciterChoice{}));
    QCOMPARE(form.Plots().TwoEndsChosen()->leftEnd, EndType::Open);
    QCOMPARE(StepsSinceRest(form), 0);
    ExciterPanel *panel = Wiring(form).Exciter().Panel();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(form.size(), twoEnds + QSize(0, ExciterPanel::DesignHeight));
    QVERIFY(form.Scaler().ScreenNow().exciter);
    QCOMPARE(ends.LeftEndGroup->ItemIndex(), EndType::Fixed);
    QVERIFY(!ends.LeftEndGroup->isEnabled() && !ends.ModeSlider->isEnabled());
    QCOMPARE(ends.LeftEndGroup->toolTip(), QStringLiteral("Mit „Erreger“ ist das linke Ende fest"));
    QCOMPARE(ends.ModeSlider->toolTip(), QStringLiteral("Mit „Erreger“ wählt die Frequenz die Schwingung"));
    // N is the exciter's now: the next eigenfrequency, the mode stays.
    QTest::keyClick(&form, Qt::Key_N);
    QCOMPARE(form.Plots().Exciter()->frequency, 300);
    QCOMPARE(ends.ModeSlider->value(), 1);

    if (byKey)
        QTest::keyClick(&form, Qt::Key_E);
    else
        ClickBox(strip.ExciterBox);
    QVERIFY(!form.Plots().Exciter());
    QVERIFY(!panel->isVisible());
    QCOMPARE(form.size(), twoEnds);
    QVERIFY(!form.Scaler().ScreenNow().exciter);
    QCOMPARE(ends.LeftEndGroup->ItemIndex(), EndType::Open);
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{EndType::Open, 1}));
    QVERIFY(ends.LeftEndGroup->isEnabled() && ends.ModeSlider->isEnabled());
    QCOMPARE(ends.LeftEndGroup->toolTip(), leftTip);
    QCOMPARE(ends.ModeSlider->toolTip(), modeTip);
    QTest::keyClick(&form, Qt::Key_N);
    QCOMPARE(ends.ModeSlider->value(), 2);

    // Back at one end "Aufbau" is in its place again, and E does nothing.
    ClickBox(strip.TwoEndsBox);
    QVERIFY(strip.FormationBox->isVisible() && !strip.ExciterBox->isVisible());
    QTest::keyClick(&form, Qt::Key_E);
    QVERIFY(!form.Plots().Exciter());
}

void ExciterPanelTest::slidersChoose_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("rightEnd");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("damping");
    QTest::newRow("Right: 0.01") << "frequency" << "Right" << 0 << 201 << 15;
    QTest::newRow("Left: 0.01 down") << "frequency" << "Left" << 0 << 199 << 15;
    QTest::newRow("PageUp: 0.1") << "frequency" << "PageUp" << 0 << 210 << 15;
    QTest::newRow("PageDown: 0.1 down") << "frequency" << "PageDown" << 0 << 190 << 15;
    QTest::newRow("N: next eigenfrequency") << "frequency" << "N" << 0 << 300 << 15;
    QTest::newRow("Shift+N: the one before") << "frequency" << "Shift+N" << 0 << 100 << 15;
    QTest::newRow("N off an eigenfrequency") << "frequency" << "Right N" << 0 << 300 << 15;
    QTest::newRow("N between unequal ends") << "frequency" << "N" << 1 << 300 << 15;
    QTest::newRow("Shift+N between unequal ends") << "frequency" << "Shift+N" << 1 << 100 << 15;
    QTest::newRow("dragged past the right end") << "frequency" << "drag right" << 0 << 650 << 15;
    QTest::newRow("dragged past the left end") << "frequency" << "drag left" << 0 << 20 << 15;
    QTest::newRow("unequal ends: dragged past the right end") << "frequency" << "drag right" << 1 << 1150 << 15;
    QTest::newRow("damping: Right") << "damping" << "Right" << 0 << 200 << 16;
    QTest::newRow("damping: PageDown") << "damping" << "PageDown" << 0 << 200 << 10;
    QTest::newRow("damping dragged past the left end") << "damping" << "drag left" << 0 << 200 << 2;
    QTest::newRow("damping dragged past the right end") << "damping" << "drag right" << 0 << 200 << 30;
}

// Keys and drags choose the exciter: the plots take it from rest, the
// texts say it.
void ExciterPanelTest::slidersChoose()
{
    QFETCH(QString, slider);
    QFETCH(QString, input);
    QFETCH(int, rightEnd);
    QFETCH(int, frequency);
    QFETCH(int, damping);
    TForm1 form;
    QVERIFY(ShowForm(form));
    FormFixture::ClickEndType(form, rightEnd);
    ExciterPanel &panel = ExciterOn(form);
    ClickBox(panel.FastBox); // a state the choice must not touch
    QSlider *chosen = slider == QLatin1String("damping") ? panel.DampingSlider : panel.FrequencySlider;
    chosen->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), chosen);
    QTest::keyClick(&form, Qt::Key_Period);
    QCOMPARE(StepsSinceRest(form), 1);
    for (const QString &key : input.split(QLatin1Char(' '))) {
        if (key == QLatin1String("N"))
            QTest::keyClick(chosen, Qt::Key_N);
        else if (key == QLatin1String("Shift+N"))
            QTest::keyClick(chosen, Qt::Key_N, Qt::ShiftModifier);
        else if (key == QLatin1String("Right"))
            QTest::keyClick(chosen, Qt::Key_Right);
        else if (key == QLatin1String("Left"))
            QTest::keyClick(chosen, Qt::Key_Left);
        else if (key == QLatin1String("PageUp"))
            QTest::keyClick(chosen, Qt::Key_PageUp);
        else if (key == QLatin1String("PageDown"))
            QTest::keyClick(chosen, Qt::Key_PageDown);
        else if (key == QLatin1String("drag"))
            continue;
        else
            DragPast(chosen, key == QLatin1String("right"));
    }
    const bool equalEnds = rightEnd == EndType::Fixed;
    QCOMPARE(form.Plots().Exciter(), std::optional(ExciterChoice{frequency, damping}));
    QCOMPARE(panel.FrequencySlider->value(), frequency);
    QCOMPARE(panel.DampingSlider->value(), damping);
    QCOMPARE(StepsSinceRest(form), 0);
    QVERIFY(form.Plots().FastForward());
    QCOMPARE(panel.FrequencyText->text(), QString::fromStdString(ExciterChoice::FrequencyText(frequency, equalEnds, ',')));
    QCOMPARE(panel.DampingCaption->text(), QStringLiteral("Dämpfung: %1 %").arg(damping));
    QCOMPARE(panel.StrokeText->text(), QStringLiteral("Hub: %1 % der Welle").arg(damping));
}

// The frequency reaches to the sixth mode of the ends: further between
// unequal ends, and back between equal ones it comes into their range.
void ExciterPanelTest::rangeFollowsTheEnds()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    ExciterPanel &panel = ExciterOn(form);
    QCOMPARE(panel.FrequencySlider->maximum(), ExciterChoice::MaxEqual);
    FormFixture::ClickEndType(form, EndType::Open);
    QCOMPARE(panel.FrequencySlider->maximum(), ExciterChoice::MaxUnequal);
    QCOMPARE(panel.FrequencyText->text(), QString::fromStdString(ExciterChoice::FrequencyText(200, false, ',')));
    panel.FrequencySlider->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), panel.FrequencySlider);
    QTest::keyClick(panel.FrequencySlider, Qt::Key_End);
    QCOMPARE(form.Plots().Exciter()->frequency, ExciterChoice::MaxUnequal);
    QTest::keyClick(&form, Qt::Key_Period);
    FormFixture::ClickEndType(form, EndType::Fixed);
    QCOMPARE(panel.FrequencySlider->maximum(), ExciterChoice::MaxEqual);
    QCOMPARE(panel.FrequencySlider->value(), ExciterChoice::MaxEqual);
    QCOMPARE(form.Plots().Exciter()->frequency, ExciterChoice::MaxEqual);
    QCOMPARE(StepsSinceRest(form), 0);
}

// Each new control by a German name, Tab through them in the order they
// stand, and the strip's box where "Aufbau" was in the tab order too.
void ExciterPanelTest::namesAndTabOrder()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    ExciterPanel &panel = ExciterOn(form);
    LessonStrip &strip = *form.Lesson();
    TwoEndsPanel &ends = *Wiring(form).Panel();
    const QList<QPair<QWidget *, QString>> names = {{strip.ExciterBox, "Erreger"},
                                                    {&panel, "Erreger"},
                                                    {panel.ResonancePlot, "Resonanzkurve"},
                                                    {panel.FrequencySlider, "Frequenz"},
                                                    {panel.DampingSlider, "Dämpfung"},
                                                    {panel.FastBox, "Zeitraffer 4×"}};
    for (const auto &[widget, name] : names)
        QCOMPARE(AccessibleName(widget), name);

    const QList<QPair<QWidget *, QWidget *>> steps = {{strip.RunButton, strip.ExciterBox},
                                                      {ends.ToneBox, panel.FrequencySlider},
                                                      {panel.FrequencySlider, panel.DampingSlider},
                                                      {panel.DampingSlider, panel.FastBox}};
    for (const auto &[from, to] : steps) {
        from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), to);
    }
    // V switches "Zeitraffer" wherever the focus is.
    QTest::keyClick(&form, Qt::Key_V);
    QVERIFY(panel.FastBox->isChecked() && form.Plots().FastForward());
    QTest::keyClick(&form, Qt::Key_V);
    QVERIFY(!panel.FastBox->isChecked() && !form.Plots().FastForward());
}

void ExciterPanelTest::changeEndsARun_data()
{
    QTest::addColumn<bool>("latched");
    QTest::addColumn<QString>("change");
    for (const bool latched : {true, false})
        for (const char *change : {"frequency", "damping", "N", "right end", "exciter off"})
            QTest::addRow("%s run, %s", latched ? "latched" : "held", change) << latched << QString::fromLatin1(change);
}

// A run, latched or held, ends at every change of the exciter and of the
// ends, and the rope is at rest again.
void ExciterPanelTest::changeEndsARun()
{
    QFETCH(bool, latched);
    QFETCH(QString, change);
    TForm1 form;
    QVERIFY(ShowForm(form));
    ExciterPanel &panel = ExciterOn(form);
    if (latched)
        QTest::keyClick(&form, Qt::Key_L);
    else
        form.Button4MouseDown();
    QVERIFY(form.Timer->Enabled());
    QTRY_VERIFY(StepsSinceRest(form) > 0);
    if (change == QLatin1String("frequency"))
        QTest::keyClick(panel.FrequencySlider, Qt::Key_Right);
    else if (change == QLatin1String("damping"))
        QTest::keyClick(panel.DampingSlider, Qt::Key_Left);
    else if (change == QLatin1String("N"))
        QTest::keyClick(&form, Qt::Key_N);
    else if (change == QLatin1String("right end"))
        FormFixture::ClickEndType(form, EndType::Open);
    else
        QTest::keyClick(&form, Qt::Key_E);
    QVERIFY(!form.Timer->Enabled());
    QVERIFY(!form.LatchedRun());
    QCOMPARE(form.Lesson()->RunButton->text(), QStringLiteral("Laufen lassen"));
    QCOMPARE(form.Plots().CurrentExperiment().StepsInCycle(), 0);
}

void ExciterPanelTest::curveIsTheCores_data()
{
    QTest::addColumn<int>("rightEnd");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("damping");
    QTest::addColumn<int>("steps");
    QTest::newRow("fest-fest at 2.00, building up") << 0 << 200 << 15 << 230;
    QTest::newRow("fest-fest at 2.15, restless") << 0 << 215 << 15 << 120;
    QTest::newRow("fest-offen at 3.00, small damping") << 1 << 300 << 5 << 400;
    QTest::newRow("fest-offen at rest") << 1 << 710 << 30 << 0;
}

// The curve on screen is the core's picture of the same state, pixel for
// pixel, and its peaks are labelled where the core puts them.
void ExciterPanelTest::curveIsTheCores()
{
    QFETCH(int, rightEnd);
    QFETCH(int, frequency);
    QFETCH(int, damping);
    QFETCH(int, steps);
    TForm1 form;
    QVERIFY(ShowForm(form));
    FormFixture::ClickEndType(form, rightEnd);
    ExciterOn(form);
    const ExciterChoice exciter{frequency, damping};
    Wiring(form).ShowChoice(TwoEndsChoice{0, 1, exciter});
    QCOMPARE(form.Plots().Exciter(), std::optional(exciter));
    ExciterPanel &panel = *Wiring(form).Exciter().Panel();
    auto *counter = new PaintCounter(panel.ResonancePlot);
    QTRY_VERIFY(counter->paints > 0);
    for (int i = 0; i < steps; ++i) {
        counter->paints = 0;
        QTest::keyClick(&form, Qt::Key_Period);
        // Each step's curve is painted, its point having moved.
        QTRY_VERIFY2(counter->paints > 0, qPrintable(QStringLiteral("step %1").arg(i + 1)));
    }

    WavePlots core(WavePlots::Size{256, 100}, WavePlots::Size{256, 100}, TCanvas::ToColor(TForm1::FaceColor()),
                   rightEnd);
    core.Painted(core.Upper());
    core.Painted(core.Lower());
    core.SetTwoEnds(TwoEndsChoice{0, 1, exciter}, false, rightEnd);
    for (int i = 0; i < steps; ++i)
        core.StepForward(false, rightEnd);
    core.Paint(false, rightEnd);
    QTRY_COMPARE(FormFixture::Compare(panel.ResonancePlot->Image(), View(core.Resonance())), QString());

    const std::vector<ResonanceCurve::Peak> peaks =
        core.ResonancePeaks(QFontMetrics(panel.font()).size(0, QStringLiteral("6")).width());
    QVERIFY(!peaks.empty());
    std::vector<QLabel *> shown;
    for (QLabel *label : panel.PeakLabels())
        if (label->isVisible())
            shown.push_back(label);
    QCOMPARE(shown.size(), peaks.size());
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        // Only the first names n.
        QCOMPARE(shown[i]->text(), peaks[i].n == 1 ? QStringLiteral("n = 1") : QString::number(peaks[i].n));
        QCOMPARE(shown[i]->pos(), QPoint(peaks[i].place.x, peaks[i].place.y));
        QVERIFY2(panel.ResonancePlot->rect().contains(shown[i]->geometry()),
                 qPrintable(QStringLiteral("%1 at %2, %3, %4 x %5")
                                .arg(shown[i]->text())
                                .arg(shown[i]->x())
                                .arg(shown[i]->y())
                                .arg(shown[i]->width())
                                .arg(shown[i]->height())));
    }

    // The copied picture carries the curve under the plots, with its caption and labels.
    const WorksheetPicture picture = form.Picture();
    const QString svg = QString::fromUtf8(picture.Svg());
    QVERIFY(svg.contains(QStringLiteral(">Resonanzkurve</text>")));
    for (const ResonanceCurve::Peak &peak : peaks)
        QVERIFY(svg.contains(peak.n == 1 ? QStringLiteral(">n = 1</text>") : QStringLiteral(">%1</text>").arg(peak.n)));
    // Under the labels, which stand over the curve's top.
    const QImage curve = View(core.Resonance()).copy(0, 20, 256, 80);
    const QImage image = picture.Image().convertToFormat(QImage::Format_RGB32);
    bool whole = false;
    for (int x = 0; x + curve.width() <= image.width() && !whole; ++x)
        whole = image.copy(QRect(QPoint(x, image.height() - curve.height()), curve.size())) == curve;
    QVERIFY2(whole, "the curve is not whole at the picture's bottom");
}

void ExciterPanelTest::wordsForTheExciter_data()
{
    QTest::addColumn<int>("rightEnd");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<QString>("driven");
    QTest::newRow("fest-fest at 2.00") << 0 << 200 << "f₂ = 2 · f₁: Resonanz"
                                       << "Erreger bei f = 2,00 · f₁, Dämpfung 15 %: Eigenfrequenz (Resonanz)";
    QTest::newRow("fest-fest at 2.15") << 0 << 215 << "keine Eigenfrequenz"
                                       << "Erreger bei f = 2,15 · f₁, Dämpfung 15 %: keine Eigenfrequenz";
    QTest::newRow("fest-offen at 5.00") << 1 << 500 << "f₃ = 5 · f₁: Resonanz"
                                        << "Erreger bei f = 5,00 · f₁, Dämpfung 15 %: Eigenfrequenz (Resonanz)";
    QTest::newRow("fest-offen at 2.00") << 1 << 200 << "keine Eigenfrequenz"
                                        << "Erreger bei f = 2,00 · f₁, Dämpfung 15 %: keine Eigenfrequenz";
}

// The panel says whether f is one of the ends' own; both plots and the
// curve tell a screen reader the exciter and how far the amplitude has come.
void ExciterPanelTest::wordsForTheExciter()
{
    QFETCH(int, rightEnd);
    QFETCH(int, frequency);
    QFETCH(QString, modeText);
    QFETCH(QString, driven);
    TForm1 form;
    QVERIFY(ShowForm(form));
    FormFixture::ClickEndType(form, rightEnd);
    ExciterOn(form);
    Wiring(form).ShowChoice(TwoEndsChoice{0, 1, ExciterChoice{frequency, ExciterChoice::DefaultDamping}});
    TwoEndsPanel &ends = *Wiring(form).Panel();
    ExciterPanel &panel = *Wiring(form).Exciter().Panel();
    QCOMPARE(ends.ModeText->text(), modeText);
    for (const int steps : {0, 150}) {
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(&form, Qt::Key_Period);
        const int percent = PlotFacts::Percent(form.Plots().AmplitudeShare());
        QVERIFY(steps == 0 ? percent == 0 : percent > 0);
        const QString share = QStringLiteral("Amplitude bei %1 % des Endwerts").arg(percent);
        for (QWidget *plot : std::initializer_list<QWidget *>{form.PaintBox1, form.PaintBox2, panel.ResonancePlot}) {
            const QString description = plot->accessibleDescription();
            QVERIFY2(description.contains(driven) && description.contains(share), qPrintable(description));
        }
    }
}

void ExciterPanelTest::viewParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("damping");
    QTest::newRow("fest-fest at 2.15") << "unterricht;enden=fest-fest;erreger;frequenz=2.15;daempfung=10;schritt=40"
                                       << 215 << 10;
    QTest::newRow("fest-offen at 11.00") << "unterricht;enden=fest-offen;erreger;frequenz=11.00;schritt=7" << 1100
                                         << 15;
    QTest::newRow("left end kept open") << "unterricht;enden=offen-fest;erreger;daempfung=2" << 200 << 2;
}

// A view's exciter reaches the window's controls, as a user would set them,
// and the view shown is the view asked for; a view without it switches it off.
void ExciterPanelTest::viewParts()
{
    QFETCH(QString, text);
    QFETCH(int, frequency);
    QFETCH(int, damping);
    const LessonView view = LessonView::Parse(text.toStdString());
    QVERIFY(view.twoEnds && view.twoEnds->exciter);
    TForm1 form;
    QVERIFY(ShowForm(form));
    form.ShowView(view);
    LessonStrip &strip = *form.Lesson();
    QVERIFY(strip.ExciterBox->isChecked() && strip.ExciterBox->isVisible());
    ExciterPanel *panel = Wiring(form).Exciter().Panel();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->FrequencySlider->value(), frequency);
    QCOMPARE(panel->DampingSlider->value(), damping);
    QCOMPARE(Wiring(form).Panel()->LeftEndGroup->ItemIndex(), EndType::Fixed);
    QCOMPARE(form.Plots().Exciter(), std::optional(ExciterChoice{frequency, damping}));
    QCOMPARE(form.CurrentView(), view);
    QCOMPARE(QString::fromStdString(form.CurrentView().Text()), QString::fromStdString(view.Text()));

    form.ShowView(LessonView::Parse("unterricht;enden=fest-fest"));
    QVERIFY(!strip.ExciterBox->isChecked());
    QVERIFY(!form.Plots().Exciter());
    QVERIFY(!panel->isVisible());
    QCOMPARE(Wiring(form).Panel()->LeftEndGroup->ItemIndex(), EndType::Fixed);
    QVERIFY(Wiring(form).Panel()->LeftEndGroup->isEnabled());
}

// "Ton" plays the exciter's pitch, retuned at each change of the frequency
// and of the ends; without the exciter the mode's again.
void ExciterPanelTest::toneFollowsTheExciter()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    auto record = std::make_shared<Recorded>();
    Wiring(form).SetToneOutput(std::make_unique<RecordingTone>(record));
    ExciterPanel &panel = ExciterOn(form);
    QVERIFY(record->played.empty());
    QTest::keyClick(&form, Qt::Key_O);
    QTest::keyClick(panel.FrequencySlider, Qt::Key_Right);
    QTest::keyClick(&form, Qt::Key_N);
    FormFixture::ClickEndType(form, EndType::Open);
    QTest::keyClick(panel.DampingSlider, Qt::Key_Right); // the same pitch: not played again
    QTest::keyClick(&form, Qt::Key_E);
    const std::vector<double> expected = {ExciterChoice::ToneHz(200, true), ExciterChoice::ToneHz(201, true),
                                          ExciterChoice::ToneHz(300, true), ExciterChoice::ToneHz(300, false),
                                          Eigenmode(EndType::Fixed, EndType::Open, 1).ToneHz()};
    QCOMPARE(record->played, expected);
    QCOMPARE(record->stops, 0);
}

QTEST_MAIN(ExciterPanelTest)
#include "exciterpaneltest.moc"
