#include "startupguard.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Message handlers are plain function pointers, so what they hold back has
// to live outside any object.
QStringList &HeldBack()
{
    static QStringList messages;
    return messages;
}

} // namespace

StartupGuard::StartupGuard() : previous_(qInstallMessageHandler(&StartupGuard::Handle)) {}

StartupGuard::~StartupGuard()
{
    Release();
}

void StartupGuard::Release()
{
    if (released_)
        return;
    released_ = true;
    qInstallMessageHandler(previous_);
    for (const QString &message : HeldBack())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    HeldBack().clear();
}

void StartupGuard::Handle(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        HeldBack().append(message);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "vendrik: cannot open a display (DISPLAY=%s); start Vendrik from a desktop session.\n",
                 display.isEmpty() ? "not set" : display.constData());
    std::fflush(stderr);
    std::_Exit(1);
}
