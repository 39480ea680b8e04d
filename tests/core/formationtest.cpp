#include "endtype.h"
#include "formation.h"
#include "measuringpoint.h"
#include "waveplots.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

// The standing wave forming on a rope at rest, and one point of the rope
// followed through time, against the model's own rows and states.
class FormationTest : public QObject
{
    Q_OBJECT

private slots:
    void formationFollowsTheFronts_data();
    void formationFollowsTheFronts();
    void backStepsUndoTheFormation();
    void slowRunsMoveTheFrontsByParts();
    void endChangeAndUncheckingRestart();
    void probeShowsTheModelsDisplacements();
    void timeSeriesAtNodesAndAntinodes_data();
    void timeSeriesAtNodesAndAntinodes();
    void timeSeriesWaitsForTheFront();
    void timeDiagramDrawsTheSeries();
    void timeDiagramSpansACycle_data();
    void timeDiagramSpansACycle();
    void timeDiagramSwingsOncePerWavelength_data();
    void timeDiagramSwingsOncePerWavelength();
    void probePlacesAndMoves();
    void placeTextsReadAsATeacherCounts();
};

namespace {

constexpr Color Face{239, 239, 239};
constexpr int Mid = 50;

WavePlots Plots(int endType)
{
    WavePlots plots({256, 100}, {256, 100}, Face, endType);
    plots.Painted(plots.Upper());
    plots.Painted(plots.Lower());
    return plots;
}

bool SamePixels(const PlotPicture &a, const PlotPicture &b)
{
    return std::equal(a.Bytes(), a.Bytes() + a.BytesPerLine() * a.Height(), b.Bytes());
}

int Count(const PlotPicture &picture, Color color)
{
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            n += picture.PixelAt(x, y) == color;
    return n;
}

// The columns inside the frame where a colour is painted.
std::vector<int> PaintedInside(const PlotPicture &picture, Color color)
{
    std::vector<int> columns;
    for (int x = 1; x < picture.Width() - 1; ++x)
        for (int y = 1; y < picture.Height() - 1; ++y)
            if (picture.PixelAt(x, y) == color) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// The middle of a colour's pixels in a column, up from the zero line; none
// where the column has none.
std::optional<double> HeightAt(const PlotPicture &picture, Color color, int x)
{
    int sum = 0;
    int n = 0;
    for (int y = 1; y < picture.Height() - 1; ++y)
        if (picture.PixelAt(x, y) == color) {
            sum += y;
            ++n;
        }
    if (n == 0)
        return std::nullopt;
    return Mid - double(sum) / n;
}

} // namespace

void FormationTest::formationFollowsTheFronts_data()
{
    QTest::addColumn<int>("endType");
    QTest::newRow("fixed end") << int(EndType::Fixed);
    QTest::newRow("open end") << int(EndType::Open);
}

// Step by step from rest: each wave is the model's wave where it has arrived
// and the rope is at rest elsewhere; the red front moves as far as the red
// pattern does (one column on the step that wraps its phase, else three),
// reaches the end after one cycle, the blue one starts there and has crossed
// the rope after two; from then on the picture is the plain one.
void FormationTest::formationFollowsTheFronts()
{
    QFETCH(int, endType);
    WavePlots forming = Plots(endType);
    forming.SetFormation(true, true, endType);
    WavePlots plain = Plots(endType);
    plain.Paint(true, endType);
    WaveModel model(Mid, 256, endType);

    int redMoved = 0;
    int blueMoved = 0;
    int arrival = -1;
    int complete = -1;
    // red and blue at the last column while blue leaves the end, summed as
    // for their correlation
    double redBlue = 0, redRed = 0, blueBlue = 0;
    for (int step = 0; step <= Formation::CountedSteps + 10; ++step) {
        const Formation::Fronts fronts = forming.Fronts();
        const int redFront = std::min(redMoved, 256);
        const int blueFront = 256 - std::min(blueMoved, 256);
        QCOMPARE(fronts, (Formation::Fronts{redFront, blueFront}));
        if (arrival < 0 && fronts.red == 256)
            arrival = step;
        if (complete < 0 && fronts.blue == 0)
            complete = step;

        const auto rows1 = forming.ShownRows1();
        const auto rows2 = forming.ShownRows2();
        const auto sum = forming.ShownSumRows();
        for (int x = 0; x < 256; ++x) {
            const int red = x < redFront ? model.Table().Row(model.Phase1(), x) : Mid;
            const int blue = x >= blueFront ? model.Table().Row(model.Phase2(), x) : Mid;
            QCOMPARE(rows1[x], red);
            QCOMPARE(rows2[x], blue);
            QCOMPARE(sum[x], red + blue - Mid);
        }
        if (blueFront < 256 && blueFront > 0) {
            const double red = Mid - rows1[255];
            const double blue = Mid - rows2[255];
            redBlue += red * blue;
            redRed += red * red;
            blueBlue += blue * blue;
        }
        if (fronts.blue == 0) {
            QVERIFY2(SamePixels(forming.Upper(), plain.Upper()), qPrintable(QString::number(step)));
            QVERIFY2(SamePixels(forming.Lower(), plain.Lower()), qPrintable(QString::number(step)));
        }

        const int phase1 = model.Phase1();
        const int phase2 = model.Phase2();
        if (step < Formation::ArrivalSteps)
            redMoved += phase1 == 0 ? 1 : 3;
        else if (step < Formation::CompleteSteps)
            blueMoved += phase2 == WaveModel::MaxPhase ? 1 : 3;
        forming.StepForward(true, endType);
        plain.StepForward(true, endType);
        model.StepForward();
    }
    QCOMPARE(arrival, 86);
    QCOMPARE(complete, 172);
    // The reflection leaves the fixed end inverted and the open end upright.
    const double correlation = redBlue / std::sqrt(redRed * blueBlue);
    QVERIFY2(endType == EndType::Fixed ? correlation < -0.9 : correlation > 0.9, qPrintable(QString::number(correlation)));
}

// Back steps retrace the same pictures down to the rope at rest; there a
// step back does nothing and a backward run stops by itself.
void FormationTest::backStepsUndoTheFormation()
{
    WavePlots plots = Plots(EndType::Open);
    plots.SetFormation(true, false, EndType::Open);
    const int forward = Formation::CountedSteps + 30; // past the count's wrap
    std::vector<std::vector<std::uint8_t>> seen;
    const auto picture = [&plots] {
        std::vector<std::uint8_t> bytes(plots.Upper().Bytes(), plots.Upper().Bytes() + 256 * 100 * 4);
        bytes.insert(bytes.end(), plots.Lower().Bytes(), plots.Lower().Bytes() + 256 * 100 * 4);
        return bytes;
    };
    for (int step = 0; step < forward; ++step) {
        seen.push_back(picture());
        plots.StepForward(false, EndType::Open);
    }
    // The count wrapped by a cycle, whose states are the same: back steps
    // undo from the wrapped count.
    const int counted = plots.FormationSteps();
    QVERIFY(counted < forward);
    for (int step = counted - 1; step >= 0; --step) {
        plots.StepBackward(false, EndType::Open);
        QCOMPARE(plots.FormationSteps(), step);
        QVERIFY2(picture() == seen[std::size_t(step)], qPrintable(QString::number(step)));
    }
    QCOMPARE(plots.Fronts(), (Formation::Fronts{0, 256}));
    const auto atRest = picture();
    plots.StepBackward(false, EndType::Open);
    QCOMPARE(plots.FormationSteps(), 0);
    QVERIFY(picture() == atRest);
    for (const int x : plots.ShownSumRows())
        QCOMPARE(x, Mid);

    // A slow backward run from a few steps on ends at rest and stays there.
    for (int i = 0; i < 3; ++i)
        plots.StepForward(false, EndType::Open);
    plots.SetTempo(4);
    plots.Model().SetRunForward(false);
    int ticks = 0;
    while (!plots.RunStopsHere() && ticks < 100) {
        plots.RunTick(false, EndType::Open);
        ++ticks;
    }
    QCOMPARE(ticks, 3 * 4);
    plots.RunTick(false, EndType::Open);
    QCOMPARE(plots.FormationSteps(), 0);
    QCOMPARE(plots.Part(), 0);
    QVERIFY(picture() == atRest);
}

// In-between pictures move the fronts part of a step, never back, and land
// on the whole steps' fronts.
void FormationTest::slowRunsMoveTheFrontsByParts()
{
    WavePlots plots = Plots(EndType::Fixed);
    plots.SetFormation(true, false, EndType::Fixed);
    plots.SetTempo(10);
    plots.Model().SetRunForward(true);
    Formation::Fronts last = plots.Fronts();
    bool between = false;
    for (int tick = 0; tick < 10 * Formation::CompleteSteps; ++tick) {
        plots.RunTick(false, EndType::Fixed);
        const Formation::Fronts now = plots.Fronts();
        QVERIFY(now.red >= last.red && now.blue <= last.blue);
        QVERIFY(now.red - last.red <= 1 && last.blue - now.blue <= 1);
        between = between || (plots.Part() != 0 && now.red % 3 != 1 && now.red < 256);
        last = now;
    }
    QVERIFY(between);
    QCOMPARE(plots.FormationSteps(), Formation::CompleteSteps);
    QCOMPARE(last, (Formation::Fronts{256, 0}));
}

void FormationTest::endChangeAndUncheckingRestart()
{
    WavePlots plots = Plots(EndType::Fixed);
    plots.SetFormation(true, false, EndType::Fixed);
    for (int i = 0; i < 100; ++i)
        plots.StepForward(false, EndType::Fixed);
    plots.ApplyEndType(false, EndType::Open);
    QCOMPARE(plots.FormationSteps(), 0);
    QCOMPARE(plots.Fronts(), (Formation::Fronts{0, 256}));
    QCOMPARE(plots.Model().Phase2(), 63);
    for (int i = 0; i < 100; ++i)
        plots.StepForward(false, EndType::Open);
    plots.SetFormation(false, false, EndType::Open);
    QVERIFY(!plots.FormationOn());
    QCOMPARE(plots.Fronts(), (Formation::Fronts{256, 0}));
    QCOMPARE(plots.Model().Phase1(), 0);
    QCOMPARE(plots.Model().Phase2(), 63);
}

void FormationTest::probeShowsTheModelsDisplacements()
{
    WavePlots plots = Plots(EndType::Fixed);
    const WaveTable &table = plots.Model().Table();
    for (const int column : {0, 1, 37, 64, 128, 200, 255}) {
        plots.SetProbe(column);
        for (int step = 0; step < 20; ++step) {
            const WaveModel &m = plots.Model();
            const int red = Mid - table.Row(m.Phase1(), column);
            const int blue = Mid - table.Row(m.Phase2(), column);
            QCOMPARE(plots.ProbeDisplacements(), (WavePlots::Displacements{red, blue, red + blue}));
            QCOMPARE(plots.TimeSeries()[0], plots.ProbeDisplacements());
            plots.StepForward(false, EndType::Fixed);
        }
    }
    plots.SetProbe(-5);
    QCOMPARE(plots.Probe(), 0);
    plots.SetProbe(999);
    QCOMPARE(plots.Probe(), 255);
}

void FormationTest::timeSeriesAtNodesAndAntinodes_data()
{
    QTest::addColumn<int>("endType");
    QTest::newRow("fixed end") << int(EndType::Fixed);
    QTest::newRow("open end") << int(EndType::Open);
}

// At a node line the sum stays (nearly) at rest; at an antinode it swings
// twice as far as the red wave; each sample is the model's state that many
// steps back.
void FormationTest::timeSeriesAtNodesAndAntinodes()
{
    QFETCH(int, endType);
    WavePlots plots = Plots(endType);
    for (int i = 0; i < 31; ++i)
        plots.StepForward(false, endType);
    const auto swing = [](const WavePlots::Series &series, int WavePlots::Displacements::*of) {
        const auto [low, high] = std::minmax_element(
            series.begin(), series.end(), [of](const auto &a, const auto &b) { return a.*of < b.*of; });
        return (*high).*of - (*low).*of;
    };
    for (const int node : plots.Model().Lines().ForEndType(endType)) {
        plots.SetProbe(node);
        const auto series = plots.TimeSeries();
        QVERIFY2(swing(series, &WavePlots::Displacements::sum) <= 4, qPrintable(QString::number(node)));
        QVERIFY(swing(series, &WavePlots::Displacements::red) >= 40);
        QCOMPARE(plots.ProbeSwing().motion, MeasuringPoint::Motion::Node);
    }
    for (const Envelope::Antinode &antinode : plots.Antinodes()) {
        plots.SetProbe(antinode.column);
        const auto series = plots.TimeSeries();
        const int red = swing(series, &WavePlots::Displacements::red);
        QVERIFY2(std::abs(swing(series, &WavePlots::Displacements::sum) - 2 * red) <= 3,
                 qPrintable(QString::number(antinode.column)));
        QCOMPARE(plots.ProbeSwing().motion, MeasuringPoint::Motion::Antinode);
    }
    // Sample k is the state k steps back.
    plots.SetProbe(100);
    const auto series = plots.TimeSeries();
    WaveModel back = plots.Model();
    for (std::size_t k = 0; k < series.size(); ++k) {
        QCOMPARE(series[k].red, Mid - back.Table().Row(back.Phase1(), 100));
        QCOMPARE(series[k].blue, Mid - back.Table().Row(back.Phase2(), 100));
        back.StepBackward();
    }
}

// With the formation, the point rests until the red front reaches it, then
// swings with red alone, then settles into the standing wave.
void FormationTest::timeSeriesWaitsForTheFront()
{
    WavePlots plots = Plots(EndType::Open);
    plots.SetFormation(true, false, EndType::Open);
    const int column = 128;
    plots.SetProbe(column);
    bool sawNotReached = false;
    bool sawShare = false;
    for (int step = 0; step < Formation::CompleteSteps + WaveModel::CycleSteps + 2; ++step) {
        const auto series = plots.TimeSeries();
        const auto swing = plots.ProbeSwing();
        if (plots.Fronts().red <= column) {
            QCOMPARE(swing.motion, MeasuringPoint::Motion::NotReached);
            for (const auto &sample : series)
                QCOMPARE(sample, (WavePlots::Displacements{0, 0, 0}));
            sawNotReached = true;
        } else if (plots.Fronts().blue > column) {
            for (const auto &sample : series)
                QCOMPARE(sample.blue, 0);
            QCOMPARE(swing.motion, MeasuringPoint::Motion::Share);
            sawShare = true;
        }
        plots.StepForward(false, EndType::Open);
    }
    QVERIFY(sawNotReached && sawShare);
    // Settled: the open end's antinode a wavelength from the end.
    QCOMPARE(plots.ProbeSwing().motion, MeasuringPoint::Motion::Antinode);
}

// The time diagram is the series, oldest at the left, a sample every few
// columns, the curves only for the boxes that are on.
void FormationTest::timeDiagramDrawsTheSeries()
{
    WavePlots plots = Plots(EndType::Fixed);
    for (int i = 0; i < 10; ++i)
        plots.StepForward(false, EndType::Fixed);
    plots.SetProbe(40);
    plots.Paint(false, EndType::Fixed);
    const PlotPicture &time = plots.Time();
    const auto series = plots.TimeSeries();
    for (std::size_t k = 1; k < series.size(); ++k) {
        const int x = 255 - WavePlots::TimeColumnsPerStep * int(k);
        QCOMPARE(time.PixelAt(x, Mid - series[k].sum), clGreen);
    }
    QVERIFY(Count(time, clRed) > 100 && Count(time, clBlue) > 100);
    // The marker and the bars in the plots.
    QCOMPARE(plots.Upper().PixelAt(40, 1), WavePlots::ProbeColor);
    QCOMPARE(plots.Lower().PixelAt(40 + 2, Mid), clRed);

    LessonOptions onlySum;
    onlySum.red = onlySum.blue = false;
    plots.SetOptions(onlySum);
    plots.Paint(false, EndType::Fixed);
    QCOMPARE(Count(time, clRed), 0);
    QCOMPARE(Count(time, clBlue), 0);
    QVERIFY(Count(time, clGreen) > 100);

    // Without the point the plots are the plain ones again.
    WavePlots plain = Plots(EndType::Fixed);
    for (int i = 0; i < 10; ++i)
        plain.StepForward(false, EndType::Fixed);
    plots.SetOptions(LessonOptions{});
    plots.SetProbe(std::nullopt);
    plots.Paint(false, EndType::Fixed);
    QVERIFY(SamePixels(plots.Upper(), plain.Upper()));
    QVERIFY(SamePixels(plots.Lower(), plain.Lower()));
}

void FormationTest::timeDiagramSpansACycle_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("column");
    struct Point
    {
        const char *name;
        int fixed;
        int open;
    };
    // Two wavelengths over 256 columns: the far edge, a node, an antinode,
    // a column between, and the last column at the end.
    for (const Point point : {Point{"far edge", 0, 0}, Point{"node", 128, 160}, Point{"antinode", 160, 128},
                              Point{"between", 177, 177}, Point{"end", 255, 255}})
        for (const int steps : {0, 40})
            for (const int endType : {EndType::Fixed, EndType::Open})
                QTest::addRow("%s, %s, %d steps", endType == EndType::Fixed ? "fixed" : "open", point.name, steps)
                    << endType << false << steps << (endType == EndType::Fixed ? point.fixed : point.open);
    // "Aufbau": at rest, with the red front on its way, and formed.
    for (const int steps : {0, 50, Formation::CompleteSteps + WaveModel::CycleSteps})
        for (const int endType : {EndType::Fixed, EndType::Open})
            QTest::addRow("Aufbau, %s, %d steps", endType == EndType::Fixed ? "fixed" : "open", steps)
                << endType << true << steps << 160;
}

