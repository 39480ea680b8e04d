/*
 * Rebuilds the moment a worksheet panel should show by stepping a fresh WaveModel or WavePlots
 * from the start, then compares colours with the panel's pictures. The step counts come from
 * Worksheet::MomentSteps, itself pinned to fixed numbers here, or for the pointer sheet from the
 * current step. Pages are tested as text: page 0 holds the tasks without green, page 1 the
 * solutions with it. Pictures are flat row-major vectors, so a lookup needs the right row width:
 * 256 for the plots, DiagramSize() for the pointer diagrams. The tests share nothing but the
 * helpers and the background colour.
 */
#include "endtype.h"
#include "exciterchoice.h"
#include "formation.h"
#include "wavemodel.h"
#include "waveplots.h"
#include "worksheet.h"

#include <QTest>

#include <algorithm>

// The worksheet's panels against the model's states, and its two pages.
class WorksheetTest : public QObject
{
    Q_OBJECT

private slots:
    void momentsSpreadOverHalfACycle();
    void panelsShowTheModelsStates_data();
    void panelsShowTheModelsStates();
    void pagesHoldTasksThenSolutions();
    void exciterSheetShowsTheBuildUp();
    void pointerSheetAsksForGreen_data();
    void pointerSheetAsksForGreen();
};

namespace {

// Sheets and comparison plots must get the same background, since the exciter test compares whole
// pictures, background included.
constexpr Color Face{239, 239, 239};

// Only for pictures 256 pixels wide, and without a bounds check: an x of 256 would silently read
// the first pixel of the next row.
Color At(const std::vector<Color> &pixels, int x, int y)
{
    return pixels[std::size_t(y) * 256 + std::size_t(x)];
}

// Copies row by row, the order At() expects and the panels use, so the result can be compared with
// a panel by ==, which also demands equal sizes.
std::vector<Color> Pixels(const PlotPicture &picture)
{
    std::vector<Color> pixels;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            pixels.push_back(picture.PixelAt(x, y));
    return pixels;
}

} // namespace

void WorksheetTest::momentsSpreadOverHalfACycle()
{
    // The offsets are the quarters of 43 steps, rounded: 10.75, 21.5 and 32.25 give 11, 22 and 32.
    QCOMPARE(Worksheet::MomentSteps(0, false), (std::array<int, 4>{0, 11, 22, 32}));
    // A later current step shifts all four moments alike: 50 + 11, 50 + 22, 50 + 32.
    QCOMPARE(Worksheet::MomentSteps(50, false), (std::array<int, 4>{50, 61, 72, 82}));
    // While forming, the current step 7 has no influence: the moments are whole multiples of 43,
    // counted from the start of the formation.
    QCOMPARE(Worksheet::MomentSteps(7, true), (std::array<int, 4>{43, 86, 129, 172}));
}

void WorksheetTest::panelsShowTheModelsStates_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("current");
    QTest::newRow("fixed end from step 20") << int(EndType::Fixed) << false << 20;
    QTest::newRow("open end from the start") << int(EndType::Open) << false << 0;
    QTest::newRow("open end forming") << int(EndType::Open) << true << 0;
}

