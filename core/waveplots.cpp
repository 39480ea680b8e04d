#include "waveplots.h"

#include "endtype.h"

#include <algorithm>
#include <cmath>

WavePlots::WavePlots(Size upper, Size lower, Color face, int endType)
    : oneEnd_(std::make_unique<OneEnd>(lower.height / 2, lower.width, endType)),
      experiment_(oneEnd_.get()),
      face_(face),
      upper_(std::make_unique<PlotPicture>(upper.width, upper.height, face)),
      lower_(std::make_unique<PlotPicture>(lower.width, lower.height, face))
{
    upper_->Canvas().SetBrushStyle(PixelCanvas::BrushStyle::Clear);
    lower_->Canvas().SetBrushStyle(PixelCanvas::BrushStyle::Clear);
}

void WavePlots::DrawWave1(int phase, Color color, bool show)
{
    WaveModel &model = oneEnd_->Model();
    const auto rows = model.Table().Rows(phase);
    for (int x = 0; x < WaveTable::Columns; ++x)
        model.SetSum(x, rows[x]);
    DrawCurve(*upper_, rows, show ? color : clWhite);
}

void WavePlots::DrawWave2(int phase, Color color, bool show)
{
    WaveModel &model = oneEnd_->Model();
    const auto rows = model.Table().Rows(phase);
    for (int x = 0; x < WaveTable::Columns; ++x)
        model.AddToSum(x, rows[x]);
    DrawCurve(*upper_, rows, show ? color : clWhite);
}

void WavePlots::DrawSum(Color color, bool show)
{
    std::array<int, WaveTable::Columns> rows{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        rows[x] = oneEnd_->Model().SumRow(x);
    DrawCurve(*lower_, rows, show ? color : clWhite);
}

void WavePlots::DrawCurve(PlotPicture &picture, const Rows &rows, Color color)
{
    std::array<Point, Experiment::Columns> points;
    for (int x = 0; x < Experiment::Columns; ++x)
        points[x] = Point{x, rows[x]};
    PixelCanvas &canvas = picture.Canvas();
    canvas.SetPenColor(color);
    canvas.Polyline(points);
}

void WavePlots::DrawFrame(PlotPicture &picture)
{
    PixelCanvas &canvas = picture.Canvas();
    canvas.SetPenColor(clBlack);
    canvas.Rectangle(0, 0, picture.Width(), picture.Height());
    canvas.MoveTo(0, experiment_->MidRow());
    canvas.LineTo(picture.Width(), experiment_->MidRow());
}

void WavePlots::DrawFrame1()
{
    DrawFrame(*upper_);
}

void WavePlots::DrawFrame2(bool gridOn, int endType)
{
    linesGrid_ = gridOn;
    linesEnd_ = endType;
    DrawFrame(*lower_);
    if (!gridOn)
        return;
    PixelCanvas &canvas = lower_->Canvas();
    for (const int x : experiment_->NodeColumns(endType)) {
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, lower_->Height());
    }
}

void WavePlots::Paint(bool gridOn, int endType)
{
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    DrawShown(ShownNow());
    DrawDiagrams();
}

void WavePlots::StepForward(bool gridOn, int endType)
{
    Step(true, gridOn, endType);
}

void WavePlots::StepBackward(bool gridOn, int endType)
{
    Step(false, gridOn, endType);
}

void WavePlots::Step(bool forward, bool gridOn, int endType)
{
    if (!forward && slow_.Part() == 0 && !experiment_->CanStepBack())
        return;
    if (!forward)
        trace_.Clear();
    // From between two whole states, ">" goes on to the next one and "<"
    // back to the one the picture left.
    EraseShown(ShownNow());
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    const int part = slow_.Part();
    slow_.Reset();
    if (forward)
        experiment_->StepForward();
    else if (part == 0)
        experiment_->StepBack();
    const ShownCurves now = ShownNow();
    DrawShown(now);
    DrawDiagrams();
    if (options_.trace && forward)
        trace_.Add(now.sum);
}