// The diagram shows a whole cycle: each curve alone runs from the first
// column inside the left frame to the last inside the right one, without a gap.
void FormationTest::timeDiagramSpansACycle()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(int, steps);
    QFETCH(int, column);
    WavePlots plots = Plots(endType);
    if (formation)
        plots.SetFormation(true, false, endType);
    for (int i = 0; i < steps; ++i)
        plots.StepForward(false, endType);
    plots.SetProbe(column);
    struct Curve
    {
        const char *name;
        Color color;
        bool LessonOptions::*box;
    };
    for (const Curve curve : {Curve{"red", clRed, &LessonOptions::red}, Curve{"blue", clBlue, &LessonOptions::blue},
                              Curve{"sum", clGreen, &LessonOptions::sum}}) {
        LessonOptions alone;
        alone.red = alone.blue = alone.sum = false;
        alone.*curve.box = true;
        plots.SetOptions(alone);
        plots.Paint(false, endType);
        const int width = plots.Time().Width();
        const std::vector<int> painted = PaintedInside(plots.Time(), curve.color);
        const QString where = QStringLiteral("%1 curve: columns %2 to %3, %4 of them")
                                  .arg(curve.name)
                                  .arg(painted.empty() ? -1 : painted.front())
                                  .arg(painted.empty() ? -1 : painted.back())
                                  .arg(painted.size());
        QVERIFY2(!painted.empty() && painted.front() == 1 && painted.back() == width - 2, qPrintable(where));
        QVERIFY2(int(painted.size()) == width - 2, qPrintable(where));
    }
}

