/*
 * Loads the decoder module once per process and hands out its interface or the reason it is
 * missing. Both decoders() and unavailableReason() read the one result of loaded(), so either may
 * be called first.
 */
#include "decodermodule.h"

#include <QCoreApplication>
#include "modulelibrary.h"


namespace plovet {

namespace {

const LoadedModule<AudioDecoders> &loaded()
{
    static const ModuleTexts texts{
        "plovet::DecoderModule", QT_TRANSLATE_NOOP("plovet::DecoderModule", "Plovet's decoders (%1) are not installed"),
        QT_TRANSLATE_NOOP("plovet::DecoderModule", "Plovet's decoders (%1) could not be loaded: %2"),
        QT_TRANSLATE_NOOP("plovet::DecoderModule", "Plovet's decoders (%1) belong to another version of Plovet")};
    return LoadModuleOnce<AudioDecoders>([] {
        return LoadModule<AudioDecoders>(DecoderModule::candidatePaths(), PLOVET_AUDIO_DECODERS_ENTRY, AudioDecodersVersion, DecoderModule::fileName(), texts);
    });
}

} // namespace

AudioDecoders *DecoderModule::decoders()
{
    return loaded().interface;
}

QString DecoderModule::unavailableReason()
{
    return loaded().reason;
}

QStringList DecoderModule::candidatePaths()
{
    // An empty variable is ignored; a set one is the only path tried, with no fallback beside the
    // program.
    const QString own = qEnvironmentVariable("PLOVET_DECODER_MODULE");
    if (!own.isEmpty())
        return {own};
    const QString folder = RunningProgramFolder();
    // The second path joins the compile-time folder PLOVET_DECODERS_FROM_BIN to the program's
    // folder by string-literal concatenation.
    return {folder + QLatin1Char('/') + fileName(),
            folder + QStringLiteral("/" PLOVET_DECODERS_FROM_BIN "/") + fileName()};
}

} // namespace plovet
