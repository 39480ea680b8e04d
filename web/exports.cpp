// The core's functions as the browser page calls them. A WebAssembly module
// is one instance of the program, so its one set of plots lives here, as a
// page's state lives in its module; everything else is in the core.
#include "endtype.h"
#include "enlargedpixels.h"
#include "exciterchoice.h"
#include "lessonview.h"
#include "measuringpoint.h"
#include "nodelabelrule.h"
#include "plotfacts.h"
#include "shrunkpixels.h"
#include "svgpicture.h"
#include "tonesamples.h"
#include "waveplots.h"
#include "worksheet.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::optional<WavePlots> plots;
std::optional<SvgPicture> svg;
std::string svgText;
std::string wavelengthText;
std::string numberText;
std::vector<char> scratch;
std::vector<std::int32_t> facts;
std::vector<std::int32_t> shown;
std::vector<std::uint32_t> toEnlarge;
std::vector<std::uint32_t> enlarged;
std::vector<std::uint32_t> shrunk;
std::array<std::int32_t, 15> viewFields;
std::vector<std::int32_t> pointerNumbers;
std::string modeText;
std::string viewText;
std::optional<Worksheet> worksheet;
std::optional<ToneSamples> tone;
std::vector<float> toneBlock;

PlotPicture *Picture(int plot)
{
    if (!plots)
        return nullptr;
    if (plot == 2)
        return &plots->Time();
    if (plot == 3)
        return &plots->Resonance();
    if (plot == 4)
        return &plots->PointerDiagram();
    return plot == 0 ? &plots->Upper() : &plots->Lower();
}

std::vector<Color> Colors(const PlotPicture &picture)
{
    std::vector<Color> colors;
    colors.reserve(std::size_t(picture.Width()) * std::size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            colors.push_back(picture.PixelAt(x, y));
    return colors;
}

// The steps the plots show: since rest with the formation, else since the
// start; a slow run between two states counts the one it left.
int StepsShown()
{
    return plots->FormationOn() ? plots->FormationSteps() : plots->CurrentExperiment().StepsInCycle();
}

// The exciter's ends in effect: the driven left end is fixed.
bool DrivenEqualEnds(int endType)
{
    return endType != EndType::Open;
}

} // namespace

EXPORT(vendrik_create) void Create(std::uint32_t faceRgb, int upperWidth, int upperHeight, int lowerWidth,
                                   int lowerHeight, int endType)
{
    plots.emplace(WavePlots::Size{upperWidth, upperHeight}, WavePlots::Size{lowerWidth, lowerHeight},
                  Color::FromRgb(faceRgb), endType);
}

EXPORT(vendrik_pixels) std::uint8_t *Pixels(int plot)
{
    PlotPicture *picture = Picture(plot);
    return picture ? picture->Bytes() : nullptr;
}

// The plot's picture shrunk for a screen with fewer pixels than it, every
// line kept: width x height screen pixels, the picture's corner at (x, y)
// in the first, scale screen pixels a picture pixel.
EXPORT(vendrik_shrunk) const std::uint32_t *Shrunk(int plot, int width, int height, double x, double y, double scale)
{
    const PlotPicture *picture = Picture(plot);
    if (!picture || width <= 0 || height <= 0)
        return nullptr;
    shrunk.resize(std::size_t(width) * std::size_t(height));
    ShrunkPixels::Into(reinterpret_cast<const std::uint32_t *>(picture->Bytes()), picture->Width(),
                       picture->Height(), PixelCanvas::Order::Rgba, WavePlots::Layers,
                       {width, height, x, y, scale, scale}, shrunk.data());
    return shrunk.data();
}

EXPORT(vendrik_width) int Width(int plot)
{
    const PlotPicture *picture = Picture(plot);
    return picture ? picture->Width() : 0;
}

EXPORT(vendrik_height) int Height(int plot)
{
    const PlotPicture *picture = Picture(plot);
    return picture ? picture->Height() : 0;
}

EXPORT(vendrik_painted) void Painted(int plot)
{
    if (PlotPicture *picture = Picture(plot))
        plots->Painted(*picture);
}

EXPORT(vendrik_paint) void Paint(int gridOn, int endType)
{
    if (plots)
        plots->Paint(gridOn != 0, endType);
}

EXPORT(vendrik_step) void Step(int forward, int gridOn, int endType)
{
    if (!plots)
        return;
    if (forward)
        plots->StepForward(gridOn != 0, endType);
    else
        plots->StepBackward(gridOn != 0, endType);
}

