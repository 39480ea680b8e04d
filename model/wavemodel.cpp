#include "wavemodel.h"

#include "endtype.h"

WaveModel::WaveModel(int midY, int plotWidth, int endType)
    : midY_(midY), plotWidth_(plotWidth), table_(midY), lines_(NodeLines::FromWidth(plotWidth))
{
    ApplyEndType(endType);
}

void WaveModel::StepForward()
{
    StepPhase1Forward();
    StepPhase2Forward();
}

void WaveModel::StepBackward()
{
    StepPhase1Backward();
    StepPhase2Backward();
}

void WaveModel::ApplyEndType(int endType)
{
    phase1_ = 0;
    if (const auto start = EndType::StartPhase2(endType))
        phase2_ = *start;
}

std::array<int, WaveTable::Columns> WaveModel::SumRows(int phase1, int phase2) const
{
    std::array<int, WaveTable::Columns> rows{};
    for (int x = 0; x < WaveTable::Columns; ++x)
        rows[x] = table_.Row(phase1, x) + table_.Row(phase2, x) - midY_;
    return rows;
}

std::vector<int> WaveModel::NodeQuartersFromEnd(int endType) const
{
    std::vector<int> quarters;
    if (plotWidth_ <= 0)
        return quarters;
    for (const int x : lines_.ForEndType(endType))
        quarters.push_back(((plotWidth_ - x) * 16 + plotWidth_) / (2 * plotWidth_)); // rounded (w - x) * 8 / w
    return quarters;
}
