#include "runguard.h"

#include "ttimer.h"

#include <QApplication>
#include <QWidget>

RunGuard::RunGuard(QWidget *window, TTimer *timer) : QObject(window), window_(window), timer_(timer)
{
    window->installEventFilter(this);
}

bool RunGuard::Holds()
{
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
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        timer_->SetEnabled(false);
        break;
    case QEvent::WindowStateChange:
        if (window_->isMinimized())
            timer_->SetEnabled(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
