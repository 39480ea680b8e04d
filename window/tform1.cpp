#include "tform1.h"

#include "adaptivelayout.h"
#include "endtype.h"
#include "focusframes.h"
#include "holdshortcut.h"
#include "keyhooks.h"
#include "lessonstrip.h"
#include "longpress.h"
#include "mousehooks.h"
#include "nodelabelrule.h"
#include "plotaccessible.h"
#include "plotdescription.h"
#include "plotfacts.h"
#include "probepointer.h"
#include "runguard.h"
#include "stepssincestart.h"
#include "timediagram.h"
#include "ttimer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPixmap>
#include <QPalette>
#include <QSettings>
#include <QShortcut>
#include <QTextLayout>
#include <QTimer>

#include <cstdint>

// The icon's XPM text, compiled in as the C array it is.
#include "vendrik.xpm"

namespace {

constexpr int MidYAtStart = 50;
constexpr int TimerInterval = 100;
// The height of the form without the lesson strip, as designed.
constexpr int PlainDesignHeight = 291;
// Where "Messpunkt" first puts the point: 3λ/4 from the end, an antinode
// at the fixed end and a node at the open one.
constexpr int FirstProbeColumn = 160;

// A distance in quarter wavelengths as the descriptions say it: "3/4", "1".
QString Wavelengths(int quarters)
{
    return QString::fromStdString(PlotFacts::Fraction::Reduced(quarters, 4).Text());
}

std::vector<std::uint8_t> PixelsOf(const PlotPicture &picture)
{
    return {picture.Bytes(), picture.Bytes() + picture.BytesPerLine() * picture.Height()};
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    // Before the plots exist: a screen reader may ask for them as soon as
    // they are named, and Qt keeps the first answer.
    PlotAccessible::Install();
    setupUi(this);
    // Labels grow to their text, so the arrows stay whole in any stand-in font.
    for (QLabel *arrow : {Label4, Label5, Label6, Label7})
        arrow->adjustSize();
    // Built straight from the compiled-in XPM: any QImageReader, even with the
    // format named, first reads every image plugin's metadata from disk.
    setWindowIcon(QIcon(QPixmap::fromImage(QImage(vendrik))));

    QPalette face = palette();
    face.setColor(QPalette::Window, FaceColor());
    setPalette(face);
    PaintBox1->SetFaceColor(FaceColor());
    PaintBox2->SetFaceColor(FaceColor());

    Timer = new TTimer(this);
    Timer->SetInterval(TimerInterval);
    Timer->SetEnabled(false);
    // A run whose release can no longer arrive stops before its next step.
    runGuard_ = new RunGuard(this, Timer);
    Timer->SetOnTimer([this] {
        if (runGuard_->Holds())
            TimerTimer();
    });

    connect(Ende, &QPushButton::clicked, this, &TForm1::EndeClick);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Gitter, &QCheckBox::toggled, this, &TForm1::GitterClick);
    RadioGroup->SetOnClick([this] { RadioGroupClick(); });

    // The run buttons answer raw presses and releases of any mouse button;
    // the hooks belong to the buttons they watch.
    auto *runForward = new MouseHooks(Button4);
    runForward->SetOnMouseDown([this](Qt::MouseButton, QPoint) { Button4MouseDown(); });
    runForward->SetOnMouseUp([this](Qt::MouseButton, QPoint) { Button4MouseUp(); });
    auto *runBackward = new MouseHooks(Button1);
    runBackward->SetOnMouseDown([this](Qt::MouseButton, QPoint) { Button1MouseDown(); });
    runBackward->SetOnMouseUp([this](Qt::MouseButton, QPoint) { Button1MouseUp(); });

    SetUpKeyboard();

    FormCreate();
    SetUpPictureExport();
    DescribePlots();
    lowerPlotPlace_ = PaintBox2->pos();

