#include "endtype.h"
#include "exciterchoice.h"
#include "formation.h"
#include "lessonview.h"
#include "wavemodel.h"
#include "twoends.h"
#include "waveplots.h"

#include <QTest>

#include <random>
#include <string>

Q_DECLARE_METATYPE(LessonView)
Q_DECLARE_METATYPE(TwoEndsChoice)

// The view text is the first text the program reads from outside: every
// view survives writing and reading back, and anything else read gives a
// view inside the ranges, never an error.
class LessonViewTest : public QObject
{
    Q_OBJECT

private slots:
    void viewsSurviveTheRoundTrip_data();
    void viewsSurviveTheRoundTrip();
    void strictReading_data();
    void strictReading();
    void hostileTextsGiveViewsInRange();
    void shownViewOpensTheWavesSeen_data();
    void shownViewOpensTheWavesSeen();
    void shownExciterOpensTheRopeSeen_data();
    void shownExciterOpensTheRopeSeen();
};

namespace {

LessonView With(void (*change)(LessonView &))
{
    LessonView view;
    change(view);
    return view;
}

bool InRange(const LessonView &view)
{
    const std::optional<ExciterChoice> exciter = view.twoEnds ? view.twoEnds->exciter : std::nullopt;
    const int steps = exciter          ? LessonView::ExciterSteps
                      : view.formation ? Formation::CountedSteps
                      : view.twoEnds ? TwoEnds::CycleStepsOf(Eigenmode(view.twoEnds->leftEnd, view.endType, 1))
                                     : WaveModel::CycleSteps;
    // The driven left end is fixed: the ends in effect set the frequency's range.
    if (exciter
        && (exciter->frequency < 20 || exciter->frequency > (view.endType == EndType::Fixed ? 650 : 1150)
            || exciter->damping < 2 || exciter->damping > 30))
        return false;
    if (view.twoEnds
        && (view.formation || (view.twoEnds->leftEnd != EndType::Fixed && view.twoEnds->leftEnd != EndType::Open)
            || view.twoEnds->mode < 1 || view.twoEnds->mode > Eigenmode::MaxMode))
        return false;
    return (view.endType == EndType::Fixed || view.endType == EndType::Open) && view.steps >= 0
           && view.steps < steps && (view.tempo == 1 || view.tempo == 4 || view.tempo == 10)
           && (!view.probe || (*view.probe >= 0 && *view.probe < 256));
}

// A text after a few random edits: a character put in, a few taken out, or
// a piece of the good text put in.
std::string Mutated(std::string text, const std::string &good, std::mt19937 &random)
{
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789=;/-+% \x01\xff\xc3\xbc";
    const int edits = int(random() % 12);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 3) {
        case 0:
            text.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
        case 1:
            if (at < text.size())
                text.erase(at, 1 + random() % 4);
            break;
        default:
            text.insert(at, good.substr(random() % good.size(), random() % 12));
        }
    }
    return text;
}

} // namespace

