#pragma once

#include "exciterwiring.h"
#include "tonesink.h"
#include "twoendschoice.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AdaptiveLayout;
class LessonStrip;
class QLabel;
class TForm1;
class TwoEndsPanel;
class WavePlots;
class WorksheetPicture;

// "Zwei Enden" wired to the plots: the strip's box switches the experiment,
// the panel under the strip (made when first asked for) chooses the left end
// and the mode and names it, the left end bars and the mode's node labels
// stand beside and under the plots, "Aufbau" waits for one end, "Erreger"
// drives the left end, and "Ton" plays the mode or the exciter through a
// tone output while nothing says stop.
class TwoEndsWiring : public QObject
{
public:
    // The form, its plots and its scaler must outlive this. endRun ends a
    // run, held or latched; layOut lays out the form's parts again.
    TwoEndsWiring(TForm1 &form, WavePlots &plots, AdaptiveLayout &scaler, QPoint lowerPlotPlace,
                  std::function<void()> endRun, std::function<void()> layOut);
    ~TwoEndsWiring() override;

    // The strip, once made: its box is wired.
    void Attach(LessonStrip &strip);
    // Nullptr until first shown.
    TwoEndsPanel *Panel() const { return panel_; }
    bool Shown() const;
    // Shown under the strip at designTop in the form's design while the
    // strip is shown and "Zwei Enden" is on. Hiding it stops the tone.
    void Follow(bool stripShown, int designTop);

    // "Zwei Enden" with its choice as the box and the panel have it, while
    // the strip is shown; and set, as a view does (the strip shown first and
    // the right end set).
    std::optional<TwoEndsChoice> Choice() const;
    void ShowChoice(std::optional<TwoEndsChoice> choice);

    // After the right end, the grid or the envelope changed: the mode's
    // text, its tone and its node labels follow.
    void EndChanged();
    const std::vector<QLabel *> &NodeLabels() const { return nodeLabels_; }
    // While shown: the left end bars' place in the design, which the picture
    // spans too, and the bars and the mode's node labels added to the
    // picture at their designed places, moved by offset.
    QRect PictureRect() const;
    void AddToPicture(WorksheetPicture &picture, QPoint offset) const;

    // The output "Ton" plays through; without one it says there is none.
    void SetToneOutput(std::unique_ptr<ToneSink> output) { tone_ = std::move(output); }
    void StopTone();

    ExciterWiring &Exciter() { return exciter_; }
    const ExciterWiring &Exciter() const { return exciter_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakePanel();
    void Apply(bool on);
    void Choose();
    TwoEndsChoice Chosen() const;
    void ExciterChosen();
    void PlaceNodeLabels();
    void Tone();
    void ShowMode();
    void Retune();

    TForm1 &form_;
    WavePlots &plots_;
    AdaptiveLayout &scaler_;
    QPoint lowerPlotPlace_;
    std::function<void()> endRun_;
    std::function<void()> layOut_;
    LessonStrip *strip_ = nullptr;
    TwoEndsPanel *panel_ = nullptr;
    ExciterWiring exciter_;
    std::vector<QLabel *> nodeLabels_;
    std::vector<QRect> barRects_; // the left end bars in the design
    std::unique_ptr<ToneSink> tone_;
    std::optional<double> playing_; // the pitch sounding
    QSize panelSize_;
    int panelTop_ = -1;
    QString formationTip_;
};
