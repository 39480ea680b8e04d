#pragma once

#include "picturepart.h"
#include "waveplots.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

class AdaptiveLayout;
class PointerDiagram;
class QWidget;
class WorksheetPicture;

// "Zeiger" in the form: the waves' pointers on or off, spaced so that they
// thin out rather than crowd where the plots are shown small, and the
// pointer diagram beside the time diagram while the measuring point is
// shown too, made when first shown and drawn into the worksheet picture as
// it stands in its panel.
class PointerWiring
{
public:
    // The plots and the form must outlive this.
    PointerWiring(QWidget *form, WavePlots &plots);

    // On or off; the form repaints after.
    void SetPointers(bool on);

    // The core's least distance between two pointers along the rope.
    static constexpr int ScreenSpacing = WavePlots::PointerScreenSpacing;
    // The core's spacing for the plots shown shownWidth wide now; true when
    // it changed. Set before the plots are painted anew.
    bool FollowScale(int shownWidth);
    // onResized after each resize of the plot shown.
    static void WatchResizes(QWidget *plot, std::function<void()> onResized);

    // Nullptr until first shown.
    PointerDiagram *Panel() const { return panel_; }
    bool Shown() const;
    // Shown at inBand of the time diagram's band, whose top is bandTop in
    // the form's design; it takes no focus.
    void SetShown(bool shown, AdaptiveLayout &scaler, QPoint inBand, int bandTop);

    // The picture and its description as the point is now, while shown.
    void Show();
    // The picture drawn again, while shown.
    void UpdatePlot();

    // The parts' place in the time diagram's band, and the parts drawn into
    // a picture with the band at offset.
    QRect PictureRect() const;
    // How far the time diagram's texts move right in a picture to make room.
    int PictureWidth() const { return designed_.width(); }
    void AddToPicture(WorksheetPicture &picture, QPoint offset) const;

private:
    QWidget *form_;
    WavePlots &plots_;
    PointerDiagram *panel_ = nullptr;
    QPoint inBand_;
    QRect designed_; // its place in the form's design
    std::vector<PicturePart> pictureParts_; // at their places in the form's design
};
