/*
 * Picks the folder for the program's data files, and joins a folder and a file name.
 */
#include "programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plovet {

QString dataFolderFor(const QString &programFolder)
{
    QFileInfo info(programFolder);
    if (info.isDir() && info.isWritable())
        return QDir::cleanPath(programFolder);
    // Otherwise the per-user config folder is used, created when missing.
    QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/Plovet");
    QDir().mkpath(userFolder);
    return userFolder;
}

QString joinPath(const QString &folder, const QString &name)
{
    // Only the folder side is checked for a slash, so joinPath("", "x") gives "/x".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace plovet
