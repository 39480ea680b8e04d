#include "waveplots.h"

#include <algorithm>

WavePlots::WavePlots(Size upper, Size lower, Color face, int endType)
    : model_(lower.height / 2, lower.width, endType),
      face_(face),
      upper_(std::make_unique<PlotPicture>(upper.width, upper.height, face)),
      lower_(std::make_unique<PlotPicture>(lower.width, lower.height, face)),
      startPhase2_(model_.Phase2())
{
    upper_->Canvas().SetBrushStyle(PixelCanvas::BrushStyle::Clear);
    lower_->Canvas().SetBrushStyle(PixelCanvas::BrushStyle::Clear);
}

void WavePlots::DrawWave1(int phase, Color color, bool show)
{
    const auto rows = model_.Table().Rows(phase);
    for (int x = 0; x < WaveTable::Columns; ++x)
        model_.SetSum(x, rows[x]);
    DrawCurve(*upper_, rows, show ? color : clWhite);
}

void WavePlots::DrawWave2(int phase, Color color, bool show)
{
    const auto rows = model_.Table().Rows(phase);
    for (int x = 0; x < WaveTable::Columns; ++x)
        model_.AddToSum(x, rows[x]);
    DrawCurve(*upper_, rows, show ? color : clWhite);
}

void WavePlots::DrawSum(Color color, bool show)
{
    std::array<int, WaveTable::Columns> rows{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        rows[x] = model_.SumRow(x);
    DrawCurve(*lower_, rows, show ? color : clWhite);
}

void WavePlots::DrawCurve(PlotPicture &picture, const std::array<int, WaveTable::Columns> &rows, Color color)
{
    std::array<Point, WaveTable::Columns> points;
    for (int x = 0; x < WaveTable::Columns; ++x)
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
    canvas.MoveTo(0, model_.MidY());
    canvas.LineTo(picture.Width(), model_.MidY());
}

void WavePlots::DrawFrame1()
{
    DrawFrame(*upper_);
}

void WavePlots::DrawFrame2(bool gridOn, int endType)
{
    DrawFrame(*lower_);
    if (!gridOn)
        return;
    PixelCanvas &canvas = lower_->Canvas();
    for (const int x : model_.Lines().ForEndType(endType)) {
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, lower_->Height());
    }
}

void WavePlots::Paint(bool gridOn, int endType)
{
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    if (!PlainPicture()) {
        DrawShown();
        if (probe_)
            DrawTime();
        return;
    }
    DrawWave1(model_.Phase1(), clRed, true);
    DrawWave2(model_.Phase2(), clBlue, true);
    DrawSum(clGreen, true);
}

void WavePlots::EraseCurves()
{
    DrawWave1(model_.Phase1(), clRed, false);
    DrawWave2(model_.Phase2(), clBlue, false);
    DrawSum(clGreen, false);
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
    if (!forward && slow_.Part() == 0 && formation_ && formation_->AtRest())
        return;
    if (!forward)
        trace_.Clear();
    if (!PlainPicture()) {
        // From between two whole states, ">" goes on to the next one and
        // "<" back to the one the picture left.
        EraseShown();
        DrawFrame1();
        DrawFrame2(gridOn, endType);
        const int part = slow_.Part();
        slow_.Reset();
        if (forward) {
            model_.StepForward();
            if (formation_)
                formation_->Forward();
        } else if (part == 0) {
            model_.StepBackward();
            if (formation_)
                formation_->Backward();
        }
        DrawShown();
        if (probe_)
            DrawTime();
        if (options_.trace && forward)
            trace_.Add(ShownSumRows());
        return;
    }
    EraseCurves();
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    if (forward)
        model_.StepPhase1Forward();
    else
        model_.StepPhase1Backward();
    DrawWave1(model_.Phase1(), clRed, true);
    if (forward)
        model_.StepPhase2Forward();
    else
        model_.StepPhase2Backward();
    DrawWave2(model_.Phase2(), clBlue, true);
    DrawSum(clGreen, true);
}

void WavePlots::RunStep(bool gridOn, int endType)
{
    if (model_.RunForward())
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
    EraseShown();
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    const int whole = slow_.Tick(model_.RunForward(), tempo_);
    if (whole > 0) {
        model_.StepForward();
        if (formation_)
            formation_->Forward();
    } else if (whole < 0) {
        model_.StepBackward();
        if (formation_)
            formation_->Backward();
    }
    DrawShown();
    if (probe_)
        DrawTime();
    if (options_.trace)
        trace_.Add(ShownSumRows());
}

void WavePlots::ApplyEndType(bool gridOn, int endType)
{
    slow_.Reset();
    trace_.Clear();
    model_.ApplyEndType(endType);
    RestartFormation();
    Paint(gridOn, endType);
}

