#pragma once

#include "lessonview.h"

#include <QCoreApplication>

#include <optional>

// The program's command line: --help, and --ansicht with a view as text.
// An option it does not know ends the program with a message, as --help
// ends it with the help; a view's text is read strictly by the core.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    static std::optional<LessonView> View(const QCoreApplication &app);
};
