#include "envelope.h"
#include "formfixture.h"
#include "lessonstrip.h"
#include "lessonstripwiring.h"
#include "tform1.h"
#include "timediagram.h"
#include "ttimer.h"
#include "twoendspanel.h"
#include "twoendswiring.h"
#include "waveplots.h"
#include "worksheetpicture.h"

#include <QAccessible>
#include <QApplication>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// "Zwei Enden" on the form: the strip's box and the panel's controls by
// pointer, keys and screen reader, "Aufbau" waiting for one end, a change
// ending a run, the mode's words, its node labels, "Ton" played and
// stopped, and the panel and left end bars where the layout puts them.
class TwoEndsPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxSwitchesTheExperiment_data();
    void boxSwitchesTheExperiment();
    void viewSetsTheChoice();
    void panelControlsChoose_data();
    void panelControlsChoose();
    void namesAndTabOrder();
    void formationWaitsForOneEnd();
    void changeEndsARun_data();
    void changeEndsARun();
    void modeText_data();
    void modeText();
    void nodeLabelsOfTheMode();
    void toneFollowsTheMode();
    void toneStops_data();
    void toneStops();
    void noSoundOutput();
    void panelAndBarsWhereTheRulePutsThem_data();
    void panelAndBarsWhereTheRulePutsThem();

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

// "Zwei Enden" chosen by its box, the panel made and shown.
TwoEndsPanel &TwoEndsOn(TForm1 &form)
{
    ClickBox(Strip(form).TwoEndsBox);
    return *Wiring(form).Panel();
}

// Records what "Ton" asks of its output.
struct Recorded
{
    std::vector<double> played;
    int stops = 0;
    bool available = true;
};

class RecordingTone : public ToneSink
{
public:
    explicit RecordingTone(std::shared_ptr<Recorded> record) : record_(std::move(record)) {}
    bool Play(double hz) override
    {
        if (record_->available)
            record_->played.push_back(hz);
        return record_->available;
    }
    void Stop() override { ++record_->stops; }

private:
    std::shared_ptr<Recorded> record_;
};

std::shared_ptr<Recorded> RecordTone(TForm1 &form)
{
    auto record = std::make_shared<Recorded>();
    Wiring(form).SetToneOutput(std::make_unique<RecordingTone>(record));
    return record;
}

QString AccessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

void TwoEndsPanelTest::initTestCase()
{
    QVERIFY(settingsDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

void TwoEndsPanelTest::boxSwitchesTheExperiment_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("pointer") << false;
    QTest::newRow("key Z") << true;
}

// On, the plots show the rope between two ends in its fundamental, the
// panel and the left end bars appear and the window grows by the panel, the
// run's beat quickens; off, all of it is as before.
void TwoEndsPanelTest::boxSwitchesTheExperiment()
{
    QFETCH(bool, byKey);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    const QSize oneEnd = form.size();
    const int oneEndInterval = form.Timer->Interval();
    const auto toggle = [&] {
        if (byKey)
            QTest::keyClick(&form, Qt::Key_Z);
        else
            ClickBox(strip.TwoEndsBox);
    };
    toggle();
    QVERIFY(strip.TwoEndsBox->isChecked());
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{0, 1}));
    TwoEndsPanel *panel = Wiring(form).Panel();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->LeftPanel1->isVisible() && panel->LeftPanel2->isVisible());
    QCOMPARE(form.size(), oneEnd + QSize(0, TwoEndsPanel::DesignHeight));
    QCOMPARE(form.Timer->Interval(), form.Plots().RunInterval());
    QVERIFY(form.Timer->Interval() < oneEndInterval);

    toggle();
    QVERIFY(!strip.TwoEndsBox->isChecked());
    QVERIFY(!form.Plots().TwoEndsChosen());
    QVERIFY(!panel->isVisible() && !panel->LeftPanel1->isVisible() && !panel->LeftPanel2->isVisible());
    QCOMPARE(form.size(), oneEnd);
    QCOMPARE(form.Timer->Interval(), oneEndInterval);
}

