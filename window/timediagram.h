#pragma once

#include "ui_timediagram.h"

#include <QWidget>

#include <functional>

class WavePlots;

// The measuring point's panel under the lesson strip: its time diagram as
// the core draws it, where the point stands and what it does, and the
// slider that is the marker's focusable control. It only holds its
// controls; the form moves the point.
class TimeDiagram : public QWidget, public Ui::TimeDiagram
{
    Q_OBJECT

public:
    // Shows the plots' time diagram, which must outlive the panel.
    explicit TimeDiagram(WavePlots &plots, QWidget *parent = nullptr);

    // The panel's height in the design: the form grows by it while shown.
    static constexpr int DesignHeight = 124;

    // The picture, texts, description and slider as the plots' point is now.
    void Show();

    // The slider's keys and drags ask for the point at a column.
    void SetOnMoved(std::function<void(int column)> handler) { onMoved_ = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Move(int column);

    const WavePlots &plots_;
    std::function<void(int)> onMoved_;
};
