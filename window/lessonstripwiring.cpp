#include "lessonstripwiring.h"

#include "adaptivelayout.h"
#include "exciterpanel.h"
#include "lessonstrip.h"
#include "runguard.h"
#include "tform1.h"
#include "timediagram.h"
#include "toneplayer.h"
#include "ttimer.h"
#include "twoendspanel.h"
#include "waveplots.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Where "Messpunkt" first puts the point: 3λ/4 from the end, an antinode
// at the fixed end and a node at the open one.
constexpr int FirstProbeColumn = 160;

} // namespace

LessonStripWiring::LessonStripWiring(TForm1 &form, WavePlots &plots, AdaptiveLayout &scaler, RunGuard &runGuard,
                                     QPoint lowerPlotPlace)
    : form_(form), plots_(plots), scaler_(scaler), runGuard_(runGuard),
      time_(&form, plots, [this](int column) { PlaceProbe(column, false); }),
      antinodes_(&form, plots, lowerPlotPlace),
      twoEnds_(
          form, plots, scaler, lowerPlotPlace,
          [this] {
              StopRun();
              form_.Timer->SetEnabled(false);
          },
          [this] { LayOutParts(); })
{
    // The plots' menu shows it too; the page reads the form's texts.
    action_ = new QAction(QCoreApplication::translate("TForm1", "Unterricht zeigen"), &form);
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::Key_F2));
    // Held down, F2 shows or hides the strip once, not at every repeat.
    action_->setAutoRepeat(false);
    QObject::connect(action_, &QAction::triggered, &form, [this](bool checked) { SetShown(checked); });
    form.addAction(action_);
    // The sound module is loaded at the first tone, not here.
    twoEnds_.SetToneOutput(std::make_unique<TonePlayer>());
}

bool LessonStripWiring::Shown() const
{
    return strip_ && strip_->isVisibleTo(&form_);
}

bool LessonStripWiring::LatchedRun() const
{
    return runGuard_.Latched();
}

void LessonStripWiring::SetShown(bool shown)
{
    action_->setChecked(shown);
    if (shown == Shown())
        return;
    if (!strip_) {
        // Made when first asked for, so the plain form is exactly as designed.
        strip_ = new LessonStrip(&form_);
        strip_->SetOnRun([this] { Run(); });
        strip_->SetOnOptions([this] { ApplyOptions(); });
        strip_->SetOnTempo([this] { plots_.SetTempo(strip_->Tempo()); });
        strip_->SetOnFormation([this] { Formation(); });
        strip_->SetOnProbe([this] { Probe(); });
        twoEnds_.Attach(*strip_);
        strip_->ShowRunning(LatchedRun());
        scaler_.Place(strip_, QRect(QPoint(0, TForm1::PlainDesignHeight), strip_->size()));
    }
    strip_->setVisible(shown);
    LayOutParts();
    if (onShown_)
        onShown_(shown);
}

// The strip, and under it the panel of "Zwei Enden", the time diagram while
// "Messpunkt" is on and the resonance curve while "Erreger" is (the box
// stays where the pointer is). The window grows or shrinks by them at its
// scale, unless the screen decides its size; the design's floor follows.
void LessonStripWiring::LayOutParts()
{
    const bool strip = Shown();
    const bool time = strip && strip_->ProbeBox->isChecked();
    const int stripBottom = TForm1::PlainDesignHeight + LessonStrip::DesignHeight;
    twoEnds_.Follow(strip, stripBottom);
    const int twoEnds = twoEnds_.Shown() ? TwoEndsPanel::DesignHeight : 0;
    time_.SetShown(time, scaler_, stripBottom + twoEnds, strip_->ProbeBox);
    const int timeHeight = time ? TimeDiagram::DesignHeight : 0;
    // The resonance curve after the time diagram, as the rule has it.
    twoEnds_.Exciter().Follow(twoEnds_.Shown(), stripBottom + twoEnds + timeHeight,
                              twoEnds_.Panel() ? twoEnds_.Panel()->ToneBox : nullptr);
    const int exciter = twoEnds_.Exciter().Shown() ? ExciterPanel::DesignHeight : 0;
    const int height = TForm1::PlainDesignHeight + (strip ? LessonStrip::DesignHeight : 0) + twoEnds + timeHeight
                     + exciter;
    const int change = height - scaler_.DesignSize().height();
    if (change == 0)
        return;
    const bool framed = !(form_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const int scaled = static_cast<int>(std::lround(change * scaler_.Fill()));
    const QSize design(scaler_.DesignSize().width(), height);
    if (change > 0 && framed)
        form_.resize(form_.width(), form_.height() + scaled);
    scaler_.SetDesignSize(design);
    if (change < 0 && framed)
        form_.resize(form_.width(), std::max(design.height(), form_.height() + scaled));
}

void LessonStripWiring::Run()
{
    if (LatchedRun()) {
        StopRun();
        return;
    }
    plots_.CurrentExperiment().SetRunForward(true);
    runGuard_.SetLatched(true);
    form_.Timer->SetEnabled(true);
    if (strip_)
        strip_->ShowRunning(true);
}

void LessonStripWiring::StopRun()
{
    if (!LatchedRun())
        return;
    runGuard_.SetLatched(false);
    form_.Timer->SetEnabled(false);
    if (strip_)
        strip_->ShowRunning(false);
}

void LessonStripWiring::ApplyOptions()
{
    plots_.SetOptions(strip_->Options());
    form_.FormPaint();
    PlaceAntinodeLabels();
    form_.DescribePlots();
}

void LessonStripWiring::PlaceAntinodeLabels()
{
    antinodes_.Place(form_.Gitter->isChecked(), scaler_);
    twoEnds_.EndChanged();
}

void LessonStripWiring::Formation()
{
    // The waves start again, as at a change of end, which ends a latched run.
    StopRun();
    plots_.SetFormation(strip_->FormationBox->isChecked(), form_.Gitter->isChecked(), form_.RadioGroup->ItemIndex());
    form_.EndRunAtRest();
    form_.FormPaint();
    PlaceAntinodeLabels();
    form_.DescribePlots();
}

void LessonStripWiring::Probe()
{
    if (strip_->ProbeBox->isChecked()) {
        if (!probeColumn_)
            probeColumn_ = plots_.ProbePlace(FirstProbeColumn, form_.RadioGroup->ItemIndex());
        plots_.SetProbe(probeColumn_);
    } else {
        plots_.SetProbe(std::nullopt);
    }
    LayOutParts();
    form_.FormPaint();
    form_.DescribePlots();
}

void LessonStripWiring::PlaceProbe(int column, bool snap)
{
    if (!plots_.Probe())
        return;
    plots_.SetProbe(snap ? plots_.ProbePlace(column, form_.RadioGroup->ItemIndex()) : column);
    probeColumn_ = plots_.Probe();
    form_.FormPaint();
    form_.DescribePlots();
}

void LessonStripWiring::ShowProbe(std::optional<int> column)
{
    if (!column) {
        strip_->ProbeBox->setChecked(false);
        return;
    }
    probeColumn_ = column;
    if (strip_->ProbeBox->isChecked())
        PlaceProbe(*column, false);
    strip_->ProbeBox->setChecked(true);
}