// A view sets the box, the left end and the mode at once, and takes them away.
void TwoEndsPanelTest::viewSetsTheChoice()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    Wiring(form).ShowChoice(TwoEndsChoice{1, 4});
    QVERIFY(strip.TwoEndsBox->isChecked());
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{1, 4}));
    TwoEndsPanel &panel = *Wiring(form).Panel();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.LeftEndGroup->ItemIndex(), 1);
    QCOMPARE(panel.ModeSlider->value(), 4);
    QCOMPARE(panel.ModeText->text(), QStringLiteral("3. Oberschwingung:\nf₄ = 7 · f₁, L = 7 · λ/4"));
    Wiring(form).ShowChoice(TwoEndsChoice{0, 2});
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{0, 2}));
    Wiring(form).ShowChoice(std::nullopt);
    QVERIFY(!strip.TwoEndsBox->isChecked());
    QVERIFY(!form.Plots().TwoEndsChosen());
    QVERIFY(!panel.isVisible());
}

void TwoEndsPanelTest::panelControlsChoose_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("leftEnd");
    QTest::addColumn<int>("mode");
    QTest::newRow("N: the next mode") << "N" << 0 << 2;
    QTest::newRow("Shift+N: round to the last") << "Shift+N" << 0 << 6;
    QTest::newRow("N six times: round to the first") << "N6" << 0 << 1;
    QTest::newRow("N held: once") << "N held" << 0 << 2;
    QTest::newRow("Right on the slider") << "Right" << 0 << 2;
    QTest::newRow("End on the slider") << "End" << 0 << 6;
    QTest::newRow("a click on offen") << "offen" << 1 << 1;
}

void TwoEndsPanelTest::panelControlsChoose()
{
    QFETCH(QString, input);
    QFETCH(int, leftEnd);
    QFETCH(int, mode);
    TForm1 form;
    QVERIFY(ShowForm(form));
    TwoEndsPanel &panel = TwoEndsOn(form);
    if (input == QLatin1String("N"))
        QTest::keyClick(&form, Qt::Key_N);
    else if (input == QLatin1String("Shift+N"))
        QTest::keyClick(&form, Qt::Key_N, Qt::ShiftModifier);
    else if (input == QLatin1String("N held")) {
        // The keyboard's repeats while it is held change nothing more.
        QTest::simulateEvent(&form, true, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), false);
        for (int repeat = 0; repeat < 5; ++repeat) {
            QTest::simulateEvent(&form, false, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), true);
            QTest::simulateEvent(&form, true, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), true);
        }
        QTest::simulateEvent(&form, false, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), false);
    } else if (input == QLatin1String("N6"))
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(&form, Qt::Key_N);
    else if (input == QLatin1String("offen"))
        ClickItem(panel.LeftEndGroup->ItemButton(1));
    else {
        panel.ModeSlider->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), panel.ModeSlider);
        QTest::keyClick(panel.ModeSlider, input == QLatin1String("End") ? Qt::Key_End : Qt::Key_Right);
    }
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{leftEnd, mode}));
    QCOMPARE(panel.ModeSlider->value(), mode);
    QCOMPARE(panel.LeftEndGroup->ItemIndex(), leftEnd);
}