    // Everything above is the design; from here on the form is laid out
    // anew for any other size, from a phone's to a whiteboard's.
    scaler_ = new AdaptiveLayout(this);
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &TForm1::ToggleFullScreen);
    auto *leaveFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leaveFullScreen, &QShortcut::activated, this, &TForm1::LeaveFullScreen);
}

bool TForm1::LessonShown() const
{
    return lesson_ && lesson_->isVisibleTo(this);
}

bool TForm1::TimeShown() const
{
    return timeDiagram_ && timeDiagram_->isVisibleTo(this);
}

bool TForm1::LatchedRun() const
{
    return runGuard_->Latched();
}

void TForm1::SetLessonShown(bool shown)
{
    lessonAction->setChecked(shown);
    if (shown == LessonShown())
        return;
    if (!lesson_) {
        // Made when first asked for, so the plain form is exactly as designed.
        lesson_ = new LessonStrip(this);
        lesson_->SetOnRun([this] { RunButtonClick(); });
        lesson_->SetOnOptions([this] { ApplyLessonOptions(); });
        lesson_->SetOnTempo([this] { plots_->SetTempo(lesson_->Tempo()); });
        lesson_->SetOnFormation([this] { FormationClick(); });
        lesson_->SetOnProbe([this] { ProbeClick(); });
        lesson_->ShowRunning(LatchedRun());
        scaler_->Place(lesson_, QRect(QPoint(0, PlainDesignHeight), lesson_->size()));
    }
    lesson_->setVisible(shown);
    LayOutLessonParts();
    if (rememberLesson_) {
        QSettings settings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik"));
        settings.setValue(QStringLiteral("lesson/version"), 1);
        settings.setValue(QStringLiteral("lesson/shown"), shown);
    }
}

// The strip, and under it the time diagram while "Messpunkt" is on (the box
// stays where the pointer is). The window grows or shrinks by them at its
// scale, unless the screen decides its size; the design's floor follows.
void TForm1::LayOutLessonParts()
{
    const bool strip = LessonShown();
    const bool time = strip && lesson_->ProbeBox->isChecked();
    if (time && !timeDiagram_) {
        // Made when first asked for, like the strip.
        timeDiagram_ = new TimeDiagram(*plots_, this);
        timeDiagram_->SetOnMoved([this](int column) { PlaceProbe(column, false); });
        // Its parts for the worksheet picture, as designed, before any scale.
        for (QWidget *part : std::initializer_list<QWidget *>{timeDiagram_->TimeCaption, timeDiagram_->TimePlot,
                                                              timeDiagram_->ProbePlace, timeDiagram_->ProbeMotion})
            timePictureParts_.push_back({part, part->geometry(), part->font()});
        scaler_->Place(timeDiagram_, QRect(QPoint(0, PlainDesignHeight + LessonStrip::DesignHeight),
                                           timeDiagram_->size()));
        setTabOrder(lesson_->ProbeBox, timeDiagram_->ProbeSlider);
    }
    if (timeDiagram_) {
        timeDiagram_->setVisible(time);
        if (time)
            timeDiagram_->Show();
    }
    const int height = PlainDesignHeight + (strip ? LessonStrip::DesignHeight : 0)
                     + (time ? TimeDiagram::DesignHeight : 0);
    const int change = height - scaler_->DesignSize().height();
    if (change == 0)
        return;
    const bool framed = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const int scaled = static_cast<int>(std::lround(change * scaler_->Fill()));
    const QSize design(scaler_->DesignSize().width(), height);
    if (change > 0 && framed)
        resize(width(), this->height() + scaled);
    scaler_->SetDesignSize(design);
    if (change < 0 && framed)
        resize(width(), std::max(design.height(), this->height() + scaled));
}

void TForm1::RememberLesson()
{
    // Anything but this version's own "true" is the default: hidden.
    const QSettings settings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik"));
    const bool ours = settings.value(QStringLiteral("lesson/version")).toString() == QLatin1String("1");
    const bool shown = ours && settings.value(QStringLiteral("lesson/shown")).toString() == QLatin1String("true");
    SetLessonShown(shown);
    rememberLesson_ = true;
}