// Each curve's pixel stands where the model puts that column at the
// panel's step; the empty plot has the node lines and no sum, the solved
// one the sum; while forming, the rope ahead of the red front is bare.
void WorksheetTest::panelsShowTheModelsStates()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(int, current);
    const Worksheet sheet(endType, formation, current, Face);
    const auto steps = Worksheet::MomentSteps(current, formation);
    for (int i = 0; i < Worksheet::Moments; ++i) {
        const Worksheet::Panel &panel = sheet.Panels()[std::size_t(i)];
        QCOMPARE(panel.steps, steps[std::size_t(i)]);
        // Zero line at row 50, 256 columns. A new model for each panel, so the steps count from
        // the start and not from the previous panel.
        WaveModel model(50, 256, endType);
        for (int s = 0; s < panel.steps; ++s)
            model.StepForward();
        // The front gains 3 columns a step. At step 43 it stands at 1 + 3 * 42 = 127; at step 86
        // the formula gives exactly 256, so of the four forming panels only the first still has
        // bare rope.
        const int redFront = formation ? std::min(256, 1 + 3 * (panel.steps - 1)) : 256;
        const bool blueAnywhere = !formation || panel.steps > Formation::ArrivalSteps;
        int redSeen = 0, blueSeen = 0;
        for (int x = 1; x < 255; ++x) {
            const int red = model.Table().Row(model.Phase1(), x);
            const int blue = model.Table().Row(model.Phase2(), x);
            // Blue may cover red where the curves meet, so such columns are skipped; the redSeen
            // check after the loop keeps the test from passing with every column skipped.
            if (x < redFront - 1 && At(panel.waves, x, red) != clBlue) {
                QCOMPARE(At(panel.waves, x, red), clRed);
                ++redSeen;
            }
            if (blueAnywhere && formation == false) {
                QCOMPARE(At(panel.waves, x, blue), clBlue);
                ++blueSeen;
            }
            if (!formation) {
                const int sum = model.SumRows(model.Phase1(), model.Phase2())[x];
                QCOMPARE(At(panel.solved, x, sum), clGreen);
            }
            for (int y = 0; y < 100; ++y)
                QVERIFY(At(panel.empty, x, y) != clGreen);
            // Ahead of the front a red pixel is allowed only on row 50, the zero line, where the
            // rope at rest lies. With the front at 256 this never applies.
            if (x >= redFront + 1)
                QVERIFY(At(panel.waves, x, red) != clRed || red == 50);
        }
        QVERIFY(redSeen > 0);
        QCOMPARE(blueSeen > 0, !formation);
        // Row 20 lies well off the zero line at row 50, so black there comes from the vertical
        // node line.
        for (const int line : model.Lines().ForEndType(endType))
            QCOMPARE(At(panel.empty, line, 20), clBlack);
    }
}

void WorksheetTest::pagesHoldTasksThenSolutions()
{
    const Worksheet sheet(EndType::Fixed, false, 0, Face);
    // The subtitle holds <, > and & on purpose: the page is markup, and they must arrive there
    // escaped.
    Worksheet::Texts texts{"Arbeitsblatt", "Zeichne die Summe <rot> & blau", "Lösungen", {"1", "2", "3", "4"},
                           "DejaVu Sans"};
    const std::string tasks = sheet.Page(0, texts);
    const std::string solutions = sheet.Page(1, texts);
    // 595 by 842 points at 72 to the inch: 595 / 72 = 8.26389 and 842 / 72 = 11.6944.
    QVERIFY(tasks.find("width=\"8.26389in\" height=\"11.6944in\"") != std::string::npos); // A4
    QVERIFY(tasks.find("#008000") == std::string::npos);
    QVERIFY(solutions.find("#008000") != std::string::npos);
    QVERIFY(tasks.find("#ff0000") != std::string::npos && tasks.find("#0000ff") != std::string::npos);
    QVERIFY(tasks.find(">Arbeitsblatt<") != std::string::npos);
    QVERIFY(solutions.find(">Lösungen<") != std::string::npos);
    QVERIFY(tasks.find("Summe &lt;rot&gt; &amp; blau") != std::string::npos);
    // The fixed end's node labels under each empty plot.
    for (const char *label : {">3λ/2<", ">λ<", ">λ/2<"}) {
        std::size_t count = 0;
        // The enclosing > and < make each label match whole: ">λ<" is not found in ">λ/2<", nor
        // ">λ/2<" in ">3λ/2<".
        for (std::size_t at = tasks.find(label); at != std::string::npos; at = tasks.find(label, at + 1))
            ++count;
        QCOMPARE(count, std::size_t(Worksheet::Moments));
    }
}

