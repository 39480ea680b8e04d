#include "pointerdrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

void Dot(PixelCanvas &canvas, int x, int y)
{
    canvas.MoveTo(x, y);
    canvas.LineTo(x + 1, y);
}

// Every other pixel from the left edge's first column inside the frame up
// to the tip, anchored at the edge so that it never crawls as the tip moves.
void DottedToLeft(PixelCanvas &canvas, int tipX, int y, Color color)
{
    canvas.SetPenColor(color);
    for (int x = 1; x < tipX; x += 2)
        Dot(canvas, x, y);
}

} // namespace

void PointerDrawing::Draw(PixelCanvas &canvas, Point foot, const Pointer &pointer, Color color)
{
    canvas.SetPenColor(color);
    canvas.MoveTo(foot.x, foot.y);
    canvas.LineTo(foot.x + pointer.dx, foot.y - pointer.dy);
    Dot(canvas, foot.x + pointer.dx, foot.y - pointer.dy);
}

void PointerDrawing::Circle(PixelCanvas &canvas, Point centre, int radius)
{
    if (radius <= 0) {
        Dot(canvas, centre.x, centre.y);
        return;
    }
    int x = radius;
    int y = 0;
    int error = 1 - radius;
    while (y <= x) {
        for (const auto &[a, b] : {std::pair{x, y}, std::pair{y, x}}) {
            Dot(canvas, centre.x + a, centre.y + b);
            Dot(canvas, centre.x - a, centre.y + b);
            Dot(canvas, centre.x + a, centre.y - b);
            Dot(canvas, centre.x - a, centre.y - b);
        }
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

void PointerDrawing::DrawDiagram(PlotPicture &picture, int midY, const Experiment::Pointers &pointers,
                                 const LessonOptions &options)
{
    PixelCanvas &canvas = picture.Canvas();
    const Point centre{CentreColumn(picture), midY};
    const std::optional<Pointer> &one = pointers.red ? pointers.red : pointers.blue;
    if (!one)
        return;
    canvas.SetPenColor(CircleColor);
    Circle(canvas, centre, int(std::nearbyint(one->Length())));
    const Pointer none;
    const Pointer &red = pointers.red.value_or(none);
    const Point redTip{centre.x + red.dx, centre.y - red.dy};
    const Point blueTip{redTip.x + (pointers.blue ? pointers.blue->dx : 0),
                        redTip.y - (pointers.blue ? pointers.blue->dy : 0)};
    // The dotted lines first, so that the pointers lie on them.
    // Blue's tip is the sum's height: green where the sum is shown.
    if (pointers.red && options.red)
        DottedToLeft(canvas, redTip.x, redTip.y, clRed);
    if (options.sum || (pointers.blue && options.blue))
        DottedToLeft(canvas, blueTip.x, blueTip.y, options.sum ? clGreen : clBlue);
    if (pointers.red && options.red)
        Draw(canvas, centre, red, clRed);
    if (pointers.blue && options.blue)
        Draw(canvas, redTip, *pointers.blue, clBlue);
    if (pointers.green && options.sum)
        Draw(canvas, centre, *pointers.green, clGreen);
}

std::vector<int> PointerDrawing::Places(std::vector<Candidate> candidates, int width, int minSpacing)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.rank < b.rank; });
    std::vector<int> taken;
    for (const Candidate &candidate : candidates) {
        if (candidate.column - candidate.reach < 0 || candidate.column + candidate.reach > width - 1)
            continue;
        const bool crowded = std::any_of(taken.begin(), taken.end(), [&](int column) {
            return column == candidate.column || std::abs(column - candidate.column) < minSpacing;
        });
        if (!crowded)
            taken.push_back(candidate.column);
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}
