/*
 * Pins the integer arithmetic of the wave model. A table of 256 samples holds two wavelengths; a
 * red and a blue phase walk through it three samples a step in opposite directions, and their rows
 * add up to the standing wave. The tests go from the table through sampling, sums, steps and wraps
 * to what is derived from them: node lines, node labels and the step count. Each test builds its
 * own table or model, so none depends on another having run.
 */
#include "endtype.h"
#include "nodelabelrule.h"
#include "nodelines.h"
#include "stepssincestart.h"
#include "wavemodel.h"
#include "wavetable.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

// Test data columns work on meta types, and these two types serve as columns below. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(NodeLines)
Q_DECLARE_METATYPE(std::optional<bool>)

class ModelTest : public QObject
{
    Q_OBJECT

private slots:
    void waveTableKnownValues();
    void waveTableRanges_data();
    void waveTableRanges();
    void samplingSharesFirstSampleAndWraps_data();
    void samplingSharesFirstSampleAndWraps();
    void sumRows_data();
    void sumRows();
    void openEndSumAlmostCancels();
    void steps_data();
    void steps();
    void wrapSetsTheFarEndNotTheModulus_data();
    void wrapSetsTheFarEndNotTheModulus();
    void fullCycleReturnsToStart_data();
    void fullCycleReturnsToStart();
    void forwardStepMovesRedTowardTheEnd();
    void endTypeRestartsTheWaves_data();
    void endTypeRestartsTheWaves();
    void nodeLines_data();
    void nodeLines();
    void nodeLinesPerEndType();
    void nodeLabelRule_data();
    void nodeLabelRule();
    void stepsSinceStart_data();
    void stepsSinceStart();
    void nodeQuartersFromEnd_data();
    void nodeQuartersFromEnd();
};

// The table is built around row 50 and swings 23 rows to either side, 27 to 73. Rows count
// downward, so the crest is the lowest number. The first samples are listed because rounding makes
// them uneven: 47 is followed by 45.
void ModelTest::waveTableKnownValues()
{
    const WaveTable table(50);
    QCOMPARE(table[0], 50);
    QCOMPARE(table[255], 50);
    const int firstSamples[] = {50, 49, 48, 47, 45, 44, 43, 42, 41};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(table[i], firstSamples[i]);

    int lowest = table[0];
    int highest = table[0];
    for (int i = 0; i < WaveTable::Size; ++i) {
        lowest = std::min(lowest, table[i]);
        highest = std::max(highest, table[i]);
    }
    QCOMPARE(lowest, 27);
    QCOMPARE(highest, 73);
}

void ModelTest::waveTableRanges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Each flat run is 11 samples long, and the second crest starts 127 samples after the first
    // (27 and 154), as does the second trough (91 and 218). The wavelength in the table is
    // therefore about half its size.
    QTest::newRow("first crest") << 27 << 27 << 37;
    QTest::newRow("second crest") << 27 << 154 << 164;
    QTest::newRow("first trough") << 73 << 91 << 101;
    QTest::newRow("second trough") << 73 << 218 << 228;
}

// The crests and troughs are flat runs of exactly these samples, no more.
void ModelTest::waveTableRanges()
{
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, last);
    const WaveTable table(50);
    for (int i = first; i <= last; ++i)
        QCOMPARE(table[i], row);
    // The samples on both sides must differ, or a longer flat run would pass as well.
    QVERIFY(table[first - 1] != row);
    QVERIFY(table[last + 1] != row);
}

void ModelTest::samplingSharesFirstSampleAndWraps_data()
{
    QTest::addColumn<int>("phase");
    QTest::newRow("phase 0") << 0;
    QTest::newRow("phase 3") << 3;
    QTest::newRow("phase 63") << 63;
    QTest::newRow("phase 255 wraps at once") << 255;
}

