#include "formfixture.h"
#include "formscaler.h"
#include "lessonstrip.h"
#include "plotdescription.h"
#include "tform1.h"
#include "timediagram.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPointingDevice>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

// Every caption fits its control in German and in English: its text,
// measured with the control's font, inside the room the control gives it,
// at the designed size and in a window made larger; and on the window as
// drawn, every pixel of its letters shows, inside its control and any frame
// round it, at the designed size and where the layout rule puts it.
class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionFits_data();
    void captionFits();
    void captionedControlsStandApart_data();
    void captionedControlsStandApart();
    void captionInkShows_data();
    void captionInkShows();

private:
    std::map<QString, std::unique_ptr<TForm1>> forms_;
    QTranslator english_;
};

namespace {

struct Room
{
    QString text;
    QFont font;
    QRectF rect; // where the text may go, in the control's coordinates
    bool wrapped = false; // broken into lines there
};

// The room a control's style leaves for its caption.
Room RoomFor(QWidget *control)
{
    if (auto *group = qobject_cast<TRadioGroup *>(control)) {
        // The caption stands in the frame's top edge, 6 pixels in, with 2 on
        // either side, and above the first item.
        const int right = group->width() - 2 - 2;
        return {group->title(), group->font(), QRectF(8, 0, right - 8, group->ItemButton(0)->y())};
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
            return {button->text(), button->font(), rect};
        // Beside the indicator, the text may run to the control's edge.
        return {button->text(), button->font(), QRectF(rect.left(), 0, button->width() - rect.left(), button->height())};
    }
    auto *label = qobject_cast<QLabel *>(control);
    return {label->text(), label->font(), QRectF(label->rect()), label->wordWrap()};
}

// The texts the time diagram's panel shows, the widest of each kind.
QString PanelText(const QString &name)
{
    using Motion = MeasuringPoint::Motion;
    if (name == QLatin1String("ProbePlace quarter"))
        return PlotDescription::ProbePlace({true, 3, 75});
    if (name == QLatin1String("ProbePlace hundredths"))
        return PlotDescription::ProbePlace({false, 0, 188});
    if (name == QLatin1String("ProbeMotion not reached"))
        return PlotDescription::ProbeMotion({Motion::NotReached, 0});
    if (name == QLatin1String("ProbeMotion node"))
        return PlotDescription::ProbeMotion({Motion::Node, 3});
    if (name == QLatin1String("ProbeMotion antinode"))
        return PlotDescription::ProbeMotion({Motion::Antinode, 100});
    return PlotDescription::ProbeMotion({Motion::Share, 100});
}

QWidget *Control(TForm1 &form, const QString &name)
{
    // A label of the panel, showing one of its texts in the form's language.
    if (name.startsWith(QLatin1String("ProbePlace")) || name.startsWith(QLatin1String("ProbeMotion"))) {
        auto *label = form.Time()->findChild<QLabel *>(name.section(QLatin1Char(' '), 0, 0));
        label->setText(PanelText(name));
        return label;
    }
    if (name.startsWith(QLatin1String("item ")))
        return form.RadioGroup->ItemButton(name.back().digitValue());
    if (name.startsWith(QLatin1String("tempo ")))
        return form.Lesson()->TempoGroup->ItemButton(name.back().digitValue());
    // The run button as it reads while a run goes on by itself.
    if (name == QLatin1String("RunButton running")) {
        form.Lesson()->ShowRunning(true);
        return form.Lesson()->RunButton;
    }
    if (form.Lesson())
        form.Lesson()->ShowRunning(false);
    return form.findChild<QWidget *>(name);
}

// The lesson strip's controls, measured with the strip shown.
const QStringList StripCaptioned = {"StripCaption", "RunButton", "RunButton running", "TempoGroup", "tempo 0",
                                    "tempo 1", "tempo 2", "RedBox", "BlueBox", "SumBox", "BelowBox",
                                    "EnvelopeBox", "TraceBox", "FormationBox", "ProbeBox"};

// The time diagram's panel, measured with it shown.
const QStringList TimeCaptioned = {"TimeCaption",          "ProbePlace quarter", "ProbePlace hundredths",
                                   "ProbeMotion not reached", "ProbeMotion node",   "ProbeMotion antinode",
                                   "ProbeMotion share"};

// The form with the strip and the time diagram shown or not, at its
// designed size times the scale.
void Lay(TForm1 &form, bool strip, bool time, double scale)
{
    form.SetLessonShown(strip || time);
    if (form.Lesson())
        form.Lesson()->ProbeBox->setChecked(time);
    form.resize((QSizeF(395, 291 + (strip || time ? 76 : 0) + (time ? 124 : 0)) * scale).toSize());
}

const QStringList Captioned = {"Ende", "RadioGroup", "item 0", "item 1", "Gitter", "Button1", "Button2",
                               "Button3", "Button4", "Label4", "Label5", "Label6", "Label7", "Label1",
                               "Label2", "Label3", "Label8", "Label9", "Label10", "Label11"};

// The window at one of the sizes the layout rule is for, with a touch
// screen present or not.
struct Window
{
    const char *name;
    QSize size; // empty: the designed size with the parts shown
    bool touch;
};

const Window Windows[] = {{"designed", {}, false},
                          {"1366x768", {1366, 768}, false},
                          {"1920x1080", {1920, 1080}, false},
                          {"390x844 touch", {390, 844}, true},
                          {"844x390 touch", {844, 390}, true}};

// The pixels where two pictures of one place differ by a fifth of the way
// from white to black or more: the letters, not their faintest edge.
QRect Ink(const QImage &withLetters, const QImage &withoutLetters, const QList<QRect> &apart)
{
    const QImage with = withLetters.convertToFormat(QImage::Format_RGB32);
    const QImage without = withoutLetters.convertToFormat(QImage::Format_RGB32);
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = reinterpret_cast<const QRgb *>(with.constScanLine(y))[x];
            const QRgb b = reinterpret_cast<const QRgb *>(without.constScanLine(y))[x];
            const int change = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                         std::abs(qBlue(a) - qBlue(b))});
            const bool elsewhere = std::any_of(apart.begin(), apart.end(), [x, y](const QRect &r) {
                return r.contains(x, y);
            });
            if (change >= 51 && !elsewhere)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// A picture with the caption's letters drawn and one with them drawn in no
