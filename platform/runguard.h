#pragma once

#include <QObject>

class QWidget;
class TTimer;

// Stops a press-and-hold run whose release can no longer arrive. The run's
// timer is switched off when the window is hidden (minimising hides it too),
// taken off the screen or loses the activation, and at a tick when a popup or
// another widget has taken the mouse: in each case the button's or key's
// release goes elsewhere.
class RunGuard : public QObject
{
    Q_OBJECT

public:
    RunGuard(QWidget *window, TTimer *timer);

    // For each tick of the timer: false, with the timer off, when the run
    // has lost its release.
    bool Holds();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    TTimer *timer_;
};
