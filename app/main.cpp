#include "startupguard.h"
#include "tform1.h"
#include "translations.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    StartupGuard guard;
    QApplication app(argc, argv);
    guard.Release();

    QApplication::setApplicationName(QStringLiteral("Vendrik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vendrik.Vendrik"));
    Translations::Install(app, Translations::SystemLanguage());

    TForm1 form;
    // Centred on the screen the first time it is shown.
    const QRect screen = form.screen()->availableGeometry();
    form.move(screen.center() - form.rect().center());
    form.show();
    return QApplication::exec();
}
