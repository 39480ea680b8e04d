#include "commandline.h"

#include <QCommandLineParser>

void CommandLine::Describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        tr("Zeigt, wie eine stehende Welle entsteht, wenn eine Welle am Ende eines Seils reflektiert wird."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, tr("Zeigt diese Hilfe.")});
    parser.addOption({QStringLiteral("version"), tr("Zeigt die Version.")});
    parser.addOption(
        {QStringLiteral("ansicht"),
         tr("Öffnet eine vorbereitete Ansicht, zum Beispiel \"unterricht;ende=offen;gitter;tempo=1/10;schritt=12\". "
            "Teile, durch \";\" getrennt: unterricht, ende=fest|offen, aufbau, schritt=N, gitter, rot=aus, blau=aus, "
            "summe=aus, unten, einhuellende, spur, tempo=1|1/4|1/10, messpunkt=0…255, zeiger; für zwei "
            "Enden enden=fest|offen-fest|offen (links, dann rechts) und mode=1…6. Was unbekannt, doppelt oder "
            "außerhalb des Bereichs ist, wird übergangen."),
         tr("Ansicht")});
}

std::optional<QString> CommandLine::Answer(const QStringList &arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    // Read before the window system's own options are taken out: a word such
    // as -platformtheme, read as letters, would hold an "h".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A program started from a menu or a file manager may be handed anything:
    // what it does not know is passed over.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return parser.helpText();
    if (parser.isSet(QStringLiteral("version")))
        return QStringLiteral("Vendrik %1\n").arg(QStringLiteral(VENDRIK_VERSION));
    return std::nullopt;
}

std::optional<LessonView> CommandLine::View(const QStringList &arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    parser.parse(arguments);
    if (!parser.isSet(QStringLiteral("ansicht")))
        return std::nullopt;
    return LessonView::Parse(parser.value(QStringLiteral("ansicht")).toStdString());
}
