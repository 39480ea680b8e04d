#include "waveplots.h"

#include <algorithm>

WavePlots::WavePlots(Size upper, Size lower, Color face, int endType)
    : model_(lower.height / 2, lower.width, endType),
      face_(face),
      upper_(std::make_unique<PlotPicture>(upper.width, upper.height, face)),
      lower_(std::make_unique<PlotPicture>(lower.width, lower.height, face))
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
        if (forward)
            model_.StepForward();
        else if (part == 0)
            model_.StepBackward();
        DrawShown();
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
    EraseShown();
    DrawFrame1();
    DrawFrame2(gridOn, endType);
    const int whole = slow_.Tick(model_.RunForward(), tempo_);
    if (whole > 0)
        model_.StepForward();
    else if (whole < 0)
        model_.StepBackward();
    DrawShown();
    if (options_.trace)
        trace_.Add(ShownSumRows());
}

void WavePlots::ApplyEndType(bool gridOn, int endType)
{
    slow_.Reset();
    trace_.Clear();
    model_.ApplyEndType(endType);
    Paint(gridOn, endType);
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
    return CurrentEnvelope().Antinodes(lower_->Width());
}

WavePlots::Rows WavePlots::Between(const Rows &whole, const Rows &next) const
{
    const int part = slow_.Part();
    if (part == 0)
        return whole;
    Rows rows{};
    // Rows are never negative, so adding half rounds to the nearest.
    for (int x = 0; x < WaveTable::Columns; ++x)
        rows[x] = (whole[x] * (SlowMotion::Parts - part) + next[x] * part + SlowMotion::Parts / 2)
                / SlowMotion::Parts;
    return rows;
}

WavePlots::Rows WavePlots::ShownRows1() const
{
    const WaveTable &table = model_.Table();
    return Between(table.Rows(model_.Phase1()), table.Rows(WaveModel::Decrease(model_.Phase1())));
}

WavePlots::Rows WavePlots::ShownRows2() const
{
    const WaveTable &table = model_.Table();
    return Between(table.Rows(model_.Phase2()), table.Rows(WaveModel::Increase(model_.Phase2())));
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
    if (options_.red)
        DrawCurve(*upper_, ShownRows1(), clWhite);
    if (options_.blue)
        DrawCurve(*upper_, ShownRows2(), clWhite);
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
    if (options_.red)
        DrawCurve(*upper_, rows1, clRed);
    if (options_.blue)
        DrawCurve(*upper_, rows2, clBlue);
    DrawLower();
}

// Back to front: the trace, the envelope, the waves, the sum on top.
void WavePlots::DrawLower()
{
    for (const Rows &sum : trace_.Sums())
        DrawCurve(*lower_, sum, TraceColor);
    if (options_.envelope)
        DrawEnvelope();
    if (options_.wavesBelow) {
        DrawCurve(*lower_, ShownRows1(), clRed);
        DrawCurve(*lower_, ShownRows2(), clBlue);
    }
    if (options_.sum)
        DrawCurve(*lower_, ShownSumRows(), clGreen);
}

void WavePlots::DrawEnvelope()
{
    const Envelope envelope = CurrentEnvelope();
    PixelCanvas &canvas = lower_->Canvas();
    canvas.SetPenColor(EnvelopeColor);
    for (const auto *rows : {&envelope.top, &envelope.bottom}) {
        for (int start = 0; start < WaveTable::Columns; start += 2 * DashLength) {
            const int end = std::min(start + DashLength, WaveTable::Columns);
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
