#pragma once

#include "experiment.h"
#include "wavemodel.h"

// The standing wave forming on a rope at rest. No second model is needed: a
// wave that has arrived is the model's wave at the same step count, and the
// rope where it has not arrived is at rest. So the formation is the model's
// state masked by two fronts, and the fronts follow from the steps since
// rest and the phases: the red front has moved as far as the red pattern,
// the blue one starts at the end once the red front is there and moves as
// far as the blue pattern.
class Formation
{
public:
    // Steps after which the red front reaches the end, and after which the
    // blue front has crossed the whole rope: one and two cycles.
    static constexpr int ArrivalSteps = WaveModel::CycleSteps;
    static constexpr int CompleteSteps = 2 * WaveModel::CycleSteps;

    // Red has reached the columns left of red, blue those from blue on.
    using Fronts = Experiment::Fronts;

    int Steps() const { return steps_; }
    bool AtRest() const { return steps_ == 0; }
    bool Complete() const { return steps_ >= CompleteSteps; }

    // Forward counts on; a cycle after it is complete it counts round that
    // cycle, whose states are the same, so that back steps can still undo it
    // all and the last cycle before any count is always known.
    static constexpr int CountedSteps = CompleteSteps + 2 * WaveModel::CycleSteps;
    void Forward();
    // False at rest, where a step back has nothing to undo.
    bool Backward();

    // Where the fronts stand after steps since rest, for a model whose
    // phases are those steps on from its end type's start (startPhase2 is
    // the blue wave's start phase).
    static Fronts At(int steps, int phase1, int phase2, int startPhase2, int columns);
    Fronts At(const WaveModel &model, int startPhase2) const;

    // part twentieths of the way to the next step's fronts, rounded to the
    // nearest column, as the slow in-between pictures move.
    static Fronts Between(const Fronts &whole, const Fronts &next, int part, int parts);

private:
    int steps_ = 0;
};
