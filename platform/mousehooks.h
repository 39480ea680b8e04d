#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Raw press, release and move callbacks for one widget, for any mouse button.
// Unlike a button's pressed/released signals they do not fire when the
// pointer is merely dragged off or back onto the widget. The events still
// reach the widget afterwards, so it looks and behaves as usual.
// A finger counts as the left button: touching is a press, lifting it
// anywhere is a release, and a touch the system cancels is a release too,
// since no lift will follow.
class MouseHooks : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(Qt::MouseButton button, QPoint position)>;

    explicit MouseHooks(QWidget *widget);

    void SetOnMouseDown(Handler handler) { onDown_ = std::move(handler); }
    void SetOnMouseUp(Handler handler) { onUp_ = std::move(handler); }
    void SetOnMouseMove(Handler handler) { onMove_ = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler onDown_;
    Handler onUp_;
    Handler onMove_;
};