void WavePlots::RunStep(bool gridOn, int endType)
{
    if (experiment_->RunForward())
        StepForward(gridOn, endType);
    else
        StepBackward(gridOn, endType);
}

void WavePlots::RunTick(bool gridOn, int endType)
{
    if (PlainPicture() && tempo_ == 1) {
        RunStep(gridOn, endType);
        return;
    }
    if (RunStopsHere())
        return;
    EraseShown(ShownNow());
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    // "Zeitraffer" moves the tempo's parts several times in one picture; a
    // backward run still ends at rest.
    const int moves = exciter_ && fastForward_ ? FastFactor : 1;
    for (int i = 0; i < moves && (i == 0 || !RunStopsHere()); ++i) {
        const int whole = slow_.Tick(experiment_->RunForward(), tempo_);
        if (whole > 0)
            experiment_->StepForward();
        else if (whole < 0)
            experiment_->StepBack();
    }
    const ShownCurves now = ShownNow();
    DrawShown(now);
    DrawDiagrams();
    if (options_.trace)
        trace_.Add(now.sum);
}

void WavePlots::ApplyEndType(bool gridOn, int endType)
{
    slow_.Reset();
    trace_.Clear();
    if (exciter_) {
        // The frequency's range follows the ends.
        exciter_ = exciter_->Clamped(DrivenEqualEnds(endType));
        driven_->Set(endType, *exciter_);
    } else {
        experiment_->Start(endType, FormationOn());
    }
    Paint(gridOn, endType);
}

void WavePlots::SetTwoEnds(std::optional<TwoEndsChoice> choice, bool gridOn, int endType)
{
    slow_.Reset();
    trace_.Clear();
    if (choice) {
        const Eigenmode mode(choice->leftEnd == EndType::Open ? EndType::Open : EndType::Fixed, endType, choice->mode);
        if (!twoEndsOn_)
            oneEndFormed_ = FormationOn();
        if (!twoEnds_)
            twoEnds_ = std::make_unique<TwoEnds>(oneEnd_->MidRow(), oneEnd_->PlotWidth(), mode);
        const bool forward = experiment_->RunForward();
        twoEndsOn_ = true;
        // The mode is kept with the exciter on, for when it is switched off.
        twoEnds_->SetMode(mode);
        if (choice->exciter) {
            exciter_ = choice->exciter->Clamped(DrivenEqualEnds(endType));
            if (!driven_) {
                driven_ = std::make_unique<DrivenRope>(oneEnd_->MidRow(), oneEnd_->PlotWidth(), endType, *exciter_);
                curve_ = std::make_unique<ResonanceCurve>(oneEnd_->MidRow());
            }
            driven_->Set(endType, *exciter_);
            experiment_ = driven_.get();
        } else {
            exciter_.reset();
            twoEnds_->Start(endType, false);
            experiment_ = twoEnds_.get();
        }
        experiment_->SetRunForward(forward);
    } else {
        if (twoEndsOn_)
            oneEnd_->SetRunForward(experiment_->RunForward());
        experiment_ = oneEnd_.get();
        twoEndsOn_ = false;
        exciter_.reset();
        oneEnd_->Start(endType, oneEndFormed_);
    }
    Paint(gridOn, endType);
}

std::optional<TwoEndsChoice> WavePlots::TwoEndsChosen() const
{
    if (!twoEndsOn_)
        return std::nullopt;
    return TwoEndsChoice{twoEnds_->Mode().LeftEnd(), twoEnds_->Mode().N(), exciter_};
}

std::optional<Eigenmode> WavePlots::Mode(int endType) const
{
    if (!twoEndsOn_)
        return std::nullopt;
    const int leftEnd = exciter_ ? EndType::Fixed : twoEnds_->Mode().LeftEnd();
    return Eigenmode(leftEnd, endType, twoEnds_->Mode().N());
}

std::optional<ExciterChoice> WavePlots::Exciter() const
{
    return exciter_;
}

