#pragma once

#include "lessonview.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// The program's command line: --help and --version, answered on the
// terminal, and --ansicht with a view as text, which the core reads
// strictly. Anything else is passed over and keeps no window from opening.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // The help or the version, in the language of the translators installed,
    // when the arguments ask for either; then the program ends without a window.
    static std::optional<QString> Answer(const QStringList &arguments);
    static std::optional<LessonView> View(const QStringList &arguments);

private:
    static void Describe(QCommandLineParser &parser);
};