void LessonViewTest::viewsSurviveTheRoundTrip_data()
{
    QTest::addColumn<LessonView>("view");
    QTest::addColumn<QString>("text");
    QTest::newRow("the defaults are empty") << LessonView{} << "";
    QTest::newRow("a prepared lesson") << With([](LessonView &v) {
        v.strip = true;
        v.endType = EndType::Open;
        v.grid = true;
        v.tempo = 10;
        v.steps = 12;
    }) << "unterricht;ende=offen;schritt=12;gitter;tempo=1/10";
    QTest::newRow("every box turned") << With([](LessonView &v) {
        v.options = {false, false, false, true, true, true};
    }) << "rot=aus;blau=aus;summe=aus;unten;einhuellende;spur";
    QTest::newRow("formation late, with the point") << With([](LessonView &v) {
        v.formation = true;
        v.steps = Formation::CountedSteps - 1;
        v.probe = 0;
        v.tempo = 4;
    }) << "aufbau;schritt=343;tempo=1/4;messpunkt=0";
    QTest::newRow("last step of a cycle, last column") << With([](LessonView &v) {
        v.steps = WaveModel::CycleSteps - 1;
        v.probe = 255;
    }) << "schritt=85;messpunkt=255";
    QTest::newRow("two ends, a mode, late in the longer cycle") << With([](LessonView &v) {
        v.strip = true;
        v.twoEnds = TwoEndsChoice{EndType::Fixed, 3};
        v.endType = EndType::Open;
        v.steps = 199;
        v.grid = true;
    }) << "unterricht;enden=fest-offen;mode=3;schritt=199;gitter";
    QTest::newRow("two ends, the fundamental") << With([](LessonView &v) {
        v.twoEnds = TwoEndsChoice{EndType::Open, 1};
        v.endType = EndType::Open;
    }) << "enden=offen-offen";
    QTest::newRow("exciter at its defaults") << With([](LessonView &v) {
        v.twoEnds = TwoEndsChoice{EndType::Fixed, 1, ExciterChoice{}};
    }) << "enden=fest-fest;erreger";
    QTest::newRow("exciter off resonance, least damping, late") << With([](LessonView &v) {
        v.strip = true;
        v.twoEnds = TwoEndsChoice{EndType::Open, 2, ExciterChoice{215, 2}};
        v.endType = EndType::Open;
        v.steps = 9999;
    }) << "unterricht;enden=offen-offen;mode=2;erreger;frequenz=2.15;daempfung=2;schritt=9999";
    QTest::newRow("exciter at the top of unequal ends, most damping") << With([](LessonView &v) {
        v.twoEnds = TwoEndsChoice{EndType::Fixed, 1, ExciterChoice{1150, 30}};
        v.endType = EndType::Open;
        v.probe = 7;
    }) << "enden=fest-offen;erreger;frequenz=11.50;daempfung=30;messpunkt=7";
    QTest::newRow("exciter at the bottom") << With([](LessonView &v) {
        v.twoEnds = TwoEndsChoice{EndType::Fixed, 1, ExciterChoice{20, 15}};
        v.steps = 5;
    }) << "enden=fest-fest;erreger;frequenz=0.20;schritt=5";
    QTest::newRow("pointers at the point in two ends") << With([](LessonView &v) {
        v.strip = true;
        v.twoEnds = TwoEndsChoice{EndType::Fixed, 2};
        v.pointers = true;
        v.tempo = 4;
        v.probe = 64;
    }) << "unterricht;enden=fest-fest;mode=2;zeiger;tempo=1/4;messpunkt=64";
}

void LessonViewTest::viewsSurviveTheRoundTrip()
{
    QFETCH(LessonView, view);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(view.Text()), text);
    QCOMPARE(LessonView::Parse(view.Text()), view);
}