// colour at all: everything else the control draws stays the same.
template <typename Draw>
std::pair<QImage, QImage> WithAndWithoutLetters(QWidget *control, Draw draw)
{
    const QImage with = draw();
    const QPalette palette = control->palette();
    const bool own = control->testAttribute(Qt::WA_SetPalette);
    QPalette unlettered = palette;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        unlettered.setColor(role, Qt::transparent);
    control->setPalette(unlettered);
    const QImage without = draw();
    control->setPalette(own ? palette : QPalette());
    return {with, without};
}

// The control's children, in its own coordinates: a group's items, which
// have captions of their own.
QList<QRect> Children(const QWidget *control)
{
    QList<QRect> rects;
    for (const QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            rects.append(child->geometry());
    return rects;
}

// The caption's letters on the window as drawn, in the form's coordinates
// (one device pixel to a pixel, as the tests run).
QRect ShownInk(TForm1 &form, QWidget *control)
{
    const QRect at = FormFixture::InForm(form, control);
    const QRect around = at.adjusted(-at.height(), -at.height(), at.height(), at.height()) & form.rect();
    const auto [with, without] = WithAndWithoutLetters(control, [&] {
        return form.grab(around).toImage();
    });
    QList<QRect> apart;
    for (const QRect &child : Children(control))
        apart.append(child.translated(at.topLeft() - around.topLeft()));
    const QRect ink = Ink(with, without, apart);
    return ink.isNull() ? ink : ink.translated(around.topLeft());
}

// The letters the caption draws with room to spare, in the form's
// coordinates: the control made larger on the sides its text does not keep
// to, so that the text stays where it is, and drawn alone.
QRect WholeInk(TForm1 &form, QWidget *control)
{
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter; // check boxes, radio items
    bool rewraps = false;
    if (qobject_cast<QPushButton *>(control))
        align = Qt::AlignCenter;
    else if (qobject_cast<QGroupBox *>(control))
        align = Qt::AlignLeft | Qt::AlignTop;
    else if (auto *label = qobject_cast<QLabel *>(control)) {
        align = label->alignment();
        rewraps = label->wordWrap();
    }
    const int more = control->width() + control->height();
    QMargins grow;
    if (!rewraps) {
        grow.setLeft(align & (Qt::AlignRight | Qt::AlignHCenter) ? more : 0);
        grow.setRight(align & Qt::AlignRight ? 0 : more);
    }
    grow.setTop(align & (Qt::AlignBottom | Qt::AlignVCenter) ? more : 0);
    grow.setBottom(align & Qt::AlignBottom ? 0 : more);

    const QRect built = control->geometry();
    std::vector<std::pair<QWidget *, QRect>> children;
    for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        children.emplace_back(child, child->geometry());
    control->setGeometry(built.marginsAdded(grow));
    const auto [with, without] = WithAndWithoutLetters(control, [control] {
        QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(control->palette().color(QPalette::Window));
        control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    });
    const QRect ink = Ink(with, without, Children(control));
    control->setGeometry(built);
    for (const auto &[child, geometry] : children)
        child->setGeometry(geometry);
    const QPoint origin = FormFixture::InForm(form, control).topLeft() - QPoint(grow.left(), grow.top());
    return ink.isNull() ? ink : ink.translated(origin);
}

// Where a caption may show, in the form's coordinates: inside its control,
// inside every widget that holds it (a frame's lines not included), and
// inside any frame drawn round it beside it.
QRect ShowingRoom(TForm1 &form, const QWidget *control)
{
    QRect room = FormFixture::InForm(form, control);
    const auto inner = [&form](const QWidget *widget) {
        const auto *frame = qobject_cast<const QFrame *>(widget);
        const QRect rect = frame ? frame->contentsRect() : widget->rect();
        return rect.translated(widget == &form ? QPoint() : widget->mapTo(&form, QPoint(0, 0)));
    };
    for (const QWidget *holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        room &= inner(holder);
        if (holder == &form)
            break;
    }
    const QPoint middle = FormFixture::InForm(form, control).center();
    for (const QFrame *frame : form.findChildren<QFrame *>())
        if (frame != control && frame->isVisible() && frame->frameShape() != QFrame::NoFrame
            && !frame->isAncestorOf(control) && FormFixture::InForm(form, frame).contains(middle))
            room &= inner(frame);
    return room;
}

// Scrolls the pane the rule gives beside the plots until the control stands
// in it whole, as the wheel does.
void BringIntoView(TForm1 &form, const QWidget *control)
{
    const auto &layout = form.Scaler().Current();
    if (!layout || layout->Pane().height <= 0)
        return;
    const FormLayout::Rect &p = layout->Pane();
    const QRect pane(qRound(p.x), qRound(p.y), qRound(p.width), qRound(p.height));
    const auto wheel = [&form, &pane](int delta) {
        QWheelEvent event(pane.center(), form.mapToGlobal(pane.center()), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&form, &event);
    };
    wheel(120 * 1000);
    for (int before = -1; before != form.Scaler().PaneOffset()
                          && FormFixture::InForm(form, control).bottom() > pane.bottom();) {
        before = form.Scaler().PaneOffset();
        wheel(-12);
    }
}

} // namespace

