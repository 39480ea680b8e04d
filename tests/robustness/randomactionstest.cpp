#include "exciterchoice.h"
#include "exciterpanel.h"
#include "exciterwiring.h"
#include "formation.h"
#include "lessonstrip.h"
#include "measuringpoint.h"
#include "plotdescription.h"
#include "plotfacts.h"
#include "pointerdiagram.h"
#include "pointerwiring.h"
#include "stepssincestart.h"
#include "tform1.h"
#include "tcanvas.h"
#include "timediagram.h"
#include "tradiogroup.h"
#include "ttimer.h"
#include "twoendspanel.h"
#include "twoendswiring.h"
#include "waveplots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace {

constexpr int DefaultSeed = 20261214;
constexpr int DefaultActions = 5000;
// Looked at only between replays, so shrinking may run over it by the length of one replay.
constexpr int ShrinkSeconds = 90;

enum class Kind { ClickForward, ClickBackward, PressRun, ReleaseRun, MoveOnRun, Tick, ChooseEnd, ToggleGrid, Repaint, Resize,
                  ToggleStrip, Latch, NextTempo, ToggleBox, ToggleFormation, ToggleProbe, PlaceProbe, MoveProbe,
                  ToggleTwoEnds, NextMode, PreviousMode, ChooseLeftEnd, DragMode, HoldRun,
                  ToggleExciter, ToggleFast, FrequencyKey, DampingKey, DragFrequency, DragDamping, TogglePointers };

// The test owns the clock: the window's timer never fires by itself.
constexpr int TestInterval = 24 * 60 * 60 * 1000;

// The lesson strip's box keys, in the options' bit order.
constexpr Qt::Key BoxKeys[] = {Qt::Key_R, Qt::Key_B, Qt::Key_S, Qt::Key_U, Qt::Key_H, Qt::Key_P};

// The measuring point's slider keys.
struct SliderKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};
// The positions are what Reference::Act switches on: 0 and 1 move the point by one column, 2 and 3
// by 32, 4 (Home) goes to 255 and 5 (End) to 0. Reordering the table means renumbering those
// cases.
const SliderKey SliderKeys[] = {{Qt::Key_Left, Qt::NoModifier, "Left"},
                                {Qt::Key_Right, Qt::NoModifier, "Right"},
                                {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
                                {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
                                {Qt::Key_Home, Qt::NoModifier, "Home"},
                                {Qt::Key_End, Qt::NoModifier, "End"}};

// The exciter's sliders' keys: single steps, page steps or an end.
struct ValueKey
{
    Qt::Key key;
    int pages;   // page steps added
    int singles; // single steps added
    int end;     // -1 to the minimum, 1 to the maximum, 0 neither
    const char *name;
};
const ValueKey ValueKeys[] = {{Qt::Key_Left, 0, -1, 0, "Left"},        {Qt::Key_Right, 0, 1, 0, "Right"},
                              {Qt::Key_Down, 0, -1, 0, "Down"},        {Qt::Key_Up, 0, 1, 0, "Up"},
                              {Qt::Key_PageDown, -1, 0, 0, "PageDown"}, {Qt::Key_PageUp, 1, 0, 0, "PageUp"},
                              {Qt::Key_Home, 0, 0, -1, "Home"},        {Qt::Key_End, 0, 0, 1, "End"}};

// One thing a pupil can do to the window. Run is 0 for ">>", 1 for "<<".
struct Action
{
    Kind kind = Kind::Repaint;
    int run = 0;
    Qt::MouseButton button = Qt::LeftButton;
    bool outside = false;
    int endType = 0;
    QSize size;
    int box = 0;
    // Placing the point: on which plot, from where a drag starts (or the
    // column itself for a click) to the column let go at; the slider's key.
    bool upperPlot = false;
    bool drag = false;
    int from = 0;
    int column = 0;
    int sliderKey = 0;
    // "Zwei Enden": the left end clicked, the mode the slider is dragged to
    // (none where the slider is too small to aim at it).
    int leftEnd = 0;
    std::optional<int> mode;
    // A run held for so many ticks, far round a mode's cycle.
    int ticks = 0;
    // The exciter's sliders: the key, or a drag of the handle by a share of
    // the slider's track in percent (past either end beyond 100), and the
    // value the pointer lets go at (none where the slider is not shown).
    int valueKey = 0;
    int dragShare = 0;
    std::optional<int> value;
    // "Zeiger" by its key or by a click on the box.
    bool byClick = false;

    QString Describe() const
    {
        const QString runName = run == 0 ? QStringLiteral(">>") : QStringLiteral("<<");
        const QString buttonName = button == Qt::LeftButton    ? QStringLiteral("left")
                                   : button == Qt::RightButton ? QStringLiteral("right")
                                                               : QStringLiteral("middle");
        switch (kind) {
        case Kind::ClickForward: return QStringLiteral("click >");
        case Kind::ClickBackward: return QStringLiteral("click <");
        case Kind::PressRun: return QStringLiteral("press %1 with %2").arg(runName, buttonName);
        case Kind::ReleaseRun:
            return QStringLiteral("release %1 on %2%3").arg(buttonName, runName,
                                                            outside ? QStringLiteral(", away from it") : QString());
        case Kind::MoveOnRun: return QStringLiteral("move over %1").arg(runName);
        case Kind::Tick: return QStringLiteral("timer tick (if running)");
        case Kind::ChooseEnd: return QStringLiteral("click end type %1").arg(endType == 0 ? "fest" : "offen");
        case Kind::ToggleGrid: return QStringLiteral("click Gitter");
        case Kind::Repaint: return QStringLiteral("repaint");
        case Kind::Resize: return QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height());
        case Kind::ToggleStrip: return QStringLiteral("F2");
        case Kind::Latch: return QStringLiteral("L (Laufen lassen / Anhalten)");
        case Kind::NextTempo: return QStringLiteral("T (next tempo)");
        case Kind::ToggleBox: return QStringLiteral("key %1").arg(QKeySequence(BoxKeys[box]).toString());
        case Kind::ToggleFormation: return QStringLiteral("A (Aufbau)");
        case Kind::ToggleProbe: return QStringLiteral("M (Messpunkt)");
        case Kind::PlaceProbe:
            return drag ? QStringLiteral("drag on the %1 plot from column %2 to %3")
                              .arg(upperPlot ? "upper" : "lower").arg(from).arg(column)
                        : QStringLiteral("click on the %1 plot at column %2").arg(upperPlot ? "upper" : "lower").arg(column);
        case Kind::MoveProbe: return QStringLiteral("%1 on the slider").arg(SliderKeys[sliderKey].name);
        case Kind::ToggleTwoEnds: return QStringLiteral("Z (Zwei Enden)");
        case Kind::NextMode: return QStringLiteral("N (next mode)");
        case Kind::PreviousMode: return QStringLiteral("Shift+N (previous mode)");
        case Kind::ChooseLeftEnd: return QStringLiteral("click left end %1").arg(leftEnd == 0 ? "fest" : "offen");
        case Kind::DragMode:
            return mode ? QStringLiteral("drag the mode slider to %1").arg(*mode)
                        : QStringLiteral("drag the mode slider (too small to aim)");
        case Kind::HoldRun: return QStringLiteral("hold %1 for %2 timer ticks").arg(runName).arg(ticks);
        case Kind::ToggleExciter: return QStringLiteral("E (Erreger)");
        case Kind::ToggleFast: return QStringLiteral("V (Zeitraffer)");
        case Kind::TogglePointers: return byClick ? QStringLiteral("click Zeiger") : QStringLiteral("I (Zeiger)");
        case Kind::FrequencyKey: return QStringLiteral("%1 on the frequency slider").arg(ValueKeys[valueKey].name);
        case Kind::DampingKey: return QStringLiteral("%1 on the damping slider").arg(ValueKeys[valueKey].name);
        case Kind::DragFrequency:
        case Kind::DragDamping: {
            const QString name = kind == Kind::DragFrequency ? QStringLiteral("frequency") : QStringLiteral("damping");
            return value ? QStringLiteral("drag the %1 slider by %2 % of its track to %3").arg(name).arg(dragShare).arg(*value)
                         : QStringLiteral("drag the %1 slider (not shown)").arg(name);
        }
        }
        return {};
    }
};

std::vector<Action> RandomActions(unsigned seed, int count)
{
    std::mt19937 random(seed);
    // Ticks and steps dominate, as in a lesson; the rest come often enough
    // to meet every other state many times.
    // "Zwei Enden" needs the strip and its box, so most lists still spend
    // most of their time on one end.
    // "Erreger" needs "Zwei Enden" too; its sliders take their turns often
    // enough to reach both ends of their ranges, and held runs come often
    // enough to take "Zeitraffer" back to rest now and then.
    std::discrete_distribution<int> kinds(
        {15, 15, 12, 12, 5, 20, 6, 6, 5, 4, 3, 5, 4, 8, 3, 3, 5, 4, 4, 2, 2, 2, 2, 5, 5, 3, 4, 2, 2, 1, 3});
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        Action action;
        action.kind = static_cast<Kind>(kinds(random));
        action.run = pick(0, 1);
        action.button = buttons[pick(0, 2)];
        action.outside = pick(0, 2) == 0;
        action.endType = pick(0, 1);
        // Across the layouts: upright, small and wide, large; below the floor too.
        action.size = QSize(pick(120, 1600), pick(100, 1000));
        action.box = pick(0, 5);
        action.upperPlot = pick(0, 1) == 0;
        action.drag = pick(0, 1) == 0;
        // Now and then off the plot, where the point stays at the edge.
        action.from = pick(-20, 275);
        action.column = pick(-20, 275);
        action.sliderKey = pick(0, 5);
        action.leftEnd = pick(0, 1);
        action.mode = pick(1, Eigenmode::MaxMode);
        action.ticks = pick(10, 250);
        action.valueKey = pick(0, 7);
        action.dragShare = pick(-130, 130);
        action.byClick = pick(0, 1) == 0;
        actions.push_back(action);
    }
    return actions;
}

