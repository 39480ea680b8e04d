#pragma once

// What the lesson strip chooses for "Zwei Enden": the left end (EndType;
// the right one is the form's end group) and the mode, 1 to 6.
struct TwoEndsChoice
{
    int leftEnd = 0;
    int mode = 1;

    bool operator==(const TwoEndsChoice &) const = default;
};
