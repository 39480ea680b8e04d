#include "waveplots.h"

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

void WavePlots::ApplyEndType(bool gridOn, int endType)
{
    model_.ApplyEndType(endType);
    Paint(gridOn, endType);
}

void WavePlots::ShowGrid(bool gridOn, int endType)
{
    DrawFrame2(gridOn, endType);
    DrawSum(clGreen, true);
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