// With the exciter: red's front halfway, blue's halfway back, three round
// trips, then the steady standing wave, each panel the plots' own picture of
// a fresh start stepped there.
void WorksheetTest::exciterSheetShowsTheBuildUp()
{
    // At 5.12 columns a step the rope's 256 columns take 50 steps, a round trip 100. So 25 is half
    // the way out, 75 the whole way and half of the way back, 300 three round trips. 6000 steps
    // are 60 round trips; 0.85^60 is about 0.006 %.
    QCOMPARE(Worksheet::MomentSteps(ExciterChoice{200, 15}), (std::array<int, 4>{25, 75, 300, 6000}));
    // The least damping takes longer to settle: 0.95^90 and 0.98^228 are under 1 %.
    QCOMPARE(Worksheet::MomentSteps(ExciterChoice{215, 5}), (std::array<int, 4>{25, 75, 300, 9000}));
    QCOMPARE(Worksheet::MomentSteps(ExciterChoice{200, 2}), (std::array<int, 4>{25, 75, 300, 22800}));

    const TwoEndsChoice choice{EndType::Open, 3, ExciterChoice{200, 15}};
    // The current step 77 must not show: the panels checked below depend on the exciter's moments
    // alone.
    const Worksheet sheet(EndType::Fixed, false, 77, Face, choice);
    // Gives each column once and in rising order, so front() and back() are the leftmost and
    // rightmost columns with the colour. The picture's outermost pixels are left out.
    const auto columnsWith = [](const std::vector<Color> &pixels, Color color) {
        std::vector<int> columns;
        for (int x = 1; x < 255; ++x)
            for (int y = 1; y < 99; ++y)
                if (At(pixels, x, y) == color) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    // Greatest distance of a green pixel from the zero line at row 50, in rows; 0 if there is no
    // green.
    const auto largestSwing = [](const std::vector<Color> &pixels) {
        int largest = 0;
        for (int x = 1; x < 255; ++x)
            for (int y = 1; y < 99; ++y)
                if (At(pixels, x, y) == clGreen)
                    largest = std::max(largest, std::abs(y - 50));
        return largest;
    };
    WavePlots plots({256, 100}, {256, 100}, Face, EndType::Fixed);
    // Both plots count as painted before the first step, so that each frame clears its plot and
    // the picture compared holds one moment only.
    plots.Painted(plots.Upper());
    plots.Painted(plots.Lower());
    plots.SetTwoEnds(choice, true, EndType::Fixed);
    // Runs on across the panels: the plots take 25 steps, then 50, 225 and 5700 more. This needs
    // the moments in rising order.
    int steps = 0;
    for (int i = 0; i < Worksheet::Moments; ++i) {
        const Worksheet::Panel &panel = sheet.Panels()[std::size_t(i)];
        QCOMPARE(panel.steps, Worksheet::MomentSteps(*choice.exciter)[std::size_t(i)]);
        for (; steps < panel.steps; ++steps)
            plots.StepForward(true, EndType::Fixed);
        QVERIFY(panel.waves == Pixels(plots.Upper()));
        QVERIFY(panel.solved == Pixels(plots.Lower()));
        for (int y = 1; y < 99; ++y)
            QVERIFY(At(panel.empty, 128, y) != clGreen);
        const std::vector<int> red = columnsWith(panel.waves, clRed);
        const std::vector<int> blue = columnsWith(panel.waves, clBlue);
        if (i == 0) {
            // 25 steps of 5.12 columns: the front at 128, the rope at rest beyond.
            QVERIFY(!red.empty() && red.front() == 1 && red.back() >= 120 && red.back() <= 130);
            QVERIFY(blue.empty());
        } else if (i == 1) {
            // Red everywhere, where blue does not lie over it.
            QVERIFY2(red.size() >= 120 && red.front() == 1, qPrintable(QString::number(red.size())));
            QVERIFY(!blue.empty() && blue.back() == 254 && blue.front() >= 124 && blue.front() <= 134);
        }
    }
    // At f2 the steady standing wave reaches twice a wave's amplitude, far
    // beyond the first round trips.
    QVERIFY(largestSwing(sheet.Panels()[3].solved) >= 44);
    // The upper bound shows that the wave has really built up: panels all drawn in the steady
    // state would pass the check before, but not this one.
    QVERIFY(largestSwing(sheet.Panels()[1].solved) < 30);
}

void WorksheetTest::pointerSheetAsksForGreen_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("leftEnd"); // -1 for "Ein Ende"
    QTest::addColumn<int>("mode");
    QTest::newRow("Ein Ende, fixed, step 9") << int(EndType::Fixed) << 9 << -1 << 0;
    QTest::newRow("Ein Ende, open, step 30") << int(EndType::Open) << 30 << -1 << 0;
    // With two ends, endType is the right end and leftEnd the left one, in the order of the row's
    // name. For "Ein Ende" the mode is not used.
    QTest::newRow("Zwei Enden fixed-fixed n=1") << int(EndType::Fixed) << 13 << int(EndType::Fixed) << 1;
    QTest::newRow("Zwei Enden open-fixed n=3") << int(EndType::Fixed) << 40 << int(EndType::Open) << 3;
}

