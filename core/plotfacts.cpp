#include "plotfacts.h"

#include "envelope.h"
#include "endtype.h"
#include "exciterchoice.h"
#include "oneend.h"
#include "turnsine.h"
#include "twoends.h"
#include "waveplots.h"

#include <algorithm>
#include <numeric>
#include <utility>

PlotFacts::Fraction PlotFacts::Fraction::Reduced(int numerator, int denominator)
{
    const int positive = std::max(1, denominator);
    const int common = std::gcd(numerator, positive);
    return {numerator / common, positive / common};
}

std::string PlotFacts::Fraction::Text() const
{
    const std::string whole = std::to_string(numerator);
    return denominator == 1 ? whole : whole + '/' + std::to_string(denominator);
}

PlotFacts PlotFacts::Of(const WaveModel &model, int endType, bool withNodes, bool withAntinodes)
{
    return Of(OneEnd(model), endType, withNodes, withAntinodes);
}

PlotFacts PlotFacts::Of(const Experiment &experiment, int endType, bool withNodes, bool withAntinodes)
{
    PlotFacts facts;
    facts.steps = experiment.StepsInCycle();
    facts.cycleSteps = experiment.CycleSteps();
    facts.percent = (200 * facts.steps + facts.cycleSteps) / (2 * facts.cycleSteps);
    if (withAntinodes) {
        const auto antinodes = experiment.SteadyAntinodes();
        for (auto it = antinodes.rbegin(); it != antinodes.rend(); ++it)
            facts.antinodes.push_back(Fraction::Reduced(it->quartersFromEnd, 4));
    }
    if (!withNodes)
        return facts;
    const std::vector<int> quarters = experiment.NodeQuartersFromEnd(endType);
    for (auto it = quarters.rbegin(); it != quarters.rend(); ++it)
        facts.nodes.push_back(Fraction::Reduced(*it, 4));
    return facts;
}

PlotFacts PlotFacts::Of(const WavePlots &plots, int endType, bool withNodes, bool withAntinodes)
{
    PlotFacts facts = Of(plots.CurrentExperiment(), endType, withNodes, withAntinodes);
    if (const std::optional<ExciterChoice> exciter = plots.Exciter()) {
        const bool equalEnds = endType != EndType::Open;
        facts.exciter = Exciter{exciter->frequency, exciter->damping,
                                ExciterChoice::IsEigenfrequency(exciter->frequency, equalEnds),
                                Percent(plots.AmplitudeShare()), plots.FormationSteps() / TwoEnds::FundamentalSteps};
    }
    if (plots.PointersOn() && plots.Probe())
        facts.pointers = Pointers::Of(plots.CurrentExperiment(), *plots.Probe(), plots.Part());
    return facts;
}

std::optional<PlotFacts::Pointers> PlotFacts::Pointers::Of(const Experiment &experiment, int column, int part)
{
    const Experiment::Pointers at = experiment.PointersAt({0, part}, column);
    if (!at.red || !at.blue)
        return std::nullopt;
    const Pointer &red = *at.red;
    const Pointer &blue = *at.blue;
    const double one = red.Length();
    if (one <= 0 || blue.Length() <= 0)
        return std::nullopt;
    // The cosine of the angle between them, from the pointers themselves.
    const double cosine = (red.x * blue.x + red.y * blue.y) / (one * blue.Length());
    // cos(2π / 24) is the sine a quarter turn on: 7 / 24 of a turn. "Ein
    // Ende"'s lines lie up to a column off its table's nodes, "Zwei Enden"'s
    // and the exciter's half a column off theirs.
    const double limit = TurnSine::Of(7 * 8, 24 * 8);
    static_assert(Tolerance == 1.0 / 24);
    Pointers facts;
    facts.relation = cosine <= -limit ? Relation::Opposite : cosine >= limit ? Relation::Same : Relation::Between;
    facts.greenPercent = Percent(at.green->Length() / one);
    return facts;
}

int PlotFacts::Percent(double share)
{
    return share > 0 ? int(share * 100 + 0.5) : 0;
}

std::string PlotFacts::Exciter::FactorText(char decimal) const
{
    const std::string hundredths = std::to_string(frequency % 100);
    return std::to_string(frequency / 100) + decimal + (hundredths.size() < 2 ? "0" : "") + hundredths;
}

std::vector<PlotFacts::Shown> PlotFacts::ShownUpper(const LessonOptions &options)
{
    if (options.red && options.blue)
        return {Shown::RedAndBlue};
    if (options.red)
        return {Shown::Red};
    if (options.blue)
        return {Shown::Blue};
    return {};
}

std::vector<PlotFacts::Shown> PlotFacts::ShownLower(const LessonOptions &options)
{
    std::vector<Shown> shown;
    for (const auto &[on, part] : {std::pair{options.sum, Shown::Sum}, std::pair{options.wavesBelow, Shown::WavesBelow},
                                   std::pair{options.envelope, Shown::Envelope}, std::pair{options.trace, Shown::Trace}})
        if (on)
            shown.push_back(part);
    return shown;
}
