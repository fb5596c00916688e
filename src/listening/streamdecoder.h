#pragma once
// Turns the bytes of a stream (MP3 or AAC in ADTS frames, as stations send
// them) into PCM, as they come, in pieces of any size. FFmpeg's parser finds
// the frames, so a piece may end anywhere and damaged or foreign bytes (a
// reconnection in the middle of a frame) are skipped until the next frame.
// The PCM is signed 16-bit, interleaved, at the rate and channel count of
// the first frame decoded (at most two channels); later frames of another
// rate or layout are converted to it, so the PCM never changes its format.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace plovet {

class StreamDecoder {
public:
    enum class Codec { Mp3, Aac };
    // The codec for a station's Content-Type; none for what cannot be
    // decoded here. An empty type is taken as MP3, which most stations send.
    static std::optional<Codec> codecFor(const QString &contentType);

    explicit StreamDecoder(Codec codec);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder &) = delete;
    StreamDecoder &operator=(const StreamDecoder &) = delete;

    // Empty when the decoder could be made; else why not.
    QString errorString() const { return m_error; }

    // Decodes what these bytes complete and appends the PCM to `pcm`.
    void decode(const char *data, qsizetype size, QByteArray &pcm);

    // The PCM's format, known from the first frame decoded (0 before).
    int sampleRate() const { return m_outRate; }
    int channels() const { return m_outChannels; }
    // Frames the decoder refused (damaged data), for the curious.
    qint64 framesSkipped() const { return m_skipped; }

private:
    struct Context;
    void decodePacket(const uint8_t *data, int size, QByteArray &pcm);
    bool convert(QByteArray &pcm);

    std::unique_ptr<Context> m_ctx;
    QString m_error;
    int m_outRate = 0;
    int m_outChannels = 0;
    qint64 m_skipped = 0;
};

} // namespace plovet
