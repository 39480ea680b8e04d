#include "endtype.h"
#include "exciterchoice.h"
#include "plotfacts.h"
#include "waveplots.h"
#include "worksheet.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(std::optional<TwoEndsChoice>)

// The waves' pointers against the rows they stand for, in every experiment
// and at both right ends: their tips on the curves, red and blue opposite at
// the nodes and together at the antinodes, green as long as the envelope,
// turning forward with time and back with it, and none where a wave has not
// arrived. Then what the plots draw of them.
class PointersTest : public QObject
{
    Q_OBJECT

private slots:
    void pointersStandForTheRows_data();
    void pointersStandForTheRows();
    void drawingFollowsThePointers_data();
    void drawingFollowsThePointers();
    void switchingGivesTheFreshPicture_data();
    void switchingGivesTheFreshPicture();
    void spacingFollowsTheShownScale_data();
    void spacingFollowsTheShownScale();
};

namespace {

constexpr Color Face{239, 239, 239};

struct Plots
{
    Plots(int endType, bool formation, const std::optional<TwoEndsChoice> &twoEnds)
        : plots({256, 100}, {256, 100}, Face, endType)
    {
        for (PlotPicture *picture : {&plots.Upper(), &plots.Lower(), &plots.Time(), &plots.PointerDiagram()})
            plots.Painted(*picture);
        if (twoEnds)
            plots.SetTwoEnds(twoEnds, true, endType);
        else
            plots.SetFormation(formation, true, endType);
    }
    WavePlots plots;
};

// The angle from before to after, the shorter way round, in turns.
double Turned(const Pointer &before, const Pointer &after)
{
    double turned = after.Turns() - before.Turns();
    if (turned > 0.5)
        turned -= 1;
    if (turned < -0.5)
        turned += 1;
    return turned;
}

using Column = Experiment::Pointers;
using Picture = std::vector<Column>;

Picture PointersNow(const WavePlots &plots)
{
    Picture all;
    for (int x = 0; x < Experiment::Columns; ++x)
        all.push_back(plots.PointersAt(x));
    return all;
}

// Each tip's height is its curve's displacement, to the pixel, and the
// pointer's own height rounds to it (in "Ein Ende" between two states, where
// the rows are the two states' rows shared out, within a pixel); green is
// both head to tail, on the sum's row. A wave not there has no pointer and
// its rope is at rest.
void CheckTips(const WavePlots &plots, const Picture &pointers, bool closedForm)
{
    const int mid = plots.CurrentExperiment().MidRow();
    const auto red = plots.ShownRows1();
    const auto blue = plots.ShownRows2();
    const auto sum = plots.ShownSumRows();
    const Experiment::Fronts fronts = plots.Fronts();
    const double slack = closedForm || plots.Part() == 0 ? 0.5 + 1e-9 : 1.0 + 1e-9;
    for (int x = 0; x < Experiment::Columns; ++x) {
        const Column &at = pointers[std::size_t(x)];
        const auto check = [&](const std::optional<Pointer> &pointer, int row, bool arrived, const char *wave) {
            QVERIFY2(pointer.has_value() == arrived, qPrintable(QStringLiteral("%1 at %2").arg(wave).arg(x)));
            if (!pointer) {
                QCOMPARE(row, mid);
                return;
            }
            QCOMPARE(pointer->dy, mid - row);
            QVERIFY2(std::abs(pointer->y - pointer->dy) <= slack,
                     qPrintable(QStringLiteral("%1 at %2: %3 for %4").arg(wave).arg(x).arg(pointer->y).arg(pointer->dy)));
            QCOMPARE(pointer->dx, int(std::nearbyint(pointer->x)));
        };
        check(at.red, red[std::size_t(x)], x < fronts.red, "red");
        check(at.blue, blue[std::size_t(x)], x >= fronts.blue, "blue");
        QCOMPARE(at.green.has_value(), at.red || at.blue);
        if (at.green) {
            QCOMPARE(at.green->dy, mid - sum[std::size_t(x)]);
            QCOMPARE(at.green->dx, at.red.value_or(Pointer{}).dx + at.blue.value_or(Pointer{}).dx);
        }
    }
}

// Every pointer there before and after has turned forward (counterclockwise)
// by less than an eighth of a turn, or back, as time went.
void CheckTurned(const Picture &before, const Picture &after, bool forward)
{
    for (std::size_t x = 0; x < before.size(); ++x) {
        for (const auto wave : {&Column::red, &Column::blue}) {
            const std::optional<Pointer> &from = before[x].*wave;
            const std::optional<Pointer> &to = after[x].*wave;
            if (!from || !to)
                continue;
            const double turned = Turned(*from, *to) * (forward ? 1 : -1);
            QVERIFY2(turned >= -1e-12 && turned < 0.125,
                     qPrintable(QStringLiteral("column %1 turned %2").arg(x).arg(Turned(*from, *to))));
        }
    }
}

// Once the standing wave stands: opposite at each node line, together on
// each antinode's, and green as long as the envelope is wide.
void CheckSteady(const WavePlots &plots, int endType, double envelopeSlack)
{
    const Experiment &experiment = plots.CurrentExperiment();
    const auto relation = [&](int x) {
        const auto facts = PlotFacts::Pointers::Of(experiment, x, plots.Part());
        return facts ? std::optional(facts->relation) : std::nullopt;
    };
    const std::vector<int> nodes = experiment.NodeColumns(endType);
    QVERIFY(!nodes.empty() || !experiment.SteadyAntinodes().empty());
    for (const int x : nodes)
        QVERIFY2(relation(x) == PlotFacts::Pointers::Relation::Opposite, qPrintable(QStringLiteral("node %1").arg(x)));
    for (const Envelope::Antinode &antinode : experiment.SteadyAntinodes()) {
        const int x = std::clamp(experiment.QuarterColumn(antinode.quartersFromEnd), 0, Experiment::Columns - 1);
        QVERIFY2(relation(x) == PlotFacts::Pointers::Relation::Same, qPrintable(QStringLiteral("antinode %1").arg(x)));
    }
    const Envelope envelope = experiment.SteadyEnvelope();
    for (int x = 0; x < Experiment::Columns; ++x) {
        const double swing = (envelope.bottom[std::size_t(x)] - envelope.top[std::size_t(x)]) / 2.0;
        const double green = plots.PointersAt(x).green->Length();
        QVERIFY2(std::abs(green - swing) <= envelopeSlack,
                 qPrintable(QStringLiteral("column %1: green %2, envelope %3").arg(x).arg(green).arg(swing)));
    }
}

} // namespace

