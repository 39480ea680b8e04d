#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QCoreApplication;

// The language the program speaks. German is its own language; another one
// is chosen when the desktop names it before German and a translation of
// the program into it exists.
class Translations
{
public:
    // The first of the desktop's languages (BCP 47 tags such as "en-GB",
    // best first) that is German or has a translation; German when none is.
    static QString LanguageFor(const QStringList &uiLanguages,
                               const std::function<bool(const QString &language)> &hasTranslation);

    // Whether the program's resources hold a translation into the language.
    static bool HasTranslation(const QString &language);

    // The language for this desktop, from QLocale::system().
    static QString SystemLanguage();

    // Installs the program's translation into the language and Qt's own
    // (dialogs, context menus), before any window is built.
    static void Install(QCoreApplication &app, const QString &language);
};
