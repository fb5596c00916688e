#include "decodermodule.h"

#include <QCoreApplication>
#include "modulelibrary.h"

#include <mutex>

namespace plovet {

namespace {

struct Loaded {
    AudioDecoders *decoders = nullptr;
    QString reason;
};

Loaded load()
{
    Loaded loaded;
    const ModuleEntry found = FindModuleEntry(DecoderModule::candidatePaths(), PLOVET_AUDIO_DECODERS_ENTRY);
    if (found.problem == ModuleEntry::Problem::NotInstalled) {
        loaded.reason = QCoreApplication::translate("plovet::DecoderModule", "Plovet's decoders (%1) are not installed").arg(DecoderModule::fileName());
    } else if (found.problem == ModuleEntry::Problem::NotLoadable) {
        loaded.reason = QCoreApplication::translate("plovet::DecoderModule", "Plovet's decoders (%1) could not be loaded: %2")
                            .arg(found.path, found.error);
    } else {
        using Entry = AudioDecoders *(*)(int);
        loaded.decoders = reinterpret_cast<Entry>(found.entry)(AudioDecodersVersion);
        if (!loaded.decoders)
            loaded.reason = QCoreApplication::translate("plovet::DecoderModule", "Plovet's decoders (%1) belong to another version of Plovet").arg(found.path);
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

AudioDecoders *DecoderModule::decoders()
{
    return loaded().decoders;
}

QString DecoderModule::unavailableReason()
{
    return loaded().reason;
}

QStringList DecoderModule::candidatePaths()
{
    const QString own = qEnvironmentVariable("PLOVET_DECODER_MODULE");
    if (!own.isEmpty())
        return {own};
    const QString folder = RunningProgramFolder();
    return {folder + QLatin1Char('/') + fileName(),
            folder + QStringLiteral("/" PLOVET_DECODERS_FROM_BIN "/") + fileName()};
}

} // namespace plovet
