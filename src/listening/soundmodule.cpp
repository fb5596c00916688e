/*
 * Loads the sound system once through LoadModuleOnce, and answers system() and unavailableReason()
 * from that same cached result. candidatePaths() gives either the environment override on its own
 * or the file beside the running program.
 */
#include "soundmodule.h"

#include <QCoreApplication>
#include "modulelibrary.h"


namespace plovet {

namespace {

const LoadedModule<SoundSystem> &loaded()
{
    // Kept static so that the texts outlive the call that loads the module.
    static const ModuleTexts texts{
        "plovet::SoundModule", QT_TRANSLATE_NOOP("plovet::SoundModule", "Plovet's sound output (%1) is not installed"),
        QT_TRANSLATE_NOOP("plovet::SoundModule", "Plovet's sound output (%1) could not be loaded: %2"),
        QT_TRANSLATE_NOOP("plovet::SoundModule", "Plovet's sound output (%1) belongs to another version of Plovet")};
    return LoadModuleOnce<SoundSystem>([] {
        return LoadModule<SoundSystem>(SoundModule::candidatePaths(), PLOVET_SOUND_SYSTEM_ENTRY, SoundSystemVersion, SoundModule::fileName(), texts);
    });
}

} // namespace

SoundSystem *SoundModule::system()
{
    return loaded().interface;
}

QString SoundModule::unavailableReason()
{
    return loaded().reason;
}

QStringList SoundModule::candidatePaths()
{
    const QString own = qEnvironmentVariable("PLOVET_SOUND_MODULE");
    // When set, the variable replaces the place beside the program entirely, with no fallback.
    if (!own.isEmpty())
        return {own};
    const QString folder = RunningProgramFolder();
    return {folder + QLatin1Char('/') + fileName()};
}

} // namespace plovet
