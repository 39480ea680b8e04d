#include "shownlines.h"

#include "plotpicture.h"
#include "waveplots.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

bool Drawn(Color color)
{
    return std::ranges::find(WavePlots::Layers, color) != WavePlots::Layers.end();
}

// Words and numbers as one text.
template <typename... Parts>
std::string Text(const Parts &...parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Pieces of the marked pixels, neighbours across corners joined.
int Pieces(std::vector<char> marked, int width, int height)
{
    int pieces = 0;
    for (int start = 0; start < width * height; ++start) {
        if (!marked[std::size_t(start)])
            continue;
        ++pieces;
        std::vector<int> open{start};
        marked[std::size_t(start)] = 0;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % width + dx;
                    const int y = at / width + dy;
                    if (x >= 0 && y >= 0 && x < width && y < height && marked[std::size_t(y * width + x)]) {
                        marked[std::size_t(y * width + x)] = 0;
                        open.push_back(y * width + x);
                    }
                }
        }
    }
    return pieces;
}

} // namespace

std::vector<std::string> ShownLines::Faults(const PlotPicture &picture, const ShownPlot &shown, int zeroRow,
                                            const std::vector<int> &nodeColumns, std::span<const Color> curves)
{
    std::vector<std::string> faults;
    const int w = shown.width;
    const int h = shown.height;
    for (int x = 0; x < w; ++x)
        for (const int y : {0, h - 1})
            if (!Drawn(shown.At(x, y)))
                faults.push_back(Text("frame missing at (", x, ", ", y, ")"));
    for (int y = 0; y < h; ++y)
        for (const int x : {0, w - 1})
            if (!Drawn(shown.At(x, y)))
                faults.push_back(Text("frame missing at (", x, ", ", y, ")"));
    // The screen row and column a picture row and column fall on.
    const int zero = zeroRow * h / picture.Height();
    for (int x = 0; x < w; ++x)
        if (!Drawn(shown.At(x, zero)))
            faults.push_back(Text("zero line missing at (", x, ", ", zero, ")"));
    for (const int column : nodeColumns) {
        const int x = column * w / picture.Width();
        for (int y = 0; y < h; ++y)
            if (!Drawn(shown.At(x, y)))
                faults.push_back(Text("node line ", column, " missing at (", x, ", ", y, ")"));
    }
    // A curve shows wherever the picture shows it, or lies under a curve
    // drawn after it there, as it does in the picture where they meet.
    const int W = picture.Width();
    const int H = picture.Height();
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const Color curve = curves[k];
        const auto later = curves.subspan(k);
        const std::string name = Text("curve #", std::hex, std::setw(6), std::setfill('0'), curve.Rgb());
        std::vector<char> drawn(std::size_t(W) * std::size_t(H), 0);
        std::vector<char> shownAt(std::size_t(w) * std::size_t(h), 0);
        std::vector<char> columnDrawn(std::size_t(w), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 1; x < W - 1; ++x) {
                if (!(picture.PixelAt(x, y) == curve))
                    continue;
                drawn[std::size_t(y * W + x)] = 1;
                const int sx = x * w / W;
                const int sy = y * h / H;
                const Color there = shown.At(sx, sy);
                if (std::ranges::find(later, there) == later.end())
                    faults.push_back(Text(name, " at (", x, ", ", y, ") lost at (", sx, ", ", sy, ")"));
                else
                    shownAt[std::size_t(sy * w + sx)] = 1;
                columnDrawn[std::size_t(sx)] = 1;
            }
        // Every column inside the frame where the curve is drawn shows it,
        // or a later curve over it: gaps there would break it.
        for (int x = 1; x < w - 1; ++x) {
            bool found = !columnDrawn[std::size_t(x)];
            for (int y = 0; y < h; ++y) {
                if (shown.At(x, y) == curve)
                    shownAt[std::size_t(y * w + x)] = 1;
                found = found || shownAt[std::size_t(y * w + x)];
            }
            if (!found)
                faults.push_back(Text(name, " missing in column ", x));
        }
        const int pieces = Pieces(shownAt, w, h);
        const int drawnPieces = Pieces(drawn, W, H);
        if (pieces > drawnPieces)
            faults.push_back(Text(name, " in ", pieces, " pieces, drawn in ", drawnPieces));
    }
    return faults;
}
