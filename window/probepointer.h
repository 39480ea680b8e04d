#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class TPaintBox;

// The mouse or a finger on a plot, placing the measuring point: a press let
// go without moving places it there; a drag takes it along and places it
// where the drag ends. Only the left button and a finger place it, and only
// while the point is shown. A long press belongs to the plots' menu: after
// Cancel() its release places nothing. Belongs to the plot it watches.
class ProbePointer : public QObject
{
public:
    // column is in the plot's picture pixels and may lie off the plot while
    // a drag goes past its edge; placed is false while the drag goes on.
    using Handler = std::function<void(int column, bool placed)>;

    ProbePointer(TPaintBox *plot, std::function<bool()> shown, Handler onPoint);

    void Cancel() { pressed_ = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Column(QPoint position) const;

    TPaintBox *plot_;
    std::function<bool()> shown_;
    Handler onPoint_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint start_;
};
