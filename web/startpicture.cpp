// Writes the plots' start picture as the page's core draws it: both
// pictures' RGBA bytes, upper then lower, to standard output. The page
// carries it, so its first frame shows the plots before the module loads.
//
//     vendrik_startpicture FACE UPPER_WIDTH UPPER_HEIGHT LOWER_WIDTH LOWER_HEIGHT END_TYPE GRID
#include "waveplots.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::optional<long> Number(const char *text)
{
    long value = 0;
    const char *end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    std::array<long, 7> values{};
    for (int i = 0; i < int(values.size()); ++i) {
        const std::optional<long> value = argc == int(values.size()) + 1 ? Number(argv[i + 1]) : std::nullopt;
        if (!value || *value < 0 || *value > 0xFFFFFF) {
            std::fputs("usage: vendrik_startpicture FACE UPPER_WIDTH UPPER_HEIGHT LOWER_WIDTH LOWER_HEIGHT "
                       "END_TYPE GRID\n",
                       stderr);
            return 2;
        }
        values[i] = *value;
    }
    const auto [face, upperWidth, upperHeight, lowerWidth, lowerHeight, endType, grid] = values;
    WavePlots plots({int(upperWidth), int(upperHeight)}, {int(lowerWidth), int(lowerHeight)},
                    Color::FromRgb(std::uint32_t(face)), int(endType));
    plots.Paint(grid != 0, int(endType));
    for (const PlotPicture *picture : {&plots.Upper(), &plots.Lower()}) {
        const std::size_t size = std::size_t(picture->BytesPerLine()) * std::size_t(picture->Height());
        if (std::fwrite(picture->Bytes(), 1, size, stdout) != size)
            return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
