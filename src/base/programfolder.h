#pragma once
// Where the programs keep their files. Every file name is built from one
// base folder that is handed in; nothing reads the current directory.

#include <QString>

namespace plovet {

// The folder for "Settings.ini" and the list files: the program's own folder
// while it is writable (a portable install), otherwise the per-user
// configuration folder (an install into a system prefix).
QString dataFolderFor(const QString &programFolder);

// Joins a folder and a file name with exactly one separator.
QString joinPath(const QString &folder, const QString &name);

} // namespace plovet
