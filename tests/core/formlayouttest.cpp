#include "formlayout.h"

#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The layout rule over the screens a school has and the edge sizes: the
// plots' shares, a finger's sizes, nothing overlapping or out of reach, and
// the designed places at the designed size.
class FormLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void designedSizeGivesTheDesignedPlaces_data();
    void designedSizeGivesTheDesignedPlaces();
    void twoEndsAtTheDesignedSize_data();
    void twoEndsAtTheDesignedSize();
    void exciterHasTheTimeDiagramsPlaces_data();
    void exciterHasTheTimeDiagramsPlaces();
    void pointerDiagramBesideTheTimeDiagram_data();
    void pointerDiagramBesideTheTimeDiagram();
    void screens_data();
    void screens();
    void stripCostsLargePlotsAtMostATenth_data();
    void stripCostsLargePlotsAtMostATenth();
    void sweepKeepsTheChoicesPromises_data();
    void sweepKeepsTheChoicesPromises();
};

namespace {

using Rect = FormLayout::Rect;
using Kind = FormLayout::Kind;

enum Shown {
    Plain,
    WithStrip,
    WithDiagram,
    WithTwoEnds,
    WithTwoEndsAndDiagram,
    WithExciter,
    WithExciterAndDiagram,
    WithPointers,
    WithExciterAndPointers
};
const char *const ShownNames[] = {"plain", "strip", "strip and time diagram", "strip with two ends",
                                  "strip with two ends and time diagram", "strip with two ends and exciter",
                                  "strip with two ends, exciter and time diagram", "strip, time and pointer diagram",
                                  "strip with two ends, exciter, time and pointer diagram"};

bool HasPointers(int shown)
{
    return shown == WithPointers || shown == WithExciterAndPointers;
}

bool HasDiagram(int shown)
{
    return shown == WithDiagram || shown == WithTwoEndsAndDiagram || shown == WithExciterAndDiagram || HasPointers(shown);
}

bool HasExciter(int shown)
{
    return shown == WithExciter || shown == WithExciterAndDiagram || shown == WithExciterAndPointers;
}

bool HasTwoEnds(int shown)
{
    return shown == WithTwoEnds || shown == WithTwoEndsAndDiagram || HasExciter(shown);
}

FormLayout::Screen ScreenOf(double width, double height, double ratio, bool touch, int shown)
{
    return {width,          height, ratio, touch, shown != Plain, HasDiagram(shown), HasTwoEnds(shown), HasExciter(shown),
            HasPointers(shown)};
}

FormLayout Layout(double width, double height, double ratio, bool touch, Shown shown)
{
    return FormLayout::For(ScreenOf(width, height, ratio, touch, shown));
}

bool IsControl(const FormLayout::Place &p)
{
    const Kind k = p.widget->kind;
    return k == Kind::Button || k == Kind::CheckBox || k == Kind::Slider || (k == Kind::RadioGroup && p.item >= 0);
}

// What a finger or the pointer hits, and the pictures: none of these may meet.
bool Solid(const FormLayout::Place &p)
{
    return IsControl(p) || p.widget->kind == Kind::Plot;
}

std::string Name(const FormLayout::Place &p)
{
    std::string name = p.widget->name;
    if (p.item >= 0)
        name += '#' + std::to_string(p.item);
    return name;
}

QString Describe(const Rect &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

// Expected at the designed size: the .ui's places, the plots' pictures
// and end bars 100 high, the radio items as the radio group lays them out.
Rect DesignedPlace(const FormLayout::Place &p, double top)
{
    const FormLayout::Box b = p.widget->rect;
    if (p.widget->kind == Kind::Plot && p.widget->part == FormLayout::Form)
        return {double(b.x), b.y + top, double(b.width), 100};
    if (p.widget->kind == Kind::EndBar)
        return {double(b.x), b.y + top, double(b.width), 100};
    if (p.item >= 0) {
        const int row = (b.height - 16 - 4) / p.widget->items;
        return {double(b.x + 8), b.y + top + 16 + p.item * row + (row - 17) / 2, double(b.width - 8 - 2), 17};
    }
    return {double(b.x), b.y + top, double(b.width), double(b.height)};
}

// Anything out of view or reach: off the screen or under the pane, out
// of the pane it scrolls in, or a control or a picture on another; empty
// where there is none.
std::string Fault(const FormLayout &layout, double width, double height)
{
    const Rect screen{0, 0, width, height}, pane = layout.Pane();
    const Rect content{pane.x, pane.y, pane.width, layout.PaneContentHeight()};
    const auto places = layout.Places();
    for (const FormLayout::Place &p : places) {
        if (p.inPane ? !content.Contains(p.rect) : !screen.Contains(p.rect) || p.rect.Overlaps(pane))
            return Name(p) + " at " + Describe(p.rect).toStdString() + (p.inPane ? " out of the pane" : " out of view");
        for (const FormLayout::Place &o : places)
            if (&o < &p && Solid(p) && Solid(o) && o.inPane == p.inPane && o.widget != p.widget
                && p.rect.Overlaps(o.rect))
                return Name(p) + " on " + Name(o);
    }
    return {};
}

// A control that scrolls, or the first fault; empty where everything is
// in view.
std::string Misfit(const FormLayout &layout, double width, double height)
{
    for (const FormLayout::Place &p : layout.Places())
        if (p.inPane && IsControl(p))
            return Name(p) + " scrolls";
    return Fault(layout, width, height);
}

double PlotsWidth(const FormLayout &layout)
{
    return layout.Find("PaintBox1")->rect.width;
}

// The sanitizers' build runs the rule some fifteen times slower: there the
// sweep takes every other width and height.
#ifdef __SANITIZE_ADDRESS__
constexpr double SweepStep = 80;
#else
constexpr double SweepStep = 40;
#endif

bool SamePlaces(const FormLayout &a, const FormLayout &b)
{
    if (a.Places().size() != b.Places().size() || !(a.Pane() == b.Pane()))
        return false;
    for (std::size_t i = 0; i < a.Places().size(); ++i)
        if (!(a.Places()[i].rect == b.Places()[i].rect) || a.Places()[i].inPane != b.Places()[i].inPane)
            return false;
    return true;
}

} // namespace

void FormLayoutTest::designedSizeGivesTheDesignedPlaces_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 2.0}) {
        QTest::addRow("form @%g", ratio) << int(Plain) << 291.0 << ratio;
        QTest::addRow("form and strip below @%g", ratio) << int(WithStrip) << 367.0 << ratio;
        QTest::addRow("form, strip and time diagram below @%g", ratio) << int(WithDiagram) << 491.0 << ratio;
    }
}

