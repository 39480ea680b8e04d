#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Holds back the window system's start-up chatter while the application
// object is built. If the window system cannot be reached at all, the user
// gets one plain line and exit code 1 instead of an abort and a core dump.
class StartupGuard
{
public:
    StartupGuard();
    ~StartupGuard();

    StartupGuard(const StartupGuard &) = delete;
    StartupGuard &operator=(const StartupGuard &) = delete;

    // The window system is up: pass on what was held back and stop guarding.
    void Release();

private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler previous_ = nullptr;
    bool released_ = false;
};
