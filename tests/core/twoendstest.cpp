#include "eigenmode.h"
#include "endtype.h"
#include "twoends.h"
#include "waveplots.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

// "Zwei Enden" against the physics it stands for, written here again from
// the textbook: between equal ends the rope holds n half wavelengths,
// between unequal ones 2n - 1 quarter wavelengths; both waves run at one
// speed in every mode, and their sum is the standing wave.
class TwoEndsTest : public QObject
{
    Q_OBJECT

private slots:
    void modesOfTheRope_data();
    void modesOfTheRope();
    void stepsAndTheirUndoing();
    void plotsSwitchBetweenTheExperiments();
};

namespace {

constexpr int Mid = 52; // the described lower plot's zero line
constexpr double L = 256;
// Both waves move two rope lengths a fundamental period between equal ends.
constexpr double ColumnsPerStep = 2 * L / TwoEnds::FundamentalSteps;
// The described waves' amplitude: the wave table's.
const double Amplitude = Mid * 0.023 * 255 * 0.25 / std::numbers::pi;

struct Ends
{
    int left;
    int right;
};

double Wavelength(Ends ends, int n)
{
    return ends.left == ends.right ? 2 * L / n : 4 * L / (2 * n - 1);
}

// Red runs right, toward the right end; blue is its reflection there, upside
// down at a fixed end. d is the distance from the right end.
double Red(Ends ends, int n, int column, double steps)
{
    const double d = L - column;
    return Amplitude * std::sin(2 * std::numbers::pi * (d + ColumnsPerStep * steps) / Wavelength(ends, n)
                                - std::numbers::pi / 4);
}

double Blue(Ends ends, int n, int column, double steps)
{
    const double d = L - column;
    const double reflected = -Amplitude * std::sin(2 * std::numbers::pi * (-d + ColumnsPerStep * steps)
                                                    / Wavelength(ends, n) - std::numbers::pi / 4);
    return ends.right == EndType::Fixed ? reflected : -reflected;
}

// Distances from the right end where the standing wave has a node (or an
// antinode), inside the rope.
std::vector<int> Lines(Ends ends, int n, bool nodes)
{
    const double lambda = Wavelength(ends, n);
    const double first = (ends.right == EndType::Fixed) == nodes ? 0 : lambda / 4;
    std::vector<int> columns;
    for (double d = first; d < L - 1e-9; d += lambda / 2)
        if (d > 1e-9)
            columns.insert(columns.begin(), int(std::lround(L - d)));
    return columns;
}

int Swing(const Envelope &envelope, int column)
{
    return envelope.bottom[std::size_t(column)] - envelope.top[std::size_t(column)];
}

} // namespace

void TwoEndsTest::modesOfTheRope_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("n");
    const char *names[] = {"fest", "offen"};
    for (const Ends ends : {Ends{EndType::Fixed, EndType::Fixed}, Ends{EndType::Open, EndType::Open},
                            Ends{EndType::Fixed, EndType::Open}, Ends{EndType::Open, EndType::Fixed}})
        for (int n = 1; n <= Eigenmode::MaxMode; ++n)
            QTest::addRow("%s-%s n=%d", names[ends.left], names[ends.right], n) << ends.left << ends.right << n;
}

