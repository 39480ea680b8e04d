#include "drivenrope.h"
#include "endtype.h"
#include "exciterchoice.h"
#include "resonancecurve.h"
#include "twoends.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// "Erreger" against the physics it stands for, written here again: the left
// end shakes with the stroke s from rest; every wave runs at 5.12 columns a
// step, is turned over at a fixed right end and kept upright at an open one,
// and comes back to the driven end, which reflects it as a fixed end and
// keeps only 1 − D of it.
class DrivenRopeTest : public QObject
{
    Q_OBJECT

private slots:
    void journeyOfTheWaves_data();
    void journeyOfTheWaves();
    void buildUpAndItsUndoing_data();
    void buildUpAndItsUndoing();
    void peaksOfTheCurve_data();
    void peaksOfTheCurve();
    void exciterChoice_data();
    void exciterChoice();
};

namespace {

constexpr int Mid = 52; // the lower plot's zero line
constexpr double L = 256;
constexpr double Speed = 5.12;       // columns a step
constexpr double RoundTrip = 100;    // steps, 2 L / v
const double A = TwoEnds::WaveAmplitude(Mid);

struct Rope
{
    int right;
    int frequency; // hundredths of f1
    int damping;

    double Fundamental() const { return right == EndType::Fixed ? 1.0 / 100 : 1.0 / 200; } // per step
    double Omega() const { return frequency / 100.0 * Fundamental(); }
    double Stroke() const { return A * damping / 100; }
    double R() const { return right == EndType::Fixed ? -1 : 1; }
    double Kept() const { return 1 - damping / 100.0; }

    // The sum of every wave of one direction that has come to column x by
    // time t: red's k-th has been reflected k times at each end, blue's once
    // more at the right one.
    double Waves(double x, double t, bool blue) const
    {
        const double way = blue ? 2 * L - x : x;
        double sum = 0;
        for (int k = 0;; ++k) {
            const double since = t - way / Speed - k * RoundTrip;
            if (since <= 0)
                break;
            const double reflected = std::pow(R(), k + (blue ? 1 : 0)) * std::pow(-Kept(), k);
            sum += reflected * Stroke() * std::sin(2 * std::numbers::pi * Omega() * since);
        }
        return sum;
    }
};

int Up(int row)
{
    return Mid - row;
}

void AddRopes()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("eigen");
    // Left fixed (driven); the right end fixed (equal ends, f_n = n f1) or
    // open (unequal, f_n = (2n − 1) f1).
    QTest::newRow("fest 2.00") << EndType::Fixed << 200 << true;
    QTest::newRow("fest 2.15") << EndType::Fixed << 215 << false;
    QTest::newRow("offen 3.00") << EndType::Open << 300 << true;
    QTest::newRow("offen 4.00") << EndType::Open << 400 << false;
}

} // namespace

void DrivenRopeTest::journeyOfTheWaves_data()
{
    AddRopes();
}