void TForm1::RunButtonClick()
{
    if (LatchedRun()) {
        StopLatchedRun();
        return;
    }
    plots_->Model().SetRunForward(true);
    runGuard_->SetLatched(true);
    Timer->SetEnabled(true);
    if (lesson_)
        lesson_->ShowRunning(true);
}

void TForm1::FormationClick()
{
    // The waves start again, as at a change of end, which ends a latched run.
    StopLatchedRun();
    plots_->SetFormation(lesson_->FormationBox->isChecked(), Gitter->isChecked(), RadioGroup->ItemIndex());
    EndRunAtRest();
    FormPaint();
    PlaceAntinodeLabels();
    DescribePlots();
}

void TForm1::ProbeClick()
{
    if (lesson_->ProbeBox->isChecked()) {
        if (!probeColumn_)
            probeColumn_ = plots_->ProbePlace(FirstProbeColumn, RadioGroup->ItemIndex());
        plots_->SetProbe(probeColumn_);
    } else {
        plots_->SetProbe(std::nullopt);
    }
    LayOutLessonParts();
    FormPaint();
    DescribePlots();
}

void TForm1::PlaceProbe(int column, bool snap)
{
    if (!plots_->Probe())
        return;
    plots_->SetProbe(snap ? plots_->ProbePlace(column, RadioGroup->ItemIndex()) : column);
    probeColumn_ = plots_->Probe();
    FormPaint();
    DescribePlots();
}

// A backward run at the rope at rest has nothing left to undo: it ends
// there, though its button or key may still be held.
void TForm1::EndRunAtRest()
{
    if (plots_->RunStopsHere() && !LatchedRun())
        Timer->SetEnabled(false);
}

void TForm1::StopLatchedRun()
{
    if (!LatchedRun())
        return;
    runGuard_->SetLatched(false);
    Timer->SetEnabled(false);
    if (lesson_)
        lesson_->ShowRunning(false);
}

void TForm1::ApplyLessonOptions()
{
    plots_->SetOptions(lesson_->Options());
    FormPaint();
    PlaceAntinodeLabels();
    DescribePlots();
}

void TForm1::PlaceAntinodeLabels()
{
    const bool shown = plots_->Options().envelope && Gitter->isChecked();
    const auto antinodes = shown ? plots_->Antinodes() : std::vector<Envelope::Antinode>{};
    // Made as first needed, in the envelope's colour, and laid out in the
    // design like the node labels, so they grow with the form.
    while (antinodeLabels_.size() < antinodes.size()) {
        auto *label = new QLabel(this);
        QPalette palette = label->palette();
        const Color color = WavePlots::EnvelopeColor;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, QColor(color.r, color.g, color.b));
        label->setPalette(palette);
        antinodeLabels_.push_back(label);
    }
    for (std::size_t i = 0; i < antinodeLabels_.size(); ++i) {
        QLabel *label = antinodeLabels_[i];
        if (i >= antinodes.size()) {
            label->hide();
            continue;
        }
        const Envelope::Antinode &antinode = antinodes[i];
        const QString text = QString::fromStdString(Envelope::WavelengthText(antinode.quartersFromEnd));
        label->setText(text);
        label->setAccessibleName(tr("Bauch bei %1 Wellenlängen vom Ende").arg(Wavelengths(antinode.quartersFromEnd)));
        scaler_->Place(label, AntinodeLabelRect(antinode, text));
        label->show();
    }
}

QRect TForm1::AntinodeLabelRect(const Envelope::Antinode &antinode, const QString &text) const
{
    const QSize size = QFontMetrics(font()).size(0, text);
    const Point place = plots_->AntinodeLabelPlace(antinode.column, size.width());
    return QRect(lowerPlotPlace_ + QPoint(place.x, place.y), size);
}