void LessonViewTest::strictReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read"); // the view read, written back
    QTest::newRow("order does not matter") << "gitter;ende=offen;unterricht" << "unterricht;ende=offen;gitter";
    QTest::newRow("empty parts") << ";;gitter;;" << "gitter";
    QTest::newRow("pointers: a flag, not a value, once") << "zeiger=an;gitter" << "gitter";
    QTest::newRow("pointers: repeated") << "zeiger;spur;zeiger" << "spur";
    QTest::newRow("unknown parts") << "gitter;farbe=lila;xyz" << "gitter";
    QTest::newRow("a repeated part counts for none") << "ende=offen;ende=offen;gitter" << "gitter";
    QTest::newRow("a repeated flag too") << "gitter;gitter" << "";
    QTest::newRow("steps of a formation need it") << "schritt=200" << "";
    QTest::newRow("steps past a cycle") << "schritt=86" << "";
    QTest::newRow("negative, signed, leading zero") << "schritt=-1;messpunkt=+5;schritt=07" << "";
    QTest::newRow("leading zero alone") << "schritt=012" << "";
    QTest::newRow("column past the plot") << "messpunkt=256" << "";
    QTest::newRow("huge number") << "messpunkt=99999999999999999999" << "";
    QTest::newRow("flag with a value") << "gitter=ja;unterricht=1" << "";
    QTest::newRow("value missing") << "ende;ende=" << "";
    QTest::newRow("wrong case") << "Gitter;ENDE=offen" << "";
    QTest::newRow("unknown end") << "ende=lose" << "";
    QTest::newRow("unknown tempo") << "tempo=1/3;tempo=2" << "";
    QTest::newRow("tempo 1 is the default") << "tempo=1" << "";
    QTest::newRow("box values other than an and aus") << "rot=nein;blau=aus" << "blau=aus";
    QTest::newRow("boxes on by default may say so") << "rot=an" << "";
    QTest::newRow("spaces are not trimmed") << " gitter;ende = offen" << "";
    QTest::newRow("percent encoding is not decoded") << "ende%3Doffen" << "";
    QTest::newRow("ends: both named, known") << "enden=offen;enden=fest-lose;mode=2" << "";
    QTest::newRow("ends: three, or a space") << "enden=fest-fest-fest" << "";
    QTest::newRow("ends: set the end, over ende") << "ende=offen;enden=offen-fest" << "enden=offen-fest";
    QTest::newRow("mode: only with two ends") << "mode=3" << "";
    QTest::newRow("mode: out of range") << "enden=fest-fest;mode=7;mode=0" << "enden=fest-fest";
    QTest::newRow("mode: seven") << "enden=fest-fest;mode=7" << "enden=fest-fest";
    QTest::newRow("mode: leading zero") << "enden=fest-fest;mode=03" << "enden=fest-fest";
    QTest::newRow("two ends do not form") << "enden=fest-fest;aufbau;schritt=120" << "enden=fest-fest";
    QTest::newRow("steps of the longer cycle need unequal ends")
        << "enden=fest-fest;schritt=150" << "enden=fest-fest";
    QTest::newRow("a NUL inside") << QStringLiteral("gitter%1;ende=offen").arg(QChar(0)) << "ende=offen";
    QTest::newRow("exciter: only with two ends") << "erreger;frequenz=3.00;daempfung=5" << "";
    QTest::newRow("exciter: frequency and damping need it")
        << "enden=fest-fest;frequenz=3.00;daempfung=5" << "enden=fest-fest";
    QTest::newRow("exciter: a flag, not a value") << "enden=fest-fest;erreger=an" << "enden=fest-fest";
    QTest::newRow("exciter: past the equal ends' range")
        << "enden=fest-fest;erreger;frequenz=6.51" << "enden=fest-fest;erreger";
    QTest::newRow("exciter: in the unequal ends' range")
        << "enden=fest-offen;erreger;frequenz=6.51" << "enden=fest-offen;erreger;frequenz=6.51";
    QTest::newRow("exciter: the driven end counts as fixed")
        << "enden=offen-offen;erreger;frequenz=7.00" << "enden=offen-offen;erreger;frequenz=7.00";
    QTest::newRow("exciter: so fixed against fixed is equal")
        << "enden=offen-fest;erreger;frequenz=7.00" << "enden=offen-fest;erreger";
    QTest::newRow("exciter: below the range") << "enden=fest-fest;erreger;frequenz=0.19" << "enden=fest-fest;erreger";
    // Frequencies written otherwise than with '.' and two decimals.
    for (const char *frequency : {"2.0", "2", "2,50", "02.50", "2.500", "+2.50", ".50", "2.5x", "1e2.00", "2.-5"})
        QTest::addRow("exciter: frequency %s", frequency)
            << QStringLiteral("enden=fest-fest;erreger;frequenz=%1").arg(QLatin1String(frequency))
            << "enden=fest-fest;erreger";
    for (const char *damping : {"1", "31", "05", "-5", "15.0"})
        QTest::addRow("exciter: damping %s", damping)
            << QStringLiteral("enden=fest-fest;erreger;daempfung=%1").arg(QLatin1String(damping))
            << "enden=fest-fest;erreger";
    QTest::newRow("exciter: the default damping is not written")
        << "enden=fest-fest;erreger;daempfung=15;frequenz=2.00" << "enden=fest-fest;erreger";
    QTest::newRow("exciter: steps from rest, four digits")
        << "enden=fest-fest;erreger;schritt=9999" << "enden=fest-fest;erreger;schritt=9999";
    QTest::newRow("exciter: five digits are too many")
        << "enden=fest-fest;erreger;schritt=10000" << "enden=fest-fest;erreger";
    QTest::newRow("exciter: steps with a leading zero")
        << "enden=fest-fest;erreger;schritt=0150" << "enden=fest-fest;erreger";
    QTest::newRow("four digits need the exciter") << "enden=fest-offen;schritt=1500" << "enden=fest-offen";
    QTest::newRow("exciter: no formation") << "enden=fest-fest;erreger;aufbau" << "enden=fest-fest;erreger";
}