void DrivenRopeTest::journeyOfTheWaves()
{
    QFETCH(int, right);
    QFETCH(int, frequency);
    const Rope physics{right, frequency, ExciterChoice::DefaultDamping};
    DrivenRope rope(Mid, 256, right, {frequency, ExciterChoice::DefaultDamping});
    QCOMPARE(rope.Stroke(), physics.Stroke());

    int rightEndSwing = 0;
    int drivenEndSwing = 0;
    for (int s = 0; s <= 420; ++s) {
        for (const int part : {0, 9}) {
            const Experiment::Moment now{0, part};
            const double t = s + part / 20.0;
            // The fronts move v a step: red from the driven end, then blue
            // back from the right end; after a round trip both everywhere.
            int red = 0;
            int blue = 256;
            for (int x = 0; x < 256; ++x) {
                red += x < Speed * t - 1e-9 ? 1 : 0;
                blue -= 2 * L - x < Speed * t - 1e-9 ? 1 : 0;
            }
            QCOMPARE(rope.FrontsAt(now), (Experiment::Fronts{red, blue}));

            // Each wave to the nearest row of the term-by-term sum.
            const auto redRows = rope.RedRows(now);
            const auto blueRows = rope.BlueRows(now);
            for (int x = 0; x < 256; ++x) {
                const double r = physics.Waves(x, t, false);
                const double b = physics.Waves(x, t, true);
                if (std::abs(Up(redRows[std::size_t(x)]) - r) > 0.5 + 1e-9
                    || std::abs(Up(blueRows[std::size_t(x)]) - b) > 0.5 + 1e-9)
                    QFAIL(qPrintable(QString("t %1 x %2: red %3 for %4, blue %5 for %6")
                                         .arg(t).arg(x).arg(Up(redRows[std::size_t(x)])).arg(r)
                                         .arg(Up(blueRows[std::size_t(x)])).arg(b)));
                const Experiment::ColumnRows at = rope.RowsAt(now, x);
                QCOMPARE(at.red, redRows[std::size_t(x)]);
                QCOMPARE(at.blue, blueRows[std::size_t(x)]);
            }

            // The first blue is red reflected at the right end: there the
            // two cancel at "fest" and add at "offen" (column 255 is a
            // 2.56th of a step from it, so within a row).
            if (t > L / Speed && t < 1.5 * RoundTrip) {
                const int r = Up(redRows[255]);
                QVERIFY(std::abs(Up(blueRows[255]) - physics.R() * r) <= 1);
                rightEndSwing = std::max(rightEndSwing, std::abs(r));
            }
            // Back at the driven end it comes back into red turned over and
            // damped: red there is the exciter's own wave less (1 − D) blue.
            if (t > RoundTrip && t < 2 * RoundTrip) {
                const double exciter = physics.Stroke() * std::sin(2 * std::numbers::pi * physics.Omega() * t);
                const int b = Up(blueRows[0]);
                QVERIFY2(std::abs(Up(redRows[0]) - exciter + physics.Kept() * b) <= 1,
                         qPrintable(QString("t %1: red %2, exciter %3, blue %4").arg(t).arg(Up(redRows[0]))
                                        .arg(exciter).arg(b)));
                drivenEndSwing = std::max(drivenEndSwing, std::abs(b));
            }
        }
        // The time diagram: twelve exciter periods (100 to 800 steps) back.
        // In 640ths of a step, which sample times keep whole.
        const int fundamental = right == EndType::Fixed ? 100 : 200;
        const int window = std::clamp(12 * 640 * 100 * fundamental / frequency, 100 * 640, 800 * 640);
        for (const int k : {1, 40, 85}) {
            const Experiment::ColumnRows sample = rope.SampleAt({}, 100, k);
            const double back = s - double(k * window / Experiment::TimeSamples) / 640;
            QVERIFY(std::abs(Up(sample.red) - physics.Waves(100, back, false)) <= 0.5 + 1e-9);
            QVERIFY(std::abs(Up(sample.blue) - physics.Waves(100, back, true)) <= 0.5 + 1e-9);
        }
        rope.StepForward();
    }
    // The reflections above compared waves that moved, not two rests.
    QVERIFY(rightEndSwing >= 3);
    QVERIFY(drivenEndSwing >= 3);
    QCOMPARE(rope.FrontsAt({}), Experiment::Everywhere);
}

void DrivenRopeTest::buildUpAndItsUndoing_data()
{
    AddRopes();
}

