#pragma once
// Services of the desktop that both programs use: opening a document or web
// address with the user's default handler and starting the other program.
// Behind an interface so that tests can see what would have been opened.

#include <QString>
#include <QStringList>

namespace plovet {

class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Opens a file or web address with the default handler; the result is
    // not looked at by the callers (failures show nothing).
    virtual bool openWithDefaultHandler(const QString &fileOrAddress) = 0;

    // Starts a program as a separate, detached process with an argument
    // list, never through a shell. False when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingFolder) = 0;
};

// The real thing, DesktopShellServices, lives with the widgets: it needs
// QtGui, which the engine libraries do not link.

} // namespace plovet
