#include "exciterwiring.h"

#include "adaptivelayout.h"
#include "endtype.h"
#include "exciterpanel.h"
#include "lessonstrip.h"
#include "plotdescription.h"
#include "plotfacts.h"
#include "tpaintbox.h"
#include "waveplots.h"
#include "worksheetpicture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>

ExciterWiring::ExciterWiring(QWidget &form, WavePlots &plots, AdaptiveLayout &scaler, std::function<void()> onChoice)
    : form_(form), plots_(plots), scaler_(scaler), onChoice_(std::move(onChoice))
{
}

void ExciterWiring::Attach(LessonStrip &strip)
{
    strip_ = &strip;
    strip.SetOnExciter([this] { onChoice_(); });
}

bool ExciterWiring::Shown() const
{
    return panel_ && panel_->isVisibleTo(&form_);
}

void ExciterWiring::MakePanel()
{
    // Made when first asked for, like the strip's other parts.
    panel_ = new ExciterPanel(plots_, &form_);
    panel_->hide();
    panel_->Show(chosen_, equalEnds_);
    panel_->SetOnChoice([this] { onChoice_(); });
    panel_->SetOnFast([this] { plots_.SetFastForward(panel_->FastBox->isChecked()); });
    // The curve and its caption for the picture, as designed, before any scale.
    for (QWidget *part : {static_cast<QWidget *>(panel_->ResonanceCaption), static_cast<QWidget *>(panel_->ResonancePlot)})
        pictureParts_.push_back({part, part->geometry(), part->font()});
}

void ExciterWiring::Follow(bool twoEndsShown, int designTop, QWidget *tabBefore)
{
    if (!strip_)
        return;
    // The box takes "Aufbau"'s place between two ends; "Aufbau" keeps its
    // state for one end.
    strip_->FormationBox->setVisible(!twoEndsShown);
    strip_->ExciterBox->setVisible(twoEndsShown);
    const bool shown = twoEndsShown && strip_->ExciterBox->isChecked();
    if (shown && !panel_) {
        MakePanel();
        designed_ = QRect(QPoint(0, designTop), panel_->size());
        scaler_.Place(panel_, designed_);
        QWidget::setTabOrder(tabBefore, panel_->FrequencySlider);
    }
    if (panel_ && designTop != designed_.top()) {
        designed_.moveTop(designTop);
        scaler_.Place(panel_, designed_);
    }
    if (panel_)
        panel_->setVisible(shown);
    if (shown)
        Show();
}

std::optional<ExciterChoice> ExciterWiring::Choice() const
{
    if (!strip_ || !strip_->ExciterBox->isChecked())
        return std::nullopt;
    return panel_ ? panel_->Choice() : chosen_;
}

void ExciterWiring::ShowChoice(std::optional<ExciterChoice> choice, bool equalEnds)
{
    if (!strip_)
        return;
    equalEnds_ = equalEnds;
    if (choice) {
        chosen_ = choice->Clamped(equalEnds);
        if (panel_)
            panel_->Show(chosen_, equalEnds);
    }
    const QSignalBlocker quiet(strip_->ExciterBox);
    strip_->ExciterBox->setChecked(choice.has_value());
}

bool ExciterWiring::EndsChanged(bool equalEnds)
{
    equalEnds_ = equalEnds;
    const ExciterChoice before = panel_ ? panel_->Choice() : chosen_;
    chosen_ = before.Clamped(equalEnds);
    if (panel_)
        panel_->Show(chosen_, equalEnds);
    return chosen_ == before;
}

void ExciterWiring::Show()
{
    if (!Shown())
        return;
    panel_->PlacePeakLabels();
    const PlotFacts facts = PlotFacts::Of(plots_, equalEnds_ ? EndType::Fixed : EndType::Open, false);
    // A new description tells a screen reader that the amplitude moved on.
    panel_->ResonancePlot->setAccessibleDescription(facts.exciter ? PlotDescription::Resonance(*facts.exciter)
                                                                  : QString());
}

void ExciterWiring::UpdatePlot()
{
    if (Shown())
        panel_->ResonancePlot->update();
}

QRect ExciterWiring::PictureRect() const
{
    QRect rect;
    if (Shown())
        for (const PicturePart &part : pictureParts_)
            rect |= part.rect;
    return rect;
}

void ExciterWiring::AddToPicture(WorksheetPicture &picture, QPoint offset) const
{
    if (!Shown())
        return;
    const QColor color = panel_->ResonanceCaption->palette().color(QPalette::WindowText);
    const PicturePart &caption = pictureParts_.front();
    const PicturePart &plot = pictureParts_.back();
    picture.AddLabel({caption.rect.translated(offset), panel_->ResonanceCaption->text(), caption.font, color});
    picture.AddImage(plot.rect.translated(offset).topLeft(), panel_->ResonancePlot->Image());
    // The peaks' labels where the core puts them on the curve's own pixels.
    const QFont font = panel_->font();
    for (const ResonanceCurve::Peak &peak : panel_->Peaks()) {
        const QString text = ExciterPanel::PeakText(peak.n);
        const QRect rect(plot.rect.topLeft() + QPoint(peak.place.x, peak.place.y), QFontMetrics(font).size(0, text));
        picture.AddLabel({rect.translated(offset), text, font, color});
    }
}
