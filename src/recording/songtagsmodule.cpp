/*
 * Picks the renderer for song tags: one handed over with useLinkedRenderer comes first, else the
 * one from the module that loaded() yields, together with its failure reason. unavailableReason()
 * follows the same order, so it is empty whenever a linked renderer is set, whatever the module
 * would have said.
 */
#include "songtagsmodule.h"

#include "modulelibrary.h"

#include <QCoreApplication>

#include <atomic>

namespace plovet {

namespace {

// Atomic so that a renderer set at start is seen by threads that tag later; null until
// useLinkedRenderer is called.
std::atomic<const SongTagRenderer *> linkedRenderer{nullptr};

const LoadedModule<const SongTagRenderer> &loaded()
{
    // Static, so built on the first call only; QT_TRANSLATE_NOOP merely marks the sentences for
    // translation under the plovet::SongTagsModule context.
    static const ModuleTexts texts{
        "plovet::SongTagsModule", QT_TRANSLATE_NOOP("plovet::SongTagsModule", "Plovet's song tags (%1) are not installed"),
        QT_TRANSLATE_NOOP("plovet::SongTagsModule", "Plovet's song tags (%1) could not be loaded: %2"),
        QT_TRANSLATE_NOOP("plovet::SongTagsModule", "Plovet's song tags (%1) belong to another version of Plovet")};
    return LoadModuleOnce<const SongTagRenderer>([] {
        return LoadModule<const SongTagRenderer>(SongTagsModule::candidatePaths(), PLOVET_SONG_TAGS_ENTRY, SongTagRendererVersion, SongTagsModule::fileName(), texts);
    });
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
    return loaded().interface;
}

QString SongTagsModule::unavailableReason()
{
    if (linkedRenderer)
        return QString();
    return loaded().reason;
}

QStringList SongTagsModule::candidatePaths()
{
    // When the variable is set, only that one path is tried, even if no file lies there; the
    // folder beside the program is then not searched.
    const QString own = qEnvironmentVariable("PLOVET_TAGS_MODULE");
    if (!own.isEmpty())
        return {own};
    return {RunningProgramFolder() + QLatin1Char('/') + fileName()};
}

} // namespace plovet
