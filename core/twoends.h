#pragma once

#include "eigenmode.h"
#include "experiment.h"

#include <cstdint>
#include <optional>

// "Zwei Enden": a rope of the plots' full width between two ends, in one of
// its modes. Red runs right and blue left, each with the amplitude of the
// described waves, and both reflect into each other at the ends, so their
// sum is the standing wave. Rows come from the closed form at every moment,
// in-between states included, so they never drift.
class TwoEnds : public Experiment
{
public:
    // The rope's length in columns: the right end lies just past the last
    // column, at the end bar, the left one on the first.
    static constexpr int Length = Columns;
    // Steps a period of the fundamental between equal ends takes: at 40 ms
    // a step, 4 s. Between unequal ends it takes twice as many.
    static constexpr int FundamentalSteps = 100;

    TwoEnds(int midY, int plotWidth, const Eigenmode &mode);
    // Each wave's amplitude in pixels for a plot with this zero line: the
    // wave table's, as "Ein Ende" draws both waves.
    static double WaveAmplitude(int midY);

    const Eigenmode &Mode() const { return mode_; }
    // A new mode, or new ends, from the mode's start.
    void SetMode(const Eigenmode &mode);

    int MidRow() const override { return midY_; }
    int PlotWidth() const override { return plotWidth_; }
    // One period of the fundamental of the ends: every mode is whole there.
    static int CycleStepsOf(const Eigenmode &mode) { return FundamentalSteps * (mode.EqualEnds() ? 1 : 2); }
    int CycleSteps() const override { return CycleStepsOf(mode_); }
    Rows RedRows(const Moment &moment) const override;
    Rows BlueRows(const Moment &moment) const override;
    Fronts FrontsAt(const Moment &) const override { return Everywhere; }
    ColumnRows RowsAt(const Moment &moment, int column) const override;
    std::vector<int> NodeColumns(int endType) const override;
    std::vector<int> NodeQuartersFromEnd(int endType) const override;
    Envelope SteadyEnvelope() const override;
    std::vector<Envelope::Antinode> SteadyAntinodes() const override;
    int QuarterColumn(int quarters) const override;
    int QuartersInPlot() const override { return mode_.QuartersInRope(); }
    int EighthColumn(int eighths) const override;
    double WaveAmplitude() const override { return amplitude_; }
    // One period of the mode.
    ColumnRows SampleAt(const Moment &now, int column, int sample) const override;
    // The right end is endType; the waves always start as the endless ones.
    void Start(int endType, bool fromRest) override;
    void StepForward() override;
    void StepBack() override;
    bool CanStepBack() const override { return true; }
    int StepsInCycle() const override { return steps_; }
    std::optional<int> StepsSinceRest() const override { return std::nullopt; }
    bool RunForward() const override { return runForward_; }
    void SetRunForward(bool forward) override { runForward_ = forward; }
    void Drawn(const Rows &, const Rows &) override {}

protected:
    // At the rows' own angles; blue's is mirrored (half a turn less it, the
    // same sine), so that both turn the same way.
    Pointers WavePointersAt(const Moment &moment, int column) const override;

private:
    int CycleFactor() const { return mode_.EqualEnds() ? 1 : 2; }
    // Angles are whole numbers over one denominator, in turns; time is in
    // twentieths of a step, sample shares of a period in 86ths.
    struct Angle
    {
        std::int64_t numerator;
        std::int64_t denominator;
    };
    Angle RedAngle(int column, std::int64_t twentieths, int sample) const;
    Angle BlueAngle(int column, std::int64_t twentieths, int sample) const;
    int Row(const Angle &angle) const;
    std::int64_t Twentieths(const Moment &moment) const;
    // Quarter wavelengths from the right end whose lines are nodes (even for
    // a fixed end) or antinodes, inside the rope or on it, left to right.
    std::vector<int> Quarters(int rightEnd, bool nodes, bool withEnds) const;

    Eigenmode mode_;
    int midY_;
    int plotWidth_;
    double amplitude_;
    int steps_ = 0;
    bool runForward_ = false;
    mutable std::optional<Envelope> envelope_;
};