void PointersTest::pointersStandForTheRows_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<std::optional<TwoEndsChoice>>("twoEnds");
    QTest::addColumn<int>("steps");       // walked forward from the start, then back
    QTest::addColumn<int>("settleSteps"); // on from there until the standing wave stands
    const std::optional<TwoEndsChoice> one;
    using Choice = std::optional<TwoEndsChoice>;
    QTest::newRow("Ein Ende, fixed") << int(EndType::Fixed) << false << one << 86 << 0;
    QTest::newRow("Ein Ende, open") << int(EndType::Open) << false << one << 86 << 0;
    QTest::newRow("Ein Ende forming, fixed") << int(EndType::Fixed) << true << one << 180 << 0;
    QTest::newRow("Ein Ende forming, open") << int(EndType::Open) << true << one << 180 << 0;
    QTest::newRow("Zwei Enden fixed-fixed n=1") << int(EndType::Fixed) << false << Choice(TwoEndsChoice{0, 1}) << 100 << 0;
    QTest::newRow("Zwei Enden fixed-open n=3") << int(EndType::Open) << false << Choice(TwoEndsChoice{0, 3}) << 200 << 0;
    QTest::newRow("Zwei Enden open-open n=6") << int(EndType::Open) << false << Choice(TwoEndsChoice{1, 6}) << 100 << 0;
    QTest::newRow("Zwei Enden open-fixed n=2") << int(EndType::Fixed) << false << Choice(TwoEndsChoice{1, 2}) << 200 << 0;
    QTest::newRow("Erreger, fixed, at f2") << int(EndType::Fixed) << false
                                           << Choice(TwoEndsChoice{0, 1, ExciterChoice{200, 15}}) << 250 << 3000;
    QTest::newRow("Erreger, open, off resonance") << int(EndType::Open) << false
                                                  << Choice(TwoEndsChoice{0, 1, ExciterChoice{215, 30}}) << 250 << 3000;
    QTest::newRow("Erreger, fixed, fast") << int(EndType::Fixed) << false
                                          << Choice(TwoEndsChoice{0, 1, ExciterChoice{650, 20}}) << 120 << 3000;
}

