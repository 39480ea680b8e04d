/*
 * Works out what both plots must show for given phases, grid flag, end type and face colour. The
 * constructor turns the phases into one row per column through WaveRows and SumRows, keeps these
 * curves with their colours, and has Draw paint the reference images from them. CheckFacts judges
 * an image from the same rows without drawing, so it does not depend on how the canvas rasterises
 * a line. StepForward and StepBackward predict the phases that go with the next picture.
 */
#include "expectedpicture.h"

#include "tcanvas.h"
#include "wavetable.h"

#include <algorithm>

// qRgb sets the alpha byte to 255, so colours are masked with 0xffffff before they are compared
// with pixels.
const QRgb ExpectedPicture::Red = qRgb(255, 0, 0);
const QRgb ExpectedPicture::Blue = qRgb(0, 0, 255);
const QRgb ExpectedPicture::Green = qRgb(0, 128, 0);
const QRgb ExpectedPicture::Black = qRgb(0, 0, 0);

namespace {

// Built on the first call and shared from then on.
const WaveTable &Table()
{
    static const WaveTable table(ExpectedPicture::ZeroRow);
    return table;
}

// Strips the alpha byte and pads to six hex digits, so the green curve reads #008000.
QString Where(int x, int y, QRgb seen, const char *why)
{
    return QStringLiteral("pixel (%1, %2) is #%3: %4")
        .arg(x)
        .arg(y)
        .arg(seen & 0xffffff, 6, 16, QLatin1Char('0'))
        .arg(QLatin1String(why));
}

} // namespace

// Members are initialised in the order the class declares them, so the curves and nodeLines_ must
// stay declared ahead of the two images drawn from them. Red stands before blue because later
// curves paint over earlier ones. The upper plot gets no node lines even with the grid on.
ExpectedPicture::ExpectedPicture(int phase1, int phase2, bool grid, int endType, QColor face)
    : upperCurves_{{WaveRows(phase1), Red}, {WaveRows(phase2), Blue}},
      lowerCurves_{{SumRows(phase1, phase2), Green}},
      nodeLines_(grid ? NodeLinesFor(endType) : std::vector<int>{}),
      face_(face.rgb()),
      upper_(Draw(upperCurves_, {}, face)),
      lower_(Draw(lowerCurves_, nodeLines_, face))
{
}

// From column 1 on, column x shows sample phase + x - 1. Phase 254 gives samples 254, 254, 255, 0
// for columns 0 to 3. The phase must lie in 0..255, as the index wraps only on reaching exactly
// 255.
std::array<int, ExpectedPicture::Width> ExpectedPicture::WaveRows(int phase)
{
    std::array<int, Width> rows{};
    rows[0] = Table()[phase];
    int index = phase;
    for (int x = 1; x < Width; ++x) {
        rows[x] = Table()[index];
        index = index == 255 ? 0 : index + 1;
    }
    return rows;
}

// Each wave's row already contains the zero row, so one is taken off again: rows 60 and 45 add up
// to 55, five below the zero line at 50.
std::array<int, ExpectedPicture::Width> ExpectedPicture::SumRows(int phase1, int phase2)
{
    const auto red = WaveRows(phase1);
    const auto blue = WaveRows(phase2);
    std::array<int, Width> rows{};
    for (int x = 0; x < Width; ++x)
        rows[x] = red[x] + blue[x] - ZeroRow;
    return rows;
}

// Both sets are spaced 64 columns, half a wavelength; the open end's is shifted by 32. An unknown
// end type gives no lines.
std::vector<int> ExpectedPicture::NodeLinesFor(int endType)
{
    // Nodes of the standing wave, a quarter and an eighth of 256 apart.
    if (endType == 0)
        return {64, 128, 192};
    if (endType == 1)
        return {32, 96, 160, 224};
    return {};
}

// A phase that would leave 0..255 is set to the far limit, not reduced modulo 256: 254 + 3 gives
// 0, not 1. Phases starting at 0 or 63 stay multiples of 3, and for those a backward step exactly
// undoes a forward one.
std::pair<int, int> ExpectedPicture::StepForward(std::pair<int, int> phases)
{
    const int phase1 = phases.first - 3 < 0 ? 255 : phases.first - 3;
    const int phase2 = phases.second + 3 > 255 ? 0 : phases.second + 3;
    return {phase1, phase2};
}

