#pragma once

#include <string>

// What "Erreger" chooses in "Zwei Enden": the exciter's frequency, in
// hundredths of the fundamental of the ends, and the damping, the share of
// the amplitude every round trip loses. With it the left end is driven and
// reflects as a fixed end.
struct ExciterChoice
{
    static constexpr int MinFrequency = 20, MaxEqual = 650, MaxUnequal = 1150, DefaultFrequency = 200;
    static constexpr int MinDamping = 2, MaxDamping = 30, DefaultDamping = 15;

    int frequency = DefaultFrequency; // hundredths of the ends' fundamental
    int damping = DefaultDamping;     // percent of the amplitude lost a round trip

    // Between unequal ends the sixth mode is 11 f1, so the range goes further.
    static constexpr int MaxFrequency(bool equalEnds) { return equalEnds ? MaxEqual : MaxUnequal; }
    // Each value into its range.
    ExciterChoice Clamped(bool equalEnds) const;
    // The next eigenfrequency above (up) or below, exactly, staying in range
    // (or the value itself where there is none).
    static int NextEigenfrequency(int frequency, bool equalEnds, bool up);
    // m f1 between equal ends, (2m - 1) f1 between unequal ones.
    static bool IsEigenfrequency(int frequency, bool equalEnds);
    // "f = 2,00 · f₁ = 440 Hz", the hertz held together by no-break spaces so
    // that a narrow label wraps before "=": decimal is ',' in German, '.' in English; UTF-8.
    static std::string FrequencyText(int frequency, bool equalEnds, char decimal);
    // The pitch "Ton" plays: frequency/100 × 220 Hz between equal ends, × 110 Hz
    // between unequal ones, as the modes sound.
    static double ToneHz(int frequency, bool equalEnds);

    bool operator==(const ExciterChoice &) const = default;
};
