#include "hlssegment.h"

#include "audioframes.h"
#include "id3frames.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/aes.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <QCoreApplication>
#include <memory>
#include <mutex>

namespace plovet {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("plovet::HlsCapture", text);
}

// The segment's bytes as libavformat reads them: from memory, seekable.
struct MemorySource {
    const QByteArray *bytes = nullptr;
    qint64 at = 0;

    static int read(void *opaque, uint8_t *buffer, int size)
    {
        auto *self = static_cast<MemorySource *>(opaque);
        const qint64 left = self->bytes->size() - self->at;
        if (left <= 0)
            return AVERROR_EOF;
        const int n = int(std::min<qint64>(left, size));
        memcpy(buffer, self->bytes->constData() + self->at, size_t(n));
        self->at += n;
        return n;
    }

    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        auto *self = static_cast<MemorySource *>(opaque);
        const qint64 size = self->bytes->size();
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            break;
        case SEEK_CUR:
            offset += self->at;
            break;
        case SEEK_END:
            offset += size;
            break;
        default:
            return -1;
        }
        if (offset < 0 || offset > size)
            return -1;
        self->at = offset;
        return offset;
    }
};

struct FormatCloser {
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct IoCloser {
    void operator()(AVIOContext *io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

void appendAudio(SegmentContent &content, const uint8_t *data, int size)
{
    if (size <= 0)
        return;
    if (content.pieces.empty() || content.pieces.back().kind != SegmentPiece::Audio)
        content.pieces.push_back({SegmentPiece::Audio, {}, {}});
    content.pieces.back().audio.append(reinterpret_cast<const char *>(data), size);
}

void appendTitle(SegmentContent &content, QByteArrayView tag)
{
    const QString title = Id3SongTitle(tag);
    if (!title.isEmpty())
        content.pieces.push_back({SegmentPiece::Title, {}, title});
}

// MPEG-TS: the audio elementary stream's packets as they are (with parsing
// off they are whole PES payloads: ADTS or MPEG frames back to back), and
// the timed ID3 packets read for titles.
SegmentContent readTransportStream(const QByteArray &bytes)
{
    // The library's own notes would land among the program's output; a
    // segment that cannot be read is told in Plovet's words.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    SegmentContent content;
    MemorySource source{&bytes, 0};
    constexpr int BufferSize = 32 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(BufferSize));
    std::unique_ptr<AVIOContext, IoCloser> io(
        avio_alloc_context(buffer, BufferSize, 0, &source, &MemorySource::read, nullptr, &MemorySource::seek));
    if (!io) {
        av_free(buffer);
        content.error = tr("Out of memory");
        return content;
    }
    AVFormatContext *raw = avformat_alloc_context();
    raw->pb = io.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_NOPARSE;
    if (avformat_open_input(&raw, nullptr, av_find_input_format("mpegts"), nullptr) < 0) {
        content.error = tr("A segment of the stream cannot be read");
        return content; // avformat_open_input frees the context on failure
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    int audioStream = -1;
    std::vector<bool> metadata(format->nb_streams, false);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters *codec = format->streams[i]->codecpar;
        if (codec->codec_id == AV_CODEC_ID_TIMED_ID3)
            metadata[i] = true;
        if (audioStream >= 0 || codec->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (codec->codec_id == AV_CODEC_ID_AAC) {
            content.format = SegmentFormat::Aac;
            audioStream = int(i);
        } else if (codec->codec_id == AV_CODEC_ID_MP3 || codec->codec_id == AV_CODEC_ID_MP2) {
            content.format = SegmentFormat::Mpeg;
            audioStream = int(i);
        }
    }
    if (audioStream < 0) {
        content.error = tr("The stream's audio is in a form Plovet cannot record without converting it");
        return content;
    }
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(format.get(), packet) >= 0) {
        if (packet->stream_index == audioStream)
            appendAudio(content, packet->data, packet->size);
        else if (packet->stream_index >= 0 && size_t(packet->stream_index) < metadata.size()
                 && metadata[size_t(packet->stream_index)])
            appendTitle(content, QByteArrayView(reinterpret_cast<const char *>(packet->data), packet->size));
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // AAC carried in LATM or without ADTS headers would need rewriting.
    if (content.format == SegmentFormat::Aac) {
        for (const SegmentPiece &piece : content.pieces) {
            if (piece.kind == SegmentPiece::Audio) {
                if (!ParseAudioFrameHeader(piece.audio) || ParseAudioFrameHeader(piece.audio)->kind != AudioFrameHeader::Adts)
                    content.error = tr("The stream's AAC audio has no ADTS frames; Plovet cannot record it without converting it");
                break;
            }
        }
    }
    return content;
}

// Packed audio: ID3 tags in front of ADTS or MPEG frames.
SegmentContent readPackedAudio(const QByteArray &bytes)
{
    SegmentContent content;
    qsizetype at = 0;
    while (const qsizetype tag = Id3TagLength(QByteArrayView(bytes).sliced(at))) {
        appendTitle(content, QByteArrayView(bytes).sliced(at, std::min(tag, bytes.size() - at)));
        at = std::min(bytes.size(), at + tag);
    }
    const QByteArrayView audio = QByteArrayView(bytes).sliced(at);
    const auto header = ParseAudioFrameHeader(audio);
    if (!header) {
        content.error = tr("A segment of the stream is not audio");
        return content;
    }
    content.format = header->kind == AudioFrameHeader::Adts ? SegmentFormat::Aac : SegmentFormat::Mpeg;
    appendAudio(content, reinterpret_cast<const uint8_t *>(audio.data()), int(audio.size()));
    return content;
}

} // namespace

SegmentContent ReadHlsSegment(const QByteArray &bytes, bool fragmentedMp4)
{
    if (fragmentedMp4) {
        SegmentContent content;
        content.format = SegmentFormat::Mp4;
        appendAudio(content, reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()));
        return content;
    }
    if (bytes.size() >= 188 && bytes[0] == 0x47)
        return readTransportStream(bytes);
    return readPackedAudio(bytes);
}

bool DecryptAes128(const QByteArray &bytes, const QByteArray &key, const QByteArray &iv, QByteArray &out)
{
    if (key.size() != 16 || iv.size() != 16 || bytes.isEmpty() || bytes.size() % 16 != 0)
        return false;
    struct AesFree {
        void operator()(AVAES *aes) const { av_free(aes); }
    };
    std::unique_ptr<AVAES, AesFree> aes(av_aes_alloc());
    if (!aes || av_aes_init(aes.get(), reinterpret_cast<const uint8_t *>(key.constData()), 128, 1) < 0)
        return false;
    out.resize(bytes.size());
    QByteArray chain = iv;
    av_aes_crypt(aes.get(), reinterpret_cast<uint8_t *>(out.data()), reinterpret_cast<const uint8_t *>(bytes.constData()),
                 int(bytes.size() / 16), reinterpret_cast<uint8_t *>(chain.data()), 1);
    const int pad = static_cast<unsigned char>(out.back());
    if (pad < 1 || pad > 16)
        return false;
    for (int i = 1; i <= pad; ++i) {
        if (static_cast<unsigned char>(out[out.size() - i]) != pad)
            return false;
    }
    out.chop(pad);
    return true;
}

QByteArray SequenceIv(qint64 sequence)
{
    QByteArray iv(16, '\0');
    for (int i = 0; i < 8; ++i)
        iv[15 - i] = char((quint64(sequence) >> (8 * i)) & 0xff);
    return iv;
}

QString ContentTypeOf(SegmentFormat format)
{
    switch (format) {
    case SegmentFormat::Aac:
        return QStringLiteral("audio/aac");
    case SegmentFormat::Mpeg:
        return QStringLiteral("audio/mpeg");
    case SegmentFormat::Mp4:
        return QStringLiteral("audio/mp4");
    case SegmentFormat::Unknown:
        break;
    }
    return QString();
}

} // namespace plovet