void FormLayoutTest::designedSizeGivesTheDesignedPlaces()
{
    QFETCH(int, shown);
    QFETCH(double, height);
    QFETCH(double, ratio);
    const FormLayout layout = Layout(395, height, ratio, false, Shown(shown));
    QCOMPARE(layout.TextScale(), 1.0);
    QCOMPARE(layout.PlotScale(), 1.0);
    QCOMPARE(layout.BlockPixels(), int(ratio));
    QCOMPARE(layout.Pane().height, 0.0);
    int expected = 0;
    for (const FormLayout::Designed &w : FormLayout::DesignedWidgets())
        if (w.part == FormLayout::Form || (shown != Plain && w.part == FormLayout::Strip)
            || (shown == WithDiagram && w.part == FormLayout::Diagram))
            expected += 1 + w.items;
    QCOMPARE(int(layout.Places().size()), expected);
    for (const FormLayout::Place &p : layout.Places()) {
        const double top = p.widget->part == FormLayout::Form ? 0 : p.widget->part == FormLayout::Strip ? 291 : 367;
        const Rect want = DesignedPlace(p, top);
        if (!(p.rect == want))
            QFAIL(qPrintable(QString::fromStdString(Name(p)) + " at " + Describe(p.rect) + ", designed "
                             + Describe(want)));
    }
}

void FormLayoutTest::twoEndsAtTheDesignedSize_data()
{
    QTest::addColumn<bool>("diagram");
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.0, 2.0}) {
        QTest::addRow("form, strip and panel below @%g", ratio) << false << ratio;
        QTest::addRow("form, strip, panel and time diagram below @%g", ratio) << true << ratio;
    }
}