// Each new control by a German name, and Tab from the strip's box through
// the panel in the order they stand.
void TwoEndsPanelTest::namesAndTabOrder()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    TwoEndsPanel &panel = TwoEndsOn(form);
    const QList<QPair<QWidget *, QString>> names = {{strip.TwoEndsBox, "Zwei Enden"},
                                                    {panel.LeftEndGroup->ItemButton(0), "fest"},
                                                    {panel.LeftEndGroup->ItemButton(1), "offen"},
                                                    {panel.ModeSlider, "Eigenschwingung"},
                                                    {panel.ToneBox, "Ton"},
                                                    {panel.LeftPanel1, "Linkes Ende"},
                                                    {panel.LeftPanel2, "Linkes Ende"}};
    for (const auto &[widget, name] : names)
        QCOMPARE(AccessibleName(widget), name);
    QCOMPARE(panel.LeftEndGroup->title(), QStringLiteral("Linkes Ende:"));
    QCOMPARE(AccessibleName(&panel), QStringLiteral("Zwei Enden"));

    const QList<QPair<QWidget *, QWidget *>> steps = {{strip.ProbeBox, strip.TwoEndsBox},
                                                      {strip.TwoEndsBox, panel.LeftEndGroup->ItemButton(0)},
                                                      {panel.LeftEndGroup->ItemButton(0), panel.ModeSlider},
                                                      {panel.ModeSlider, panel.ToneBox}};
    for (const auto &[from, to] : steps) {
        from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), to);
    }
}

// "Aufbau" is one end's: disabled between two ends, saying why, its key
// doing nothing; back at one end it is as it was left.
void TwoEndsPanelTest::formationWaitsForOneEnd()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    const QString tip = strip.FormationBox->toolTip();
    ClickBox(strip.FormationBox);
    QVERIFY(form.Plots().FormationOn());
    TwoEndsOn(form);
    QVERIFY(!strip.FormationBox->isEnabled());
    QVERIFY2(strip.FormationBox->toolTip().contains(QStringLiteral("nur bei einem Ende")),
             qPrintable(strip.FormationBox->toolTip()));
    QVERIFY(!form.Plots().FormationOn());
    QTest::keyClick(&form, Qt::Key_A);
    QVERIFY(strip.FormationBox->isChecked());
    QVERIFY(!form.Plots().FormationOn());

    ClickBox(strip.TwoEndsBox);
    QVERIFY(strip.FormationBox->isEnabled());
    QCOMPARE(strip.FormationBox->toolTip(), tip);
    QVERIFY(form.Plots().FormationOn());
}

void TwoEndsPanelTest::changeEndsARun_data()
{
    QTest::addColumn<bool>("latched");
    QTest::addColumn<QString>("change");
    for (const bool latched : {true, false})
        for (const char *change : {"mode", "left end", "right end", "one end"})
            QTest::addRow("%s run, %s", latched ? "latched" : "held", change) << latched << QString::fromLatin1(change);
}

// A run, latched by "Laufen lassen" or held on ">>", ends at a change of the
// experiment, an end or the mode, which starts the waves again.
void TwoEndsPanelTest::changeEndsARun()
{
    QFETCH(bool, latched);
    QFETCH(QString, change);
    TForm1 form;
    QVERIFY(ShowForm(form));
    TwoEndsPanel &panel = TwoEndsOn(form);
    if (latched)
        QTest::keyClick(&form, Qt::Key_L);
    else
        form.Button4MouseDown();
    QVERIFY(form.Timer->Enabled());
    const auto steps = [&form] { return form.Plots().CurrentExperiment().StepsInCycle(); };
    QTRY_VERIFY(steps() > 0);
    if (change == QLatin1String("mode"))
        QTest::keyClick(&form, Qt::Key_N);
    else if (change == QLatin1String("left end"))
        ClickItem(panel.LeftEndGroup->ItemButton(1));
    else if (change == QLatin1String("right end"))
        FormFixture::ClickEndType(form, 1);
    else
        QTest::keyClick(&form, Qt::Key_Z);
    QVERIFY(!form.Timer->Enabled());
    QVERIFY(!form.LatchedRun());
    QCOMPARE(form.Lesson()->RunButton->text(), QStringLiteral("Laufen lassen"));
    QCOMPARE(steps(), 0);
}

