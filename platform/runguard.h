#pragma once

#include <QObject>

class QWidget;
class TTimer;

// Stops a press-and-hold run whose release can no longer arrive. The run's
// timer is switched off when the window is hidden (minimising hides it too),
// taken off the screen or loses the activation, and at a tick when a popup or
// another widget has taken the mouse: in each case the button's or key's
// release goes elsewhere.
// A latched run, one the user started to go on by itself, has no release to
// lose: it survives the lost activation and mouse, but its timer rests while
// the window is hidden or off the screen and starts afresh when it is back.
class RunGuard : public QObject
{
    Q_OBJECT

public:
    RunGuard(QWidget *window, TTimer *timer);

    // For each tick of the timer: false, with the timer off, when the run
    // has lost its release.
    bool Holds();

    void SetLatched(bool latched) { latched_ = latched; }
    bool Latched() const { return latched_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Resume();

    QWidget *window_;
    TTimer *timer_;
    bool latched_ = false;
};
