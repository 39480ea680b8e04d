#include "probepointer.h"

#include "tpaintbox.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

ProbePointer::ProbePointer(TPaintBox *plot, std::function<bool()> shown, Handler onPoint)
    : QObject(plot), plot_(plot), shown_(std::move(shown)), onPoint_(std::move(onPoint))
{
    plot->installEventFilter(this);
}

int ProbePointer::Column(QPoint position) const
{
    // The plot may be shown larger than its picture: each picture pixel is a block.
    return static_cast<int>(std::floor(position.x() * double(plot_->Width()) / plot_->width()));
}

bool ProbePointer::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    // A second click or tap soon after a first one comes as a double click.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && shown_()) {
            pressed_ = true;
            dragging_ = false;
            start_ = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!pressed_ || !shown_())
            break;
        // A hand that trembles while it clicks is not dragging.
        const QPoint position = mouse->position().toPoint();
        dragging_ = dragging_ || (position - start_).manhattanLength() > QApplication::startDragDistance();
        if (dragging_)
            onPoint_(Column(position), false);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (pressed_ && mouse->button() == Qt::LeftButton) {
            pressed_ = false;
            // The point may have been taken away while the button was down.
            if (shown_())
                onPoint_(Column(mouse->position().toPoint()), true);
        }
        break;
    }
    case QEvent::Hide:
        pressed_ = false;
        break;
    default:
        break;
    }
    return false;
}
