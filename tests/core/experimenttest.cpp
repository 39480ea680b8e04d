#include "endtype.h"
#include "formation.h"
#include "oneend.h"
#include "wavemodel.h"

#include <QTest>

#include <algorithm>
#include <vector>

// "Ein Ende" as the plots ask for it: its rows at a moment are the model's,
// a moment some steps back is the state those steps gave, and a step back
// undoes a step, down to the rope at rest.
class ExperimentTest : public QObject
{
    Q_OBJECT

private slots:
    void oneEndStepsThroughItsCycles_data();
    void oneEndStepsThroughItsCycles();
};

namespace {

struct Shown
{
    Experiment::Rows red;
    Experiment::Rows blue;
    Experiment::Rows sum;
    Experiment::Fronts fronts;

    bool operator==(const Shown &) const = default;
};

Shown ShownAt(const Experiment &experiment, int stepsBack)
{
    const Experiment::Moment moment{stepsBack, 0};
    return {experiment.RedRows(moment), experiment.BlueRows(moment), experiment.SumRows(moment),
            experiment.FrontsAt(moment)};
}

bool AtRest(const Shown &shown, int mid)
{
    const auto flat = [mid](const Experiment::Rows &rows) {
        return std::all_of(rows.begin(), rows.end(), [mid](int row) { return row == mid; });
    };
    return flat(shown.red) && flat(shown.blue) && flat(shown.sum);
}

} // namespace

void ExperimentTest::oneEndStepsThroughItsCycles_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("fromRest");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("steps");

    // Beyond the formation's counted steps, so its count wraps round a cycle.
    const int many = Formation::CountedSteps + 56;
    QTest::newRow("fixed end, endless waves") << int(EndType::Fixed) << false << 100 << 3 * WaveModel::CycleSteps;
    QTest::newRow("open end, endless waves") << int(EndType::Open) << false << 100 << 3 * WaveModel::CycleSteps;
    QTest::newRow("fixed end, from rest") << int(EndType::Fixed) << true << 100 << many;
    QTest::newRow("open end, from rest") << int(EndType::Open) << true << 100 << many;
    QTest::newRow("open end, from rest, taller plot") << int(EndType::Open) << true << 147 << many;
}

void ExperimentTest::oneEndStepsThroughItsCycles()
{
    QFETCH(int, endType);
    QFETCH(bool, fromRest);
    QFETCH(int, height);
    QFETCH(int, steps);

    const int mid = height / 2;
    OneEnd oneEnd(mid, 256, endType);
    oneEnd.Start(endType, fromRest);
    WaveModel reference(mid, 256, endType);
    QCOMPARE(oneEnd.CanStepBack(), !fromRest);
    if (fromRest)
        QVERIFY(AtRest(ShownAt(oneEnd, 0), mid));

    // Once the waves are everywhere, the rows are the model's own.
    const auto formed = [&](int step) { return !fromRest || step >= Formation::CompleteSteps; };
    std::vector<Shown> history{ShownAt(oneEnd, 0)};
    for (int step = 1; step <= steps; ++step) {
        oneEnd.StepForward();
        reference.StepForward();
        const Shown now = ShownAt(oneEnd, 0);
        history.push_back(now);
        QCOMPARE(oneEnd.StepsInCycle(), step % oneEnd.CycleSteps());
        if (formed(step)) {
            QCOMPARE(now.fronts, Experiment::Everywhere);
            QVERIFY(now.red == reference.Table().Rows(reference.Phase1()));
            QVERIFY(now.blue == reference.Table().Rows(reference.Phase2()));
            QVERIFY(now.sum == reference.SumRows(reference.Phase1(), reference.Phase2()));
        }
        if (step >= oneEnd.CycleSteps() && formed(step - oneEnd.CycleSteps()))
            QVERIFY2(now == history[std::size_t(step - oneEnd.CycleSteps())], "a cycle on, the same state");
        // A moment back is the state those steps gave; before rest, the rope at rest.
        for (int back = 1; back < oneEnd.CycleSteps(); ++back) {
            const Shown then = ShownAt(oneEnd, back);
            const int column = (back * 37) % Experiment::Columns;
            const Experiment::ColumnRows rows = oneEnd.RowsAt({back, 0}, column);
            QVERIFY2(rows.red == then.red[std::size_t(column)] && rows.blue == then.blue[std::size_t(column)],
                     qPrintable(QString("step %1, %2 back, column %3").arg(step).arg(back).arg(column)));
            if (back <= step)
                QVERIFY2(then == history[std::size_t(step - back)], qPrintable(QString("step %1, %2 back").arg(step).arg(back)));
            else if (fromRest)
                QVERIFY2(AtRest(then, mid), qPrintable(QString("step %1, %2 back").arg(step).arg(back)));
        }
    }

    // Back again: from rest as far as the count since rest, which a cycle of
    // equal states may have shortened; the endless waves all the way.
    int counted = fromRest ? oneEnd.StepsSinceRest().value_or(-1) : steps;
    QVERIFY(counted > 0 && counted <= steps);
    while (counted > 0) {
        QVERIFY(oneEnd.CanStepBack());
        oneEnd.StepBack();
        --counted;
        QVERIFY2(ShownAt(oneEnd, 0) == history[std::size_t(counted)], qPrintable(QString("back at %1").arg(counted)));
    }
    QCOMPARE(oneEnd.CanStepBack(), !fromRest);
    QCOMPARE(oneEnd.StepsInCycle(), 0);
}

QTEST_APPLESS_MAIN(ExperimentTest)
#include "experimenttest.moc"
