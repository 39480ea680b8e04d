#pragma once

#include "exciterchoice.h"

#include "picturepart.h"

#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class AdaptiveLayout;
class ExciterPanel;
class LessonStrip;
class QWidget;
class WavePlots;
class WorksheetPicture;

// "Erreger" wired to the plots: the strip's box (in "Zwei Enden" only, in
// "Aufbau"'s place), and its panel, made when first shown and placed in the
// design under the strip's other parts: the resonance curve kept up to date
// with the plots, the frequency's range following the ends, "Zeitraffer".
class ExciterWiring
{
public:
    // The form, its plots and its scaler must outlive this. onChoice is
    // told when the box, the frequency or the damping changed.
    ExciterWiring(QWidget &form, WavePlots &plots, AdaptiveLayout &scaler, std::function<void()> onChoice);

    // The strip, once made: its box is wired.
    void Attach(LessonStrip &strip);
    // Nullptr until first shown.
    ExciterPanel *Panel() const { return panel_; }
    bool Shown() const;
    // The box stands in "Aufbau"'s place while "Zwei Enden" is on; the panel
    // is shown at designTop in the form's design while the box is checked
    // too, after tabBefore in the tab order.
    void Follow(bool twoEndsShown, int designTop, QWidget *tabBefore);

    // The exciter as the box and the panel have it.
    std::optional<ExciterChoice> Choice() const;
    // Set, as a view does, for these ends; the box too.
    void ShowChoice(std::optional<ExciterChoice> choice, bool equalEnds);
    // The frequency's range and texts for these ends: false where the
    // frequency had to come into the new range.
    bool EndsChanged(bool equalEnds);

    // The curve's labels and its description as the plots are now, while shown.
    void Show();
    // The curve drawn again, while shown.
    void UpdatePlot();

    // The curve with its caption and labels: their place in the panel's
    // design, and drawn into a picture at offset, while shown.
    QRect PictureRect() const;
    void AddToPicture(WorksheetPicture &picture, QPoint offset) const;

private:
    void MakePanel();

    QWidget &form_;
    WavePlots &plots_;
    AdaptiveLayout &scaler_;
    std::function<void()> onChoice_;
    LessonStrip *strip_ = nullptr;
    ExciterPanel *panel_ = nullptr;
    ExciterChoice chosen_; // until the panel is made
    bool equalEnds_ = true;
    QRect designed_; // the panel's place in the form's design
    std::vector<PicturePart> pictureParts_; // at their places in the panel
};
