#pragma once

#include "twoendschoice.h"
#include "ui_twoendspanel.h"

#include <QWidget>

#include <functional>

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

    TwoEndsChoice Choice() const;
    // The next mode (N) or the one before (Shift+N), round from 6 to 1.
    void StepMode(int by);

    void SetOnChoice(std::function<void()> handler) { onChoice_ = std::move(handler); }
    void SetOnTone(std::function<void()> handler) { onTone_ = std::move(handler); }

private:
    std::function<void()> onChoice_;
    std::function<void()> onTone_;
};
