#pragma once

#include "exciterchoice.h"

#include <optional>

// What the lesson strip chooses for "Zwei Enden": the left end (EndType;
// the right one is the form's end group) and the mode, 1 to 6. With the
// exciter on, the left end in effect is fixed and the exciter's frequency
// takes the mode's place; leftEnd stays for when it is switched off.
struct TwoEndsChoice
{
    // Written as {leftEnd, mode} wherever the exciter is off.
    TwoEndsChoice(int left = 0, int n = 1, std::optional<ExciterChoice> driven = std::nullopt)
        : leftEnd(left), mode(n), exciter(driven)
    {
    }

    int leftEnd = 0;
    int mode = 1;
    std::optional<ExciterChoice> exciter;

    bool operator==(const TwoEndsChoice &) const = default;
};
