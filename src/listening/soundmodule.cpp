#include "soundmodule.h"

#include <QCoreApplication>
#include "modulelibrary.h"

#include <mutex>

namespace plovet {

namespace {

struct Loaded {
    SoundSystem *system = nullptr;
    QString reason;
};

Loaded load()
{
    Loaded loaded;
    const ModuleEntry found = FindModuleEntry(SoundModule::candidatePaths(), PLOVET_SOUND_SYSTEM_ENTRY);
    if (found.problem == ModuleEntry::Problem::NotInstalled) {
        loaded.reason = QCoreApplication::translate("plovet::SoundModule", "Plovet's sound output (%1) is not installed").arg(SoundModule::fileName());
    } else if (found.problem == ModuleEntry::Problem::NotLoadable) {
        loaded.reason = QCoreApplication::translate("plovet::SoundModule", "Plovet's sound output (%1) could not be loaded: %2")
                            .arg(found.path, found.error);
    } else {
        using Entry = SoundSystem *(*)(int);
        loaded.system = reinterpret_cast<Entry>(found.entry)(SoundSystemVersion);
        if (!loaded.system)
            loaded.reason = QCoreApplication::translate("plovet::SoundModule", "Plovet's sound output (%1) belongs to another version of Plovet").arg(found.path);
    }
    return loaded;
}

const Loaded &loaded()
{
    static std::once_flag once;
    static Loaded result;
    std::call_once(once, [] { result = load(); });
    return result;
}

} // namespace

SoundSystem *SoundModule::system()
{
    return loaded().system;
}

QString SoundModule::unavailableReason()
{
    return loaded().reason;
}

QStringList SoundModule::candidatePaths()
{
    const QString own = qEnvironmentVariable("PLOVET_SOUND_MODULE");
    if (!own.isEmpty())
        return {own};
    const QString folder = RunningProgramFolder();
    return {folder + QLatin1Char('/') + fileName()};
}

} // namespace plovet
