#include "endtype.h"
#include "envelope.h"
#include "lessonoptions.h"
#include "plotfacts.h"
#include "slowmotion.h"
#include "waveplots.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

// What the lesson strip adds, against the model: the envelope the sum never
// leaves, the antinodes where it swings most, the in-between states of a
// slow run, the trace and what clears it, and the plain picture untouched.
class LessonTest : public QObject
{
    Q_OBJECT

private slots:
    void envelopeHoldsEveryStateOfACycle_data();
    void envelopeHoldsEveryStateOfACycle();
    void keptEnvelopeIsTheFreshOne();
    void antinodesStandWhereTheSumSwingsMost_data();
    void antinodesStandWhereTheSumSwingsMost();
    void wavelengthTexts();
    void slowRunsPassThroughTheWholeStates_data();
    void slowRunsPassThroughTheWholeStates();
    void slowStatesLieBetweenTheirNeighbours();
    void stepButtonsLandOnWholeStates();
    void traceKeepsTheLastSumsUntilCleared();
    void plainOptionsDrawThePlainPicture();
    void visibilityBoxesHideTheirCurves();
    void storedOptionsOutOfRangeGiveDefaults_data();
    void storedOptionsOutOfRangeGiveDefaults();
};

namespace {

constexpr Color Face{239, 239, 239};

WavePlots Plots(int endType)
{
    return WavePlots({256, 100}, {256, 100}, Face, endType);
}

int Count(const PlotPicture &picture, Color color)
{
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            n += picture.PixelAt(x, y) == color;
    return n;
}

bool SamePixels(const PlotPicture &a, const PlotPicture &b)
{
    return std::equal(a.Bytes(), a.Bytes() + a.BytesPerLine() * a.Height(), b.Bytes());
}

} // namespace

void LessonTest::envelopeHoldsEveryStateOfACycle_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("stepsFirst");
    QTest::newRow("fixed end from the start") << int(EndType::Fixed) << 0;
    QTest::newRow("open end from the start") << int(EndType::Open) << 0;
    QTest::newRow("fixed end after 17 steps") << int(EndType::Fixed) << 17;
    QTest::newRow("open end after 50 steps") << int(EndType::Open) << 50;
}

// Every sum of a cycle stays inside, and touches both halves somewhere in
// each column: the envelope is the tightest curve, not just any bound.
void LessonTest::envelopeHoldsEveryStateOfACycle()
{
    QFETCH(int, endType);
    QFETCH(int, stepsFirst);
    WaveModel model(50, 256, endType);
    for (int i = 0; i < stepsFirst; ++i)
        model.StepForward();
    const Envelope envelope = Envelope::Of(model);
    std::vector<bool> topReached(256), bottomReached(256);
    for (int step = 0; step < WaveModel::CycleSteps; ++step) {
        const auto rows = model.SumRows(model.Phase1(), model.Phase2());
        for (int x = 0; x < 256; ++x) {
            QVERIFY2(rows[x] >= envelope.top[x] && rows[x] <= envelope.bottom[x], qPrintable(QString::number(x)));
            topReached[x] = topReached[x] || rows[x] == envelope.top[x];
            bottomReached[x] = bottomReached[x] || rows[x] == envelope.bottom[x];
        }
        model.StepBackward();
    }
    QVERIFY(std::all_of(topReached.begin(), topReached.end(), [](bool b) { return b; }));
    QVERIFY(std::all_of(bottomReached.begin(), bottomReached.end(), [](bool b) { return b; }));
}

// The envelope the plots keep for a cycle of states is the one worked out
// afresh, on every cycle a model can be on: both ends, steps both ways and
// the red wave stepped alone, which puts the model on another cycle.
void LessonTest::keptEnvelopeIsTheFreshOne()
{
    for (const int endType : {int(EndType::Fixed), int(EndType::Open)}) {
        WavePlots plots = Plots(endType);
        std::set<int> cycles;
        for (int i = 0; i < 300; ++i) {
            if (i % 37 == 5)
                plots.Model().StepPhase1Forward();
            else if (i % 3 == 0)
                plots.StepBackward(false, endType);
            else
                plots.StepForward(false, endType);
            const Envelope fresh = Envelope::Of(plots.Model());
            const Envelope kept = plots.CurrentEnvelope();
            QVERIFY2(kept.top == fresh.top && kept.bottom == fresh.bottom,
                     qPrintable(QStringLiteral("step %1, phases %2 and %3")
                                    .arg(i).arg(plots.Model().Phase1()).arg(plots.Model().Phase2())));
            if (const auto cycle = Envelope::CycleOf(plots.Model()))
                cycles.insert(*cycle);
        }
        // More cycles than the plots keep, so a kept one is also dropped and made again.
        QVERIFY(cycles.size() > 4);
    }
}

