/*
 * Maps a response's Content-Type to one of five audio formats, then each format to its file
 * extension and whether an ID3v2 tag may lead the file.
 */
#include "audioformat.h"

namespace plovet {

AudioFormat AudioFormatFromContentType(const QString &contentType)
{
    // Only the text before the first ';' counts, trimmed and lowercased: "Audio/AACP; charset=x"
    // becomes "audio/aacp", so Aac.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type == QLatin1String("audio/aac") || type == QLatin1String("audio/aacp"))
        return AudioFormat::Aac;
    if (type == QLatin1String("audio/ogg") || type == QLatin1String("application/ogg"))
        return AudioFormat::Ogg;
    if (type == QLatin1String("audio/opus"))
        return AudioFormat::Opus;
    if (type == QLatin1String("audio/mp4"))
        return AudioFormat::Mp4;
    return AudioFormat::Mpeg;
}

QString FileExtension(AudioFormat format)
{
    switch (format) {
    case AudioFormat::Aac:
        return QStringLiteral("aac");
    case AudioFormat::Ogg:
        return QStringLiteral("ogg");
    case AudioFormat::Opus:
        return QStringLiteral("opus");
    case AudioFormat::Mp4:
        return QStringLiteral("m4a");
    case AudioFormat::Mpeg:
        break;
    }
    // Mpeg breaks out of the switch to reach this shared return.
    return QStringLiteral("mp3");
}

bool TakesId3Tag(AudioFormat format)
{
    return format == AudioFormat::Mpeg || format == AudioFormat::Aac;
}

} // namespace plovet
