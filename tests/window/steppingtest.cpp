/*
 * Clicks the form's step buttons and holds each result against an expectation worked out apart
 * from the form: the two phases, and both plots as ExpectedPicture has them for those phases. Each
 * test function takes its rows from the matching _data function and builds a fresh form per row,
 * so no phase or switch carries over. An empty string from the picture check means the plots
 * match.
 */
#include "expectedpicture.h"
#include "formfixture.h"
#include "tform1.h"

#include <QTest>

// ">" and "<": one step per click, and after every step the plots show
// exactly the picture of the new phases.
class SteppingTest : public QObject
{
    Q_OBJECT

private slots:
    void oneStepFromStart_data();
    void oneStepFromStart();
    void fullCycleComesBackToStart_data();
    void fullCycleComesBackToStart();
    void nodeLinesStayAcrossSteps_data();
    void nodeLinesStayAcrossSteps();
};

namespace {

using Picture = ExpectedPicture;
using Phases = std::pair<int, int>;

} // namespace

void SteppingTest::oneStepFromStart_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("phase1");
    QTest::addColumn<int>("phase2");
    // Red is the first phase, blue the second. A forward step takes red down past 0, which lands
    // on 255 and not on 253, and blue up to 3; a backward step swaps the two.
    QTest::newRow("forward: red wraps below 0 to 255") << 1 << 255 << 3;
    QTest::newRow("backward: blue wraps below 0 to 255") << -1 << 3 << 255;
}

void SteppingTest::oneStepFromStart()
{
    QFETCH(int, steps);
    QFETCH(int, phase1);
    QFETCH(int, phase2);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));

    FormFixture::ClickSteps(form, steps);
    QCOMPARE(FormFixture::Phases(form), std::make_pair(phase1, phase2));
    const QString differs = FormFixture::CheckPlots(form, Picture(phase1, phase2, false, 0, TForm1::FaceColor()));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // The two waves have parted, so red shows again.
    QVERIFY(FormFixture::Count(form.PaintBox1->Image(), Picture::Red) > 0);
}

void SteppingTest::fullCycleComesBackToStart_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("endType");
    QTest::newRow("forward, fixed end") << 1 << 0;
    QTest::newRow("backward, fixed end") << -1 << 0;
    QTest::newRow("forward, open end") << 1 << 1;
    QTest::newRow("backward, open end") << -1 << 1;
}

void SteppingTest::fullCycleComesBackToStart()
{
    QFETCH(int, direction);
    QFETCH(int, endType);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType == 1)
        FormFixture::ClickEndType(form, 1);
    const Phases start = FormFixture::Phases(form);
    // Choosing the open end puts the second phase at 63, so its cycle is counted from there.
    QCOMPARE(start, std::make_pair(0, endType == 1 ? 63 : 0));
    const QImage startUpper = form.PaintBox1->Image();
    const QImage startLower = form.PaintBox2->Image();

    Phases expected = start;
    // The values 0, 3, 6 up to 255 number 86, so phases that move by 3 and wrap between 0 and 255
    // are back after 86 steps; 63 is one of these values too.
    for (int step = 1; step <= 86; ++step) {
        FormFixture::ClickSteps(form, direction);
        // Advances from its own last value, not from the form's, so it stays an independent count.
        expected = direction > 0 ? Picture::StepForward(expected) : Picture::StepBackward(expected);
        QCOMPARE(FormFixture::Phases(form), expected);
        const QString differs =
            FormFixture::CheckPlots(form, Picture(expected.first, expected.second, false, endType, TForm1::FaceColor()));
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + differs));
        // Without this a shorter cycle would pass: one of 43 steps is also back after 86. Step 86
        // is left out because equality is required there.
        if (step < 86)
            QVERIFY2(expected != start, qPrintable(QStringLiteral("back at the start after %1 steps").arg(step)));
    }
    QCOMPARE(FormFixture::Phases(form), start);
    QCOMPARE(form.PaintBox1->Image(), startUpper);
    QCOMPARE(form.PaintBox2->Image(), startLower);
}

void SteppingTest::nodeLinesStayAcrossSteps_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("direction");
    QTest::newRow("fixed end, forward") << 0 << 1;
    QTest::newRow("open end, backward") << 1 << -1;
}

void SteppingTest::nodeLinesStayAcrossSteps()
{
    QFETCH(int, endType);
    QFETCH(int, direction);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType == 1)
        FormFixture::ClickEndType(form, 1);
    FormFixture::ClickGitter(form);
    QVERIFY(form.Gitter->isChecked());

    // Read after the end type is set, since that click changes the phases the steps start from.
    Phases expected = FormFixture::Phases(form);
    for (int step = 1; step <= 5; ++step) {
        FormFixture::ClickSteps(form, direction);
        expected = direction > 0 ? Picture::StepForward(expected) : Picture::StepBackward(expected);
        QCOMPARE(FormFixture::Phases(form), expected);
        const QString differs =
            FormFixture::CheckPlots(form, Picture(expected.first, expected.second, true, endType, TForm1::FaceColor()));
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + differs));
    }
}

QTEST_MAIN(SteppingTest)
#include "steppingtest.moc"