// What the window must be in, kept by plain rules.
struct Reference
{
    int phase1 = 0;
    int phase2 = 0;
    int endType = 0;
    bool grid = false;
    bool running = false;
    bool forward = false;
    int width = 0;
    // The lesson strip: its keys act only while it is shown.
    bool strip = false;
    bool latched = false;
    int tempo = 1;
    int part = 0; // twentieths of a step past the whole state
    int options = LessonOptions{}.Bits();
    bool traced = false; // whether the trace holds any sums
    // "Aufbau": on, and the steps since the rope was at rest.
    bool formation = false;
    int formationSteps = 0;
    // "Messpunkt": the box, the point in the plots, where the box puts it.
    bool probeBox = false;
    std::optional<int> probe;
    std::optional<int> probeColumn;
    // "Zwei Enden": the strip's box (kept while the strip is hidden), the
    // panel's left end and mode, and the steps into the mode's cycle.
    bool twoEndsBox = false;
    int leftEnd = 0;
    int mode = 1;
    int twoEndsSteps = 0;
    // "Erreger": the strip's box (kept while "Zwei Enden" is off), the
    // frequency and damping its panel keeps, and "Zeitraffer". With it on,
    // twoEndsSteps counts the steps since rest, which never wrap.
    bool exciterBox = false;
    int frequency = ExciterChoice::DefaultFrequency;
    int damping = ExciterChoice::DefaultDamping;
    bool fast = false;
    // "Zeiger": the strip's box, which the plots follow while the strip is hidden too.
    bool pointers = false;
    // Where a pointer places the point, and where the box first puts it, in
    // the experiment shown.
    std::function<int(int column, int endType, std::optional<TwoEndsChoice> choice)> probePlace;

    // Phases move by 3 within 0 to 255 and wrap at the ends: Up(252) is 255, Up(255) is 0 and
    // Down(0) is 255. As the starting values 0 and 63 are multiples of 3, a cycle has 86 states
    // and Down exactly undoes Up.
    static int Up(int phase) { return phase + 3 > 255 ? 0 : phase + 3; }
    static int Down(int phase) { return phase - 3 < 0 ? 255 : phase - 3; }

    // The experiment follows the box only while the strip is shown.
    bool TwoEndsOn() const { return strip && twoEndsBox; }
    bool ExciterOn() const { return TwoEndsOn() && exciterBox; }
    std::optional<ExciterChoice> Exciter() const
    {
        return ExciterOn() ? std::optional(ExciterChoice{frequency, damping}) : std::nullopt;
    }
    std::optional<TwoEndsChoice> Choice() const
    {
        return TwoEndsOn() ? std::optional(TwoEndsChoice{leftEnd, mode, Exciter()}) : std::nullopt;
    }
    // The driven end reflects as a fixed one, so the exciter's ends are
    // equal exactly when the right end is fixed; its range follows that.
    bool DrivenEqualEnds() const { return endType == 0; }
    int MaxFrequency() const { return DrivenEqualEnds() ? 650 : 1150; }
    // Eigenfrequencies: every whole f₁ between equal ends, the odd ones
    // between unequal ends; in hundredths of f₁.
    bool IsEigenfrequency(int f) const { return f % 100 == 0 && (DrivenEqualEnds() || (f / 100) % 2 == 1); }
    int NextEigenfrequency(bool up) const
    {
        for (int f = frequency + (up ? 1 : -1); f >= 20 && f <= MaxFrequency(); f += up ? 1 : -1)
            if (IsEigenfrequency(f))
                return f;
        return frequency;
    }
    // The rope holds n half wavelengths between equal ends, 2n - 1 quarters
    // between unequal ones; each step moves both waves the same distance,
    // so a period of the fundamental takes 100 steps, twice that when unequal.
    bool EqualEnds() const { return leftEnd == endType; }
    int QuartersInRope() const { return EqualEnds() ? 2 * mode : 2 * mode - 1; }
    // The fundamental's period in steps: with the exciter, a quarter
    // wavelength is 128 · Fundamental / frequency columns.
    int Fundamental() const { return (ExciterOn() ? DrivenEqualEnds() : EqualEnds()) ? 100 : 200; }
    // Quarter wavelengths in the plot, for the point's place and its keys.
    int QuartersInPlot() const
    {
        if (ExciterOn())
            return std::max(1, (4 * frequency + Fundamental()) / (2 * Fundamental()));
        return TwoEndsOn() ? QuartersInRope() : 8;
    }
    int Cycle() const { return EqualEnds() ? 100 : 200; }
    // Node lines inside the rope, in quarter wavelengths from the right
    // end: an even number of them from a fixed end, odd from an open one.
    // With the exciter, the steady wave's node lines strictly inside the rope.
    std::vector<int> InnerNodeQuarters() const
    {
        std::vector<int> quarters;
        for (int q = 1; ExciterOn() ? q * Fundamental() < 2 * frequency : q < QuartersInRope(); ++q)
            if (q % 2 == endType)
                quarters.push_back(q);
        return quarters;
    }
    int QuarterColumns() const { return 256 / QuartersInPlot(); }