void FormationTest::timeDiagramSwingsOncePerWavelength_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("column");
    // Antinodes, a wavelength being 128 columns: the fixed end's a quarter
    // wavelength and then every half from it, the open end's every half
    // from the end itself.
    for (const int steps : {0, 20, 43, 70}) {
        for (const int column : {224, 160, 96, 32})
            QTest::addRow("fixed, %d, %d steps", column, steps) << int(EndType::Fixed) << steps << column;
        for (const int column : {192, 128, 64})
            QTest::addRow("open, %d, %d steps", column, steps) << int(EndType::Open) << steps << column;
    }
}

// At an antinode the sum swings as a sine, once for every wavelength that
// passes. A cycle moves each pattern two wavelengths (the plot's width) and
// the diagram draws a step as wide as a pattern moves, so the diagram holds
// two swings: its zero crossings lie a quarter of its width apart.
void FormationTest::timeDiagramSwingsOncePerWavelength()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    QFETCH(int, column);
    WavePlots plots = Plots(endType);
    for (int i = 0; i < steps; ++i)
        plots.StepForward(false, endType);
    plots.SetProbe(column);
    LessonOptions sumOnly;
    sumOnly.red = sumOnly.blue = false;
    plots.SetOptions(sumOnly);
    plots.Paint(false, endType);
    const PlotPicture &time = plots.Time();
    const int width = time.Width();
    std::vector<double> height(std::size_t(width), 0.0);
    for (int x = 1; x < width - 1; ++x) {
        const std::optional<double> at = HeightAt(time, clGreen, x);
        QVERIFY2(at, qPrintable(QStringLiteral("no sum at column %1").arg(x)));
        height[std::size_t(x)] = *at;
    }
    std::vector<double> crossings;
    for (int x = 1; x + 1 < width - 1; ++x) {
        const double a = height[std::size_t(x)];
        const double b = height[std::size_t(x) + 1];
        if ((a < 0) != (b < 0))
            crossings.push_back(x + a / (a - b));
    }
    QString seen;
    for (const double at : crossings)
        seen += QStringLiteral(" %1").arg(at, 0, 'f', 1);
    // One wavelength is half the plot; a swing is a wavelength wide here.
    const double wavelength = width / 2.0 * WavePlots::TimeColumnsPerStep / WaveModel::Step;
    QVERIFY2(crossings.size() >= 3, qPrintable(QStringLiteral("zero crossings at") + seen));
    for (std::size_t i = 1; i < crossings.size(); ++i)
        QVERIFY2(std::abs(crossings[i] - crossings[i - 1] - wavelength / 2) <= WavePlots::TimeColumnsPerStep,
                 qPrintable(QStringLiteral("zero crossings at") + seen));
}

