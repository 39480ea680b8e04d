#pragma once

#include "picturepart.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

class AdaptiveLayout;
class QWidget;
class TimeDiagram;
class WavePlots;
class WorksheetPicture;

// The measuring point's panel in the form: made when first shown, placed
// in the design under the strip, kept up to date with the point and drawn
// into the worksheet picture as it stands in the panel, without the slider.
class TimeDiagramWiring
{
public:
    // The plots and the form must outlive this; onMoved gets the column the
    // panel's slider asks for.
    TimeDiagramWiring(QWidget *form, WavePlots &plots, std::function<void(int column)> onMoved);

    // Nullptr until first shown.
    TimeDiagram *Panel() const { return panel_; }
    bool Shown() const;
    // Shown at designTop in the form's design, after tabBefore in the tab order.
    void SetShown(bool shown, AdaptiveLayout &scaler, int designTop, QWidget *tabBefore);

    // The picture, texts and description as the point is now, while shown.
    void Show();
    // The picture drawn again, while shown.
    void UpdatePlot();

    // The parts' place in the panel's design, and the parts drawn into a
    // picture at offset; textShift moves the texts right of the picture
    // further right, to make room beside it.
    QRect PictureRect(int textShift = 0) const;
    void AddToPicture(WorksheetPicture &picture, QPoint offset, int textShift = 0) const;

private:
    QWidget *form_;
    WavePlots &plots_;
    std::function<void(int)> onMoved_;
    TimeDiagram *panel_ = nullptr;
    QRect designed_; // its place in the form's design
    std::vector<PicturePart> pictureParts_; // at their places in the panel
};
