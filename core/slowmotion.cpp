#include "slowmotion.h"

int SlowMotion::Tick(bool forward, int divisor)
{
    const int move = Parts / (IsDivisor(divisor) ? divisor : 1);
    if (forward) {
        part_ += move;
        if (part_ < Parts)
            return 0;
        // A tempo changed mid-step ends the step here, never beyond it.
        part_ = 0;
        return 1;
    }
    if (part_ == 0) {
        part_ = Parts - move;
        return -1;
    }
    part_ = part_ > move ? part_ - move : 0;
    return 0;
}
