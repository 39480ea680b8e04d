#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// A key combination that acts while it is held, wherever the focus is in one
// window: a press callback when it goes down, a release callback when its
// key comes up, whichever modifier is let go first. The keyboard's
// auto-repeat is passed by. A key's release goes to the widget that has the
// focus then, so the whole application is watched, keeping to the events
// for this window's widgets; the combination's own events go no further.
class HoldShortcut : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    HoldShortcut(QKeyCombination combination, QWidget *window);
    ~HoldShortcut() override;

    void SetOnPress(Handler handler) { onPress_ = std::move(handler); }
    void SetOnRelease(Handler handler) { onRelease_ = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QKeyCombination combination_;
    QPointer<QWidget> window_;
    bool held_ = false;
    Handler onPress_;
    Handler onRelease_;
};
