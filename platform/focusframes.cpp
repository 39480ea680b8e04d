#include "focusframes.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

FocusFrames::FocusFrames(QWidget *window) : QObject(window), window_(window)
{
    // Key presses go to the focused control, not to the window.
    QCoreApplication::instance()->installEventFilter(this);
}

FocusFrames::~FocusFrames()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FocusFrames::eventFilter(QObject *watched, QEvent *event)
{
    // A shortcut's key comes as an override request only, never as a press.
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !window_
        || window_->testAttribute(Qt::WA_KeyboardFocusChange))
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != window_)
        return false;
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget *focus = QApplication::focusWidget())
        focus->update();
    return false;
}
