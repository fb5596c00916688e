#include "songtagsmodule.h"

#include "modulelibrary.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>

namespace plovet {

namespace {

std::atomic<const SongTagRenderer *> linkedRenderer{nullptr};

struct Loaded {
    const SongTagRenderer *renderer = nullptr;
    QString reason;
};

Loaded load()
{
    Loaded loaded;
    const ModuleEntry found = FindModuleEntry(SongTagsModule::candidatePaths(), PLOVET_SONG_TAGS_ENTRY);
    if (found.problem == ModuleEntry::Problem::NotInstalled) {
        loaded.reason = QCoreApplication::translate("plovet::SongTagsModule", "Plovet's song tags (%1) are not installed").arg(SongTagsModule::fileName());
    } else if (found.problem == ModuleEntry::Problem::NotLoadable) {
        loaded.reason = QCoreApplication::translate("plovet::SongTagsModule", "Plovet's song tags (%1) could not be loaded: %2")
                            .arg(found.path, found.error);
    } else {
        using Entry = const SongTagRenderer *(*)(int);
        loaded.renderer = reinterpret_cast<Entry>(found.entry)(SongTagRendererVersion);
        if (!loaded.renderer)
            loaded.reason = QCoreApplication::translate("plovet::SongTagsModule", "Plovet's song tags (%1) belong to another version of Plovet").arg(found.path);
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

void SongTagsModule::useLinkedRenderer(const SongTagRenderer &renderer)
{
    linkedRenderer = &renderer;
}

const SongTagRenderer *SongTagsModule::renderer()
{
    if (const SongTagRenderer *linked = linkedRenderer)
        return linked;
    return loaded().renderer;
}

QString SongTagsModule::unavailableReason()
{
    if (linkedRenderer)
        return QString();
    return loaded().reason;
}

QStringList SongTagsModule::candidatePaths()
{
    const QString own = qEnvironmentVariable("PLOVET_TAGS_MODULE");
    if (!own.isEmpty())
        return {own};
    return {RunningProgramFolder() + QLatin1Char('/') + fileName()};
}

} // namespace plovet
