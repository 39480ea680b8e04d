#include "eigenmode.h"

#include <algorithm>

namespace {

std::string Subscript(int n)
{
    // U+2080 is ₀; n is a single digit.
    const char digit[] = {'\xe2', '\x82', char('\x80' + n), '\0'};
    return std::string("f") + digit;
}

} // namespace

Eigenmode::Eigenmode(int leftEnd, int rightEnd, int n)
    : leftEnd_(leftEnd), rightEnd_(rightEnd), n_(std::clamp(n, 1, MaxMode))
{
}

std::string Eigenmode::FrequencyText() const
{
    return Subscript(n_) + " = " + std::to_string(Harmonic()) + " \xc2\xb7 " + Subscript(1);
}

std::string Eigenmode::LengthText() const
{
    const int count = EqualEnds() ? n_ : QuartersInRope();
    return "L = " + std::to_string(count) + " \xc2\xb7 \xce\xbb/" + (EqualEnds() ? "2" : "4");
}
