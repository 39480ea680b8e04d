#include "formfixture.h"
#include "formscaler.h"
#include "lessonstrip.h"
#include "plotdescription.h"
#include "tform1.h"
#include "timediagram.h"

#include <QFontMetricsF>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

#include <map>
#include <memory>

// Every caption fits its control in German and in English: its text,
// measured with the control's font, inside the room the control gives it,
// at the designed size and in a window made larger.
class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionFits_data();
    void captionFits();
    void captionedControlsStandApart_data();
    void captionedControlsStandApart();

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

} // namespace

void TextFitTest::initTestCase()
{
    forms_["de"] = std::make_unique<TForm1>();
    QVERIFY(english_.load(QStringLiteral(":/i18n/vendrik_en.qm")));
    QCoreApplication::installTranslator(&english_);
    forms_["en"] = std::make_unique<TForm1>();
    for (auto &[language, form] : forms_)
        QVERIFY(FormFixture::Show(*form));
    QCOMPARE(forms_["en"]->Ende->text(), QStringLiteral("Quit"));
    QCOMPARE(forms_["de"]->Ende->text(), QStringLiteral("Beenden"));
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

QTEST_MAIN(TextFitTest)
#include "textfittest.moc"