EXPORT(vendrik_set_run_forward) void SetRunForward(int forward)
{
    if (plots)
        plots->CurrentExperiment().SetRunForward(forward != 0);
}

EXPORT(vendrik_apply_end_type) void ApplyEndType(int gridOn, int endType)
{
    if (plots)
        plots->ApplyEndType(gridOn != 0, endType);
}

EXPORT(vendrik_show_grid) void ShowGrid(int gridOn, int endType)
{
    if (plots)
        plots->ShowGrid(gridOn != 0, endType);
}

EXPORT(vendrik_phase1) int Phase1()
{
    return plots ? plots->Model().Phase1() : 0;
}

EXPORT(vendrik_phase2) int Phase2()
{
    return plots ? plots->Model().Phase2() : 0;
}

// Places of the node labels relative to the lower plot, in the order
// XQuarter, XHalf, XThreeQuarters, XEighth, XThreeEighths, XFiveEighths, XSevenEighths.
EXPORT(vendrik_label_x) int LabelX(int label)
{
    return plots && label >= 0 && label < WavePlots::LabelCount ? plots->NodeLabelPlaces()[label].x : 0;
}

EXPORT(vendrik_label_y) int LabelY(int label)
{
    return plots && label >= 0 && label < WavePlots::LabelCount ? plots->NodeLabelPlaces()[label].y : 0;
}

// Which node labels to show: bit 0 says whether the fixed end's labels
// change and bit 1 whether they are shown; bits 2 and 3 the same for the
// open end's. A repaint's rule leaves the labels alone with the grid off.
EXPORT(vendrik_label_rule) int LabelRule(int gridOn, int endType, int repaint)
{
    const NodeLabelRule rule =
        repaint ? NodeLabelRule::ForRepaint(gridOn != 0, endType) : NodeLabelRule::For(gridOn != 0, endType);
    const auto bits = [](std::optional<bool> visible) { return visible ? (*visible ? 3 : 1) : 0; };
    return bits(rule.fixedLabelsVisible) | bits(rule.openLabelsVisible) << 2;
}

// The description numbers: steps, percent, steps per cycle, the count of
// nodes, then numerator and denominator of each node, nearest the end first;
// then the same for the antinodes; then the exciter: on (1) or off, its
// frequency in hundredths of f₁, its damping, whether that is an
// eigenfrequency, the amplitude now in percent of the steady one and the
// whole round trips since rest.
EXPORT(vendrik_facts) const std::int32_t *Facts(int endType)
{
    facts.clear();
    if (!plots)
        return nullptr;
    const PlotFacts of = PlotFacts::Of(*plots, endType, true, true);
    facts = {of.steps, of.percent, of.cycleSteps};
    for (const auto *fractions : {&of.nodes, &of.antinodes}) {
        facts.push_back(static_cast<std::int32_t>(fractions->size()));
        for (const PlotFacts::Fraction &fraction : *fractions) {
            facts.push_back(fraction.numerator);
            facts.push_back(fraction.denominator);
        }
    }
    const PlotFacts::Exciter exciter = of.exciter.value_or(PlotFacts::Exciter{});
    facts.insert(facts.end(), {of.exciter.has_value(), exciter.frequency, exciter.damping, exciter.eigenfrequency,
                               exciter.amplitudePercent, exciter.roundTrips});
    return facts.data();
}

// What plot 0 (upper) or 1 (lower) names as shown: the count, then each
// part as PlotFacts::Shown in its order; the count is -1 for the plain
// picture, which names nothing.
EXPORT(vendrik_shown) const std::int32_t *Shown(int plot)
{
    const LessonOptions options = plots ? plots->Options() : LessonOptions{};
    shown = {-1};
    if (options.Plain())
        return shown.data();
    const auto parts = plot == 0 ? PlotFacts::ShownUpper(options) : PlotFacts::ShownLower(options);
    shown = {static_cast<std::int32_t>(parts.size())};
    for (const PlotFacts::Shown part : parts)
        shown.push_back(static_cast<std::int32_t>(part));
    return shown.data();
}

// The lesson strip: its boxes as LessonOptions' bits, the tempo as a
// divisor (1, 4, 10), and a run's tick at that tempo.
EXPORT(vendrik_set_options) void SetOptions(int bits)
{
    if (plots)
        plots->SetOptions(LessonOptions::FromBits(bits));
}

EXPORT(vendrik_options) int Options()
{
    return plots ? plots->Options().Bits() : LessonOptions{}.Bits();
}

