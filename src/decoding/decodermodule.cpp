#include "decodermodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <mutex>

namespace plovet {

namespace {

struct Loaded {
    AudioDecoders *decoders = nullptr;
    QString reason;
    // Never unloaded: the decoders it made may live until the end.
    QLibrary *library = nullptr;
};

Loaded load()
{
    Loaded loaded;
    QStringList tried;
    for (const QString &path : DecoderModule::candidatePaths()) {
        if (!QFileInfo(path).isFile())
            continue;
        auto *library = new QLibrary(path);
        using Entry = AudioDecoders *(*)(int);
        const auto entry = reinterpret_cast<Entry>(library->resolve(PLOVET_AUDIO_DECODERS_ENTRY));
        if (!entry) {
            loaded.reason = QCoreApplication::translate("plovet::DecoderModule", "Plovet's decoders (%1) could not be loaded: %2")
                                .arg(path, library->errorString());
            delete library;
            return loaded;
        }
        loaded.library = library;
        loaded.decoders = entry(AudioDecodersVersion);
        if (!loaded.decoders)
            loaded.reason = QCoreApplication::translate("plovet::DecoderModule", "Plovet's decoders (%1) belong to another version of Plovet").arg(path);
        return loaded;
    }
    loaded.reason = QCoreApplication::translate("plovet::DecoderModule", "Plovet's decoders (%1) are not installed").arg(DecoderModule::fileName());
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
    // The program's own folder, without needing a QCoreApplication.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {folder + QLatin1Char('/') + fileName(),
            folder + QStringLiteral("/" PLOVET_DECODERS_FROM_BIN "/") + fileName()};
}

} // namespace plovet
