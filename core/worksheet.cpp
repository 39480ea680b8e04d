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
    LabelNodes(endType, twoEnds);
}

Worksheet::Worksheet(Color face, int endType, bool twoEnds) : endType_(endType), twoEnds_(twoEnds), face_(face)
{
}

void Worksheet::LabelNodes(int endType, std::optional<TwoEndsChoice> twoEnds)
{
    WavePlots plots({width_, height_}, {width_, height_}, face_, endType);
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

std::array<int, Worksheet::Points> Worksheet::PointColumns(const Experiment &experiment)
{
    std::array<int, Points> columns{};
    if (experiment.EighthColumn(2 + Points - 1) >= 0) {
        for (int i = 0; i < Points; ++i)
            columns[std::size_t(i)] = std::min(experiment.EighthColumn(2 + Points - 1 - i), Experiment::Columns - 1);
        return columns;
    }
    for (int i = 0; i < Points; ++i)
        columns[std::size_t(i)] = (2 * i + 1) * Experiment::Columns / (2 * Points);
    return columns;
}

Worksheet Worksheet::Pointers(int endType, bool formation, int currentSteps, Color face,
                              std::optional<TwoEndsChoice> twoEnds)
{
    Worksheet sheet(face, endType, twoEnds.has_value());
    sheet.pointerVariant_ = true;
    const bool driven = twoEnds && twoEnds->exciter;
    const int steps = driven      ? MomentSteps(*twoEnds->exciter)[Moments - 1]
                      : formation ? Formation::CompleteSteps
                                  : currentSteps;
    LessonOptions withoutSum;
    withoutSum.sum = false;
    WavePlots plots = PlotsAt(endType, formation, twoEnds, steps, face, LessonOptions{});
    WavePlots empty = PlotsAt(endType, formation, twoEnds, steps, face, withoutSum);
    const std::array<int, Points> columns = PointColumns(plots.CurrentExperiment());
    const int mid = plots.CurrentExperiment().MidRow();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x = columns[i];
        // The diagram at the point, as the plots draw it with the point there.
        plots.SetProbe(x);
        plots.SetPointers(true);
        empty.SetProbe(x);
        empty.SetPointers(true);
        plots.Paint(true, endType);
        empty.Paint(true, endType);
        sheet.pointerPanels_[i] = {x, Pixels(empty.PointerDiagram()), Pixels(plots.PointerDiagram())};
        plots.SetProbe(std::nullopt);
        plots.SetPointers(false);
        empty.SetProbe(std::nullopt);
        empty.SetPointers(false);
    }
    // The plots drawn again without the point, their points marked.
    plots.Paint(true, endType);
    empty.Paint(true, endType);
    for (const int x : columns) {
        for (WavePlots *marked : {&plots, &empty}) {
            for (PlotPicture *picture : {&marked->Upper(), &marked->Lower()})
                ProbeMarker::DrawMarker(picture->Canvas(), x, picture->Height());
        }
        if (const auto green = plots.PointersAt(x).green)
            PointerDrawing::Draw(plots.Lower().Canvas(), {x, mid}, *green, clGreen);
    }
    sheet.panels_[0] = {steps, Pixels(plots.Upper()), Pixels(empty.Lower()), Pixels(plots.Lower())};
    sheet.LabelNodes(endType, twoEnds);
    return sheet;
}

Worksheet::Place Worksheet::PointerPlotsPlace()
{
    const int upperTop = FirstPanelTop + CaptionHeight;
    return {Margin + BarWidth, upperTop, upperTop + 100 + PlotGap};
}

Point Worksheet::DiagramPlace(int point)
{
    constexpr int Size = 100;
    constexpr int Gap = (PageWidth - 2 * Margin - Points * Size) / (Points - 1);
    return {Margin + point * (Size + Gap), PointerPlotsPlace().lowerTop + 100 + LowerBarHeight + CaptionHeight};
}

std::string Worksheet::PointerPage(int page, const Texts &texts) const
{
    SvgPicture svg(PageWidth, PageHeight, clWhite, 72);
    const auto label = [&](double x, double baseline, const std::string &text, double size, bool bold) {
        svg.AddLabel({x, baseline, text, texts.fontFamily, size, bold, clBlack});
    };
    const bool solutions = page == 1;
    label(Margin, 50, solutions ? texts.solutionsTitle : texts.title, 18, true);
    label(Margin, 74, texts.task, 11, false);
    const Panel &panel = panels_[0];
    const auto [left, upperTop, lowerTop] = PointerPlotsPlace();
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
    for (int i = 0; i < Points; ++i) {
        const PointerPanel &point = pointerPanels_[std::size_t(i)];
        const std::string number = std::to_string(i + 1);
        // The point's number over its marker, and over its diagram.
        label(left + point.column - 2, upperTop - 4, number, 10, true);
        const Point place = DiagramPlace(i);
        label(place.x, place.y - 4, number, 10, true);
        svg.AddImage(place, height_, height_, solutions ? point.solved : point.task);
    }
    return svg.Text();
}

std::string Worksheet::Page(int page, const Texts &texts) const
{
    if (pointerVariant_)
        return PointerPage(page, texts);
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
