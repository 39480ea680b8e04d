#include "longpress.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWidget>

LongPress::LongPress(QWidget *widget, std::function<void(QPoint)> onLongPress)
    : QObject(widget), onLongPress_(std::move(onLongPress))
{
    timer_.setSingleShot(true);
    timer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&timer_, &QTimer::timeout, this, [this] { onLongPress_(position_); });
    widget->installEventFilter(this);
}

bool LongPress::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    // A second touch soon after a first one comes as a double click.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->source() != Qt::MouseEventNotSynthesized)
            Start(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseMove:
        MovedTo(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    // Should the widget ever take touch events itself, they come as such.
    case QEvent::TouchBegin: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->pointCount() == 1)
            Start(touch->point(0).position().toPoint());
        break;
    }
    case QEvent::TouchUpdate: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->pointCount() == 1)
            MovedTo(touch->point(0).position().toPoint());
        else
            timer_.stop();
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Hide:
        timer_.stop();
        break;
    default:
        break;
    }
    return false;
}

void LongPress::Start(QPoint position)
{
    position_ = position;
    timer_.start();
}

void LongPress::MovedTo(QPoint position)
{
    // A finger that wanders is dragging, not holding.
    if (timer_.isActive() && (position - position_).manhattanLength() > QApplication::startDragDistance())
        timer_.stop();
}
