#include "tform1.h"

#include "adaptivelayout.h"
#include "endtype.h"
#include "focusframes.h"
#include "holdshortcut.h"
#include "keyhooks.h"
#include "mousehooks.h"
#include "nodelabelrule.h"
#include "plotaccessible.h"
#include "plotdescription.h"
#include "plotfacts.h"
#include "runguard.h"
#include "ttimer.h"

#include <QApplication>
#include <QPixmap>
#include <QPalette>
#include <QShortcut>

#include <cstdint>

// The icon's XPM text, compiled in as the C array it is.
#include "vendrik.xpm"

namespace {

constexpr int MidYAtStart = 50;
constexpr int TimerInterval = 100;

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
    // The picture's parts are taken as designed, before any scale.
    pictures_ = std::make_unique<PictureWiring>(*this, *plots_);
    pictureMenu = pictures_->Menu();
    copyPictureAction = pictures_->CopyAction();
    savePictureAction = pictures_->SaveAction();
    copyViewAction = pictures_->CopyViewAction();
    worksheetAction = pictures_->WorksheetAction();
    printWorksheetAction = pictures_->PrintWorksheetAction();
    const QPoint lowerPlotPlace = PaintBox2->pos();

    // Everything above is the design; from here on the form is laid out
    // anew for any other size, from a phone's to a whiteboard's.
    scaler_ = new AdaptiveLayout(this);
    // The strip and its parts are made when first shown.
    strip_ = std::make_unique<LessonStripWiring>(*this, *plots_, *scaler_, *runGuard_, lowerPlotPlace);
    lessonAction = strip_->Action();
    view_ = std::make_unique<ViewWiring>(*this, *plots_, *strip_);
    DescribePlots();
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &TForm1::ToggleFullScreen);
    auto *leaveFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leaveFullScreen, &QShortcut::activated, this, &TForm1::LeaveFullScreen);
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
    const std::optional<Eigenmode> mode = plots_->Mode(endType);
    // With the exciter, where the amplitude has come and whether f is one of the ends' own.
    const std::optional<PlotFacts::Exciter> exciter = PlotFacts::Of(*plots_, endType, false).exciter;
    PaintBox1->setAccessibleDescription(
        PlotDescription::Upper(plots_->CurrentExperiment(), endType, options, mode, exciter));
    PaintBox2->setAccessibleDescription(
        PlotDescription::Lower(plots_->CurrentExperiment(), endType, Gitter->isChecked(), options, mode, exciter));
    strip_->Time().Show();
    strip_->TwoEnds().Exciter().Show();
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
    // "Zwei Enden" labels the nodes of its mode instead.
    const bool twoEnds = plots_->TwoEndsChosen().has_value();
    apply(twoEnds ? false : rule.fixedLabelsVisible, {Label1, Label2, Label3});
    apply(twoEnds ? false : rule.openLabelsVisible, {Label8, Label9, Label10, Label11});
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
    ExciterWiring &exciter = strip_->TwoEnds().Exciter();
    const bool curveShown = exciter.Shown();
    const std::vector<std::uint8_t> upper = PixelsOf(plots_->Upper());
    const std::vector<std::uint8_t> lower = PixelsOf(plots_->Lower());
    const std::vector<std::uint8_t> time = timeShown ? PixelsOf(plots_->Time()) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t> curve = curveShown ? PixelsOf(plots_->Resonance()) : std::vector<std::uint8_t>{};
    plots_->Paint(Gitter->isChecked(), RadioGroup->ItemIndex());
    if (PixelsOf(plots_->Upper()) != upper)
        PaintBox1->update();
    if (PixelsOf(plots_->Lower()) != lower)
        PaintBox2->update();
    if (timeShown && PixelsOf(plots_->Time()) != time)
        strip_->Time().UpdatePlot();
    if (curveShown && PixelsOf(plots_->Resonance()) != curve)
        exciter.UpdatePlot();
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
    strip_->Time().UpdatePlot();
    strip_->TwoEnds().Exciter().UpdatePlot();
    // While the standing wave forms, its antinodes' labels come as it reaches them.
    if (plots_->FormationOn())
        strip_->PlaceAntinodeLabels();
}

void TForm1::Button3Click()
{
    strip_->StopRun();
    plots_->StepForward(Gitter->isChecked(), RadioGroup->ItemIndex());
    UpdatePlots();
    DescribePlots();
}

void TForm1::Button2Click()
{
    strip_->StopRun();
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
    strip_->StopRun();
    plots_->CurrentExperiment().SetRunForward(true);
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
    strip_->StopRun();
    plots_->CurrentExperiment().SetRunForward(false);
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

void TForm1::EndRunAtRest()
{
    if (plots_->RunStopsHere() && !LatchedRun())
        Timer->SetEnabled(false);
}

void TForm1::RadioGroupClick()
{
    strip_->StopRun();
    plots_->ApplyEndType(Gitter->isChecked(), RadioGroup->ItemIndex());
    EndRunAtRest();
    FormPaint();
    strip_->PlaceAntinodeLabels();
    DescribePlots();
}

void TForm1::GitterClick()
{
    plots_->ShowGrid(Gitter->isChecked(), RadioGroup->ItemIndex());
    PaintBox2->update();
    ApplyNodeLabels(NodeLabelRule::For(Gitter->isChecked(), RadioGroup->ItemIndex()));
    strip_->PlaceAntinodeLabels();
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

int TForm1::StepsShown() const
{
    return plots_->FormationOn() ? plots_->FormationSteps() : plots_->CurrentExperiment().StepsInCycle();
}

void TForm1::EndeClick()
{
    close();
}
