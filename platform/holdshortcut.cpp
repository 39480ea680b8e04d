#include "holdshortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

HoldShortcut::HoldShortcut(QKeyCombination combination, QWidget *window)
    : QObject(window), combination_(combination), window_(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HoldShortcut::~HoldShortcut()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool HoldShortcut::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !window_ || widget->window() != window_)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != combination_.key())
        return false;

    // Qt's keypad flag is no modifier a user chose.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (type == QEvent::KeyPress) {
        if (modifiers != combination_.keyboardModifiers())
            return false;
        // A fresh press while still held means the last release went
        // elsewhere: it starts again like any press.
        if (!key->isAutoRepeat()) {
            held_ = true;
            if (onPress_)
                onPress_();
        }
        return true;
    }
    if (!held_)
        return false;
    if (!key->isAutoRepeat()) {
        held_ = false;
        if (onRelease_)
            onRelease_();
    }
    return true;
}