void FormationTest::probePlacesAndMoves()
{
    const std::vector<int> lines{64, 128, 192};
    struct Place
    {
        int pointer;
        int placed;
    };
    for (const Place place : {Place{-20, 0}, Place{300, 255}, Place{61, 64}, Place{67, 64}, Place{60, 60},
                              Place{68, 68}, Place{100, 100}}) {
        QCOMPARE(MeasuringPoint::Placed(place.pointer, lines, 256), place.placed);
    }
    using Move = MeasuringPoint::Move;
    struct Moving
    {
        int from;
        Move move;
        int to;
    };
    for (const Moving m : {Moving{10, Move::Left, 9}, Moving{0, Move::Left, 0}, Moving{255, Move::Right, 255},
                           Moving{100, Move::QuarterRight, 132}, Moving{10, Move::QuarterLeft, 0},
                           Moving{240, Move::QuarterRight, 255}, Moving{17, Move::ToEnd, 255},
                           Moving{17, Move::ToFarEdge, 0}}) {
        QCOMPARE(MeasuringPoint::Moved(m.from, m.move, 256), m.to);
    }
    using PlaceOf = MeasuringPoint::Place;
    QCOMPARE(MeasuringPoint::PlaceOf(160, 256), (PlaceOf{true, 3, 75}));
    QCOMPARE(MeasuringPoint::PlaceOf(128, 256), (PlaceOf{true, 4, 100}));
    QCOMPARE(MeasuringPoint::PlaceOf(0, 256), (PlaceOf{true, 8, 200}));
    QCOMPARE(MeasuringPoint::PlaceOf(177, 256), (PlaceOf{false, 0, 62}));
    // The plots snap to the end type's nodes and to its antinodes' quarter
    // lines, where the place reads as a quarter: the envelope's widest
    // columns lie around them, their middle a column off at the fixed end.
    struct Snap
    {
        int endType;
        int pointer;
        int placed;
    };
    for (const Snap snap : {Snap{EndType::Fixed, 162, 160}, Snap{EndType::Fixed, 157, 160}, Snap{EndType::Fixed, 156, 156},
                            Snap{EndType::Fixed, 221, 224}, Snap{EndType::Fixed, 130, 128}, Snap{EndType::Open, 2, 0},
                            Snap{EndType::Open, 253, 255}, Snap{EndType::Open, 66, 64}, Snap{EndType::Open, 158, 160}}) {
        const WavePlots plots = Plots(snap.endType);
        QCOMPARE(plots.ProbePlace(snap.pointer, snap.endType), snap.placed);
    }
    QCOMPARE(MeasuringPoint::PlaceOf(Plots(EndType::Fixed).ProbePlace(159, EndType::Fixed), 256),
             (PlaceOf{true, 3, 75}));
    // Near an antinode the plots snap to where its label says it is, a whole
    // number of quarters from the end (the end itself kept on the plot), so
    // the place names it as the label does.
    for (const int endType : {EndType::Fixed, EndType::Open}) {
        const WavePlots plots = Plots(endType);
        for (const Envelope::Antinode &antinode : plots.Antinodes()) {
            const int column = std::min(256 - antinode.quartersFromEnd * 32, 255);
            for (const int pointer : {column - 2, column, column + 2})
                QCOMPARE(plots.ProbePlace(pointer, endType), column);
            if (antinode.quartersFromEnd > 0)
                QCOMPARE(MeasuringPoint::PlaceOf(column, 256), (PlaceOf{true, antinode.quartersFromEnd,
                                                                        antinode.quartersFromEnd * 25}));
        }
    }
}