std::optional<Eigenmode> WavePlots::ResonantMode(int endType) const
{
    const bool equalEnds = DrivenEqualEnds(endType);
    if (!exciter_ || !ExciterChoice::IsEigenfrequency(exciter_->frequency, equalEnds))
        return std::nullopt;
    // m f₁ between equal ends is mode m; (2m − 1) f₁ between unequal ones too.
    const int harmonic = exciter_->frequency / 100;
    return Eigenmode(EndType::Fixed, endType, equalEnds ? harmonic : (harmonic + 1) / 2);
}

double WavePlots::AmplitudeShare() const
{
    if (!exciter_)
        return 0;
    const double steady = driven_->SteadyAmplitude();
    return steady > 0 ? driven_->AmplitudeAt(Now()) / steady : 0;
}

double WavePlots::ToneHz(int endType) const
{
    if (exciter_)
        return ExciterChoice::ToneHz(exciter_->frequency, DrivenEqualEnds(endType));
    const std::optional<Eigenmode> mode = Mode(endType);
    return mode ? mode->ToneHz() : 0;
}

std::vector<WavePlots::NodeLabel> WavePlots::ModeNodeLabels(int endType) const
{
    std::vector<NodeLabel> labels;
    if (!twoEndsOn_)
        return labels;
    const std::vector<int> lines = experiment_->NodeColumns(endType);
    const std::vector<int> quarters = experiment_->NodeQuartersFromEnd(endType);
    for (std::size_t i = 0; i < lines.size() && i < quarters.size(); ++i)
        labels.push_back({{lines[i] + 2, lower_->Height() + 2}, quarters[i]});
    return labels;
}

void WavePlots::SetFormation(bool on, bool gridOn, int endType)
{
    if (twoEndsOn_)
        on = false;
    slow_.Reset();
    trace_.Clear();
    experiment_->Start(endType, on);
    Paint(gridOn, endType);
}

Experiment::Fronts WavePlots::Fronts() const
{
    return experiment_->FrontsAt(Now());
}

bool WavePlots::RunStopsHere() const
{
    return !experiment_->CanStepBack() && slow_.Part() == 0 && !experiment_->RunForward();
}

void WavePlots::SetProbe(std::optional<int> column)
{
    if (column)
        column = std::clamp(*column, 0, lower_->Width() - 1);
    probe_ = column;
}

int WavePlots::ProbePlace(int column, int endType) const
{
    const int width = lower_->Width();
    std::vector<int> lines = experiment_->NodeColumns(endType);
    // An antinode's line is its whole quarter wavelength from the end, as its
    // label names it; the middle of the envelope's widest columns may lie a
    // column off, and a point placed there would not read "3λ/4 vom Ende".
    for (const Envelope::Antinode &antinode : experiment_->SteadyAntinodes())
        lines.push_back(experiment_->QuarterColumn(antinode.quartersFromEnd));
    return MeasuringPoint::Placed(column, lines, width);
}

MeasuringPoint::Place WavePlots::PlaceOf(int column) const
{
    return MeasuringPoint::PlaceOf(column, lower_->Width(), experiment_->QuartersInPlot());
}

int WavePlots::ProbeMoved(int column, MeasuringPoint::Move move) const
{
    return MeasuringPoint::Moved(column, move, lower_->Width(), experiment_->QuartersInPlot());
}

WavePlots::Displacements WavePlots::ProbeDisplacements() const
{
    const int x = probe_.value_or(0);
    const int red = experiment_->MidRow() - ShownRows1()[x];
    const int blue = experiment_->MidRow() - ShownRows2()[x];
    return {red, blue, red + blue};
}

WavePlots::Series WavePlots::TimeSeries() const
{
    Series series{};
    const int x = probe_.value_or(0);
    const Experiment::Moment now = Now();
    for (int k = 0; k < Experiment::TimeSamples; ++k) {
        const Experiment::ColumnRows rows = experiment_->SampleAt(now, x, k);
        const int red = experiment_->MidRow() - rows.red;
        const int blue = experiment_->MidRow() - rows.blue;
        series[std::size_t(k)] = {red, blue, red + blue};
    }
    return series;
}

