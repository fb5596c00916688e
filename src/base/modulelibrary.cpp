/*
 * Looks up a module's entry point in the first candidate path that is an existing file, and finds
 * the running program's folder from /proc/self/exe.
 */
#include "modulelibrary.h"

#include <QFileInfo>
#include <QLibrary>

namespace plovet {

ModuleEntry FindModuleEntry(const QStringList &candidatePaths, const char *entryName)
{
    ModuleEntry found;
    for (const QString &path : candidatePaths) {
        if (!QFileInfo(path).isFile())
            continue;
        found.path = path;
        auto *library = new QLibrary(path);
        found.entry = library->resolve(entryName);
        if (!found.entry) {
            found.problem = ModuleEntry::Problem::NotLoadable;
            found.error = library->errorString();
            delete library;
            // Later candidates are not tried once a file was found.
            return found;
        }
        found.problem = ModuleEntry::Problem::None;
        return found;
    }
    // No candidate was a file, so problem stays NotInstalled and path stays empty.
    return found;
}

QString RunningProgramFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace plovet
