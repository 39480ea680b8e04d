#include "envelope.h"

#include "wavemodel.h"

#include <algorithm>
#include <numeric>

Envelope Envelope::Of(const WaveModel &model)
{
    Envelope envelope;
    envelope.top.fill(model.MidY() * 2);
    envelope.bottom.fill(0);
    WaveModel cycle = model;
    for (int step = 0; step < WaveModel::CycleSteps; ++step) {
        const auto rows = cycle.SumRows(cycle.Phase1(), cycle.Phase2());
        for (int x = 0; x < WaveTable::Columns; ++x) {
            envelope.top[x] = std::min(envelope.top[x], rows[x]);
            envelope.bottom[x] = std::max(envelope.bottom[x], rows[x]);
        }
        cycle.StepForward();
    }
    return envelope;
}

int Envelope::LargestSwing() const
{
    int largest = 0;
    for (int x = 0; x < WaveTable::Columns; ++x)
        largest = std::max(largest, bottom[x] - top[x]);
    return largest;
}

std::optional<int> Envelope::CycleOf(const WaveModel &model)
{
    const int phase1 = model.Phase1();
    const int phase2 = model.Phase2();
    if (phase1 % WaveModel::Step != 0 || phase2 % WaveModel::Step != 0)
        return std::nullopt;
    return (phase1 / WaveModel::Step + phase2 / WaveModel::Step) % WaveModel::CycleSteps;
}

std::vector<Envelope::Antinode> Envelope::Antinodes(int plotWidth) const
{
    std::array<int, WaveTable::Columns> swing{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        swing[x] = bottom[x] - top[x];
    const int largest = *std::max_element(swing.begin(), swing.end());
    std::vector<Antinode> antinodes;
    if (plotWidth <= 0)
        return antinodes;
    for (int x = 0; x < WaveTable::Columns;) {
        if (swing[x] < largest - Tolerance) {
            ++x;
            continue;
        }
        int end = x;
        while (end + 1 < WaveTable::Columns && swing[end + 1] >= largest - Tolerance)
            ++end;
        const int column = (x + end) / 2;
        // Eighths of the plot are quarter wavelengths, rounded to the nearest.
        const int quarters = ((plotWidth - column) * 8 + plotWidth / 2) / plotWidth;
        antinodes.push_back({column, quarters});
        x = end + 1;
    }
    return antinodes;
}

namespace {

std::string Digits(int value)
{
    std::string digits;
    do {
        digits.push_back(char('0' + value % 10));
        value /= 10;
    } while (value > 0);
    return {digits.rbegin(), digits.rend()};
}

} // namespace

std::string Envelope::WavelengthText(int quarters)
{
    if (quarters <= 0)
        return "0";
    const int common = std::gcd(quarters, 4);
    const int numerator = quarters / common;
    const int denominator = 4 / common;
    std::string text = numerator == 1 ? std::string() : Digits(numerator);
    text += "\xce\xbb"; // λ
    if (denominator != 1) {
        text += '/';
        text += Digits(denominator);
    }
    return text;
}