EXPORT(vendrik_set_tempo) void SetTempo(int divisor)
{
    if (plots)
        plots->SetTempo(divisor);
}

EXPORT(vendrik_run_tick) void RunTick(int gridOn, int endType)
{
    if (plots)
        plots->RunTick(gridOn != 0, endType);
}

EXPORT(vendrik_part) int Part()
{
    return plots ? plots->Part() : 0;
}

// The antinodes left to right: how many, each one's column and its
// distance from the end in quarter wavelengths.
EXPORT(vendrik_antinode_count) int AntinodeCount()
{
    return plots ? static_cast<int>(plots->Antinodes().size()) : 0;
}

EXPORT(vendrik_antinode_column) int AntinodeColumn(int antinode)
{
    if (!plots)
        return 0;
    const auto antinodes = plots->Antinodes();
    return antinode >= 0 && std::size_t(antinode) < antinodes.size() ? antinodes[std::size_t(antinode)].column : 0;
}

EXPORT(vendrik_antinode_quarters) int AntinodeQuarters(int antinode)
{
    if (!plots)
        return 0;
    const auto antinodes = plots->Antinodes();
    return antinode >= 0 && std::size_t(antinode) < antinodes.size()
               ? antinodes[std::size_t(antinode)].quartersFromEnd
               : 0;
}

// Where an antinode's label of textWidth pixels stands, relative to the lower plot.
EXPORT(vendrik_antinode_label_x) int AntinodeLabelX(int column, int textWidth)
{
    return plots ? plots->AntinodeLabelPlace(column, textWidth).x : 0;
}

EXPORT(vendrik_antinode_label_y) int AntinodeLabelY()
{
    return plots ? plots->AntinodeLabelPlace(0, 0).y : 0;
}

// A distance in quarter wavelengths as a label writes it: UTF-8 ending in a
// zero byte, valid until the next call.
EXPORT(vendrik_wavelength_text) const char *WavelengthText(int quarters)
{
    wavelengthText = Envelope::WavelengthText(quarters);
    return wavelengthText.c_str();
}

// Room for the page to pass text in, valid until the next call.
EXPORT(vendrik_scratch) char *Scratch(int size)
{
    scratch.assign(std::size_t(size > 0 ? size : 0) + 1, '\0');
    return scratch.data();
}

// Room for a picture the page has put together, width * height pixels,
// which vendrik_enlarge then makes larger for the worksheet.
EXPORT(vendrik_enlarge_source) std::uint32_t *EnlargeSource(int width, int height)
{
    toEnlarge.assign(width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0, 0);
    return toEnlarge.data();
}

EXPORT(vendrik_enlarge) const std::uint32_t *Enlarge(int width, int height, int factor)
{
    enlarged = EnlargedPixels::Of(toEnlarge, width, height, factor);
    return enlarged.empty() ? nullptr : enlarged.data();
}

// "Aufbau": the standing wave forming on a rope at rest, restarted either way.
EXPORT(vendrik_set_formation) void SetFormation(int on, int gridOn, int endType)
{
    if (plots)
        plots->SetFormation(on != 0, gridOn != 0, endType);
}

EXPORT(vendrik_formation_steps) int FormationSteps()
{
    return plots ? plots->FormationSteps() : 0;
}

// A backward run at rest has nothing left to undo: the page ends it.
EXPORT(vendrik_run_stops_here) int RunStopsHere()
{
    return plots && plots->RunStopsHere() ? 1 : 0;
}

// "Messpunkt": the point shown at a column (kept on the plot), or none; the
// page repaints after.
EXPORT(vendrik_set_probe) void SetProbe(int shown, int column)
{
    if (plots)
        plots->SetProbe(shown ? std::optional<int>(column) : std::nullopt);
}

EXPORT(vendrik_probe) int Probe()
{
    return plots ? plots->Probe().value_or(-1) : -1;
}

// Where a pointer at column of a plot places the point.
EXPORT(vendrik_probe_place) int ProbePlace(int column, int endType)
{
    return plots ? plots->ProbePlace(column, endType) : 0;
}

// Where a key moves the point from column: MeasuringPoint::Move in its order
// (left, right, a quarter left, a quarter right, to the end, to the far edge).
EXPORT(vendrik_probe_moved) int ProbeMoved(int column, int move)
{
    if (!plots || move < 0 || move > static_cast<int>(MeasuringPoint::Move::ToFarEdge))
        return column;
    return plots->ProbeMoved(column, static_cast<MeasuringPoint::Move>(move));
}

