#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A repeating timer with an Enabled switch. Enabling a timer that is already
// enabled changes nothing: the next tick keeps its time.
class TTimer : public QObject
{
    Q_OBJECT

public:
    explicit TTimer(QObject *parent = nullptr);

    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    int Interval() const { return timer_.interval(); }

    void SetEnabled(bool enabled);
    bool Enabled() const { return timer_.isActive(); }
    // Milliseconds until the next tick, -1 when disabled.
    int RemainingTime() const { return timer_.remainingTime(); }

    void SetOnTimer(std::function<void()> handler) { onTimer_ = std::move(handler); }

private:
    QTimer timer_;
    std::function<void()> onTimer_;
};