void TwoEndsPanelTest::modeText_data()
{
    QTest::addColumn<int>("leftEnd");
    QTest::addColumn<int>("rightEnd");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("fest-fest, fundamental") << 0 << 0 << 1 << "Grundschwingung:\nf₁ = 1 · f₁, L = 1 · λ/2";
    QTest::newRow("fest-fest, third mode") << 0 << 0 << 3 << "2. Oberschwingung:\nf₃ = 3 · f₁, L = 3 · λ/2";
    QTest::newRow("fest-offen, third mode") << 0 << 1 << 3 << "2. Oberschwingung:\nf₃ = 5 · f₁, L = 5 · λ/4";
    QTest::newRow("offen-fest, fundamental") << 1 << 0 << 1 << "Grundschwingung:\nf₁ = 1 · f₁, L = 1 · λ/4";
    QTest::newRow("offen-offen, sixth mode") << 1 << 1 << 6 << "5. Oberschwingung:\nf₆ = 6 · f₁, L = 6 · λ/2";
    QTest::newRow("fest-offen, sixth mode") << 0 << 1 << 6 << "5. Oberschwingung:\nf₆ = 11 · f₁, L = 11 · λ/4";
}

// The panel names the mode with its numbers, as the ends and the mode are
// chosen by the user, and the slider tells a screen reader its name.
void TwoEndsPanelTest::modeText()
{
    QFETCH(int, leftEnd);
    QFETCH(int, rightEnd);
    QFETCH(int, mode);
    QFETCH(QString, text);
    TForm1 form;
    QVERIFY(ShowForm(form));
    TwoEndsPanel &panel = TwoEndsOn(form);
    ClickItem(panel.LeftEndGroup->ItemButton(leftEnd));
    FormFixture::ClickEndType(form, rightEnd);
    for (int n = 1; n < mode; ++n)
        QTest::keyClick(&form, Qt::Key_N);
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{leftEnd, mode}));
    QCOMPARE(panel.ModeText->text(), text);
    QCOMPARE(panel.ModeSlider->accessibleDescription(), text.section(QLatin1Char(':'), 0, 0));
    // Whole in its place, wrapped as the label wraps it.
    const QRect needed = panel.ModeText->fontMetrics().boundingRect(QRect(0, 0, panel.ModeText->width(), 1000),
                                                                    Qt::TextWordWrap, text);
    QVERIFY2(needed.width() <= panel.ModeText->width() && needed.height() <= panel.ModeText->height(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
}

// With the grid, the mode's nodes are labelled under the lower plot in
// wavelengths from the right end, where the core puts them, instead of one
// end's seven labels; back at one end those are there again.
void TwoEndsPanelTest::nodeLabelsOfTheMode()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    FormFixture::ClickGitter(form);
    const QList<QLabel *> seven = {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                   form.Label11};
    TwoEndsOn(form);
    QTest::keyClick(&form, Qt::Key_N);
    QTest::keyClick(&form, Qt::Key_N);
    for (QLabel *label : seven)
        QVERIFY2(!label->isVisible(), qPrintable(label->objectName()));
    const auto nodes = form.Plots().ModeNodeLabels(0);
    QCOMPARE(int(nodes.size()), 2); // fest-fest, third mode: the two inside, the ends have their bars
    std::vector<QLabel *> shown;
    for (QLabel *label : Wiring(form).NodeLabels())
        if (label->isVisible())
            shown.push_back(label);
    QCOMPARE(shown.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        QCOMPARE(shown[i]->text(), QString::fromStdString(Envelope::WavelengthText(nodes[i].quartersFromEnd)));
        QCOMPARE(shown[i]->pos(), form.PaintBox2->pos() + QPoint(nodes[i].place.x, nodes[i].place.y));
        QVERIFY(shown[i]->accessibleName().contains(QStringLiteral("vom rechten Ende")));
    }

    // The picture carries them, and the left end bars, one at each plot's left.
    const QImage picture = form.Picture().Image();
    const QString svg = QString::fromUtf8(form.Picture().Svg());
    for (const auto &node : nodes)
        QVERIFY(svg.contains(QStringLiteral(">%1</text>").arg(QString::fromStdString(Envelope::WavelengthText(node.quartersFromEnd)))));
    const QColor bar = Wiring(form).Panel()->LeftPanel1->palette().color(QPalette::Window);
    int barRows = 0;
    for (int y = 0; y < picture.height(); ++y)
        barRows += picture.pixelColor(1, y) == bar ? 1 : 0;
    QVERIFY2(barRows >= 2 * 100, qPrintable(QString::number(barRows)));

    FormFixture::ClickGitter(form);
    for (QLabel *label : Wiring(form).NodeLabels())
        QVERIFY(!label->isVisible());
    FormFixture::ClickGitter(form);
    QTest::keyClick(&form, Qt::Key_Z);
    // Back in "Ein Ende", the picture is the form's as before.
    QVERIFY(form.Picture().Size().width() < picture.width());
    for (QLabel *label : Wiring(form).NodeLabels())
        QVERIFY(!label->isVisible());
    for (QLabel *label : {form.Label1, form.Label2, form.Label3})
        QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
}

