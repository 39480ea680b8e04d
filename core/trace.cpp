#include "trace.h"

void Trace::Add(const Rows &sumRows)
{
    sums_.push_back(sumRows);
    if (int(sums_.size()) > Length)
        sums_.pop_front();
}