// The place of a point at column from the end, as its texts write it
// ("3λ/4", "0,62 λ"), with the scratch's first separatorLength bytes as the
// decimal separator. UTF-8 ending in a zero byte, valid until the next call.
EXPORT(vendrik_probe_distance_text) const char *ProbeDistanceText(int column, int separatorLength)
{
    const std::size_t length =
        separatorLength > 0 && std::size_t(separatorLength) < scratch.size() ? std::size_t(separatorLength) : 0;
    const MeasuringPoint::Place place = plots ? plots->PlaceOf(column) : MeasuringPoint::PlaceOf(column, 0);
    numberText = MeasuringPoint::DistanceText(place, std::string_view(scratch.data(), length));
    return numberText.c_str();
}

// A number of wavelengths as the descriptions say it, numerator/denominator
// in lowest terms ("3/4", "1"). UTF-8 ending in a zero byte, valid until the
// next call.
EXPORT(vendrik_fraction_text) const char *FractionText(int numerator, int denominator)
{
    numberText = PlotFacts::Fraction::Reduced(numerator, denominator).Text();
    return numberText.c_str();
}

// What the point does over the last cycle: MeasuringPoint::Motion in its
// order (not reached, node, antinode, share) in bits 0-1, the percent above.
EXPORT(vendrik_probe_swing) int ProbeSwing()
{
    if (!plots || !plots->Probe())
        return 0;
    const MeasuringPoint::Swing swing = plots->ProbeSwing();
    return static_cast<int>(swing.motion) | swing.percent << 2;
}

EXPORT(vendrik_svg_begin) void SvgBegin(int width, int height, std::uint32_t faceRgb, int dpi)
{
    svg.emplace(width, height, Color::FromRgb(faceRgb), dpi);
}

EXPORT(vendrik_svg_plot) void SvgPlot(int plot, int x, int y)
{
    const PlotPicture *picture = Picture(plot);
    if (svg && picture)
        svg->AddImage({x, y}, picture->Width(), picture->Height(), Colors(*picture));
}

// The plot's picture as vendrik_shrunk shows it width x height at that
// scale, for a part the layout shows smaller than its picture.
EXPORT(vendrik_svg_shrunk) void SvgShrunk(int plot, int x, int y, int width, int height, double scale)
{
    if (!svg || !Shrunk(plot, width, height, 0, 0, scale))
        return;
    std::vector<Color> colors;
    colors.reserve(shrunk.size());
    for (const std::uint32_t pixel : shrunk)
        colors.push_back(PixelCanvas::Unpack(pixel, PixelCanvas::Order::Rgba));
    svg->AddImage({x, y}, width, height, std::move(colors));
}

EXPORT(vendrik_svg_bar) void SvgBar(int x, int y, int width, int height, std::uint32_t rgb)
{
    if (svg)
        svg->AddBar({x, y, width, height}, Color::FromRgb(rgb));
}

// The scratch holds the text, then the font family, as UTF-8.
EXPORT(vendrik_svg_label) void SvgLabel(double x, double baseline, int textLength, int familyLength, double pixelSize,
                                        int bold, std::uint32_t rgb)
{
    if (!svg || textLength < 0 || familyLength < 0 || std::size_t(textLength + familyLength) >= scratch.size())
        return;
    svg->AddLabel({x, baseline, std::string(scratch.data(), std::size_t(textLength)),
                   std::string(scratch.data() + textLength, std::size_t(familyLength)), pixelSize, bold != 0,
                   Color::FromRgb(rgb)});
}

EXPORT(vendrik_svg_end) const char *SvgEnd()
{
    svgText = svg ? svg->Text() : std::string();
    svg.reset();
    return svgText.c_str();
}

EXPORT(vendrik_svg_length) int SvgLength()
{
    return static_cast<int>(svgText.size());
}

