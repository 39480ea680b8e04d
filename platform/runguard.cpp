#include "runguard.h"

#include "ttimer.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

RunGuard::RunGuard(QWidget *window, TTimer *timer) : QObject(window), window_(window), timer_(timer)
{
    window->installEventFilter(this);
}

bool RunGuard::Holds()
{
    if (latched_)
        return true;
    // A press grabs the mouse only implicitly, which mouseGrabber() does not
    // report; any grabber or popup is someone else's.
    if (QWidget::mouseGrabber() || QApplication::activePopupWidget()) {
        timer_->SetEnabled(false);
        return false;
    }
    return true;
}

bool RunGuard::eventFilter(QObject *watched, QEvent *event)
{
    // A window that is minimised gets a hide event as well (QWidget sends it
    // on the change of state), so minimising needs no case of its own. Hiding
    // must be watched apart from deactivation: a window held by a finger need
    // not be the active one, and then nothing is deactivated.
    switch (event->type()) {
    case QEvent::Show:
        // The window system's window exists from the first show on.
        if (watched == window_ && window_->windowHandle())
            window_->windowHandle()->installEventFilter(this);
        if (latched_ && watched == window_)
            Resume();
        break;
    case QEvent::Expose:
        // Taken off the screen, the window loses the grab its press had, and
        // the release goes elsewhere. Minimised and brought back before the
        // program handles its events, it reports neither the minimised state
        // nor the lost activation (both are read at handling time), but the
        // time off the screen is still reported, in order.
        if (const auto *handle = qobject_cast<QWindow *>(watched); handle && !handle->isExposed())
            timer_->SetEnabled(false);
        else if (latched_ && handle)
            Resume();
        break;
    case QEvent::WindowDeactivate:
        if (!latched_)
            timer_->SetEnabled(false);
        break;
    case QEvent::Hide:
        timer_->SetEnabled(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void RunGuard::Resume()
{
    // Started afresh, the timer's first tick is a whole beat away: the time
    // the window was away is not made up.
    if (window_->isVisible() && !window_->isMinimized() && !timer_->Enabled())
        timer_->SetEnabled(true);
}
