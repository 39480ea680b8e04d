#include "formfixture.h"
#include "lessonstrip.h"
#include "lessonview.h"
#include "tform1.h"
#include "timediagram.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <vector>

// The lesson parts are made when first asked for, each once, whatever
// shows them: the plain window starts with none of them.
class LessonPartsTest : public QObject
{
    Q_OBJECT

private slots:
    void madeWhenFirstAsked_data();
    void madeWhenFirstAsked();
    void closedWithPartsInUse_data();
    void closedWithPartsInUse();
};

namespace {

enum class Step { ToggleStrip, Probe, Envelope, Grid, ViewWithoutStrip, ViewWithProbe };
using Steps = std::vector<Step>;

void Do(TForm1 &form, Step step)
{
    switch (step) {
    case Step::ToggleStrip:
        form.lessonAction->trigger();
        break;
    case Step::Probe:
        form.Lesson()->ProbeBox->click();
        break;
    case Step::Envelope:
        form.Lesson()->EnvelopeBox->click();
        break;
    case Step::Grid:
        FormFixture::ClickGitter(form);
        break;
    case Step::ViewWithoutStrip: {
        LessonView view;
        view.steps = 3;
        form.ShowView(view);
        break;
    }
    case Step::ViewWithProbe: {
        LessonView view;
        view.strip = true;
        view.probe = 100;
        form.ShowView(view);
        break;
    }
    }
}

} // namespace

void LessonPartsTest::madeWhenFirstAsked_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("strips");
    QTest::addColumn<int>("timeDiagrams");
    QTest::addColumn<bool>("antinodeLabels"); // one per antinode the plots show at the end

    using S = Step;
    QTest::newRow("at the start") << Steps{} << 0 << 0 << false;
    QTest::newRow("grid and a view without the strip") << Steps{S::Grid, S::ViewWithoutStrip} << 0 << 0 << false;
    QTest::newRow("strip shown") << Steps{S::ToggleStrip} << 1 << 0 << false;
    QTest::newRow("strip shown and hidden twice")
        << Steps{S::ToggleStrip, S::ToggleStrip, S::ToggleStrip, S::ToggleStrip} << 1 << 0 << false;
    QTest::newRow("Messpunkt on") << Steps{S::ToggleStrip, S::Probe} << 1 << 1 << false;
    QTest::newRow("Messpunkt off and on again, strip hidden between")
        << Steps{S::ToggleStrip, S::Probe, S::Probe, S::ToggleStrip, S::ToggleStrip, S::Probe} << 1 << 1 << false;
    QTest::newRow("envelope without the grid") << Steps{S::ToggleStrip, S::Envelope} << 1 << 0 << false;
    QTest::newRow("envelope with the grid") << Steps{S::ToggleStrip, S::Envelope, S::Grid} << 1 << 0 << true;
    QTest::newRow("envelope off and on with the grid")
        << Steps{S::Grid, S::ToggleStrip, S::Envelope, S::Envelope, S::Envelope} << 1 << 0 << true;
    QTest::newRow("a view with the point") << Steps{S::ViewWithProbe} << 1 << 1 << false;
    QTest::newRow("a view with the point, then one without the strip")
        << Steps{S::ViewWithProbe, S::ViewWithoutStrip, S::ViewWithProbe} << 1 << 1 << false;
}

void LessonPartsTest::madeWhenFirstAsked()
{
    QFETCH(Steps, steps);
    QFETCH(int, strips);
    QFETCH(int, timeDiagrams);
    QFETCH(bool, antinodeLabels);

    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    for (const Step step : steps)
        Do(form, step);

    QCOMPARE(form.findChildren<LessonStrip *>().size(), strips);
    QCOMPARE(form.findChildren<TimeDiagram *>().size(), timeDiagrams);
    QCOMPARE(form.Lesson() != nullptr, strips > 0);
    QCOMPARE(form.Time() != nullptr, timeDiagrams > 0);
    const std::size_t antinodes = antinodeLabels ? form.Plots().Antinodes().size() : 0;
    QVERIFY(!antinodeLabels || antinodes > 0);
    QCOMPARE(form.AntinodeLabels().size(), antinodes);
    for (const QLabel *label : form.AntinodeLabels())
        QVERIFY(label->isVisibleTo(&form));
}

// The window taken down while its menu is open or a drag on a plot goes on:
// nothing the parts wired calls back into what is already gone.
void LessonPartsTest::closedWithPartsInUse_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("menuOpen");
    QTest::addColumn<bool>("dragging");

    using S = Step;
    QTest::newRow("menu open") << Steps{} << true << false;
    QTest::newRow("menu open over the strip and its point") << Steps{S::ViewWithProbe} << true << false;
    QTest::newRow("point dragged") << Steps{S::ViewWithProbe} << false << true;
    QTest::newRow("point dragged, menu open") << Steps{S::ViewWithProbe, S::Envelope, S::Grid} << true << true;
}

void LessonPartsTest::closedWithPartsInUse()
{
    QFETCH(Steps, steps);
    QFETCH(bool, menuOpen);
    QFETCH(bool, dragging);

    auto *form = new TForm1;
    QVERIFY(FormFixture::Show(*form));
    for (const Step step : steps)
        Do(*form, step);
    const QPoint middle = form->PaintBox2->geometry().center();
    if (dragging) {
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, middle);
        QTest::mouseMove(form->windowHandle(), middle + QPoint(30, 0));
        QTRY_COMPARE(form->Plots().Probe().has_value(), true);
    }
    if (menuOpen) {
        form->pictureMenu->popup(form->mapToGlobal(middle));
        QTRY_VERIFY(form->pictureMenu->isVisible());
    }
    const QPointer<QMenu> menu = form->pictureMenu;
    const QPointer<LessonStrip> strip = form->Lesson();
    const QPointer<TimeDiagram> time = form->Time();
    delete form;
    QVERIFY(menu.isNull());
    QVERIFY(strip.isNull());
    QVERIFY(time.isNull());
    QApplication::processEvents();
}

QTEST_MAIN(LessonPartsTest)
#include "lessonpartstest.moc"
