#include "pointer.h"

#include "turnsine.h"

#include <numbers>

double Pointer::Turns() const
{
    const double turns = std::atan2(y, x) / (2 * std::numbers::pi);
    return turns < 0 ? turns + 1 : turns;
}

Pointer Pointer::AtTurn(std::int64_t numerator, std::int64_t denominator, double length, int displacement)
{
    // The cosine is the sine a quarter turn on, to the same last bit everywhere.
    const double x = length * TurnSine::Of(numerator + denominator / 4, denominator);
    const double y = length * TurnSine::Of(numerator, denominator);
    return {x, y, int(std::nearbyint(x)), displacement};
}

Pointer Pointer::Sum(const Pointer &first, const Pointer &second)
{
    return {first.x + second.x, first.y + second.y, first.dx + second.dx, first.dy + second.dy};
}
