#include "twoendswiring.h"

#include "adaptivelayout.h"
#include "endtype.h"
#include "envelope.h"
#include "exciterpanel.h"
#include "lessonstrip.h"
#include "lessonstripwiring.h"
#include "plotdescription.h"
#include "plotfacts.h"
#include "tform1.h"
#include "ttimer.h"
#include "twoendspanel.h"
#include "waveplots.h"
#include "worksheetpicture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>

namespace {

QString NodeName(int quarters)
{
    const QString distance = QString::fromStdString(PlotFacts::Fraction::Reduced(quarters, 4).Text());
    // The page reads these from the panel's translations.
    const QString name = quarters <= 4
                             ? QCoreApplication::translate("TwoEndsPanel", "Knotenlinie bei %1 Wellenlänge vom rechten Ende")
                             : QCoreApplication::translate("TwoEndsPanel", "Knotenlinie bei %1 Wellenlängen vom rechten Ende");
    return name.arg(distance);
}

// Whether the exciter's frequency is one of the ends' own: "f₂ = 2 · f₁: Resonanz".
QString ExciterModeText(int frequency, int rightEnd)
{
    const bool equalEnds = rightEnd != EndType::Open;
    if (!ExciterChoice::IsEigenfrequency(frequency, equalEnds))
        return QCoreApplication::translate("TwoEndsPanel", "keine Eigenfrequenz");
    const int harmonic = frequency / 100;
    const Eigenmode mode(EndType::Fixed, rightEnd, equalEnds ? harmonic : (harmonic + 1) / 2);
    return QCoreApplication::translate("TwoEndsPanel", "%1: Resonanz").arg(QString::fromStdString(mode.FrequencyText()));
}

} // namespace

TwoEndsWiring::TwoEndsWiring(TForm1 &form, WavePlots &plots, AdaptiveLayout &scaler, QPoint lowerPlotPlace,
                             std::function<void()> endRun, std::function<void()> layOut)
    : form_(form), plots_(plots), scaler_(scaler), lowerPlotPlace_(lowerPlotPlace), endRun_(std::move(endRun)),
      layOut_(std::move(layOut)), exciter_(form, plots, scaler, [this] { ExciterChosen(); })
{
    // Minimised, hidden or closed ("Beenden"), the window falls silent.
    form.installEventFilter(this);
    // Between two ends a change of the right end ends a held run too.
    for (int i = 0; i < form.RadioGroup->Items().size(); ++i)
        connect(form.RadioGroup->ItemButton(i), &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked && plots_.TwoEndsChosen())
                endRun_();
        });
}

TwoEndsWiring::~TwoEndsWiring()
{
    if (tone_ && playing_)
        tone_->Stop();
}

void TwoEndsWiring::Attach(LessonStrip &strip)
{
    strip_ = &strip;
    formationTip_ = strip.FormationBox->toolTip();
    strip.SetOnTwoEnds([this] { layOut_(); });
    exciter_.Attach(strip);
}

bool TwoEndsWiring::Shown() const
{
    return panel_ && panel_->isVisibleTo(&form_);
}

std::optional<TwoEndsChoice> TwoEndsWiring::Choice() const
{
    return plots_.TwoEndsChosen();
}

void TwoEndsWiring::ShowChoice(std::optional<TwoEndsChoice> choice)
{
    if (!strip_)
        return;
    const std::optional<ExciterChoice> exciter = choice ? choice->exciter : std::nullopt;
    exciter_.ShowChoice(exciter, form_.RadioGroup->ItemIndex() != EndType::Open);
    if (choice) {
        if (!panel_)
            MakePanel();
        panel_->SetDriven(false);
        const QSignalBlocker quietGroup(panel_->LeftEndGroup), quietSlider(panel_->ModeSlider);
        panel_->LeftEndGroup->SetItemIndex(choice->leftEnd);
        panel_->ModeSlider->setValue(choice->mode);
    }
    if (panel_)
        panel_->SetDriven(exciter.has_value());
    if (strip_->TwoEndsBox->isChecked() != choice.has_value()) {
        strip_->TwoEndsBox->setChecked(choice.has_value());
    } else if (choice && Shown()) {
        layOut_();
        Choose();
    }
}