void DrivenRopeTest::buildUpAndItsUndoing()
{
    QFETCH(int, right);
    QFETCH(int, frequency);
    QFETCH(bool, eigen);
    const ExciterChoice exciter{frequency, ExciterChoice::DefaultDamping};
    DrivenRope rope(Mid, 256, right, exciter);
    const double steady = rope.SteadyAmplitude();
    const bool equal = right == EndType::Fixed;
    QCOMPARE(ExciterChoice::IsEigenfrequency(frequency, equal), eigen);

    // The resonance curve at this frequency: twice a wave at an
    // eigenfrequency (on the rope's columns), visibly less between two; its
    // column shows the highest of the frequencies it stands for.
    const ResonanceCurve curve(Mid);
    const double value = curve.ValueAt(right, exciter);
    QVERIFY(value <= curve.ValuesFor(right, exciter.damping)[std::size_t(ResonanceCurve::ColumnOf(frequency, equal))]);
    if (eigen)
        QVERIFY2(value > 0.998 * 2 * A && value <= 2 * A + 1e-9, qPrintable(QString::number(value / A)));
    else
        QVERIFY2(value < A, qPrintable(QString::number(value)));

    // The build-up: at 4 × and 40 ms a beat, 20 s are 2000 steps.
    const auto rest = rope.SumRows({});
    std::vector<Experiment::Rows> path;
    std::optional<int> ninety;
    double highest = 0;
    double previous = 0;
    bool rising = true;
    for (int s = 0; s < 6000; ++s) {
        if (s < 400)
            path.push_back(rope.SumRows({}));
        const double now = rope.AmplitudeNow();
        if (!ninety && now >= 0.9 * steady)
            ninety = s;
        highest = std::max(highest, now);
        if (s % 100 == 0) {
            rising = rising && now >= previous;
            previous = now;
        }
        rope.StepForward();
    }
    QVERIFY(ninety);
    qInfo("90 %% of the steady %.2f px after %d steps (%.1f s at 4x)", steady, *ninety, *ninety / 100.0);
    QVERIFY(*ninety <= 2000);
    // After 60 round trips the rope is steady: the amplitude now and the
    // largest swing its rows show over a period are the curve's.
    QVERIFY2(std::abs(rope.AmplitudeNow() - value) <= 0.02 * value,
             qPrintable(QString("%1 against %2").arg(rope.AmplitudeNow()).arg(value)));
    int largest = 0;
    for (int sub = 0; sub < 20 * 50; ++sub) {
        const auto sum = rope.SumRows({-(sub / 20), sub % 20});
        for (const int row : sum)
            largest = std::max(largest, std::abs(Up(row)));
    }
    QVERIFY2(std::abs(largest - value) <= 1.5, qPrintable(QString("%1 against %2").arg(largest).arg(value)));
    // Steady, it is a standing wave whatever the frequency: nodes m λ/2 from
    // a fixed right end, (2m − 1) λ/4 from an open one, where its rows stay
    // still, and the envelope as wide as the amplitude at its antinodes.
    const Rope physics{right, frequency, exciter.damping};
    const double lambda = Speed / physics.Omega();
    std::vector<int> nodes;
    for (double d = right == EndType::Fixed ? lambda / 2 : lambda / 4; d < L; d += lambda / 2)
        nodes.insert(nodes.begin(), int(std::lround(L - d)));
    QCOMPARE(rope.NodeColumns(right), nodes);
    const Envelope envelope = rope.SteadyEnvelope();
    for (const int x : nodes) {
        int swing = 0;
        for (int sub = 0; sub < 20 * 50; ++sub)
            swing = std::max(swing, std::abs(Up(rope.SumRows({-(sub / 20), sub % 20})[std::size_t(x)])));
        QVERIFY2(swing <= 1 + steady * 2 * std::numbers::pi / lambda, qPrintable(QString("node %1 swings %2").arg(x).arg(swing)));
        QVERIFY(envelope.bottom[std::size_t(x)] - envelope.top[std::size_t(x)] <= 2 + 4 * std::numbers::pi * steady / lambda);
    }
    for (const Envelope::Antinode &antinode : rope.SteadyAntinodes())
        QVERIFY(envelope.bottom[std::size_t(antinode.column)] - envelope.top[std::size_t(antinode.column)]
                >= 2 * steady - 3);

    // At resonance it climbs round trip by round trip; off it, it beats
    // past the steady value and back.
    QCOMPARE(rising, eigen);
    if (!eigen)
        QVERIFY2(highest > 1.1 * steady, qPrintable(QString("%1 against %2").arg(highest).arg(steady)));
    QVERIFY(highest <= 2 * A);

    // Back steps undo it step for step, down to the rope at rest, and stop there.
    DrivenRope back(Mid, 256, right, exciter);
    for (int s = 0; s < 399; ++s)
        back.StepForward();
    for (int s = 399; s > 0; --s) {
        QCOMPARE(back.SumRows({}), path[std::size_t(s)]);
        QVERIFY(back.CanStepBack());
        back.StepBack();
    }
    QCOMPARE(back.SumRows({}), rest);
    for (const int row : back.RedRows({}))
        QCOMPARE(row, Mid);
    for (const int row : back.BlueRows({}))
        QCOMPARE(row, Mid);
    QVERIFY(!back.CanStepBack());
    back.StepBack();
    QCOMPARE(back.StepsSinceRest(), std::optional<int>(0));
    QCOMPARE(back.AmplitudeNow(), 0.0);

    // A run longer than any lesson goes on as it was, at the least damping
    // too, instead of falling back to rest.
    DrivenRope far(Mid, 256, right, {frequency, ExciterChoice::MinDamping});
    while (far.StepsInCycle() < far.CycleSteps() - 1)
        far.StepForward();
    const auto red = far.RedRows({-1, 0});
    const auto blue = far.BlueRows({-1, 0});
    far.StepForward();
    QVERIFY(far.StepsInCycle() > 0 && far.StepsInCycle() < far.CycleSteps() - 1);
    QCOMPARE(far.RedRows({}), red);
    QCOMPARE(far.BlueRows({}), blue);
}

