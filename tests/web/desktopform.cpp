// The desktop's form as JSON, for the page's tests to hold the page against:
// the same .ui, core and translations, laid out and rendered by Qt.
//
//     desktopform LANGUAGE [LANGUAGE-LIST ...]
//
// LANGUAGE (de, en) is installed before the form is built. Each
// LANGUAGE-LIST ("fr-FR,fr,de") adds the language the desktop's rule picks
// for a desktop that names those languages.
#include "tform1.h"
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

#include <cstdio>
#include <memory>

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
                          {"widgets", Form(form)}, {"states", States()}, {"languages", languages}};
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