void TwoEndsTest::modesOfTheRope()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, n);
    const Ends ends{left, right};
    TwoEnds rope(Mid, 256, Eigenmode(left, right, n));
    rope.Start(right, false);

    // Nodes and antinodes where the formulas put them, and the standing
    // wave still at the first and at full height at the second.
    QCOMPARE(rope.NodeColumns(right), Lines(ends, n, true));
    std::vector<int> antinodes;
    for (const Envelope::Antinode &antinode : rope.SteadyAntinodes())
        if (antinode.quartersFromEnd > 0 && antinode.quartersFromEnd < rope.Mode().QuartersInRope())
            antinodes.push_back(antinode.column);
    QCOMPARE(antinodes, Lines(ends, n, false));
    const Envelope envelope = rope.SteadyEnvelope();
    for (const int x : rope.NodeColumns(right))
        QVERIFY2(Swing(envelope, x) <= 4 * Amplitude * std::sin(std::numbers::pi / Wavelength(ends, n)) + 2, qPrintable(QString("node at %1 swings %2").arg(x).arg(Swing(envelope, x))));
    for (const int x : antinodes)
        QVERIFY(Swing(envelope, x) >= int(4 * Amplitude) - 4);
    // The left end: a fixed one never moves, an open one swings most.
    if (left == EndType::Fixed)
        QCOMPARE(Swing(envelope, 0), 0);
    else
        QVERIFY(Swing(envelope, 0) >= int(4 * Amplitude) - 2);

    // Every moment of a cycle, slow motion's in-between states and the time
    // diagram's samples too, is the closed form to within a row, and the sum
    // is red plus blue.
    int crossings = 0;
    int last = 0;
    int antinode = 0;
    for (int x = 0; x < 256; ++x)
        if (Swing(envelope, x) > Swing(envelope, antinode))
            antinode = x;
    for (int s = 0; s < rope.CycleSteps(); ++s) {
        for (const int part : {0, 7}) {
            const Experiment::Moment now{0, part};
            const auto red = rope.RedRows(now);
            const auto blue = rope.BlueRows(now);
            const auto sum = rope.SumRows(now);
            const double steps = s + part / 20.0;
            for (int x = 0; x < 256; ++x) {
                QVERIFY(std::abs(Mid - red[std::size_t(x)] - Red(ends, n, x, steps)) <= 1.0);
                QVERIFY(std::abs(Mid - blue[std::size_t(x)] - Blue(ends, n, x, steps)) <= 1.0);
                QCOMPARE(sum[std::size_t(x)], red[std::size_t(x)] + blue[std::size_t(x)] - Mid);
            }
        }
        const double period = TwoEnds::FundamentalSteps * Wavelength(ends, n) / (2 * L);
        for (const int k : {1, 43, 85}) {
            const Experiment::ColumnRows rows = rope.SampleAt({0, 0}, antinode, k);
            const double back = s - k * period / Experiment::TimeSamples;
            QVERIFY(std::abs(Mid - rows.red - Red(ends, n, antinode, back)) <= 1.0);
            QVERIFY(std::abs(Mid - rows.blue - Blue(ends, n, antinode, back)) <= 1.0);
        }
        const int height = Mid - rope.SumRows({0, 0})[std::size_t(antinode)];
        if (height != 0 && last != 0 && (height > 0) != (last > 0))
            ++crossings;
        if (height != 0)
            last = height;
        rope.StepForward();
    }
    // Mode n swings n times in the fundamental's period between equal ends,
    // 2n - 1 times in the twice as long one between unequal ends; the cycle
    // is that period, and it ends where it began.
    const int swings = left == right ? n : 2 * n - 1;
    QCOMPARE(rope.CycleSteps(), left == right ? 100 : 200);
    QVERIFY2(std::abs(crossings - 2 * swings) <= 1, qPrintable(QString::number(crossings)));
    QCOMPARE(rope.StepsInCycle(), 0);
    QCOMPARE(Eigenmode(left, right, n).ToneHz(), left == right ? 220.0 * n : 110.0 * (2 * n - 1));
}

void TwoEndsTest::stepsAndTheirUndoing()
{
    TwoEnds rope(Mid, 256, Eigenmode(EndType::Fixed, EndType::Open, 4));
    const auto start = rope.RedRows({});
    const auto startBlue = rope.BlueRows({});
    for (int i = 0; i < 37; ++i)
        rope.StepForward();
    QCOMPARE(rope.StepsInCycle(), 37);
    QCOMPARE(rope.RedRows({}), rope.RedRows({0, 0}));
    // A moment some steps back is the state those steps gave.
    QCOMPARE(rope.RedRows({37, 0}), start);
    for (int i = 0; i < 37; ++i)
        rope.StepBack();
    QCOMPARE(rope.RedRows({}), start);
    QCOMPARE(rope.BlueRows({}), startBlue);
    // Behind the start lies the cycle's end: there is no rest to stop at.
    QVERIFY(rope.CanStepBack());
    rope.StepBack();
    QCOMPARE(rope.StepsInCycle(), rope.CycleSteps() - 1);
    QVERIFY(!rope.StepsSinceRest());
}

