#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Shows which control has the focus from a window's first key press on.
// Qt's styles draw the focus frame only once the focus has moved by Tab, so
// a keyboard user who starts with Space, Return or a shortcut would not see
// where the focus is. A mouse user never presses a key and sees no change.
class FocusFrames : public QObject
{
    Q_OBJECT

public:
    explicit FocusFrames(QWidget *window);
    ~FocusFrames() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window_;
};
