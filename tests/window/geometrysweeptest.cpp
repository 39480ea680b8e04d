#include "formfixture.h"
#include "lessonstrip.h"
#include "plotpicture.h"
#include "tform1.h"
#include "timediagram.h"
#include "twoendspanel.h"

#include <QFontMetricsF>
#include <QPointingDevice>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <map>
#include <set>
#include <memory>

// The form's geometry at every size it can be shown at, with and without
// the lesson strip and the time diagram: upright windows, small and large
// landscape ones, the designed size and a sweep of the designed proportions
// to four times. Each widget stands where the layout rule puts it, nothing
// that is shown overlaps, all stays inside the window (the scrolling pane's
// controls inside the pane's width), every caption fits its room whole and
// text is set at the rule's text scale; at the designed size the form is as
// built. Each plot pixel shows as a block. On a touch screen every control
// is a finger's size. Laid out offscreen and read from the widgets.
class GeometrySweepTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutFollowsTheRule_data();
    void layoutFollowsTheRule();
    void plotPixelsAreUniformBlocksAtEveryFactor();
    // Last: a touch screen, once known, stays for the rest of the run.
    void touchTargetsAreAFingersSize_data();
    void touchTargetsAreAFingersSize();

private:
    std::map<QString, std::unique_ptr<TForm1>> forms_;
    QTranslator english_;
};

namespace {

constexpr QSize DesignSize(395, 291);

// Every thousandth from 1 to 1.2, every hundredth to 4, and screens from a
// small laptop to a 4K projector, whose proportions leave margins.
QList<QSize> SweptSizes()
{
    QList<QSize> sizes;
    // Neighbouring factors may round to the same size; each size once.
    const auto add = [&](double factor) {
        const QSize size(static_cast<int>(std::lround(DesignSize.width() * factor)),
                         static_cast<int>(std::lround(DesignSize.height() * factor)));
        if (!sizes.contains(size))
            sizes << size;
    };
    for (int i = 0; i <= 200; ++i)
        add(1.0 + i / 1000.0);
    for (int i = 1; i <= 280; ++i)
        add(1.2 + i / 100.0);
    sizes << QSize(1024, 768) << QSize(1280, 800) << QSize(1366, 768) << QSize(1920, 1080)
          << QSize(1920, 1200) << QSize(2560, 1440) << QSize(3840, 2160);
    return sizes;
}

// How two rectangles stand to each other on one axis: the free pixels
// between them, 0 when they touch, negative when they share pixels.
int Gap(int firstStart, int firstEnd, int secondStart, int secondEnd)
{
    return std::max(secondStart - firstEnd - 1, firstStart - secondEnd - 1);
}

enum class Relation { Apart, Touching, Overlapping };

Relation Relate(const QRect &a, const QRect &b)
{
    const int x = Gap(a.left(), a.right(), b.left(), b.right());
    const int y = Gap(a.top(), a.bottom(), b.top(), b.bottom());
    if (x < 0 && y < 0)
        return Relation::Overlapping;
    if ((x == 0 && y < 0) || (y == 0 && x < 0))
        return Relation::Touching;
    return Relation::Apart;
}

// Upright, small landscape and large landscape windows, the edge sizes and
// the designed one.
QList<QSize> ScreenSizes()
{
    return {QSize(360, 640),  QSize(390, 844),   QSize(412, 915),   QSize(395, 900),   QSize(820, 1180),
            QSize(200, 200),  QSize(200, 600),   QSize(640, 360),   QSize(844, 390),   QSize(700, 250),
            QSize(396, 292),  QSize(500, 400),   QSize(790, 582),   QSize(1024, 768),  QSize(1180, 820),
            QSize(1280, 800), QSize(1366, 768),  QSize(1920, 1080), QSize(1920, 1200), QSize(2560, 1080),
            QSize(3840, 1080), QSize(3840, 2160), DesignSize};
}

// Shows the strip (parts 1) and the time diagram too (parts 2), or neither;
// "Zwei Enden" with its panel under the strip (parts 3) and the time diagram
// too (parts 4); with the window at the design of what is shown.
void ShowParts(TForm1 &form, int parts)
{
    form.resize(DesignSize);
    form.SetLessonShown(parts > 0);
    if (parts > 0 && form.Lesson()->ProbeBox->isChecked() != (parts == 2 || parts == 4))
        form.Lesson()->ProbeBox->click();
    if (parts > 0 && form.Lesson()->TwoEndsBox->isChecked() != (parts >= 3))
        form.Lesson()->TwoEndsBox->click();
    form.resize(form.Scaler().DesignSize());
    QCoreApplication::processEvents();
}

bool IsPart(const QWidget *widget)
{
    return qobject_cast<const LessonStrip *>(widget) || qobject_cast<const TimeDiagram *>(widget)
           || qobject_cast<const TwoEndsPanel *>(widget);
}

// Every widget shown in the form that the user sees as one (the parts'
// own children, not the parts), with its place in the form.
std::map<QWidget *, QRect> Geometries(TForm1 &form)
{
    std::map<QWidget *, QRect> shown;
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        if (widget->window() != &form || !widget->isVisibleTo(&form) || IsPart(widget)
            || widget->objectName() == QLatin1String("paneCover"))
            continue;
        if (widget->objectName().isEmpty() && !qobject_cast<QRadioButton *>(widget))
            continue;
        shown[widget] = QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    }
    return shown;
}

