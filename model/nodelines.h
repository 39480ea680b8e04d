#pragma once

#include <vector>

// The x positions of the node lines in the lower plot, from its width.
struct NodeLines
{
    int XQuarter = 0;
    int XHalf = 0;
    int XThreeQuarters = 0;
    int XEighth = 0;
    int XThreeEighths = 0;
    int XFiveEighths = 0;
    int XSevenEighths = 0;

    static NodeLines FromWidth(int width);

    // The lines drawn for an end type, left to right; none for an unknown one.
    std::vector<int> ForEndType(int endType) const;

    bool operator==(const NodeLines &) const = default;
};
