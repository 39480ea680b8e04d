// The desktop's form as JSON, for the page's tests to hold the page against:
// the same .ui, core and translations, laid out and rendered by Qt.
//
//     desktopform LANGUAGE [LANGUAGE-LIST ...]
//
// LANGUAGE (de, en) is installed before the form is built. Each
// LANGUAGE-LIST ("fr-FR,fr,de") adds the language the desktop's rule picks
// for a desktop that names those languages.
#include "lessonstrip.h"
#include "tform1.h"
#include "timediagram.h"
#include "tradiogroup.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

double PixelSize(const QWidget *widget)
{
    return widget->font().pointSizeF() * widget->logicalDpiY() / 72.0;
}

QJsonObject Widget(const QWidget *widget)
{
    const QRect r = widget->geometry();
    QJsonObject object{{"x", r.x()}, {"y", r.y()}, {"w", r.width()}, {"h", r.height()},
                       {"visible", widget->isVisibleTo(widget->parentWidget())},
                       {"px", PixelSize(widget)}, {"bold", widget->font().bold()},
                       {"toolTip", widget->toolTip()}, {"accessibleName", widget->accessibleName()},
                       {"color", widget->palette().color(widget->foregroundRole()).name()}};
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        object["text"] = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        object["text"] = button->text();
    else if (const auto *group = qobject_cast<const TRadioGroup *>(widget)) {
        object["text"] = group->title();
        object["items"] = QJsonArray::fromStringList(group->Items());
    }
    return object;
}

QJsonObject Form(const TForm1 &form)
{
    QJsonObject widgets;
    for (QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->objectName().isEmpty() && !child->isWindow())
            widgets[child->objectName()] = Widget(child);
    return widgets;
}

// What the plots' descriptions and the picture's file name say after some
// steps forward, for each end type and the grid off and on.
QJsonArray States()
{
    QJsonArray states;
    for (int endType : {0, 1})
        for (bool grid : {false, true})
            for (int steps : {0, 1, 2, 7, 13}) {
                TForm1 form;
                form.RadioGroup->SetItemIndex(endType);
                form.RadioGroupClick();
                form.Gitter->setChecked(grid);
                form.GitterClick();
                for (int i = 0; i < steps; ++i)
                    form.Button3Click();
                QJsonArray shown;
                for (QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                      form.Label11})
                    if (label->isVisibleTo(&form))
                        shown.append(label->objectName());
                states.append(QJsonObject{{"endType", endType}, {"grid", grid}, {"steps", steps},
                                          {"upper", form.PaintBox1->accessibleDescription()},
                                          {"lower", form.PaintBox2->accessibleDescription()},
                                          {"fileName", form.PictureFileName()}, {"labels", shown}});
            }
    return states;
}

// The form at the end type, with the lesson strip shown, "Aufbau" checked
// or not, after some steps forward.
std::unique_ptr<TForm1> LessonForm(int endType, bool formation, int steps)
{
    auto form = std::make_unique<TForm1>();
    form->RadioGroup->SetItemIndex(endType);
    form->RadioGroupClick();
    form->SetLessonShown(true);
    form->Lesson()->FormationBox->setChecked(formation);
    for (int i = 0; i < steps; ++i)
        form->Button3Click();
    return form;
}

// What the measuring point's texts say at every column of the plots: the
// place, the motion, the time diagram's name and description, the
// slider's description; for each end type, at the start, some steps on and
// while "Aufbau" forms the wave.
QJsonArray ProbeTexts()
{
    QJsonArray states;
    for (int endType : {0, 1})
        for (const auto &[formation, steps] : {std::pair{false, 0}, std::pair{false, 13}, std::pair{true, 60}}) {
            const std::unique_ptr<TForm1> form = LessonForm(endType, formation, steps);
            form->Lesson()->ProbeBox->setChecked(true);
            const TimeDiagram &time = *form->Time();
            QJsonArray columns;
            for (int column = 0; column < form->PaintBox2->width(); ++column) {
                form->PlaceProbe(column, false);
                columns.append(QJsonArray{time.ProbePlace->text(), time.ProbeMotion->text(),
                                          time.TimePlot->accessibleName() + QStringLiteral(". ")
                                              + time.TimePlot->accessibleDescription(),
                                          time.ProbeSlider->accessibleDescription()});
            }
            states.append(QJsonObject{{"endType", endType}, {"formation", formation}, {"steps", steps},
                                      {"columns", columns}});
        }
    return states;
}

// The strip's boxes by the page's keys for them.
QCheckBox *BoxOf(const LessonStrip &strip, QChar key)
{
    const std::pair<QChar, QCheckBox *> boxes[] = {{u'r', strip.RedBox},       {u'b', strip.BlueBox},
                                                   {u's', strip.SumBox},       {u'u', strip.BelowBox},
                                                   {u'h', strip.EnvelopeBox}, {u'p', strip.TraceBox}};
    for (const auto &[name, box] : boxes)
        if (name == key)
            return box;
    return nullptr;
}

// With the grid on and some of the strip's boxes switched: what the plots'
// descriptions say is shown, and the antinodes' labels, left to right, with
// their names; for each end type at the start and some steps on.
QJsonArray ShownTexts()
{
    QJsonArray states;
    for (int endType : {0, 1})
        for (const auto &[steps, boxes] : {std::pair{0, "h"}, std::pair{13, "h"}, std::pair{0, "hu"},
                                           std::pair{13, "hrup"}, std::pair{0, "bs"}}) {
            const std::unique_ptr<TForm1> form = LessonForm(endType, false, steps);
            form->Gitter->setChecked(true);
            form->GitterClick();
            for (const QChar key : QString::fromLatin1(boxes)) {
                QCheckBox *box = BoxOf(*form->Lesson(), key);
                box->setChecked(!box->isChecked());
            }
            QList<QLabel *> antinodes;
            for (QLabel *label : form->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                if (label->objectName().isEmpty() && label->isVisibleTo(form.get()))
                    antinodes.append(label);
            std::sort(antinodes.begin(), antinodes.end(),
                      [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
            QJsonArray labels;
            for (const QLabel *label : antinodes)
                labels.append(QJsonArray{label->text(), label->accessibleName()});
            states.append(QJsonObject{{"endType", endType}, {"steps", steps}, {"boxes", boxes}, {"labels", labels},
                                      {"upper", form->PaintBox1->accessibleDescription()},
                                      {"lower", form->PaintBox2->accessibleDescription()}});
        }
    return states;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString language = arguments.value(1, QStringLiteral("de"));
    Translations::Install(app, language);

    QJsonObject languages;
    for (const QString &list : arguments.mid(2))
        languages[list] = Translations::LanguageFor(list.split(u','), Translations::HasTranslation);

    const TForm1 form;
    const QJsonObject out{{"size", QJsonArray{form.width(), form.height()}}, {"px", PixelSize(&form)},
                          {"widgets", Form(form)}, {"states", States()}, {"languages", languages},
                          {"probe", ProbeTexts()}, {"shown", ShownTexts()}};
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
