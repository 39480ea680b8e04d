#pragma once

#include "experiment.h"
#include "lessonoptions.h"
#include "plotpicture.h"

#include <vector>

// How the plots draw the waves' pointers: thin lines from a foot to the
// tip, diagonals as the canvas's lines, the tip's pixel included, so it
// lies on its curve's row. Along the rope the pointers stand on the zero
// line; the pointer diagram shows the measuring point's three head to tail.
class PointerDrawing
{
public:
    static constexpr Color CircleColor = clBlack;

    // From foot to foot + (dx, -dy).
    static void Draw(PixelCanvas &canvas, Point foot, const Pointer &pointer, Color color);

    // The pointer diagram, its frame and zero line already drawn: the circle
    // of one wave's length round the centre on the zero line, red from the
    // centre, blue on from red's tip and green from the centre to blue's tip,
    // as the options show the waves, and a dotted line from red's tip and
    // from blue's (the sum's height, green with the sum) across to the
    // picture's left edge, where a time diagram left of it has its present
    // moment.
    static void DrawDiagram(PlotPicture &picture, int midY, const Experiment::Pointers &pointers,
                            const LessonOptions &options);
    // The diagram's centre column.
    static int CentreColumn(const PlotPicture &picture) { return picture.Width() / 2; }

    // A place along the rope, the more important the lower its rank.
    struct Candidate
    {
        int column;
        int rank;
        int reach; // the pointer's circle round its foot, in pixels
    };
    // The candidates whose circle lies inside width columns, the most
    // important first, each at least minSpacing columns from those taken;
    // left to right.
    static std::vector<int> Places(std::vector<Candidate> candidates, int width, int minSpacing);

    // A circle's pixels, as the midpoint rule sets them.
    static void Circle(PixelCanvas &canvas, Point centre, int radius);
};
