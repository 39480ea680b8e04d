/*
 * Builds the plots without a window, switches them to two ends and back, and checks the sentences
 * made from them. The mode is read from the plots and handed to PlotDescription together with the
 * experiment and the right end.
 */
#include "endtype.h"
#include "plotdescription.h"
#include "waveplots.h"

#include <QTest>

// In "Zwei Enden" a screen reader hears both ends and the mode with its
// numbers, and the node lines in the mode's wavelengths; "Ein Ende" is
// described as it always was.
class ModeDescriptionTest : public QObject
{
    Q_OBJECT

private slots:
    void describesTheMode_data();
    void describesTheMode();
};

void ModeDescriptionTest::describesTheMode_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("mode");
    // Compared as the beginning of the text, while the lower one may stand anywhere in it.
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("fundamental, fixed ends")
        << int(EndType::Fixed) << int(EndType::Fixed) << 1
        << "Zwei Enden, links fest, rechts fest: Grundschwingung: f\u2081 = 1 \u00b7 f\u2081, L = 1 \u00b7 \u03bb/2."
        << "Summe beider Wellen: die stehende Welle der Grundschwingung. Zwei Enden, links fest, rechts fest. "
           "0 Schritte seit dem Start, 0 % eines Umlaufs von 100 Schritten.";
    // Three half wavelengths fit, so the nodes inside lie at 1/2 and 1; the one at 3/2 is the left
    // end itself.
    QTest::newRow("third mode, fixed ends: two nodes inside")
        << int(EndType::Fixed) << int(EndType::Fixed) << 3
        << "Zwei Enden, links fest, rechts fest: 2. Oberschwingung: f\u2083 = 3 \u00b7 f\u2081, L = 3 \u00b7 \u03bb/2."
        << "Knoten bei 1/2 und 1 Wellenlängen vom Ende.";
    // With unlike ends mode n has 2n - 1 quarters, so the third has 5.
    QTest::newRow("fixed and open: odd quarters")
        << int(EndType::Fixed) << int(EndType::Open) << 3
        << "Zwei Enden, links fest, rechts offen: 2. Oberschwingung: f\u2083 = 5 \u00b7 f\u2081, L = 5 \u00b7 \u03bb/4."
        << "Knoten bei 1/4 und 3/4 Wellenlängen vom Ende.";
}

void ModeDescriptionTest::describesTheMode()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, mode);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    WavePlots plots({256, 145}, {256, 105}, Color{239, 239, 239}, right);
    // Taken before two ends are set, as the wording to return to.
    const QString oneEndUpper = PlotDescription::Upper(plots.CurrentExperiment(), right);
    plots.SetTwoEnds(TwoEndsChoice{left, mode}, true, right);
    const auto shown = plots.Mode(right);
    QVERIFY(shown);
    const QString upperText = PlotDescription::Upper(plots.CurrentExperiment(), right, {}, shown);
    const QString lowerText = PlotDescription::Lower(plots.CurrentExperiment(), right, true, {}, shown);
    QVERIFY2(upperText.startsWith(upper), qPrintable(upperText));
    QVERIFY2(lowerText.contains(lower), qPrintable(lowerText));
    // Back in "Ein Ende", its own words.
    plots.SetTwoEnds(std::nullopt, true, right);
    // The mode is asked for again, as the earlier one belongs to two ends.
    QCOMPARE(PlotDescription::Upper(plots.CurrentExperiment(), right, {}, plots.Mode(right)), oneEndUpper);
}

QTEST_MAIN(ModeDescriptionTest)
#include "modedescriptiontest.moc"
