/*
 * Checks that the window, its picture export and Qt itself all speak the one language the desktop
 * calls for. The expected language and the path of the translation file come from the environment,
 * so one run covers one language. The translators are installed and the form built once, before
 * the other tests, which share that form and only read from it. Captions are compared one by one,
 * and then all texts found in the form are searched for any from the wrong language.
 */
#include "pictureexport.h"
#include "tform1.h"
#include "translations.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

// The language the window speaks. Run once per desktop language (LANGUAGE,
// LANG, ...) by CTest; VENDRIK_EXPECTED_LANGUAGE says which language that
// desktop must get. The rule itself runs here too, over lists of tags.
class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void languageRule_data();
    void languageRule();
    void desktopGetsItsLanguage();
    void captions_data();
    void captions();
    void everyTextIsInOneLanguage();
    void qtSpeaksTheSameLanguage();

private:
    // Either "de" or "en" once initTestCase() has passed; the other tests choose their expected
    // texts by it.
    QString expected_;
    // Held by pointer because the form may only be built after the translators are installed,
    // which is later than the construction of this object.
    std::unique_ptr<TForm1> form_;
};

namespace {

// The source is the German text as it stands in the code, and the translation is the English one.
struct Message
{
    QString source;
    QString translation;
};

// The English .ts file: every translatable text with its translation.
QList<Message> Messages()
{
    // An unset variable or an unreadable file gives an empty list, which the caller treats as a
    // failure and not as nothing to check.
    QFile file(qEnvironmentVariable("VENDRIK_TS_FILE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    // Relies on each source element coming before its translation: a source opens a new entry, and
    // the next translation fills the last one. All other elements are passed over.
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            messages.append({xml.readElementText(), {}});
        else if (xml.name() == QLatin1String("translation") && !messages.isEmpty())
            messages.last().translation = xml.readElementText();
    }
    return messages;
}

// Every text a user sees or hears from a widget or an action.
QStringList Texts(QObject *object)
{
    // Properties are asked for by name, so one function serves widgets and actions alike. An
    // object without such a property returns an invalid value, which can't be converted to a
    // string and is skipped, as are empty texts.
    QStringList texts;
    for (const char *property : {"text", "title", "toolTip", "statusTip", "whatsThis", "accessibleName",
                                 "accessibleDescription", "windowTitle"}) {
        const QVariant value = object->property(property);
        if (value.canConvert<QString>() && !value.toString().isEmpty())
            texts << value.toString();
    }
    return texts;
}

} // namespace

// Qt Test runs this once before all other tests, and a failure here skips them. So a run without
// the variable stops at once with a clear message.
void LanguageTest::initTestCase()
{
    expected_ = qEnvironmentVariable("VENDRIK_EXPECTED_LANGUAGE");
    QVERIFY2(expected_ == QLatin1String("de") || expected_ == QLatin1String("en"),
             "CTest sets VENDRIK_EXPECTED_LANGUAGE to de or en");
    // As the program starts: the translators first, then the window.
    Translations::Install(*qApp, Translations::SystemLanguage());
    form_ = std::make_unique<TForm1>();
}

// The first tag with a usable language wins, and German is the fallback. With fr-FR, fr, en-US the
// two French tags are passed over and "en" is taken; with fr, de, en it is "de", because German
// needs no translation file and counts as available. Region, script, case and the kind of
// separator don't matter.
void LanguageTest::languageRule_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    QTest::newRow("English desktop") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
    QTest::newRow("British English") << QStringList{"en-GB", "en-Latn-GB"} << "en";
    QTest::newRow("German desktop") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    QTest::newRow("Austrian German") << QStringList{"de-AT"} << "de";
    QTest::newRow("English before German") << QStringList{"en", "de"} << "en";
    QTest::newRow("German before English") << QStringList{"de", "en"} << "de";
    QTest::newRow("untranslated first, then English") << QStringList{"fr-FR", "fr", "en-US"} << "en";
    QTest::newRow("untranslated first, then German") << QStringList{"fr", "de", "en"} << "de";
    QTest::newRow("only untranslated") << QStringList{"fr-FR", "fr"} << "de";
    QTest::newRow("C locale") << QStringList{"C"} << "de";
    QTest::newRow("unknown language and C") << QStringList{"xx-YY", "C"} << "de";
    QTest::newRow("nothing at all") << QStringList{} << "de";
    QTest::newRow("underscore and upper case") << QStringList{"EN_us"} << "en";
}

void LanguageTest::languageRule()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    // Stands in for the look at the real translations, so the rows test the rule alone. Which
    // translations really exist is checked separately below.
    const auto shipped = [](const QString &candidate) { return candidate == QLatin1String("en"); };
    QCOMPARE(Translations::LanguageFor(uiLanguages, shipped), language);
    QVERIFY(Translations::HasTranslation(QStringLiteral("en")));
    QVERIFY(!Translations::HasTranslation(QStringLiteral("fr")));
}

