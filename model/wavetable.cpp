#include "wavetable.h"

#include <cfenv>
#include <cmath>
#include <numbers>

namespace {

// 4*pi/255: samples 0..255 span exactly two wavelengths.
constexpr long double SampleAngle = 0.04927988476219283L;

} // namespace

WaveTable::WaveTable(int midY)
{
    // Multiplied left to right at extended precision so that the rounding
    // below lands on the same rows as the original arithmetic.
    const long double amplitude =
        static_cast<long double>(midY) * 0.023L * 255.0L * 0.25L * (1.0L / std::numbers::pi_v<long double>);

    const int savedMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    for (int i = 0; i < Size; ++i) {
        const long double y = amplitude * std::sin(static_cast<long double>(i) * SampleAngle);
        values_[i] = midY - static_cast<int>(std::nearbyint(y));
    }
    std::fesetround(savedMode);
}

int WaveTable::Row(int phase, int x) const
{
    const int index = x == 0 ? phase : (phase + x - 1) % Size;
    return values_[index];
}

std::array<int, WaveTable::Columns> WaveTable::Rows(int phase) const
{
    std::array<int, Columns> rows{};
    for (int x = 0; x < Columns; ++x)
        rows[x] = Row(phase, x);
    return rows;
}