    void Step(bool forwards)
    {
        if (ExciterOn()) {
            twoEndsSteps += forwards ? 1 : -1;
            return;
        }
        if (TwoEndsOn()) {
            twoEndsSteps = (twoEndsSteps + (forwards ? 1 : Cycle() - 1)) % Cycle();
            return;
        }
        phase1 = forwards ? Down(phase1) : Up(phase1);
        phase2 = forwards ? Up(phase2) : Down(phase2);
        if (formation) {
            // Past the complete formation the count goes round its last cycles.
            formationSteps += forwards ? 1 : -1;
            if (formationSteps >= Formation::CountedSteps)
                formationSteps -= 86;
        }
    }

    bool AtRest() const
    {
        const bool fromRest = ExciterOn() || (formation && !TwoEndsOn());
        return fromRest && (ExciterOn() ? twoEndsSteps : formationSteps) == 0 && part == 0;
    }

    void Restart()
    {
        phase1 = 0;
        phase2 = endType == 0 ? 0 : 63;
        part = 0;
        traced = false;
        formationSteps = 0;
    }

    bool Traces() const { return (options & 32) != 0; }

    // The steps and the end stop a latched run first.
    void Unlatch()
    {
        // Only a latched run is stopped. One held by a mouse button goes on through a single step
        // or a change of end.
        if (latched)
            running = false;
        latched = false;
    }

    // Between two ends, a change of the ends or the mode starts the mode
    // again and ends any run, held or latched.
    void RestartMode()
    {
        running = latched = false;
        twoEndsSteps = 0;
        part = 0;
        traced = false;
    }

    // The strip or its box changed: where the experiment changes with them,
    // it starts again ("Ein Ende" as it was left, forming or not).
    void Switch(bool wasOn)
    {
        if (TwoEndsOn() == wasOn)
            return;
        if (TwoEndsOn()) {
            RestartMode();
        } else {
            running = latched = false;
            Restart();
        }
    }

    void ChooseMode(int chosen)
    {
        if (!TwoEndsOn() || chosen == mode)
            return;
        mode = chosen;
        RestartMode();
    }

    // A run's tick: a whole step at 1×, parts of one slower; "Zeitraffer"
    // moves four such parts in one tick with the exciter, and a backward
    // run still stops at rest.
    void Tick()
    {
        if (!forward && AtRest())
            return;
        const int moves = ExciterOn() && fast ? 4 : 1;
        for (int i = 0; i < moves && (forward || !AtRest()); ++i)
            TickPart();
        traced = traced || Traces();
    }
    void TickPart()
    {
        const int move = 20 / tempo;
        if (forward) {
            part += move;
            if (part >= 20) {
                part = 0;
                Step(true);
            }
        } else if (part == 0) {
            part = 20 - move;
            Step(false);
        } else {
            part = std::max(part - move, 0);
        }
    }

    // A new frequency or damping, if it is one, starts again from rest.
    void SetExciter(int f, int d)
    {
        if (!ExciterOn() || (f == frequency && d == damping))
            return;
        frequency = f;
        damping = d;
        RestartMode();
    }
    // A slider's key on a value in [low, high].
    static int Keyed(int value, const ValueKey &key, int page, int low, int high)
    {
        if (key.end != 0)
            return key.end < 0 ? low : high;
        return std::clamp(value + key.pages * page + key.singles, low, high);
    }

    void Apply(const Action &action)
    {
        Act(action);
        // A backward run at rest has nothing to undo: it ends by itself.
        if (running && !forward && AtRest())
            running = false;
    }

    void Act(const Action &action)
    {
        switch (action.kind) {
        case Kind::ClickForward:
            Unlatch();
            part = 0;
            Step(true);
            traced = traced || Traces();
            break;
        case Kind::ClickBackward:
            Unlatch();
            // At rest "<" has nothing to undo.
            if (AtRest())
                break;
            // From between two states, "<" goes back to the one left.
            if (part == 0)
                Step(false);
            part = 0;
            traced = false;
            break;
        case Kind::PressRun:
            Unlatch();
            running = true;
            forward = action.run == 0;
            break;
        // Both run buttons share the one timer, and the window stops it on
        // any release reported to either of them, whichever mouse button,
        // unless the run was latched.
        case Kind::ReleaseRun:
            if (!latched)
                running = false;
            break;
        case Kind::MoveOnRun: break;
        case Kind::Tick:
            if (running)
                Tick();
            break;
        case Kind::HoldRun: {
            Action part = action;
            part.kind = Kind::PressRun;
            Apply(part);
            part.kind = Kind::Tick;
            for (int i = 0; i < action.ticks; ++i)
                Apply(part);
            part.kind = Kind::ReleaseRun;
            part.outside = false;
            Act(part);
            break;
        }
        case Kind::ChooseEnd:
            // Choosing the end type that is already chosen changes nothing.
            if (action.endType == endType)
                break;
            endType = action.endType;
            frequency = std::min(frequency, MaxFrequency());
            if (TwoEndsOn()) {
                RestartMode();
            } else {
                Unlatch();
                Restart();
            }
            break;
        case Kind::ToggleStrip: {
            const bool wasOn = TwoEndsOn();
            strip = !strip;
            Switch(wasOn);
            break;
        }
        case Kind::Latch:
            if (!strip)
                break;
            if (latched) {
                Unlatch();
            } else {
                latched = running = forward = true;
            }
            break;
        case Kind::NextTempo:
            if (strip)
                tempo = tempo == 1 ? 4 : tempo == 4 ? 10 : 1;
            break;
        case Kind::ToggleBox:
            if (!strip)
                break;
            options ^= 1 << action.box;
            if (!Traces())
                traced = false;
            break;
        case Kind::ToggleFormation:
            // Between two ends "Aufbau" waits, disabled.
            if (!strip || TwoEndsOn())
                break;
            // The waves start again, as at a change of end.
            Unlatch();
            formation = !formation;
            Restart();
            break;
        case Kind::ToggleProbe:
            if (!strip)
                break;
            probeBox = !probeBox;
            if (probeBox && !probeColumn)
                probeColumn = probePlace(160, endType, Choice());
            probe = probeBox ? probeColumn : std::nullopt;
            break;
        case Kind::PlaceProbe:
            if (probe)
                probe = probeColumn = probePlace(action.column, endType, Choice());
            break;
        case Kind::MoveProbe:
            // Only a shown slider takes keys.
            if (!strip || !probe)
                break;
            switch (action.sliderKey) {
            case 0: probe = std::max(*probe - 1, 0); break;
            case 1: probe = std::min(*probe + 1, 255); break;
            case 2: probe = std::max(*probe - QuarterColumns(), 0); break;
            case 3: probe = std::min(*probe + QuarterColumns(), 255); break;
            case 4: probe = 255; break;
            default: probe = 0; break;
            }
            probeColumn = probe;
            break;
        case Kind::ToggleTwoEnds: {
            if (!strip)
                break;
            const bool wasOn = TwoEndsOn();
            twoEndsBox = !twoEndsBox;
            Switch(wasOn);
            break;
        }
        // The panel's keys and controls act only while it is shown; while the
        // exciter drives, the left end and the mode wait, and N and Shift+N
        // go to the next and the previous eigenfrequency.
        case Kind::NextMode:
            if (ExciterOn())
                SetExciter(NextEigenfrequency(true), damping);
            else
                ChooseMode(mode % Eigenmode::MaxMode + 1);
            break;
        case Kind::PreviousMode:
            if (ExciterOn())
                SetExciter(NextEigenfrequency(false), damping);
            else
                ChooseMode((mode + Eigenmode::MaxMode - 2) % Eigenmode::MaxMode + 1);
            break;
        case Kind::DragMode:
            if (action.mode && !ExciterOn())
                ChooseMode(*action.mode);
            break;
        case Kind::ToggleExciter:
            // The box stands in "Zwei Enden" only; on or off, from rest.
            if (TwoEndsOn()) {
                exciterBox = !exciterBox;
                RestartMode();
            }
            break;
        case Kind::ToggleFast:
            if (ExciterOn())
                fast = !fast;
            break;
        case Kind::FrequencyKey:
            SetExciter(Keyed(frequency, ValueKeys[action.valueKey], 10, 20, MaxFrequency()), damping);
            break;
        case Kind::DampingKey:
            SetExciter(frequency, Keyed(damping, ValueKeys[action.valueKey], 5, 2, 30));
            break;
        case Kind::DragFrequency:
            if (action.value)
                SetExciter(*action.value, damping);
            break;
        case Kind::DragDamping:
            if (action.value)
                SetExciter(frequency, *action.value);
            break;
        case Kind::ChooseLeftEnd:
            if (TwoEndsOn() && !ExciterOn() && action.leftEnd != leftEnd) {
                leftEnd = action.leftEnd;
                RestartMode();
            }
            break;
        case Kind::ToggleGrid: grid = !grid; break;
        case Kind::TogglePointers:
            if (strip)
                pointers = !pointers;
            break;
        case Kind::Repaint: break;
        // The window is never made narrower than its floor.
        case Kind::Resize: width = std::max(action.size.width(), 200); break;
        }
    }
};