// Nothing sounds until "Ton" is switched on; then the mode's pitch, which
// follows each change of mode and end at once.
void TwoEndsPanelTest::toneFollowsTheMode()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    const auto record = RecordTone(form);
    TwoEndsPanel &panel = TwoEndsOn(form);
    QTest::keyClick(&form, Qt::Key_N);
    QVERIFY(record->played.empty());
    QTest::keyClick(&form, Qt::Key_O);
    QVERIFY(panel.ToneBox->isChecked());
    QTest::keyClick(&form, Qt::Key_N);
    FormFixture::ClickEndType(form, 1);
    ClickItem(panel.LeftEndGroup->ItemButton(1));
    // fest-fest n = 2, n = 3; fest-offen n = 3; offen-offen n = 3.
    QVERIFY(record->played == (std::vector<double>{440, 660, 550, 660}));
    QCOMPARE(record->stops, 0);
    ClickBox(panel.ToneBox);
    QCOMPARE(record->stops, 1);
    QVERIFY(!panel.ToneBox->isChecked());
}

void TwoEndsPanelTest::toneStops_data()
{
    QTest::addColumn<QString>("cause");
    for (const char *cause : {"strip hidden", "one end", "minimised", "hidden", "Beenden"})
        QTest::newRow(cause) << QString::fromLatin1(cause);
}

void TwoEndsPanelTest::toneStops()
{
    QFETCH(QString, cause);
    auto form = std::make_unique<TForm1>();
    QVERIFY(ShowForm(*form));
    const auto record = RecordTone(*form);
    TwoEndsPanel &panel = TwoEndsOn(*form);
    ClickBox(panel.ToneBox);
    QVERIFY(record->played == std::vector<double>{220});
    if (cause == QLatin1String("strip hidden"))
        QTest::keyClick(form.get(), Qt::Key_F2);
    else if (cause == QLatin1String("one end"))
        ClickBox(form->Lesson()->TwoEndsBox);
    else if (cause == QLatin1String("minimised"))
        form->showMinimized();
    else if (cause == QLatin1String("hidden"))
        form->hide();
    else
        QTest::mouseClick(form->Ende, Qt::LeftButton);
    QTRY_COMPARE(record->stops, 1);
    QVERIFY(!panel.ToneBox->isChecked());
    form.reset();
    QCOMPARE(record->stops, 1);
}

