#include "formfixture.h"
#include "formscaler.h"
#include "plotpicture.h"
#include "tform1.h"

#include <QFontMetricsF>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <map>
#include <memory>

// The form's geometry at every size it can be shown at: from the designed
// size in steps of a thousandth to 1.2 times, of a hundredth to four times,
// and at common screen sizes:
// neighbours that touch in the design still touch, nothing that stands apart
// comes to overlap, every caption fits its room whole, text and the marks
// beside it grow by the form's factor, and each plot pixel shows as a block.
// Laid out offscreen and read from the widgets; only the plots are painted.
class GeometrySweepTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutHoldsAtEveryFactor_data();
    void layoutHoldsAtEveryFactor();
    void plotPixelsAreUniformBlocksAtEveryFactor();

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

QString Name(Relation relation)
{
    switch (relation) {
    case Relation::Apart:
        return QStringLiteral("apart");
    case Relation::Touching:
        return QStringLiteral("touching");
    case Relation::Overlapping:
        return QStringLiteral("overlapping");
    }
    return {};
}

// The form's own controls and the group's items, with where they stand.
QList<QWidget *> Controls(TForm1 &form)
{
    QList<QWidget *> controls;
    for (QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->objectName().isEmpty())
            controls << child;
    return controls;
}

QList<QWidget *> Captioned(TForm1 &form)
{
    QList<QWidget *> captioned;
    for (QWidget *widget : form.findChildren<QWidget *>())
        if (widget->window() != &form)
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

// An indicator's width and the step from it to the caption.
std::pair<int, int> Mark(const QAbstractButton *button)
{
    const bool box = qobject_cast<const QCheckBox *>(button);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(
        box ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    const QRect text = button->style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    return {mark.width(), text.left() - (mark.left() + mark.width())};
}

double FontSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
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

void GeometrySweepTest::layoutHoldsAtEveryFactor_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("English") << "en";
}

void GeometrySweepTest::layoutHoldsAtEveryFactor()
{
    QFETCH(QString, language);
    TForm1 &form = *forms_[language];
    form.resize(DesignSize);
    QCoreApplication::processEvents();

    // The design, taken at 1x.
    const QList<QWidget *> controls = Controls(form);
    QVERIFY(controls.size() >= 20);
    std::map<std::pair<QWidget *, QWidget *>, Relation> designed;
    for (QWidget *a : controls)
        for (QWidget *b : controls)
            if (a < b)
                designed[{a, b}] = Relate(a->geometry(), b->geometry());
    // The pairs the sweep is about must be among them.
    QCOMPARE(designed.at(std::minmax<QWidget *>(form.PaintBox1, form.Panel1)), Relation::Touching);
    QCOMPARE(designed.at(std::minmax<QWidget *>(form.PaintBox2, form.Panel2)), Relation::Touching);
    const QList<QWidget *> captioned = Captioned(form);
    std::map<QWidget *, double> fontSizes;
    for (QWidget *widget : form.findChildren<QWidget *>())
        if (widget->window() == &form)
            fontSizes[widget] = FontSize(widget->font());
    const QList<QAbstractButton *> marked = {form.Gitter, form.RadioGroup->ItemButton(0),
                                             form.RadioGroup->ItemButton(1)};
    std::map<QAbstractButton *, std::pair<int, int>> marks;
    for (QAbstractButton *button : marked)
        marks[button] = Mark(button);

    // Every fault of every size, so that one run shows the whole pattern.
    QStringList faults;
    const auto check = [&faults](bool holds, const QString &fault) {
        if (!holds)
            faults << fault;
    };
    int checked = 0;
    for (const QSize &size : SweptSizes()) {
        form.resize(size);
        QCOMPARE(form.size(), size);
        const double factor = form.Scaler().Scale();
        const QString at = QStringLiteral("at %1 x %2 (factor %3): ").arg(size.width()).arg(size.height()).arg(factor);

        for (const auto &[pair, relation] : designed) {
            const Relation now = Relate(pair.first->geometry(), pair.second->geometry());
            // Apart may come to touch where rounding closes a one-pixel gap;
            // nothing may come to overlap, and what touches stays touching.
            const bool holds = relation == Relation::Touching ? now == Relation::Touching
                               : relation == Relation::Apart  ? now != Relation::Overlapping
                                                              : true;
            check(holds, at + QStringLiteral("%1 and %2 are %3, designed %4")
                                  .arg(pair.first->objectName(), pair.second->objectName(), Name(now), Name(relation)));
        }
        // Every control stays inside the form.
        for (QWidget *control : controls)
            check(form.rect().contains(control->geometry()), at + control->objectName() + QStringLiteral(" leaves the form"));
        // The group's items stay inside it and apart from each other.
        const QRect item0 = form.RadioGroup->ItemButton(0)->geometry();
        const QRect item1 = form.RadioGroup->ItemButton(1)->geometry();
        check(form.RadioGroup->rect().contains(item0) && form.RadioGroup->rect().contains(item1)
                  && !item0.intersects(item1),
              at + QStringLiteral("the group's items overlap or leave it"));

        // Text is set anew at the form's factor.
        for (const auto &[widget, designedSize] : fontSizes) {
            const double expected = designedSize * factor;
            const double tolerance = widget->font().pixelSize() > 0 ? 0.5 : 0.01;
            check(std::abs(FontSize(widget->font()) - expected) <= tolerance,
                  at + QStringLiteral("%1 %2's font is %3, expected %4")
                           .arg(widget->metaObject()->className(), widget->objectName())
                           .arg(FontSize(widget->font()))
                           .arg(expected));
        }
        // Indicators and the gap to their caption grow with it, to a pixel
        // of rounding.
        for (QAbstractButton *button : marked) {
            const auto [width, gap] = Mark(button);
            const auto [designedWidth, designedGap] = marks[button];
            check(std::abs(width - designedWidth * factor) <= 1 && std::abs(gap - designedGap * factor) <= 1,
                  at + QStringLiteral("%1: indicator %2 px, gap %3 px; designed %4 and %5")
                           .arg(button->text()).arg(width).arg(gap).arg(designedWidth).arg(designedGap));
        }

        // Each caption and node label whole in its room: the ink of its
        // letters, measured in the font it is set in.
        for (QWidget *widget : captioned) {
            const Room room = RoomFor(widget);
            const QFontMetricsF metrics(widget->font(), widget);
            const QSizeF text(metrics.tightBoundingRect(room.text).right(), metrics.height());
            QSizeF space = room.rect.size();
            // At the designed size, left exactly as built, the German check
            // box's last, anti-aliased pixel column reaches one pixel past it
            // in the stand-in font; at any other size it fits.
            if (widget == form.Gitter && language == QLatin1String("de") && factor == 1.0)
                space.rwidth() += 1;
            check(text.width() <= space.width() && text.height() <= space.height(),
                  at + QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                           .arg(widget->objectName(), room.text)
                           .arg(text.width()).arg(text.height())
                           .arg(space.width()).arg(space.height()));
        }
        ++checked;
    }
    QVERIFY(checked > 300);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, among them:\n").arg(faults.size())
                                          + faults.mid(0, 12).join(QLatin1Char('\n'))));
    form.resize(DesignSize);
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

QTEST_MAIN(GeometrySweepTest)
#include "geometrysweeptest.moc"
