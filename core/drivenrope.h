#pragma once

#include "exciterchoice.h"
#include "experiment.h"
#include "twoends.h"

#include <cstdint>
#include <optional>

// "Erreger": the rope between two ends, at rest at the start, its left end
// moved up and down at the exciter's frequency. Red is the sum of every wave
// running right, blue of every wave running left: each round trip reflects
// at the right end as its type says and at the driven end as at a fixed one,
// and loses the damping's share there. The rope is the sum of the waves that
// have arrived, in closed form (a geometric series), so rows never drift, back
// steps undo the build-up exactly and a picture costs the same after any
// number of round trips.
class DrivenRope : public Experiment
{
public:
    // The rope spans the plot: the right end just past the last column.
    static constexpr int Length = Columns;
    // Time in 640ths of a step: the waves move a column in 125 of them (5.12
    // columns a step), a slow run's twentieth is 32.
    static constexpr int TicksPerStep = 640;
    static constexpr int TicksPerColumn = 125;
    // A round trip, 2 L / v.
    static constexpr int RoundTripSteps = 100;
    static constexpr std::int64_t RoundTripTicks = std::int64_t(RoundTripSteps) * TicksPerStep;
    // There is no cycle; a forward run past this many steps goes back a
    // whole number of the exciter's periods, where the build-up has long
    // been complete to the last bit, so the picture goes on unchanged.
    static constexpr int LongRunSteps = 1000000;
    static constexpr int LongRunWrap = 200000;

    // One wave's complex amplitude at a column and a moment: its imaginary
    // part is the wave's displacement now, in pixels up, and it turns once an
    // exciter period; its length is how far that wave swings.
    struct Phasor
    {
        double re = 0;
        double im = 0;

        bool operator==(const Phasor &) const = default;
    };
    struct Phasors
    {
        Phasor red;
        Phasor blue;
    };

    // The exciter is clamped into its range for these ends.
    DrivenRope(int midY, int plotWidth, int rightEnd, const ExciterChoice &exciter);
    // New ends or a new exciter: again from rest.
    void Set(int rightEnd, const ExciterChoice &exciter);

    int RightEnd() const { return rightEnd_; }
    const ExciterChoice &Exciter() const { return exciter_; }
    bool EqualEnds() const;

    // The left end's stroke, in pixels: the damping's share of one wave's
    // amplitude, so the standing wave at an eigenfrequency reaches twice it.
    double Stroke() const { return stroke_; }
    // The largest swing of the rope (half of it, in pixels) in the steady
    // state and with the round trips that have arrived by the moment.
    double SteadyAmplitude() const;
    double AmplitudeNow() const { return AmplitudeAt({}); }
    double AmplitudeAt(const Moment &moment) const;
    // Both waves' phasors at a column, the arrived round trips summed.
    Phasors PhasorsAt(const Moment &moment, int column) const;

    // The steady largest swing for a rope with these ends and this exciter,
    // as SteadyAmplitude gives it, for the resonance curve.
    static double SteadyAmplitudeOf(int midY, int rightEnd, const ExciterChoice &exciter);

    int MidRow() const override { return midY_; }
    int PlotWidth() const override { return plotWidth_; }
    int CycleSteps() const override { return LongRunSteps; }
    Rows RedRows(const Moment &moment) const override;
    Rows BlueRows(const Moment &moment) const override;
    Fronts FrontsAt(const Moment &moment) const override;
    ColumnRows RowsAt(const Moment &moment, int column) const override;
    // The steady standing wave's lines: nodes m λ/2 from a fixed right end,
    // (2m - 1) λ/4 from an open one, inside the rope.
    std::vector<int> NodeColumns(int endType) const override;
    std::vector<int> NodeQuartersFromEnd(int endType) const override;
    Envelope SteadyEnvelope() const override;
    std::vector<Envelope::Antinode> SteadyAntinodes() const override;
    int QuarterColumn(int quarters) const override;
    int QuartersInPlot() const override;
    int EighthColumn(int eighths) const override;
    // One wave's, as both ends' ropes have it: the most a wave's round trips
    // sum to at the stroke the damping gives.
    double WaveAmplitude() const override { return TwoEnds::WaveAmplitude(midY_); }
    // Twelve exciter periods, no fewer than 100 steps and no more than 800.
    ColumnRows SampleAt(const Moment &now, int column, int sample) const override;
    // From rest with that right end, whatever fromRest says.
    void Start(int endType, bool fromRest) override;
    void StepForward() override;
    void StepBack() override;
    bool CanStepBack() const override { return steps_ > 0; }
    int StepsInCycle() const override { return steps_; }
    std::optional<int> StepsSinceRest() const override { return steps_; }
    bool RunForward() const override { return runForward_; }
    void SetRunForward(bool forward) override { runForward_ = forward; }
    void Drawn(const Rows &, const Rows &) override {}

protected:
    // The phasors themselves: their imaginary parts give the rows.
    Pointers WavePointersAt(const Moment &moment, int column) const override;

private:
    // The column so many 2 fs of columns from the right end, rounded.
    int ColumnFromEnd(std::int64_t distance) const;
    std::int64_t Ticks(const Moment &moment) const;
    // One wave, delay ticks after the exciter, at time ticks: its arrived
    // round trips summed.
    Phasor Wave(std::int64_t ticks, std::int64_t delay) const;
    Phasor Red(std::int64_t ticks, int column) const;
    Phasor Blue(std::int64_t ticks, int column) const;
    Phasors At(std::int64_t ticks, int column) const;
    int Row(double value) const;
    // The steady swing at a column, over s / |1 − z|.
    double SteadySwingAt(int column) const;
    // A quarter wavelength is this over the frequency, in columns.
    std::int64_t QuarterNumerator() const;
    std::vector<int> Quarters(int endType, bool nodes) const;

    int midY_;
    int plotWidth_;
    int rightEnd_ = 0;
    ExciterChoice exciter_;
    double stroke_ = 0;
    // The exciter's angle is frequency · ticks over this, in turns.
    std::int64_t turns_ = 1;
    // ρ e^(−2πiωT): what a round trip does to a wave; and 1 / (1 − z).
    Phasor z_;
    Phasor inverse_;
    int steps_ = 0;
    bool runForward_ = false;
    mutable std::optional<Envelope> envelope_;
};
