#include "soundmodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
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
    for (const QString &path : SoundModule::candidatePaths()) {
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: its thread and streams may live until the end.
        auto *library = new QLibrary(path);
        using Entry = SoundSystem *(*)(int);
        const auto entry = reinterpret_cast<Entry>(library->resolve(PLOVET_SOUND_SYSTEM_ENTRY));
        if (!entry) {
            loaded.reason = QCoreApplication::translate("plovet::SoundModule", "Plovet's sound output (%1) could not be loaded: %2")
                                .arg(path, library->errorString());
            delete library;
            return loaded;
        }
        loaded.system = entry(SoundSystemVersion);
        if (!loaded.system)
            loaded.reason = QCoreApplication::translate("plovet::SoundModule", "Plovet's sound output (%1) belongs to another version of Plovet").arg(path);
        return loaded;
    }
    loaded.reason = QCoreApplication::translate("plovet::SoundModule", "Plovet's sound output (%1) is not installed").arg(SoundModule::fileName());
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
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {folder + QLatin1Char('/') + fileName()};
}

} // namespace plovet
