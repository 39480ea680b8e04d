#pragma once

#include "experiment.h"
#include "formation.h"
#include "wavemodel.h"

#include <optional>
#include <vector>

// "Ein Ende": the described model, a rope with one reflecting end, and its
// formation from rest, with the integer table's exact rows.
class OneEnd : public Experiment
{
public:
    OneEnd(int midY, int plotWidth, int endType);
    // The given model's state, without a formation.
    explicit OneEnd(const WaveModel &model);

    // The model itself, for what only this experiment has: its phases, its
    // table and its node lines.
    const WaveModel &Model() const { return model_; }
    WaveModel &Model() { return model_; }

    int MidRow() const override { return model_.MidY(); }
    int PlotWidth() const override { return model_.PlotWidth(); }
    int CycleSteps() const override { return WaveModel::CycleSteps; }
    Rows RedRows(const Moment &moment) const override;
    Rows BlueRows(const Moment &moment) const override;
    Fronts FrontsAt(const Moment &moment) const override;
    ColumnRows RowsAt(const Moment &moment, int column) const override;
    std::vector<int> NodeColumns(int endType) const override;
    std::vector<int> NodeQuartersFromEnd(int endType) const override;
    Envelope SteadyEnvelope() const override;
    std::vector<Envelope::Antinode> SteadyAntinodes() const override;
    int QuarterColumn(int quarters) const override;
    int QuartersInPlot() const override { return 8; }
    int EighthColumn(int eighths) const override;
    // The table's amplitude.
    double WaveAmplitude() const override;
    // A sample a step: the cycle's 86 steps are its samples.
    ColumnRows SampleAt(const Moment &now, int column, int sample) const override;
    void Start(int endType, bool fromRest) override;
    void StepForward() override;
    void StepBack() override;
    bool CanStepBack() const override;
    int StepsInCycle() const override;
    std::optional<int> StepsSinceRest() const override;
    bool RunForward() const override { return model_.RunForward(); }
    void SetRunForward(bool forward) override { model_.SetRunForward(forward); }
    // Written into the model's sum, as the plain plots always have.
    void Drawn(const Rows &red, const Rows &blue) override;

protected:
    // From the table's sample that gives the row: its angle, part of a step
    // on toward the next state's sample.
    Pointers WavePointersAt(const Moment &moment, int column) const override;

private:
    // A whole state of the model and its formation, part of a step on.
    struct State
    {
        int phase1;
        int phase2;
        int part;
        std::optional<int> formationSteps;
    };
    State At(const Moment &moment) const;
    Fronts FrontsOf(const State &state) const;
    int RedRow(const State &state, const Fronts &fronts, int x) const;
    int BlueRow(const State &state, const Fronts &fronts, int x) const;
    // Every column of one wave at the moment, by RedRow or BlueRow.
    using RowOf = int (OneEnd::*)(const State &, const Fronts &, int) const;
    Rows WaveRows(const Moment &moment, RowOf row) const;
    static int Between(int whole, int next, int part);

    WaveModel model_;
    std::optional<Formation> formation_;
    int startPhase2_ = 0; // the blue wave's phase at rest

    // The envelope stays while the cycle does, so it is worked out once per
    // cycle (see Envelope::CycleOf); a run meets one or two cycles.
    struct KnownEnvelope
    {
        int midY;
        int cycle;
        Envelope envelope;
    };
    static constexpr std::size_t KnownEnvelopes = 4;
    mutable std::vector<KnownEnvelope> envelopes_;
};
