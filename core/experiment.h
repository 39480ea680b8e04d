#pragma once

#include "envelope.h"
#include "pointer.h"
#include "wavetable.h"

#include <array>
#include <optional>
#include <vector>

// One experiment of the lesson: a rope, its two travelling waves and how a
// step moves them, given as rows and columns of the plots. The plots'
// drawing and every lesson part ask the experiment and nothing else; it
// never touches a pixel, and the drawing never knows which one it draws.
class Experiment
{
public:
    static constexpr int Columns = WaveTable::Columns;
    using Rows = std::array<int, Columns>;

    // Red has reached the columns left of red, blue those from blue on.
    struct Fronts
    {
        int red;
        int blue;

        bool operator==(const Fronts &) const = default;
    };
    // The waves everywhere, as without a formation.
    static constexpr Fronts Everywhere{Columns, 0};

    // A moment of the picture: so many whole steps before the current state,
    // and part twentieths of a step on from there toward the next state (see
    // SlowMotion), as slow motion and the time diagram ask for it.
    struct Moment
    {
        int stepsBack = 0;
        int part = 0;
    };

    virtual ~Experiment() = default;

    // The zero line's row in both plots; rows grow downward.
    virtual int MidRow() const = 0;
    // The lower plot's width, which the rope spans and the node lines follow.
    virtual int PlotWidth() const = 0;
    // Steps after which the waves are back where they were.
    virtual int CycleSteps() const = 0;

    // The rows at a moment as shown: each wave at rest where it has not
    // arrived. The sum is the rows of both waves added.
    virtual Rows RedRows(const Moment &moment) const = 0;
    virtual Rows BlueRows(const Moment &moment) const = 0;
    Rows SumRows(const Moment &moment) const;
    virtual Fronts FrontsAt(const Moment &moment) const = 0;
    // Both rows at one column, as the measuring point's time series reads a
    // cycle of moments without working out every column of each.
    struct ColumnRows
    {
        int red;
        int blue;
    };
    virtual ColumnRows RowsAt(const Moment &moment, int column) const = 0;

    // The waves' pointers at a column and a moment, from the same numbers
    // as their rows: each tip's height is its wave's displacement there, and
    // all turn counterclockwise once a period as time runs forward. A wave
    // that has not arrived has none. Green is red and blue head to tail,
    // or the one that has arrived.
    struct Pointers
    {
        std::optional<Pointer> red;
        std::optional<Pointer> blue;
        std::optional<Pointer> green;

        bool operator==(const Pointers &) const = default;
    };
    Pointers PointersAt(const Moment &moment, int column) const;
    // The column so many eighths of a wavelength from the reflecting end;
    // QuarterColumn(q) is EighthColumn(2 q).
    virtual int EighthColumn(int eighths) const = 0;
    // The longest a red or blue pointer gets, in pixels.
    virtual double WaveAmplitude() const = 0;

    // The node lines for an end setting, left to right, and how far each
    // lies from the reflecting end in quarter wavelengths.
    virtual std::vector<int> NodeColumns(int endType) const = 0;
    virtual std::vector<int> NodeQuartersFromEnd(int endType) const = 0;
    // The bound of the standing wave's sum over a cycle once it has formed.
    virtual Envelope SteadyEnvelope() const = 0;
    // Where the formed sum swings most, left to right, with the distance
    // from the reflecting end in quarter wavelengths.
    virtual std::vector<Envelope::Antinode> SteadyAntinodes() const = 0;
    // The column so many quarter wavelengths from the reflecting end, as
    // the labels name it.
    virtual int QuarterColumn(int quarters) const = 0;
    // Quarter wavelengths across the plot.
    virtual int QuartersInPlot() const = 0;

    // The measuring point's time diagram: TimeSamples samples spread over
    // one period of what the point does, newest first; sample 0 is the
    // moment now.
    static constexpr int TimeSamples = 86;
    virtual ColumnRows SampleAt(const Moment &now, int column, int sample) const = 0;

    // Starts the waves again for an end setting: from a rope at rest, or as
    // the endless waves.
    virtual void Start(int endType, bool fromRest) = 0;
    virtual void StepForward() = 0;
    virtual void StepBack() = 0;
    // False at rest, where a step back has nothing left to undo.
    virtual bool CanStepBack() const = 0;

    // Net forward steps since the start, round the cycle: 0 to CycleSteps - 1.
    virtual int StepsInCycle() const = 0;
    // Steps since rest while the waves start from rest; none otherwise.
    virtual std::optional<int> StepsSinceRest() const = 0;

    // The direction a held run takes.
    virtual bool RunForward() const = 0;
    virtual void SetRunForward(bool forward) = 0;

protected:
    // Red and blue only; PointersAt adds green.
    virtual Pointers WavePointersAt(const Moment &moment, int column) const = 0;

public:
    // The rows the picture has just drawn, for an experiment that keeps them.
    virtual void Drawn(const Rows &red, const Rows &blue) = 0;
};