// The panel of "Zwei Enden" under the strip and over the time diagram, and
// the left end bars in the form's margin, where their .ui files put them.
void FormLayoutTest::twoEndsAtTheDesignedSize()
{
    QFETCH(bool, diagram);
    QFETCH(double, ratio);
    const FormLayout layout =
        Layout(395, 291 + 76 + 64 + (diagram ? 124 : 0), ratio, false, diagram ? WithTwoEndsAndDiagram : WithTwoEnds);
    QCOMPARE(layout.TextScale(), 1.0);
    QCOMPARE(layout.PlotScale(), 1.0);
    QCOMPARE(layout.Pane().height, 0.0);
    int expected = 0, leftBars = 0;
    for (const FormLayout::Designed &w : FormLayout::DesignedWidgets())
        if ((w.part != FormLayout::Diagram || diagram) && w.part != FormLayout::Exciter && w.part != FormLayout::Pointers) {
            expected += 1 + w.items;
            leftBars += w.part == FormLayout::TwoEnds && w.kind == Kind::EndBar;
        }
    QCOMPARE(leftBars, 2);
    // "Erreger" stands in the strip where "Aufbau" stands with one end.
    QVERIFY(!layout.Find("FormationBox") && layout.Find("ExciterBox"));
    QCOMPARE(int(layout.Places().size()), expected - 1);
    const double tops[] = {0, 291, 291 + 76 + 64, 291 + 76};
    for (const FormLayout::Place &p : layout.Places()) {
        const bool ofTheForm = p.widget->kind == Kind::EndBar;
        const bool inTheStrip = p.widget->name == std::string_view("ExciterBox");
        const Rect want = DesignedPlace(p, ofTheForm ? 0 : inTheStrip ? 291 : tops[p.widget->part]);
        if (!(p.rect == want))
            QFAIL(qPrintable(QString::fromStdString(Name(p)) + " at " + Describe(p.rect) + ", designed "
                             + Describe(want)));
    }
}

void FormLayoutTest::exciterHasTheTimeDiagramsPlaces_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("diagram");
    // The designed parts one under the other; elsewhere where the rule puts them.
    QTest::addColumn<bool>("designed");
    struct Row
    {
        const char *name;
        double width, height, ratio;
        bool touch, designed;
    };
    const Row rows[] = {
        {"designed @1", 395, 291 + 76 + 64 + 140, 1, false, true},
        {"designed @2", 395, 291 + 76 + 64 + 140, 2, false, true},
        {"phone upright 390x844@3", 390, 844, 3, true, false},
        {"phone upright 360x640@2", 360, 640, 2, true, false},
        {"phone sideways 844x390@3", 844, 390, 3, true, false},
        {"tablet sideways 1180x820@2", 1180, 820, 2, true, false},
        {"whiteboard 1366x768", 1366, 768, 1, true, false},
        {"full HD 1920x1080", 1920, 1080, 1, false, false},
        {"laptop 1366x768", 1366, 768, 1, false, false},
        {"a mouse's window 600x500", 600, 500, 1, false, false},
    };
    for (const Row &r : rows)
        for (const bool diagram : {false, true})
            QTest::addRow("%s%s", r.name, diagram ? ", time diagram" : "")
                << r.width << r.height + (r.designed && diagram ? 124 : 0) << r.ratio << r.touch << diagram << r.designed;
}