// A view as text (see LessonView): the scratch's first length bytes read,
// as the fields strip, end type, formation, steps, grid, the options' bits,
// the tempo's divisor, the measuring point's column (-1 for none), and
// "Zwei Enden": on (1) or off, its left end and its mode; then its exciter:
// on (1) or off, its frequency in hundredths of f₁ and its damping in percent;
// then "Zeiger", on (1) or off.
EXPORT(vendrik_view_read) const std::int32_t *ViewRead(int length)
{
    const std::size_t size = length > 0 && std::size_t(length) < scratch.size() ? std::size_t(length) : 0;
    const LessonView view = LessonView::Parse(std::string_view(scratch.data(), size));
    viewFields = {view.strip,         view.endType, view.formation, view.steps, view.grid, view.options.Bits(),
                  view.tempo, view.probe.value_or(-1), view.twoEnds.has_value(),
                  view.twoEnds.value_or(TwoEndsChoice{}).leftEnd, view.twoEnds.value_or(TwoEndsChoice{}).mode};
    const std::optional<ExciterChoice> exciter = view.twoEnds ? view.twoEnds->exciter : std::nullopt;
    viewFields[11] = exciter.has_value();
    viewFields[12] = exciter.value_or(ExciterChoice{}).frequency;
    viewFields[13] = exciter.value_or(ExciterChoice{}).damping;
    viewFields[14] = view.pointers;
    return viewFields.data();
}

// The page's view as text: the strip, grid and end type as its controls
// say, the rest as the plots are now (see LessonView::Shown). UTF-8 ending
// in a zero byte, valid until the next call.
EXPORT(vendrik_view_text) const char *ViewText(int strip, int gridOn, int endType)
{
    viewText = plots ? LessonView::Shown(*plots, strip != 0, gridOn != 0, endType).Text() : LessonView().Text();
    return viewText.c_str();
}

// The worksheet of the end type from the plots' state: the formation's
// stages while it is on, the exciter's build-up with it, else four moments
// from the steps shown. Answers whose moments they are: 1 the formation's,
// 2 the exciter's, 0 those from the steps shown.
EXPORT(vendrik_worksheet) int MakeWorksheet(int endType)
{
    if (!plots)
        return 0;
    const bool driven = plots->Exciter().has_value();
    const bool formation = plots->FormationOn() && !driven;
    worksheet.emplace(endType == EndType::Open ? EndType::Open : EndType::Fixed, formation,
                      formation || driven ? 0 : StepsShown(), plots->Face(), plots->TwoEndsChosen());
    return driven ? 2 : formation ? 1 : 0;
}

// A moment's steps, for its caption.
EXPORT(vendrik_worksheet_steps) int WorksheetSteps(int moment)
{
    return worksheet && moment >= 0 && moment < Worksheet::Moments ? worksheet->Panels()[std::size_t(moment)].steps
                                                                  : 0;
}

// A page of the worksheet (0 tasks, 1 solutions) as SVG text; its length
// is vendrik_svg_length's. The scratch's first length bytes hold the texts
// in UTF-8, parted by zero bytes: title, task, solutions' title, the
// four captions, the font family.
EXPORT(vendrik_worksheet_page) const char *WorksheetPage(int page, int length)
{
    Worksheet::Texts texts;
    std::array<std::string *, 8> parts{&texts.title,       &texts.task,        &texts.solutionsTitle,
                                       &texts.captions[0], &texts.captions[1], &texts.captions[2],
                                       &texts.captions[3], &texts.fontFamily};
    const std::size_t size = length > 0 && std::size_t(length) < scratch.size() ? std::size_t(length) : 0;
    std::size_t at = 0;
    for (std::string *part : parts) {
        if (at >= size)
            break;
        const std::size_t end = std::string_view(scratch.data(), size).find('\0', at);
        *part = std::string(scratch.data() + at, (end == std::string_view::npos ? size : end) - at);
        at = end == std::string_view::npos ? size : end + 1;
    }
    svgText = worksheet ? worksheet->Page(page == 1 ? 1 : 0, texts) : std::string();
    return svgText.c_str();
}

// "Zwei Enden" on (with its left end and mode) or off; starts the waves
// again and repaints.
EXPORT(vendrik_set_two_ends) void SetTwoEnds(int on, int leftEnd, int mode, int gridOn, int endType)
{
    if (plots)
        plots->SetTwoEnds(on ? std::optional<TwoEndsChoice>(TwoEndsChoice{leftEnd, mode}) : std::nullopt,
                          gridOn != 0, endType);
}

EXPORT(vendrik_two_ends) int TwoEndsOn()
{
    return plots && plots->TwoEndsChosen() ? 1 : 0;
}

EXPORT(vendrik_left_end) int LeftEnd()
{
    return plots ? plots->TwoEndsChosen().value_or(TwoEndsChoice{}).leftEnd : 0;
}

EXPORT(vendrik_mode) int Mode()
{
    return plots ? plots->TwoEndsChosen().value_or(TwoEndsChoice{}).mode : 1;
}

// Milliseconds between a run's pictures.
EXPORT(vendrik_run_interval) int RunInterval()
{
    return plots ? plots->RunInterval() : WavePlots::OneEndInterval;
}