void LessonViewTest::strictReading()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    const std::string bytes = text.toStdString();
    QCOMPARE(QString::fromStdString(LessonView::Parse(bytes).Text()), read);
}

// Long texts are cut to whole parts; random and mutated texts, also in the
// sanitizer build, give views in range that read back as themselves.
void LessonViewTest::hostileTextsGiveViewsInRange()
{
    const std::string good = "unterricht;ende=offen;gitter;tempo=1/10;schritt=12;messpunkt=160";
    std::string longText = good;
    while (longText.size() < 100000)
        longText += ";xxxxxxxx";
    QCOMPARE(LessonView::Parse(longText), LessonView::Parse(good));
    // A part split by the cut is dropped, not read in half.
    std::string cut(LessonView::MaxLength - 12, 'x');
    cut += ";messpunkt=123";
    QVERIFY(!LessonView::Parse(cut).probe);
    QCOMPARE(LessonView::Parse(std::string(LessonView::MaxLength, ';') + "gitter"), LessonView{});

    std::mt19937 random(20261215);
    // "Ein Ende"'s parts, then those of "Zwei Enden", with its exciter too.
    const std::string twoEnds = "unterricht;enden=offen-fest;mode=5;gitter;schritt=150;messpunkt=20";
    const std::string driven = "unterricht;enden=fest-offen;erreger;frequenz=10.15;daempfung=4;schritt=2300";
    for (const std::string &base : {good, twoEnds, driven}) {
        for (int round = 0; round < 20000; ++round) {
            const std::string text = Mutated(round % 2 ? base : std::string(), base, random);
            const LessonView view = LessonView::Parse(text);
            QVERIFY2(InRange(view), text.c_str());
            QVERIFY2(LessonView::Parse(view.Text()) == view, text.c_str());
        }
    }
}

namespace {

WavePlots Plots(int endType)
{
    return WavePlots({256, 100}, {256, 100}, Color{239, 239, 239}, endType);
}

} // namespace

void LessonViewTest::shownViewOpensTheWavesSeen_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("steps"); // backward where negative
    QTest::addColumn<QString>("text");
    QTest::newRow("plain, some steps") << int(EndType::Fixed) << false << false << 17 << "schritt=17";
    QTest::newRow("plain, back past the start") << int(EndType::Open) << false << false << -3
                                                << "ende=offen;schritt=83";
    QTest::newRow("forming with the strip") << int(EndType::Open) << true << true << 120
                                            << "unterricht;ende=offen;aufbau;schritt=120";
    // The strip hidden, "aufbau" is not in the text, so neither are its
    // steps: counted from rest, 120 would be out of range and open step 0.
    QTest::newRow("forming under a hidden strip") << int(EndType::Open) << false << true << 120
                                                  << "ende=offen;schritt=34";
    QTest::newRow("formed under a hidden strip") << int(EndType::Fixed) << false << true << 200 << "schritt=28";
    QTest::newRow("forming under a hidden strip, early") << int(EndType::Fixed) << false << true << 43
                                                         << "schritt=43";
}