struct Picture
{
    QImage upper;
    QImage lower;
    QImage time; // with the point shown
    QString timeDescription;
    QImage resonance; // with the exciter on
    QString resonanceDescription;
    QImage pointers; // with the point and the pointers shown
    QString pointerDescription;
};

// Columns 0 and 1 both show the table's entry at phase, and each later column is one entry further
// on. With phase 255 the columns 0, 1 and 2 read entries 255, 255 and 0.
int TableRow(const WaveTable &table, int phase, int x)
{
    return table[x == 0 ? phase : (phase + x - 1) % 256];
}

void DrawCurve(TCanvas &canvas, const QColor &color, const std::array<int, 256> &rows)
{
    canvas.SetPenColor(color);
    canvas.MoveTo(0, rows[0]);
    for (int x = 1; x < 256; ++x)
        canvas.LineTo(x, rows[x]);
}

// The start picture for the reference's state, drawn from scratch.
Picture FreshPicture(const Reference &state, const WaveTable &table)
{
    const auto plot = [](QImage &image) {
        image = QImage(256, 100, QImage::Format_RGB32);
        image.fill(TForm1::FaceColor());
        TCanvas canvas(&image);
        canvas.SetPenColor(Qt::black);
        canvas.SetBrushColor(TForm1::FaceColor());
        canvas.Rectangle(0, 0, 256, 100);
        // Shown at the form's scale, the plot keeps its whole zero line.
        canvas.MoveTo(0, 50);
        canvas.LineTo(256, 50);
        return canvas;
    };
    std::array<int, 256> red{}, blue{}, sum{};
    for (int x = 0; x < 256; ++x) {
        red[x] = TableRow(table, state.phase1, x);
        blue[x] = TableRow(table, state.phase2, x);
        sum[x] = red[x] + blue[x] - 50;
    }

    Picture picture;
    TCanvas upper = plot(picture.upper);
    DrawCurve(upper, QColor(255, 0, 0), red);
    DrawCurve(upper, QColor(0, 0, 255), blue);

    TCanvas lower = plot(picture.lower);
    if (state.grid) {
        const std::vector<int> nodes = state.endType == 0 ? std::vector{64, 128, 192} : std::vector{32, 96, 160, 224};
        for (const int x : nodes) {
            lower.MoveTo(x, 0);
            lower.LineTo(x, 100);
        }
    }
    DrawCurve(lower, QColor(0, 128, 0), sum);
    return picture;
}

