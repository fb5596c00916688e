#pragma once
// Turns the bytes of a stream (MP3 or AAC in ADTS frames, as stations send
// them, or Vorbis and Opus in Ogg) into PCM, as they come, in pieces of any
// size, with a decoder of the decoder module (DecoderModule). A piece may
// end anywhere and damaged or foreign bytes (a reconnection in the middle of
// a frame) are skipped until the next frame. The PCM is signed 16-bit,
// interleaved, at the rate and channel count of the first frame decoded (at
// most two channels); later frames of another rate or layout are converted
// to it, so the PCM never changes its format.

#include "audiodecoders.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace plovet {

class StreamDecoder {
public:
    enum class Codec { Mp3, Aac, Ogg };
    // The codec for a station's Content-Type; none for what cannot be
    // decoded here. An empty type is taken as MP3, which most stations send.
    static std::optional<Codec> codecFor(const QString &contentType);

    explicit StreamDecoder(Codec codec);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder &) = delete;
    StreamDecoder &operator=(const StreamDecoder &) = delete;

    // Empty when the decoder could be made; else why not (the decoder
    // module is missing, or has no decoder for the codec).
    QString errorString() const;

    // Decodes what these bytes complete and appends the PCM to `pcm`.
    void decode(const char *data, qsizetype size, QByteArray &pcm);

    // The PCM's format, known from the first frame decoded (0 before).
    int sampleRate() const;
    int channels() const;
    // Frames the decoder refused (damaged data), for the curious.
    qint64 framesSkipped() const;

private:
    std::unique_ptr<PcmDecoder> m_decoder;
    QString m_error;
};

} // namespace plovet
