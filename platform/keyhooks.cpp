#include "keyhooks.h"

#include <QKeyEvent>
#include <QWidget>

KeyHooks::KeyHooks(QWidget *widget, QList<int> keys) : QObject(widget), keys_(std::move(keys))
{
    widget->installEventFilter(this);
}

bool KeyHooks::eventFilter(QObject *watched, QEvent *event)
{
    const auto call = [](const Handler &handler) {
        if (handler)
            handler();
    };
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || !keys_.contains(key->key()))
            break;
        if (event->type() == QEvent::KeyPress) {
            if (!held_.contains(key->key()))
                held_.append(key->key());
            call(onDown_);
        } else if (held_.removeOne(key->key())) {
            call(onUp_);
        }
        break;
    }
    case QEvent::FocusOut:
        if (!held_.isEmpty()) {
            held_.clear();
            call(onUp_);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
