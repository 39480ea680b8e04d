#include "windowcentrer.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

WindowCentrer::WindowCentrer(QWidget *window) : QObject(window), window_(window)
{
    Centre(window->rect());
    window->installEventFilter(this);
}

bool WindowCentrer::eventFilter(QObject *watched, QEvent *event)
{
    // The frame's size is known after the window manager has reparented the
    // window and moved it into its frame, which arrives as a move.
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize) {
        const QRect frame = window_->frameGeometry();
        if (frame.size() != window_->size()) {
            window_->removeEventFilter(this);
            Centre(frame);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowCentrer::Centre(const QRect &frame)
{
    const QRect screen = window_->screen()->availableGeometry();
    // move() places the frame's corner once the frame is known, the client
    // area's before.
    window_->move(screen.topLeft() + QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
}
