#include "endtype.h"
#include "exciterchoice.h"
#include "plotfacts.h"
#include "resonancecurve.h"
#include "waveplots.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

Q_DECLARE_METATYPE(TwoEndsChoice)

// "Erreger" as the plots show it: every change starts the rope again from
// rest, as a fresh start would show it; "Zeitraffer" moves a run's ticks
// four times as far and no further; the resonance curve's point follows the
// rope's amplitude; and nothing is drawn outside the plots.
class ExciterPlotsTest : public QObject
{
    Q_OBJECT

private slots:
    void changesStartFromRest_data();
    void changesStartFromRest();
    void fastForwardMovesFourTimesTheTempo_data();
    void fastForwardMovesFourTimesTheTempo();
    void curvePointClimbsAtItsFrequency_data();
    void curvePointClimbsAtItsFrequency();
};

namespace {

constexpr Color Face{239, 239, 239};

std::vector<Color> Pixels(const PlotPicture &picture)
{
    std::vector<Color> all;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            all.push_back(picture.PixelAt(x, y));
    return all;
}

// The plots as a shell shows them, with the measuring point, in "Zwei
// Enden" with a choice.
struct Shown
{
    explicit Shown(int endType)
        : plots({256, 100}, {256, 100}, Face, endType)
    {
        plots.Painted(plots.Upper());
        plots.Painted(plots.Lower());
        plots.Painted(plots.Time());
        plots.Painted(plots.Resonance());
        plots.SetProbe(90);
    }
    WavePlots plots;
};

TwoEndsChoice Driven(int left, int frequency, int damping)
{
    return TwoEndsChoice{left, 2, ExciterChoice{frequency, damping}};
}

} // namespace

void ExciterPlotsTest::changesStartFromRest_data()
{
    QTest::addColumn<TwoEndsChoice>("before");
    QTest::addColumn<int>("endBefore");
    QTest::addColumn<TwoEndsChoice>("after");
    QTest::addColumn<int>("endAfter");
    QTest::addColumn<TwoEndsChoice>("expected"); // what the plots then say they show
    const int fixed = EndType::Fixed;
    const int open = EndType::Open;
    const TwoEndsChoice mode{EndType::Open, 2};
    QTest::newRow("switched on") << mode << fixed << Driven(open, 200, 15) << fixed << Driven(open, 200, 15);
    QTest::newRow("frequency") << Driven(fixed, 200, 15) << fixed << Driven(fixed, 215, 15) << fixed
                               << Driven(fixed, 215, 15);
    QTest::newRow("damping") << Driven(fixed, 300, 15) << open << Driven(fixed, 300, 4) << open << Driven(fixed, 300, 4);
    QTest::newRow("right end, the frequency kept in the equal ends' range")
        << Driven(fixed, 1000, 15) << open << Driven(fixed, 1000, 15) << fixed << Driven(fixed, 650, 15);
    QTest::newRow("right end, into the unequal ends' range")
        << Driven(open, 650, 30) << fixed << Driven(open, 650, 30) << open << Driven(open, 650, 30);
    QTest::newRow("out of range, clamped") << Driven(fixed, 200, 15) << open << Driven(fixed, 5000, 0) << open
                                           << Driven(fixed, 1150, 2);
    QTest::newRow("switched off, the mode's start")
        << Driven(open, 215, 15) << fixed << mode << fixed << mode;
}

// A change after steps, with the picture between two states of a slow run,
// gives the pictures of a fresh start in the new choice, the rope at rest.
void ExciterPlotsTest::changesStartFromRest()
{
    QFETCH(TwoEndsChoice, before);
    QFETCH(int, endBefore);
    QFETCH(TwoEndsChoice, after);
    QFETCH(int, endAfter);
    QFETCH(TwoEndsChoice, expected);
    Shown changed(endBefore);
    WavePlots &plots = changed.plots;
    plots.SetTwoEnds(before, true, endBefore);
    for (int i = 0; i < 137; ++i)
        plots.StepForward(true, endBefore);
    plots.SetTempo(10);
    plots.CurrentExperiment().SetRunForward(true);
    plots.RunTick(true, endBefore);
    QVERIFY(plots.Part() != 0);
    if (endAfter != endBefore)
        plots.ApplyEndType(true, endAfter);
    else
        plots.SetTwoEnds(after, true, endAfter);

    Shown fresh(endAfter);
    fresh.plots.SetTwoEnds(expected, true, endAfter);
    QCOMPARE(plots.TwoEndsChosen(), std::optional<TwoEndsChoice>(expected));
    QCOMPARE(plots.Part(), 0);
    QCOMPARE(plots.CurrentExperiment().StepsInCycle(), 0);
    QCOMPARE(plots.Exciter().has_value(), expected.exciter.has_value());
    QVERIFY(plots.CurrentExperiment().RunForward());
    if (expected.exciter) {
        QCOMPARE(plots.AmplitudeShare(), 0.0);
        QVERIFY(!plots.CurrentExperiment().CanStepBack());
        QVERIFY(Pixels(plots.Resonance()) == Pixels(fresh.plots.Resonance()));
    }
    QVERIFY(Pixels(plots.Upper()) == Pixels(fresh.plots.Upper()));
    QVERIFY(Pixels(plots.Lower()) == Pixels(fresh.plots.Lower()));
    QVERIFY(Pixels(plots.Time()) == Pixels(fresh.plots.Time()));
}

