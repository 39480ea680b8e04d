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

Experiment::Pointers Experiment::PointersAt(const Moment &moment, int column) const
{
    Pointers pointers = WavePointersAt(moment, column);
    if (pointers.red && pointers.blue)
        pointers.green = Pointer::Sum(*pointers.red, *pointers.blue);
    else
        pointers.green = pointers.red ? pointers.red : pointers.blue;
    return pointers;
}
