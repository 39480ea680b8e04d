#pragma once

#include "color.h"
#include "envelope.h"
#include "pixelcanvas.h"

// The envelope as the lower plot draws it: its top and bottom curves in
// dashes, and only from the column where the standing wave has formed on.
class DashedEnvelope
{
public:
    // Dark magenta, more than 5:1 against the face.
    static constexpr Color EnvelopeColor{144, 0, 144};
    // So many columns drawn, so many left out.
    static constexpr int DashLength = 4;

    static void Draw(PixelCanvas &canvas, const Envelope &envelope, int formedFrom);
};