// Where nothing can sound, the box says so and stays off; the rest goes on.
void TwoEndsPanelTest::noSoundOutput()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    const auto record = RecordTone(form);
    record->available = false;
    TwoEndsPanel &panel = TwoEndsOn(form);
    ClickBox(panel.ToneBox);
    QVERIFY(!panel.ToneBox->isChecked());
    QVERIFY2(panel.ToneBox->toolTip().contains(QStringLiteral("keine Tonausgabe")), qPrintable(panel.ToneBox->toolTip()));
    QCOMPARE(panel.ToneBox->accessibleDescription(), panel.ToneBox->toolTip());
    QTest::keyClick(&form, Qt::Key_N);
    QVERIFY((form.Plots().TwoEndsChosen() == TwoEndsChoice{0, 2}));
    QVERIFY(!panel.ToneBox->isChecked());
}

void TwoEndsPanelTest::panelAndBarsWhereTheRulePutsThem_data()
{
    QTest::addColumn<QSize>("size"); // empty: as designed
    QTest::addColumn<bool>("probe");
    QTest::newRow("designed") << QSize() << false;
    QTest::newRow("designed, with the time diagram") << QSize() << true;
    QTest::newRow("twice the design") << QSize(790, 862) << false;
    QTest::newRow("laptop, with the time diagram") << QSize(1366, 768) << true;
}

// At the designed size the panel stands under the strip and the time
// diagram under the panel, the left end bars in the margin against the
// plots; at any other size each stands where the layout rule puts it.
void TwoEndsPanelTest::panelAndBarsWhereTheRulePutsThem()
{
    QFETCH(QSize, size);
    QFETCH(bool, probe);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    if (probe)
        ClickBox(strip.ProbeBox);
    TwoEndsPanel &panel = TwoEndsOn(form);
    const int stripBottom = TForm1::PlainDesignHeight + LessonStrip::DesignHeight;
    QCOMPARE(form.Scaler().DesignSize(),
             QSize(395, stripBottom + TwoEndsPanel::DesignHeight + (probe ? TimeDiagram::DesignHeight : 0)));
    if (size.isEmpty()) {
        QCOMPARE(form.size(), form.Scaler().DesignSize());
        QCOMPARE(panel.geometry(), QRect(0, stripBottom, 395, TwoEndsPanel::DesignHeight));
        if (probe)
            QCOMPARE(form.Time()->geometry().topLeft(), QPoint(0, stripBottom + TwoEndsPanel::DesignHeight));
        QCOMPARE(panel.LeftPanel1->geometry(), QRect(2, 16, 6, 100));
        QCOMPARE(panel.LeftPanel2->geometry(), QRect(2, 168, 6, 100));
        return;
    }
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
    QVERIFY(form.Scaler().ScreenNow().twoEnds);
    for (QWidget *widget : std::initializer_list<QWidget *>{panel.LeftEndGroup, panel.ModeSlider, panel.ModeCaption,
                                                             panel.ToneBox, panel.TwoEndsBevel, panel.LeftPanel1,
                                                             panel.LeftPanel2}) {
        const QRect rule = FormFixture::RulePlace(form, qPrintable(widget->objectName()));
        QVERIFY2(!rule.isEmpty(), qPrintable(widget->objectName()));
        const QRect shown = FormFixture::InForm(form, widget);
        // Boxes and groups may grow to their captions, from the rule's corner.
        QVERIFY2(shown.topLeft() == rule.topLeft() && shown.width() >= rule.width() && shown.height() >= rule.height(),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, the rule's %6,%7 %8x%9")
                                .arg(widget->objectName())
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(rule.x()).arg(rule.y()).arg(rule.width()).arg(rule.height())));
        QVERIFY(widget->isVisible());
    }
    for (const auto &[bar, plot] : {std::pair<QWidget *, QWidget *>{panel.LeftPanel1, form.PaintBox1},
                                    std::pair<QWidget *, QWidget *>{panel.LeftPanel2, form.PaintBox2}}) {
        QCOMPARE(bar->geometry().right() + 1, plot->geometry().left());
        QCOMPARE(bar->geometry().top(), plot->geometry().top());
        QCOMPARE(bar->height(), plot->height());
    }
}

QTEST_MAIN(TwoEndsPanelTest)
#include "twoendspaneltest.moc"