// The pitch "Ton" plays: the exciter's while it is on, else the mode's; 0
// in "Ein Ende".
EXPORT(vendrik_tone_hz) double ToneHz(int endType)
{
    return plots ? plots->ToneHz(endType) : 0;
}

// "Erreger" on (with its frequency in hundredths of f₁ and its damping in
// percent, each kept in its range) or off, in "Zwei Enden" only; starts the
// rope again from rest and repaints.
EXPORT(vendrik_set_exciter) void SetExciter(int on, int frequency, int damping, int gridOn, int endType)
{
    if (!plots)
        return;
    std::optional<TwoEndsChoice> choice = plots->TwoEndsChosen();
    if (!choice)
        return;
    choice->exciter = on ? std::optional<ExciterChoice>(ExciterChoice{frequency, damping}.Clamped(DrivenEqualEnds(endType)))
                         : std::nullopt;
    plots->SetTwoEnds(choice, gridOn != 0, endType);
}

EXPORT(vendrik_exciter) int ExciterOn()
{
    return plots && plots->Exciter() ? 1 : 0;
}

EXPORT(vendrik_exciter_frequency) int ExciterFrequency()
{
    return (plots ? plots->Exciter() : std::nullopt).value_or(ExciterChoice{}).frequency;
}

EXPORT(vendrik_exciter_damping) int ExciterDamping()
{
    return (plots ? plots->Exciter() : std::nullopt).value_or(ExciterChoice{}).damping;
}

// The frequency slider's top for the right end endType, the left one driven.
EXPORT(vendrik_exciter_max_frequency) int ExciterMaxFrequency(int endType)
{
    return ExciterChoice::MaxFrequency(DrivenEqualEnds(endType));
}

EXPORT(vendrik_next_eigenfrequency) int NextEigenfrequency(int frequency, int up, int endType)
{
    return ExciterChoice::NextEigenfrequency(frequency, DrivenEqualEnds(endType), up != 0);
}

EXPORT(vendrik_is_eigenfrequency) int IsEigenfrequency(int frequency, int endType)
{
    return ExciterChoice::IsEigenfrequency(frequency, DrivenEqualEnds(endType)) ? 1 : 0;
}

// "f = 2,00 · f₁ = 440 Hz" with the character decimal as the decimal
// separator; UTF-8 ending in a zero byte, valid until the next call.
EXPORT(vendrik_exciter_frequency_text) const char *ExciterFrequencyText(int frequency, int endType, int decimal)
{
    numberText = ExciterChoice::FrequencyText(frequency, DrivenEqualEnds(endType), decimal == ',' ? ',' : '.');
    return numberText.c_str();
}

// "Zeitraffer 4×": a run's tick with the exciter moves four times as far.
EXPORT(vendrik_set_fast_forward) void SetFastForward(int on)
{
    if (plots)
        plots->SetFastForward(on != 0);
}

EXPORT(vendrik_fast_forward) int FastForward()
{
    return plots && plots->FastForward() ? 1 : 0;
}

// The resonance curve's picture, plot 3 of the exports above, RGBA in
// rows as the time diagram's.
EXPORT(vendrik_resonance_pixels) std::uint8_t *ResonancePixels()
{
    return Pixels(3);
}

EXPORT(vendrik_resonance_width) int ResonanceWidth()
{
    return Width(3);
}

EXPORT(vendrik_resonance_height) int ResonanceHeight()
{
    return Height(3);
}

// The curve's peak labels: how many, and each one's place in the curve's
// picture and its n.
EXPORT(vendrik_resonance_peak_count) int ResonancePeakCount()
{
    return plots ? int(plots->ResonancePeaks().size()) : 0;
}

namespace {

std::optional<ResonanceCurve::Peak> ResonancePeak(int peak, int textWidth)
{
    if (!plots)
        return std::nullopt;
    const auto peaks = plots->ResonancePeaks(textWidth);
    if (peak < 0 || std::size_t(peak) >= peaks.size())
        return std::nullopt;
    return peaks[std::size_t(peak)];
}

} // namespace

// Each label's place for a text textWidth of the curve's pixels wide, kept
// inside the picture.
EXPORT(vendrik_resonance_peak_x) int ResonancePeakX(int peak, int textWidth)
{
    const auto found = ResonancePeak(peak, textWidth);
    return found ? found->place.x : 0;
}

EXPORT(vendrik_resonance_peak_y) int ResonancePeakY(int peak, int textWidth)
{
    const auto found = ResonancePeak(peak, textWidth);
    return found ? found->place.y : 0;
}

