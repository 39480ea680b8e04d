#include "twoends.h"

#include "endtype.h"
#include "slowmotion.h"
#include "turnsine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Columns of the wave table's two wavelengths, whose amplitude both waves keep.
constexpr double TableWavelength = WaveTable::Columns / 2.0;
// Over one denominator: a turn in 8ths for the start, 86ths for the time
// diagram's samples, and 2000ths of the fundamental's period per twentieth
// of a step (100 steps of 20) against 512ths of a turn per column (its
// wavelength is twice the rope).
constexpr std::int64_t TurnsDenominator = 8 * Experiment::TimeSamples * 1024000;
constexpr std::int64_t TimeNumerator = 512;
constexpr std::int64_t ColumnNumerator = 2000;
static_assert(SlowMotion::Parts * TwoEnds::FundamentalSteps * TimeNumerator
              == ColumnNumerator * 2 * TwoEnds::Length);

} // namespace

TwoEnds::TwoEnds(int midY, int plotWidth, const Eigenmode &mode)
    : mode_(mode), midY_(midY), plotWidth_(plotWidth), amplitude_(WaveAmplitude(midY))
{
}

double TwoEnds::WaveAmplitude(int midY)
{
    return double(midY) * 0.023 * TableWavelength * 2 * 0.25 / std::numbers::pi;
}

void TwoEnds::SetMode(const Eigenmode &mode)
{
    mode_ = mode;
    steps_ = 0;
    envelope_.reset();
}

void TwoEnds::Start(int endType, bool)
{
    SetMode(Eigenmode(mode_.LeftEnd(), endType == EndType::Open ? EndType::Open : EndType::Fixed, mode_.N()));
}

void TwoEnds::StepForward()
{
    steps_ = (steps_ + 1) % CycleSteps();
}

void TwoEnds::StepBack()
{
    steps_ = (steps_ + CycleSteps() - 1) % CycleSteps();
}

std::int64_t TwoEnds::Twentieths(const Moment &moment) const
{
    return std::int64_t(SlowMotion::Parts) * (steps_ - moment.stepsBack) + moment.part;
}

// Red runs toward the right end: its angle grows with the distance d from
// that end and with time, and it starts an eighth of a turn back, so that the
// first steps forward swell the mode to its full height. Blue is red
// reflected at the right end: the same angle mirrored in time, half a turn
// on at an open end.
TwoEnds::Angle TwoEnds::RedAngle(int column, std::int64_t twentieths, int sample) const
{
    const std::int64_t denominator = TurnsDenominator * CycleFactor();
    const std::int64_t d = Length - column;
    const std::int64_t scale = denominator / (std::int64_t(1024000) * CycleFactor());
    return {scale * mode_.Harmonic() * (ColumnNumerator * d + TimeNumerator * twentieths) - denominator / 8
                - sample * denominator / TimeSamples,
            denominator};
}

TwoEnds::Angle TwoEnds::BlueAngle(int column, std::int64_t twentieths, int sample) const
{
    const std::int64_t denominator = TurnsDenominator * CycleFactor();
    const std::int64_t d = Length - column;
    const std::int64_t scale = denominator / (std::int64_t(1024000) * CycleFactor());
    const std::int64_t reflection = mode_.RightEnd() == EndType::Open ? denominator / 2 : 0;
    return {scale * mode_.Harmonic() * (ColumnNumerator * d - TimeNumerator * twentieths) + denominator / 8
                + reflection + sample * denominator / TimeSamples,
            denominator};
}

int TwoEnds::Row(const Angle &angle) const
{
    return midY_ - int(std::nearbyint(amplitude_ * TurnSine::Of(angle.numerator, angle.denominator)));
}

Experiment::Rows TwoEnds::RedRows(const Moment &moment) const
{
    Rows rows{};
    const std::int64_t t = Twentieths(moment);
    for (int x = 0; x < Columns; ++x)
        rows[std::size_t(x)] = Row(RedAngle(x, t, 0));
    return rows;
}