// The resonance curve goes where the time diagram goes, after it where both
// are shown, as large; "Erreger" has "Aufbau"'s place in the strip; at the
// designed size every part is as its .ui file has it.
void FormLayoutTest::exciterHasTheTimeDiagramsPlaces()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, ratio);
    QFETCH(bool, touch);
    QFETCH(bool, diagram);
    QFETCH(bool, designed);
    const FormLayout layout = Layout(width, height, ratio, touch, diagram ? WithExciterAndDiagram : WithExciter);
    const std::string fault = Fault(layout, width, height);
    QVERIFY2(fault.empty(), fault.c_str());
    int exciterParts = 0;
    for (const FormLayout::Designed &w : FormLayout::DesignedWidgets())
        exciterParts += w.part == FormLayout::Exciter;
    for (const FormLayout::Place &p : layout.Places()) {
        exciterParts -= p.widget->part == FormLayout::Exciter;
        if (touch && IsControl(p))
            QVERIFY2(p.rect.width >= FormLayout::TouchTarget - 1e-6 && p.rect.height >= FormLayout::TouchTarget - 1e-6,
                     qPrintable(QString::fromStdString(Name(p)) + " is " + Describe(p.rect)));
    }
    QCOMPARE(exciterParts, 0);

    const FormLayout::Place *curve = layout.Find("ResonancePlot"), *caption = layout.Find("ResonanceCaption");
    const FormLayout::Place *time = layout.Find("TimePlot"), *upper = layout.Find("PaintBox1");
    QVERIFY(curve && caption && upper && (time != nullptr) == diagram);
    QCOMPARE(curve->inPane, caption->inPane);
    QVERIFY2(caption->rect.x == curve->rect.x && caption->rect.Bottom() <= curve->rect.y + 1e-9
                 && curve->rect.y - caption->rect.Bottom() < 2 * caption->rect.height,
             qPrintable(Describe(caption->rect) + " over " + Describe(curve->rect)));
    // A picture of the time diagram's size, 256 x 100, evenly scaled.
    QVERIFY2(std::abs(curve->rect.width * 100 - curve->rect.height * 256) < 256 / ratio,
             qPrintable(Describe(curve->rect)));
    if (time)
        QVERIFY2(curve->rect.x == time->rect.x && curve->rect.width == time->rect.width && curve->rect.y > time->rect.Bottom()
                     && curve->inPane == time->inPane,
                 qPrintable(Describe(curve->rect) + " after the time diagram " + Describe(time->rect)));
    // Beside the controls the curve heads their columns or lies below the
    // form; stacked it follows the plots.
    if (layout.Arranged() == FormLayout::Arrangement::Stacked)
        QVERIFY(curve->rect.y > layout.Find("PaintBox2")->rect.Bottom());
    else
        QVERIFY(curve->rect.x >= upper->rect.Right() || curve->rect.y >= layout.Find("PaintBox2")->rect.Bottom());

    // "Erreger" in the strip, where "Aufbau" is not.
    const FormLayout::Place *box = layout.Find("ExciterBox");
    QVERIFY(box && !layout.Find("FormationBox"));
    const auto strip = std::find_if(layout.Groups().begin(), layout.Groups().end(),
                                    [](const FormLayout::Group &g) { return g.name == "strip"; });
    QVERIFY(strip != layout.Groups().end() && strip->rect.Contains(box->rect));
    const FormLayout oneEnd = Layout(width, height, ratio, touch, diagram ? WithDiagram : WithStrip);
    QVERIFY(oneEnd.Find("FormationBox") && !oneEnd.Find("ExciterBox"));

    if (!designed)
        return;
    QCOMPARE(layout.TextScale(), 1.0);
    QCOMPARE(layout.PlotScale(), 1.0);
    QCOMPARE(layout.Pane().height, 0.0);
    // The parts' tops: form, strip, time diagram, "Zwei Enden", exciter.
    const double tops[] = {0, 291, 291 + 76 + 64, 291 + 76, 291 + 76 + 64 + (diagram ? 124.0 : 0.0)};
    for (const FormLayout::Place &p : layout.Places()) {
        const double top = p.widget->kind == Kind::EndBar ? 0 : p.widget == box->widget ? 291 : tops[p.widget->part];
        const Rect want = DesignedPlace(p, top);
        if (!(p.rect == want))
            QFAIL(qPrintable(QString::fromStdString(Name(p)) + " at " + Describe(p.rect) + ", designed " + Describe(want)));
    }
}

void FormLayoutTest::pointerDiagramBesideTheTimeDiagram_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("shown");
    // The designed parts one under the other; elsewhere where the rule puts them.
    QTest::addColumn<bool>("designed");
    struct Row
    {
        const char *name;
        double width, height, ratio;
        bool touch, designed;
    };
    const Row rows[] = {
        {"designed @1", 395, 0, 1, false, true},
        {"designed @2", 395, 0, 2, false, true},
        {"phone upright 390x844@3", 390, 844, 3, true, false},
        {"phone upright 360x640@2", 360, 640, 2, true, false},
        {"phone sideways 844x390@3", 844, 390, 3, true, false},
        {"whiteboard 1366x768", 1366, 768, 1, true, false},
        {"full HD 1920x1080", 1920, 1080, 1, false, false},
        {"a mouse's window 600x500", 600, 500, 1, false, false},
    };
    for (const Row &r : rows)
        for (const int shown : {WithDiagram, WithTwoEndsAndDiagram, WithExciterAndDiagram}) {
            const double designedHeight =
                291 + 76 + 124 + (HasTwoEnds(shown) ? 64 : 0) + (HasExciter(shown) ? 140 : 0);
            QTest::addRow("%s, %s", r.name, ShownNames[shown])
                << r.width << (r.designed ? designedHeight : r.height) << r.ratio << r.touch << shown << r.designed;
        }
}