QImage View(const PlotPicture &picture)
{
    // The first QImage only wraps the picture's bytes. Converting to another format makes a copy
    // of its own, so the result stays valid after the plots it came from are gone.
    return QImage(picture.Bytes(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

// A fresh start of the core driven to the reference's state with the
// strip's options, without a trace: whole steps to the state, then ticks to
// the part (forward where 5s and 2s add up to it, else back from the next state).
Picture FreshLessonPicture(const Reference &state, Color face, int pointerSpacing)
{
    WavePlots plots({256, 100}, {256, 100}, face, state.endType);
    plots.Painted(plots.Upper());
    plots.Painted(plots.Lower());
    if (state.TwoEndsOn())
        plots.SetTwoEnds(state.Choice(), state.grid, state.endType);
    else
        plots.SetFormation(state.formation, state.grid, state.endType);
    const int whole = state.TwoEndsOn()   ? state.twoEndsSteps
                      : state.formation ? state.formationSteps
                                        : StepsSinceStart(state.phase1);
    const int steps = whole + (state.part == 1 || state.part == 3 ? 1 : 0);
    for (int i = 0; i < steps; ++i)
        plots.StepForward(state.grid, state.endType);
    if (state.part == 1 || state.part == 3) {
        plots.CurrentExperiment().SetRunForward(false);
        plots.SetTempo(4);
        plots.RunTick(state.grid, state.endType);
        plots.SetTempo(10);
        while (plots.Part() > state.part)
            plots.RunTick(state.grid, state.endType);
    } else {
        plots.CurrentExperiment().SetRunForward(true);
        int left = state.part;
        plots.SetTempo(4);
        if (left % 2 != 0) {
            plots.RunTick(state.grid, state.endType);
            left -= 5;
        }
        plots.SetTempo(10);
        for (; left > 0; left -= 2)
            plots.RunTick(state.grid, state.endType);
    }
    // The options and the point change no state: set last, the envelope and
    // the time diagram are drawn once, not at every step on the way.
    plots.SetOptions(LessonOptions::FromBits(state.options & ~32));
    plots.SetProbe(state.probe);
    // As the window: the pointers' spacing before they are drawn.
    plots.SetPointers(state.pointers);
    plots.SetPointerSpacing(pointerSpacing);
    plots.Paint(state.grid, state.endType);
    Picture picture{View(plots.Upper()), View(plots.Lower()), {}, {}, {}, {}, {}, {}};
    if (state.probe) {
        picture.time = View(plots.Time());
        picture.timeDescription = PlotDescription::Time(
            MeasuringPoint::PlaceOf(*state.probe, 256, state.QuartersInPlot()), plots.ProbeSwing());
        if (state.pointers) {
            picture.pointers = View(plots.PointerDiagram());
            picture.pointerDescription = PlotDescription::Pointers(
                PlotFacts::Pointers::Of(plots.CurrentExperiment(), *state.probe, plots.Part()));
            if (!picture.pointerDescription.isEmpty())
                picture.timeDescription += QLatin1Char(' ') + picture.pointerDescription + QLatin1Char('.');
        }
    }
    if (state.ExciterOn()) {
        picture.resonance = View(plots.Resonance());
        if (const auto exciter = PlotFacts::Of(plots, state.endType, false).exciter)
            picture.resonanceDescription = PlotDescription::Resonance(*exciter);
    }
    return picture;
}

// Where a slider's handle can go, as the slider itself reckons it.
struct SliderTrack
{
    QRect groove;
    QRect handle;
    int span = 0;
};

SliderTrack TrackOf(const QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.pageStep = slider->pageStep();
    SliderTrack track;
    track.groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    track.handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    track.span = track.groove.width() - track.handle.width();
    return track;
}

QPoint ClickPoint(QAbstractButton *button, QStyle::SubElement clickRect)
{
    // Radio buttons and check boxes take clicks only on their box and text.
    QStyleOptionButton option;
    option.initFrom(button);
    // The style measures the clickable area from the label's text, so the option must carry it.
    option.text = button->text();
    return button->style()->subElementRect(clickRect, &option, button).center();
}

void SendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint position)
{
    // Sent straight to the widget, as the mouse grab would route it; Qt's
    // buttons ignore the right and middle buttons, which is fine here.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    // sendEvent returns only after the widget has handled the event, so the event can live on the
    // stack and the form can be checked right afterwards.
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

struct Failure
{
    int index = 0;
    QString message;
};

QString ExciterName(std::optional<ExciterChoice> exciter)
{
    return exciter ? QStringLiteral("on at %1 / 100 f1, damping %2 %").arg(exciter->frequency).arg(exciter->damping)
                   : QStringLiteral("off");
}

class Replay
{
public:
    Replay()
    {
        // The test owns the clock: ticks are delivered by the Tick action
        // while the timer is enabled, as the event loop would, so the result
        // does not depend on how fast the machine is.
        beat_ = form_.Timer->Interval();
        form_.Timer->SetInterval(TestInterval);
        form_.show();
        // The strip's keys are the window's shortcuts, which need it active.
        form_.activateWindow();
        exposed_ = QTest::qWaitForWindowExposed(&form_) && QTest::qWaitForWindowActive(&form_);
        reference_.width = form_.width();
        reference_.probePlace = [this](int column, int endType, std::optional<TwoEndsChoice> choice) {
            return Placing(endType, choice).ProbePlace(column, endType);
        };
    }

    std::optional<Failure> Run(const std::vector<Action> &actions)
    {
        if (!exposed_)
            return Failure{0, QStringLiteral("the window was never exposed")};
        for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
            Action done = actions[i];
            Perform(done);
            TakeBackClock();
            reference_.Apply(done);
            const QString problem = Check();
            if (!problem.isEmpty())
                return Failure{i, problem};
        }
        return std::nullopt;
    }

private:
    QWidget *RunButton(int run) const { return run == 0 ? form_.Button4 : form_.Button1; }

    // The beat the window sets for its runs is kept, and the test's clock
    // put back, so that no tick comes but the test's own.
    void TakeBackClock()
    {
        if (form_.Timer->Interval() == TestInterval)
            return;
        beat_ = form_.Timer->Interval();
        form_.Timer->SetInterval(TestInterval);
    }

    const TwoEndsWiring &TwoEnds() const { return form_.StripWiring().TwoEnds(); }
    TwoEndsPanel *ShownPanel() const { return TwoEnds().Shown() ? TwoEnds().Panel() : nullptr; }

    // A fresh core of the experiment, for where a pointer places the point.
    const WavePlots &Placing(int endType, std::optional<TwoEndsChoice> choice)
    {
        // With the exciter the frequency sets the node lines.
        const int driven = choice && choice->exciter ? choice->exciter->frequency : 0;
        const int key = (choice ? 1 + endType + 2 * (choice->leftEnd + 2 * choice->mode) : endType - 2) + 10000 * driven;
        auto found = placing_.find(key);
        if (found == placing_.end()) {
            found = placing_.emplace(key, WavePlots({256, 100}, {256, 100}, clWhite, endType)).first;
            found->second.SetTwoEnds(choice, false, endType);
        }
        return found->second;
    }

    // Dragged by its handle straight to the mode's place; where the slider
    // is shown too small to tell two modes apart, it is not dragged.
    void DragModeSlider(QSlider *slider, Action &action)
    {
        const SliderTrack track = TrackOf(slider);
        const QRect handle = track.handle;
        const int span = track.span;
        const int values = slider->maximum() - slider->minimum();
        if (span < 4 * values) {
            action.mode.reset();
            return;
        }
        const auto at = [&](int value) {
            return QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span);
        };
        const QPoint from = handle.center();
        const QPoint to = from + QPoint(at(*action.mode) - at(slider->value()), 0);
        SendMouse(slider, QEvent::MouseButtonPress, Qt::LeftButton, from);
        SendMouse(slider, QEvent::MouseMove, Qt::NoButton, to);
        SendMouse(slider, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    }

    // Dragged by its handle a share of its track, which may lie past either
    // end; the action then names the value under the pointer, where the
    // handle's place on the track says it is, or none where the slider is
    // not shown or too small to drag.
    void DragValueSlider(QSlider *slider, Action &action)
    {
        action.value.reset();
        if (!slider->isVisibleTo(&form_))
            return;
        const SliderTrack track = TrackOf(slider);
        if (track.span < 8)
            return;
        const int by = track.span * action.dragShare / 100;
        action.value = QStyle::sliderValueFromPosition(slider->minimum(), slider->maximum(),
                                                       track.handle.x() - track.groove.x() + by, track.span);
        const QPoint from = track.handle.center();
        SendMouse(slider, QEvent::MouseButtonPress, Qt::LeftButton, from);
        SendMouse(slider, QEvent::MouseMove, Qt::NoButton, from + QPoint(by, 0));
        SendMouse(slider, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(by, 0));
    }

    ExciterPanel *ShownExciter() const
    {
        const ExciterWiring &exciter = TwoEnds().Exciter();
        return exciter.Shown() ? exciter.Panel() : nullptr;
    }

    // Where a plot is shown smaller than its picture, a pointer hits the
    // column under it, which the action then names.
    void Perform(Action &action)
    {
        switch (action.kind) {
        case Kind::ClickForward: QTest::mouseClick(form_.Button3, Qt::LeftButton); break;
        case Kind::ClickBackward: QTest::mouseClick(form_.Button2, Qt::LeftButton); break;
        case Kind::PressRun:
            SendMouse(RunButton(action.run), QEvent::MouseButtonPress, action.button,
                      RunButton(action.run)->rect().center());
            break;
        case Kind::ReleaseRun: {
            QWidget *button = RunButton(action.run);
            const QPoint away(button->width() + 40, button->height() + 30);
            SendMouse(button, QEvent::MouseButtonRelease, action.button,
                      action.outside ? away : button->rect().center());
            break;
        }
        case Kind::MoveOnRun:
            SendMouse(RunButton(action.run), QEvent::MouseMove, Qt::NoButton, QPoint(3, 4));
            break;
        case Kind::Tick:
            if (form_.Timer->Enabled())
                form_.TimerTimer();
            break;
        case Kind::HoldRun: {
            QWidget *button = RunButton(action.run);
            SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton, button->rect().center());
            for (int i = 0; i < action.ticks; ++i)
                if (form_.Timer->Enabled())
                    form_.TimerTimer();
            SendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, button->rect().center());
            break;
        }
        case Kind::ChooseEnd: {
            QAbstractButton *item = form_.RadioGroup->ItemButton(action.endType);
            QTest::mouseClick(item, Qt::LeftButton, {}, ClickPoint(item, QStyle::SE_RadioButtonClickRect));
            break;
        }
        case Kind::ToggleGrid:
            QTest::mouseClick(form_.Gitter, Qt::LeftButton, {}, ClickPoint(form_.Gitter, QStyle::SE_CheckBoxClickRect));
            break;
        case Kind::Repaint: form_.repaint(); break;
        case Kind::Resize:
            form_.resize(action.size);
            QCoreApplication::processEvents();
            break;
        case Kind::ToggleStrip: QTest::keyClick(&form_, Qt::Key_F2); break;
        case Kind::Latch: QTest::keyClick(&form_, Qt::Key_L); break;
        case Kind::NextTempo: QTest::keyClick(&form_, Qt::Key_T); break;
        case Kind::ToggleBox: QTest::keyClick(&form_, BoxKeys[action.box]); break;
        case Kind::ToggleFormation: QTest::keyClick(&form_, Qt::Key_A); break;
        case Kind::ToggleProbe: QTest::keyClick(&form_, Qt::Key_M); break;
        case Kind::PlaceProbe: {
            TPaintBox *plot = action.upperPlot ? form_.PaintBox1 : form_.PaintBox2;
            // Inside the picture pixel's block on the plot, whatever its size.
            const auto at = [plot](int column) {
                return QPoint(int(std::ceil(column * double(plot->width()) / 256)), plot->height() / 2);
            };
            if (action.drag) {
                SendMouse(plot, QEvent::MouseButtonPress, Qt::LeftButton, at(action.from));
                SendMouse(plot, QEvent::MouseMove, Qt::NoButton, at(action.column));
            } else {
                SendMouse(plot, QEvent::MouseButtonPress, Qt::LeftButton, at(action.column));
            }
            SendMouse(plot, QEvent::MouseButtonRelease, Qt::LeftButton, at(action.column));
            action.column = static_cast<int>(std::floor(at(action.column).x() * 256.0 / plot->width()));
            break;
        }
        case Kind::MoveProbe:
            if (form_.TimeShown()) {
                const SliderKey &key = SliderKeys[action.sliderKey];
                QTest::keyClick(form_.Time()->ProbeSlider, key.key, key.modifiers);
            }
            break;
        case Kind::ToggleTwoEnds: QTest::keyClick(&form_, Qt::Key_Z); break;
        case Kind::NextMode: QTest::keyClick(&form_, Qt::Key_N); break;
        case Kind::PreviousMode: QTest::keyClick(&form_, Qt::Key_N, Qt::ShiftModifier); break;
        case Kind::ChooseLeftEnd:
            if (TwoEndsPanel *panel = ShownPanel()) {
                QAbstractButton *item = panel->LeftEndGroup->ItemButton(action.leftEnd);
                QTest::mouseClick(item, Qt::LeftButton, {}, ClickPoint(item, QStyle::SE_RadioButtonClickRect));
            }
            break;
        case Kind::DragMode:
            if (TwoEndsPanel *panel = ShownPanel())
                DragModeSlider(panel->ModeSlider, action);
            break;
        case Kind::ToggleExciter: QTest::keyClick(&form_, Qt::Key_E); break;
        case Kind::ToggleFast: QTest::keyClick(&form_, Qt::Key_V); break;
        case Kind::TogglePointers:
            if (!action.byClick) {
                QTest::keyClick(&form_, Qt::Key_I);
            } else if (LessonStrip *strip = form_.Lesson(); strip && strip->PointersBox->isVisibleTo(&form_)) {
                QCheckBox *box = strip->PointersBox;
                QTest::mouseClick(box, Qt::LeftButton, {}, ClickPoint(box, QStyle::SE_CheckBoxClickRect));
            }
            break;
        case Kind::FrequencyKey:
        case Kind::DampingKey:
            if (ExciterPanel *panel = ShownExciter())
                QTest::keyClick(action.kind == Kind::FrequencyKey ? panel->FrequencySlider : panel->DampingSlider,
                                ValueKeys[action.valueKey].key);
            break;
        case Kind::DragFrequency:
        case Kind::DragDamping:
            action.value.reset();
            if (ExciterPanel *panel = ShownExciter())
                DragValueSlider(action.kind == Kind::DragFrequency ? panel->FrequencySlider : panel->DampingSlider,
                                action);
            break;
        }
    }

    const Picture &Expected()
    {
        const auto key = std::make_tuple(reference_.phase1, reference_.phase2, reference_.endType, reference_.grid);
        auto found = pictures_.find(key);
        if (found == pictures_.end())
            found = pictures_.emplace(key, FreshPicture(reference_, form_.Model().Table())).first;
        return found->second;
    }

    // Pictures of the strip's states, each drawn once.
    const Picture &ExpectedLesson()
    {
        const bool two = reference_.TwoEndsOn();
        const int formed = two ? -1 : reference_.formation ? reference_.formationSteps : -1;
        const int steps = two ? reference_.twoEndsSteps : reference_.phase1;
        const int choice = reference_.ExciterOn() ? 1000 + reference_.frequency * 100 + reference_.damping
                           : two                  ? reference_.leftEnd * 10 + reference_.mode
                                                  : -1;
        const int spacing = reference_.pointers ? PointerSpacing() : -1;
        const auto key = std::make_tuple(steps, reference_.endType, reference_.grid, reference_.part,
                                         reference_.options & ~32, formed, reference_.probe.value_or(-1), choice,
                                         spacing);
        auto found = lessonPictures_.find(key);
        if (found == lessonPictures_.end())
            found = lessonPictures_
                        .emplace(key, FreshLessonPicture(reference_, TCanvas::ToColor(TForm1::FaceColor()),
                                                         std::max(spacing, 0)))
                        .first;
        return found->second;
    }

    // The pointers along the rope at least a few screen pixels apart on the
    // upper plot as it is shown now.
    int PointerSpacing() const
    {
        const double scale = double(form_.PaintBox1->width()) / 256;
        return WavePlots::PointerSpacingFor(scale);
    }

    QString Check()
    {
        const WaveModel &model = form_.Model();
        if (model.Phase1() != reference_.phase1 || model.Phase2() != reference_.phase2)
            return QStringLiteral("phases are %1/%2, expected %3/%4")
                .arg(model.Phase1()).arg(model.Phase2()).arg(reference_.phase1).arg(reference_.phase2);
        if (form_.Timer->Enabled() != reference_.running)
            return QStringLiteral("timer is %1, expected %2")
                .arg(form_.Timer->Enabled() ? "on" : "off", reference_.running ? "on" : "off");
        if (form_.width() != reference_.width)
            return QStringLiteral("window is %1 wide, expected %2").arg(form_.width()).arg(reference_.width);
        const WavePlots &plots = form_.Plots();
        if (form_.LessonShown() != reference_.strip)
            return QStringLiteral("lesson strip is %1").arg(reference_.strip ? "hidden" : "shown");
        if (form_.LatchedRun() != reference_.latched)
            return QStringLiteral("latched run is %1").arg(reference_.latched ? "off" : "on");
        if (form_.Lesson() && form_.Lesson()->RunButton->text()
                                  != (reference_.latched ? QStringLiteral("Anhalten") : QStringLiteral("Laufen lassen")))
            return QStringLiteral("run button reads %1").arg(form_.Lesson()->RunButton->text());
        if (plots.Tempo() != reference_.tempo || plots.Part() != reference_.part)
            return QStringLiteral("tempo 1/%1 at part %2, expected 1/%3 at part %4")
                .arg(plots.Tempo()).arg(plots.Part()).arg(reference_.tempo).arg(reference_.part);
        if (plots.Options().Bits() != reference_.options)
            return QStringLiteral("options %1, expected %2").arg(plots.Options().Bits()).arg(reference_.options);
        if (plots.SumTrace().Empty() == reference_.traced)
            return QStringLiteral("trace is %1").arg(reference_.traced ? "empty" : "kept");
        const bool two = reference_.TwoEndsOn();
        const bool forming = reference_.formation && !two;
        // The exciter's build-up counts from rest as "Aufbau" does.
        const bool driven = reference_.ExciterOn();
        if (plots.FormationOn() != (forming || driven))
            return QStringLiteral("%1 is %2").arg(driven ? "the count from rest" : "Aufbau", forming || driven ? "off" : "on");
        const int sinceRest = forming ? reference_.formationSteps : driven ? reference_.twoEndsSteps : 0;
        if (plots.FormationSteps() != sinceRest)
            return QStringLiteral("%1 steps since rest, expected %2").arg(plots.FormationSteps()).arg(sinceRest);
        if (const QString problem = CheckTwoEnds(); !problem.isEmpty())
            return problem;
        if (plots.Probe() != reference_.probe)
            return QStringLiteral("the point is at %1, expected %2")
                .arg(plots.Probe().value_or(-1)).arg(reference_.probe.value_or(-1));
        const bool timeShown = reference_.strip && reference_.probeBox;
        if (form_.TimeShown() != timeShown)
            return QStringLiteral("time diagram is %1").arg(timeShown ? "hidden" : "shown");

        if (plots.PointersOn() != reference_.pointers)
            return QStringLiteral("the pointers are %1").arg(reference_.pointers ? "off" : "on");
        if (const LessonStrip *strip = form_.Lesson(); strip && strip->PointersBox->isChecked() != reference_.pointers)
            return QStringLiteral("Zeiger is %1").arg(reference_.pointers ? "unchecked" : "checked");
        const PointerWiring &pointerWiring = form_.StripWiring().Pointers();
        const bool pointersShown = timeShown && reference_.pointers;
        if (pointerWiring.Shown() != pointersShown)
            return QStringLiteral("pointer diagram is %1").arg(pointersShown ? "hidden" : "shown");

        if (reference_.options == LessonOptions{}.Bits() && reference_.part == 0 && !reference_.formation
            && !reference_.probe && !two && !reference_.pointers) {
            const Picture &expected = Expected();
            if (form_.PaintBox1->Image() != expected.upper)
                return QStringLiteral("upper plot differs from a fresh picture of this state");
            if (form_.PaintBox2->Image() != expected.lower)
                return QStringLiteral("lower plot differs from a fresh picture of this state");
        } else {
            const Picture &expected = ExpectedLesson();
            if (form_.PaintBox1->Image() != expected.upper)
                return QStringLiteral("upper plot differs from a fresh core driven to this state");
            if (const ExciterPanel *panel = ShownExciter()) {
                if (panel->ResonancePlot->Image() != expected.resonance)
                    return QStringLiteral("resonance curve differs from a fresh core driven to this state");
                if (panel->ResonancePlot->accessibleDescription() != expected.resonanceDescription)
                    return QStringLiteral("resonance curve says \"%1\", expected \"%2\"")
                        .arg(panel->ResonancePlot->accessibleDescription(), expected.resonanceDescription);
            }
            if (timeShown) {
                const TimeDiagram &time = *form_.Time();
                if (time.TimePlot->Image() != expected.time)
                    return QStringLiteral("time diagram differs from a fresh core driven to this state");
                if (time.TimePlot->accessibleDescription() != expected.timeDescription)
                    return QStringLiteral("time diagram says \"%1\", expected \"%2\"")
                        .arg(time.TimePlot->accessibleDescription(), expected.timeDescription);
            }
            if (pointersShown) {
                const PointerDiagram &diagram = *pointerWiring.Panel();
                if (diagram.PointerPlot->Image() != expected.pointers)
                    return QStringLiteral("pointer diagram differs from a fresh core driven to this state");
                if (diagram.PointerPlot->accessibleDescription() != expected.pointerDescription)
                    return QStringLiteral("pointer diagram says \"%1\", expected \"%2\"")
                        .arg(diagram.PointerPlot->accessibleDescription(), expected.pointerDescription);
            }
            // The trace is history: only its own pale pixels may differ.
            const QImage &lower = form_.PaintBox2->Image();
            if (lower != expected.lower) {
                const QImage seen = lower.convertToFormat(QImage::Format_RGB32);
                const QRgb trace = 0xff000000 | WavePlots::TraceColor.Rgb();
                for (int y = 0; y < seen.height(); ++y) {
                    const auto *is = reinterpret_cast<const QRgb *>(seen.constScanLine(y));
                    const auto *should = reinterpret_cast<const QRgb *>(expected.lower.constScanLine(y));
                    for (int x = 0; x < seen.width(); ++x)
                        if ((is[x] | 0xff000000) != (should[x] | 0xff000000) && (is[x] | 0xff000000) != trace)
                            return QStringLiteral("lower plot differs from a fresh core driven to this state at (%1, %2)")
                                .arg(x).arg(y);
                }
            }
        }
        const bool antinodesShown = reference_.grid && (reference_.options & 16) != 0;
        int shownAntinodes = 0;
        for (QLabel *label : form_.AntinodeLabels())
            shownAntinodes += label->isVisibleTo(&form_) ? 1 : 0;
        if (shownAntinodes != (antinodesShown ? int(plots.Antinodes().size()) : 0))
            return QStringLiteral("%1 antinode labels shown").arg(shownAntinodes);

        // Between two ends the mode's own node labels stand instead.
        const bool fixedShown = reference_.grid && reference_.endType == 0 && !two;
        const bool openShown = reference_.grid && reference_.endType == 1 && !two;
        for (QLabel *label : {form_.Label1, form_.Label2, form_.Label3})
            if (label->isVisibleTo(&form_) != fixedShown)
                return QStringLiteral("label %1 is %2").arg(label->text(), fixedShown ? "hidden" : "shown");
        for (QLabel *label : {form_.Label8, form_.Label9, form_.Label10, form_.Label11})
            if (label->isVisibleTo(&form_) != openShown)
                return QStringLiteral("label %1 is %2").arg(label->text(), openShown ? "hidden" : "shown");
        return {};
    }

    // The experiment, its choice, its steps, its beat and what it shows
    // around the plots.
    QString CheckTwoEnds() const
    {
        const WavePlots &plots = form_.Plots();
        const bool two = reference_.TwoEndsOn();
        if (plots.TwoEndsChosen() != reference_.Choice()) {
            const auto name = [](std::optional<TwoEndsChoice> choice) {
                return choice ? QStringLiteral("Zwei Enden (left %1, mode %2, exciter %3)")
                                    .arg(choice->leftEnd).arg(choice->mode).arg(ExciterName(choice->exciter))
                              : QStringLiteral("Ein Ende");
            };
            return QStringLiteral("the plots show %1, expected %2").arg(name(plots.TwoEndsChosen()), name(reference_.Choice()));
        }
        if (two && plots.CurrentExperiment().StepsInCycle() != reference_.twoEndsSteps)
            return QStringLiteral("%1 steps into the %2, expected %3")
                .arg(plots.CurrentExperiment().StepsInCycle())
                .arg(reference_.ExciterOn() ? "build-up from rest" : "mode's cycle")
                .arg(reference_.twoEndsSteps);
        if (plots.Exciter() != reference_.Exciter())
            return QStringLiteral("the exciter is %1, expected %2").arg(ExciterName(plots.Exciter()), ExciterName(reference_.Exciter()));
        if (plots.FastForward() != reference_.fast)
            return QStringLiteral("Zeitraffer is %1 in the plots").arg(reference_.fast ? "off" : "on");
        const int beat = two ? 40 : 100;
        if (beat_ != beat)
            return QStringLiteral("a run's beat is %1 ms, expected %2 ms").arg(beat_).arg(beat);
        if (const LessonStrip *strip = form_.Lesson()) {
            if (strip->TwoEndsBox->isChecked() != reference_.twoEndsBox)
                return QStringLiteral("Zwei Enden is %1").arg(reference_.twoEndsBox ? "unchecked" : "checked");
            if (strip->FormationBox->isEnabled() == two)
                return QStringLiteral("Aufbau is %1").arg(two ? "enabled" : "disabled");
            // "Erreger" stands in "Aufbau"'s place between two ends.
            if (strip->ExciterBox->isChecked() != reference_.exciterBox)
                return QStringLiteral("Erreger is %1").arg(reference_.exciterBox ? "unchecked" : "checked");
            if (reference_.strip
                && (strip->ExciterBox->isVisibleTo(&form_) != two || strip->FormationBox->isVisibleTo(&form_) == two))
                return QStringLiteral("the strip shows %1").arg(two ? "Aufbau, not Erreger" : "Erreger, not Aufbau");
        }
        if (TwoEnds().Exciter().Shown() != reference_.ExciterOn())
            return QStringLiteral("the exciter's panel is %1").arg(reference_.ExciterOn() ? "hidden" : "shown");
        if (const ExciterPanel *panel = TwoEnds().Exciter().Panel()) {
            if (panel->FrequencySlider->value() != reference_.frequency || panel->DampingSlider->value() != reference_.damping
                || panel->FrequencySlider->maximum() != reference_.MaxFrequency())
                return QStringLiteral("the exciter's panel has frequency %1 of %2 and damping %3, expected %4 of %5 and %6")
                    .arg(panel->FrequencySlider->value()).arg(panel->FrequencySlider->maximum())
                    .arg(panel->DampingSlider->value()).arg(reference_.frequency).arg(reference_.MaxFrequency())
                    .arg(reference_.damping);
            if (panel->FastBox->isChecked() != reference_.fast)
                return QStringLiteral("Zeitraffer is %1").arg(reference_.fast ? "unchecked" : "checked");
        }
        if (TwoEnds().Shown() != two)
            return QStringLiteral("the panel of two ends is %1").arg(two ? "hidden" : "shown");
        if (const TwoEndsPanel *panel = TwoEnds().Panel()) {
            // While the exciter's box is checked the driven end shows as fixed
            // and waits, as the mode does.
            const int leftShown = reference_.exciterBox ? 0 : reference_.leftEnd;
            if (panel->LeftEndGroup->ItemIndex() != leftShown || panel->ModeSlider->value() != reference_.mode)
                return QStringLiteral("the panel has left end %1 and mode %2, expected %3 and %4")
                    .arg(panel->LeftEndGroup->ItemIndex()).arg(panel->ModeSlider->value())
                    .arg(leftShown).arg(reference_.mode);
            if (panel->LeftEndGroup->isEnabled() == reference_.exciterBox
                || panel->ModeSlider->isEnabled() == reference_.exciterBox)
                return QStringLiteral("the left end and the mode are %1").arg(reference_.exciterBox ? "enabled" : "disabled");
            if (panel->LeftPanel1->isVisibleTo(&form_) != two || panel->LeftPanel2->isVisibleTo(&form_) != two)
                return QStringLiteral("the left end bars are %1").arg(two ? "hidden" : "shown");
        }
        QStringList shown, expected;
        for (const QLabel *label : TwoEnds().NodeLabels())
            if (label->isVisibleTo(&form_))
                shown << label->text();
        if (two && reference_.grid)
            for (const int quarters : reference_.InnerNodeQuarters())
                expected << QString::fromStdString(Envelope::WavelengthText(quarters));
        shown.sort();
        expected.sort();
        if (shown != expected)
            return QStringLiteral("node labels \"%1\" shown, expected \"%2\"").arg(shown.join(' '), expected.join(' '));
        return {};
    }

    TForm1 form_;
    Reference reference_;
    bool exposed_ = false;
    std::map<std::tuple<int, int, int, bool>, Picture> pictures_;
    std::map<std::tuple<int, int, bool, int, int, int, int, int, int>, Picture> lessonPictures_;
    std::map<int, WavePlots> placing_;
    int beat_ = 0;
};

