#pragma once

#include "color.h"

#include <span>
#include <string>
#include <vector>

class PlotPicture;

// A plot as a screen shows it, one colour a screen pixel.
struct ShownPlot
{
    int width = 0;
    int height = 0;
    std::vector<Color> pixels; // row by row

    Color At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// What a plot shown smaller than its picture must still show: the whole
// frame, the zero line across, each node line down, and each curve in every
// column inside the frame, in one 8-connected piece. Lines count as there
// where anything drawn covers them, as in the picture itself, where the
// curves cross them. A curve may lie under a curve listed after it, as the
// picture draws them. Returns what is missing, empty when nothing is.
class ShownLines
{
public:
    static std::vector<std::string> Faults(const PlotPicture &picture, const ShownPlot &shown, int zeroRow,
                                           const std::vector<int> &nodeColumns, std::span<const Color> curves);
};
