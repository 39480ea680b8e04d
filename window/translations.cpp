#include "translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString SourceLanguage = QStringLiteral("de");

QString ResourceFor(const QString &language)
{
    return QStringLiteral(":/i18n/vendrik_%1.qm").arg(language);
}

// "en-GB", "en_GB.UTF-8" and "EN" all speak "en".
QString PrimaryLanguage(const QString &tag)
{
    return tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

} // namespace

QString Translations::LanguageFor(const QStringList &uiLanguages,
                                  const std::function<bool(const QString &)> &hasTranslation)
{
    for (const QString &tag : uiLanguages) {
        const QString language = PrimaryLanguage(tag);
        if (language == SourceLanguage || (!language.isEmpty() && hasTranslation(language)))
            return language;
    }
    return SourceLanguage;
}

bool Translations::HasTranslation(const QString &language)
{
    // A look-up in the compiled-in resources, not on disk.
    return QFile::exists(ResourceFor(language));
}

QString Translations::SystemLanguage()
{
    return LanguageFor(QLocale::system().uiLanguages(), HasTranslation);
}

void Translations::Install(QCoreApplication &app, const QString &language)
{
    if (language != SourceLanguage) {
        auto *program = new QTranslator(&app);
        if (program->load(ResourceFor(language)))
            QCoreApplication::installTranslator(program);
        else
            delete program;
    }
    // Qt's own strings, where Debian's qt6-translations-l10n has them: one
    // file, looked up by its full name.
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_%1").arg(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}