void ExciterPlotsTest::fastForwardMovesFourTimesTheTempo_data()
{
    QTest::addColumn<bool>("driven");
    QTest::addColumn<bool>("fast");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("steps"); // then where the run stands: whole steps
    QTest::addColumn<int>("part");  // and twentieths
    QTest::newRow("1x, four steps a tick") << true << true << 1 << 3 << 12 << 0;
    QTest::newRow("1/4x, a step a tick") << true << true << 4 << 3 << 3 << 0;
    QTest::newRow("1/10x, eight twentieths a tick") << true << true << 10 << 3 << 1 << 4;
    QTest::newRow("without it, 1x") << true << false << 1 << 3 << 3 << 0;
    QTest::newRow("without it, 1/10x") << true << false << 10 << 3 << 0 << 6;
    QTest::newRow("no exciter, no fast forward") << false << true << 1 << 3 << 3 << 0;
}

// A run's ticks with "Zeitraffer" land where as many plain ticks land, and
// show what a fresh start stepped there shows; backward they run down to
// rest and end there.
void ExciterPlotsTest::fastForwardMovesFourTimesTheTempo()
{
    QFETCH(bool, driven);
    QFETCH(bool, fast);
    QFETCH(int, tempo);
    QFETCH(int, ticks);
    QFETCH(int, steps);
    QFETCH(int, part);
    const int end = EndType::Fixed;
    const TwoEndsChoice choice = driven ? Driven(end, 200, 15) : TwoEndsChoice{end, 2};
    Shown run(end);
    WavePlots &plots = run.plots;
    plots.SetTwoEnds(choice, false, end);
    plots.SetTempo(tempo);
    plots.SetFastForward(fast);
    QCOMPARE(plots.FastForward(), fast);
    plots.CurrentExperiment().SetRunForward(true);
    for (int i = 0; i < ticks; ++i)
        plots.RunTick(false, end);
    QCOMPARE(plots.CurrentExperiment().StepsInCycle(), steps);
    QCOMPARE(plots.Part(), part);

    Shown stepped(end);
    stepped.plots.SetTwoEnds(choice, false, end);
    stepped.plots.SetTempo(tempo);
    stepped.plots.CurrentExperiment().SetRunForward(true);
    for (int i = 0; i < ticks * (driven && fast ? 4 : 1); ++i)
        stepped.plots.RunTick(false, end);
    QCOMPARE(stepped.plots.CurrentExperiment().StepsInCycle(), steps);
    QCOMPARE(stepped.plots.Part(), part);
    QVERIFY(Pixels(plots.Upper()) == Pixels(stepped.plots.Upper()));
    QVERIFY(Pixels(plots.Lower()) == Pixels(stepped.plots.Lower()));
    QVERIFY(Pixels(plots.Time()) == Pixels(stepped.plots.Time()));
    if (!driven)
        return;
    QVERIFY(Pixels(plots.Resonance()) == Pixels(stepped.plots.Resonance()));

    // Backward, from a whole state "<" gave, the run ends at rest, also
    // within a tick: no tick goes behind it.
    Shown rest(end);
    rest.plots.SetTwoEnds(choice, false, end);
    plots.StepBackward(false, end);
    plots.CurrentExperiment().SetRunForward(false);
    // Each tick four times the tempo's twentieths back, never past rest.
    const auto place = [&] { return plots.CurrentExperiment().StepsInCycle() * 20 + plots.Part(); };
    for (int i = 0; i < 2 * ticks + 2 && !plots.RunStopsHere(); ++i) {
        const int before = place();
        plots.RunTick(false, end);
        QCOMPARE(place(), std::max(before - (fast ? 4 : 1) * 20 / tempo, 0));
    }
    QVERIFY(plots.RunStopsHere());
    plots.RunTick(false, end);
    QCOMPARE(plots.CurrentExperiment().StepsInCycle(), 0);
    QCOMPARE(plots.Part(), 0);
    QVERIFY(Pixels(plots.Upper()) == Pixels(rest.plots.Upper()));
    QVERIFY(Pixels(plots.Lower()) == Pixels(rest.plots.Lower()));
}

