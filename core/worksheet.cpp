#include "worksheet.h"

#include "envelope.h"
#include "formation.h"
#include "svgpicture.h"
#include "waveplots.h"

#include <algorithm>

namespace {

std::vector<Color> Pixels(const PlotPicture &picture)
{
    std::vector<Color> pixels;
    pixels.reserve(std::size_t(picture.Width()) * std::size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            pixels.push_back(picture.PixelAt(x, y));
    return pixels;
}

// The plots at a state, as a shell shows them after painting, grid on.
WavePlots PlotsAt(int endType, bool formation, std::optional<TwoEndsChoice> twoEnds, int steps, Color face,
                  const LessonOptions &options)
{
    WavePlots plots({256, 100}, {256, 100}, face, endType);
    plots.Painted(plots.Upper());
    plots.Painted(plots.Lower());
    plots.SetOptions(options);
    if (twoEnds)
        plots.SetTwoEnds(twoEnds, true, endType);
    else
        plots.SetFormation(formation, true, endType);
    // The exciter's steady state lies thousands of steps on; every frame
    // clears its plot, so the last picture is the same without the others.
    for (int i = 0; i < steps; ++i) {
        if (plots.Exciter())
            plots.CurrentExperiment().StepForward();
        else
            plots.StepForward(true, endType);
    }
    plots.Paint(true, endType);
    return plots;
}

// Layout on the page, in points: two columns of two panels under the title.
constexpr int Margin = 21;
constexpr int BarWidth = 10;
constexpr int ColumnGap = 21;
constexpr int FirstPanelTop = 100;
constexpr int PanelHeight = 270;
constexpr int CaptionHeight = 18;
constexpr int PlotGap = 10;
constexpr int LowerBarHeight = 41;

} // namespace

std::array<int, Worksheet::Moments> Worksheet::MomentSteps(int currentSteps, bool formation)
{
    if (formation)
        return {Formation::ArrivalSteps / 2, Formation::ArrivalSteps,
                (Formation::ArrivalSteps + Formation::CompleteSteps) / 2, Formation::CompleteSteps};
    std::array<int, Moments> steps{};
    // Eighths of a cycle: the half cycle's four distinct sums; half a cycle
    // on, the sum would only be the first one upside down.
    for (int i = 0; i < Moments; ++i)
        steps[std::size_t(i)] = currentSteps + (i * WaveModel::CycleSteps + 4) / 8;
    return steps;
}

std::array<int, Worksheet::Moments> Worksheet::MomentSteps(int currentSteps, int endType, const TwoEndsChoice &twoEnds)
{
    const Eigenmode mode(twoEnds.leftEnd, endType, twoEnds.mode);
    const int period = TwoEnds::CycleStepsOf(mode);
    std::array<int, Moments> steps{};
    // Eighths of the mode's period, to the nearest step.
    for (int i = 0; i < Moments; ++i)
        steps[std::size_t(i)] = currentSteps + (2 * i * period + 8 * mode.Harmonic()) / (16 * mode.Harmonic());
    return steps;
}

std::array<int, Worksheet::Moments> Worksheet::MomentSteps(const ExciterChoice &exciter)
{
    // A round trip takes the fundamental's period between equal ends.
    const int roundTrip = TwoEnds::FundamentalSteps;
    // Steady where what is still to come is under a hundredth: each round
    // trip keeps 1 - D of the amplitude.
    const double kept = 1 - exciter.Clamped(true).damping / 100.0;
    int roundTrips = 1;
    for (double left = kept; left > 0.01; left *= kept)
        ++roundTrips;
    return {roundTrip / 4, 3 * roundTrip / 4, 3 * roundTrip, std::max(SteadyRoundTrips, roundTrips) * roundTrip};
}

Worksheet::Worksheet(int endType, bool formation, int currentSteps, Color face, std::optional<TwoEndsChoice> twoEnds)
    : endType_(endType), twoEnds_(twoEnds.has_value()), face_(face)
{
    const std::array<int, Moments> steps = twoEnds && twoEnds->exciter ? MomentSteps(*twoEnds->exciter)
                                           : twoEnds ? MomentSteps(currentSteps, endType, *twoEnds)
                                                     : MomentSteps(currentSteps, formation);
    LessonOptions withoutSum;
    withoutSum.sum = false;
    for (int i = 0; i < Moments; ++i) {
        const WavePlots plots = PlotsAt(endType, formation, twoEnds, steps[std::size_t(i)], face, LessonOptions{});
        const WavePlots empty = PlotsAt(endType, formation, twoEnds, steps[std::size_t(i)], face, withoutSum);
        panels_[std::size_t(i)] = {steps[std::size_t(i)], Pixels(plots.Upper()), Pixels(empty.Lower()),
                                   Pixels(plots.Lower())};
    }
    WavePlots plots({width_, height_}, {width_, height_}, face, endType);
    if (twoEnds)
        plots.SetTwoEnds(twoEnds, true, endType);
    const auto places = plots.NodeLabelPlaces();
    const std::vector<int> lines = plots.CurrentExperiment().NodeColumns(endType);
    const std::vector<int> quarters = plots.CurrentExperiment().NodeQuartersFromEnd(endType);
    for (std::size_t i = 0; i < lines.size() && i < quarters.size(); ++i) {
        nodeLabels_.push_back(Envelope::WavelengthText(quarters[i]));
        nodeLabelX_.push_back(lines[i] + 2);
    }
    nodeLabelY_ = places[0].y;
}

Worksheet::Place Worksheet::PanelPlace(int moment)
{
    const int plotWidth = 256;
    const int plotHeight = 100;
    const int left = Margin + (moment % 2) * (plotWidth + BarWidth + ColumnGap);
    const int upperTop = FirstPanelTop + (moment / 2) * PanelHeight + CaptionHeight;
    return {left, upperTop, upperTop + plotHeight + PlotGap};
}

std::string Worksheet::Page(int page, const Texts &texts) const
{
    SvgPicture svg(PageWidth, PageHeight, clWhite, 72);
    const auto label = [&](double x, double baseline, const std::string &text, double size, bool bold) {
        svg.AddLabel({x, baseline, text, texts.fontFamily, size, bold, clBlack});
    };
    const bool solutions = page == 1;
    label(Margin, 50, solutions ? texts.solutionsTitle : texts.title, 18, true);
    label(Margin, 74, texts.task, 11, false);
    for (int i = 0; i < Moments; ++i) {
        const Panel &panel = panels_[std::size_t(i)];
        const auto [left, upperTop, lowerTop] = PanelPlace(i);
        label(left, upperTop - CaptionHeight + 12, texts.captions[std::size_t(i)], 10, true);
        svg.AddImage({left, upperTop}, width_, height_, panel.waves);
        svg.AddImage({left, lowerTop}, width_, height_, solutions ? panel.solved : panel.empty);
        svg.AddBar({left + width_, upperTop, BarWidth, height_}, clGray);
        svg.AddBar({left + width_, lowerTop, BarWidth, LowerBarHeight}, clGray);
        if (twoEnds_) {
            svg.AddBar({left - BarWidth, upperTop, BarWidth, height_}, clGray);
            svg.AddBar({left - BarWidth, lowerTop, BarWidth, LowerBarHeight}, clGray);
        }
        for (std::size_t n = 0; n < nodeLabels_.size(); ++n)
            label(left + nodeLabelX_[n], lowerTop + nodeLabelY_ + 9, nodeLabels_[n], 9, false);
    }
    return svg.Text();
}