// "Zeiger" with "Messpunkt": the pointer diagram's square picture right
// beside the time diagram's, level with it and at its scale, its caption
// above it level with the time diagram's; nothing meets, on screen or in
// the pane. Without the time diagram there is none, and nothing moves.
void FormLayoutTest::pointerDiagramBesideTheTimeDiagram()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, ratio);
    QFETCH(bool, touch);
    QFETCH(int, shown);
    QFETCH(bool, designed);
    FormLayout::Screen screen = ScreenOf(width, height, ratio, touch, shown);
    screen.pointers = true;
    const FormLayout layout = FormLayout::For(screen);
    const std::string fault = Fault(layout, width, height);
    QVERIFY2(fault.empty(), fault.c_str());

    const FormLayout::Place *time = layout.Find("TimePlot"), *timeCaption = layout.Find("TimeCaption");
    const FormLayout::Place *plot = layout.Find("PointerPlot"), *caption = layout.Find("PointerCaption");
    QVERIFY(time && timeCaption && plot && caption);
    const FormLayout::Place *pair[] = {time, timeCaption, plot, caption};
    for (const FormLayout::Place *p : pair)
        QCOMPARE(p->inPane, time->inPane);
    const QString where = Describe(plot->rect) + " beside " + Describe(time->rect);
    // Level, as high and square: the time diagram's scale.
    QVERIFY2(plot->rect.y == time->rect.y && plot->rect.height == time->rect.height
                 && plot->rect.width == plot->rect.height && plot->rect.height > 0,
             qPrintable(where));
    // The time diagram's picture keeps its shape, 256 x 100.
    QVERIFY2(std::abs(time->rect.width * 100 - time->rect.height * 256) < 1e-6, qPrintable(where));
    // Right beside it, the designed gap apart at most.
    const double gap = plot->rect.x - time->rect.Right();
    QVERIFY2(gap >= -1e-9 && gap <= 8 * layout.TextScale() + 1e-9, qPrintable(where));
    // The caption over the picture, level with the time diagram's.
    QVERIFY2(caption->rect.x == plot->rect.x && caption->rect.y == timeCaption->rect.y
                 && caption->rect.Bottom() <= plot->rect.y + 1e-9 && caption->rect.width >= plot->rect.width,
             qPrintable(Describe(caption->rect) + " over " + Describe(plot->rect)));
    // Neither the pair nor their captions meet anything else but a frame round them.
    for (const FormLayout::Place *p : pair)
        for (const FormLayout::Place &o : layout.Places())
            if (&o != p && o.inPane == p->inPane && o.widget->kind != Kind::Bevel)
                QVERIFY2(!p->rect.Overlaps(o.rect), qPrintable(QString::fromStdString(Name(*p)) + " " + Describe(p->rect)
                                                               + " meets " + QString::fromStdString(Name(o)) + " "
                                                               + Describe(o.rect)));
    // The part as the page places it holds both.
    const auto part = std::find_if(layout.Groups().begin(), layout.Groups().end(),
                                   [](const FormLayout::Group &g) { return g.name == "pointerDiagram"; });
    QVERIFY(part != layout.Groups().end() && part->rect.Contains(plot->rect) && part->rect.Contains(caption->rect));

    // "Zeiger" without "Messpunkt" shows no pointer diagram and moves nothing.
    FormLayout::Screen noDiagram = ScreenOf(width, height, ratio, touch, shown);
    noDiagram.diagram = false;
    const FormLayout without = FormLayout::For(noDiagram);
    noDiagram.pointers = true;
    const FormLayout pointersOnly = FormLayout::For(noDiagram);
    QVERIFY(!pointersOnly.Find("PointerPlot") && !pointersOnly.Find("PointerCaption"));
    QVERIFY(SamePlaces(without, pointersOnly));

    if (!designed)
        return;
    // At the designed size the pair shares the time diagram's designed
    // picture, and every other place is the .ui file's.
    QCOMPARE(layout.TextScale(), 1.0);
    QCOMPARE(layout.PlotScale(), 1.0);
    QCOMPARE(layout.Pane().height, 0.0);
    const double diagramTop = 291 + 76 + (HasTwoEnds(shown) ? 64 : 0);
    const double tops[] = {0, 291, diagramTop, 291 + 76, diagramTop + 124};
    QVERIFY2(time->rect.x == 8 && time->rect.y == diagramTop + 20 && plot->rect.Right() <= 8 + 256 + 1e-9,
             qPrintable(where));
    for (const FormLayout::Place &p : layout.Places()) {
        if (p.widget->part == FormLayout::Pointers || p.widget == time->widget || p.widget == timeCaption->widget)
            continue;
        const bool inTheStrip = p.widget->name == std::string_view("ExciterBox");
        const double top = p.widget->kind == Kind::EndBar ? 0 : inTheStrip ? 291 : tops[p.widget->part];
        const Rect want = DesignedPlace(p, top);
        if (!(p.rect == want))
            QFAIL(qPrintable(QString::fromStdString(Name(p)) + " at " + Describe(p.rect) + ", designed " + Describe(want)));
    }
}

