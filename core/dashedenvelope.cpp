#include "dashedenvelope.h"

#include <algorithm>

void DashedEnvelope::Draw(PixelCanvas &canvas, const Envelope &envelope, int formedFrom)
{
    constexpr int columns = WaveTable::Columns;
    canvas.SetPenColor(EnvelopeColor);
    for (const auto *rows : {&envelope.top, &envelope.bottom}) {
        for (int dash = 0; dash < columns; dash += 2 * DashLength) {
            const int end = std::min(dash + DashLength, columns);
            const int start = std::max(dash, formedFrom);
            if (start >= end)
                continue;
            canvas.MoveTo(start, (*rows)[start]);
            for (int x = start + 1; x < end; ++x)
                canvas.LineTo(x, (*rows)[x]);
            // The dash's last column, which LineTo leaves out.
            canvas.LineTo(end, end < columns ? (*rows)[end] : (*rows)[end - 1]);
        }
    }
}
