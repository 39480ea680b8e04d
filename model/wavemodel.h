#pragma once

#include "nodelines.h"
#include "wavetable.h"

#include <array>
#include <vector>

// The state of the simulation: two travelling waves given by their phases
// into a shared wave table, the per-column sum of both, the node lines and
// the direction of a press-and-hold run. Knows nothing of screens: the
// window reads rows from it and writes the sum while it draws.
class WaveModel
{
public:
    static constexpr int Step = 3;
    static constexpr int MaxPhase = WaveTable::Size - 1;

    WaveModel() = default;

    // plotWidth is the width of the lower plot; the node lines follow it.
    WaveModel(int midY, int plotWidth, int endType);

    int MidY() const { return midY_; }
    int PlotWidth() const { return plotWidth_; }
    const WaveTable &Table() const { return table_; }
    const NodeLines &Lines() const { return lines_; }

    int Phase1() const { return phase1_; }
    int Phase2() const { return phase2_; }

    // Forward moves red toward the reflecting end and blue away from it.
    // The wrap sets the far end of the range, not the value modulo 256.
    void StepPhase1Forward() { phase1_ = Decrease(phase1_); }
    void StepPhase2Forward() { phase2_ = Increase(phase2_); }
    void StepPhase1Backward() { phase1_ = Increase(phase1_); }
    void StepPhase2Backward() { phase2_ = Decrease(phase2_); }
    void StepForward();
    void StepBackward();

    // Steps to a full cycle: after 86 steps both waves are back where they began.
    static constexpr int CycleSteps = MaxPhase / Step + 1;

    // How far each node line of an end type lies from the reflecting end,
    // in quarter wavelengths, left to right; the plot holds two wavelengths.
    std::vector<int> NodeQuartersFromEnd(int endType) const;

    // Restarts the waves from the end type's start phases.
    void ApplyEndType(int endType);

    bool RunForward() const { return runForward_; }
    void SetRunForward(bool forward) { runForward_ = forward; }

    // Written while the red wave is drawn, added to while the blue one is.
    const std::array<int, WaveTable::Columns> &SumY() const { return sumY_; }
    void SetSum(int x, int row) { sumY_[x] = row; }
    void AddToSum(int x, int row) { sumY_[x] += row; }

    // Row of the sum in the lower plot for a column.
    int SumRow(int x) const { return sumY_[x] - midY_; }

    // The sum rows of both waves at the given phases, without touching SumY.
    std::array<int, WaveTable::Columns> SumRows(int phase1, int phase2) const;

    static int Increase(int phase) { return phase + Step > MaxPhase ? 0 : phase + Step; }
    static int Decrease(int phase) { return phase - Step < 0 ? MaxPhase : phase - Step; }

private:
    int midY_ = 0;
    int plotWidth_ = 0;
    WaveTable table_;
    NodeLines lines_;
    std::array<int, WaveTable::Columns> sumY_{};
    int phase1_ = 0;
    int phase2_ = 0;
    bool runForward_ = false;
};
