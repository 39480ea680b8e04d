#include "commandline.h"
#include "startupguard.h"
#include "tform1.h"
#include "translations.h"
#include "windowcentrer.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StartupGuard guard;
    QApplication app(argc, argv);
    guard.Release();

    QApplication::setApplicationName(QStringLiteral("Vendrik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vendrik.Vendrik"));
    Translations::Install(app, Translations::SystemLanguage());
    // Most starts have no arguments: then the parser and its help texts are
    // not made at all.
    const std::optional<LessonView> view =
        QCoreApplication::arguments().size() > 1 ? CommandLine::View(app) : std::nullopt;

    TForm1 form;
    // The program, unlike its tests, keeps whether the lesson strip is shown;
    // a view given on the command line is shown, not remembered.
    form.RememberLesson();
    if (view)
        form.ShowView(*view);
    // Centred on the screen the first time it is shown.
    new WindowCentrer(&form);
    form.show();
    return QApplication::exec();
}
