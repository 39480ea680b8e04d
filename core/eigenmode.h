#pragma once

#include <string>

// One mode of a rope between two ends, each fixed or open (EndType): the
// rope holds a whole number of half wavelengths between equal ends, an odd
// number of quarter wavelengths between unequal ones. The rope is the same
// in every mode, so the frequency grows with the number of quarters.
class Eigenmode
{
public:
    static constexpr int MaxMode = 6;
    // The fundamental between equal ends, as the same string would sound.
    static constexpr double FundamentalHz = 220;

    // n outside 1 to MaxMode is taken as the nearest mode.
    Eigenmode(int leftEnd, int rightEnd, int n);

    int LeftEnd() const { return leftEnd_; }
    int RightEnd() const { return rightEnd_; }
    int N() const { return n_; }
    bool EqualEnds() const { return leftEnd_ == rightEnd_; }

    // The rope's length in quarter wavelengths: 2n between equal ends,
    // 2n - 1 between unequal ones.
    int QuartersInRope() const { return EqualEnds() ? 2 * n_ : 2 * n_ - 1; }
    // f_n over the fundamental of these ends: n, or 2n - 1.
    int Harmonic() const { return EqualEnds() ? n_ : 2 * n_ - 1; }
    // The pitch: n times the fundamental between equal ends; between
    // unequal ones a wavelength twice as long, so half of it, 2n - 1 times.
    double ToneHz() const { return EqualEnds() ? FundamentalHz * n_ : FundamentalHz / 2 * Harmonic(); }

    // The mode's numbers, in UTF-8 and in every language: "f₃ = 3 · f₁"
    // and "L = 3 · λ/2" between equal ends, "f₃ = 5 · f₁" and "L = 5 · λ/4"
    // between unequal ones.
    std::string FrequencyText() const;
    std::string LengthText() const;

    bool operator==(const Eigenmode &) const = default;

private:
    int leftEnd_;
    int rightEnd_;
    int n_;
};