void ExciterPlotsTest::curvePointClimbsAtItsFrequency_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("damping");
    QTest::addColumn<bool>("climbs"); // toward the curve, or stays low
    QTest::addColumn<QString>("mode"); // the mode driven at resonance
    QTest::newRow("fixed ends at f2") << int(EndType::Fixed) << 200 << 15 << true << "f₂ = 2 · f₁";
    QTest::newRow("fixed ends at f6, little damping") << int(EndType::Fixed) << 600 << 5 << true << "f₆ = 6 · f₁";
    QTest::newRow("unequal ends at f3 = 5 f1") << int(EndType::Open) << 500 << 8 << true << "f₃ = 5 · f₁";
    QTest::newRow("fixed ends between f2 and f3") << int(EndType::Fixed) << 250 << 15 << false << "";
    QTest::newRow("unequal ends between 9 f1 and 11 f1") << int(EndType::Open) << 1000 << 15 << false << "";
}

// The curve's point stands on the frequency's column and rises with the
// amplitude, to the curve at resonance; the plots' curves and the point
// stay inside their pictures at every step; the descriptions' facts say
// what the point says.
void ExciterPlotsTest::curvePointClimbsAtItsFrequency()
{
    QFETCH(int, endType);
    QFETCH(int, frequency);
    QFETCH(int, damping);
    QFETCH(bool, climbs);
    QFETCH(QString, mode);
    Shown run(endType);
    WavePlots &plots = run.plots;
    plots.SetOptions({true, true, true, true, true, false});
    plots.SetTwoEnds(Driven(EndType::Fixed, frequency, damping), true, endType);
    const bool equal = endType == EndType::Fixed;
    const int column = ResonanceCurve::ColumnOf(frequency, equal);
    // The point's topmost row, as drawn under the frame's top: it is wider
    // than the frequency's dotted line.
    const auto pointTop = [&] {
        const PlotPicture &curve = plots.Resonance();
        for (int y = 1; y < curve.Height(); ++y)
            if (curve.PixelAt(column - 2, y) == WavePlots::ProbeColor
                && curve.PixelAt(column + 2, y) == WavePlots::ProbeColor)
                return y;
        return -1;
    };
    const int atRest = pointTop();
    QVERIFY(atRest > 0);
    QCOMPARE(plots.AmplitudeShare(), 0.0);
    int highest = atRest;
    double share = 0;
    for (int step = 1; step <= 2000; ++step) {
        plots.StepForward(true, endType);
        for (const auto &rows : {plots.ShownRows1(), plots.ShownRows2(), plots.ShownSumRows()})
            for (const int row : rows)
                QVERIFY2(row >= 1 && row < 99, qPrintable(QStringLiteral("step %1 row %2").arg(step).arg(row)));
        if (step % 50 == 0) {
            const int top = pointTop();
            QVERIFY2(top > 0, qPrintable(QString::number(step)));
            highest = std::min(highest, top);
        }
        share = plots.AmplitudeShare();
    }
    const PlotFacts facts = PlotFacts::Of(plots, endType, false);
    QVERIFY(facts.exciter);
    QCOMPARE(facts.exciter->eigenfrequency, climbs);
    QCOMPARE(facts.exciter->frequency, frequency);
    QCOMPARE(facts.exciter->damping, damping);
    QCOMPARE(facts.exciter->roundTrips, 20);
    QCOMPARE(facts.exciter->amplitudePercent, PlotFacts::Percent(share));
    QCOMPARE(plots.ToneHz(endType), ExciterChoice::ToneHz(frequency, equal));
    const std::optional<Eigenmode> driven = plots.ResonantMode(endType);
    QCOMPARE(driven ? QString::fromStdString(driven->FrequencyText()) : QString(), mode);
    if (climbs) {
        // After 20 round trips, 1 - 0.95^20 of the way at the least damping here.
        QVERIFY2(share > 0.5, qPrintable(QString::number(share)));
        QVERIFY2(atRest - highest > 20, qPrintable(QStringLiteral("%1 %2").arg(atRest).arg(highest)));
    } else {
        // Off resonance the steady swing is small, and the rope beats about it.
        QVERIFY2(share > 0.3, qPrintable(QString::number(share)));
        QVERIFY2(atRest - highest < 20, qPrintable(QStringLiteral("%1 %2").arg(atRest).arg(highest)));
    }
}

QTEST_APPLESS_MAIN(ExciterPlotsTest)
#include "exciterplotstest.moc"
