#include "plotfacts.h"

#include "stepssincestart.h"
#include "wavemodel.h"

#include <numeric>

PlotFacts PlotFacts::Of(const WaveModel &model, int endType, bool withNodes)
{
    PlotFacts facts;
    facts.steps = StepsSinceStart(model.Phase1());
    facts.cycleSteps = WaveModel::CycleSteps;
    facts.percent = (200 * facts.steps + WaveModel::CycleSteps) / (2 * WaveModel::CycleSteps);
    if (!withNodes)
        return facts;
    const std::vector<int> quarters = model.NodeQuartersFromEnd(endType);
    for (auto it = quarters.rbegin(); it != quarters.rend(); ++it) {
        const int common = std::gcd(*it, 4);
        facts.nodes.push_back({*it / common, 4 / common});
    }
    return facts;
}
