#pragma once

#include <QObject>

class QWidget;

// Centres a window on its screen's available area when it is first shown.
// Before it is shown nobody has framed it, so it is placed by its client
// area, which is all there is without a window manager. Once a window
// manager reports the frame, the framed window is centred again, once.
class WindowCentrer : public QObject
{
    Q_OBJECT

public:
    // Call before the window is shown; the centrer lives as its child.
    explicit WindowCentrer(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Centre(const QRect &frame);

    QWidget *window_;
};
