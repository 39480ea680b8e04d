#include "tonesamples.h"

#include <algorithm>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double FullTurn = 4294967296.0;

} // namespace

ToneSamples::ToneSamples(int sampleRate)
    : rate_(std::max(sampleRate, 1000)), fadeSamples_(std::max(1, rate_ * FadeMilliseconds / 1000))
{
}

void ToneSamples::Start(double hz)
{
    // Below half the sample rate, or it is no longer this tone.
    hz_ = std::clamp(hz, 0.0, rate_ / 2.0 - 1);
    increment_ = std::uint32_t(std::int64_t(hz_ / rate_ * FullTurn + 0.5));
    on_ = true;
}

void ToneSamples::Stop()
{
    on_ = false;
}

void ToneSamples::Write(float *out, int count)
{
    for (int i = 0; i < count; ++i) {
        if (on_ && gain_ < fadeSamples_)
            ++gain_;
        else if (!on_ && gain_ > 0)
            --gain_;
        if (gain_ == 0) {
            // Silent: the next start begins on a zero crossing.
            phase_ = 0;
            out[i] = 0;
            continue;
        }
        out[i] = float(Amplitude * gain_ / fadeSamples_ * SineOfTurn(phase_));
        phase_ += increment_;
    }
}

double ToneSamples::SineOfTurn(std::uint32_t turn)
{
    // The turn as -2^31 ... 2^31 (-π ... π), folded into -π/2 ... π/2,
    // where the series up to x^13 is good to about 10^-9.
    std::int64_t t = std::int32_t(turn);
    constexpr std::int64_t Quarter = 0x40000000LL;
    if (t > Quarter)
        t = 2 * Quarter - t;
    else if (t < -Quarter)
        t = -2 * Quarter - t;
    const double x = double(t) * (2 * Pi / FullTurn);
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int k = 1; k <= 6; ++k) {
        term = -term * x2 / double((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}
