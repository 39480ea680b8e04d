#pragma once

#include "tcanvas.h"

#include <QImage>
#include <QWidget>

// A plot area that owns its picture. Drawing goes into the image at once,
// wherever it is called from; painting only copies the image to the screen,
// pixel for pixel, so a step never shows a half-drawn or erased state.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);

    TCanvas &Canvas() { return canvas_; }
    const QImage &Image() const { return image_; }

    // The colour the box is cleared to when the platform paints it.
    void SetFaceColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage image_;
    TCanvas canvas_;
    QColor faceColor_;
};