// The plots' choice: "Zwei Enden" draws the rope's mode and refuses the
// formation; going back gives "Ein Ende" as a fresh start would, forming
// again if it formed before.
void TwoEndsTest::plotsSwitchBetweenTheExperiments()
{
    const Color face{239, 239, 239};
    const auto pixels = [](const PlotPicture &picture) {
        std::vector<Color> all;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                all.push_back(picture.PixelAt(x, y));
        return all;
    };
    // As a shell shows them: once painted, each frame clears the plot.
    const auto shown = [](WavePlots &plots) {
        plots.Painted(plots.Upper());
        plots.Painted(plots.Lower());
        plots.SetFormation(true, true, EndType::Fixed);
    };
    WavePlots fresh({256, 145}, {256, 105}, face, EndType::Fixed);
    shown(fresh);
    WavePlots plots({256, 145}, {256, 105}, face, EndType::Fixed);
    shown(plots);
    for (int i = 0; i < 5; ++i)
        plots.StepForward(true, EndType::Fixed);
    QCOMPARE(plots.RunInterval(), 100);

    plots.SetTwoEnds(TwoEndsChoice{EndType::Fixed, 3}, true, EndType::Fixed);
    QCOMPARE(plots.TwoEndsChosen(), TwoEndsChoice({EndType::Fixed, 3}));
    QVERIFY(!plots.FormationOn());
    plots.SetFormation(true, true, EndType::Fixed);
    QVERIFY(!plots.FormationOn());
    QCOMPARE(plots.RunInterval(), 40);
    QCOMPARE(plots.Mode(EndType::Fixed)->FrequencyText(), std::string("f\u2083 = 3 \u00b7 f\u2081"));
    QCOMPARE(plots.Mode(EndType::Open)->LengthText(), std::string("L = 5 \u00b7 \u03bb/4"));
    // Mode 3 between fixed ends: two node lines inside, at L/3 and 2L/3,
    // labelled λ and λ/2 from the right end.
    const auto labels = plots.ModeNodeLabels(EndType::Fixed);
    QCOMPARE(labels.size(), std::size_t(2));
    QCOMPARE(labels[0].place.x, 85 + 2);
    QCOMPARE(labels[1].place.x, 171 + 2);
    QCOMPARE(Envelope::WavelengthText(labels[0].quartersFromEnd), std::string("\u03bb"));
    QCOMPARE(Envelope::WavelengthText(labels[1].quartersFromEnd), std::string("\u03bb/2"));
    // The measuring point counts in the mode's wavelengths: the first node
    // line is a wavelength from the right end, and a key's quarter is the mode's.
    QCOMPARE(plots.PlaceOf(85).hundredths, 100);
    QCOMPARE(plots.PlaceOf(128).hundredths, 75);
    QCOMPARE(plots.ProbeMoved(100, MeasuringPoint::Move::QuarterLeft), 100 - 256 / 6);
    // The lower plot shows the rope's sum: the plot's own pixels on the curve.
    const auto sum = plots.ShownSumRows();
    for (int x = 1; x < 255; ++x)
        QCOMPARE(plots.Lower().PixelAt(x, sum[std::size_t(x)]), clGreen);
    QVERIFY(sum != fresh.ShownSumRows());

    plots.SetTwoEnds(std::nullopt, true, EndType::Fixed);
    QVERIFY(!plots.TwoEndsChosen());
    QVERIFY(plots.FormationOn());
    QCOMPARE(plots.FormationSteps(), 0);
    QVERIFY(plots.ModeNodeLabels(EndType::Fixed).empty());
    QCOMPARE(pixels(plots.Upper()), pixels(fresh.Upper()));
    QCOMPARE(pixels(plots.Lower()), pixels(fresh.Lower()));
}

QTEST_APPLESS_MAIN(TwoEndsTest)
#include "twoendstest.moc"