MeasuringPoint::Swing WavePlots::ProbeSwing() const
{
    const Series series = TimeSeries();
    const auto [lowest, highest] = std::minmax_element(
        series.begin(), series.end(), [](const Displacements &a, const Displacements &b) { return a.sum < b.sum; });
    const int largest = CurrentEnvelope().LargestSwing();
    const bool reached = Fronts().red > probe_.value_or(0);
    // Settled once the whole last cycle had the waves everywhere.
    const bool settled = experiment_->FrontsAt({experiment_->CycleSteps() - 1, 0}) == Experiment::Everywhere;
    return MeasuringPoint::SwingOf(highest->sum - lowest->sum, largest, reached, settled);
}

void WavePlots::ShowGrid(bool gridOn, int endType)
{
    if (pointers_) {
        // The pointers stand on the grid's lines in both plots.
        EraseShown(ShownNow());
        Paint(gridOn, endType);
        return;
    }
    DrawFrame2(gridOn, endType);
    DrawLower(ShownNow());
}

void WavePlots::SetOptions(const LessonOptions &options)
{
    if (!options.trace)
        trace_.Clear();
    options_ = options;
}

void WavePlots::SetTempo(int divisor)
{
    if (SlowMotion::IsDivisor(divisor))
        tempo_ = divisor;
}

std::vector<Envelope::Antinode> WavePlots::Antinodes() const
{
    // While the standing wave forms, only where it already is.
    std::vector<Envelope::Antinode> antinodes = experiment_->SteadyAntinodes();
    const int formed = Fronts().blue;
    std::erase_if(antinodes, [formed](const Envelope::Antinode &antinode) { return antinode.column < formed; });
    return antinodes;
}

WavePlots::Rows WavePlots::ShownRows1() const
{
    return experiment_->RedRows(Now());
}

WavePlots::Rows WavePlots::ShownRows2() const
{
    return experiment_->BlueRows(Now());
}

WavePlots::Rows WavePlots::ShownSumRows() const
{
    return experiment_->SumRows(Now());
}

WavePlots::ShownCurves WavePlots::ShownNow() const
{
    const Experiment::Moment now = Now();
    ShownCurves shown{experiment_->RedRows(now), experiment_->BlueRows(now), {}, experiment_->FrontsAt(now)};
    for (int x = 0; x < Experiment::Columns; ++x)
        shown.sum[x] = shown.red[x] + shown.blue[x] - experiment_->MidRow();
    return shown;
}

void WavePlots::EraseShown(const ShownCurves &shown)
{
    if (pointers_)
        DrawPointers(*upper_, false, true);
    DrawWaves(*upper_, shown, {options_.red, options_.blue, true});
    if (pointers_)
        DrawPointers(*lower_, true, true);
    if (options_.sum)
        DrawCurve(*lower_, shown.sum, clWhite);
}

void WavePlots::DrawShown(const ShownCurves &shown)
{
    experiment_->Drawn(shown.red, shown.blue);
    // Under the curves, which stay readable over them.
    if (pointers_)
        DrawPointers(*upper_, false, false);
    DrawWaves(*upper_, shown, {options_.red, options_.blue, false});
    if (probe_)
        DrawProbe(*upper_, false);
    DrawLower(shown);
}