EXPORT(vendrik_resonance_peak_n) int ResonancePeakN(int peak)
{
    const auto found = ResonancePeak(peak, 0);
    return found ? found->n : 0;
}

// The rope's largest swing now in percent of the steady one.
EXPORT(vendrik_amplitude_percent) int AmplitudePercent()
{
    return plots ? PlotFacts::Percent(plots->AmplitudeShare()) : 0;
}

// The mode's node labels: how many, and each one's place under the lower
// plot and its distance from the right end in quarter wavelengths.
EXPORT(vendrik_mode_label_count) int ModeLabelCount(int endType)
{
    return plots ? int(plots->ModeNodeLabels(endType).size()) : 0;
}

namespace {

std::optional<WavePlots::NodeLabel> ModeLabel(int label, int endType)
{
    if (!plots)
        return std::nullopt;
    const auto labels = plots->ModeNodeLabels(endType);
    if (label < 0 || std::size_t(label) >= labels.size())
        return std::nullopt;
    return labels[std::size_t(label)];
}

const char *ModeText(std::string text)
{
    modeText = std::move(text);
    return modeText.c_str();
}

} // namespace

EXPORT(vendrik_mode_label_x) int ModeLabelX(int label, int endType)
{
    const auto found = ModeLabel(label, endType);
    return found ? found->place.x : 0;
}

EXPORT(vendrik_mode_label_y) int ModeLabelY(int label, int endType)
{
    const auto found = ModeLabel(label, endType);
    return found ? found->place.y : 0;
}

EXPORT(vendrik_mode_label_quarters) int ModeLabelQuarters(int label, int endType)
{
    const auto found = ModeLabel(label, endType);
    return found ? found->quartersFromEnd : 0;
}

// The mode's numbers as texts ("f₃ = 3 · f₁", "L = 3 · λ/2"), UTF-8 ending
// in a zero byte, valid until the next call; empty in "Ein Ende".
EXPORT(vendrik_mode_frequency_text) const char *ModeFrequencyText(int endType)
{
    const std::optional<Eigenmode> mode = plots ? plots->Mode(endType) : std::nullopt;
    return ModeText(mode ? mode->FrequencyText() : std::string());
}

EXPORT(vendrik_mode_length_text) const char *ModeLengthText(int endType)
{
    const std::optional<Eigenmode> mode = plots ? plots->Mode(endType) : std::nullopt;
    return ModeText(mode ? mode->LengthText() : std::string());
}

// The exciter's f over f₁ as the descriptions say it ("2,00"), with the
// character decimal as the separator; and the mode it drives at an
// eigenfrequency ("f₂ = 2 · f₁"), empty off them. UTF-8 ending in a zero
// byte, valid until the next call.
EXPORT(vendrik_exciter_factor_text) const char *ExciterFactorText(int decimal)
{
    const std::optional<PlotFacts::Exciter> exciter = plots ? PlotFacts::Of(*plots, 0, false).exciter : std::nullopt;
    numberText = exciter ? exciter->FactorText(decimal == ',' ? ',' : '.') : std::string();
    return numberText.c_str();
}

EXPORT(vendrik_exciter_mode_text) const char *ExciterModeText(int endType)
{
    const std::optional<Eigenmode> mode = plots ? plots->ResonantMode(endType) : std::nullopt;
    return ModeText(mode ? mode->FrequencyText() : std::string());
}

// The tone at hz for an output of rate samples a second: started, or retuned
// where it sounds.
EXPORT(vendrik_tone_start) void ToneStart(int rate, double hz)
{
    if (!tone || tone->SampleRate() != rate)
        tone.emplace(rate);
    tone->Start(hz);
}

EXPORT(vendrik_tone_stop) void ToneStop()
{
    if (tone)
        tone->Stop();
}

// 1 while anything but silence is still to come.
EXPORT(vendrik_tone_sounding) int ToneSounding()
{
    return tone && tone->Sounding() ? 1 : 0;
}

// The tone's next count samples, as 32-bit floats.
EXPORT(vendrik_tone_samples) const float *ToneBlock(int count)
{
    toneBlock.assign(std::size_t(count > 0 ? count : 0), 0.0f);
    if (tone)
        tone->Write(toneBlock.data(), int(toneBlock.size()));
    return toneBlock.data();
}