// Columns 0 and 1 both read the sample at the phase, and from there column x reads sample phase +
// x - 1, taken modulo 256. With phase 255, column 2 reads sample 0 and column 255 reads sample
// 253.
void ModelTest::samplingSharesFirstSampleAndWraps()
{
    QFETCH(int, phase);
    const WaveTable table(50);
    QCOMPARE(table.Row(phase, 0), table[phase]);
    QCOMPARE(table.Row(phase, 1), table[phase]);
    QCOMPARE(table.Row(phase, 2), table[(phase + 1) % 256]);
    QCOMPARE(table.Row(phase, 255), table[(phase + 254) % 256]);
    if (phase == 0) {
        const int redRows[] = {50, 50, 49, 48, 47, 45};
        for (int column = 0; column < 6; ++column)
            QCOMPARE(table.Row(phase, column), redRows[column]);
    }
    const auto rows = table.Rows(phase);
    // Starts at column 1, since column 0 repeats the first sample and does not follow the formula;
    // with phase 0 it would give index -1.
    for (int x = 1; x < WaveTable::Columns; ++x)
        QCOMPARE(rows[x], table[(phase + x - 1) % 256]);
}

// A sum counts the zero row once: at column 32 both waves are at 27, and 27 + 27 - 50 = 4; at
// column 96 it is 73 + 73 - 50 = 96. Column 64 gives 48 and not 50, because columns lag the
// samples by one.
void ModelTest::sumRows_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("row");
    QTest::newRow("left end") << 0 << 50;
    QTest::newRow("second column shares the first sample") << 1 << 50;
    QTest::newRow("first crest") << 32 << 4;
    QTest::newRow("node at a quarter") << 64 << 48;
    QTest::newRow("just past it") << 65 << 50;
    QTest::newRow("first trough") << 96 << 96;
}

void ModelTest::sumRows()
{
    QFETCH(int, x);
    QFETCH(int, row);
    const WaveModel model(50, 256, EndType::Fixed);
    QCOMPARE(model.SumRows(0, 0)[x], row);
}

// An open end starts blue at phase 63, about half a wavelength from red at 0, so crest meets
// trough and the sum stays within two rows of 50. With a fixed end both start at 0 and the sum
// takes its full swing, 4 to 96, which still fits a plot of 100 rows.
void ModelTest::openEndSumAlmostCancels()
{
    const WaveModel model(50, 256, EndType::Open);
    const auto rows = model.SumRows(model.Phase1(), model.Phase2());
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
    QVERIFY2(*low >= 48 && *high <= 52, qPrintable(QStringLiteral("rows %1..%2").arg(*low).arg(*high)));

    const WaveModel fixed(50, 256, EndType::Fixed);
    const auto fixedRows = fixed.SumRows(0, 0);
    const auto [fixedLow, fixedHigh] = std::minmax_element(fixedRows.begin(), fixedRows.end());
    QCOMPARE(*fixedLow, 4);
    QCOMPARE(*fixedHigh, 96);
}

// Forward takes 3 from the red phase and adds 3 to the blue one; backward does the reverse. The
// wanted phases must be multiples of 3, as the test can reach no others from 0.
void ModelTest::steps_data()
{
    QTest::addColumn<int>("phase1");
    QTest::addColumn<int>("phase2");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected1");
    QTest::addColumn<int>("expected2");
    QTest::newRow("forward from the start") << 0 << 0 << true << 255 << 3;
    QTest::newRow("backward from the start") << 0 << 0 << false << 3 << 255;
    QTest::newRow("backward brings red from 255 to 0") << 255 << 3 << false << 0 << 0;
    QTest::newRow("forward brings blue from 255 to 0") << 3 << 255 << true << 0 << 0;
    QTest::newRow("forward in the middle") << 30 << 63 << true << 27 << 66;
}

void ModelTest::steps()
{
    QFETCH(int, phase1);
    QFETCH(int, phase2);
    QFETCH(bool, forward);
    QFETCH(int, expected1);
    QFETCH(int, expected2);

    WaveModel model(50, 256, EndType::Fixed);
    // Walk to the wanted phases through public steps only.
    for (int i = 0; i < 86 && model.Phase1() != phase1; ++i)
        model.StepPhase1Backward();
    for (int i = 0; i < 86 && model.Phase2() != phase2; ++i)
        model.StepPhase2Forward();
    QCOMPARE(model.Phase1(), phase1);
    QCOMPARE(model.Phase2(), phase2);

    forward ? model.StepForward() : model.StepBackward();
    QCOMPARE(model.Phase1(), expected1);
    QCOMPARE(model.Phase2(), expected2);
}