void PointersTest::pointersStandForTheRows()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(std::optional<TwoEndsChoice>, twoEnds);
    QFETCH(int, steps);
    QFETCH(int, settleSteps);
    const bool driven = twoEnds && twoEnds->exciter;
    const bool closedForm = twoEnds.has_value();
    Plots shown(endType, formation, twoEnds);
    WavePlots &plots = shown.plots;
    plots.SetPointers(true);

    // Forward by whole steps, then back through the same states.
    std::vector<Picture> walked{PointersNow(plots)};
    CheckTips(plots, walked.back(), closedForm);
    for (int i = 0; i < steps; ++i) {
        plots.StepForward(true, endType);
        walked.push_back(PointersNow(plots));
        CheckTips(plots, walked.back(), closedForm);
        // A round trip arriving at the driven rope turns its sum anyhow.
        if (!driven)
            CheckTurned(walked[walked.size() - 2], walked.back(), true);
    }
    for (int i = steps - 1; i >= 0; --i) {
        plots.StepBackward(true, endType);
        const Picture back = PointersNow(plots);
        QVERIFY2(back == walked[std::size_t(i)], qPrintable(QStringLiteral("back at step %1").arg(i)));
    }

    // The standing wave once it stands, at whole states and between them.
    for (int i = 0; i < settleSteps; ++i)
        plots.CurrentExperiment().StepForward();
    // "Ein Ende"'s table moves a wave by 0 or 1 samples instead of 3 where its
    // phase wraps, so red and blue stand up to three samples' angle apart from
    // a steady relation at some states of the cycle the envelope spans.
    const double envelopeSlack = !closedForm ? 4.5 : driven ? 1.5 : 1.0;
    if (!formation || steps >= Formation::CompleteSteps) {
        for (int i = 0; i < (formation ? Formation::CompleteSteps : 0); ++i)
            plots.StepForward(true, endType);
        CheckSteady(plots, endType, envelopeSlack);
    }
    plots.SetTempo(10);
    for (const bool forward : {true, false}) {
        plots.CurrentExperiment().SetRunForward(forward);
        for (int tick = 0; tick < 25; ++tick) {
            const Picture before = PointersNow(plots);
            plots.RunTick(true, endType);
            const Picture after = PointersNow(plots);
            CheckTips(plots, after, closedForm);
            CheckTurned(before, after, forward);
        }
        CheckSteady(plots, endType, envelopeSlack);
    }
}

void PointersTest::drawingFollowsThePointers_data()
{
    pointersStandForTheRows_data();
}

