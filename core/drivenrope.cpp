#include "drivenrope.h"

#include "endtype.h"
#include "slowmotion.h"
#include "turnsine.h"
#include "twoends.h"

#include <algorithm>
#include <cmath>

namespace {

using Phasor = DrivenRope::Phasor;

// Plain double arithmetic in a fixed order, the same bits natively and in
// WebAssembly.
Phasor Times(const Phasor &a, const Phasor &b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Phasor Scaled(const Phasor &a, double factor)
{
    return {a.re * factor, a.im * factor};
}

Phasor Sum(const Phasor &a, const Phasor &b)
{
    return {a.re + b.re, a.im + b.im};
}

double Magnitude(const Phasor &a)
{
    return std::sqrt(a.re * a.re + a.im * a.im);
}

// z^k by squaring.
Phasor Power(Phasor z, std::int64_t k)
{
    Phasor result{1, 0};
    while (k > 0) {
        if (k & 1)
            result = Times(result, z);
        z = Times(z, z);
        k >>= 1;
    }
    return result;
}

// e^(2πi · numerator / denominator); the cosine is the sine a quarter turn on.
Phasor Turn(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t r = numerator % denominator;
    return {TurnSine::Of(r + denominator / 4, denominator), TurnSine::Of(r, denominator)};
}

// How many round trips of a wave have arrived sinceDelay ticks after its
// first could start: those k with k T < sinceDelay.
std::int64_t Arrived(std::int64_t sinceDelay)
{
    return sinceDelay <= 0 ? 0 : (sinceDelay - 1) / DrivenRope::RoundTripTicks + 1;
}

} // namespace

DrivenRope::DrivenRope(int midY, int plotWidth, int rightEnd, const ExciterChoice &exciter)
    : midY_(midY), plotWidth_(plotWidth)
{
    Set(rightEnd, exciter);
}

bool DrivenRope::EqualEnds() const
{
    return rightEnd_ == EndType::Fixed;
}

void DrivenRope::Set(int rightEnd, const ExciterChoice &exciter)
{
    rightEnd_ = rightEnd == EndType::Open ? EndType::Open : EndType::Fixed;
    exciter_ = exciter.Clamped(EqualEnds());
    stroke_ = TwoEnds::WaveAmplitude(midY_) * exciter_.damping / 100;
    // ω = frequency / 100 turns a fundamental period of 100 or 200 steps.
    turns_ = std::int64_t(100) * TwoEnds::FundamentalSteps * (EqualEnds() ? 1 : 2) * TicksPerStep;
    // A round trip reflects once at each end: r at the right one, −1 and the
    // damping at the driven one.
    const double reflection = rightEnd_ == EndType::Fixed ? -1 : 1;
    const double rho = -reflection * (1 - exciter_.damping / 100.0);
    z_ = Scaled(Turn(-exciter_.frequency * RoundTripTicks, turns_), rho);
    const Phasor oneLess{1 - z_.re, -z_.im};
    const double norm = oneLess.re * oneLess.re + oneLess.im * oneLess.im;
    inverse_ = {oneLess.re / norm, -oneLess.im / norm};
    steps_ = 0;
    envelope_.reset();
}

void DrivenRope::Start(int endType, bool)
{
    Set(endType, exciter_);
}

void DrivenRope::StepForward()
{
    ++steps_;
    if (steps_ >= LongRunSteps)
        steps_ -= LongRunWrap;
}

void DrivenRope::StepBack()
{
    if (steps_ > 0)
        --steps_;
}

std::int64_t DrivenRope::Ticks(const Moment &moment) const
{
    return std::int64_t(TicksPerStep) * (steps_ - moment.stepsBack)
           + std::int64_t(TicksPerStep / SlowMotion::Parts) * moment.part;
}

// Round trip k of a wave is the exciter's sine k T later, times ρ^k:
// Σ_{k<K} ρ^k e^(2πiω(t − delay − kT)) = e^(2πiω(t − delay)) (1 − z^K) / (1 − z).
DrivenRope::Phasor DrivenRope::Wave(std::int64_t ticks, std::int64_t delay) const
{
    const std::int64_t since = ticks - delay;
    const std::int64_t arrived = Arrived(since);
    if (arrived == 0)
        return {};
    const Phasor now = Turn(exciter_.frequency * since, turns_);
    const Phasor power = Power(z_, arrived);
    return Scaled(Times(now, Times(Phasor{1 - power.re, -power.im}, inverse_)), stroke_);
}

// Red comes straight from the driven end; blue has been to the right end
// and back, reflected there once more.
DrivenRope::Phasor DrivenRope::Red(std::int64_t ticks, int column) const
{
    return Wave(ticks, std::int64_t(TicksPerColumn) * column);
}

DrivenRope::Phasor DrivenRope::Blue(std::int64_t ticks, int column) const
{
    const double reflection = rightEnd_ == EndType::Fixed ? -1 : 1;
    return Scaled(Wave(ticks, std::int64_t(TicksPerColumn) * (2 * Length - column)), reflection);
}

DrivenRope::Phasors DrivenRope::At(std::int64_t ticks, int column) const
{
    return {Red(ticks, column), Blue(ticks, column)};
}

DrivenRope::Phasors DrivenRope::PhasorsAt(const Moment &moment, int column) const
{
    return At(Ticks(moment), column);
}

int DrivenRope::Row(double value) const
{
    return midY_ - int(std::nearbyint(value));
}

Experiment::Rows DrivenRope::RedRows(const Moment &moment) const
{
    Rows rows{};
    const std::int64_t ticks = Ticks(moment);
    for (int x = 0; x < Columns; ++x)
        rows[std::size_t(x)] = Row(Red(ticks, x).im);
    return rows;
}

Experiment::Rows DrivenRope::BlueRows(const Moment &moment) const
{
    Rows rows{};
    const std::int64_t ticks = Ticks(moment);
    for (int x = 0; x < Columns; ++x)
        rows[std::size_t(x)] = Row(Blue(ticks, x).im);
    return rows;
}

Experiment::ColumnRows DrivenRope::RowsAt(const Moment &moment, int column) const
{
    const Phasors phasors = PhasorsAt(moment, column);
    return {Row(phasors.red.im), Row(phasors.blue.im)};
}

Experiment::ColumnRows DrivenRope::SampleAt(const Moment &now, int column, int sample) const
{
    const std::int64_t window = std::clamp<std::int64_t>(12 * turns_ / exciter_.frequency,
                                                         std::int64_t(100) * TicksPerStep,
                                                         std::int64_t(800) * TicksPerStep);
    const Phasors phasors = At(Ticks(now) - sample * window / TimeSamples, column);
    return {Row(phasors.red.im), Row(phasors.blue.im)};
}

Experiment::Fronts DrivenRope::FrontsAt(const Moment &moment) const
{
    // Red has reached column x once x · 125 < ticks, blue once (2L − x) · 125 < ticks.
    const std::int64_t ticks = Ticks(moment);
    if (ticks <= 0)
        return {0, Columns};
    const std::int64_t columns = (ticks - 1) / TicksPerColumn + 1;
    return {int(std::min<std::int64_t>(Columns, columns)),
            int(std::clamp<std::int64_t>(2 * Length - columns + 1, 0, Columns))};
}

double DrivenRope::AmplitudeAt(const Moment &moment) const
{
    const std::int64_t ticks = Ticks(moment);
    double largest = 0;
    for (int x = 0; x < Columns; ++x) {
        const Phasors phasors = At(ticks, x);
        largest = std::max(largest, Magnitude(Sum(phasors.red, phasors.blue)));
    }
    return largest;
}

// Steady, red and blue have one length, s / |1 − z|, and at a column differ in
// angle by what the way to the right end and back takes: |1 + r e^(−iΔ)|.
double DrivenRope::SteadySwingAt(int column) const
{
    const double reflection = rightEnd_ == EndType::Fixed ? -1 : 1;
    const std::int64_t back = std::int64_t(TicksPerColumn) * 2 * (Length - column);
    const double cosine = TurnSine::Of(exciter_.frequency * back % turns_ + turns_ / 4, turns_);
    return std::sqrt(std::max(0.0, 2 + 2 * reflection * cosine));
}

double DrivenRope::SteadyAmplitude() const
{
    double largest = 0;
    for (int x = 0; x < Columns; ++x)
        largest = std::max(largest, SteadySwingAt(x));
    return stroke_ * Magnitude(inverse_) * largest;
}

double DrivenRope::SteadyAmplitudeOf(int midY, int rightEnd, const ExciterChoice &exciter)
{
    return DrivenRope(midY, Columns, rightEnd, exciter).SteadyAmplitude();
}

Envelope DrivenRope::SteadyEnvelope() const
{
    if (envelope_)
        return *envelope_;
    Envelope envelope;
    const double scale = stroke_ * Magnitude(inverse_);
    for (int x = 0; x < Columns; ++x) {
        const int swing = int(std::nearbyint(scale * SteadySwingAt(x)));
        envelope.top[std::size_t(x)] = midY_ - swing;
        envelope.bottom[std::size_t(x)] = midY_ + swing;
    }
    envelope_ = envelope;
    return envelope;
}

// λ/4 = v / (4 f) columns: 128 P1 / frequency, P1 the fundamental's period in steps.
std::int64_t DrivenRope::QuarterNumerator() const
{
    return std::int64_t(128) * TwoEnds::FundamentalSteps * (EqualEnds() ? 1 : 2);
}

int DrivenRope::QuarterColumn(int quarters) const
{
    return ColumnFromEnd(quarters * QuarterNumerator());
}

int DrivenRope::EighthColumn(int eighths) const
{
    return ColumnFromEnd(eighths * (QuarterNumerator() / 2));
}

int DrivenRope::ColumnFromEnd(std::int64_t distance) const
{
    const std::int64_t f = exciter_.frequency;
    // Rounded to the nearest column, also for a distance below zero.
    const std::int64_t twice = 2 * distance + f;
    const std::int64_t rounded = twice >= 0 ? twice / (2 * f) : -((-twice + 2 * f - 1) / (2 * f));
    return int(Length - rounded);
}

Experiment::Pointers DrivenRope::WavePointersAt(const Moment &moment, int column) const
{
    const Phasors phasors = PhasorsAt(moment, column);
    const Fronts fronts = FrontsAt(moment);
    const auto pointer = [this](const Phasor &phasor) {
        return Pointer{phasor.re, phasor.im, int(std::nearbyint(phasor.re)), midY_ - Row(phasor.im)};
    };
    Pointers pointers;
    if (column < fronts.red)
        pointers.red = pointer(phasors.red);
    if (column >= fronts.blue)
        pointers.blue = pointer(phasors.blue);
    return pointers;
}

int DrivenRope::QuartersInPlot() const
{
    const std::int64_t f = exciter_.frequency;
    const std::int64_t quarters = (2 * Length * f + QuarterNumerator()) / (2 * QuarterNumerator());
    return int(std::max<std::int64_t>(1, quarters));
}

// Quarters from the right end, inside the rope, from the left: a fixed end is
// a node, so nodes lie an even number of quarters from it.
std::vector<int> DrivenRope::Quarters(int endType, bool nodes) const
{
    const int parity = (endType == EndType::Open) == nodes ? 1 : 0;
    std::vector<int> found;
    for (int q = 0; q * QuarterNumerator() < std::int64_t(Length) * exciter_.frequency; ++q) {
        if (q % 2 == parity && (q > 0 || !nodes))
            found.insert(found.begin(), q);
    }
    return found;
}

std::vector<int> DrivenRope::NodeQuartersFromEnd(int endType) const
{
    return Quarters(endType, true);
}

std::vector<int> DrivenRope::NodeColumns(int endType) const
{
    std::vector<int> columns;
    for (const int q : NodeQuartersFromEnd(endType))
        columns.push_back(QuarterColumn(q));
    return columns;
}

std::vector<Envelope::Antinode> DrivenRope::SteadyAntinodes() const
{
    std::vector<Envelope::Antinode> antinodes;
    for (const int q : Quarters(rightEnd_, false))
        antinodes.push_back({std::clamp(QuarterColumn(q), 0, Columns - 1), q});
    return antinodes;
}
