#include "commandline.h"

#include <QCommandLineParser>

#include <cstdio>

std::optional<LessonView> CommandLine::View(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Zeigt, wie eine stehende Welle entsteht, wenn eine Welle am Ende eines Seils reflektiert wird."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Zeigt diese Hilfe."));
    parser.addOption(help);
    const QCommandLineOption view(
        QStringLiteral("ansicht"),
        tr("Öffnet eine vorbereitete Ansicht, zum Beispiel \"unterricht;ende=offen;gitter;tempo=1/10;schritt=12\". "
           "Teile, durch \";\" getrennt: unterricht, ende=fest|offen, aufbau, schritt=N, gitter, rot=aus, blau=aus, "
           "summe=aus, unten, einhuellende, spur, tempo=1|1/4|1/10, messpunkt=0…255. Was unbekannt, doppelt oder "
           "außerhalb des Bereichs ist, wird übergangen."),
        tr("Ansicht"));
    parser.addOption(view);
    // A program started from a menu or a file manager may be handed anything:
    // what it does not know is passed over, and even the help is printed
    // without keeping the window from opening.
    parser.parse(app.arguments());
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    if (!parser.isSet(view))
        return std::nullopt;
    return LessonView::Parse(parser.value(view).toStdString());
}