// With "Zeiger" the plots differ from those without only by the pointers'
// lines inside the plots, each tip drawn; hidden waves hide theirs. The
// pointer diagram at the point has its zero line on the time diagram's row
// and its dotted lines on the rows of the time diagram's present dots.
void PointersTest::drawingFollowsThePointers()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(std::optional<TwoEndsChoice>, twoEnds);
    QFETCH(int, steps);
    Plots with(endType, formation, twoEnds);
    Plots without(endType, formation, twoEnds);
    for (WavePlots *plots : {&with.plots, &without.plots}) {
        for (int i = 0; i < steps / 3; ++i)
            plots->StepForward(true, endType);
        plots->SetProbe(100);
    }
    with.plots.SetPointers(true);
    for (WavePlots *plots : {&with.plots, &without.plots})
        plots->Paint(true, endType);
    const WavePlots &plots = with.plots;
    const int mid = plots.CurrentExperiment().MidRow();
    const WavePlots::PointerPlaces places = plots.PointerColumns(true, endType, 0);
    QVERIFY(!places.upper.empty());
    for (const bool lower : {false, true}) {
        const PlotPicture &picture = lower ? plots.Lower() : plots.Upper();
        const PlotPicture &plain = lower ? without.plots.Lower() : without.plots.Upper();
        const std::vector<int> &columns = lower ? places.lower : places.upper;
        // Where a pointer's tip lies, the picture shows a pointer's colour
        // (its own, or the curve over it).
        for (const int x : columns) {
            const Column at = plots.PointersAt(x);
            for (const auto &pointer : lower ? std::vector{at.green} : std::vector{at.red, at.blue}) {
                if (!pointer)
                    continue;
                const Point tip{x + pointer->dx, mid - pointer->dy};
                QVERIFY2(tip.x >= 0 && tip.x < picture.Width(), qPrintable(QStringLiteral("tip off at %1").arg(x)));
                const Color c = picture.PixelAt(tip.x, tip.y);
                QVERIFY2(c == clRed || c == clBlue || c == clGreen || c == clBlack,
                         qPrintable(QStringLiteral("tip at %1 not drawn").arg(x)));
            }
        }
        // Every pixel that differs lies on some pointer's segment.
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (picture.PixelAt(x, y) == plain.PixelAt(x, y))
                    continue;
                bool onPointer = false;
                for (const int column : columns) {
                    const Column at = plots.PointersAt(column);
                    for (const auto &pointer : lower ? std::vector{at.green} : std::vector{at.red, at.blue}) {
                        if (!pointer)
                            continue;
                        const double dx = pointer->dx;
                        const double dy = -pointer->dy;
                        const double px = x - column;
                        const double py = y - mid;
                        const double length2 = dx * dx + dy * dy;
                        const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
                        onPointer = onPointer || std::hypot(px - t * dx, py - t * dy) <= 0.75;
                    }
                }
                QVERIFY2(onPointer, qPrintable(QStringLiteral("pixel %1,%2 off every pointer").arg(x).arg(y)));
            }
        }
    }

    // The diagram's dotted lines reach its left edge on the rows of the time
    // diagram's dots now, at its right edge.
    const PlotPicture &diagram = plots.PointerDiagram();
    const PlotPicture &time = plots.Time();
    QCOMPARE(diagram.Width(), diagram.Height());
    QCOMPARE(diagram.Height(), time.Height());
    const Column at = plots.ProbePointers();
    // The descriptions speak of the pointers while they and the point are shown.
    QCOMPARE(PlotFacts::Of(plots, endType, false).pointers.has_value(), at.red && at.blue);
    QVERIFY(!PlotFacts::Of(without.plots, endType, false).pointers);
    if (at.red && at.blue) {
        const WavePlots::Displacements now = plots.ProbeDisplacements();
        QCOMPARE(at.red->dy, now.red);
        QCOMPARE(at.red->dy + at.blue->dy, now.sum);
        const int left = 1;
        if (at.red->dx + diagram.Width() / 2 > left + 1)
            QCOMPARE(diagram.PixelAt(left, mid - now.red), clRed);
        QCOMPARE(time.PixelAt(time.Width() - 1, mid - now.sum), clGreen);
        if (at.red->dx + at.blue->dx + diagram.Width() / 2 > left + 1)
            QCOMPARE(diagram.PixelAt(left, mid - now.sum), clGreen);
    }

    // Hidden waves hide their pointers: without red and blue, the upper plot
    // is the one without pointers.
    LessonOptions sumOnly;
    sumOnly.red = false;
    sumOnly.blue = false;
    for (WavePlots *each : {&with.plots, &without.plots}) {
        each->SetOptions(sumOnly);
        each->Paint(true, endType);
    }
    for (int y = 0; y < plots.Upper().Height(); ++y)
        for (int x = 0; x < plots.Upper().Width(); ++x)
            QCOMPARE(plots.Upper().PixelAt(x, y), without.plots.Upper().PixelAt(x, y));
}