void LanguageTest::desktopGetsItsLanguage()
{
    QCOMPARE(Translations::SystemLanguage(), expected_);
}

// Each row has both languages, and a run compares only the one its desktop expects. The first
// column is an object name or one of the special words that the test handles itself.
void LanguageTest::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("quit button") << "Ende" << "Beenden" << "Quit";
    QTest::newRow("end-type group") << "RadioGroup" << "Refl.-Ende:" << "Refl. end:";
    QTest::newRow("fixed end") << "item 0" << "fest" << "fixed";
    QTest::newRow("open end") << "item 1" << "offen" << "free";
    QTest::newRow("grid box") << "Gitter" << "Gitter" << "Grid";
    QTest::newRow("copy") << "copy" << "Bild kopieren" << "Copy picture";
    QTest::newRow("save") << "save" << "Bild speichern …" << "Save picture …";
    QTest::newRow("file name") << "file name" << "vendrik-fest-schritt-0.png" << "vendrik-fixed-step-0.png";
    // Node labels, arrows and the run buttons are the same in every language.
    QTest::newRow("node label") << "Label1" << "3λ/2" << "3λ/2";
    QTest::newRow("arrow") << "Label4" << "---->" << "---->";
    QTest::newRow("run button") << "Button4" << ">>" << ">>";
    QTest::newRow("window title") << "title" << "Vendrik" << "Vendrik";
}

void LanguageTest::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const TForm1 &form = *form_;
    // Items are picked by the digit at the end of the name: "item 1" gives index 1. A name that no
    // branch knows is taken as an object name, and its "text" property is read, which works for
    // labels and buttons alike.
    QString shown;
    if (control == QLatin1String("RadioGroup"))
        shown = form.RadioGroup->title();
    else if (control.startsWith(QLatin1String("item ")))
        shown = form.RadioGroup->ItemButton(control.back().digitValue())->text();
    else if (control == QLatin1String("copy"))
        shown = form.copyPictureAction->text();
    else if (control == QLatin1String("save"))
        shown = form.savePictureAction->text();
    else if (control == QLatin1String("file name"))
        shown = form.PictureFileName();
    else if (control == QLatin1String("title"))
        shown = form.windowTitle();
    else
        shown = form.findChild<QWidget *>(control)->property("text").toString();
    QCOMPARE(shown, expected_ == QLatin1String("en") ? english : german);
}

// Whatever texts the form has, also those added later (tooltips, names for
// screen readers): each is the one of the desktop's language.
void LanguageTest::everyTextIsInOneLanguage()
{
    const QList<Message> messages = Messages();
    QVERIFY2(!messages.isEmpty(), "VENDRIK_TS_FILE names the English translation");
    // The form itself comes first because findChildren() returns only what lies below it. That
    // search goes through all levels, so nested widgets and actions are included.
    QStringList texts = Texts(form_.get());
    for (QObject *child : form_->findChildren<QObject *>())
        texts << Texts(child);
    // These texts belong to dialogs that are not among the form's children, so the search above
    // can't find them and they are added by hand.
    QStringList dialogTexts{PictureExport::tr("Bild speichern"), PictureExport::tr("PNG-Bild (*.png)"),
                            PictureExport::tr("SVG-Grafik (*.svg)")};
    texts << dialogTexts;
    // Proves that the collection works: the loop below only looks for texts that must be absent,
    // and would pass with an empty list.
    QVERIFY(texts.contains(expected_ == QLatin1String("en") ? QStringLiteral("Quit") : QStringLiteral("Beenden")));

    for (const Message &message : messages) {
        // An empty translation means an unfinished entry in the file, and it fails in the German
        // run as well.
        QVERIFY2(!message.translation.isEmpty(), qPrintable(message.source));
        // Texts such as ">>" are the same in both languages, so finding one says nothing about
        // which language is shown.
        if (message.source == message.translation)
            continue;
        // In an English run "Beenden" must not turn up, in a German one "Quit". Only whole texts
        // are compared, so a word inside a longer caption doesn't count.
        const QString wrong = expected_ == QLatin1String("en") ? message.source : message.translation;
        QVERIFY2(!texts.contains(wrong), qPrintable(QStringLiteral("\"%1\" shows in the wrong language").arg(wrong)));
    }
}

// Qt's own dialogs and menus, from Debian's translations of Qt.
void LanguageTest::qtSpeaksTheSameLanguage()
{
    // Looks the word up in the context Qt uses for its standard buttons, so the answer comes from
    // Qt's own translator and not from the program's.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(cancel, expected_ == QLatin1String("en") ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

QTEST_MAIN(LanguageTest)
#include "languagetest.moc"
