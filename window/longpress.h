#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QWidget;

// A finger held still on a widget, where a mouse would click the right
// button. Qt turns a touch on a widget that takes no touch events into mouse
// events marked as synthesised; real mouse presses are left alone, so the
// mouse behaves as before. Belongs to the widget it watches.
class LongPress : public QObject
{
public:
    LongPress(QWidget *widget, std::function<void(QPoint position)> onLongPress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Start(QPoint position);
    void MovedTo(QPoint position);

    std::function<void(QPoint)> onLongPress_;
    QTimer timer_;
    QPoint position_;
};