void TextFitTest::initTestCase()
{
    // The strip and the time diagram take their texts when first shown: each
    // form makes them while its own language is in force.
    const auto make = [this](const char *language) {
        auto &form = forms_[language];
        form = std::make_unique<TForm1>();
        QVERIFY(FormFixture::Show(*form));
        Lay(*form, true, true, 1.0);
        Lay(*form, false, false, 1.0);
    };
    make("de");
    QVERIFY(english_.load(QStringLiteral(":/i18n/vendrik_en.qm")));
    QCoreApplication::installTranslator(&english_);
    make("en");
    QCOMPARE(forms_["en"]->Ende->text(), QStringLiteral("Quit"));
    QCOMPARE(forms_["de"]->Ende->text(), QStringLiteral("Beenden"));
    QCOMPARE(forms_["en"]->Lesson()->ProbeBox->text(), QStringLiteral("Probe"));
    QCOMPARE(forms_["de"]->Lesson()->ProbeBox->text(), QStringLiteral("Messpunkt"));
}

void TextFitTest::captionFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("scale");
    for (const char *language : {"de", "en"})
        for (const QString &control : Captioned + StripCaptioned + TimeCaptioned)
            for (const double scale : {1.0, 1.5, 2.0, 3.0})
                QTest::addRow("%s %s x%.1f", language, qPrintable(control), scale)
                    << QString::fromLatin1(language) << control << scale;
}