void FormLayoutTest::screens_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("shown");
    // The share of the width each plot (and the time diagram) spans, of the
    // height both plots take, at least; 0 asks nothing.
    QTest::addColumn<double>("widthShare");
    QTest::addColumn<double>("heightShare");
    // The form's controls all on screen, without scrolling.
    QTest::addColumn<bool>("controlsInView");
    struct Screen
    {
        const char *name;
        double width, height, ratio;
        bool touch;
        double widthShare, heightShare;
        bool plainInView;
    };
    const Screen screens[] = {
        {"phone upright 390x844@3", 390, 844, 3, true, 0.9, 0, true},
        {"phone upright 412x915@2.625", 412, 915, 2.625, true, 0.9, 0, true},
        {"phone upright 360x640@2", 360, 640, 2, true, 0.9, 0, true},
        {"phone sideways 844x390@3", 844, 390, 3, true, 0, 0.75, false},
        {"phone sideways 640x360@2", 640, 360, 2, true, 0, 0.75, false},
        {"tablet upright 820x1180@2", 820, 1180, 2, true, 0.9, 0, true},
        {"tablet sideways 1180x820@2", 1180, 820, 2, true, 0.6, 0, true},
        {"whiteboard 1366x768", 1366, 768, 1, true, 0.6, 0, true},
        {"laptop 1366x768", 1366, 768, 1, false, 0.6, 0, true},
        {"laptop 1280x800 (16:10)", 1280, 800, 1, false, 0.6, 0, true},
        {"laptop 1440x900@2 (16:10)", 1440, 900, 2, false, 0.6, 0, true},
        {"desktop full screen 1920x1080", 1920, 1080, 1, false, 0.6, 0, true},
        {"projector 1920x1200 (16:10)", 1920, 1200, 1, true, 0.6, 0, true},
        {"tiny 200x200", 200, 200, 1, false, 0, 0, false},
        {"tiny touch 200x200", 200, 200, 2, true, 0, 0, false},
        {"wide 32:9 3840x1080", 3840, 1080, 1, false, 0, 0, true},
        {"wide touch 32:9 1600x450", 1600, 450, 1.5, true, 0, 0, false},
        {"short 32:9 711x200", 711, 200, 1, false, 0, 0, false},
        {"tall 9:32 200x711", 200, 711, 1, true, 0.9, 0, false},
        {"designed window at ratio 2, the form smaller with the strip", 395, 291, 2, false, 0, 0, true},
        {"a mouse's small window, upright", 300, 400, 1, false, 0.9, 0, false},
        {"window a little larger", 500, 400, 1, false, 0, 0, true},
        // Where the strip below the form would be wider than the screen, and
        // where a node label nearly meets the pane beside the plots.
        {"near-square touch window 351x340", 351, 340, 1, true, 0, 0, false},
        {"touch window 450x600", 450, 600, 1, true, 0, 0, false},
        {"narrow touch window 300x200", 300, 200, 1, true, 0, 0, false},
    };
    for (const Screen &s : screens)
        for (int shown : {Plain, WithStrip, WithDiagram, WithTwoEnds, WithTwoEndsAndDiagram, WithExciter, WithExciterAndDiagram,
                          WithPointers, WithExciterAndPointers})
            QTest::addRow("%s, %s", s.name, ShownNames[shown])
                << s.width << s.height << s.ratio << s.touch << shown << s.widthShare
                << s.heightShare << (shown == Plain && s.plainInView);
}

