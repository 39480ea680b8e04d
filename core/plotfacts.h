#pragma once

#include "lessonoptions.h"

#include <optional>
#include <string>
#include <vector>

class Experiment;
class WaveModel;
class WavePlots;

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

    // "Erreger": what the descriptions add while it drives the rope.
    struct Exciter
    {
        int frequency = 0;  // hundredths of the ends' fundamental
        int damping = 0;    // percent a round trip
        bool eigenfrequency = false;
        int amplitudePercent = 0; // the largest swing now, of the steady one
        int roundTrips = 0;       // whole round trips since rest

        // f over f₁ as the texts write it: "2,00" with ',' as decimal.
        std::string FactorText(char decimal) const;

        bool operator==(const Exciter &) const = default;
    };
    std::optional<Exciter> exciter;

    // "Zeiger" at the measuring point: how red and blue stand to each other
    // and how long green is. Only where both waves have arrived.
    struct Pointers
    {
        // Opposite (a node: the sum is nothing), the same way (an antinode:
        // twice one wave) or between, within Tolerance turns.
        enum class Relation { Opposite, Same, Between };
        static constexpr double Tolerance = 1.0 / 24;
        Relation relation = Relation::Between;
        // Green's length over one wave's, in percent: 0 to 200.
        int greenPercent = 0;

        bool operator==(const Pointers &) const = default;
        // At the column, the part of a step past the experiment's state.
        static std::optional<Pointers> Of(const Experiment &experiment, int column, int part);
    };
    std::optional<Pointers> pointers;

    // The nodes and antinodes are left out unless asked for: they are
    // spoken with the grid, the antinodes with the envelope.
    static PlotFacts Of(const Experiment &experiment, int endType, bool withNodes, bool withAntinodes = false);
    // The plots' experiment, with the exciter's facts while it is on and the
    // pointers' while they and the measuring point are.
    static PlotFacts Of(const WavePlots &plots, int endType, bool withNodes, bool withAntinodes = false);
    // A share as a whole percent, rounded.
    static int Percent(double share);
    // The same for "Ein Ende" at the model's state.
    static PlotFacts Of(const WaveModel &model, int endType, bool withNodes, bool withAntinodes = false);

    // What a plot's description names as shown, in the order it names it,
    // once the lesson strip's boxes differ from the plain picture (which
    // names nothing); an empty list is said as "nothing".
    enum class Shown { RedAndBlue, Red, Blue, Sum, WavesBelow, Envelope, Trace };
    static std::vector<Shown> ShownUpper(const LessonOptions &options);
    static std::vector<Shown> ShownLower(const LessonOptions &options);
};