// The arrows under the run buttons share a pixel row with them, as designed.
std::set<std::pair<QWidget *, QWidget *>> Overlapping(const std::map<QWidget *, QRect> &built)
{
    std::set<std::pair<QWidget *, QWidget *>> pairs;
    for (const auto &[a, first] : built)
        for (const auto &[b, second] : built)
            if (a < b && first.intersects(second))
                pairs.insert({a, b});
    return pairs;
}

// The rule's rectangle on screen: edges rounded to whole pixels.
QRect OnScreen(const FormLayout::Rect &r)
{
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    return QRect(left, top, static_cast<int>(std::lround(r.Right())) - left, static_cast<int>(std::lround(r.Bottom())) - top);
}

bool IsBevel(const QWidget *widget)
{
    const auto *frame = qobject_cast<const QFrame *>(widget);
    return frame && !qobject_cast<const QLabel *>(widget) && frame->metaObject() == &QFrame::staticMetaObject
           && !widget->autoFillBackground() && widget->objectName().contains(QLatin1String("Bevel"));
}

// The node labels stand where the core puts them along the lower plot.
bool AlongPlot(TForm1 &form, const QWidget *widget)
{
    for (const QWidget *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                 form.Label11})
        if (widget == label)
            return true;
    return std::find(form.AntinodeLabels().begin(), form.AntinodeLabels().end(), widget) != form.AntinodeLabels().end();
}

QWidget *RuleWidget(TForm1 &form, const FormLayout::Place &place)
{
    auto *widget = form.findChild<QWidget *>(QString::fromLatin1(place.widget->name));
    if (place.item < 0 || !widget)
        return widget;
    auto *group = qobject_cast<TRadioGroup *>(widget);
    return group ? group->ItemButton(place.item) : nullptr;
}

// What shows a caption: buttons, labels, groups and their items.
QList<QWidget *> Captioned(TForm1 &form)
{
    QList<QWidget *> captioned;
    for (QWidget *widget : form.findChildren<QWidget *>())
        if (widget->window() != &form || !widget->isVisibleTo(&form))
            continue;
        else if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget)
                 || qobject_cast<TRadioGroup *>(widget))
            captioned << widget;
    return captioned;
}

struct Room
{
    QString text;
    QRectF rect; // where the text may go, in the control's coordinates
};

// The room a control's style leaves for its caption.
Room RoomFor(QWidget *control)
{
    if (auto *group = qobject_cast<TRadioGroup *>(control)) {
        // In the frame's top edge, above the first item, inside the frame.
        return {group->title(), QRectF(8, 0, group->width() - 4 - 8, group->ItemButton(0)->y())};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        const QRect rect = button->style()->subElementRect(contents, &option, button);
        if (contents == QStyle::SE_PushButtonContents)
            return {button->text(), rect};
        return {button->text(), QRectF(rect.left(), 0, button->width() - rect.left(), button->height())};
    }
    auto *label = qobject_cast<QLabel *>(control);
    return {label->text(), QRectF(label->rect())};
}

double FontSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