void TwoEndsWiring::MakePanel()
{
    // Made when first asked for, like the strip, so that "Ein Ende" is
    // exactly as before.
    panel_ = new TwoEndsPanel(&form_);
    panel_->hide();
    panelSize_ = panel_->size();
    panel_->SetOnChoice([this] { Choose(); });
    panel_->SetOnTone([this] { Tone(); });
    for (QWidget *bar : {panel_->LeftPanel1, panel_->LeftPanel2}) {
        barRects_.push_back(bar->geometry());
        scaler_.Place(bar, bar->geometry());
    }
    QWidget::setTabOrder(strip_->TwoEndsBox, panel_->LeftEndGroup);
}

void TwoEndsWiring::Follow(bool stripShown, int designTop)
{
    const bool on = stripShown && strip_ && strip_->TwoEndsBox->isChecked();
    if (on && !panel_)
        MakePanel();
    if (panel_ && designTop != panelTop_) {
        panelTop_ = designTop;
        scaler_.Place(panel_, QRect(QPoint(0, designTop), panelSize_));
    }
    if (panel_) {
        panel_->setVisible(on);
        panel_->LeftPanel1->setVisible(on);
        panel_->LeftPanel2->setVisible(on);
    }
    if (plots_.TwoEndsChosen().has_value() != on)
        Apply(on);
}

// The experiment switched: the waves start again in the mode shown, at the
// beat it runs at, and what only one end has waits.
void TwoEndsWiring::Apply(bool on)
{
    endRun_();
    plots_.SetTwoEnds(on ? std::optional(Chosen()) : std::nullopt, form_.Gitter->isChecked(),
                      form_.RadioGroup->ItemIndex());
    form_.Timer->SetInterval(plots_.RunInterval());
    if (strip_) {
        strip_->FormationBox->setEnabled(!on);
        strip_->FormationBox->setToolTip(on ? QCoreApplication::translate("TwoEndsPanel", "„Aufbau“ gibt es nur bei einem Ende") : formationTip_);
    }
    if (!on)
        StopTone();
    form_.FormPaint();
    form_.StripWiring().PlaceAntinodeLabels();
    form_.DescribePlots();
}

TwoEndsChoice TwoEndsWiring::Chosen() const
{
    TwoEndsChoice choice = panel_->Choice();
    choice.exciter = exciter_.Choice();
    return choice;
}

// The box, the frequency or the damping: the left end and the mode wait
// while the exciter drives, and the rope starts again from rest.
void TwoEndsWiring::ExciterChosen()
{
    if (panel_)
        panel_->SetDriven(exciter_.Choice().has_value());
    layOut_();
    Choose();
}

void TwoEndsWiring::Choose()
{
    if (!plots_.TwoEndsChosen() || !panel_)
        return;
    endRun_();
    plots_.SetTwoEnds(Chosen(), form_.Gitter->isChecked(), form_.RadioGroup->ItemIndex());
    form_.FormPaint();
    form_.StripWiring().PlaceAntinodeLabels();
    form_.DescribePlots();
}

void TwoEndsWiring::EndChanged()
{
    // Between unequal ends the frequency reaches further; back between
    // equal ones it comes into their range, again from rest.
    if (!exciter_.EndsChanged(form_.RadioGroup->ItemIndex() != EndType::Open) && exciter_.Choice()) {
        Choose();
        return;
    }
    exciter_.Show();
    ShowMode();
    Retune();
    PlaceNodeLabels();
}

void TwoEndsWiring::ShowMode()
{
    if (!panel_)
        return;
    const int rightEnd = form_.RadioGroup->ItemIndex();
    if (const std::optional<ExciterChoice> exciter = plots_.Exciter()) {
        panel_->ModeText->setText(ExciterModeText(exciter->frequency, rightEnd));
        panel_->ModeSlider->setAccessibleDescription(panel_->ModeText->text());
        return;
    }
    const std::optional<Eigenmode> mode = plots_.Mode(rightEnd);
    // The name on a line of its own, the numbers whole under it.
    panel_->ModeText->setText(mode ? PlotDescription::ModeName(*mode) + QStringLiteral(":\n")
                                         + QString::fromStdString(mode->FrequencyText() + ", " + mode->LengthText())
                                   : QString());
    panel_->ModeSlider->setAccessibleDescription(mode ? PlotDescription::ModeName(*mode) : QString());
}

