#include "lessonview.h"
#include "startupguard.h"
#include "tform1.h"
#include "translations.h"
#include "windowcentrer.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    StartupGuard guard;
    QApplication app(argc, argv);
    guard.Release();

    QApplication::setApplicationName(QStringLiteral("Vendrik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vendrik.Vendrik"));
    Translations::Install(app, Translations::SystemLanguage());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Zeigt, wie eine stehende Welle entsteht, wenn eine Welle am Ende eines Seils reflektiert wird."));
    parser.addHelpOption();
    const QCommandLineOption view(
        QStringLiteral("ansicht"),
        QCoreApplication::translate("main", "Öffnet eine vorbereitete Ansicht, zum Beispiel "
                                            "\"unterricht;ende=offen;gitter;tempo=1/10;schritt=12\". Teile: "
                                            "unterricht, ende=fest|offen, aufbau, schritt=N, gitter, rot=aus, "
                                            "blau=aus, summe=aus, unten, einhuellende, spur, tempo=1|1/4|1/10, "
                                            "messpunkt=0…255. Unbekanntes wird übergangen."),
        QCoreApplication::translate("main", "Ansicht"));
    parser.addOption(view);
    parser.process(app);

    TForm1 form;
    // The program, unlike its tests, keeps whether the lesson strip is shown;
    // a view given here is shown, not remembered as the user's choice.
    form.RememberLesson();
    if (parser.isSet(view))
        form.ShowView(LessonView::Parse(parser.value(view).toStdString()));
    // Centred on the screen the first time it is shown.
    new WindowCentrer(&form);
    form.show();
    return QApplication::exec();
}
