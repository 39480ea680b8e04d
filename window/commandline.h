#pragma once

#include "lessonview.h"

#include <QCoreApplication>

#include <optional>

// The program's command line: --help, and --ansicht with a view as text,
// which the core reads strictly. Nothing on it keeps the window from opening.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    static std::optional<LessonView> View(const QCoreApplication &app);
};