// Each wave only where it has arrived: red from the left edge to its front,
// down to the rope at rest there; blue from the rope at rest at its front to
// the end. Once both are everywhere, they are the plain curves.
void WavePlots::DrawWaves(PlotPicture &picture, const ShownCurves &shown, WavesToDraw which)
{
    const Experiment::Fronts &fronts = shown.fronts;
    const bool erase = which.erase;
    std::array<Point, Experiment::Columns> points;
    if (which.red) {
        const int last = std::min(fronts.red, Experiment::Columns - 1);
        for (int x = 0; x <= last; ++x)
            points[std::size_t(x)] = {x, shown.red[x]};
        picture.Canvas().SetPenColor(erase ? clWhite : clRed);
        picture.Canvas().Polyline(std::span<const Point>(points.data(), std::size_t(std::max(last + 1, 0))));
    }
    if (which.blue) {
        const int first = std::clamp(fronts.blue - 1, 0, Experiment::Columns);
        for (int x = first; x < Experiment::Columns; ++x)
            points[std::size_t(x - first)] = {x, shown.blue[x]};
        picture.Canvas().SetPenColor(erase ? clWhite : clBlue);
        picture.Canvas().Polyline(std::span<const Point>(points.data(), std::size_t(Experiment::Columns - first)));
    }
}

void WavePlots::DrawProbe(PlotPicture &picture, bool withBars)
{
    ProbeMarker::DrawMarker(picture.Canvas(), *probe_, picture.Height());
    if (withBars)
        ProbeMarker::DrawBars(picture.Canvas(), *probe_, picture.Width(), experiment_->MidRow(), ProbeDisplacements());
}

PlotPicture &WavePlots::TimePicture() const
{
    if (!time_)
        time_ = std::make_unique<PlotPicture>(lower_->Width(), lower_->Height(), face_);
    return *time_;
}

void WavePlots::DrawDiagrams()
{
    if (probe_)
        DrawTime();
    if (probe_ && pointers_)
        DrawPointerDiagram();
    if (exciter_)
        DrawResonance();
}

PlotPicture &WavePlots::ResonancePicture() const
{
    if (!resonance_)
        resonance_ = std::make_unique<PlotPicture>(ResonanceCurve::Width, ResonanceCurve::Height, face_);
    return *resonance_;
}

void WavePlots::DrawResonance()
{
    curve_->Draw(ResonancePicture(), face_, driven_->RightEnd(), driven_->Exciter(), driven_->AmplitudeAt(Now()));
}

std::vector<ResonanceCurve::Peak> WavePlots::ResonancePeaks(int textWidth) const
{
    if (!exciter_)
        return {};
    return curve_->Peaks(driven_->RightEnd(), driven_->Exciter().damping, textWidth);
}

void WavePlots::DrawTime()
{
    PlotPicture &picture = TimePicture();
    PixelCanvas &canvas = picture.Canvas();
    canvas.SetBrushColor(face_);
    DrawFrame(picture);
    TimePlot::DrawCurves(picture, experiment_->MidRow(), TimeSeries(), options_);
}

// Back to front: the trace, the envelope, the waves, the sum on top.
void WavePlots::DrawLower(const ShownCurves &shown)
{
    for (const Rows &sum : trace_.Sums())
        DrawCurve(*lower_, sum, TraceColor);
    // While the standing wave forms, only where it already is.
    if (options_.envelope)
        DashedEnvelope::Draw(lower_->Canvas(), CurrentEnvelope(), shown.fronts.blue);
    if (options_.wavesBelow)
        DrawWaves(*lower_, shown, {true, true, false});
    if (pointers_)
        DrawPointers(*lower_, true, false);
    if (options_.sum)
        DrawCurve(*lower_, shown.sum, clGreen);
    if (probe_)
        DrawProbe(*lower_, true);
}

Point WavePlots::AntinodeLabelPlace(int column, int textWidth) const
{
    const int widest = std::max(0, lower_->Width() - textWidth);
    return {std::clamp(column + 2, 0, widest), lower_->Height() + 2};
}

std::array<Point, WavePlots::LabelCount> WavePlots::NodeLabelPlaces() const
{
    // The fixed end's lines, then the open end's: "Ein Ende"'s seven labels.
    std::vector<int> lines = experiment_->NodeColumns(EndType::Fixed);
    for (const int x : experiment_->NodeColumns(EndType::Open))
        lines.push_back(x);
    std::array<Point, LabelCount> places{};
    const int top = lower_->Height() + 2;
    for (std::size_t i = 0; i < places.size() && i < lines.size(); ++i)
        places[i] = Point{lines[i] + 2, top};
    return places;
}

