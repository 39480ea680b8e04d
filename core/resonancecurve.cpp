#include "resonancecurve.h"

#include "drivenrope.h"
#include "endtype.h"
#include "probemarker.h"
#include "twoends.h"

#include <algorithm>
#include <cmath>

namespace {

bool Equal(int rightEnd)
{
    return rightEnd != EndType::Open;
}

} // namespace

ResonanceCurve::ResonanceCurve(int midY) : midY_(midY), peak_(2 * TwoEnds::WaveAmplitude(midY))
{
}

int ResonanceCurve::ColumnOf(int frequency, bool equalEnds)
{
    const int span = ExciterChoice::MaxFrequency(equalEnds) - ExciterChoice::MinFrequency;
    const int from = std::clamp(frequency, ExciterChoice::MinFrequency, ExciterChoice::MaxFrequency(equalEnds))
                     - ExciterChoice::MinFrequency;
    return (2 * from * (Width - 1) + span) / (2 * span);
}

double ResonanceCurve::FrequencyAt(int column, bool equalEnds)
{
    const int span = ExciterChoice::MaxFrequency(equalEnds) - ExciterChoice::MinFrequency;
    return ExciterChoice::MinFrequency + double(span) * column / (Width - 1);
}

const ResonanceCurve::Values &ResonanceCurve::ValuesFor(int rightEnd, int damping) const
{
    if (known_ && known_->rightEnd == rightEnd && known_->damping == damping)
        return known_->values;
    Values values{};
    const bool equal = Equal(rightEnd);
    for (int f = ExciterChoice::MinFrequency; f <= ExciterChoice::MaxFrequency(equal); ++f) {
        double &value = values[std::size_t(ColumnOf(f, equal))];
        value = std::max(value, DrivenRope::SteadyAmplitudeOf(midY_, rightEnd, {f, damping}));
    }
    known_ = Known{rightEnd, damping, values};
    return known_->values;
}

double ResonanceCurve::ValueAt(int rightEnd, const ExciterChoice &exciter) const
{
    return DrivenRope::SteadyAmplitudeOf(midY_, rightEnd, exciter);
}

int ResonanceCurve::RowOf(double amplitude) const
{
    const double share = std::clamp(amplitude / peak_, 0.0, 1.0);
    return ZeroRow - int(std::nearbyint(share * (ZeroRow - PeakRow)));
}

std::vector<ResonanceCurve::Peak> ResonanceCurve::Peaks(int rightEnd, int damping, int textWidth) const
{
    const bool equal = Equal(rightEnd);
    const Values &values = ValuesFor(rightEnd, damping);
    std::vector<Peak> peaks;
    int f = ExciterChoice::NextEigenfrequency(ExciterChoice::MinFrequency, equal, true);
    for (int n = 1; f <= ExciterChoice::MaxFrequency(equal) && ExciterChoice::IsEigenfrequency(f, equal); ++n) {
        const int column = ColumnOf(f, equal);
        const int top = RowOf(values[std::size_t(column)]) - LabelHeight - 1;
        peaks.push_back({{std::clamp(column - textWidth / 2, 0, std::max(0, Width - textWidth)), std::max(0, top)}, n});
        const int next = ExciterChoice::NextEigenfrequency(f, equal, true);
        if (next <= f)
            break;
        f = next;
    }
    return peaks;
}

void ResonanceCurve::Draw(PlotPicture &picture, Color face, int rightEnd, const ExciterChoice &exciter,
                          double amplitudeNow) const
{
    const bool equal = Equal(rightEnd);
    PixelCanvas &canvas = picture.Canvas();
    canvas.SetBrushColor(face);
    canvas.SetPenColor(clBlack);
    canvas.Rectangle(0, 0, picture.Width(), picture.Height());

    const Values &values = ValuesFor(rightEnd, exciter.damping);
    std::array<Point, Width> points;
    for (int x = 0; x < Width; ++x)
        points[std::size_t(x)] = {x, RowOf(values[std::size_t(x)])};
    canvas.SetPenColor(CurveColor);
    canvas.Polyline(points);

    // The frequency now, dotted as the measuring point's line.
    const int column = ColumnOf(exciter.frequency, equal);
    canvas.SetPenColor(ProbeMarker::MarkerColor);
    for (int y = 1; y < picture.Height() - 1; y += 2) {
        canvas.MoveTo(column, y);
        canvas.LineTo(column, y + 1);
    }
    const int row = RowOf(amplitudeNow);
    canvas.SetBrushColor(ProbeMarker::MarkerColor);
    canvas.Rectangle(column - 2, row - 2, column + 3, row + 3);
}