void LessonTest::antinodesStandWhereTheSumSwingsMost_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<std::vector<int>>("quarters");
    // Checked against the model: with the fixed end the end is a node, so
    // the sum swings most an odd number of quarter wavelengths away; the
    // open end swings most at the end itself and every half wavelength.
    QTest::newRow("fixed end: λ/4, 3λ/4, 5λ/4, 7λ/4") << int(EndType::Fixed) << std::vector<int>{7, 5, 3, 1};
    QTest::newRow("open end: 0, λ/2, λ, 3λ/2, 2λ") << int(EndType::Open) << std::vector<int>{8, 6, 4, 2, 0};
}

void LessonTest::antinodesStandWhereTheSumSwingsMost()
{
    QFETCH(int, endType);
    QFETCH(std::vector<int>, quarters);
    const WavePlots plots = Plots(endType);
    const Envelope envelope = plots.CurrentEnvelope();
    const auto antinodes = plots.Antinodes();
    std::vector<int> found;
    int widest = 0;
    for (int x = 0; x < 256; ++x)
        widest = std::max(widest, envelope.bottom[x] - envelope.top[x]);
    for (const Envelope::Antinode &antinode : antinodes) {
        found.push_back(antinode.quartersFromEnd);
        const int swing = envelope.bottom[antinode.column] - envelope.top[antinode.column];
        QVERIFY2(swing >= widest - Envelope::Tolerance, qPrintable(QString::number(antinode.column)));
        // Within a few columns of its quarter-wavelength place.
        QVERIFY(std::abs(antinode.column - (256 - antinode.quartersFromEnd * 32)) <= 4);
    }
    QCOMPARE(found, quarters);
    // The node lines of the same end type swing least, far from any antinode.
    for (const int x : plots.Model().Lines().ForEndType(endType))
        QVERIFY(envelope.bottom[x] - envelope.top[x] < widest / 4);
}

// The labels' texts, and the plain numbers the descriptions say for the
// same distances ("Knoten bei 1/2, 1 und 3/2 Wellenlängen vom Ende").
void LessonTest::wavelengthTexts()
{
    const std::vector<std::string> expected{"0", "λ/4", "λ/2", "3λ/4", "λ", "5λ/4", "3λ/2", "7λ/4", "2λ"};
    const std::vector<std::string> spoken{"0", "1/4", "1/2", "3/4", "1", "5/4", "3/2", "7/4", "2"};
    for (int quarters = 0; quarters <= 8; ++quarters) {
        QCOMPARE(Envelope::WavelengthText(quarters), expected[quarters]);
        QCOMPARE(PlotFacts::Fraction::Reduced(quarters, 4).Text(), spoken[quarters]);
    }
    QCOMPARE(PlotFacts::Fraction::Reduced(6, 8), (PlotFacts::Fraction{3, 4}));
    QCOMPARE(PlotFacts::Fraction::Reduced(3, 0).Text(), std::string("3"));
}

void LessonTest::slowRunsPassThroughTheWholeStates_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<bool>("forward");
    for (const int divisor : SlowMotion::Divisors) {
        QTest::addRow("%d forward", divisor) << divisor << true;
        QTest::addRow("%d backward", divisor) << divisor << false;
    }
}

// A run at 1/n shows n states per step: every n-th is the whole state that
// the step buttons give, including the wraps 0 <-> 255, and a cycle takes
// n times the ticks.
void LessonTest::slowRunsPassThroughTheWholeStates()
{
    QFETCH(int, divisor);
    QFETCH(bool, forward);
    WavePlots slow = Plots(EndType::Open);
    WaveModel whole(50, 256, EndType::Open);
    slow.SetTempo(divisor);
    slow.Model().SetRunForward(forward);
    for (int step = 0; step < WaveModel::CycleSteps; ++step) {
        for (int tick = 0; tick < divisor; ++tick) {
            slow.RunTick(false, EndType::Open);
            // A backward run takes the model's step back first, then shows
            // the states between from the far side.
            if (!forward && tick == 0)
                whole.StepBackward();
            QCOMPARE(slow.Part() == 0, tick == divisor - 1);
        }
        if (forward)
            whole.StepForward();
        QCOMPARE(slow.Model().Phase1(), whole.Phase1());
        QCOMPARE(slow.Model().Phase2(), whole.Phase2());
        QCOMPARE(slow.ShownSumRows(), whole.SumRows(whole.Phase1(), whole.Phase2()));
    }
}