// The point's place as a teacher reads it off the plot: 256 columns hold two
// wavelengths, counted from the end at the right; a quarter as the labels
// write it, anything else to the nearest hundredth (a half up).
void FormationTest::placeTextsReadAsATeacherCounts()
{
    constexpr int width = 256;
    constexpr int wavelength = width / 2;
    struct Known
    {
        int column;
        const char *separator;
        const char *text;
    };
    for (const Known known : {Known{160, ",", "3λ/4"}, Known{128, ",", "λ"}, Known{224, ",", "λ/4"},
                              Known{0, ",", "2λ"}, Known{width, ",", "0"}, Known{177, ",", "0,62 λ"},
                              Known{177, ".", "0.62 λ"}, Known{121, ",", "1,05 λ"}, Known{121, ".", "1.05 λ"},
                              Known{255, ",", "0,01 λ"}, Known{250, ",", "0,05 λ"}, Known{40, ",", "1,69 λ"},
                              Known{1, ",", "1,99 λ"}, Known{240, ",", "0,13 λ"}})
        QCOMPARE(QString::fromStdString(
                     MeasuringPoint::DistanceText(MeasuringPoint::PlaceOf(known.column, width), known.separator)),
                 QString::fromUtf8(known.text));
    // Every column of the plot, in both languages' separators.
    const QStringList quarters{"0", "λ/4", "λ/2", "3λ/4", "λ", "5λ/4", "3λ/2", "7λ/4", "2λ"};
    for (const char *separator : {",", "."}) {
        for (int column = 0; column < width; ++column) {
            const double distance = double(width - column) / wavelength;
            QString expected;
            if (std::floor(distance * 4) == distance * 4) {
                expected = quarters[int(distance * 4)];
            } else {
                const double hundredths = std::floor(distance * 100 + 0.5);
                expected = QString::number(hundredths / 100, 'f', 2).replace(u'.', QLatin1String(separator))
                         + QStringLiteral(" λ");
            }
            const QString text = QString::fromStdString(
                MeasuringPoint::DistanceText(MeasuringPoint::PlaceOf(column, width), separator));
            QVERIFY2(text == expected, qPrintable(QStringLiteral("column %1: %2, not %3").arg(column).arg(text, expected)));
        }
    }
}

QTEST_APPLESS_MAIN(FormationTest)
#include "formationtest.moc"