TForm1::~TForm1()
{
    // A key still held would be let go when its button loses the focus as
    // the controls are taken down, calling back into a form that is gone.
    qDeleteAll(findChildren<KeyHooks *>());
}

void TForm1::SetUpKeyboard()
{
    new FocusFrames(this);

    // Space, Return and Enter hold ">>" and "<<" like a mouse button.
    const QList<int> holdKeys = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    auto *forwardKeys = new KeyHooks(Button4, holdKeys);
    forwardKeys->SetOnKeyDown([this] { Button4MouseDown(); });
    forwardKeys->SetOnKeyUp([this] { Button4MouseUp(); });
    auto *backwardKeys = new KeyHooks(Button1, holdKeys);
    backwardKeys->SetOnKeyDown([this] { Button1MouseDown(); });
    backwardKeys->SetOnKeyUp([this] { Button1MouseUp(); });

    // Return and Enter press the other buttons and toggle the box, as Space
    // does; outside a dialog Qt's buttons leave them unused.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{Button2, Button3, Ende, Gitter}) {
        auto *keys = new KeyHooks(button, {Qt::Key_Return, Qt::Key_Enter});
        keys->SetOnKeyDown([button] { button->click(); });
    }

    // Shortcuts wherever the focus is, none of them a key a control uses.
    const auto shortcut = [this](QKeySequence keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_Period), [this] { Button3->click(); });
    shortcut(QKeySequence(Qt::Key_Comma), [this] { Button2->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { SwitchEndType(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Gitter->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Ende->click(); });

    auto *runForward = new HoldShortcut(Qt::CTRL | Qt::Key_Period, this);
    runForward->SetOnPress([this] { Button4MouseDown(); });
    runForward->SetOnRelease([this] { Button4MouseUp(); });
    auto *runBackward = new HoldShortcut(Qt::CTRL | Qt::Key_Comma, this);
    runBackward->SetOnPress([this] { Button1MouseDown(); });
    runBackward->SetOnRelease([this] { Button1MouseUp(); });
}

void TForm1::SwitchEndType()
{
    RadioGroup->SetItemIndex(RadioGroup->ItemIndex() == EndType::Fixed ? EndType::Open : EndType::Fixed);
}

void TForm1::DescribePlots()
{
    // Setting a new description tells a screen reader that it changed,
    // without moving the focus.
    const int endType = RadioGroup->ItemIndex();
    const LessonOptions &options = plots_->Options();
    PaintBox1->setAccessibleDescription(PlotDescription::Upper(Model(), endType, options));
    PaintBox2->setAccessibleDescription(PlotDescription::Lower(Model(), endType, Gitter->isChecked(), options));
    if (TimeShown())
        timeDiagram_->Show();
}

void TForm1::SetUpPictureExport()
{
    for (QWidget *part : std::initializer_list<QWidget *>{PaintBox1, Panel1, PaintBox2, Panel2, Label1, Label2,
                                                          Label3, Label8, Label9, Label10, Label11}) {
        pictureParts_.push_back({part, part->geometry(), part->font()});
        pictureArea_ |= part->geometry();
    }

    copyPictureAction = new QAction(tr("Bild kopieren"), this);
    copyPictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copyPictureAction, &QAction::triggered, this, &TForm1::copyPicture);
    savePictureAction = new QAction(tr("Bild speichern …"), this);
    savePictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(savePictureAction, &QAction::triggered, this, &TForm1::savePicture);
    // On the form, the shortcuts work wherever the focus is in the window.
    addActions({copyPictureAction, savePictureAction});

    copyViewAction = new QAction(tr("Ansicht als Text kopieren"), this);
    connect(copyViewAction, &QAction::triggered, this, &TForm1::copyView);
    worksheetAction = new QAction(tr("Arbeitsblatt …"), this);
    connect(worksheetAction, &QAction::triggered, this, &TForm1::saveWorksheet);
    printWorksheetAction = new QAction(tr("Arbeitsblatt drucken …"), this);
    connect(printWorksheetAction, &QAction::triggered, this, &TForm1::printWorksheet);

    pictureMenu = new QMenu(this);
    pictureMenu->addActions({copyPictureAction, savePictureAction});

    // The view as text, the worksheet and the lesson strip (also F2 anywhere
    // in the window) join the menu while it is open, after the picture's actions.
    lessonAction = new QAction(tr("Unterricht zeigen"), this);
    lessonAction->setCheckable(true);
    lessonAction->setShortcut(QKeySequence(Qt::Key_F2));
    // Held down, F2 shows or hides the strip once, not at every repeat.
    lessonAction->setAutoRepeat(false);
    connect(lessonAction, &QAction::triggered, this, [this](bool checked) { SetLessonShown(checked); });
    addAction(lessonAction);
    auto *lessonSeparator = new QAction(this);
    lessonSeparator->setSeparator(true);
    connect(pictureMenu, &QMenu::aboutToShow, this, [this, lessonSeparator] {
        printWorksheetAction->setVisible(worksheetPrint_.Available());
        pictureMenu->addActions({copyViewAction, worksheetAction, printWorksheetAction, lessonSeparator, lessonAction});
    });
    connect(pictureMenu, &QMenu::aboutToHide, this, [this, lessonSeparator] {
        // After the chosen action has been triggered.
        QTimer::singleShot(0, pictureMenu, [this, lessonSeparator] {
            if (!pictureMenu->isVisible()) {
                for (QAction *action :
                     {copyViewAction, worksheetAction, printWorksheetAction, lessonSeparator, lessonAction})
                    pictureMenu->removeAction(action);
            }
        });
    });

    for (TPaintBox *plot : {PaintBox1, PaintBox2}) {
        plot->setToolTip(tr("Rechtsklick: Bild kopieren (Strg+C), Bild speichern (Strg+S), Unterricht zeigen (F2)"));
        const auto showMenu = [this, plot](QPoint position) { pictureMenu->popup(plot->mapToGlobal(position)); };
        plot->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(plot, &QWidget::customContextMenuRequested, this, showMenu);
        // A click or a drag on a plot places the measuring point while it is
        // shown; a finger held still is the menu's.
        auto *probe = new ProbePointer(
            plot, [this] { return plots_->Probe().has_value(); },
            [this](int column, bool placed) { PlaceProbe(column, placed); });
        new LongPress(plot, [probe, showMenu](QPoint position) {
            probe->Cancel();
            showMenu(position);
        });
    }
}

