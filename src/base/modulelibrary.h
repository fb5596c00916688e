#pragma once
// A module of Plovet's own (the decoders, the sound output), loaded when
// first needed and never unloaded: what it made may live until the end.
// The first of the candidate paths that is a file is loaded and its entry
// point looked up; the caller calls it with the interface version it
// speaks and words what went wrong in its own terms.

#include <QString>
#include <QStringList>

namespace plovet {

struct ModuleEntry {
    enum class Problem { None, NotInstalled, NotLoadable };
    QFunctionPointer entry = nullptr;
    Problem problem = Problem::NotInstalled;
    QString path;  // the module's, when one was found
    QString error; // the loader's words, when it could not be loaded
};

ModuleEntry FindModuleEntry(const QStringList &candidatePaths, const char *entryName);

// The folder of the running program, without needing a QCoreApplication.
QString RunningProgramFolder();

} // namespace plovet
