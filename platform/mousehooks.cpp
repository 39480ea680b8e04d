#include "mousehooks.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

MouseHooks::MouseHooks(QWidget *widget) : QObject(widget)
{
    // Only a widget that takes touches itself is told when a touch is
    // cancelled; left to mouse events made from the touch, it never learns.
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->installEventFilter(this);
}

bool MouseHooks::eventFilter(QObject *watched, QEvent *event)
{
    const auto call = [event](const Handler &handler) {
        if (handler) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            handler(mouse->button(), mouse->position().toPoint());
        }
    };
    const auto touch = [event, watched](const Handler &handler, bool down) {
        const auto *touchEvent = static_cast<QTouchEvent *>(event);
        // A finger on a button looks like a mouse press on it.
        if (auto *button = qobject_cast<QAbstractButton *>(watched))
            button->setDown(down);
        if (handler) {
            const QPoint position =
                touchEvent->points().isEmpty() ? QPoint() : touchEvent->points().first().position().toPoint();
            handler(Qt::LeftButton, position);
        }
        event->accept();
        return true;
    };
    switch (event->type()) {
    case QEvent::TouchBegin:
        return touch(onDown_, true);
    case QEvent::TouchUpdate:
        event->accept();
        return true;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touch(onUp_, false);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        call(onDown_);
        break;
    case QEvent::MouseButtonRelease:
        call(onUp_);
        break;
    case QEvent::MouseMove:
        call(onMove_);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