// "Zeiger": the pointers along the rope and, with the measuring point, the
// pointer diagram, plot 4 of the exports above (RGBA in rows as the time
// diagram's, a square the plots' height). The page repaints after.
EXPORT(vendrik_set_pointers) void SetPointers(int on)
{
    if (plots)
        plots->SetPointers(on != 0);
}

EXPORT(vendrik_pointers_on) int PointersOn()
{
    return plots && plots->PointersOn() ? 1 : 0;
}

// The pointers along the rope spaced for the plots shown at so many CSS
// pixels per plot pixel; 1 when the spacing changed, and the page repaints.
EXPORT(vendrik_pointers_set_scale) int SetPointerScale(double screenPixelsPerPlotPixel)
{
    return plots && plots->SetShownScale(screenPixelsPerPlotPixel) ? 1 : 0;
}

// Where the pointers stand in the upper plot (lower 0) or the lower one at
// that spacing: the count, then the columns left to right.
EXPORT(vendrik_pointers_places) const std::int32_t *PointerPlaces(int lower, int gridOn, int endType, int minSpacing)
{
    pointerNumbers = {0};
    if (!plots)
        return pointerNumbers.data();
    const WavePlots::PointerPlaces places = plots->PointerColumns(gridOn != 0, endType, minSpacing);
    const std::vector<int> &columns = lower ? places.lower : places.upper;
    pointerNumbers = {static_cast<std::int32_t>(columns.size())};
    pointerNumbers.insert(pointerNumbers.end(), columns.begin(), columns.end());
    return pointerNumbers.data();
}

// The pointers at a column as shown now: for red, blue and green in turn
// whether it is there (1) or not, its tip right of its foot and up from
// it in pixels, and its length in hundredths of a pixel.
EXPORT(vendrik_pointers_at) const std::int32_t *PointersAt(int column)
{
    pointerNumbers.assign(12, 0);
    if (!plots || column < 0 || column >= Experiment::Columns)
        return pointerNumbers.data();
    const Experiment::Pointers at = plots->PointersAt(column);
    std::size_t i = 0;
    for (const std::optional<Pointer> *pointer : {&at.red, &at.blue, &at.green}) {
        const Pointer shown = pointer->value_or(Pointer{});
        pointerNumbers[i] = pointer->has_value();
        pointerNumbers[i + 1] = shown.dx;
        pointerNumbers[i + 2] = shown.dy;
        pointerNumbers[i + 3] = static_cast<std::int32_t>(std::lround(shown.Length() * 100));
        i += 4;
    }
    return pointerNumbers.data();
}

EXPORT(vendrik_pointers_pixels) std::uint8_t *PointerPixels()
{
    return Pixels(4);
}

EXPORT(vendrik_pointers_size) int PointerSize()
{
    return Width(4);
}

// What the descriptions say of the pointers at the measuring point: whether
// there is anything to say (1: pointers and point shown, both waves there),
// then how red and blue stand (PlotFacts::Pointers::Relation: 0 opposite,
// 1 the same way, 2 between) and green's length in percent of one wave's.
EXPORT(vendrik_pointers_facts) const std::int32_t *PointerFacts(int endType)
{
    pointerNumbers.assign(3, 0);
    if (!plots)
        return pointerNumbers.data();
    const std::optional<PlotFacts::Pointers> of = PlotFacts::Of(*plots, endType, false).pointers;
    if (of)
        pointerNumbers = {1, static_cast<std::int32_t>(of->relation), of->greenPercent};
    return pointerNumbers.data();
}

// The worksheet "Zeiger" from the plots' state (see Worksheet::Pointers);
// its pages come from vendrik_worksheet_page, its moment's steps from
// vendrik_worksheet_steps(0). Answers as vendrik_worksheet does.
EXPORT(vendrik_pointers_worksheet) int MakePointerWorksheet(int endType)
{
    if (!plots)
        return 0;
    const bool driven = plots->Exciter().has_value();
    const bool formation = plots->FormationOn() && !driven;
    worksheet = Worksheet::Pointers(endType == EndType::Open ? EndType::Open : EndType::Fixed, formation,
                                    formation || driven ? 0 : StepsShown(), plots->Face(), plots->TwoEndsChosen());
    return driven ? 2 : formation ? 1 : 0;
}

// The worksheet's marked points' columns, left to right.
EXPORT(vendrik_pointers_worksheet_column) int PointerWorksheetColumn(int point)
{
    return worksheet && worksheet->PointerVariant() && point >= 0 && point < Worksheet::Points
               ? worksheet->PointerPanels()[std::size_t(point)].column
               : -1;
}
