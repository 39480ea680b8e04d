#include "timeplot.h"

#include <vector>

void TimePlot::DrawCurves(PlotPicture &picture, int midY, std::span<const ProbeMarker::Displacements> samples,
                          const LessonOptions &options)
{
    using Displacements = ProbeMarker::Displacements;
    PixelCanvas &canvas = picture.Canvas();
    const auto draw = [&](bool shown, Color color, auto value) {
        if (!shown || samples.empty())
            return;
        std::vector<Point> points;
        for (int k = int(samples.size()) - 1; k >= 0; --k) {
            const int x = picture.Width() - 1 - ColumnsPerStep * k;
            if (x >= 0)
                points.push_back({x, midY - value(samples[std::size_t(k)])});
        }
        canvas.SetPenColor(color);
        canvas.Polyline(points);
        const int now = midY - value(samples[0]);
        for (int y = now - 1; y <= now + 1; ++y) {
            canvas.MoveTo(picture.Width() - 3, y);
            canvas.LineTo(picture.Width(), y);
        }
    };
    draw(options.red, clRed, [](const Displacements &d) { return d.red; });
    draw(options.blue, clBlue, [](const Displacements &d) { return d.blue; });
    draw(options.sum, clGreen, [](const Displacements &d) { return d.sum; });
}