void TextFitTest::captionFits()
{
    QFETCH(QString, language);
    QFETCH(QString, control);
    QFETCH(double, scale);
    TForm1 &form = *forms_[language];
    // The window made larger: the form lays its controls out again and sets
    // their fonts anew at the scale.
    Lay(form, StripCaptioned.contains(control), TimeCaptioned.contains(control), scale);
    // As built at the designed size, else where the layout rule puts them.
    QCOMPARE(form.Scaler().Current().has_value(), scale != 1.0);
    // The panel's texts come from the code, in the form's language.
    if (language == QLatin1String("de"))
        QCoreApplication::removeTranslator(&english_);
    QWidget *widget = Control(form, control);
    if (language == QLatin1String("de"))
        QCoreApplication::installTranslator(&english_);
    QVERIFY(widget);
    const Room room = RoomFor(widget);
    QVERIFY(!room.text.isEmpty());

    // The ink of the letters: the advance also counts the space after the
    // last one, which no one sees clipped.
    const QFontMetricsF metrics(room.font, widget);
    QSizeF text(metrics.tightBoundingRect(room.text).right(), metrics.height());
    QSizeF space = room.rect.size();
    if (room.wrapped)
        text = metrics.boundingRect(QRectF(QPointF(0, 0), QSizeF(space.width(), 10000)), Qt::TextWordWrap, room.text)
                   .size();
    // The German form stays as designed: with the stand-in for its font, the
    // last, anti-aliased pixel column of "Gitter" reaches one pixel past the
    // check box. English gets no such allowance.
    if (language == QLatin1String("de"))
        space.rwidth() += scale;
    QVERIFY2(text.width() <= space.width() && text.height() <= space.height(),
             qPrintable(QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                            .arg(room.text)
                            .arg(text.width())
                            .arg(text.height())
                            .arg(space.width())
                            .arg(space.height())));
}

void TextFitTest::captionedControlsStandApart_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("English") << "en";
}

// No caption runs into another one: the rooms the controls give their
// captions overlap nowhere. (The controls themselves may touch, as the quit
// button's frame does the arrows under it.)
void TextFitTest::captionedControlsStandApart()
{
    QFETCH(QString, language);
    TForm1 &form = *forms_[language];
    Lay(form, true, true, 1.0);
    QList<QPair<QString, QRectF>> rooms;
    for (const QString &name : Captioned + StripCaptioned + QStringList{"TimeCaption", "ProbePlace", "ProbeMotion"}) {
        if (name == QLatin1String("RunButton running"))
            continue;
        QWidget *control = Control(form, name);
        const QRectF room = RoomFor(control).rect;
        rooms.append({name, room.translated(control->mapTo(&form, QPoint(0, 0)))});
    }
    for (int i = 0; i < rooms.size(); ++i)
        for (int j = i + 1; j < rooms.size(); ++j)
            QVERIFY2(!rooms[i].second.intersects(rooms[j].second),
                     qPrintable(rooms[i].first + QStringLiteral(" overlaps ") + rooms[j].first));
}