void FormLayoutTest::screens()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, ratio);
    QFETCH(bool, touch);
    QFETCH(int, shown);
    QFETCH(double, widthShare);
    QFETCH(double, heightShare);
    QFETCH(bool, controlsInView);
    const FormLayout layout = Layout(width, height, ratio, touch, Shown(shown));
    const Rect screen{0, 0, width, height};
    const Rect pane = layout.Pane();
    const auto &places = layout.Places();

    const FormLayout::Place *upper = layout.Find("PaintBox1");
    const FormLayout::Place *lower = layout.Find("PaintBox2");
    QVERIFY(upper && lower);
    const bool stacked = layout.Arranged() == FormLayout::Arrangement::Stacked;
    // Beside the controls, the time diagram heads their columns and leaves the plots their share; a
    // mouse's window below the designed form with the diagram, upright or not, shows that form smaller.
    // So does one below the form with the resonance curve, as tall.
    if (widthShare > 0 && (stacked || width > height || (!HasDiagram(shown) && !HasExciter(shown))))
        for (const FormLayout::Place *plot : {upper, lower, stacked ? layout.Find("TimePlot") : nullptr})
            if (plot) {
                // The time diagram shares its width with the pointer diagram beside it.
                const FormLayout::Place *beside =
                    plot->widget->part == FormLayout::Diagram ? layout.Find("PointerPlot") : nullptr;
                const double span = beside ? beside->rect.Right() - plot->rect.x : plot->rect.width;
                QVERIFY2(span >= widthShare * width,
                         qPrintable(QStringLiteral("%1 spans %2 of %3").arg(plot->widget->name).arg(span).arg(width)));
            }
    for (const FormLayout::Place *plot : {upper, lower}) {
        // Plot pixels: whole device pixels each, or an even fraction.
        if (layout.BlockPixels() > 0)
            QCOMPARE(plot->rect.width * ratio, 256.0 * layout.BlockPixels());
        QVERIFY(std::abs(plot->rect.width - 256 * layout.PlotScale()) <= 1 / ratio + 1e-9);
    }
    if (heightShare > 0) {
        QVERIFY2(upper->rect.height + lower->rect.height >= heightShare * height,
                 qPrintable(QStringLiteral("plots %1 of %2 high").arg(upper->rect.height + lower->rect.height).arg(height)));
        // Controls in a column beside the plots.
        for (const FormLayout::Place &p : places)
            if (IsControl(p))
                QVERIFY2(p.rect.x >= upper->rect.Right(), qPrintable(QString::fromStdString(Name(p))));
    }
    // The plots stay in view.
    QVERIFY(!upper->inPane && !lower->inPane);
    QVERIFY(screen.Contains(upper->rect) && screen.Contains(lower->rect));
    // Between two ends a bar stands against each plot's left edge, as high
    // as its picture; one end has none.
    for (const auto &[bar, plot] : {std::pair{"LeftPanel1", upper}, std::pair{"LeftPanel2", lower}}) {
        const FormLayout::Place *left = layout.Find(bar);
        QCOMPARE(left != nullptr, HasTwoEnds(shown));
        if (!left)
            continue;
        QVERIFY2(std::abs(left->rect.Right() - plot->rect.x) < 1e-9 && left->rect.y == plot->rect.y
                     && left->rect.height == plot->rect.height && left->rect.width > 0 && !left->inPane,
                 qPrintable(QStringLiteral("%1 at %2 beside %3").arg(bar, Describe(left->rect), Describe(plot->rect))));
    }

    double smallest = 1e9;
    for (const FormLayout::Place &p : places) {
        const QString name = QString::fromStdString(Name(p));
        if (p.inPane) {
            // In reach by scrolling: across the pane and below its top.
            QVERIFY2(pane.height > 0 && p.rect.x >= pane.x - 1e-9 && p.rect.Right() <= pane.Right() + 1e-9
                         && p.rect.y >= pane.y - 1e-9 && p.rect.Bottom() <= pane.y + layout.PaneContentHeight() + 1e-9,
                     qPrintable(name + " at " + Describe(p.rect) + " outside the pane " + Describe(pane)));
        } else {
            QVERIFY2(screen.Contains(p.rect), qPrintable(name + " at " + Describe(p.rect) + " off the screen"));
            QVERIFY2(!p.rect.Overlaps(pane), qPrintable(name + " under the pane"));
        }
        if (controlsInView && p.widget->part == FormLayout::Form)
            QVERIFY2(!p.inPane, qPrintable(name + " scrolls"));
        if (IsControl(p)) {
            smallest = std::min({smallest, p.rect.width, p.rect.height});
            if (touch)
                QVERIFY2(p.rect.width >= FormLayout::TouchTarget - 1e-6 && p.rect.height >= FormLayout::TouchTarget - 1e-6,
                         qPrintable(name + " is " + Describe(p.rect)));
        }
        if (!Solid(p))
            continue;
        for (const FormLayout::Place &o : places) {
            if (&o == &p || !Solid(o) || o.inPane != p.inPane || o.widget == p.widget)
                continue;
            QVERIFY2(!p.rect.Overlaps(o.rect),
                     qPrintable(name + " " + Describe(p.rect) + " meets " + QString::fromStdString(Name(o)) + " "
                                + Describe(o.rect)));
        }
    }
    // A radio group's items lie in it, apart.
    for (const FormLayout::Place &p : places)
        if (p.item >= 0)
            QVERIFY(layout.Find(p.widget->name)->rect.Contains(p.rect));
    // Text follows the controls: at least the designed size on a finger's screen.
    if (touch)
        QVERIFY(layout.TextScale() >= 1);
    const FormLayout::Place *time = layout.Find("TimePlot");
    qInfo("%s: plots %.0f %% of the width, %.0f %% of the height, text %.2f, plot %.3f (%d), smallest control %.1f, "
          "time diagram %.0f px wide",
          QTest::currentDataTag(), 100 * upper->rect.width / width,
          100 * (upper->rect.height + lower->rect.height) / height, layout.TextScale(), layout.PlotScale(),
          layout.BlockPixels(), smallest, time ? time->rect.width : 0.0);
}

