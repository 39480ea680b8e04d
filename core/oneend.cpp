#include "oneend.h"

#include "slowmotion.h"
#include "stepssincestart.h"

#include <algorithm>
#include <numbers>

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

int OneEnd::EighthColumn(int eighths) const
{
    return model_.PlotWidth() - eighths * model_.PlotWidth() / 16;
}

double OneEnd::WaveAmplitude() const
{
    return double(model_.MidY()) * 0.023 * 255.0 * 0.25 / std::numbers::pi;
}

namespace {

// The table's 255 samples span two turns, so sample 255 is sample 0 again;
// in twentieths of a step, a sample is 40 / 5100 turns.
constexpr std::int64_t TableTurns = 8 * 255 * SlowMotion::Parts;

int SampleIndex(int phase, int x)
{
    return x == 0 ? phase : (phase + x - 1) % WaveTable::Size;
}

// The table's angle at a column, part of a step from one phase to the next,
// over TableTurns: the shorter way round between the two samples.
std::int64_t TableAngle(int phase, int next, int x, int part)
{
    const int whole = SampleIndex(phase, x);
    int toward = (SampleIndex(next, x) - whole) % 255;
    if (toward > 127)
        toward -= 255;
    else if (toward < -127)
        toward += 255;
    return 8 * (std::int64_t(2 * SlowMotion::Parts) * whole + 2 * std::int64_t(part) * toward);
}

} // namespace

// Red's row is the sine at the table's angle, blue's too; blue's angle grows
// with the steps and red's shrinks, so red's pointer is mirrored (half a turn
// less its angle, the same sine) and both turn the same way.
Experiment::Pointers OneEnd::WavePointersAt(const Moment &moment, int column) const
{
    const State state = At(moment);
    const Fronts fronts = FrontsOf(state);
    const int mid = model_.MidY();
    const double amplitude = WaveAmplitude();
    Pointers pointers;
    if (column < std::max(0, fronts.red)) {
        const std::int64_t angle = TableAngle(state.phase1, WaveModel::Decrease(state.phase1), column, state.part);
        pointers.red = Pointer::AtTurn(TableTurns / 2 - angle, TableTurns, amplitude, mid - RedRow(state, fronts, column));
    }
    if (column >= std::min(fronts.blue, Columns)) {
        const std::int64_t angle = TableAngle(state.phase2, WaveModel::Increase(state.phase2), column, state.part);
        pointers.blue = Pointer::AtTurn(angle, TableTurns, amplitude, mid - BlueRow(state, fronts, column));
    }
    return pointers;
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
