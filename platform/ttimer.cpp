#include "ttimer.h"

TTimer::TTimer(QObject *parent) : QObject(parent)
{
    // Ten ticks a second must not drift to a coarser schedule.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTimer_)
            onTimer_();
    });
}

void TTimer::SetEnabled(bool enabled)
{
    // QTimer::start() would restart an active timer and delay its next tick.
    if (enabled && !timer_.isActive())
        timer_.start();
    else if (!enabled)
        timer_.stop();
}
