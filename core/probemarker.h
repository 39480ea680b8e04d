#pragma once

#include "color.h"
#include "pixelcanvas.h"

// The measuring point as the plots draw it: a dotted line down its column
// under a small arrowhead, and in the lower plot three bars from the zero
// line: red, blue standing on red's tip, and green, whose tip is where
// blue's ends.
class ProbeMarker
{
public:
    static constexpr Color MarkerColor = clBlack;
    static constexpr int BarWidth = 2;

    // Displacements up from the zero line, in pixels.
    struct Displacements
    {
        int red;
        int blue;
        int sum;

        bool operator==(const Displacements &) const = default;
    };

    static void DrawMarker(PixelCanvas &canvas, int x, int height);
    // Right of the marker, or left of it where the plot's edge leaves no room.
    static void DrawBars(PixelCanvas &canvas, int x, int width, int midY, const Displacements &at);
};
