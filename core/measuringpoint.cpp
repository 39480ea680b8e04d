#include "measuringpoint.h"

#include "envelope.h"

#include <algorithm>
#include <cstdlib>

int MeasuringPoint::Placed(int column, const std::vector<int> &lines, int plotWidth)
{
    const int inside = std::clamp(column, 0, std::max(0, plotWidth - 1));
    int nearest = inside;
    int distance = SnapDistance + 1;
    for (const int line : lines) {
        if (std::abs(line - inside) < distance) {
            distance = std::abs(line - inside);
            nearest = line;
        }
    }
    return std::clamp(nearest, 0, std::max(0, plotWidth - 1));
}

int MeasuringPoint::Moved(int column, Move move, int plotWidth, int quartersInPlot)
{
    const int last = std::max(0, plotWidth - 1);
    const int quarter = plotWidth / std::max(1, quartersInPlot);
    switch (move) {
    case Move::Left:
        return std::clamp(column - 1, 0, last);
    case Move::Right:
        return std::clamp(column + 1, 0, last);
    case Move::QuarterLeft:
        return std::clamp(column - quarter, 0, last);
    case Move::QuarterRight:
        return std::clamp(column + quarter, 0, last);
    case Move::ToEnd:
        return last;
    case Move::ToFarEdge:
        return 0;
    }
    return std::clamp(column, 0, last);
}

MeasuringPoint::Place MeasuringPoint::PlaceOf(int column, int plotWidth, int quartersInPlot)
{
    if (plotWidth <= 0 || quartersInPlot <= 0)
        return {true, 0, 0};
    // A hundredth of a wavelength is a 25th of a quarter.
    const int distance = plotWidth - column;
    const int hundredths = (distance * quartersInPlot * 50 + plotWidth) / (2 * plotWidth);
    if (distance * quartersInPlot % plotWidth == 0)
        return {true, distance * quartersInPlot / plotWidth, hundredths};
    return {false, 0, hundredths};
}

std::string MeasuringPoint::DistanceText(const Place &place, std::string_view decimalSeparator)
{
    if (place.onQuarter)
        return Envelope::WavelengthText(place.quarters);
    const int hundredths = std::max(0, place.hundredths);
    std::string text = std::to_string(hundredths / 100);
    text += decimalSeparator;
    text += char('0' + hundredths / 10 % 10);
    text += char('0' + hundredths % 10);
    text += " \xce\xbb"; // λ
    return text;
}

MeasuringPoint::Swing MeasuringPoint::SwingOf(int swing, int largestSwing, bool reached, bool settled)
{
    const int percent = largestSwing > 0 ? (swing * 100 + largestSwing / 2) / largestSwing : 0;
    if (!reached)
        return {Motion::NotReached, 0};
    if (!settled)
        return {Motion::Share, percent};
    if (percent <= NodePercent)
        return {Motion::Node, percent};
    if (percent >= AntinodePercent)
        return {Motion::Antinode, percent};
    return {Motion::Share, percent};
}
