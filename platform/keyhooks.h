#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

// Press and release callbacks for chosen keys on one widget, the keyboard's
// counterpart of MouseHooks. A held key gives one press and one release:
// the keyboard's auto-repeat is passed by. Should the widget lose the focus
// while a key is held, that key's release will go elsewhere, so the release
// callback runs then. The events still reach the widget afterwards.
class KeyHooks : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    KeyHooks(QWidget *widget, QList<int> keys);

    void SetOnKeyDown(Handler handler) { onDown_ = std::move(handler); }
    void SetOnKeyUp(Handler handler) { onUp_ = std::move(handler); }

    bool Held() const { return !held_.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<int> keys_;
    QList<int> held_;
    Handler onDown_;
    Handler onUp_;
};
