#pragma once

#include "plotpicture.h"
#include "wavemodel.h"

#include <array>
#include <memory>

// The wave model and the two plots' pictures it is drawn into: the upper
// plot with the red and the blue wave, the lower one with their green sum
// and, with the grid on, the node lines. Every drawing rule of the plots is
// here; a shell passes in what its controls say (grid box, end type), shows
// the pictures and tells when it has painted them.
class WavePlots
{
public:
    struct Size
    {
        int width;
        int height;
    };

    // The pictures start in the face colour, with a clear brush until a
    // shell first paints them.
    WavePlots(Size upper, Size lower, Color face, int endType);

    const WaveModel &Model() const { return model_; }
    WaveModel &Model() { return model_; }
    PlotPicture &Upper() { return *upper_; }
    PlotPicture &Lower() { return *lower_; }
    const PlotPicture &Upper() const { return *upper_; }
    const PlotPicture &Lower() const { return *lower_; }
    Color Face() const { return face_; }

    // A shell painting a picture sets its brush to the face colour, so
    // frames drawn from then on clear the plot.
    void Painted(PlotPicture &picture) { picture.Canvas().SetBrushColor(face_); }

    void DrawWave1(int phase, Color color, bool show);
    void DrawWave2(int phase, Color color, bool show);
    void DrawSum(Color color, bool show);
    void DrawFrame1();
    void DrawFrame2(bool gridOn, int endType);

    // The whole picture at the current phases, as a repaint draws it.
    void Paint(bool gridOn, int endType);

    // One step of both waves, drawn as ">" and "<" draw it: the old curves
    // in white, the frames, then each wave as its phase moves.
    void StepForward(bool gridOn, int endType);
    void StepBackward(bool gridOn, int endType);

    // The step a held run takes, in the model's run direction.
    void RunStep(bool gridOn, int endType);

    // Restarts the waves for an end type and repaints.
    void ApplyEndType(bool gridOn, int endType);

    // The lower plot after the grid box changed.
    void ShowGrid(bool gridOn, int endType);

    // Where the seven node labels stand, relative to the lower plot's
    // top-left corner: just under the plot, right of their node lines, in
    // the order XQuarter, XHalf, XThreeQuarters (the fixed end's labels),
    // then XEighth, XThreeEighths, XFiveEighths, XSevenEighths (the open end's).
    static constexpr int LabelCount = 7;
    std::array<Point, LabelCount> NodeLabelPlaces() const;

private:
    void DrawCurve(PlotPicture &picture, const std::array<int, WaveTable::Columns> &rows, Color color);
    void DrawFrame(PlotPicture &picture);
    void EraseCurves();
    void Step(bool forward, bool gridOn, int endType);

    WaveModel model_;
    Color face_;
    // On the heap, so that moving the plots never moves the pixels a shell shows.
    std::unique_ptr<PlotPicture> upper_;
    std::unique_ptr<PlotPicture> lower_;
};
