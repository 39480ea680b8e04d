#pragma once

#include "exciterchoice.h"
#include "resonancecurve.h"
#include "ui_exciterpanel.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class WavePlots;

// The panel of "Erreger" under the lesson strip: the resonance curve as the
// core draws it, with its peaks' labels, the exciter's frequency and
// damping, and "Zeitraffer". It only holds its controls, their texts and
// keys; the wiring does what they ask.
class ExciterPanel : public QWidget, public Ui::ExciterPanel
{
    Q_OBJECT

public:
    // Shows the plots' resonance curve; the plots must outlive the panel.
    explicit ExciterPanel(WavePlots &plots, QWidget *parent = nullptr);

    // The panel's height in the design: the form grows by it while shown.
    static constexpr int DesignHeight = 140;

    ExciterChoice Choice() const;
    // The choice shown, quietly, for these ends: the frequency's range
    // follows them, and the texts the values.
    void Show(ExciterChoice choice, bool equalEnds);
    // The next eigenfrequency above (N) or below (Shift+N), exactly.
    void StepEigenfrequency(bool up);
    // The peaks' labels where the core puts them over the curve.
    void PlacePeakLabels();
    const std::vector<QLabel *> &PeakLabels() const { return peakLabels_; }
    // "n = 1", then "2", "3", ...
    static QString PeakText(int n);
    // The peaks' labels' places in the curve's pixels, each label whole
    // inside the curve at the panel's designed font.
    std::vector<ResonanceCurve::Peak> Peaks() const;

    void SetOnChoice(std::function<void()> handler) { onChoice_ = std::move(handler); }
    void SetOnFast(std::function<void()> handler) { onFast_ = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowTexts();
    void Chosen();

    const WavePlots &plots_;
    bool equalEnds_ = true;
    std::vector<QLabel *> peakLabels_;
    std::function<void()> onChoice_;
    std::function<void()> onFast_;
};