void WavePlots::SetFormation(bool on, bool gridOn, int endType)
{
    if (on)
        formation_.emplace();
    else
        formation_.reset();
    ApplyEndType(gridOn, endType);
}

void WavePlots::RestartFormation()
{
    startPhase2_ = model_.Phase2();
    if (formation_)
        formation_.emplace();
}

Formation::Fronts WavePlots::Fronts() const
{
    return FrontsAt(Now());
}

bool WavePlots::RunStopsHere() const
{
    return formation_ && formation_->AtRest() && slow_.Part() == 0 && !model_.RunForward();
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
    std::vector<int> lines = model_.Lines().ForEndType(endType);
    // An antinode's line is its whole quarter wavelength from the end, as its
    // label names it; the middle of the envelope's widest columns may lie a
    // column off, and a point placed there would not read "3λ/4 vom Ende".
    for (const Envelope::Antinode &antinode : CurrentEnvelope().Antinodes(width))
        lines.push_back(width - antinode.quartersFromEnd * width / 8);
    return MeasuringPoint::Placed(column, lines, width);
}

WavePlots::Displacements WavePlots::ProbeDisplacements() const
{
    const int x = probe_.value_or(0);
    const int red = model_.MidY() - ShownRows1()[x];
    const int blue = model_.MidY() - ShownRows2()[x];
    return {red, blue, red + blue};
}

WavePlots::Series WavePlots::TimeSeries() const
{
    Series series{};
    const int x = probe_.value_or(0);
    Moment moment = Now();
    for (Displacements &sample : series) {
        const Formation::Fronts fronts = FrontsAt(moment);
        const int red = model_.MidY() - Row1At(moment, fronts, x);
        const int blue = model_.MidY() - Row2At(moment, fronts, x);
        sample = {red, blue, red + blue};
        moment = Before(moment);
    }
    return series;
}

MeasuringPoint::Swing WavePlots::ProbeSwing() const
{
    const Series series = TimeSeries();
    const auto [lowest, highest] = std::minmax_element(
        series.begin(), series.end(), [](const Displacements &a, const Displacements &b) { return a.sum < b.sum; });
    const int largest = KnownEnvelopeNow().largestSwing;
    const bool reached = Fronts().red > probe_.value_or(0);
    const bool settled =
        !formation_ || formation_->Steps() - (WaveModel::CycleSteps - 1) >= Formation::CompleteSteps;
    return MeasuringPoint::SwingOf(highest->sum - lowest->sum, largest, reached, settled);
}

void WavePlots::ShowGrid(bool gridOn, int endType)
{
    DrawFrame2(gridOn, endType);
    if (!PlainPicture()) {
        DrawLower();
        return;
    }
    DrawSum(clGreen, true);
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
    std::vector<Envelope::Antinode> antinodes = CurrentEnvelope().Antinodes(lower_->Width());
    const int formed = Fronts().blue;
    std::erase_if(antinodes, [formed](const Envelope::Antinode &antinode) { return antinode.column < formed; });
    return antinodes;
}

WavePlots::Moment WavePlots::Now() const
{
    std::optional<int> steps;
    if (formation_)
        steps = formation_->Steps();
    return {model_.Phase1(), model_.Phase2(), slow_.Part(), steps};
}

WavePlots::Moment WavePlots::Before(const Moment &moment)
{
    Moment before = moment;
    before.phase1 = WaveModel::Increase(moment.phase1);
    before.phase2 = WaveModel::Decrease(moment.phase2);
    if (before.formationSteps)
        --*before.formationSteps;
    return before;
}

Formation::Fronts WavePlots::FrontsAt(const Moment &moment) const
{
    const int columns = WaveTable::Columns;
    if (!moment.formationSteps)
        return {columns, 0};
    const int steps = *moment.formationSteps;
    if (steps < 0)
        return {0, columns};
    const Formation::Fronts whole = Formation::At(steps, moment.phase1, moment.phase2, startPhase2_, columns);
    const Formation::Fronts next = Formation::At(steps + 1, WaveModel::Decrease(moment.phase1),
                                                 WaveModel::Increase(moment.phase2), startPhase2_, columns);
    return Formation::Between(whole, next, moment.part, SlowMotion::Parts);
}

