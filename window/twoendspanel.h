#pragma once

#include "twoendschoice.h"
#include "ui_twoendspanel.h"

#include <QWidget>

#include <functional>
#include <vector>

class QShortcut;

// The panel of "Zwei Enden" under the lesson strip: the left end, the mode
// with its name and numbers, and the box that plays its tone. It only holds
// its controls and their keys; the form does what they ask. It also holds
// the left end bars, which its wiring moves into the form beside the plots.
class TwoEndsPanel : public QWidget, public Ui::TwoEndsPanel
{
    Q_OBJECT

public:
    explicit TwoEndsPanel(QWidget *parent = nullptr);

    // The panel's height in the design: the form grows by it while shown.
    static constexpr int DesignHeight = 64;

    // The left end and the mode chosen; while driven, the left end the user
    // chose before, for the exciter switched off.
    TwoEndsChoice Choice() const;
    // The next mode (N) or the one before (Shift+N), round from 6 to 1.
    void StepMode(int by);
    // "Erreger": the left end shows "fest" and neither it nor the mode can
    // be chosen, each saying why; N and Shift+N are the exciter's then.
    void SetDriven(bool driven);
    bool Driven() const { return driven_; }
    // The left end chosen, also while driven, as a view sets it.
    void SetLeftEnd(int endType);

    void SetOnChoice(std::function<void()> handler) { onChoice_ = std::move(handler); }
    void SetOnTone(std::function<void()> handler) { onTone_ = std::move(handler); }

private:
    bool driven_ = false;
    bool quiet_ = false; // the left end set by the program, not chosen
    int leftEnd_ = 0; // the user's left end while driven
    QString leftEndTip_;
    QString modeTip_;
    std::vector<QShortcut *> modeKeys_;
    std::function<void()> onChoice_;
    std::function<void()> onTone_;
};