void DrivenRopeTest::peaksOfTheCurve_data()
{
    QTest::addColumn<int>("right");
    QTest::newRow("fest") << EndType::Fixed;
    QTest::newRow("offen") << EndType::Open;
}

void DrivenRopeTest::peaksOfTheCurve()
{
    QFETCH(int, right);
    const bool equal = right == EndType::Fixed;
    const ResonanceCurve curve(Mid);
    const auto &values = curve.ValuesFor(right, ExciterChoice::DefaultDamping);
    // Each eigenfrequency is the highest point of the curve between its
    // neighbours' midpoints, at twice a wave's amplitude, and labelled.
    const std::vector<ResonanceCurve::Peak> peaks = curve.Peaks(right, ExciterChoice::DefaultDamping);
    QCOMPARE(peaks.size(), std::size_t(6));
    for (int n = 1; n <= 6; ++n) {
        const int f = equal ? 100 * n : 100 * (2 * n - 1);
        const int spacing = equal ? 100 : 200;
        const int column = ResonanceCurve::ColumnOf(f, equal);
        const int from = ResonanceCurve::ColumnOf(f - spacing / 2, equal);
        const int to = ResonanceCurve::ColumnOf(f + spacing / 2, equal);
        const auto highest = std::max_element(values.begin() + from, values.begin() + to + 1);
        QCOMPARE(int(highest - values.begin()), column);
        QVERIFY(*highest > 0.998 * 2 * A && *highest <= 2 * A + 1e-9);
        QCOMPARE(peaks[std::size_t(n - 1)].n, n);
        QVERIFY(std::abs(peaks[std::size_t(n - 1)].place.x - column) <= 3);
        QVERIFY(peaks[std::size_t(n - 1)].place.y + ResonanceCurve::LabelHeight <= curve.RowOf(*highest));
    }

    // The half width at half height, from the rope's steady amplitude at
    // each hundredth: four times the damping, about four times as wide.
    const auto halfWidth = [&](int damping) {
        const int f = equal ? 200 : 300;
        const auto at = [&](int g) { return DrivenRope::SteadyAmplitudeOf(Mid, right, {g, damping}); };
        const double half = at(f) / 2;
        int g = f;
        while (at(g + 1) > half)
            ++g;
        return g - f + (at(g) - half) / (at(g) - at(g + 1));
    };
    const double narrow = halfWidth(5);
    const double wide = halfWidth(20);
    qInfo("half widths: %.2f hundredths of f1 at 5 %%, %.2f at 20 %%", narrow, wide);
    QVERIFY(wide / narrow > 3.5 && wide / narrow < 5.5);

    // The picture: frame, curve, the frequency dotted, the point now.
    const Color face{239, 239, 239};
    PlotPicture picture(ResonanceCurve::Width, ResonanceCurve::Height, face);
    const int f = equal ? 215 : 415;
    DrivenRope rope(Mid, 256, right, {f, ExciterChoice::DefaultDamping});
    for (int s = 0; s < 150; ++s)
        rope.StepForward();
    curve.Draw(picture, face, right, rope.Exciter(), rope.AmplitudeNow());
    QCOMPARE(picture.PixelAt(0, 0), clBlack);
    QCOMPARE(picture.PixelAt(255, 99), clBlack);
    QCOMPARE(picture.PixelAt(100, 50), face);
    QCOMPARE(picture.PixelAt(ResonanceCurve::ColumnOf(equal ? 300 : 500, equal), ResonanceCurve::PeakRow),
             ResonanceCurve::CurveColor);
    const int column = ResonanceCurve::ColumnOf(f, equal);
    const int row = curve.RowOf(rope.AmplitudeNow());
    for (int y = row - 2; y <= row + 2; ++y)
        for (int x = column - 2; x <= column + 2; ++x)
            QCOMPARE(picture.PixelAt(x, y), clBlack);
    QCOMPARE(picture.PixelAt(column, 1), clBlack);
    QCOMPARE(picture.PixelAt(column, 2), face);
}