// A phase that would pass an end is set to the opposite end: 254 + 3 gives 0, and 1 - 3 gives 255.
// Plain modulo 256 would turn 255 + 3 into 2, leaving the multiples of 3 and breaking the cycle of
// 86 steps.
void ModelTest::wrapSetsTheFarEndNotTheModulus_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("increased");
    QTest::addColumn<int>("decreased");
    QTest::newRow("255 up to 0, not 2") << 255 << 0 << 252;
    QTest::newRow("0 down to 255, not 253") << 0 << 3 << 255;
    QTest::newRow("254 up to 0, not 1") << 254 << 0 << 251;
    QTest::newRow("1 down to 255, not 254") << 1 << 4 << 255;
    // Landing exactly on 255 is no wrap; only going beyond it is.
    QTest::newRow("252 up to 255 exactly") << 252 << 255 << 249;
}

void ModelTest::wrapSetsTheFarEndNotTheModulus()
{
    QFETCH(int, phase);
    QFETCH(int, increased);
    QFETCH(int, decreased);
    QCOMPARE(WaveModel::Increase(phase), increased);
    QCOMPARE(WaveModel::Decrease(phase), decreased);
}

// The open end matters here because its blue phase starts at 63, which is also a multiple of 3 and
// so closes after the same 86 steps.
void ModelTest::fullCycleReturnsToStart_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("forward");
    QTest::newRow("fixed end forward") << EndType::Fixed << true;
    QTest::newRow("fixed end backward") << EndType::Fixed << false;
    QTest::newRow("open end forward") << EndType::Open << true;
    QTest::newRow("open end backward") << EndType::Open << false;
}

// 255 = 3 x 85: a phase on a multiple of 3 runs through 86 values and is
// back where it began, and never before.
void ModelTest::fullCycleReturnsToStart()
{
    QFETCH(int, endType);
    QFETCH(bool, forward);
    WaveModel model(50, 256, endType);
    const int start1 = model.Phase1();
    const int start2 = model.Phase2();
    for (int step = 1; step <= 86; ++step) {
        forward ? model.StepForward() : model.StepBackward();
        QVERIFY(model.Phase1() >= 0 && model.Phase1() <= 255);
        QVERIFY(model.Phase2() >= 0 && model.Phase2() <= 255);
        if (step < 86)
            QVERIFY(model.Phase1() != start1);
    }
    QCOMPARE(model.Phase1(), start1);
    QCOMPARE(model.Phase2(), start2);
}

// Away from a wrap, a forward step shifts the red pattern three columns
// right and the blue one three columns left.
void ModelTest::forwardStepMovesRedTowardTheEnd()
{
    WaveModel model(50, 256, EndType::Fixed);
    // The step from 0 to 255 moves red by one sample only, so it has to be over before the shift
    // is measured.
    model.StepForward(); // 255 / 3
    model.StepForward(); // 252 / 6
    const auto redBefore = model.Table().Rows(model.Phase1());
    const auto blueBefore = model.Table().Rows(model.Phase2());
    model.StepForward(); // 249 / 9
    const auto redAfter = model.Table().Rows(model.Phase1());
    const auto blueAfter = model.Table().Rows(model.Phase2());
    // Column 0 is left out because it repeats column 1's sample. For red, column x + 3 at phase
    // 249 and column x at phase 252 both read sample 251 + x, modulo 256.
    for (int x = 1; x + 3 < WaveTable::Columns; ++x) {
        QCOMPARE(redAfter[x + 3], redBefore[x]);
        QCOMPARE(blueAfter[x], blueBefore[x + 3]);
    }
}

void ModelTest::endTypeRestartsTheWaves_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("expected2");
    QTest::newRow("fixed") << EndType::Fixed << 0;
    QTest::newRow("open") << EndType::Open << 63;
    QTest::newRow("nothing selected keeps blue") << -1 << 12;
}

