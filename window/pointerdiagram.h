#pragma once

#include "ui_pointerdiagram.h"

#include <QWidget>

class WavePlots;

// The pointer diagram at the measuring point, beside the time diagram: the
// core's picture and what it shows in words. It only shows; the plots draw.
class PointerDiagram : public QWidget, public Ui::PointerDiagram
{
    Q_OBJECT

public:
    // Shows the plots' pointer diagram; the plots must outlive the panel.
    explicit PointerDiagram(WavePlots &plots, QWidget *parent = nullptr);

    // The picture and its description as the point's pointers are now.
    void Show();

private:
    const WavePlots &plots_;
};