QColor TForm1::FaceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

void TForm1::FormCreate()
{
    const int midY = MidYAtStart;
    PaintBox1->resize(PaintBox1->width(), 2 * midY);
    PaintBox2->resize(PaintBox2->width(), 2 * midY);

    plots_ = std::make_unique<WavePlots>(WavePlots::Size{PaintBox1->width(), PaintBox1->height()},
                                         WavePlots::Size{PaintBox2->width(), PaintBox2->height()},
                                         TCanvas::ToColor(FaceColor()), RadioGroup->ItemIndex());
    PaintBox1->ShowPicture(plots_->Upper());
    PaintBox2->ShowPicture(plots_->Lower());

    // All node labels stand in one row just under the lower plot; each
    // grows to its text so that no λ is clipped.
    const auto places = plots_->NodeLabelPlaces();
    const std::array<QLabel *, WavePlots::LabelCount> labels = {Label1, Label2, Label3, Label8, Label9, Label10, Label11};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->move(PaintBox2->pos() + QPoint(places[i].x, places[i].y));
        labels[i]->adjustSize();
    }
    ApplyNodeLabels(NodeLabelRule::For(Gitter->isChecked(), RadioGroup->ItemIndex()));

    Panel1->setGeometry(PaintBox1->x() + PaintBox1->width(), Panel1->y(), Panel1->width(), PaintBox1->height());
    Panel2->setGeometry(PaintBox2->x() + PaintBox2->width(), Panel2->y(), Panel2->width(), PaintBox2->height());
}

