#pragma once

#include "lessonoptions.h"

#include <string>
#include <vector>

class Experiment;
class WaveModel;

// The numbers the plot descriptions speak: how far the waves have moved
// since they started and where the nodes lie. Each shell puts them into
// words in its own language; the numbers' own texts are written here.
struct PlotFacts
{
    struct Fraction
    {
        int numerator;
        int denominator; // 1 for a whole number of wavelengths

        // In lowest terms: 2/4 is 1/2, 4/4 is 1, 0/4 is 0. A denominator
        // below 1 counts as 1.
        static Fraction Reduced(int numerator, int denominator);
        // As the descriptions say it: "3/4", "1", "0".
        std::string Text() const;

        bool operator==(const Fraction &) const = default;
    };

    int steps = 0;      // net forward steps since the start, 0 to cycleSteps - 1
    int percent = 0;    // of a full cycle, rounded
    int cycleSteps = 0; // steps to a full cycle
    // The node lines of the end type in wavelengths from the end, nearest
    // the end first, as a teacher counts them.
    std::vector<Fraction> nodes;
    // Where the sum swings most, in wavelengths from the end, nearest first
    // (0 is the end itself).
    std::vector<Fraction> antinodes;

    // The nodes and antinodes are left out unless asked for: they are
    // spoken with the grid, the antinodes with the envelope.
    static PlotFacts Of(const Experiment &experiment, int endType, bool withNodes, bool withAntinodes = false);
    // The same for "Ein Ende" at the model's state.
    static PlotFacts Of(const WaveModel &model, int endType, bool withNodes, bool withAntinodes = false);

    // What a plot's description names as shown, in the order it names it,
    // once the lesson strip's boxes differ from the plain picture (which
    // names nothing); an empty list is said as "nothing".
    enum class Shown { RedAndBlue, Red, Blue, Sum, WavesBelow, Envelope, Trace };
    static std::vector<Shown> ShownUpper(const LessonOptions &options);
    static std::vector<Shown> ShownLower(const LessonOptions &options);
};