// What is wrong with the form's layout at its size now.
QStringList LayoutFaults(TForm1 &form, const std::map<QWidget *, double> &fontSizes,
                         const std::set<std::pair<QWidget *, QWidget *>> &designedOverlaps)
{
    QStringList faults;
    const auto check = [&faults](bool holds, const QString &fault) {
        if (!holds)
            faults << fault;
    };
    const AdaptiveLayout &layout = form.Scaler();
    const double scale = layout.Scale();
    const QString at = QStringLiteral("at %1 x %2 (text %3): ").arg(form.width()).arg(form.height()).arg(scale);
    if (!layout.Current()) {
        check(form.size() == layout.DesignSize(), at + QStringLiteral("no layout"));
        return faults;
    }
    const FormLayout &rule = *layout.Current();
    const QRect pane = OnScreen(rule.Pane());
    const std::map<QWidget *, QRect> shown = Geometries(form);
    std::map<QWidget *, bool> inPane;

    // Where the rule puts it; a caption may widen its box to stay whole.
    for (const FormLayout::Place &place : rule.Places()) {
        QWidget *widget = RuleWidget(form, place);
        check(widget, at + QStringLiteral("no widget %1").arg(QString::fromLatin1(place.widget->name)));
        if (!widget || AlongPlot(form, widget))
            continue;
        inPane[widget] = place.inPane;
        check(shown.count(widget), at + widget->objectName() + QStringLiteral(" is not shown"));
        if (!shown.count(widget))
            continue;
        const QRect expected = OnScreen(place.rect).translated(0, place.inPane ? -layout.PaneOffset() : 0);
        const QRect now = shown.at(widget);
        const bool widens = qobject_cast<QLabel *>(widget) || qobject_cast<QCheckBox *>(widget)
                            || qobject_cast<TRadioGroup *>(widget);
        check(widens ? now.topLeft() == expected.topLeft() && now.width() >= expected.width()
                           && now.height() >= expected.height()
                     : now == expected,
              at + QStringLiteral("%1 %2 at %3,%4 %5x%6, the rule's %7,%8 %9x%10")
                       .arg(widget->metaObject()->className(), widget->objectName())
                       .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height())
                       .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height()));
    }

    // Inside the window, the pane's controls across it and under its top;
    // apart from each other as far as they are seen.
    std::vector<std::pair<QWidget *, QRect>> seen;
    for (const auto &[widget, rect] : shown) {
        QWidget *placed = qobject_cast<QRadioButton *>(widget) ? widget->parentWidget() : widget;
        const bool scrolls = inPane.count(placed) && inPane.at(placed);
        if (scrolls)
            check(rect.left() >= pane.left() && rect.right() <= pane.right() && rect.top() >= pane.top() - layout.PaneOffset(),
                  at + widget->objectName() + QStringLiteral(" leaves the pane"));
        else
            check(form.rect().contains(rect), at + widget->objectName() + QStringLiteral(" leaves the window"));
        if (IsBevel(widget) || qobject_cast<QRadioButton *>(widget))
            continue;
        const QRect visible = scrolls ? rect & pane : rect;
        if (!visible.isEmpty())
            seen.push_back({widget, visible});
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t k = i + 1; k < seen.size(); ++k)
            check(Relate(seen[i].second, seen[k].second) != Relation::Overlapping
                      || designedOverlaps.count(std::minmax(seen[i].first, seen[k].first)),
                  at + QStringLiteral("%1 and %2 overlap").arg(seen[i].first->objectName(), seen[k].first->objectName()));
    for (TRadioGroup *group : form.findChildren<TRadioGroup *>()) {
        if (!group->isVisibleTo(&form))
            continue;
        for (int i = 0; i < group->Items().size(); ++i) {
            const QRect item = group->ItemButton(i)->geometry();
            check(group->rect().contains(item), at + group->objectName() + QStringLiteral("'s item leaves it"));
            if (i > 0)
                check(!item.intersects(group->ItemButton(i - 1)->geometry()),
                      at + group->objectName() + QStringLiteral("'s items overlap"));
        }
    }

    // Text at the rule's scale; each caption whole in its room, the ink of
    // its letters measured in the font it is set in.
    for (const auto &[widget, designedSize] : fontSizes) {
        if (!shown.count(widget))
            continue;
        const double expected = designedSize * scale;
        const double tolerance = widget->font().pixelSize() > 0 ? 0.5 : 0.01;
        // A caption wider than the window at the text scale is set smaller.
        if (const auto *label = qobject_cast<QLabel *>(widget); label && FontSize(widget->font()) < expected) {
            QFont atScale = widget->font();
            atScale.setPointSizeF(expected);
            const double ink = QFontMetricsF(atScale, widget).tightBoundingRect(label->text()).right();
            check(widget->mapTo(&form, QPoint(0, 0)).x() + ink > form.width(),
                  at + QStringLiteral("%1 is set smaller than its text scale though it fits").arg(widget->objectName()));
            continue;
        }
        check(std::abs(FontSize(widget->font()) - expected) <= tolerance,
              at + QStringLiteral("%1's font is %2, expected %3").arg(widget->objectName()).arg(FontSize(widget->font())).arg(expected));
    }
    for (QWidget *widget : Captioned(form)) {
        // A wrapped label breaks its text into lines in its room.
        if (const auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
            continue;
        const Room room = RoomFor(widget);
        const QFontMetricsF metrics(widget->font(), widget);
        const QSizeF text(metrics.tightBoundingRect(room.text).right(), metrics.height());
        const QSizeF space = room.rect.size();
        check(text.width() <= space.width() && text.height() <= space.height(),
              at + QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                       .arg(widget->objectName(), room.text)
                       .arg(text.width()).arg(text.height())
                       .arg(space.width()).arg(space.height()));
    }
    return faults;
}

} // namespace