// Every in-between row lies between the rows of the two whole states, so a
// slow run never jumps back or beyond: at 1/10 each tick moves a column's
// row at most a tenth of the way, rounded.
void LessonTest::slowStatesLieBetweenTheirNeighbours()
{
    WavePlots plots = Plots(EndType::Fixed);
    plots.SetTempo(10);
    plots.Model().SetRunForward(true);
    for (int tick = 0; tick < 300; ++tick) {
        const WaveModel &m = plots.Model();
        const auto here = m.SumRows(m.Phase1(), m.Phase2());
        const auto next = m.SumRows(WaveModel::Decrease(m.Phase1()), WaveModel::Increase(m.Phase2()));
        const auto shown = plots.ShownSumRows();
        for (int x = 0; x < 256; ++x) {
            QVERIFY(shown[x] >= std::min(here[x], next[x]) - 1);
            QVERIFY(shown[x] <= std::max(here[x], next[x]) + 1);
        }
        plots.RunTick(false, EndType::Fixed);
    }
}

void LessonTest::stepButtonsLandOnWholeStates()
{
    WavePlots plots = Plots(EndType::Fixed);
    plots.SetTempo(4);
    plots.Model().SetRunForward(true);
    plots.RunTick(false, EndType::Fixed);
    QCOMPARE(plots.Part(), 5);
    plots.StepForward(false, EndType::Fixed);
    QCOMPARE(plots.Part(), 0);
    QCOMPARE(plots.Model().Phase1(), 255);

    plots.RunTick(false, EndType::Fixed);
    plots.RunTick(false, EndType::Fixed);
    QCOMPARE(plots.Part(), 10);
    plots.StepBackward(false, EndType::Fixed);
    QCOMPARE(plots.Part(), 0);
    QCOMPARE(plots.Model().Phase1(), 255); // back to the state it left, not one further

    plots.RunTick(false, EndType::Fixed);
    plots.ApplyEndType(false, EndType::Open);
    QCOMPARE(plots.Part(), 0);
    QCOMPARE(plots.Model().Phase2(), 63);
}

void LessonTest::traceKeepsTheLastSumsUntilCleared()
{
    WavePlots plots = Plots(EndType::Fixed);
    LessonOptions options;
    options.trace = true;
    plots.SetOptions(options);
    plots.Model().SetRunForward(true);
    std::vector<Trace::Rows> shown;
    for (int i = 0; i < Trace::Length + 5; ++i) {
        plots.RunTick(false, EndType::Fixed);
        shown.push_back(plots.ShownSumRows());
    }
    QCOMPARE(int(plots.SumTrace().Sums().size()), Trace::Length);
    QCOMPARE(plots.SumTrace().Sums().back(), shown.back());
    QCOMPARE(plots.SumTrace().Sums().front(), shown[shown.size() - Trace::Length]);
    // A backward run adds too: the envelope appears either way.
    plots.Model().SetRunForward(false);
    plots.RunTick(false, EndType::Fixed);
    QVERIFY(!plots.SumTrace().Empty());
    // The trace shows in the lower plot in its own colour.
    plots.Paint(false, EndType::Fixed);
    QVERIFY(Count(plots.Lower(), WavePlots::TraceColor) > 256);

    struct Clearing
    {
        const char *name;
        void (*apply)(WavePlots &);
    };
    const Clearing clearings[] = {
        {"a step back", [](WavePlots &p) { p.StepBackward(false, EndType::Fixed); }},
        {"a change of end", [](WavePlots &p) { p.ApplyEndType(false, EndType::Open); }},
        {"switching it off", [](WavePlots &p) { p.SetOptions(LessonOptions{}); }},
    };
    for (const Clearing &clearing : clearings) {
        WavePlots p = Plots(EndType::Fixed);
        p.SetOptions(options);
        p.Model().SetRunForward(true);
        for (int i = 0; i < 5; ++i)
            p.RunTick(false, EndType::Fixed);
        p.StepForward(false, EndType::Fixed);
        QVERIFY(!p.SumTrace().Empty());
        clearing.apply(p);
        QVERIFY2(p.SumTrace().Empty(), clearing.name);
    }
}

