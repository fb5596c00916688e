// The decoder module (plovet-decoders.so): the AudioDecoders of
// audiodecoders.h on libmpg123 (MPEG audio, looked at around a song change
// and played), FFmpeg's libavcodec and libswresample (AAC, Vorbis and Opus)
// and libogg (the packets of an Ogg stream). Loaded by the
// programs at run time; nothing else of Plovet links these libraries.
// libavcodec itself is not linked but loaded at its first use (AAC, Ogg): with the hundred libraries it brings along mapped, every
// wake-up of the process costs measurably more, and looking at MPEG audio
// around a song change needs only libmpg123 and libavutil's transform.

#include "audiodecoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/tx.h>
#include <libswresample/swresample.h>
}
#include <mpg123.h>
#include <ogg/ogg.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace plovet {
namespace {

void quietLibraries()
{
    static std::once_flag once;
    // Damaged frames and the first frames of a stretch (which miss the bits
    // they borrow) are expected and counted: nothing for the terminal.
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_QUIET);
        mpg123_init(); // a no-op in newer versions, needed in older ones
    });
}

// The functions of libavcodec the decoders call, looked up when it is
// first needed.
#define PLOVET_AVCODEC_FUNCTIONS(F)                                                                             \
    F(avcodec_find_decoder)                                                                                    \
    F(avcodec_alloc_context3)                                                                                  \
    F(avcodec_open2)                                                                                           \
    F(avcodec_free_context)                                                                                    \
    F(avcodec_send_packet)                                                                                     \
    F(avcodec_receive_frame)                                                                                   \
    F(av_packet_alloc)                                                                                         \
    F(av_packet_free)                                                                                          \
    F(av_packet_unref)                                                                                         \
    F(av_new_packet)                                                                                           \
    F(av_parser_init)                                                                                          \
    F(av_parser_parse2)                                                                                        \
    F(av_parser_close)

struct AvCodecLibrary {
#define PLOVET_AVCODEC_MEMBER(name) decltype(&::name) name = nullptr;
    PLOVET_AVCODEC_FUNCTIONS(PLOVET_AVCODEC_MEMBER)
#undef PLOVET_AVCODEC_MEMBER
    QString error; // empty when every function was found
};

