#pragma once
// A shell-services double that records what would have been opened and
// started instead of doing it.

#include "shellservices.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plovet::test {

struct StartedProgram {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

class RecordingShellServices : public ShellServices {
public:
    QStringList opened;
    QList<StartedProgram> started;
    bool canOpen = true; // false: the desktop has no program for it

    bool openWithDefaultHandler(const QString &fileOrAddress) override
    {
        opened << fileOrAddress;
        return canOpen;
    }
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder) override
    {
        started.append({program, arguments, workingFolder});
        return true;
    }
};

} // namespace plovet::test