void DrivenRopeTest::exciterChoice_data()
{
    QTest::addColumn<bool>("equal");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("damping");
    QTest::addColumn<int>("clampedFrequency");
    QTest::addColumn<int>("clampedDamping");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hz");
    QTest::newRow("2.00 f1") << true << 200 << 15 << 200 << 15 << 300 << 100 << "f = 2,00 · f₁ =\u00a0440\u00a0Hz" << 440.0;
    QTest::newRow("2.15 f1") << true << 215 << 15 << 215 << 15 << 300 << 200 << "f = 2.15 · f₁ =\u00a0473\u00a0Hz" << 473.0;
    QTest::newRow("a third") << true << 33 << 15 << 33 << 15 << 100 << 33 << "f = 0,33 · f₁ =\u00a073\u00a0Hz" << 72.6;
    QTest::newRow("lowest") << true << 5 << 1 << 20 << 2 << 100 << 5 << "f = 0,05 · f₁ =\u00a011\u00a0Hz" << 11.0;
    QTest::newRow("top, equal") << true << 650 << 31 << 650 << 30 << 650 << 600 << "f = 6.50 · f₁ =\u00a01430\u00a0Hz"
                                << 1430.0;
    QTest::newRow("past the top") << true << 900 << 30 << 650 << 30 << 900 << 600 << "f = 9,00 · f₁ =\u00a01980\u00a0Hz"
                                  << 1980.0;
    QTest::newRow("unequal") << false << 300 << 2 << 300 << 2 << 500 << 100 << "f = 3,00 · f₁ =\u00a0330\u00a0Hz" << 330.0;
    QTest::newRow("unequal, between") << false << 400 << 10 << 400 << 10 << 500 << 300
                                      << "f = 4.00 · f₁ =\u00a0440\u00a0Hz" << 440.0;
    QTest::newRow("unequal, top") << false << 1150 << 30 << 1150 << 30 << 1150 << 1100
                                  << "f = 11,50 · f₁ =\u00a01265\u00a0Hz" << 1265.0;
    QTest::newRow("unequal, below the first") << false << 60 << 20 << 60 << 20 << 100 << 60
                                              << "f = 0.60 · f₁ =\u00a066\u00a0Hz" << 66.0;
}

void DrivenRopeTest::exciterChoice()
{
    QFETCH(bool, equal);
    QFETCH(int, frequency);
    QFETCH(int, damping);
    QFETCH(int, clampedFrequency);
    QFETCH(int, clampedDamping);
    QFETCH(int, up);
    QFETCH(int, down);
    QFETCH(QString, text);
    QFETCH(double, hz);
    QCOMPARE(ExciterChoice({frequency, damping}).Clamped(equal), ExciterChoice({clampedFrequency, clampedDamping}));
    QCOMPARE(ExciterChoice::NextEigenfrequency(frequency, equal, true), up);
    QCOMPARE(ExciterChoice::NextEigenfrequency(frequency, equal, false), down);
    for (const int f : {up, down})
        QVERIFY(f == frequency || ExciterChoice::IsEigenfrequency(f, equal));
    const char decimal = text.contains(',') ? ',' : '.';
    QCOMPARE(QString::fromStdString(ExciterChoice::FrequencyText(frequency, equal, decimal)), text);
    QVERIFY(std::abs(ExciterChoice::ToneHz(frequency, equal) - hz) < 0.5);
}

QTEST_APPLESS_MAIN(DrivenRopeTest)
#include "drivenropetest.moc"
