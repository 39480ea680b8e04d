#include "turnsine.h"

#include <initializer_list>

namespace {

constexpr double TwoPi = 6.283185307179586476925286766559;

// Taylor series to x^15 and x^16: below 1e-16 off for |x| up to π/4.
double SineNearZero(double x)
{
    const double x2 = x * x;
    double sum = -1.0 / 1307674368000.0;
    for (const double c : {1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0,
                           -1.0 / 6.0, 1.0})
        sum = sum * x2 + c;
    return sum * x;
}

double CosineNearZero(double x)
{
    const double x2 = x * x;
    double sum = 1.0 / 20922789888000.0;
    for (const double c : {-1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0,
                           1.0 / 24.0, -1.0 / 2.0, 1.0})
        sum = sum * x2 + c;
    return sum;
}

} // namespace

double TurnSine::Of(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t eighth = denominator / 8;
    std::int64_t r = numerator % denominator;
    if (r < 0)
        r += denominator;
    // sin(a + π) = -sin(a), sin(π - a) = sin(a), sin(π/2 - a) = cos(a).
    const bool negative = r >= 4 * eighth;
    if (negative)
        r -= 4 * eighth;
    if (r > 2 * eighth)
        r = 4 * eighth - r;
    const double value = r > eighth ? CosineNearZero(TwoPi * double(2 * eighth - r) / double(denominator))
                                    : SineNearZero(TwoPi * double(r) / double(denominator));
    return negative ? -value : value;
}