// A new window for every call keeps one replay from influencing the next, which Shrink relies on
// when it tries list after list.
std::optional<Failure> RunFresh(const std::vector<Action> &actions)
{
    Replay replay;
    return replay.Run(actions);
}

// Deletes ever smaller runs of actions while the rest still fails, within a
// time budget; what is left is what a developer reads.
std::vector<Action> Shrink(std::vector<Action> failing)
{
    QElapsedTimer clock;
    clock.start();
    // Starts with half the list and halves down to single actions: for 100 actions that remain
    // 100, the chunks are 50, 25, 12, 6, 3 and 1.
    for (size_t chunk = std::max<size_t>(failing.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start + chunk <= failing.size();) {
            // What is returned early still fails, because failing only takes over lists that did.
            if (clock.elapsed() > ShrinkSeconds * 1000)
                return failing;
            std::vector<Action> candidate = failing;
            candidate.erase(candidate.begin() + start, candidate.begin() + start + chunk);
            // Whatever fails counts, even with another message than before. The list is cut after
            // its failing action, and start stays put because the next chunk has moved up to it.
            // Only when the rest passes without the chunk does start move beyond it.
            if (const auto failure = RunFresh(candidate))
                failing.assign(candidate.begin(), candidate.begin() + failure->index + 1);
            else
                start += chunk;
        }
        if (chunk == 1)
            break;
    }
    return failing;
}