void PointersTest::switchingGivesTheFreshPicture_data()
{
    pointersStandForTheRows_data();
}

// "Zeiger" switched on after some steps, or off and on again during a slow
// run, leaves every picture as the plots with it on from the start show it.
void PointersTest::switchingGivesTheFreshPicture()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(std::optional<TwoEndsChoice>, twoEnds);
    QFETCH(int, steps);
    Plots fresh(endType, formation, twoEnds);
    Plots switched(endType, formation, twoEnds);
    for (WavePlots *plots : {&fresh.plots, &switched.plots}) {
        plots->SetProbe(70);
        plots->SetTempo(4);
    }
    fresh.plots.SetPointers(true);
    fresh.plots.Paint(true, endType);
    switched.plots.Paint(true, endType);
    const auto forward = [&](int count, int switchAt) {
        for (int i = 0; i < count; ++i) {
            for (WavePlots *plots : {&fresh.plots, &switched.plots})
                plots->RunTick(true, endType);
            if (i == switchAt) {
                switched.plots.SetPointers(!switched.plots.PointersOn());
                switched.plots.Paint(true, endType);
            }
        }
    };
    for (WavePlots *plots : {&fresh.plots, &switched.plots})
        plots->CurrentExperiment().SetRunForward(true);
    forward(steps / 4, steps / 8);
    forward(7, 2);
    forward(7, 3);
    QVERIFY(switched.plots.PointersOn());
    const WavePlots &a0 = fresh.plots;
    const WavePlots &b0 = switched.plots;
    const auto compare = [&] {
        for (const auto &[a, b] : {std::pair{&a0.Upper(), &b0.Upper()}, std::pair{&a0.Lower(), &b0.Lower()},
                                    std::pair{&a0.Time(), &b0.Time()},
                                    std::pair{&a0.PointerDiagram(), &b0.PointerDiagram()}}) {
            for (int y = 0; y < a->Height(); ++y)
                for (int x = 0; x < a->Width(); ++x)
                    QCOMPARE(b->PixelAt(x, y), a->PixelAt(x, y));
        }
    };
    compare();
    // The grid's lines carry pointers in both plots: its box redraws both.
    fresh.plots.Paint(false, endType);
    switched.plots.ShowGrid(false, endType);
    compare();
}

void PointersTest::spacingFollowsTheShownScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("grid");
    // An eighth of a wavelength is 16 of the plots' pixels: below half
    // the designed size two of them would stand closer than the rule allows.
    for (const double scale : {1.0, 2.943, 0.6, 0.5, 0.45, 1.0 / 3, 0.2})
        for (const int endType : {int(EndType::Fixed), int(EndType::Open)})
            for (const bool grid : {false, true})
                QTest::addRow("%.3f, end %d, grid %d", scale, endType, int(grid)) << scale << endType << grid;
}

void PointersTest::spacingFollowsTheShownScale()
{
    QFETCH(double, scale);
    QFETCH(int, endType);
    QFETCH(bool, grid);
    Plots fixture(endType, false, std::nullopt);
    WavePlots &plots = fixture.plots;
    QVERIFY(plots.SetShownScale(scale));
    QVERIFY(!plots.SetShownScale(scale));
    const int spacing = plots.PointerSpacing();
    QCOMPARE(spacing, WavePlots::PointerSpacingFor(scale));

    const WavePlots::PointerPlaces places = plots.PointerColumns(grid, endType, spacing);
    const WavePlots::PointerPlaces every = plots.PointerColumns(grid, endType, 0);
    QVERIFY(places.upper.size() >= 2);
    for (std::size_t i = 1; i < places.upper.size(); ++i)
        QVERIFY2((places.upper[i] - places.upper[i - 1]) * scale >= WavePlots::PointerScreenSpacing - 1e-9,
                 qPrintable(QStringLiteral("%1 and %2").arg(places.upper[i - 1]).arg(places.upper[i])));
    QCOMPARE(places.upper.size() < every.upper.size(), scale < 0.5);
}

QTEST_MAIN(PointersTest)
#include "pointerstest.moc"
