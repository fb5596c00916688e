/*
 * Opens files and addresses with the desktop's default handler and starts programs detached; each
 * call reports only whether the request could be made.
 */
#include "desktopshellservices.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace plovet {

bool DesktopShellServices::openWithDefaultHandler(const QString &fileOrAddress)
{
    if (fileOrAddress.isEmpty())
        return false;
    QUrl url = QUrl::fromUserInput(fileOrAddress);
    // An existing path wins over fromUserInput's guess, so "notes.txt" in the working folder opens
    // as a local file.
    if (QFileInfo::exists(fileOrAddress))
        url = QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool DesktopShellServices::startProgram(const QString &program, const QStringList &arguments,
                                        const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace plovet