// An unset variable and one that isn't a whole number from 0 up both give the fallback, while a 0
// that is set is used as 0.
unsigned EnvironmentNumber(const char *name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class RandomActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void windowFollowsItsRulesUnderRandomActions();
};

void RandomActionsTest::windowFollowsItsRulesUnderRandomActions()
{
    const unsigned seed = EnvironmentNumber("VENDRIK_RANDOM_SEED", DefaultSeed);
    const int count = static_cast<int>(EnvironmentNumber("VENDRIK_RANDOM_ACTIONS", DefaultActions));
    const std::vector<Action> actions = RandomActions(seed, count);

    const std::optional<Failure> failure = RunFresh(actions);
    if (!failure)
        return;

    const std::vector<Action> prefix(actions.begin(), actions.begin() + failure->index + 1);
    const std::vector<Action> shortest = Shrink(prefix);
    // Run once more for its message, which may differ from the first one.
    const std::optional<Failure> shortFailure = RunFresh(shortest);
    QString report = QStringLiteral("seed %1 (VENDRIK_RANDOM_SEED=%1): after action %2 of %3, %4\n")
                         .arg(seed).arg(failure->index + 1).arg(count).arg(failure->message);
    report += QStringLiteral("shortest list that shows it (%1 actions), ending in: %2\n")
                  .arg(shortest.size())
                  .arg(shortFailure ? shortFailure->message : QStringLiteral("(did not fail again)"));
    for (size_t i = 0; i < shortest.size(); ++i)
        report += QStringLiteral("  %1. %2\n").arg(i + 1).arg(shortest[i].Describe());
    QFAIL(qPrintable(report));
}

QTEST_MAIN(RandomActionsTest)
#include "randomactionstest.moc"