int WavePlots::PointerSpacingFor(double screenPixelsPerPlotPixel)
{
    if (!(screenPixelsPerPlotPixel > 0))
        return 0;
    // A scale measured from a shown size may miss a whole pixel by a hair.
    return int(std::ceil(PointerScreenSpacing / screenPixelsPerPlotPixel - 1e-9));
}

bool WavePlots::SetShownScale(double screenPixelsPerPlotPixel)
{
    const int spacing = PointerSpacingFor(screenPixelsPerPlotPixel);
    if (spacing == pointerSpacing_)
        return false;
    SetPointerSpacing(spacing);
    return true;
}

WavePlots::PointerPlaces WavePlots::PointerColumns(bool gridOn, int endType, int minSpacing) const
{
    // A pointer's circle is its length: a wave's amplitude above, the
    // standing wave's swing below (and never less than one wave's, which is
    // all there is while the other has not arrived).
    const int reach = int(std::ceil(experiment_->WaveAmplitude()));
    const Envelope envelope = experiment_->SteadyEnvelope();
    std::vector<PointerDrawing::Candidate> upper;
    const auto add = [&](int column, int rank) {
        if (column >= 0 && column < Experiment::Columns)
            upper.push_back({column, rank, reach});
    };
    if (gridOn) {
        for (const int x : experiment_->NodeColumns(endType))
            add(x, 0);
        for (const Envelope::Antinode &antinode : experiment_->SteadyAntinodes())
            add(experiment_->QuarterColumn(antinode.quartersFromEnd), 0);
    }
    for (int eighths = 0; experiment_->EighthColumn(eighths) >= 0; ++eighths)
        add(experiment_->EighthColumn(eighths), eighths % 2 == 0 ? 1 : 2);
    std::vector<PointerDrawing::Candidate> lower = upper;
    for (PointerDrawing::Candidate &candidate : lower) {
        const std::size_t x = std::size_t(candidate.column);
        const int swing = std::max(envelope.bottom[x] - experiment_->MidRow(), experiment_->MidRow() - envelope.top[x]);
        candidate.reach = std::max(reach, swing + 1);
    }
    return {PointerDrawing::Places(upper, upper_->Width(), minSpacing),
            PointerDrawing::Places(lower, lower_->Width(), minSpacing)};
}

void WavePlots::DrawPointers(PlotPicture &picture, bool lower, bool erase)
{
    const PointerPlaces places = PointerColumns(linesGrid_, linesEnd_, pointerSpacing_);
    const int mid = experiment_->MidRow();
    PixelCanvas &canvas = picture.Canvas();
    for (const int x : lower ? places.lower : places.upper) {
        const Experiment::Pointers pointers = PointersAt(x);
        if (lower) {
            if (options_.sum && pointers.green)
                PointerDrawing::Draw(canvas, {x, mid}, *pointers.green, erase ? clWhite : clGreen);
            continue;
        }
        if (options_.red && pointers.red)
            PointerDrawing::Draw(canvas, {x, mid}, *pointers.red, erase ? clWhite : clRed);
        if (options_.blue && pointers.blue)
            PointerDrawing::Draw(canvas, {x, mid}, *pointers.blue, erase ? clWhite : clBlue);
    }
}

PlotPicture &WavePlots::PointerPicture() const
{
    if (!pointerDiagram_)
        pointerDiagram_ = std::make_unique<PlotPicture>(lower_->Height(), lower_->Height(), face_);
    return *pointerDiagram_;
}

void WavePlots::DrawPointerDiagram()
{
    PlotPicture &picture = PointerPicture();
    picture.Canvas().SetBrushColor(face_);
    DrawFrame(picture);
    PointerDrawing::DrawDiagram(picture, experiment_->MidRow(), ProbePointers(), options_);
}
