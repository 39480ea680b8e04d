#pragma once

#include "dashedenvelope.h"
#include "drivenrope.h"
#include "endtype.h"
#include "envelope.h"
#include "exciterchoice.h"
#include "formation.h"
#include "lessonoptions.h"
#include "measuringpoint.h"
#include "oneend.h"
#include "plotpicture.h"
#include "pointerdrawing.h"
#include "probemarker.h"
#include "resonancecurve.h"
#include "slowmotion.h"
#include "timeplot.h"
#include "trace.h"
#include "twoends.h"
#include "twoendschoice.h"
#include "wavemodel.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

// An experiment and the two plots' pictures it is drawn into: the upper
// plot with the red and the blue wave, the lower one with their green sum
// and, with the grid on, the node lines. Every drawing rule of the plots is
// here, and what it draws it asks the experiment (see Experiment). A shell
// passes in what its controls say (grid box, end type, the lesson strip's
// choices), shows the pictures and tells when it has painted them. With
// the lesson options plain, the tempo 1× and the picture on a whole state,
// every routine draws exactly as the plain plots always have.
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

    // The experiment drawn: "Ein Ende", or "Zwei Enden" once chosen.
    const Experiment &CurrentExperiment() const { return *experiment_; }
    Experiment &CurrentExperiment() { return *experiment_; }
    // "Ein Ende"'s own model, for what only it has (phases, table, node
    // lines); its shells and tests read and step it directly.
    const WaveModel &Model() const { return oneEnd_->Model(); }
    WaveModel &Model() { return oneEnd_->Model(); }
    PlotPicture &Upper() { return *upper_; }
    PlotPicture &Lower() { return *lower_; }
    const PlotPicture &Upper() const { return *upper_; }
    const PlotPicture &Lower() const { return *lower_; }
    // The measuring point's time diagram, the size of the lower plot; drawn
    // while the point is shown, and made when first asked for, since most
    // starts never show it.
    PlotPicture &Time() { return TimePicture(); }
    const PlotPicture &Time() const { return TimePicture(); }
    Color Face() const { return face_; }

    // A shell painting a picture sets its brush to the face colour, so
    // frames drawn from then on clear the plot.
    void Painted(PlotPicture &picture) { picture.Canvas().SetBrushColor(face_); }

    // The plain curves at a phase of "Ein Ende"'s table, written into its
    // model's sum as they are drawn.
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

    // The step a held run takes, in the experiment's run direction.
    void RunStep(bool gridOn, int endType);

    // A run's tick at the tempo: at 1× from a whole state it is RunStep;
    // slower, it moves the picture part of a step (see SlowMotion).
    void RunTick(bool gridOn, int endType);

    // What the lesson strip shows; switching the trace off clears it. The
    // shell repaints afterwards.
    void SetOptions(const LessonOptions &options);
    const LessonOptions &Options() const { return options_; }

    // The tempo as a divisor of the normal speed; anything but 1, 4 or 10
    // is ignored.
    void SetTempo(int divisor);
    int Tempo() const { return tempo_; }

    // Twentieths of a step past the whole state toward its forward neighbour.
    int Part() const { return slow_.Part(); }
    const Trace &SumTrace() const { return trace_; }

    // The envelope of the current end type and its antinodes, left to right.
    Envelope CurrentEnvelope() const { return experiment_->SteadyEnvelope(); }
    std::vector<Envelope::Antinode> Antinodes() const;

    // "Zwei Enden" on, with its left end and mode, or off for "Ein Ende".
    // Every change starts the waves again from the mode's start and
    // repaints; "Ein Ende" comes back as it was left, forming or not. With
    // the choice's exciter the left end is driven, in effect fixed, and the
    // rope starts at rest at every change; the choice keeps its left end and
    // mode for the exciter switched off.
    void SetTwoEnds(std::optional<TwoEndsChoice> choice, bool gridOn, int endType);
    std::optional<TwoEndsChoice> TwoEndsChosen() const;
    // The mode shown, with endType as its right end; none in "Ein Ende".
    // With the exciter, the chosen mode between the ends in effect.
    std::optional<Eigenmode> Mode(int endType) const;
    // "Erreger": on only in "Zwei Enden" with the exciter chosen.
    std::optional<ExciterChoice> Exciter() const;
    // The mode the exciter drives at one of the ends' eigenfrequencies, with
    // endType as the right end ("f₂ = 2 · f₁"); none off them.
    std::optional<Eigenmode> ResonantMode(int endType) const;
    // The resonance curve with the frequency and the amplitude now, the
    // size of the time diagram; drawn with every picture while the exciter
    // is on, and made when first asked for. Its peaks' labels, n = 1, 2, ….
    PlotPicture &Resonance() { return ResonancePicture(); }
    const PlotPicture &Resonance() const { return ResonancePicture(); }
    // textWidth keeps a label of that width inside the picture.
    std::vector<ResonanceCurve::Peak> ResonancePeaks(int textWidth = 0) const;
    // "Zeitraffer": with the exciter, a run's tick moves four times as far
    // as the tempo says; without it, as ever.
    static constexpr int FastFactor = 4;
    void SetFastForward(bool on) { fastForward_ = on; }
    bool FastForward() const { return fastForward_; }
    // The rope's largest swing now over the steady one: 0 at rest, about 1
    // once settled; 0 without the exciter.
    double AmplitudeShare() const;
    // What "Ton" plays: the exciter's pitch while it is on, else the mode's
    // with endType as its right end; 0 in "Ein Ende".
    double ToneHz(int endType) const;
    // Milliseconds between a run's pictures: the described beat in "Ein
    // Ende"; "Zwei Enden" runs smoother, as its fast modes need.
    static constexpr int OneEndInterval = 100;
    static constexpr int TwoEndsInterval = 40;
    int RunInterval() const { return twoEndsOn_ ? TwoEndsInterval : OneEndInterval; }
    // "Zwei Enden"'s node labels (none in "Ein Ende", whose seven stay as
    // they are): where each stands, as NodeLabelPlaces, and its distance
    // from the right end in quarter wavelengths (Envelope::WavelengthText).
    struct NodeLabel
    {
        Point place;
        int quartersFromEnd;
    };
    std::vector<NodeLabel> ModeNodeLabels(int endType) const;

    // "Aufbau": on, the waves start again from a rope at rest at the end
    // type's start; off, they start again as the endless waves. Repaints.
    // Only "Ein Ende" forms; in "Zwei Enden" it is left alone.
    void SetFormation(bool on, bool gridOn, int endType);
    bool FormationOn() const { return experiment_->StepsSinceRest().has_value(); }
    // Steps since rest, 0 without a formation.
    int FormationSteps() const { return experiment_->StepsSinceRest().value_or(0); }
    // Where the fronts stand in the picture now; without a formation the
    // waves are everywhere.
    Experiment::Fronts Fronts() const;
    // A backward run at rest has nothing left to undo: the shell ends it.
    bool RunStopsHere() const;

    // "Messpunkt": the column of the measuring point, or none. Repaint after.
    void SetProbe(std::optional<int> column);
    std::optional<int> Probe() const { return probe_; }
    // Where a pointer at column places the point: on the plot, and on a
    // node line of the end type or an antinode if one is near.
    int ProbePlace(int column, int endType) const;
    // Where a column lies from the reflecting end, in the wavelengths shown,
    // and where a key moves the point from a column.
    MeasuringPoint::Place PlaceOf(int column) const;
    int ProbeMoved(int column, MeasuringPoint::Move move) const;
    // Displacements up from the zero line, in pixels, as shown.
    using Displacements = ProbeMarker::Displacements;
    Displacements ProbeDisplacements() const;
    // The point over the last period, newest first, at the same part of a
    // step as the picture now: in "Ein Ende" a sample a step over its cycle.
    using Series = std::array<Displacements, Experiment::TimeSamples>;
    Series TimeSeries() const;
    MeasuringPoint::Swing ProbeSwing() const;
    // Columns between two samples of the time diagram: a cycle fills it.
    static constexpr int TimeColumnsPerStep = TimePlot::ColumnsPerStep;

    // "Zeiger": the waves' pointers along the rope, red and blue in the upper
    // plot, green in the lower one, each wave's only while it is shown; with
    // the measuring point also the pointer diagram. The shell repaints after.
    void SetPointers(bool on) { pointers_ = on; }
    bool PointersOn() const { return pointers_; }
    // Pointers along the rope at least so many of the plots' pixels apart,
    // as a shell showing the plots small asks; 0 for every place.
    void SetPointerSpacing(int pixels) { pointerSpacing_ = std::max(0, pixels); }
    int PointerSpacing() const { return pointerSpacing_; }
    // Pointers along the rope stand at least so many screen pixels apart.
    static constexpr int PointerScreenSpacing = 8;
    // That spacing in the plots' pixels for plots shown at so many screen
    // pixels per plot pixel: at the designed size and larger every place
    // the rule gives, smaller fewer; 0 for a scale not yet known.
    static int PointerSpacingFor(double screenPixelsPerPlotPixel);
    // The spacing for the plots as shown now; true when it changed. Set
    // before the plots are painted anew.
    bool SetShownScale(double screenPixelsPerPlotPixel);
    // Where the pointers stand: every eighth of a wavelength from the
    // reflecting end and, with the grid, on the node and antinode lines,
    // only where a pointer's circle stays inside its plot, at least
    // minSpacing columns apart (the lines first, then the quarters).
    struct PointerPlaces
    {
        std::vector<int> upper;
        std::vector<int> lower;
    };
    PointerPlaces PointerColumns(bool gridOn, int endType, int minSpacing) const;
    // The pointers at a column at the picture's moment, and at the measuring point.
    Experiment::Pointers PointersAt(int column) const { return experiment_->PointersAt(Now(), column); }
    Experiment::Pointers ProbePointers() const { return PointersAt(probe_.value_or(0)); }
    // The pointer diagram at the measuring point: a square the plots' height,
    // its zero line on the time diagram's row; drawn with every picture
    // while the point and the pointers are shown, and made when first asked
    // for. A shell puts it right of the time diagram, whose present moment
    // is its last column.
    PlotPicture &PointerDiagram() { return PointerPicture(); }
    const PlotPicture &PointerDiagram() const { return PointerPicture(); }

    // The rows the picture shows now, as drawn: the red wave, the blue wave
    // and the sum in the lower plot.
    using Rows = Experiment::Rows;
    Rows ShownRows1() const;
    Rows ShownRows2() const;
    Rows ShownSumRows() const;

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

    // Where an antinode's label of the given width stands: like a node
    // label, just right of its column in the row under the plot, and kept
    // inside the plot. Antinodes and nodes alternate every eighth of the
    // plot, so the labels take turns without meeting.
    Point AntinodeLabelPlace(int column, int textWidth) const;

    // The colours the lesson strip adds: the envelope (and the antinodes'
    // labels) dark magenta, more than 5:1 against the face; the trace a pale
    // green that stays behind the sum.
    static constexpr Color EnvelopeColor = DashedEnvelope::EnvelopeColor;
    static constexpr Color TraceColor{176, 216, 176};
    // The envelope's dash: so many columns drawn, so many left out.
    static constexpr int DashLength = DashedEnvelope::DashLength;
    // The measuring point's marker, and its bars' width and spacing.
    static constexpr Color ProbeColor = ProbeMarker::MarkerColor;
    static constexpr int BarWidth = ProbeMarker::BarWidth;
    // The plots' colours as layers, lowest first, as they are drawn over one
    // another: the trace, the black frame and lines, the envelope, then the
    // red and the blue wave and on top the sum. A picture shown smaller than
    // its pixels keeps the highest layer of each block (see ShrunkPixels).
    static constexpr std::array<Color, 6> Layers{TraceColor, clBlack, EnvelopeColor, clRed, clBlue, clGreen};

