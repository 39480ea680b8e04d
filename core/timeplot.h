#pragma once

#include "lessonoptions.h"
#include "plotpicture.h"
#include "probemarker.h"

#include <span>

// The measuring point's time diagram: the point's samples over the last
// cycle, oldest at the left and now at the right edge, with a dot on each
// curve where it is now. The frame and zero line are the plots' own.
class TimePlot
{
public:
    // Columns between two samples: a cycle fills the plot.
    static constexpr int ColumnsPerStep = 3;

    // samples newest first, a sample a step; the curves the options show.
    static void DrawCurves(PlotPicture &picture, int midY, std::span<const ProbeMarker::Displacements> samples,
                           const LessonOptions &options);
};
