#include "plotfacts.h"

#include "envelope.h"
#include "endtype.h"
#include "exciterchoice.h"
#include "oneend.h"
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