void TwoEndsWiring::PlaceNodeLabels()
{
    const int endType = form_.RadioGroup->ItemIndex();
    const std::vector<WavePlots::NodeLabel> nodes =
        form_.Gitter->isChecked() ? plots_.ModeNodeLabels(endType) : std::vector<WavePlots::NodeLabel>{};
    while (nodeLabels_.size() < nodes.size())
        nodeLabels_.push_back(new QLabel(&form_));
    for (std::size_t i = 0; i < nodeLabels_.size(); ++i) {
        QLabel *label = nodeLabels_[i];
        if (i >= nodes.size()) {
            label->hide();
            continue;
        }
        const QString text = QString::fromStdString(Envelope::WavelengthText(nodes[i].quartersFromEnd));
        label->setText(text);
        label->setAccessibleName(NodeName(nodes[i].quartersFromEnd));
        const QSize size = QFontMetrics(form_.font()).size(0, text);
        scaler_.Place(label, QRect(lowerPlotPlace_ + QPoint(nodes[i].place.x, nodes[i].place.y), size));
        label->show();
    }
}

QRect TwoEndsWiring::PictureRect() const
{
    QRect area;
    if (Shown())
        for (const QRect &bar : barRects_)
            area |= bar;
    return area;
}

void TwoEndsWiring::AddToPicture(WorksheetPicture &picture, QPoint offset) const
{
    if (!Shown())
        return;
    for (const QRect &bar : barRects_)
        picture.AddBar(bar.translated(offset), panel_->LeftPanel1->palette().color(QPalette::Window));
    const int endType = form_.RadioGroup->ItemIndex();
    if (!form_.Gitter->isChecked())
        return;
    for (const WavePlots::NodeLabel &node : plots_.ModeNodeLabels(endType)) {
        const QString text = QString::fromStdString(Envelope::WavelengthText(node.quartersFromEnd));
        const QSize size = QFontMetrics(form_.font()).size(0, text);
        const QRect rect(lowerPlotPlace_ + QPoint(node.place.x, node.place.y), size);
        picture.AddLabel({rect.translated(offset), text, form_.font(), Qt::black});
    }
}

void TwoEndsWiring::Tone()
{
    if (panel_->ToneBox->isChecked())
        Retune();
    else
        StopTone();
}

void TwoEndsWiring::Retune()
{
    if (!panel_ || !panel_->ToneBox->isChecked())
        return;
    // The exciter's pitch while it drives, else the mode's.
    const double hz = plots_.ToneHz(form_.RadioGroup->ItemIndex());
    if (hz > 0 && playing_ == hz)
        return;
    if (hz > 0 && tone_ && tone_->Play(hz)) {
        playing_ = hz;
        panel_->ToneBox->setAccessibleDescription(QString());
        return;
    }
    // Nothing to play through: the box says so and stays off.
    playing_.reset();
    const QString none = QCoreApplication::translate("TwoEndsPanel", "Ton: keine Tonausgabe verfügbar");
    panel_->ToneBox->setToolTip(none);
    panel_->ToneBox->setAccessibleDescription(none);
    const QSignalBlocker quiet(panel_->ToneBox);
    panel_->ToneBox->setChecked(false);
}

void TwoEndsWiring::StopTone()
{
    if (tone_ && playing_)
        tone_->Stop();
    playing_.reset();
    if (panel_ && panel_->ToneBox->isChecked()) {
        const QSignalBlocker quiet(panel_->ToneBox);
        panel_->ToneBox->setChecked(false);
    }
}

bool TwoEndsWiring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &form_
        && (event->type() == QEvent::Hide
            || (event->type() == QEvent::WindowStateChange && form_.isMinimized())))
        StopTone();
    return QObject::eventFilter(watched, event);
}