private:
    // The picture's moment: the current state, part of a step on.
    Experiment::Moment Now() const { return {0, slow_.Part()}; }
    struct WavesToDraw
    {
        bool red;
        bool blue;
        bool erase; // in white
    };
    // The curves at the picture's moment, worked out once for each drawing.
    struct ShownCurves
    {
        Rows red;
        Rows blue;
        Rows sum;
        Experiment::Fronts fronts;
    };
    ShownCurves ShownNow() const;
    void DrawWaves(PlotPicture &picture, const ShownCurves &shown, WavesToDraw which);
    void DrawProbe(PlotPicture &picture, bool withBars);
    void DrawTime();
    void DrawResonance();
    void DrawPointerDiagram();
    // The pointers of the waves shown along the rope, in the upper plot or
    // the lower one, in white to erase them.
    void DrawPointers(PlotPicture &picture, bool lower, bool erase);
    // The time diagram and the resonance curve, as far as they are shown.
    void DrawDiagrams();
    // Equal ends in effect with the exciter: the driven end is fixed.
    static bool DrivenEqualEnds(int endType) { return endType != EndType::Open; }
    void DrawCurve(PlotPicture &picture, const Rows &rows, Color color);
    void DrawFrame(PlotPicture &picture);
    void Step(bool forward, bool gridOn, int endType);
    // Whether the picture is the plain one, where a run at 1× moves by whole steps.
    bool PlainPicture() const { return options_.Plain() && slow_.Part() == 0 && !FormationOn() && !probe_; }
    void EraseShown(const ShownCurves &shown);
    void DrawShown(const ShownCurves &shown);
    void DrawLower(const ShownCurves &shown);

    // Kept on the heap with the pointer below, so that a move keeps both.
    std::unique_ptr<OneEnd> oneEnd_;
    std::unique_ptr<TwoEnds> twoEnds_; // made when first chosen
    std::unique_ptr<DrivenRope> driven_; // made when the exciter is first chosen
    std::unique_ptr<ResonanceCurve> curve_; // with it
    Experiment *experiment_;
    bool twoEndsOn_ = false;
    std::optional<ExciterChoice> exciter_; // on with "Zwei Enden" only
    bool fastForward_ = false;
    bool oneEndFormed_ = false; // whether "Ein Ende" formed when it was left
    Color face_;
    // On the heap, so that moving the plots never moves the pixels a shell shows.
    std::unique_ptr<PlotPicture> upper_;
    std::unique_ptr<PlotPicture> lower_;
    PlotPicture &TimePicture() const;
    mutable std::unique_ptr<PlotPicture> time_;
    PlotPicture &ResonancePicture() const;
    mutable std::unique_ptr<PlotPicture> resonance_;
    PlotPicture &PointerPicture() const;
    mutable std::unique_ptr<PlotPicture> pointerDiagram_;
    bool pointers_ = false;
    int pointerSpacing_ = 0;
    // The lower frame's last lines, which the pointers along the rope follow.
    bool linesGrid_ = false;
    int linesEnd_ = EndType::Fixed;
    LessonOptions options_;
    std::optional<int> probe_;
    int tempo_ = 1;
    SlowMotion slow_;
    Trace trace_;
};