// Applying an end type puts red back to 0 whatever the selection. Blue goes to 0 for a fixed end
// and 63 for an open one; with -1, nothing selected, it stays at the 12 it reached after four
// steps.
void ModelTest::endTypeRestartsTheWaves()
{
    QFETCH(int, endType);
    QFETCH(int, expected2);
    WaveModel model(50, 256, EndType::Fixed);
    for (int i = 0; i < 4; ++i)
        model.StepForward(); // 243 / 12
    model.ApplyEndType(endType);
    QCOMPARE(model.Phase1(), 0);
    QCOMPARE(model.Phase2(), expected2);
}

// The first three values are the quarters of the width, the last four its odd eighths. Fractions
// are cut off, not rounded: for 250, three quarters are 187.5 and give 187, and seven eighths are
// 218.75 and give 218.
void ModelTest::nodeLines_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<NodeLines>("expected");
    QTest::newRow("plot of 256") << 256 << NodeLines{64, 128, 192, 32, 96, 160, 224};
    QTest::newRow("plot of 250 truncates") << 250 << NodeLines{62, 125, 187, 31, 93, 156, 218};
}

void ModelTest::nodeLines()
{
    QFETCH(int, width);
    QFETCH(NodeLines, expected);
    QCOMPARE(NodeLines::FromWidth(width), expected);
}

void ModelTest::nodeLinesPerEndType()
{
    const NodeLines lines = NodeLines::FromWidth(256);
    QCOMPARE(lines.ForEndType(EndType::Fixed), (std::vector<int>{64, 128, 192}));
    QCOMPARE(lines.ForEndType(EndType::Open), (std::vector<int>{32, 96, 160, 224}));
    QVERIFY(lines.ForEndType(-1).empty());

    // The lines stand where the standing wave swings least.
    const WaveModel model(50, 256, EndType::Fixed);
    WaveModel stepping = model;
    for (int x : lines.ForEndType(EndType::Fixed)) {
        // Both start outside the sum's range of 4 to 96, so the first row read replaces them.
        int low = 100;
        int high = 0;
        stepping.ApplyEndType(EndType::Fixed);
        // 86 steps cover a full cycle, so the whole swing at this column is seen. Up to 8 rows are
        // allowed, since whole rows and columns keep a node from resting exactly; at a crest the
        // swing is 92.
        for (int step = 0; step < 86; ++step, stepping.StepForward()) {
            const int row = stepping.SumRows(stepping.Phase1(), stepping.Phase2())[x];
            low = std::min(low, row);
            high = std::max(high, row);
        }
        QVERIFY2(high - low <= 8, qPrintable(QStringLiteral("x %1 swings %2..%3").arg(x).arg(low).arg(high)));
    }
}

void ModelTest::nodeLabelRule_data()
{
    QTest::addColumn<bool>("gridOn");
    QTest::addColumn<int>("endType");
    QTest::addColumn<std::optional<bool>>("fixedVisible");
    QTest::addColumn<std::optional<bool>>("openVisible");
    QTest::addColumn<std::optional<bool>>("fixedOnRepaint");
    QTest::addColumn<std::optional<bool>>("openOnRepaint");
    // An empty optional means that the labels keep the visibility they have, which is different
    // from false, which hides them.
    const std::optional<bool> keep;
    QTest::newRow("grid on, fixed end") << true << EndType::Fixed
                                        << std::optional(true) << std::optional(false)
                                        << std::optional(true) << std::optional(false);
    QTest::newRow("grid on, open end") << true << EndType::Open
                                       << std::optional(false) << std::optional(true)
                                       << std::optional(false) << std::optional(true);
    QTest::newRow("grid on, nothing selected") << true << -1 << keep << keep << keep << keep;
    // This is where the two rules part: switching the grid off hides both sets of labels, while a
    // repaint with the grid off changes neither. With the grid on they agree.
    QTest::newRow("grid off hides all, repaint keeps") << false << EndType::Fixed
                                                       << std::optional(false) << std::optional(false)
                                                       << keep << keep;
    QTest::newRow("grid off, open end") << false << EndType::Open
                                        << std::optional(false) << std::optional(false) << keep << keep;
}

