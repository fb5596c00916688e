#pragma once
// The shell services of a desktop session: QDesktopServices opens documents
// and addresses, QProcess::startDetached starts the other program.

#include "shellservices.h"

namespace plovet {

class DesktopShellServices : public ShellServices {
public:
    bool openWithDefaultHandler(const QString &fileOrAddress) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder) override;
};

} // namespace plovet