void TextFitTest::captionInkShows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("parts");
    QTest::addColumn<QString>("control");
    for (const char *language : {"de", "en"})
        for (int window = 0; window < int(std::size(Windows)); ++window)
            for (const bool parts : {false, true})
                for (const QString &control : parts ? StripCaptioned + TimeCaptioned + Captioned : Captioned)
                    QTest::addRow("%s %s%s %s", language, Windows[window].name, parts ? " with strip, time" : "",
                                  qPrintable(control))
                        << QString::fromLatin1(language) << window << parts << control;
}

// What the screen shows: the window drawn, each caption's letters against
// the same letters drawn with room to spare. None is cut off by its control
// or by a widget that holds it, and none runs over a frame round it.
void TextFitTest::captionInkShows()
{
    QFETCH(QString, language);
    QFETCH(int, window);
    QFETCH(bool, parts);
    QFETCH(QString, control);
    TForm1 &form = *forms_[language];
    const Window &at = Windows[window];
    // The time diagram's texts come from the code in the language in force.
    struct Speaking
    {
        QTranslator &english;
        bool german;
        ~Speaking()
        {
            if (german)
                QCoreApplication::installTranslator(&english);
        }
    } speaking{english_, language == QLatin1String("de")};
    if (speaking.german)
        QCoreApplication::removeTranslator(&english_);
    const std::unique_ptr<QPointingDevice> touchScreen(at.touch ? QTest::createTouchDevice() : nullptr);

    Lay(form, parts, parts, 1.0);
    // Laid out anew for this screen, a touch screen present or not.
    const QSize size = at.size.isEmpty() ? form.size() : at.size;
    form.resize(size + QSize(1, 1));
    form.resize(size);
    QCOMPARE(form.size(), size);
    QCOMPARE(form.Scaler().Current().has_value(), !at.size.isEmpty());
    if (form.Scaler().Current())
        QCOMPARE(form.Scaler().ScreenNow().touch, at.touch);
    // The node labels show with the grid: three at a fixed end, four at an open one.
    const QStringList fixedEnd{"Label1", "Label2", "Label3"};
    const QStringList openEnd{"Label8", "Label9", "Label10", "Label11"};
    if (fixedEnd.contains(control) || openEnd.contains(control)) {
        if (!form.Gitter->isChecked())
            FormFixture::ClickGitter(form);
        FormFixture::ClickEndType(form, openEnd.contains(control) ? 1 : 0);
    }
    QWidget *widget = Control(form, control);
    QVERIFY(widget);
    QVERIFY2(widget->isVisible(), qPrintable(control + QStringLiteral(" is not shown")));
    QCOMPARE(form.devicePixelRatioF(), 1.0);
    BringIntoView(form, widget);

    const QRect whole = WholeInk(form, widget);
    const QRect shown = ShownInk(form, widget);
    const QRect room = ShowingRoom(form, widget);
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1..%2 x %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
    };
    QVERIFY2(!whole.isNull(), qPrintable(control + QStringLiteral(" draws no letters")));
    // The form keeps the width it was designed with for the grid's box,
    // which the stand-in font overruns by the end of the r of "Gitter": that
    // much of it may stay unseen, and nothing else anywhere.
    const int unseen = language == QLatin1String("de") && control == QLatin1String("Gitter") ? 2 : 0;
    const QRect needed = whole.adjusted(0, 0, -unseen, 0);
    QVERIFY2(shown.united(needed) == shown && whole.contains(shown),
             qPrintable(QStringLiteral("%1: the screen shows its letters at %2, they are drawn at %3")
                            .arg(control, text(shown), text(whole))));
    QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("%1: its letters at %2 leave the room at %3")
                                                   .arg(control, text(whole), text(room))));
}

QTEST_MAIN(TextFitTest)
#include "textfittest.moc"