void GeometrySweepTest::initTestCase()
{
    forms_["de"] = std::make_unique<TForm1>();
    QVERIFY(english_.load(QStringLiteral(":/i18n/vendrik_en.qm")));
    QCoreApplication::installTranslator(&english_);
    forms_["en"] = std::make_unique<TForm1>();
    QCoreApplication::removeTranslator(&english_);
    for (auto &[language, form] : forms_)
        QVERIFY(FormFixture::Show(*form));
    QCOMPARE(forms_["en"]->Ende->text(), QStringLiteral("Quit"));
    QCOMPARE(forms_["de"]->Ende->text(), QStringLiteral("Beenden"));
}

void GeometrySweepTest::layoutFollowsTheRule_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("parts"); // as ShowParts shows them
    const QStringList shown = {QStringLiteral("plain"), QStringLiteral("strip"), QStringLiteral("strip and time diagram"),
                               QStringLiteral("strip with two ends"),
                               QStringLiteral("strip with two ends and time diagram")};
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("en")})
        for (int parts = 0; parts <= 4; ++parts)
            QTest::newRow(qPrintable(language + QStringLiteral(", ") + shown[parts])) << language << parts;
}

void GeometrySweepTest::layoutFollowsTheRule()
{
    QFETCH(QString, language);
    QFETCH(int, parts);
    TForm1 &form = *forms_[language];
    ShowParts(form, parts);

    // The design, taken as built.
    const std::map<QWidget *, QRect> built = Geometries(form);
    std::map<QWidget *, double> fontSizes;
    for (const auto &[widget, rect] : built)
        fontSizes[widget] = FontSize(widget->font());
    QVERIFY(built.size() >= (parts == 0 ? 20u : parts == 1 ? 35u : 40u));
    QCOMPARE(Relate(built.at(form.PaintBox1), built.at(form.Panel1)), Relation::Touching);
    const auto designedOverlaps = Overlapping(built);
    QVERIFY(designedOverlaps.count(std::minmax<QWidget *>(form.Button1, form.Label6)));

    QStringList faults;
    QList<QSize> sizes = ScreenSizes();
    for (int i = 1; i <= 300; i += 3) {
        const QSize size = (QSizeF(form.Scaler().DesignSize()) * (1 + i / 100.0)).toSize();
        if (!sizes.contains(size))
            sizes << size;
    }
    for (const QSize &size : sizes) {
        form.resize(size);
        QCOMPARE(form.size(), size);
        faults << LayoutFaults(form, fontSizes, designedOverlaps);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, among them:\n").arg(faults.size())
                                          + faults.mid(0, 12).join(QLatin1Char('\n'))));

    // Back at the designed size, the form is as built.
    form.resize(form.Scaler().DesignSize());
    QVERIFY(!form.Scaler().Current());
    QCOMPARE(Geometries(form), built);
    ShowParts(form, 0);
}

