#include "streamdecoder.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace plovet {

struct StreamDecoder::Context {
    const AVCodec *codec = nullptr;
    AVCodecParserContext *parser = nullptr;
    AVCodecContext *codecContext = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    SwrContext *resampler = nullptr;
    // What the resampler was set up for.
    int inRate = 0;
    int inFormat = -1;
    AVChannelLayout inLayout{};
    AVChannelLayout outLayout{};

    ~Context()
    {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codecContext);
        if (parser)
            av_parser_close(parser);
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_uninit(&outLayout);
    }
};

std::optional<StreamDecoder::Codec> StreamDecoder::codecFor(const QString &contentType)
{
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type.isEmpty() || type == QLatin1String("audio/mpeg") || type == QLatin1String("audio/mp3")
        || type == QLatin1String("audio/mpeg3") || type == QLatin1String("audio/x-mpeg"))
        return Codec::Mp3;
    if (type == QLatin1String("audio/aac") || type == QLatin1String("audio/aacp")
        || type == QLatin1String("audio/x-aac") || type == QLatin1String("audio/mp4a-latm"))
        return Codec::Aac;
    return std::nullopt;
}

StreamDecoder::StreamDecoder(Codec codec) : m_ctx(std::make_unique<Context>())
{
    // A damaged frame is skipped and counted: nothing for the terminal.
    av_log_set_level(AV_LOG_QUIET);
    const AVCodecID id = codec == Codec::Mp3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC;
    m_ctx->codec = avcodec_find_decoder(id);
    m_ctx->parser = av_parser_init(id);
    if (!m_ctx->codec || !m_ctx->parser) {
        m_error = QCoreApplication::translate("plovet::StreamDecoder", "This FFmpeg has no decoder for the stream");
        return;
    }
    m_ctx->codecContext = avcodec_alloc_context3(m_ctx->codec);
    m_ctx->packet = av_packet_alloc();
    m_ctx->frame = av_frame_alloc();
    if (!m_ctx->codecContext || !m_ctx->packet || !m_ctx->frame
        || avcodec_open2(m_ctx->codecContext, m_ctx->codec, nullptr) < 0)
        m_error = QCoreApplication::translate("plovet::StreamDecoder", "The stream's decoder could not be started");
}

StreamDecoder::~StreamDecoder() = default;

void StreamDecoder::decode(const char *data, qsizetype size, QByteArray &pcm)
{
    if (!m_error.isEmpty())
        return;
    auto *in = reinterpret_cast<const uint8_t *>(data);
    while (size > 0) {
        uint8_t *frameData = nullptr;
        int frameSize = 0;
        const int chunk = static_cast<int>(std::min<qsizetype>(size, 1 << 20));
        const int used = av_parser_parse2(m_ctx->parser, m_ctx->codecContext, &frameData, &frameSize, in, chunk,
                                          AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0)
            return; // the parser gave up on these bytes; the next ones start afresh
        in += used;
        size -= used;
        if (frameSize > 0)
            decodePacket(frameData, frameSize, pcm);
    }
}

void StreamDecoder::decodePacket(const uint8_t *data, int size, QByteArray &pcm)
{
    AVPacket *packet = m_ctx->packet;
    packet->data = const_cast<uint8_t *>(data);
    packet->size = size;
    if (avcodec_send_packet(m_ctx->codecContext, packet) < 0) {
        ++m_skipped; // a damaged frame: the next one decodes on its own
        return;
    }
    for (;;) {
        const int result = avcodec_receive_frame(m_ctx->codecContext, m_ctx->frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        if (result < 0) {
            ++m_skipped;
            return;
        }
        convert(pcm);
        av_frame_unref(m_ctx->frame);
    }
}

bool StreamDecoder::convert(QByteArray &pcm)
{
    Context &c = *m_ctx;
    AVFrame *frame = c.frame;
    if (frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0 || frame->nb_samples <= 0)
        return false;
    if (m_outRate == 0) {
        // The first frame fixes the PCM's format for as long as this decoder lives.
        m_outRate = frame->sample_rate;
        m_outChannels = std::min(frame->ch_layout.nb_channels, 2);
        av_channel_layout_default(&c.outLayout, m_outChannels);
    }
    if (!c.resampler || frame->sample_rate != c.inRate || frame->format != c.inFormat
        || av_channel_layout_compare(&frame->ch_layout, &c.inLayout) != 0) {
        swr_free(&c.resampler);
        if (swr_alloc_set_opts2(&c.resampler, &c.outLayout, AV_SAMPLE_FMT_S16, m_outRate, &frame->ch_layout,
                                AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr) < 0
            || swr_init(c.resampler) < 0) {
            swr_free(&c.resampler);
            ++m_skipped;
            return false;
        }
        c.inRate = frame->sample_rate;
        c.inFormat = frame->format;
        av_channel_layout_uninit(&c.inLayout);
        av_channel_layout_copy(&c.inLayout, &frame->ch_layout);
    }
    const int room = swr_get_out_samples(c.resampler, frame->nb_samples);
    if (room <= 0)
        return false;
    const qsizetype bytesPerFrame = qsizetype(2) * m_outChannels;
    const qsizetype at = pcm.size();
    pcm.resize(at + room * bytesPerFrame);
    uint8_t *out = reinterpret_cast<uint8_t *>(pcm.data() + at);
    const int made = swr_convert(c.resampler, &out, room, const_cast<const uint8_t **>(frame->extended_data),
                                 frame->nb_samples);
    pcm.resize(at + std::max(0, made) * bytesPerFrame);
    return made > 0;
}

} // namespace plovet
