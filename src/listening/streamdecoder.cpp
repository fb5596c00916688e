/*
 * Wraps one decoder of the decoder module behind StreamDecoder. codecFor picks a codec from a
 * Content-Type, and the constructor asks the module for a decoder and keeps an error text. Every
 * later call reaches that decoder only while the error text is empty; otherwise decode does
 * nothing and the getters give 0. So an object whose decoder could not be made stays usable but
 * silent.
 */
#include "streamdecoder.h"

#include "decodermodule.h"

namespace plovet {

std::optional<StreamDecoder::Codec> StreamDecoder::codecFor(const QString &contentType)
{
    // Only the media type before any parameters counts, in lower case: "Audio/MPEG; charset=x" is
    // taken as "audio/mpeg".
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type.isEmpty() || type == QLatin1String("audio/mpeg") || type == QLatin1String("audio/mp3")
        || type == QLatin1String("audio/mpeg3") || type == QLatin1String("audio/x-mpeg"))
        return Codec::Mp3;
    if (type == QLatin1String("audio/aac") || type == QLatin1String("audio/aacp")
        || type == QLatin1String("audio/x-aac") || type == QLatin1String("audio/mp4a-latm"))
        return Codec::Aac;
    if (type == QLatin1String("application/ogg") || type == QLatin1String("audio/ogg")
        || type == QLatin1String("audio/x-ogg") || type == QLatin1String("audio/opus")
        || type == QLatin1String("audio/vorbis") || type == QLatin1String("audio/x-vorbis"))
        return Codec::Ogg;
    return std::nullopt;
}

StreamDecoder::StreamDecoder(Codec codec)
{
    AudioDecoders *decoders = DecoderModule::decoders();
    if (!decoders) {
        m_error = DecoderModule::unavailableReason();
        return;
    }
    m_decoder = decoders->pcmDecoder(codec == Codec::Mp3   ? AudioDecoders::Codec::Mpeg
                                     : codec == Codec::Aac ? AudioDecoders::Codec::Aac
                                                           : AudioDecoders::Codec::Ogg);
    // The decoder's own error text decides too: when it is not empty, decode and the getters act
    // as if there were no decoder.
    m_error = m_decoder->errorString();
}

StreamDecoder::~StreamDecoder() = default;

QString StreamDecoder::errorString() const
{
    return m_error;
}

void StreamDecoder::decode(const char *data, qsizetype size, QByteArray &pcm)
{
    if (m_error.isEmpty())
        m_decoder->decode(data, size, pcm);
}

int StreamDecoder::sampleRate() const
{
    return m_error.isEmpty() ? m_decoder->sampleRate() : 0;
}

int StreamDecoder::channels() const
{
    return m_error.isEmpty() ? m_decoder->channels() : 0;
}

qint64 StreamDecoder::framesSkipped() const
{
    return m_error.isEmpty() ? m_decoder->framesSkipped() : 0;
}

} // namespace plovet