void ModelTest::nodeLabelRule()
{
    QFETCH(bool, gridOn);
    QFETCH(int, endType);
    QFETCH(std::optional<bool>, fixedVisible);
    QFETCH(std::optional<bool>, openVisible);
    QFETCH(std::optional<bool>, fixedOnRepaint);
    QFETCH(std::optional<bool>, openOnRepaint);

    const NodeLabelRule full = NodeLabelRule::For(gridOn, endType);
    QCOMPARE(full.fixedLabelsVisible, fixedVisible);
    QCOMPARE(full.openLabelsVisible, openVisible);
    const NodeLabelRule repaint = NodeLabelRule::ForRepaint(gridOn, endType);
    QCOMPARE(repaint.fixedLabelsVisible, fixedOnRepaint);
    QCOMPARE(repaint.openLabelsVisible, openOnRepaint);
}

// The count is read from the red phase alone and lies between 0 and 85. After 12 steps the phase
// is 255 - 3 * 11 = 222, and (258 - 222) / 3 = 12. One step back from the start gives phase 3, the
// same as 85 steps forward, so the expected count is 85.
void ModelTest::stepsSinceStart_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("backward");
    QTest::addColumn<int>("expected");
    QTest::newRow("at the start") << EndType::Fixed << 0 << 0 << 0;
    QTest::newRow("one step, across the wrap") << EndType::Fixed << 1 << 0 << 1;
    QTest::newRow("twelve steps") << EndType::Fixed << 12 << 0 << 12;
    QTest::newRow("last before a full cycle") << EndType::Fixed << 85 << 0 << 85;
    QTest::newRow("a full cycle is the start again") << EndType::Fixed << 86 << 0 << 0;
    QTest::newRow("one step back") << EndType::Fixed << 0 << 1 << 85;
    QTest::newRow("back and forth") << EndType::Fixed << 20 << 8 << 12;
    QTest::newRow("open end counts the same") << EndType::Open << 12 << 0 << 12;
}

void ModelTest::stepsSinceStart()
{
    QFETCH(int, endType);
    QFETCH(int, forward);
    QFETCH(int, backward);
    QFETCH(int, expected);
    WaveModel model(50, 256, EndType::Fixed);
    model.StepForward(); // a new end type starts the count again
    model.ApplyEndType(endType);
    for (int i = 0; i < forward; ++i)
        model.StepForward();
    for (int i = 0; i < backward; ++i)
        model.StepBackward();
    QCOMPARE(StepsSinceStart(model.Phase1()), expected);
}

// Distances are measured from the right end in quarter wavelengths, an eighth of the width each.
// At width 256 that is 32 columns: the line at 64 is 192 columns away, so 6 quarters, and the line
// at 32 is 224 away, so 7.
void ModelTest::nodeQuartersFromEnd_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("endType");
    QTest::addColumn<QList<int>>("quarters");

    // What the node labels say: 3λ/2, λ, λ/2 and 7λ/4, 5λ/4, 3λ/4, λ/4.
    QTest::newRow("fixed end") << 256 << EndType::Fixed << QList<int>{6, 4, 2};
    QTest::newRow("open end") << 256 << EndType::Open << QList<int>{7, 5, 3, 1};
    // Truncated line positions must not change the count: at width 250 a quarter is 31.25 columns
    // and the line at 62 is 188 away, 6.016 quarters, which has to come out as 6.
    QTest::newRow("narrower plot, fixed end") << 250 << EndType::Fixed << QList<int>{6, 4, 2};
    QTest::newRow("narrower plot, open end") << 250 << EndType::Open << QList<int>{7, 5, 3, 1};
    QTest::newRow("nothing selected") << 256 << -1 << QList<int>{};
}

void ModelTest::nodeQuartersFromEnd()
{
    QFETCH(int, width);
    QFETCH(int, endType);
    QFETCH(QList<int>, quarters);
    // The model is set to a fixed end in each case; the answer must follow the end type passed in
    // the call.
    const WaveModel model(50, width, EndType::Fixed);
    const std::vector<int> seen = model.NodeQuartersFromEnd(endType);
    QCOMPARE(QList<int>(seen.begin(), seen.end()), quarters);
}

QTEST_APPLESS_MAIN(ModelTest)
#include "modeltest.moc"