void TForm1::ApplyNodeLabels(const NodeLabelRule &rule)
{
    const auto apply = [](std::optional<bool> visible, std::initializer_list<QLabel *> labels) {
        if (!visible)
            return;
        for (QLabel *label : labels)
            if (label->isVisibleTo(label->parentWidget()) != *visible)
                label->setVisible(*visible);
    };
    apply(rule.fixedLabelsVisible, {Label1, Label2, Label3});
    apply(rule.openLabelsVisible, {Label8, Label9, Label10, Label11});
}

void TForm1::paintEvent(QPaintEvent *)
{
    // The first paint shows every plot anyway.
    if (!painted_) {
        painted_ = true;
        FormPaint();
        return;
    }
    // A label of the form drawn again (the time diagram's texts on a run)
    // repaints the form under it too: a plot is shown again only if that
    // repaint changed its picture.
    const bool timeShown = TimeShown();
    const std::vector<std::uint8_t> upper = PixelsOf(plots_->Upper());
    const std::vector<std::uint8_t> lower = PixelsOf(plots_->Lower());
    const std::vector<std::uint8_t> time = timeShown ? PixelsOf(plots_->Time()) : std::vector<std::uint8_t>{};
    plots_->Paint(Gitter->isChecked(), RadioGroup->ItemIndex());
    if (PixelsOf(plots_->Upper()) != upper)
        PaintBox1->update();
    if (PixelsOf(plots_->Lower()) != lower)
        PaintBox2->update();
    if (timeShown && PixelsOf(plots_->Time()) != time)
        timeDiagram_->TimePlot->update();
    ApplyNodeLabels(NodeLabelRule::ForRepaint(Gitter->isChecked(), RadioGroup->ItemIndex()));
}

void TForm1::FormPaint()
{
    plots_->Paint(Gitter->isChecked(), RadioGroup->ItemIndex());
    UpdatePlots();
    ApplyNodeLabels(NodeLabelRule::ForRepaint(Gitter->isChecked(), RadioGroup->ItemIndex()));
}

void TForm1::UpdatePlots()
{
    PaintBox1->update();
    PaintBox2->update();
    if (TimeShown())
        timeDiagram_->TimePlot->update();
}

void TForm1::Button3Click()
{
    StopLatchedRun();
    plots_->StepForward(Gitter->isChecked(), RadioGroup->ItemIndex());
    UpdatePlots();
    DescribePlots();
}

void TForm1::Button2Click()
{
    StopLatchedRun();
    plots_->StepBackward(Gitter->isChecked(), RadioGroup->ItemIndex());
    EndRunAtRest();
    UpdatePlots();
    DescribePlots();
}

void TForm1::TimerTimer()
{
    plots_->RunTick(Gitter->isChecked(), RadioGroup->ItemIndex());
    EndRunAtRest();
    UpdatePlots();
    DescribePlots();
}

void TForm1::Button4MouseDown()
{
    StopLatchedRun();
    plots_->Model().SetRunForward(true);
    Timer->SetEnabled(true);
}

void TForm1::Button4MouseUp()
{
    // A run latched while the button was held goes on.
    if (!LatchedRun())
        Timer->SetEnabled(false);
}

void TForm1::Button1MouseDown()
{
    StopLatchedRun();
    plots_->Model().SetRunForward(false);
    Timer->SetEnabled(true);
    EndRunAtRest();
}

void TForm1::Button1MouseUp()
{
    // "<<" mirrors ">>": the run lasts until the button is let go, so the
    // small movements of a holding hand do not end it.
    if (!LatchedRun())
        Timer->SetEnabled(false);
}

