#pragma once

#include <cstdint>

// A sine tone's samples, written block by block for a sound output: a new
// frequency follows at once and keeps the phase, so the wave has no jump;
// the tone fades in at the start and out at the stop, so there is no click,
// and after the fade-out every sample is zero. Only + - * / on doubles and
// integer arithmetic, so the samples are the same bits on every machine.
class ToneSamples
{
public:
    static constexpr int FadeMilliseconds = 20;
    static constexpr double Amplitude = 0.25;

    explicit ToneSamples(int sampleRate);

    int SampleRate() const { return rate_; }
    // Starts the tone at hz, fading in (from where a fade-out has got to),
    // or retunes a tone that sounds.
    void Start(double hz);
    // Fades the tone out.
    void Stop();
    // Whether anything but silence is still to come.
    bool Sounding() const { return on_ || gain_ > 0; }
    double Hz() const { return hz_; }

    // The next count samples, in -1 ... 1.
    void Write(float *out, int count);

    // sin(2π · turn / 2^32), to a few parts in 10^8.
    static double SineOfTurn(std::uint32_t turn);

private:
    int rate_;
    int fadeSamples_;
    double hz_ = 0;
    std::uint32_t phase_ = 0;
    std::uint32_t increment_ = 0;
    // The fade's place, 0 (silent) ... fadeSamples_ (full).
    int gain_ = 0;
    bool on_ = false;
};
