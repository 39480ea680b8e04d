#include "exciterchoice.h"

#include "eigenmode.h"

#include <algorithm>

namespace {

// Hundredths of f1 from one eigenfrequency to the next, and the first one.
int Spacing(bool equalEnds)
{
    return equalEnds ? 100 : 200;
}

// The fundamental of the ends in whole hertz.
int FundamentalHz(bool equalEnds)
{
    return int(Eigenmode::FundamentalHz) / (equalEnds ? 1 : 2);
}

} // namespace

ExciterChoice ExciterChoice::Clamped(bool equalEnds) const
{
    return {std::clamp(frequency, MinFrequency, MaxFrequency(equalEnds)), std::clamp(damping, MinDamping, MaxDamping)};
}

bool ExciterChoice::IsEigenfrequency(int frequency, bool equalEnds)
{
    return frequency > 0 && frequency % Spacing(equalEnds) == 100 % Spacing(equalEnds);
}

int ExciterChoice::NextEigenfrequency(int frequency, bool equalEnds, bool up)
{
    const int spacing = Spacing(equalEnds);
    const int first = 100;
    // Eigenfrequencies are first + m · spacing, m >= 0.
    const int top = MaxFrequency(equalEnds);
    if (up) {
        const int m = frequency < first ? 0 : (frequency - first) / spacing + 1;
        const int next = first + m * spacing;
        return next <= top ? next : frequency;
    }
    if (frequency <= first)
        return frequency;
    // From past the range, the highest one in it.
    const int below = std::min(frequency - 1, top);
    return first + (below - first) / spacing * spacing;
}

std::string ExciterChoice::FrequencyText(int frequency, bool equalEnds, char decimal)
{
    const int hundredths = frequency % 100;
    const std::string share = std::to_string(frequency / 100) + decimal + char('0' + hundredths / 10)
                              + char('0' + hundredths % 10);
    // Whole hertz, rounded, in integers so that no shell rounds otherwise.
    const int hz = (frequency * FundamentalHz(equalEnds) + 50) / 100;
    return "f = " + share + " \xc2\xb7 f\xe2\x82\x81 =\xc2\xa0" + std::to_string(hz) + "\xc2\xa0Hz";
}

double ExciterChoice::ToneHz(int frequency, bool equalEnds)
{
    return frequency / 100.0 * FundamentalHz(equalEnds);
}
