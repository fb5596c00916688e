#pragma once
// A module of Plovet's own (the decoders, the sound output), loaded when
// first needed and never unloaded: what it made may live until the end.
// The first of the candidate paths that is a file is loaded and its entry
// point looked up; the caller calls it with the interface version it
// speaks and words what went wrong in its own terms.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <mutex>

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

// How a module's caller words what went wrong, translated in `context`
// (mark the texts with QT_TRANSLATE_NOOP): `notInstalled` (%1: the file's
// name), `notLoadable` (%1: its path, %2: the loader's words) and
// `otherVersion` (%1: its path).
struct ModuleTexts {
    const char *context;
    const char *notInstalled;
    const char *notLoadable;
    const char *otherVersion;
};

// A module's interface, or why there is none.
template <typename Interface>
struct LoadedModule {
    Interface *interface = nullptr;
    QString reason;
};

// Finds the module, calls its entry with `version` and words any problem.
template <typename Interface>
LoadedModule<Interface> LoadModule(const QStringList &candidatePaths, const char *entryName, int version,
                                   const QString &fileName, const ModuleTexts &texts)
{
    LoadedModule<Interface> loaded;
    const ModuleEntry found = FindModuleEntry(candidatePaths, entryName);
    const auto words = [&texts](const char *text) { return QCoreApplication::translate(texts.context, text); };
    switch (found.problem) {
    case ModuleEntry::Problem::NotInstalled:
        loaded.reason = words(texts.notInstalled).arg(fileName);
        break;
    case ModuleEntry::Problem::NotLoadable:
        loaded.reason = words(texts.notLoadable).arg(found.path, found.error);
        break;
    case ModuleEntry::Problem::None:
        loaded.interface = reinterpret_cast<Interface *(*)(int)>(found.entry)(version);
        if (!loaded.interface)
            loaded.reason = words(texts.otherVersion).arg(found.path);
        break;
    }
    return loaded;
}

// The module loaded once per process, on first use from any thread.
template <typename Interface, typename Load>
const LoadedModule<Interface> &LoadModuleOnce(Load load)
{
    static std::once_flag once;
    static LoadedModule<Interface> result;
    std::call_once(once, [&load] { result = load(); });
    return result;
}

} // namespace plovet
