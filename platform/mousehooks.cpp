#include "mousehooks.h"

#include <QMouseEvent>
#include <QWidget>

MouseHooks::MouseHooks(QWidget *widget) : QObject(widget)
{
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
    switch (event->type()) {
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