// The text of what the plots show, opened as both shells open it, gives the
// same waves: the same phases, and the same picture wherever the waves are
// everywhere in both.
void LessonViewTest::shownViewOpensTheWavesSeen()
{
    QFETCH(int, endType);
    QFETCH(bool, strip);
    QFETCH(bool, formation);
    QFETCH(int, steps);
    QFETCH(QString, text);
    WavePlots seen = Plots(endType);
    seen.SetFormation(formation, true, endType);
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0)
            seen.StepForward(true, endType);
        else
            seen.StepBackward(true, endType);
    }
    const std::string shown = LessonView::Shown(seen, strip, true, endType).Text();
    QCOMPARE(QString::fromStdString(shown), text.isEmpty() ? QStringLiteral("gitter") : text + QStringLiteral(";gitter"));

    const LessonView view = LessonView::Parse(shown);
    WavePlots opened = Plots(view.endType);
    opened.SetFormation(view.strip && view.formation, view.grid, view.endType);
    for (int i = 0; i < view.steps; ++i)
        opened.StepForward(view.grid, view.endType);
    QCOMPARE(opened.Model().Phase1(), seen.Model().Phase1());
    QCOMPARE(opened.Model().Phase2(), seen.Model().Phase2());
    const bool everywhere = !seen.FormationOn() || seen.FormationSteps() >= Formation::CompleteSteps;
    if (everywhere || opened.FormationOn()) {
        QVERIFY(opened.ShownRows1() == seen.ShownRows1());
        QVERIFY(opened.ShownRows2() == seen.ShownRows2());
    }
}

void LessonViewTest::shownExciterOpensTheRopeSeen_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<TwoEndsChoice>("choice");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed ends at resonance")
        << int(EndType::Fixed) << TwoEndsChoice{EndType::Fixed, 1, ExciterChoice{}} << 230 << 0
        << "unterricht;enden=fest-fest;erreger;schritt=230";
    QTest::newRow("off resonance, stepped back")
        << int(EndType::Open) << TwoEndsChoice{EndType::Open, 2, ExciterChoice{215, 4}} << 120 << 20
        << "unterricht;enden=offen-offen;mode=2;erreger;frequenz=2.15;daempfung=4;schritt=100";
    QTest::newRow("back to rest and no further")
        << int(EndType::Open) << TwoEndsChoice{EndType::Fixed, 1, ExciterChoice{100, 30}} << 5 << 9
        << "unterricht;enden=fest-offen;erreger;frequenz=1.00;daempfung=30";
}

// With the exciter the text counts the steps from rest, and opened it gives
// the same rope: the same rows of both waves.
void LessonViewTest::shownExciterOpensTheRopeSeen()
{
    QFETCH(int, endType);
    QFETCH(TwoEndsChoice, choice);
    QFETCH(int, forward);
    QFETCH(int, back);
    QFETCH(QString, text);
    WavePlots seen = Plots(endType);
    seen.SetTwoEnds(choice, false, endType);
    for (int i = 0; i < forward; ++i)
        seen.StepForward(false, endType);
    for (int i = 0; i < back; ++i)
        seen.StepBackward(false, endType);
    const std::string shown = LessonView::Shown(seen, true, false, endType).Text();
    QCOMPARE(QString::fromStdString(shown), text);

    const LessonView view = LessonView::Parse(shown);
    QCOMPARE(view.twoEnds, std::optional<TwoEndsChoice>(choice));
    WavePlots opened = Plots(view.endType);
    opened.SetTwoEnds(view.twoEnds, false, view.endType);
    for (int i = 0; i < view.steps; ++i)
        opened.StepForward(false, view.endType);
    QCOMPARE(opened.FormationSteps(), seen.FormationSteps());
    QVERIFY(opened.ShownRows1() == seen.ShownRows1());
    QVERIFY(opened.ShownRows2() == seen.ShownRows2());
    // The strip hidden, its "Zwei Enden" is not in the text.
    QVERIFY(!LessonView::Parse(LessonView::Shown(seen, false, false, endType).Text()).twoEnds);
}

QTEST_APPLESS_MAIN(LessonViewTest)
#include "lessonviewtest.moc"
