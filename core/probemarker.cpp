#include "probemarker.h"

void ProbeMarker::DrawMarker(PixelCanvas &canvas, int x, int height)
{
    canvas.SetPenColor(MarkerColor);
    for (int y = 1; y < height - 1; y += 2) {
        canvas.MoveTo(x, y);
        canvas.LineTo(x, y + 1);
    }
    for (int row = 1; row <= 3; ++row) {
        canvas.MoveTo(x - (3 - row), row);
        canvas.LineTo(x + (3 - row) + 1, row);
    }
}

void ProbeMarker::DrawBars(PixelCanvas &canvas, int x, int width, int midY, const Displacements &at)
{
    const int room = 3 * (BarWidth + 1) + 1;
    const int first = x + room < width - 1 ? x + 2 : x - room + 1;
    const auto bar = [&canvas](int left, int from, int to, Color color) {
        canvas.SetPenColor(color);
        for (int column = left; column < left + BarWidth; ++column) {
            canvas.MoveTo(column, from);
            canvas.LineTo(column, to + (to < from ? -1 : 1));
        }
    };
    bar(first, midY, midY - at.red, clRed);
    bar(first + BarWidth + 1, midY - at.red, midY - at.sum, clBlue);
    bar(first + 2 * (BarWidth + 1), midY, midY - at.sum, clGreen);
}
