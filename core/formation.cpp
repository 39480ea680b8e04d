#include "formation.h"

namespace {

// How many columns a pattern has moved from one phase to another: a step
// moves it three columns, the step that wraps the phase only one.
int ColumnsMoved(int from, int to)
{
    return ((to - from) % WaveTable::Size + WaveTable::Size) % WaveTable::Size;
}

} // namespace

void Formation::Forward()
{
    ++steps_;
    if (steps_ >= CountedSteps)
        steps_ -= WaveModel::CycleSteps;
}

bool Formation::Backward()
{
    if (steps_ == 0)
        return false;
    --steps_;
    return true;
}

Formation::Fronts Formation::At(int steps, int phase1, int phase2, int startPhase2, int columns)
{
    if (steps <= 0)
        return {0, columns};
    if (steps < ArrivalSteps) // red falls in phase, so it moves as its phase goes down from 0
        return {ColumnsMoved(phase1, 0), columns};
    if (steps < CompleteSteps)
        return {columns, steps == ArrivalSteps ? columns : columns - ColumnsMoved(startPhase2, phase2)};
    return {columns, 0};
}

Formation::Fronts Formation::At(const WaveModel &model, int startPhase2) const
{
    return At(steps_, model.Phase1(), model.Phase2(), startPhase2, model.PlotWidth());
}

Formation::Fronts Formation::Between(const Fronts &whole, const Fronts &next, int part, int parts)
{
    if (part == 0)
        return whole;
    const auto between = [part, parts](int a, int b) { return (a * (parts - part) + b * part + parts / 2) / parts; };
    return {between(whole.red, next.red), between(whole.blue, next.blue)};
}
