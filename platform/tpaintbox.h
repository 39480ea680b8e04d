#pragma once

#include "tcanvas.h"

#include <QImage>
#include <QWidget>

#include <memory>

class PlotPicture;

// A plot area that owns its picture or shows one that lives elsewhere. Drawing goes into the image at once,
// wherever it is called from; painting only copies the image to the screen,
// pixel for pixel, so a step never shows a half-drawn or erased state.
// The picture has the box's size until it is pinned; a pinned picture keeps
// its size and is stretched to the box, each picture pixel a block.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);

    TCanvas &Canvas() { return shared_ ? *shared_ : canvas_; }
    // The picture as it is now. A shown picture is copied, so that an image
    // kept from before a step still shows the picture from before the step.
    const QImage &Image() const;

    // The picture's size, which drawing works in.
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // Keeps the picture at this size whatever size the box is given later.
    void PinPictureSize(QSize size);

    // Shows a picture that lives elsewhere, without a copy: drawing on the
    // picture shows here at the next paint, and the box's canvas is the
    // picture's. The picture keeps its size; it must outlive the box's use of it.
    void ShowPicture(PlotPicture &picture);

    // The colour the box is cleared to when the platform paints it.
    void SetFaceColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ResizePicture(QSize size);
    // The picture as the screen shows it: itself, or shrunk to the box's
    // device pixels where it has more pixels than they are.
    QImage Shown() const;

    QImage image_;
    TCanvas canvas_;
    mutable QImage snapshot_;
    std::unique_ptr<TCanvas> shared_;
    QColor faceColor_;
    bool pinned_ = false;
};