void FormLayoutTest::stripCostsLargePlotsAtMostATenth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("touch");
    QTest::newRow("tablet sideways") << 1180.0 << 820.0 << 2.0 << true;
    QTest::newRow("whiteboard") << 1366.0 << 768.0 << 1.0 << true;
    QTest::newRow("laptop") << 1366.0 << 768.0 << 1.0 << false;
    QTest::newRow("desktop full screen") << 1920.0 << 1080.0 << 1.0 << false;
    QTest::newRow("laptop 16:10") << 1280.0 << 800.0 << 1.0 << false;
}

void FormLayoutTest::stripCostsLargePlotsAtMostATenth()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, ratio);
    QFETCH(bool, touch);
    const double plain = Layout(width, height, ratio, touch, Plain).Find("PaintBox1")->rect.width;
    const FormLayout strip = Layout(width, height, ratio, touch, WithStrip);
    QVERIFY2(strip.Find("PaintBox1")->rect.width >= 0.9 * plain,
             qPrintable(QStringLiteral("%1 against %2").arg(strip.Find("PaintBox1")->rect.width).arg(plain)));
}

void FormLayoutTest::sweepKeepsTheChoicesPromises_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("shown");
    for (const bool touch : {false, true})
        for (int shown : {Plain, WithStrip, WithDiagram, WithTwoEnds, WithTwoEndsAndDiagram, WithExciter, WithExciterAndDiagram})
            QTest::addRow("%s, %s", touch ? "touch" : "mouse", ShownNames[shown]) << touch << shown;
}

// Over every size from a small phone's to a large screen's, at the usual
// device pixel ratios: everything in view or in reach, the layout one of
// the options the rule weighs, none of those in view with larger plots,
// and the controls scrolling only where none is in view with at least
// nine tenths of the plots.
void FormLayoutTest::sweepKeepsTheChoicesPromises()
{
    QFETCH(bool, touch);
    QFETCH(int, shown);
    using Option = FormLayout::Option;
    const char *optionNames[] = {"in the columns", "below the form", "the plots on top"};
    for (double width = 320; width <= 2560; width += SweepStep)
        for (double height = 240; height <= 1600; height += SweepStep)
            for (const double ratio : {1.0, 1.5, 2.0, 3.0}) {
                const FormLayout::Screen screen = ScreenOf(width, height, ratio, touch, shown);
                const QString at = QStringLiteral("%1x%2@%3: ").arg(width).arg(height).arg(ratio);
                const FormLayout chosen = FormLayout::For(screen);
                const std::string fault = Fault(chosen, width, height), misfit = Misfit(chosen, width, height);
                QVERIFY2(fault.empty(), qPrintable(at + QString::fromStdString(fault)));
                bool weighed = false, amongThem = false;
                for (const Option option : {Option::Columns, Option::Below, Option::Stacked}) {
                    const std::optional<FormLayout> other = FormLayout::As(screen, option);
                    if (!other)
                        continue;
                    weighed = true;
                    amongThem = amongThem || SamePlaces(chosen, *other);
                    if (!Misfit(*other, width, height).empty())
                        continue;
                    const QString against = QStringLiteral("plots %1 wide, %2 %3 with everything in view")
                                                .arg(PlotsWidth(chosen))
                                                .arg(PlotsWidth(*other))
                                                .arg(optionNames[int(option)]);
                    QVERIFY2(!misfit.empty() || PlotsWidth(*other) <= PlotsWidth(chosen) + 1e-9,
                             qPrintable(at + against));
                    QVERIFY2(misfit.empty() || PlotsWidth(*other) < 0.9 * PlotsWidth(chosen) - 1e-6,
                             qPrintable(at + QString::fromStdString(misfit) + "; " + against));
                }
                QVERIFY2(!weighed || amongThem, qPrintable(at + "laid out as none of the options weighed"));
            }
}

QTEST_APPLESS_MAIN(FormLayoutTest)
#include "formlayouttest.moc"