Experiment::Rows TwoEnds::BlueRows(const Moment &moment) const
{
    Rows rows{};
    const std::int64_t t = Twentieths(moment);
    for (int x = 0; x < Columns; ++x)
        rows[std::size_t(x)] = Row(BlueAngle(x, t, 0));
    return rows;
}

Experiment::ColumnRows TwoEnds::RowsAt(const Moment &moment, int column) const
{
    return SampleAt(moment, column, 0);
}

Experiment::ColumnRows TwoEnds::SampleAt(const Moment &now, int column, int sample) const
{
    const std::int64_t t = Twentieths(now);
    return {Row(RedAngle(column, t, sample)), Row(BlueAngle(column, t, sample))};
}

std::vector<int> TwoEnds::Quarters(int rightEnd, bool nodes, bool withEnds) const
{
    const int quarters = Eigenmode(mode_.LeftEnd(), rightEnd, mode_.N()).QuartersInRope();
    // A fixed end is a node, so nodes lie an even number of quarters from it.
    const int parity = (rightEnd == EndType::Open) == nodes ? 1 : 0;
    std::vector<int> found;
    for (int q = quarters; q >= 0; --q) {
        if (q % 2 == parity && (withEnds || (q > 0 && q < quarters)))
            found.push_back(q);
    }
    return found;
}

Experiment::Pointers TwoEnds::WavePointersAt(const Moment &moment, int column) const
{
    const std::int64_t t = Twentieths(moment);
    const Angle red = RedAngle(column, t, 0);
    const Angle blue = BlueAngle(column, t, 0);
    return {Pointer::AtTurn(red.numerator, red.denominator, amplitude_, midY_ - Row(red)),
            Pointer::AtTurn(blue.denominator / 2 - blue.numerator, blue.denominator, amplitude_, midY_ - Row(blue)),
            std::nullopt};
}

int TwoEnds::EighthColumn(int eighths) const
{
    const int inRope = mode_.QuartersInRope();
    return (2 * Length * (2 * inRope - eighths) + 2 * inRope) / (4 * inRope);
}

int TwoEnds::QuarterColumn(int quarters) const
{
    const int inRope = mode_.QuartersInRope();
    return (2 * Length * (inRope - quarters) + inRope) / (2 * inRope);
}

std::vector<int> TwoEnds::NodeQuartersFromEnd(int endType) const
{
    return Quarters(endType, true, false);
}

std::vector<int> TwoEnds::NodeColumns(int endType) const
{
    std::vector<int> columns;
    for (const int q : NodeQuartersFromEnd(endType))
        columns.push_back(QuarterColumn(q));
    return columns;
}

std::vector<Envelope::Antinode> TwoEnds::SteadyAntinodes() const
{
    std::vector<Envelope::Antinode> antinodes;
    for (const int q : Quarters(mode_.RightEnd(), false, true))
        antinodes.push_back({std::clamp(QuarterColumn(q), 0, Columns - 1), q});
    return antinodes;
}

Envelope TwoEnds::SteadyEnvelope() const
{
    if (envelope_)
        return *envelope_;
    Envelope envelope;
    envelope.top.fill(midY_);
    envelope.bottom.fill(midY_);
    for (int s = 0; s < CycleSteps(); ++s) {
        const std::int64_t t = std::int64_t(SlowMotion::Parts) * s;
        for (int x = 0; x < Columns; ++x) {
            const int sum = Row(RedAngle(x, t, 0)) + Row(BlueAngle(x, t, 0)) - midY_;
            envelope.top[std::size_t(x)] = std::min(envelope.top[std::size_t(x)], sum);
            envelope.bottom[std::size_t(x)] = std::max(envelope.bottom[std::size_t(x)], sum);
        }
    }
    envelope_ = envelope;
    return envelope;
}
