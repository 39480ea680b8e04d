#include "experiment.h"

Experiment::Rows Experiment::SumRows(const Moment &moment) const
{
    const Rows red = RedRows(moment);
    const Rows blue = BlueRows(moment);
    Rows sum{};
    for (int x = 0; x < Columns; ++x)
        sum[x] = red[x] + blue[x] - MidRow();
    return sum;
}
