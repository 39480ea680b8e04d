#include "plotfacts.h"

#include "envelope.h"
#include "stepssincestart.h"
#include "wavemodel.h"

#include <numeric>

namespace {

PlotFacts::Fraction Quarters(int quarters)
{
    const int common = std::gcd(quarters, 4);
    return {quarters / common, 4 / common};
}

} // namespace

PlotFacts PlotFacts::Of(const WaveModel &model, int endType, bool withNodes, bool withAntinodes)
{
    PlotFacts facts;
    facts.steps = StepsSinceStart(model.Phase1());
    facts.cycleSteps = WaveModel::CycleSteps;
    facts.percent = (200 * facts.steps + WaveModel::CycleSteps) / (2 * WaveModel::CycleSteps);
    if (withAntinodes) {
        const auto antinodes = Envelope::Of(model).Antinodes(model.PlotWidth());
        for (auto it = antinodes.rbegin(); it != antinodes.rend(); ++it)
            facts.antinodes.push_back(Quarters(it->quartersFromEnd));
    }
    if (!withNodes)
        return facts;
    const std::vector<int> quarters = model.NodeQuartersFromEnd(endType);
    for (auto it = quarters.rbegin(); it != quarters.rend(); ++it)
        facts.nodes.push_back(Quarters(*it));
    return facts;
}