// "Zeiger": at each of the five points the task's diagram has red and blue
// on the point's rows and no green, the solution's adds the green pointer
// to blue's tip; green appears on the solutions' page only.
void WorksheetTest::pointerSheetAsksForGreen()
{
    QFETCH(int, endType);
    QFETCH(int, current);
    QFETCH(int, leftEnd);
    QFETCH(int, mode);
    const std::optional<TwoEndsChoice> twoEnds =
        leftEnd < 0 ? std::nullopt : std::optional<TwoEndsChoice>(TwoEndsChoice{leftEnd, mode});
    const Worksheet sheet = Worksheet::Pointers(endType, false, current, Face, twoEnds);
    QVERIFY(sheet.PointerVariant());
    QCOMPARE(sheet.Panels()[0].steps, current);
    WavePlots plots({256, 100}, {256, 100}, Face, endType);
    // Chosen before stepping, so that all the current steps run in the experiment whose pointers
    // are compared.
    if (twoEnds)
        plots.SetTwoEnds(twoEnds, true, endType);
    for (int i = 0; i < current; ++i)
        plots.StepForward(true, endType);
    const int mid = plots.CurrentExperiment().MidRow();
    const int size = sheet.DiagramSize();
    int previous = -1;
    for (const Worksheet::PointerPanel &point : sheet.PointerPanels()) {
        // Starting from -1 admits column 0 for the first point; after that the columns must rise
        // strictly, so no point appears twice.
        QVERIFY(point.column > previous && point.column < 256);
        previous = point.column;
        const Experiment::Pointers at = plots.PointersAt(point.column);
        // Both pointers are dereferenced below; a failed QVERIFY leaves the function before that.
        QVERIFY(at.red && at.blue);
        // At() does not fit here, because a diagram's rows are size pixels long, not 256.
        const auto pixel = [size](const std::vector<Color> &pixels, Point p) {
            return pixels[std::size_t(p.y) * std::size_t(size) + std::size_t(p.x)];
        };
        // Red starts in the middle column on the zero line, blue at red's tip. Rows count
        // downwards, so an upward dy is subtracted: red (3, 10) and blue (-2, 5) put blue's tip 1
        // right of the middle and 15 rows above the zero line.
        const Point redTip{size / 2 + at.red->dx, mid - at.red->dy};
        const Point blueTip{redTip.x + at.blue->dx, redTip.y - at.blue->dy};
        // Blue starts on red's tip.
        QVERIFY(pixel(point.task, redTip) == clRed || pixel(point.task, redTip) == clBlue);
        QCOMPARE(pixel(point.task, blueTip), clBlue);
        // The sum of both pointers ends at the same pixel, and green has to lie on top of blue
        // there.
        QCOMPARE(pixel(point.solved, blueTip), clGreen);
        QVERIFY(std::none_of(point.task.begin(), point.task.end(), [](Color c) { return c == clGreen; }));
        // Where the pictures differ, only green was added.
        for (std::size_t i = 0; i < point.task.size(); ++i)
            QVERIFY(point.task[i] == point.solved[i] || point.solved[i] == clGreen);
    }
    Worksheet::Texts texts;
    texts.title = "Zeiger";
    texts.solutionsTitle = "Lösungen";
    const std::string tasks = sheet.Page(0, texts);
    const std::string solutions = sheet.Page(1, texts);
    QVERIFY(tasks.find("#008000") == std::string::npos);
    QVERIFY(solutions.find("#008000") != std::string::npos);
    for (const char *number : {">1<", ">2<", ">3<", ">4<", ">5<"})
        QVERIFY(tasks.find(number) != std::string::npos && solutions.find(number) != std::string::npos);
}

// Runs without an application object, which suffices because the pictures are plain colour vectors
// and the pages strings.
QTEST_APPLESS_MAIN(WorksheetTest)
#include "worksheettest.moc"