WavePlots::Rows WavePlots::Rows1At(const Moment &moment) const
{
    const Formation::Fronts fronts = FrontsAt(moment);
    Rows rows{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        rows[x] = Row1At(moment, fronts, x);
    return rows;
}

WavePlots::Rows WavePlots::Rows2At(const Moment &moment) const
{
    const Formation::Fronts fronts = FrontsAt(moment);
    Rows rows{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        rows[x] = Row2At(moment, fronts, x);
    return rows;
}

int WavePlots::Row1At(const Moment &moment, const Formation::Fronts &fronts, int x) const
{
    // Ahead of its front the rope is at rest.
    if (x >= std::max(0, fronts.red))
        return model_.MidY();
    const WaveTable &table = model_.Table();
    return Between(table.Row(moment.phase1, x), table.Row(WaveModel::Decrease(moment.phase1), x), moment.part);
}

int WavePlots::Row2At(const Moment &moment, const Formation::Fronts &fronts, int x) const
{
    if (x < std::min(fronts.blue, WaveTable::Columns))
        return model_.MidY();
    const WaveTable &table = model_.Table();
    return Between(table.Row(moment.phase2, x), table.Row(WaveModel::Increase(moment.phase2), x), moment.part);
}

int WavePlots::Between(int whole, int next, int part)
{
    if (part == 0)
        return whole;
    // Rows are never negative, so adding half rounds to the nearest.
    return (whole * (SlowMotion::Parts - part) + next * part + SlowMotion::Parts / 2) / SlowMotion::Parts;
}

WavePlots::KnownEnvelope WavePlots::KnownEnvelopeNow() const
{
    const std::optional<int> cycle = Envelope::CycleOf(model_);
    const auto make = [this, cycle] {
        const Envelope envelope = Envelope::Of(model_);
        return KnownEnvelope{model_.MidY(), cycle.value_or(-1), envelope, envelope.LargestSwing()};
    };
    if (!cycle)
        return make();
    for (const KnownEnvelope &known : envelopes_) {
        if (known.midY == model_.MidY() && known.cycle == *cycle)
            return known;
    }
    if (envelopes_.size() >= KnownEnvelopes)
        envelopes_.clear();
    envelopes_.push_back(make());
    return envelopes_.back();
}

WavePlots::Rows WavePlots::ShownRows1() const
{
    return Rows1At(Now());
}

WavePlots::Rows WavePlots::ShownRows2() const
{
    return Rows2At(Now());
}

WavePlots::Rows WavePlots::ShownSumRows() const
{
    const Rows rows1 = ShownRows1();
    const Rows rows2 = ShownRows2();
    Rows sum{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        sum[x] = rows1[x] + rows2[x] - model_.MidY();
    return sum;
}

void WavePlots::EraseShown()
{
    DrawWaves(*upper_, ShownRows1(), ShownRows2(), {options_.red, options_.blue, true});
    if (options_.sum)
        DrawCurve(*lower_, ShownSumRows(), clWhite);
}

void WavePlots::DrawShown()
{
    const Rows rows1 = ShownRows1();
    const Rows rows2 = ShownRows2();
    for (int x = 0; x < WaveTable::Columns; ++x) {
        model_.SetSum(x, rows1[x]);
        model_.AddToSum(x, rows2[x]);
    }
    DrawWaves(*upper_, rows1, rows2, {options_.red, options_.blue, false});
    if (probe_)
        DrawProbe(*upper_, false);
    DrawLower();
}

// Each wave only where it has arrived: red from the left edge to its front,
// down to the rope at rest there; blue from the rope at rest at its front to
// the end. Once both are everywhere, they are the plain curves.
void WavePlots::DrawWaves(PlotPicture &picture, const Rows &rows1, const Rows &rows2, WavesToDraw which)
{
    const Formation::Fronts fronts = Fronts();
    const bool erase = which.erase;
    if (which.red) {
        const int last = std::min(fronts.red, WaveTable::Columns - 1);
        std::vector<Point> points;
        for (int x = 0; x <= last; ++x)
            points.push_back({x, rows1[x]});
        picture.Canvas().SetPenColor(erase ? clWhite : clRed);
        picture.Canvas().Polyline(points);
    }
    if (which.blue) {
        std::vector<Point> points;
        for (int x = std::max(fronts.blue - 1, 0); x < WaveTable::Columns; ++x)
            points.push_back({x, rows2[x]});
        picture.Canvas().SetPenColor(erase ? clWhite : clBlue);
        picture.Canvas().Polyline(points);
    }
}

// A dotted line down the point's column under a small arrowhead, and in the
// lower plot three bars from the zero line: red, blue standing on red's tip,
// and green, whose tip is where blue's ends.
void WavePlots::DrawProbe(PlotPicture &picture, bool withBars)
{
    const int x = *probe_;
    PixelCanvas &canvas = picture.Canvas();
    canvas.SetPenColor(ProbeColor);
    for (int y = 1; y < picture.Height() - 1; y += 2) {
        canvas.MoveTo(x, y);
        canvas.LineTo(x, y + 1);
    }
    for (int row = 1; row <= 3; ++row) {
        canvas.MoveTo(x - (3 - row), row);
        canvas.LineTo(x + (3 - row) + 1, row);
    }
    if (!withBars)
        return;
    const Displacements at = ProbeDisplacements();
    const int mid = model_.MidY();
    // Right of the marker, or left of it where the end leaves no room.
    const int room = 3 * (BarWidth + 1) + 1;
    const int first = x + room < picture.Width() - 1 ? x + 2 : x - room + 1;
    const auto bar = [&canvas](int left, int from, int to, Color color) {
        canvas.SetPenColor(color);
        for (int column = left; column < left + BarWidth; ++column) {
            canvas.MoveTo(column, from);
            canvas.LineTo(column, to + (to < from ? -1 : 1));
        }
    };
    bar(first, mid, mid - at.red, clRed);
    bar(first + BarWidth + 1, mid - at.red, mid - at.sum, clBlue);
    bar(first + 2 * (BarWidth + 1), mid, mid - at.sum, clGreen);
}

// The point over the last cycle, oldest at the left, now at the right edge,
// with a dot on each curve where it is now.
PlotPicture &WavePlots::TimePicture() const
{
    if (!time_)
        time_ = std::make_unique<PlotPicture>(lower_->Width(), lower_->Height(), face_);
    return *time_;
}

void WavePlots::DrawTime()
{
    PlotPicture &picture = TimePicture();
    PixelCanvas &canvas = picture.Canvas();
    canvas.SetBrushColor(face_);
    DrawFrame(picture);
    const Series series = TimeSeries();
    const int mid = model_.MidY();
    const auto draw = [&](bool shown, Color color, auto value) {
        if (!shown)
            return;
        std::vector<Point> points;
        for (int k = int(series.size()) - 1; k >= 0; --k) {
            const int x = picture.Width() - 1 - TimeColumnsPerStep * k;
            if (x >= 0)
                points.push_back({x, mid - value(series[std::size_t(k)])});
        }
        canvas.SetPenColor(color);
        canvas.Polyline(points);
        const int now = mid - value(series[0]);
        for (int y = now - 1; y <= now + 1; ++y) {
            canvas.MoveTo(picture.Width() - 3, y);
            canvas.LineTo(picture.Width(), y);
        }
    };
    draw(options_.red, clRed, [](const Displacements &d) { return d.red; });
    draw(options_.blue, clBlue, [](const Displacements &d) { return d.blue; });
    draw(options_.sum, clGreen, [](const Displacements &d) { return d.sum; });
}

// Back to front: the trace, the envelope, the waves, the sum on top.
void WavePlots::DrawLower()
{
    for (const Rows &sum : trace_.Sums())
        DrawCurve(*lower_, sum, TraceColor);
    if (options_.envelope)
        DrawEnvelope();
    if (options_.wavesBelow) {
        DrawWaves(*lower_, ShownRows1(), ShownRows2(), {true, true, false});
    }
    if (options_.sum)
        DrawCurve(*lower_, ShownSumRows(), clGreen);
    if (probe_)
        DrawProbe(*lower_, true);
}

void WavePlots::DrawEnvelope()
{
    const Envelope envelope = CurrentEnvelope();
    PixelCanvas &canvas = lower_->Canvas();
    canvas.SetPenColor(EnvelopeColor);
    // While the standing wave forms, only where it already is.
    const int formed = Fronts().blue;
    for (const auto *rows : {&envelope.top, &envelope.bottom}) {
        for (int dash = 0; dash < WaveTable::Columns; dash += 2 * DashLength) {
            const int end = std::min(dash + DashLength, WaveTable::Columns);
            const int start = std::max(dash, formed);
            if (start >= end)
                continue;
            canvas.MoveTo(start, (*rows)[start]);
            for (int x = start + 1; x < end; ++x)
                canvas.LineTo(x, (*rows)[x]);
            // The dash's last column, which LineTo leaves out.
            canvas.LineTo(end, end < WaveTable::Columns ? (*rows)[end] : (*rows)[end - 1]);
        }
    }
}

Point WavePlots::AntinodeLabelPlace(int column, int textWidth) const
{
    const int widest = std::max(0, lower_->Width() - textWidth);
    return {std::clamp(column + 2, 0, widest), lower_->Height() + 2};
}

std::array<Point, WavePlots::LabelCount> WavePlots::NodeLabelPlaces() const
{
    const NodeLines &lines = model_.Lines();
    const int top = lower_->Height() + 2;
    const auto place = [top](int nodeLine) { return Point{nodeLine + 2, top}; };
    return {place(lines.XQuarter),     place(lines.XHalf),        place(lines.XThreeQuarters),
            place(lines.XEighth),      place(lines.XThreeEighths), place(lines.XFiveEighths),
            place(lines.XSevenEighths)};
}