std::pair<int, int> ExpectedPicture::StepBackward(std::pair<int, int> phases)
{
    const int phase1 = phases.first + 3 > 255 ? 0 : phases.first + 3;
    const int phase2 = phases.second - 3 < 0 ? 255 : phases.second - 3;
    return {phase1, phase2};
}

// The order matters: frame, zero line, node lines, then the curves, which cover the black lines
// where they cross. Lines run to Width and Height, one past the last pixel, to reach the edge even
// if the end point is left unpainted.
QImage ExpectedPicture::Draw(const std::vector<Curve> &curves, const std::vector<int> &nodeLines, QColor face)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(face);
    TCanvas canvas(&image);
    canvas.SetBrushColor(face);
    canvas.SetPenColor(QColor::fromRgb(Black));
    canvas.Rectangle(0, 0, Width, Height);
    canvas.MoveTo(0, ZeroRow);
    canvas.LineTo(Width, ZeroRow);
    for (const int x : nodeLines) {
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, Height);
    }
    for (const Curve &curve : curves) {
        canvas.SetPenColor(QColor::fromRgb(curve.colour));
        canvas.MoveTo(0, curve.rows[0]);
        for (int x = 1; x < Width; ++x)
            canvas.LineTo(x, curve.rows[x]);
    }
    return image;
}

QString ExpectedPicture::CheckUpperFacts(const QImage &image) const
{
    return CheckFacts(image, upperCurves_, {}, face_);
}

QString ExpectedPicture::CheckLowerFacts(const QImage &image) const
{
    return CheckFacts(image, lowerCurves_, nodeLines_, face_);
}

// Two passes complement each other: the first finds pixels that should not be there, the second
// finds missing curve samples. A plot with frame and zero line but no curve passes the first and
// fails the second.
QString ExpectedPicture::CheckFacts(const QImage &image, const std::vector<Curve> &curves,
                                    const std::vector<int> &nodeLines, QRgb face)
{
    // Comes first because the loops below read every pixel of the full size.
    if (image.size() != QSize(Width, Height))
        return QStringLiteral("image is %1 x %2").arg(image.width()).arg(image.height());

    const auto pixel = [&image](int x, int y) { return image.pixel(x, y) & 0xffffff; };
    const auto rgb = [](QRgb colour) { return colour & 0xffffff; };

    // A polyline's segment from column x-1 to x paints only columns x-1 and x,
    // within the rows of its two ends, whatever the line algorithm.
    const auto reaches = [](const Curve &curve, int x, int y) {
        // The clamps keep both edge columns inside the array: column 0 looks at samples 0 and 1
        // only.
        const int from = std::max(x - 1, 0);
        const int to = std::min(x + 1, Width - 1);
        const auto [low, high] = std::minmax_element(curve.rows.begin() + from, curve.rows.begin() + to + 1);
        return y >= *low && y <= *high;
    };
    const auto background = [&](int x, int y) {
        const bool frame = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
        const bool nodeLine = std::find(nodeLines.begin(), nodeLines.end(), x) != nodeLines.end();
        return frame || y == ZeroRow || nodeLine ? rgb(Black) : rgb(face);
    };

    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const QRgb seen = pixel(x, y);
            if (seen == background(x, y))
                continue;
            // Colour and reach must fit the same curve; a red pixel that only the blue curve
            // reaches is an error.
            const bool fromACurve = std::any_of(curves.begin(), curves.end(), [&](const Curve &curve) {
                return seen == rgb(curve.colour) && reaches(curve, x, y);
            });
            if (!fromACurve)
                return Where(x, y, seen, "neither background nor a curve that reaches it");
        }
    }

    // Every sample point but the last is painted, in its curve's colour
    // unless a curve drawn later reaches over it.
    for (size_t k = 0; k < curves.size(); ++k) {
        // Stops before column 255, whose sample only ends the last segment and starts none.
        for (int x = 0; x < Width - 1; ++x) {
            const int y = curves[k].rows[x];
            const QRgb seen = pixel(x, y);
            if (seen == rgb(curves[k].colour))
                continue;
            // Searches only curves drawn after this one. With equal phases every red sample shows
            // blue and passes; for the last curve the range is empty, so its samples must show
            // their own colour.
            const bool coveredLater = std::any_of(curves.begin() + k + 1, curves.end(), [&](const Curve &later) {
                return seen == rgb(later.colour) && reaches(later, x, y);
            });
            if (!coveredLater)
                return Where(x, y, seen, "sample point not in its curve's colour");
        }
    }
    return {};
}
