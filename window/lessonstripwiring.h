#pragma once

#include "antinodelabels.h"
#include "pointerwiring.h"
#include "timediagramwiring.h"
#include "twoendswiring.h"

#include <functional>
#include <optional>

class AdaptiveLayout;
class LessonStrip;
class QAction;
class RunGuard;
class TForm1;
class WavePlots;

// The lesson strip wired to the plots: the strip made when first shown
// (by its action, F2), a run that goes on by itself, the tempo, the waves
// shown, "Aufbau", "Messpunkt" with its time diagram, "Zeiger" with its
// pointer diagram beside it and "Zwei Enden" with its panel under the
// strip. The window grows or shrinks by the parts shown.
class LessonStripWiring
{
public:
    // Made with the form, once it is laid out; the form and its plots must
    // outlive this. lowerPlotPlace is the lower plot's corner in the design.
    LessonStripWiring(TForm1 &form, WavePlots &plots, AdaptiveLayout &scaler, RunGuard &runGuard,
                      QPoint lowerPlotPlace);

    // "Unterricht zeigen": checkable, on F2 anywhere in the window.
    QAction *Action() const { return action_; }

    // Nullptr until first shown.
    LessonStrip *Strip() const { return strip_; }
    bool Shown() const;
    void SetShown(bool shown);
    // Told after each change the user or a view makes.
    void SetOnShown(std::function<void(bool shown)> handler) { onShown_ = std::move(handler); }

    bool LatchedRun() const;
    // The strip's run button: a run latched on, or the latched run stopped.
    void Run();
    void StopRun();

    // Where a pointer or the slider puts the measuring point. A pointer's
    // place snaps to a node or antinode line near it, a drag's does not.
    void PlaceProbe(int column, bool snap);
    // "Messpunkt" on at column, or off.
    void ShowProbe(std::optional<int> column);

    TimeDiagramWiring &Time() { return time_; }
    const TimeDiagramWiring &Time() const { return time_; }
    AntinodeLabels &Antinodes() { return antinodes_; }
    const AntinodeLabels &Antinodes() const { return antinodes_; }
    PointerWiring &Pointers() { return pointers_; }
    const PointerWiring &Pointers() const { return pointers_; }
    TwoEndsWiring &TwoEnds() { return twoEnds_; }
    const TwoEndsWiring &TwoEnds() const { return twoEnds_; }
    // Placed anew after the grid, the end or the envelope changed, with
    // what "Zwei Enden" shows of its mode.
    void PlaceAntinodeLabels();
    // The pointers' spacing as the plots are shown now, before they are
    // painted anew.
    void FollowPlotScale();

private:
    void LayOutParts();
    void ApplyOptions();
    void Formation();
    void Probe();
    void ShowPointers();

    TForm1 &form_;
    WavePlots &plots_;
    AdaptiveLayout &scaler_;
    RunGuard &runGuard_;
    QAction *action_ = nullptr;
    LessonStrip *strip_ = nullptr;
    std::function<void(bool)> onShown_;
    TimeDiagramWiring time_;
    AntinodeLabels antinodes_;
    PointerWiring pointers_;
    TwoEndsWiring twoEnds_;
    std::optional<int> probeColumn_; // where "Messpunkt" puts the point when checked
};