// With every box as at the start and a whole state, the lesson routines
// leave the plain picture exactly as it always was.
void LessonTest::plainOptionsDrawThePlainPicture()
{
    WavePlots plain = Plots(EndType::Fixed);
    WavePlots lesson = Plots(EndType::Fixed);
    for (WavePlots *p : {&plain, &lesson}) {
        p->Painted(p->Upper());
        p->Painted(p->Lower());
        p->Paint(true, EndType::Fixed);
    }
    LessonOptions noTrace;
    noTrace.envelope = true;
    lesson.SetOptions(noTrace);
    lesson.SetTempo(4);
    lesson.Model().SetRunForward(true);
    plain.Model().SetRunForward(true);
    for (int i = 0; i < 4; ++i)
        lesson.RunTick(true, EndType::Fixed);
    lesson.SetOptions(LessonOptions{});
    lesson.SetTempo(1);
    plain.RunTick(true, EndType::Fixed);
    for (int i = 0; i < 3; ++i) {
        plain.RunTick(true, EndType::Fixed);
        lesson.RunTick(true, EndType::Fixed);
    }
    QVERIFY(SamePixels(plain.Upper(), lesson.Upper()));
    QVERIFY(SamePixels(plain.Lower(), lesson.Lower()));
}

void LessonTest::visibilityBoxesHideTheirCurves()
{
    struct Row
    {
        const char *name;
        LessonOptions options;
        int upperRed, upperBlue, lowerGreen, lowerRed, lowerBlue, lowerEnvelope;
    };
    // -1: some pixels, 0: none.
    const Row rows[] = {
        {"plain", {}, -1, -1, -1, 0, 0, 0},
        {"red off", {false, true, true, false, false, false}, 0, -1, -1, 0, 0, 0},
        {"blue off", {true, false, true, false, false, false}, -1, 0, -1, 0, 0, 0},
        {"sum off", {true, true, false, false, false, false}, -1, -1, 0, 0, 0, 0},
        {"waves below", {true, true, true, true, false, false}, -1, -1, -1, -1, -1, 0},
        {"envelope", {true, true, true, false, true, false}, -1, -1, -1, 0, 0, -1},
        {"only the envelope", {false, false, false, false, true, false}, 0, 0, 0, 0, 0, -1},
    };
    for (const Row &row : rows) {
        WavePlots plots = Plots(EndType::Fixed);
        plots.Painted(plots.Upper());
        plots.Painted(plots.Lower());
        plots.SetOptions(row.options);
        plots.StepForward(false, EndType::Fixed);
        const auto check = [&](const PlotPicture &picture, Color color, int expected) {
            const int n = Count(picture, color);
            QVERIFY2(expected == 0 ? n == 0 : n > 0, row.name);
        };
        check(plots.Upper(), clRed, row.upperRed);
        check(plots.Upper(), clBlue, row.upperBlue);
        check(plots.Lower(), clGreen, row.lowerGreen);
        check(plots.Lower(), clRed, row.lowerRed);
        check(plots.Lower(), clBlue, row.lowerBlue);
        check(plots.Lower(), WavePlots::EnvelopeColor, row.lowerEnvelope);
        // The sum is the model's sum whatever is shown.
        const WaveModel &m = plots.Model();
        for (int x = 0; x < 256; ++x)
            QCOMPARE(m.SumRow(x), m.SumRows(m.Phase1(), m.Phase2())[x]);
    }
}

void LessonTest::storedOptionsOutOfRangeGiveDefaults_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("defaults");
    QTest::newRow("negative") << -1 << true;
    QTest::newRow("a bit from a later version") << 64 << true;
    QTest::newRow("everything on") << LessonOptions::AllBits << false;
    QTest::newRow("only the trace") << 32 << false;
}

void LessonTest::storedOptionsOutOfRangeGiveDefaults()
{
    QFETCH(int, bits);
    QFETCH(bool, defaults);
    const LessonOptions options = LessonOptions::FromBits(bits);
    QCOMPARE(options == LessonOptions{}, defaults);
    if (!defaults)
        QCOMPARE(options.Bits(), bits);
}

QTEST_APPLESS_MAIN(LessonTest)
#include "lessontest.moc"
