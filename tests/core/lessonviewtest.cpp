#include "endtype.h"
#include "formation.h"
#include "lessonview.h"
#include "wavemodel.h"

#include <QTest>

#include <random>
#include <string>

Q_DECLARE_METATYPE(LessonView)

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
    const int steps = view.formation ? Formation::CountedSteps : WaveModel::CycleSteps;
    return (view.endType == EndType::Fixed || view.endType == EndType::Open) && view.steps >= 0
           && view.steps < steps && (view.tempo == 1 || view.tempo == 4 || view.tempo == 10)
           && (!view.probe || (*view.probe >= 0 && *view.probe < 256));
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
    QTest::newRow("a NUL inside") << QStringLiteral("gitter%1;ende=offen").arg(QChar(0)) << "ende=offen";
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
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789=;/-+% \x01\xff\xc3\xbc";
    for (int round = 0; round < 20000; ++round) {
        std::string text = round % 2 ? good : std::string();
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
        const LessonView view = LessonView::Parse(text);
        QVERIFY2(InRange(view), text.c_str());
        QVERIFY2(LessonView::Parse(view.Text()) == view, text.c_str());
    }
}

QTEST_APPLESS_MAIN(LessonViewTest)
#include "lessonviewtest.moc"