// libavcodec of the major version the module was built with, loaded once
// (and never unloaded).
const AvCodecLibrary &avcodec()
{
    static const AvCodecLibrary library = [] {
        AvCodecLibrary found;
        QLibrary file(QStringLiteral("avcodec"), LIBAVCODEC_VERSION_MAJOR);
        if (!file.load()) {
            found.error = file.errorString();
            return found;
        }
        bool complete = true;
#define PLOVET_AVCODEC_RESOLVE(name)                                                                           \
    found.name = reinterpret_cast<decltype(found.name)>(file.resolve(#name));                                  \
    complete = complete && found.name;
        PLOVET_AVCODEC_FUNCTIONS(PLOVET_AVCODEC_RESOLVE)
#undef PLOVET_AVCODEC_RESOLVE
        if (!complete) {
            found = AvCodecLibrary();
            found.error = QStringLiteral("%1 lacks functions Plovet calls").arg(file.fileName());
        }
        return found;
    }();
    return library;
}

bool avcodecLoaded()
{
    return avcodec().error.isEmpty();
}

struct CodecContextFree {
    void operator()(AVCodecContext *c) const { avcodec().avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket *p) const { avcodec().av_packet_free(&p); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;

CodecContextPtr openCodec(AVCodecID id, const QByteArray &extradata = QByteArray())
{
    const AVCodec *codec = avcodec().avcodec_find_decoder(id);
    if (!codec)
        return nullptr;
    CodecContextPtr context(avcodec().avcodec_alloc_context3(codec));
    if (!context)
        return nullptr;
    if (!extradata.isEmpty()) {
        context->extradata = static_cast<uint8_t *>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata)
            return nullptr;
        std::memcpy(context->extradata, extradata.constData(), extradata.size());
        context->extradata_size = int(extradata.size());
    }
    if (avcodec().avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

// ---- Looking at frames ------------------------------------------------------

// MPEG audio through libmpg123: mixed to mono before the synthesis and
// synthesised at a quarter of the rate (a half for streams of 24 kHz and
// less), which is most of what decoding costs. Fed one whole frame at a
// time; without read-ahead each frame's samples come out as it goes in.
// Making a handle costs more than decoding a second of audio (it clears
// its large buffers): handles are kept for the next song change and only
// reopened, which starts a new stream in them.
class Mpg123FrameDecoder : public FrameDecoder {
public:
    static std::unique_ptr<FrameDecoder> make(int sampleRate)
    {
        const int reduction = sampleRate > 24000 ? 4 : 2;
        mpg123_handle *handle = takeHandle(reduction);
        if (!handle)
            return nullptr;
        return std::unique_ptr<FrameDecoder>(new Mpg123FrameDecoder(handle, reduction));
    }
    ~Mpg123FrameDecoder() override { giveBack(m_handle, m_reduction); }
    int reduction() const override { return m_reduction; }

    int decode(const char *frame, int size, std::vector<float> &mono) override
    {
        if (mpg123_feed(m_handle, reinterpret_cast<const unsigned char *>(frame), size_t(size)) != MPG123_OK)
            return 0;
        int made = 0;
        for (;;) {
            off_t number = 0;
            unsigned char *audio = nullptr;
            size_t bytes = 0;
            const int result = mpg123_decode_frame(m_handle, &number, &audio, &bytes);
            if (result == MPG123_NEW_FORMAT)
                continue;
            if (result != MPG123_OK)
                return made;
            const auto *samples = reinterpret_cast<const float *>(audio);
            const size_t n = bytes / sizeof(float);
            mono.insert(mono.end(), samples, samples + n);
            made += int(n);
        }
    }

private:
    Mpg123FrameDecoder(mpg123_handle *handle, int reduction) : m_handle(handle), m_reduction(reduction) {}

    struct Pool {
        std::mutex lock;
        std::vector<std::pair<mpg123_handle *, int>> handles;
        ~Pool()
        {
            for (const auto &[handle, reduction] : handles)
                mpg123_delete(handle);
        }
    };
    static Pool &pool()
    {
        static Pool p;
        return p;
    }

    static mpg123_handle *takeHandle(int reduction)
    {
        {
            Pool &p = pool();
            std::lock_guard locker(p.lock);
            for (auto it = p.handles.begin(); it != p.handles.end(); ++it) {
                if (it->second != reduction)
                    continue;
                mpg123_handle *handle = it->first;
                p.handles.erase(it);
                mpg123_close(handle);
                if (mpg123_open_feed(handle) == MPG123_OK)
                    return handle;
                mpg123_delete(handle);
                break;
            }
        }
        int error = MPG123_OK;
        mpg123_handle *handle = mpg123_new(nullptr, &error);
        if (!handle)
            return nullptr;
        const long flags = MPG123_MONO_MIX | MPG123_FORCE_FLOAT | MPG123_QUIET | MPG123_NO_READAHEAD
                           | MPG123_IGNORE_INFOFRAME | MPG123_NO_FRANKENSTEIN;
        if (mpg123_param(handle, MPG123_FLAGS, flags, 0) != MPG123_OK
            || mpg123_param(handle, MPG123_DOWN_SAMPLE, reduction == 4 ? 2 : reduction == 2 ? 1 : 0, 0) != MPG123_OK
            || mpg123_format_none(handle) != MPG123_OK
            || mpg123_format2(handle, 0, MPG123_MONO, MPG123_ENC_FLOAT_32) != MPG123_OK
            || mpg123_open_feed(handle) != MPG123_OK) {
            mpg123_delete(handle);
            return nullptr;
        }
        return handle;
    }

    // A few are kept (a console recorder cuts many stations' songs, one at
    // a time); the rest go.
    static void giveBack(mpg123_handle *handle, int reduction)
    {
        Pool &p = pool();
        std::lock_guard locker(p.lock);
        if (p.handles.size() < 2) {
            p.handles.emplace_back(handle, reduction);
            return;
        }
        mpg123_delete(handle);
    }

    mpg123_handle *m_handle = nullptr;
    int m_reduction = 1;
};

// Appends the frame's samples mixed to one channel.
void appendMono(const AVFrame *frame, std::vector<float> &pcm)
{
    const int channels = std::max(1, frame->ch_layout.nb_channels);
    const int n = frame->nb_samples;
    const size_t base = pcm.size();
    pcm.resize(base + n, 0.0f);
    float *out = pcm.data() + base;
    const float share = 1.0f / channels;
    switch (static_cast<AVSampleFormat>(frame->format)) {
    case AV_SAMPLE_FMT_FLTP:
        for (int c = 0; c < channels; ++c) {
            const auto *in = reinterpret_cast<const float *>(frame->extended_data[c]);
            for (int i = 0; i < n; ++i)
                out[i] += in[i] * share;
        }
        break;
    case AV_SAMPLE_FMT_FLT: {
        const auto *in = reinterpret_cast<const float *>(frame->extended_data[0]);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                out[i] += in[i * channels + c] * share;
        break;
    }
    case AV_SAMPLE_FMT_S16P:
        for (int c = 0; c < channels; ++c) {
            const auto *in = reinterpret_cast<const int16_t *>(frame->extended_data[c]);
            for (int i = 0; i < n; ++i)
                out[i] += in[i] * (share / 32768.0f);
        }
        break;
    case AV_SAMPLE_FMT_S16: {
        const auto *in = reinterpret_cast<const int16_t *>(frame->extended_data[0]);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                out[i] += in[i * channels + c] * (share / 32768.0f);
        break;
    }
    default: break; // not a format these decoders give: silence, marked by the caller's checks
    }
}

// AAC (and MPEG audio where libmpg123 cannot be set up) through libavcodec,
// at the stream's rate: one packet per frame.
class AvFrameDecoder : public FrameDecoder {
public:
    static std::unique_ptr<FrameDecoder> make(AVCodecID id)
    {
        auto decoder = std::unique_ptr<AvFrameDecoder>(new AvFrameDecoder);
        decoder->m_context = openCodec(id);
        decoder->m_packet.reset(avcodec().av_packet_alloc());
        decoder->m_frame.reset(av_frame_alloc());
        if (!decoder->m_context || !decoder->m_packet || !decoder->m_frame)
            return nullptr;
        return decoder;
    }
    int reduction() const override { return 1; }

    int decode(const char *frame, int size, std::vector<float> &mono) override
    {
        if (avcodec().av_new_packet(m_packet.get(), size) < 0)
            return 0;
        std::memcpy(m_packet->data, frame, size_t(size));
        const size_t before = mono.size();
        if (avcodec().avcodec_send_packet(m_context.get(), m_packet.get()) >= 0) {
            while (avcodec().avcodec_receive_frame(m_context.get(), m_frame.get()) >= 0) {
                appendMono(m_frame.get(), mono);
                av_frame_unref(m_frame.get());
            }
        }
        avcodec().av_packet_unref(m_packet.get());
        return int(mono.size() - before);
    }

private:
    AvFrameDecoder() = default;
    CodecContextPtr m_context;
    std::unique_ptr<AVPacket, PacketFree> m_packet;
    std::unique_ptr<AVFrame, FrameFree> m_frame;
};

class TxSpectrum : public Spectrum {
public:
    static std::unique_ptr<Spectrum> make(int size)
    {
        auto spectrum = std::unique_ptr<TxSpectrum>(new TxSpectrum(size));
        const float scale = 1.0f;
        if (!spectrum->m_in || !spectrum->m_out
            || av_tx_init(&spectrum->m_tx, &spectrum->m_transform, AV_TX_FLOAT_RDFT, 0, size, &scale, 0) < 0)
            return nullptr;
        return spectrum;
    }
    ~TxSpectrum() override
    {
        av_tx_uninit(&m_tx);
        av_free(m_in);
        av_free(m_out);
    }
    int size() const override { return m_size; }
    void magnitudes(float *in, float *magnitudes) override
    {
        // The transform's SIMD wants its own aligned buffers.
        std::memcpy(m_in, in, sizeof(float) * size_t(m_size));
        m_transform(m_tx, m_out, m_in, sizeof(AVComplexFloat));
        for (int b = 0; b <= m_size / 2; ++b)
            magnitudes[b] = std::sqrt(m_out[b].re * m_out[b].re + m_out[b].im * m_out[b].im);
    }

private:
    explicit TxSpectrum(int size)
        : m_size(size),
          m_in(static_cast<float *>(av_mallocz(sizeof(float) * (size_t(size) + 2)))),
          m_out(static_cast<AVComplexFloat *>(av_mallocz(sizeof(AVComplexFloat) * (size_t(size) / 2 + 2))))
    {
    }
    int m_size;
    float *m_in;
    AVComplexFloat *m_out;
    AVTXContext *m_tx = nullptr;
    av_tx_fn m_transform = nullptr;
};

// ---- PCM to play ------------------------------------------------------------

// Converts `samples` input samples with `resampler` and appends the signed
// 16-bit interleaved result (`outChannels` channels) to `pcm`; the number of
// samples made, or 0.
int appendConverted(SwrContext *resampler, const uint8_t *const *in, int samples, int outChannels, QByteArray &pcm)
{
    const int room = swr_get_out_samples(resampler, samples);
    if (room <= 0)
        return 0;
    const qsizetype bytesPerFrame = qsizetype(2) * outChannels;
    const qsizetype at = pcm.size();
    pcm.resize(at + room * bytesPerFrame);
    auto *out = reinterpret_cast<uint8_t *>(pcm.data() + at);
    const int made = swr_convert(resampler, &out, room, const_cast<const uint8_t **>(in), samples);
    pcm.resize(at + std::max(0, made) * bytesPerFrame);
    return std::max(0, made);
}

// Decoded frames to signed 16-bit interleaved PCM of one format for the
// decoder's life: the first frame's rate and (at most two) channels.
class PcmConverter {
public:
    ~PcmConverter()
    {
        swr_free(&m_resampler);
        av_channel_layout_uninit(&m_inLayout);
        av_channel_layout_uninit(&m_outLayout);
    }
    int sampleRate() const { return m_outRate; }
    int channels() const { return m_outChannels; }

    bool convert(AVFrame *frame, QByteArray &pcm)
    {
        if (frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0 || frame->nb_samples <= 0)
            return false;
        if (m_outRate == 0) {
            m_outRate = frame->sample_rate;
            m_outChannels = std::min(frame->ch_layout.nb_channels, 2);
            av_channel_layout_default(&m_outLayout, m_outChannels);
        }
        if (!m_resampler || frame->sample_rate != m_inRate || frame->format != m_inFormat
            || av_channel_layout_compare(&frame->ch_layout, &m_inLayout) != 0) {
            swr_free(&m_resampler);
            if (swr_alloc_set_opts2(&m_resampler, &m_outLayout, AV_SAMPLE_FMT_S16, m_outRate, &frame->ch_layout,
                                    AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr)
                    < 0
                || swr_init(m_resampler) < 0) {
                swr_free(&m_resampler);
                return false;
            }
            m_inRate = frame->sample_rate;
            m_inFormat = frame->format;
            av_channel_layout_uninit(&m_inLayout);
            av_channel_layout_copy(&m_inLayout, &frame->ch_layout);
        }
        return appendConverted(m_resampler, frame->extended_data, frame->nb_samples, m_outChannels, pcm) > 0;
    }

private:
    SwrContext *m_resampler = nullptr;
    int m_inRate = 0;
    int m_inFormat = -1;
    AVChannelLayout m_inLayout{};
    AVChannelLayout m_outLayout{};
    int m_outRate = 0;
    int m_outChannels = 0;
};

// Sends one packet and converts what it gives; false when the decoder
// refused it.
bool decodePacket(AVCodecContext *context, AVPacket *packet, AVFrame *frame, PcmConverter &converter,
                  QByteArray &pcm)
{
    if (avcodec().avcodec_send_packet(context, packet) < 0)
        return false;
    for (;;) {
        const int result = avcodec().avcodec_receive_frame(context, frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return false;
        converter.convert(frame, pcm);
        av_frame_unref(frame);
    }
}

// MP3 or AAC as a station sends it: FFmpeg's parser finds the frames, so a
// piece may end anywhere.
class FramedPcmDecoder : public PcmDecoder {
public:
    explicit FramedPcmDecoder(AVCodecID id)
    {
        m_parser = avcodec().av_parser_init(id);
        m_context = openCodec(id);
        m_packet.reset(avcodec().av_packet_alloc());
        m_frame.reset(av_frame_alloc());
        if (!m_parser || !m_context || !m_packet || !m_frame)
            m_error = QCoreApplication::translate("plovet::StreamDecoder", "This FFmpeg has no decoder for the stream");
    }
    ~FramedPcmDecoder() override
    {
        if (m_parser)
            avcodec().av_parser_close(m_parser);
    }
    QString errorString() const override { return m_error; }
    int sampleRate() const override { return m_converter.sampleRate(); }
    int channels() const override { return m_converter.channels(); }
    qint64 framesSkipped() const override { return m_skipped; }

    void decode(const char *data, qsizetype size, QByteArray &pcm) override
    {
        if (!m_error.isEmpty())
            return;
        auto *in = reinterpret_cast<const uint8_t *>(data);
        while (size > 0) {
            uint8_t *frameData = nullptr;
            int frameSize = 0;
            const int chunk = static_cast<int>(std::min<qsizetype>(size, 1 << 20));
            const int used = avcodec().av_parser_parse2(m_parser, m_context.get(), &frameData, &frameSize, in, chunk,
                                              AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                return; // the parser gave up on these bytes; the next ones start afresh
            in += used;
            size -= used;
            if (frameSize <= 0)
                continue;
            m_packet->data = frameData;
            m_packet->size = frameSize;
            if (!decodePacket(m_context.get(), m_packet.get(), m_frame.get(), m_converter, pcm))
                ++m_skipped; // a damaged frame: the next one decodes on its own
        }
    }

private:
    QString m_error;
    AVCodecParserContext *m_parser = nullptr;
    CodecContextPtr m_context;
    std::unique_ptr<AVPacket, PacketFree> m_packet;
    std::unique_ptr<AVFrame, FrameFree> m_frame;
    PcmConverter m_converter;
    qint64 m_skipped = 0;
};

// MPEG audio to play, with libmpg123: it finds the frames in pieces that
// may end anywhere, and costs about half of what libavcodec's decoder does
// (so playing an MP3 station needs no libavcodec at all). Frames of
// another rate or layout than the first are converted to it.
class Mpg123PcmDecoder : public PcmDecoder {
public:
    Mpg123PcmDecoder()
    {
        int error = MPG123_OK;
        m_handle = mpg123_new(nullptr, &error);
        if (!m_handle || mpg123_param(m_handle, MPG123_FLAGS, MPG123_QUIET, 0) != MPG123_OK
            || mpg123_format_none(m_handle) != MPG123_OK || !acceptEveryRate() || !open())
            m_error = QCoreApplication::translate("plovet::StreamDecoder", "This stream's codec cannot be decoded");
    }
    ~Mpg123PcmDecoder() override
    {
        swr_free(&m_resampler);
        if (m_handle)
            mpg123_delete(m_handle);
    }
    QString errorString() const override { return m_error; }
    int sampleRate() const override { return m_outRate; }
    int channels() const override { return m_outChannels; }
    qint64 framesSkipped() const override { return m_skipped; }

    void decode(const char *data, qsizetype size, QByteArray &pcm) override
    {
        if (!m_error.isEmpty() || size <= 0)
            return;
        if (mpg123_feed(m_handle, reinterpret_cast<const unsigned char *>(data), size_t(size)) != MPG123_OK) {
            startAfresh();
            return;
        }
        for (;;) {
            off_t number = 0;
            unsigned char *audio = nullptr;
            size_t bytes = 0;
            const int result = mpg123_decode_frame(m_handle, &number, &audio, &bytes);
            if (result == MPG123_NEW_FORMAT) {
                takeFormat();
                continue;
            }
            if (result == MPG123_NEED_MORE)
                return;
            if (result != MPG123_OK) {
                // Bytes it could not get past: what was fed is let go, and
                // the next piece starts afresh.
                startAfresh();
                return;
            }
            append(audio, bytes, pcm);
        }
    }

private:
    bool acceptEveryRate()
    {
        const long *rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; ++i) {
            if (mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
                return false;
        }
        return count > 0;
    }
    bool open() { return mpg123_open_feed(m_handle) == MPG123_OK; }
    void startAfresh()
    {
        ++m_skipped;
        mpg123_close(m_handle);
        if (!open())
            m_error = QCoreApplication::translate("plovet::StreamDecoder", "This stream's codec cannot be decoded");
    }

    void takeFormat()
    {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0)
            return;
        m_inRate = int(rate);
        m_inChannels = channels;
        if (m_outRate == 0) {
            m_outRate = m_inRate;
            m_outChannels = std::min(channels, 2);
        }
        swr_free(&m_resampler);
    }

    void append(const unsigned char *audio, size_t bytes, QByteArray &pcm)
    {
        if (bytes == 0 || m_outRate == 0)
            return;
        if (m_inRate == m_outRate && m_inChannels == m_outChannels) {
            pcm.append(reinterpret_cast<const char *>(audio), qsizetype(bytes));
            return;
        }
        if (!m_resampler) {
            AVChannelLayout in{};
            AVChannelLayout out{};
            av_channel_layout_default(&in, m_inChannels);
            av_channel_layout_default(&out, m_outChannels);
            if (swr_alloc_set_opts2(&m_resampler, &out, AV_SAMPLE_FMT_S16, m_outRate, &in, AV_SAMPLE_FMT_S16,
                                    m_inRate, 0, nullptr)
                    < 0
                || swr_init(m_resampler) < 0)
                swr_free(&m_resampler);
            if (!m_resampler)
                return;
        }
        const int samples = int(bytes / (2 * size_t(m_inChannels)));
        appendConverted(m_resampler, &audio, samples, m_outChannels, pcm);
    }

    QString m_error;
    mpg123_handle *m_handle = nullptr;
    SwrContext *m_resampler = nullptr;
    int m_inRate = 0;
    int m_inChannels = 0;
    int m_outRate = 0;
    int m_outChannels = 0;
    qint64 m_skipped = 0;
};

// Vorbis or Opus in Ogg. libogg takes the pages apart as bytes come (a
// push model, like the stream's); each logical stream's header packets set
// up libavcodec's decoder. A station chains a new logical stream at each
// song (new headers): the decoder is made anew, the PCM keeps its format.
// Pages before the first headers are skipped.
class OggPcmDecoder : public PcmDecoder {
public:
    OggPcmDecoder()
    {
        ogg_sync_init(&m_sync);
        m_packet.reset(avcodec().av_packet_alloc());
        m_frame.reset(av_frame_alloc());
        if (!m_packet || !m_frame)
            m_error = QCoreApplication::translate("plovet::StreamDecoder", "The stream's decoder could not be started");
    }
    ~OggPcmDecoder() override
    {
        if (m_streamOpen)
            ogg_stream_clear(&m_stream);
        ogg_sync_clear(&m_sync);
    }
    QString errorString() const override { return m_error; }
    int sampleRate() const override { return m_converter.sampleRate(); }
    int channels() const override { return m_converter.channels(); }
    qint64 framesSkipped() const override { return m_skipped; }

    void decode(const char *data, qsizetype size, QByteArray &pcm) override
    {
        if (!m_error.isEmpty() || size <= 0)
            return;
        char *buffer = ogg_sync_buffer(&m_sync, long(size));
        if (!buffer)
            return;
        std::memcpy(buffer, data, size_t(size));
        ogg_sync_wrote(&m_sync, long(size));
        ogg_page page;
        for (;;) {
            const int result = ogg_sync_pageout(&m_sync, &page);
            if (result == 0)
                return;
            if (result < 0)
                continue; // bytes skipped up to the next page
            if (ogg_page_bos(&page))
                beginStream(ogg_page_serialno(&page));
            if (!m_streamOpen || ogg_page_serialno(&page) != m_serial || ogg_stream_pagein(&m_stream, &page) != 0)
                continue;
            ogg_packet packet;
            int out;
            while ((out = ogg_stream_packetout(&m_stream, &packet)) != 0) {
                if (out > 0)
                    takePacket(packet, pcm);
            }
        }
    }

private:
    enum class Kind { Unknown, Vorbis, Opus };

    void beginStream(int serial)
    {
        if (m_streamOpen)
            ogg_stream_clear(&m_stream);
        ogg_stream_init(&m_stream, serial);
        m_streamOpen = true;
        m_serial = serial;
        m_kind = Kind::Unknown;
        m_headers.clear();
        m_context.reset();
    }

    void takePacket(const ogg_packet &packet, QByteArray &pcm)
    {
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(packet.packet),
                                                         qsizetype(packet.bytes));
        if (m_kind == Kind::Unknown) {
            if (bytes.startsWith("\x01vorbis"))
                m_kind = Kind::Vorbis;
            else if (bytes.startsWith("OpusHead"))
                m_kind = Kind::Opus;
            else
                return;
        }
        if (!m_context) {
            m_headers.append(QByteArray(bytes.constData(), bytes.size()));
            // Vorbis: identification, comment and setup; Opus: its head
            // (the tags packet that follows is skipped below).
            const qsizetype needed = m_kind == Kind::Vorbis ? 3 : 1;
            if (m_headers.size() < needed)
                return;
            m_context = openCodec(m_kind == Kind::Vorbis ? AV_CODEC_ID_VORBIS : AV_CODEC_ID_OPUS, extradata());
            if (!m_context)
                ++m_skipped;
            return;
        }
        if (m_kind == Kind::Opus && bytes.startsWith("OpusTags"))
            return;
        m_packet->data = packet.packet;
        m_packet->size = int(packet.bytes);
        if (!decodePacket(m_context.get(), m_packet.get(), m_frame.get(), m_converter, pcm))
            ++m_skipped;
    }

    // libavcodec's form of the headers: Opus' head as it is; Vorbis' three
    // packets laced as Xiph does (count - 1, the sizes of all but the last).
    QByteArray extradata() const
    {
        if (m_kind == Kind::Opus)
            return m_headers.front();
        QByteArray laced(1, char(m_headers.size() - 1));
        for (qsizetype i = 0; i + 1 < m_headers.size(); ++i) {
            qsizetype size = m_headers[i].size();
            for (; size >= 255; size -= 255)
                laced.append(char(255));
            laced.append(char(size));
        }
        for (const QByteArray &header : m_headers)
            laced.append(header);
        return laced;
    }

    QString m_error;
    ogg_sync_state m_sync{};
    ogg_stream_state m_stream{};
    bool m_streamOpen = false;
    int m_serial = 0;
    Kind m_kind = Kind::Unknown;
    QList<QByteArray> m_headers;
    CodecContextPtr m_context;
    std::unique_ptr<AVPacket, PacketFree> m_packet;
    std::unique_ptr<AVFrame, FrameFree> m_frame;
    PcmConverter m_converter;
    qint64 m_skipped = 0;
};

class BrokenPcmDecoder : public PcmDecoder {
public:
    explicit BrokenPcmDecoder(QString reason) : m_reason(std::move(reason)) {}
    QString errorString() const override { return m_reason; }
    void decode(const char *, qsizetype, QByteArray &) override {}
    int sampleRate() const override { return 0; }
    int channels() const override { return 0; }
    qint64 framesSkipped() const override { return 0; }

private:
    QString m_reason;
};

class Decoders : public AudioDecoders {
public:
    std::unique_ptr<FrameDecoder> frameDecoder(Codec codec, int sampleRate) override
    {
        quietLibraries();
        if (codec == Codec::Mpeg) {
            if (auto decoder = Mpg123FrameDecoder::make(sampleRate))
                return decoder;
        }
        if ((codec != Codec::Mpeg && codec != Codec::Aac) || !avcodecLoaded())
            return nullptr;
        return AvFrameDecoder::make(codec == Codec::Mpeg ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC);
    }

    std::unique_ptr<Spectrum> spectrum(int size) override { return TxSpectrum::make(size); }

    std::unique_ptr<PcmDecoder> pcmDecoder(Codec codec) override
    {
        quietLibraries();
        if (codec != Codec::Mpeg && !avcodecLoaded())
            return std::make_unique<BrokenPcmDecoder>(
                QCoreApplication::translate("plovet::StreamDecoder", "FFmpeg's decoders could not be loaded: %1")
                    .arg(avcodec().error));
        switch (codec) {
        case Codec::Mpeg: return std::make_unique<Mpg123PcmDecoder>();
        case Codec::Aac: return std::make_unique<FramedPcmDecoder>(AV_CODEC_ID_AAC);
        case Codec::Ogg: return std::make_unique<OggPcmDecoder>();
        }
        return std::make_unique<BrokenPcmDecoder>(
            QCoreApplication::translate("plovet::StreamDecoder", "This stream's codec cannot be decoded"));
    }
};

} // namespace
} // namespace plovet

extern "C" Q_DECL_EXPORT plovet::AudioDecoders *plovetAudioDecoders(int version)
{
    static plovet::Decoders decoders;
    return version == plovet::AudioDecodersVersion ? &decoders : nullptr;
}
