#include "commandline.h"
#include "startupguard.h"
#include "tform1.h"
#include "translations.h"
#include "windowcentrer.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

// The help and the version are answered before the window system is asked
// for, so that they need no display; the translations come first, for the
// user's language.
std::optional<QString> Answer(int argc, char *argv[])
{
    // A copy: the application object may take its own options out of it.
    std::vector<char *> copy(argv, argv + argc + 1);
    QCoreApplication app(argc, copy.data());
    Translations::Install(app, Translations::SystemLanguage());
    return CommandLine::Answer(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char *argv[])
{
    // Most starts have no arguments: then no parser and none of its help
    // texts are made at all.
    const bool arguments = argc > 1;
    if (arguments) {
        if (const std::optional<QString> answer = Answer(argc, argv)) {
            std::fputs(answer->toLocal8Bit().constData(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }

    StartupGuard guard;
    QApplication app(argc, argv);
    guard.Release();

    QApplication::setApplicationName(QStringLiteral("Vendrik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vendrik.Vendrik"));
    Translations::Install(app, Translations::SystemLanguage());
    const std::optional<LessonView> view =
        arguments ? CommandLine::View(QCoreApplication::arguments()) : std::nullopt;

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
