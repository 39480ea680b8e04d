#include "oneend.h"

#include "slowmotion.h"
#include "stepssincestart.h"

#include <algorithm>

OneEnd::OneEnd(int midY, int plotWidth, int endType)
    : model_(midY, plotWidth, endType), startPhase2_(model_.Phase2())
{
}

OneEnd::OneEnd(const WaveModel &model) : model_(model), startPhase2_(model.Phase2())
{
}

OneEnd::State OneEnd::At(const Moment &moment) const
{
    State state{model_.Phase1(), model_.Phase2(), moment.part, std::nullopt};
    if (formation_)
        state.formationSteps = formation_->Steps() - moment.stepsBack;
    // Back as a backward step goes, wraps included.
    for (int k = 0; k < moment.stepsBack; ++k) {
        state.phase1 = WaveModel::Increase(state.phase1);
        state.phase2 = WaveModel::Decrease(state.phase2);
    }
    return state;
}

Experiment::Fronts OneEnd::FrontsAt(const Moment &moment) const
{
    return FrontsOf(At(moment));
}

Experiment::Fronts OneEnd::FrontsOf(const State &state) const
{
    if (!state.formationSteps)
        return Everywhere;
    const int steps = *state.formationSteps;
    if (steps < 0)
        return {0, Columns};
    const Fronts whole = Formation::At(steps, state.phase1, state.phase2, startPhase2_, Columns);
    const Fronts next = Formation::At(steps + 1, WaveModel::Decrease(state.phase1),
                                      WaveModel::Increase(state.phase2), startPhase2_, Columns);
    return Formation::Between(whole, next, state.part, SlowMotion::Parts);
}

Experiment::Rows OneEnd::WaveRows(const Moment &moment, RowOf row) const
{
    const State state = At(moment);
    const Fronts fronts = FrontsOf(state);
    Rows rows{};
    for (int x = 0; x < Columns; ++x)
        rows[x] = (this->*row)(state, fronts, x);
    return rows;
}

Experiment::Rows OneEnd::RedRows(const Moment &moment) const
{
    return WaveRows(moment, &OneEnd::RedRow);
}

Experiment::Rows OneEnd::BlueRows(const Moment &moment) const
{
    return WaveRows(moment, &OneEnd::BlueRow);
}

Experiment::ColumnRows OneEnd::RowsAt(const Moment &moment, int column) const
{
    const State state = At(moment);
    const Fronts fronts = FrontsOf(state);
    return {RedRow(state, fronts, column), BlueRow(state, fronts, column)};
}

int OneEnd::RedRow(const State &state, const Fronts &fronts, int x) const
{
    // Ahead of its front the rope is at rest.
    if (x >= std::max(0, fronts.red))
        return model_.MidY();
    const WaveTable &table = model_.Table();
    const int whole = table.Row(state.phase1, x);
    return state.part == 0 ? whole : Between(whole, table.Row(WaveModel::Decrease(state.phase1), x), state.part);
}

int OneEnd::BlueRow(const State &state, const Fronts &fronts, int x) const
{
    if (x < std::min(fronts.blue, Columns))
        return model_.MidY();
    const WaveTable &table = model_.Table();
    const int whole = table.Row(state.phase2, x);
    return state.part == 0 ? whole : Between(whole, table.Row(WaveModel::Increase(state.phase2), x), state.part);
}

int OneEnd::Between(int whole, int next, int part)
{
    // Rows are never negative, so adding half rounds to the nearest.
    return (whole * (SlowMotion::Parts - part) + next * part + SlowMotion::Parts / 2) / SlowMotion::Parts;
}

std::vector<int> OneEnd::NodeColumns(int endType) const
{
    return model_.Lines().ForEndType(endType);
}

std::vector<int> OneEnd::NodeQuartersFromEnd(int endType) const
{
    return model_.NodeQuartersFromEnd(endType);
}

Envelope OneEnd::SteadyEnvelope() const
{
    const std::optional<int> cycle = Envelope::CycleOf(model_);
    if (!cycle)
        return Envelope::Of(model_);
    for (const KnownEnvelope &known : envelopes_) {
        if (known.midY == model_.MidY() && known.cycle == *cycle)
            return known.envelope;
    }
    if (envelopes_.size() >= KnownEnvelopes)
        envelopes_.clear();
    envelopes_.push_back({model_.MidY(), *cycle, Envelope::Of(model_)});
    return envelopes_.back().envelope;
}

std::vector<Envelope::Antinode> OneEnd::SteadyAntinodes() const
{
    return SteadyEnvelope().Antinodes(model_.PlotWidth());
}

int OneEnd::QuarterColumn(int quarters) const
{
    // Two wavelengths span the plot.
    return model_.PlotWidth() - quarters * model_.PlotWidth() / 8;
}

Experiment::ColumnRows OneEnd::SampleAt(const Moment &now, int column, int sample) const
{
    static_assert(TimeSamples == WaveModel::CycleSteps);
    return RowsAt({now.stepsBack + sample, now.part}, column);
}

void OneEnd::Start(int endType, bool fromRest)
{
    model_.ApplyEndType(endType);
    startPhase2_ = model_.Phase2();
    if (fromRest)
        formation_.emplace();
    else
        formation_.reset();
}

void OneEnd::StepForward()
{
    model_.StepForward();
    if (formation_)
        formation_->Forward();
}

void OneEnd::StepBack()
{
    model_.StepBackward();
    if (formation_)
        formation_->Backward();
}

bool OneEnd::CanStepBack() const
{
    return !formation_ || !formation_->AtRest();
}

int OneEnd::StepsInCycle() const
{
    return StepsSinceStart(model_.Phase1());
}

std::optional<int> OneEnd::StepsSinceRest() const
{
    if (!formation_)
        return std::nullopt;
    return formation_->Steps();
}

void OneEnd::Drawn(const Rows &red, const Rows &blue)
{
    for (int x = 0; x < Columns; ++x) {
        model_.SetSum(x, red[x]);
        model_.AddToSum(x, blue[x]);
    }
}
