#pragma once

#include "wavemodel.h"

// Net forward steps since the waves last started, 0 to 85: backward steps
// count down, and 86 steps make a full cycle. The red phase alone tells it,
// since every start puts it at 0 and each step moves it by one place in the
// same cycle of 86 values (0, 255, 252, ..., 3).
constexpr int StepsSinceStart(int phase1)
{
    return phase1 == 0 ? 0 : (WaveModel::MaxPhase - phase1) / WaveModel::Step + 1;
}