void TForm1::RadioGroupClick()
{
    StopLatchedRun();
    plots_->ApplyEndType(Gitter->isChecked(), RadioGroup->ItemIndex());
    EndRunAtRest();
    FormPaint();
    PlaceAntinodeLabels();
    DescribePlots();
}

void TForm1::GitterClick()
{
    plots_->ShowGrid(Gitter->isChecked(), RadioGroup->ItemIndex());
    PaintBox2->update();
    ApplyNodeLabels(NodeLabelRule::For(Gitter->isChecked(), RadioGroup->ItemIndex()));
    PlaceAntinodeLabels();
    DescribePlots();
}

void TForm1::ToggleFullScreen()
{
    // Only the full-screen flag comes and goes (showNormal() would clear them
    // all), so a window maximised before is maximised again after.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void TForm1::LeaveFullScreen()
{
    if (isFullScreen())
        setWindowState(windowState() & ~Qt::WindowFullScreen);
}

WorksheetPicture TForm1::Picture() const
{
    // The time diagram, where shown, goes under the plots as it stands in
    // its panel, without the slider.
    QRect area = pictureArea_;
    if (TimeShown())
        for (const PicturePart &part : timePictureParts_)
            area |= part.rect.translated(0, PlainDesignHeight);
    WorksheetPicture picture(area.size(), FaceColor(), logicalDpiY());
    const QPoint origin = area.topLeft();
    for (const PicturePart &part : pictureParts_) {
        const QRect rect = part.rect.translated(-origin);
        if (const auto *plot = qobject_cast<const TPaintBox *>(part.widget)) {
            picture.AddImage(rect.topLeft(), plot->Image());
        } else if (const auto *label = qobject_cast<const QLabel *>(part.widget)) {
            if (label->isVisibleTo(this))
                picture.AddLabel({rect, label->text(), part.font, label->palette().color(QPalette::WindowText)});
        } else {
            picture.AddBar(rect, part.widget->palette().color(QPalette::Window));
        }
    }
    // The antinodes' labels where the strip shows them, at their designed places.
    if (plots_->Options().envelope && Gitter->isChecked()) {
        const Color color = WavePlots::EnvelopeColor;
        for (const Envelope::Antinode &antinode : plots_->Antinodes()) {
            const QString text = QString::fromStdString(Envelope::WavelengthText(antinode.quartersFromEnd));
            picture.AddLabel({AntinodeLabelRect(antinode, text).translated(-origin), text, font(),
                              QColor(color.r, color.g, color.b)});
        }
    }
    if (TimeShown())
        AddTimePictureParts(picture, QPoint(0, PlainDesignHeight) - origin);
    return picture;
}

void TForm1::AddTimePictureParts(WorksheetPicture &picture, QPoint offset) const
{
    for (const PicturePart &part : timePictureParts_) {
        const QRect rect = part.rect.translated(offset);
        if (const auto *plot = qobject_cast<const TPaintBox *>(part.widget)) {
            picture.AddImage(rect.topLeft(), plot->Image());
            continue;
        }
        const auto *label = static_cast<const QLabel *>(part.widget);
        const QColor color = label->palette().color(QPalette::WindowText);
        if (!label->wordWrap()) {
            picture.AddLabel({rect, label->text(), part.font, color});
            continue;
        }
        // A picture's label is one line: a wrapped text is broken as the
        // panel breaks it, its lines centred in the label's height.
        QTextLayout layout(label->text(), part.font, this);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(rect.width());
        layout.endLayout();
        const int lineHeight = QFontMetrics(part.font).height();
        int top = rect.top() + (rect.height() - layout.lineCount() * lineHeight) / 2;
        for (int i = 0; i < layout.lineCount(); ++i, top += lineHeight) {
            const QTextLine line = layout.lineAt(i);
            const QString text = label->text().mid(line.textStart(), line.textLength()).trimmed();
            picture.AddLabel({QRect(rect.left(), top, rect.width(), lineHeight), text, part.font, color});
        }
    }
}

QString TForm1::PictureFileName() const
{
    const int steps = StepsSinceStart(Model().Phase1());
    switch (RadioGroup->ItemIndex()) {
    case EndType::Fixed:
        return tr("vendrik-fest-schritt-%1").arg(steps) + QStringLiteral(".png");
    case EndType::Open:
        return tr("vendrik-offen-schritt-%1").arg(steps) + QStringLiteral(".png");
    default:
        return tr("vendrik-schritt-%1").arg(steps) + QStringLiteral(".png");
    }
}

void TForm1::copyPicture()
{
    PictureExport::Copy(Picture());
}

void TForm1::savePicture()
{
    const WorksheetPicture picture = Picture();
    // A run held with the mouse would go on unseen behind the dialog, which
    // takes the button's release. A latched run goes on.
    if (!LatchedRun())
        Timer->SetEnabled(false);
    pictureExport_.Save(this, picture, PictureFileName());
}

int TForm1::StepsShown() const
{
    return plots_->FormationOn() ? plots_->FormationSteps() : StepsSinceStart(Model().Phase1());
}

LessonView TForm1::CurrentView() const
{
    return LessonView::Shown(*plots_, LessonShown(), Gitter->isChecked(), RadioGroup->ItemIndex());
}

void TForm1::ShowView(const LessonView &view)
{
    const bool remember = rememberLesson_;
    rememberLesson_ = false;
    StopLatchedRun();
    RadioGroup->SetItemIndex(view.endType);
    Gitter->setChecked(view.grid);
    SetLessonShown(view.strip);
    if (view.strip) {
        const LessonOptions options = view.options;
        for (auto [box, on] : {std::pair{lesson_->RedBox, options.red}, {lesson_->BlueBox, options.blue},
                               {lesson_->SumBox, options.sum}, {lesson_->BelowBox, options.wavesBelow},
                               {lesson_->EnvelopeBox, options.envelope}, {lesson_->TraceBox, options.trace}})
            box->setChecked(on);
        while (lesson_->Tempo() != view.tempo)
            lesson_->NextTempo();
        lesson_->FormationBox->setChecked(view.formation);
    }
    // Controls already as asked leave the waves where they were: from the start.
    if (StepsShown() != 0 || plots_->Part() != 0)
        RadioGroupClick();
    for (int step = 0; step < view.steps; ++step)
        Button3Click();
    if (view.strip && view.probe) {
        probeColumn_ = view.probe;
        if (lesson_->ProbeBox->isChecked())
            PlaceProbe(*view.probe, false);
        lesson_->ProbeBox->setChecked(true);
    } else if (view.strip) {
        lesson_->ProbeBox->setChecked(false);
    }
    rememberLesson_ = remember;
}

void TForm1::copyView()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(CurrentView().Text()));
}

void TForm1::saveWorksheet()
{
    HandOutWorksheet(false);
}

void TForm1::printWorksheet()
{
    HandOutWorksheet(true);
}

// The worksheet of the state shown, printed or saved as a PDF file.
void TForm1::HandOutWorksheet(bool print)
{
    if (!LatchedRun())
        Timer->SetEnabled(false);
    const int endType = RadioGroup->ItemIndex() == EndType::Open ? EndType::Open : EndType::Fixed;
    const bool formation = plots_->FormationOn();
    const Worksheet sheet(endType, formation, formation ? 0 : StepsShown(),
                          Color::FromRgb(FaceColor().rgb() & 0xffffff));
    const Worksheet::Texts texts = WorksheetExport::Texts(endType, formation, sheet);
    if (print) {
        worksheetPrint_.Print(this, sheet, texts);
        return;
    }
    const QString name = endType == EndType::Open ? tr("arbeitsblatt-offen.pdf") : tr("arbeitsblatt-fest.pdf");
    worksheetExport_.Save(this, WorksheetExport::Pdf(sheet, texts), name);
}

void TForm1::EndeClick()
{
    close();
}
