// The worksheet's panels as the native core makes them, for the page's
// print test to hold the printed pages against.
//
//     worksheetpanels FACE END_TYPE FORMATION CURRENT_STEPS
//
// Writes a line "plotWidth plotHeight", one line per moment, "steps left
// upperTop lowerTop", then each moment's three pictures (waves, empty,
// solved) as RGB bytes, row by row.
#include "worksheet.h"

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
    if (error != std::errc() || at != end || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    const auto face = argc == 5 ? Number(argv[1]) : std::nullopt;
    const auto endType = argc == 5 ? Number(argv[2]) : std::nullopt;
    const auto formation = argc == 5 ? Number(argv[3]) : std::nullopt;
    const auto current = argc == 5 ? Number(argv[4]) : std::nullopt;
    if (!face || !endType || !formation || !current) {
        std::fputs("usage: worksheetpanels FACE END_TYPE FORMATION CURRENT_STEPS\n", stderr);
        return 2;
    }
    const Worksheet sheet(int(*endType), *formation != 0, int(*current), Color::FromRgb(std::uint32_t(*face)));
    std::printf("%d %d\n", sheet.PlotWidth(), sheet.PlotHeight());
    for (int moment = 0; moment < Worksheet::Moments; ++moment) {
        const Worksheet::Place place = Worksheet::PanelPlace(moment);
        std::printf("%d %d %d %d\n", sheet.Panels()[std::size_t(moment)].steps, place.left, place.upperTop,
                    place.lowerTop);
    }
    for (const Worksheet::Panel &panel : sheet.Panels()) {
        for (const auto *pixels : {&panel.waves, &panel.empty, &panel.solved}) {
            for (const Color &color : *pixels) {
                const unsigned char rgb[3] = {color.r, color.g, color.b};
                if (std::fwrite(rgb, 1, 3, stdout) != 3)
                    return 1;
            }
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