// Both plots show their design-size pictures stretched by nearest neighbour:
// at any factor each picture pixel is a solid rectangle, all of one row the
// same height and all of one column the same width, each floor or ceiling of
// the factor, none left out. A picture whose pixels name their own place
// shows where each screen pixel comes from.
void GeometrySweepTest::plotPixelsAreUniformBlocksAtEveryFactor()
{
    const QSize pictureSize(256, 100);
    PlotPicture coded(pictureSize.width(), pictureSize.height(), Color{});
    // Made after the picture, so it is gone before the picture it shows.
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QCOMPARE(form.PaintBox1->Image().size(), pictureSize);
    for (int y = 0; y < coded.Height(); ++y)
        for (int x = 0; x < coded.Width(); ++x) {
            std::uint8_t *pixel = coded.Bytes() + y * coded.BytesPerLine() + 4 * x;
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = static_cast<std::uint8_t>(x >> 8);
            pixel[3] = 255;
        }
    QVERIFY(coded.Width() <= 65536 && coded.Height() <= 256);
    form.PaintBox1->ShowPicture(coded);
    form.PaintBox2->ShowPicture(coded);

    // Source column and row of a shown pixel.
    const auto source = [](QRgb rgb) { return std::pair(qRed(rgb) | (qBlue(rgb) << 8), qGreen(rgb)); };
    // Runs along one axis: each source index once, in order, each run
    // floor or ceiling of the ratio long.
    const auto checkRuns = [](const QList<int> &indices, int count, double ratio) -> QString {
        int expected = 0;
        int run = 0;
        const int shortest = static_cast<int>(std::floor(ratio + 1e-9));
        const int longest = static_cast<int>(std::ceil(ratio - 1e-9));
        for (int i = 0; i <= indices.size(); ++i) {
            if (i < indices.size() && indices[i] == expected) {
                ++run;
                continue;
            }
            if (run < shortest || run > longest)
                return QStringLiteral("pixel %1 is %2 screen pixels, not %3 to %4")
                    .arg(expected).arg(run).arg(shortest).arg(longest);
            if (i == indices.size())
                break;
            if (indices[i] != expected + 1)
                return QStringLiteral("pixel %1 follows pixel %2").arg(indices[i]).arg(expected);
            expected = indices[i];
            run = 1;
        }
        if (expected != count - 1)
            return QStringLiteral("the last pixel shown is %1 of %2").arg(expected).arg(count);
        return {};
    };

    for (const QSize &size : SweptSizes()) {
        form.resize(size);
        for (TPaintBox *box : {form.PaintBox1, form.PaintBox2}) {
            const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString at = QStringLiteral("%1 at %2 x %3: ").arg(box->objectName()).arg(size.width()).arg(size.height());
            QList<int> columns;
            QList<int> rows;
            const auto *first = reinterpret_cast<const QRgb *>(shown.constScanLine(0));
            for (int x = 0; x < shown.width(); ++x)
                columns << source(first[x]).first;
            for (int y = 0; y < shown.height(); ++y)
                rows << source(reinterpret_cast<const QRgb *>(shown.constScanLine(y))[0]).second;
            // Every pixel is the one its column and row name: straight edges.
            for (int y = 0; y < shown.height(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
                for (int x = 0; x < shown.width(); ++x)
                    if (source(line[x]) != std::pair(columns[x], rows[y]))
                        QFAIL(qPrintable(at + QStringLiteral("screen pixel (%1, %2) is not in its block").arg(x).arg(y)));
            }
            QString wrong = checkRuns(columns, pictureSize.width(), double(shown.width()) / pictureSize.width());
            QVERIFY2(wrong.isEmpty(), qPrintable(at + QStringLiteral("columns: ") + wrong));
            wrong = checkRuns(rows, pictureSize.height(), double(shown.height()) / pictureSize.height());
            QVERIFY2(wrong.isEmpty(), qPrintable(at + QStringLiteral("rows: ") + wrong));
        }
    }
}

void GeometrySweepTest::touchTargetsAreAFingersSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("parts");
    for (const QSize size : {QSize(360, 640), QSize(390, 844), QSize(640, 360), QSize(844, 390), QSize(820, 1180),
                             QSize(1180, 820), QSize(1366, 768), QSize(1920, 1080)})
        for (int parts = 0; parts <= 2; ++parts)
            QTest::addRow("%dx%d, parts %d", size.width(), size.height(), parts) << size << parts;
}

// With a touch screen present, every control at least 44 x 44, laid out
// as the rule says, and nothing overlapping.
void GeometrySweepTest::touchTargetsAreAFingersSize()
{
    QFETCH(QSize, size);
    QFETCH(int, parts);
    static QPointingDevice *const touchScreen = QTest::createTouchDevice();
    QVERIFY(touchScreen);
    TForm1 &form = *forms_["de"];
    ShowParts(form, parts);
    std::map<QWidget *, double> fontSizes;
    const std::map<QWidget *, QRect> built = Geometries(form);
    for (const auto &[widget, rect] : built)
        fontSizes[widget] = FontSize(widget->font());
    form.resize(size);
    QVERIFY(form.Scaler().Current());
    QVERIFY(form.Scaler().ScreenNow().touch);
    QStringList faults = LayoutFaults(form, fontSizes, Overlapping(built));
    for (const auto &[widget, rect] : Geometries(form))
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QSlider *>(widget))
            if (rect.width() < FormLayout::TouchTarget || rect.height() < FormLayout::TouchTarget)
                faults << QStringLiteral("%1 is %2 x %3").arg(widget->objectName()).arg(rect.width()).arg(rect.height());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
    ShowParts(form, 0);
}

QTEST_MAIN(GeometrySweepTest)
#include "geometrysweeptest.moc"
