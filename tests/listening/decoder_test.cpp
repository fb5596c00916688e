#include "ffmpegaudio.h"
#include "oggheaders.h"
#include "streamdecoder.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace plovet::test {
namespace {

struct DecodeCase {
    const char *name;
    Encoding encoding;
    const char *contentType;
    int sampleRate;
    // An encoder adds its delay and pads the last frame: at most this many
    // samples more than the tone's length.
    int extraSamples;
};

class DecoderTest : public ::testing::TestWithParam<DecodeCase> {};

// Pieces of the sizes a socket hands over: from single bytes to a second's worth.
QByteArray decodeInPieces(StreamDecoder &decoder, const QByteArray &stream, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray pcm;
    qsizetype at = 0;
    while (at < stream.size()) {
        const qsizetype piece = std::min<qsizetype>(stream.size() - at, 1 + random.bounded(20000));
        decoder.decode(stream.constData() + at, piece, pcm);
        at += piece;
    }
    return pcm;
}

TEST_P(DecoderTest, TheStreamsBytesBecomePcmOfItsLength)
{
    const DecodeCase c = GetParam();
    const int seconds = 3;
    const QByteArray stream = ffmpegStream(c.encoding, seconds, c.sampleRate);
    ASSERT_FALSE(stream.isEmpty()) << "ffmpeg made no stream";
    const auto codec = StreamDecoder::codecFor(QString::fromLatin1(c.contentType));
    ASSERT_TRUE(codec.has_value());

    StreamDecoder decoder(*codec);
    ASSERT_TRUE(decoder.errorString().isEmpty()) << decoder.errorString().toStdString();
    const QByteArray pcm = decodeInPieces(decoder, stream, 7);
    EXPECT_EQ(decoder.sampleRate(), c.sampleRate);
    EXPECT_EQ(decoder.channels(), 2);
    const qint64 samples = pcm.size() / 4;
    EXPECT_GE(samples, qint64(seconds) * c.sampleRate);
    EXPECT_LE(samples, qint64(seconds) * c.sampleRate + c.extraSamples);

    // The pieces' sizes change nothing: the same PCM as in one piece.
    StreamDecoder whole(*codec);
    QByteArray once;
    whole.decode(stream.constData(), stream.size(), once);
    EXPECT_TRUE(once == pcm);
}

TEST_P(DecoderTest, ForeignBytesAndACutFrameAreSkipped)
{
    // A reconnection may join in the middle of a frame, and a stream may
    // begin with bytes that are no audio.
    const DecodeCase c = GetParam();
    const QByteArray stream = ffmpegStream(c.encoding, 3, c.sampleRate);
    ASSERT_FALSE(stream.isEmpty());
    QByteArray damaged = QByteArray(3000, '\x5a') + stream.left(stream.size() / 2);
    damaged += stream.mid(stream.size() / 2 + 777); // a frame cut in two
    StreamDecoder decoder(*StreamDecoder::codecFor(QString::fromLatin1(c.contentType)));
    const QByteArray pcm = decodeInPieces(decoder, damaged, 9);
    // Nearly everything is heard: at most a few frames around the cut are lost.
    EXPECT_GE(pcm.size() / 4, qint64(3) * c.sampleRate - 4 * 1152);
    EXPECT_EQ(decoder.channels(), 2);
}

TEST(DecoderFormatChange, MpegFramesOfAnotherRateAreConvertedToTheFirstOnes)
{
    // A relay that switches sources mid-stream: 2 s at 44.1 kHz, then 2 s at
    // 22.05 kHz. The output keeps the first rate, and the second part lasts
    // as long as it did.
    const QByteArray first = ffmpegStream(Encoding::Mp3, 2, 44100);
    const QByteArray second = ffmpegStream(Encoding::Mp3, 2, 22050);
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    StreamDecoder decoder(*StreamDecoder::codecFor(QStringLiteral("audio/mpeg")));
    const QByteArray pcm = decodeInPieces(decoder, first + second, 11);
    EXPECT_EQ(decoder.sampleRate(), 44100);
    EXPECT_EQ(decoder.channels(), 2);
    const qint64 samples = pcm.size() / 4;
    EXPECT_GE(samples, qint64(4) * 44100 - 2 * 1152);
    EXPECT_LE(samples, qint64(4) * 44100 + 6 * 1152);
}

INSTANTIATE_TEST_SUITE_P(Streams, DecoderTest,
                         ::testing::Values(DecodeCase{"Mp3", Encoding::Mp3, "audio/mpeg", 44100, 3 * 1152},
                                           DecodeCase{"Aac", Encoding::Aac, "audio/aacp", 48000, 3 * 1024}),
                         [](const auto &info) { return std::string(info.param.name); });

struct OggCase {
    const char *name;
    Encoding encoding;
    int sampleRate; // what the decoder gives (Opus decodes at 48 kHz)
};

class OggDecoderTest : public ::testing::TestWithParam<OggCase> {};

qint64 samplesOf(const QByteArray &pcm)
{
    return pcm.size() / 4;
}

// An Ogg stream as icecast sends it: a new logical stream (with its own
// header pages) at every song.
TEST_P(OggDecoderTest, ChainedSongsDecodeWhole)
{
    const OggCase c = GetParam();
    const QByteArray first = ffmpegStream(c.encoding, 2, 48000, 440);
    const QByteArray second = ffmpegStream(c.encoding, 3, 48000, 660);
    ASSERT_FALSE(first.isEmpty() || second.isEmpty()) << "ffmpeg made no stream";
    const QByteArray stream = first + second;
    StreamDecoder decoder(StreamDecoder::Codec::Ogg);
    ASSERT_TRUE(decoder.errorString().isEmpty()) << decoder.errorString().toStdString();
    const QByteArray pcm = decodeInPieces(decoder, stream, 11);
    EXPECT_EQ(decoder.sampleRate(), c.sampleRate);
    EXPECT_EQ(decoder.channels(), 2);
    EXPECT_EQ(decoder.framesSkipped(), 0);
    // Five seconds, give or take the encoders' delay and padding (a few
    // thousand samples at most per song).
    EXPECT_GE(samplesOf(pcm), 5 * c.sampleRate - 4096);
    EXPECT_LE(samplesOf(pcm), 5 * c.sampleRate + 2 * 4096);

    StreamDecoder whole(StreamDecoder::Codec::Ogg);
    QByteArray once;
    whole.decode(stream.constData(), stream.size(), once);
    EXPECT_TRUE(once == pcm);
}

// A listener who starts in the middle of a song gets its header pages, kept
// while the stream was recorded, then the stream from "now".
TEST_P(OggDecoderTest, JoiningInTheMiddleNeedsTheKeptHeaders)
{
    const OggCase c = GetParam();
    const QByteArray stream = ffmpegStream(c.encoding, 4, 48000);
    ASSERT_FALSE(stream.isEmpty());
    const qsizetype now = stream.size() / 2 + 333; // inside a page
    OggHeaders kept;
    for (qsizetype at = 0; at < now; at += 1000)
        kept.take(stream.constData() + at, std::min<qsizetype>(1000, now - at));
    ASSERT_FALSE(kept.headers().isEmpty());
    EXPECT_TRUE(stream.startsWith(kept.headers()));
    EXPECT_LT(kept.headers().size(), 16 * 1024);

    StreamDecoder without(StreamDecoder::Codec::Ogg);
    QByteArray nothing;
    without.decode(stream.constData() + now, stream.size() - now, nothing);
    EXPECT_TRUE(nothing.isEmpty());

    StreamDecoder with(StreamDecoder::Codec::Ogg);
    QByteArray pcm;
    with.decode(kept.headers().constData(), kept.headers().size(), pcm);
    with.decode(stream.constData() + now, stream.size() - now, pcm);
    // About the second half: all but the page cut into.
    EXPECT_GE(samplesOf(pcm), 2 * c.sampleRate - c.sampleRate / 2);
    EXPECT_LE(samplesOf(pcm), 2 * c.sampleRate + c.sampleRate / 2);
}

INSTANTIATE_TEST_SUITE_P(Streams, OggDecoderTest,
                         ::testing::Values(OggCase{"Vorbis", Encoding::Vorbis, 48000},
                                           OggCase{"Opus", Encoding::Opus, 48000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DecoderCodecs, ContentTypesChooseTheDecoder)
{
    EXPECT_EQ(StreamDecoder::codecFor("audio/mpeg"), StreamDecoder::Codec::Mp3);
    EXPECT_EQ(StreamDecoder::codecFor(""), StreamDecoder::Codec::Mp3);
    EXPECT_EQ(StreamDecoder::codecFor("Audio/AAC; charset=x"), StreamDecoder::Codec::Aac);
    EXPECT_EQ(StreamDecoder::codecFor("audio/aacp"), StreamDecoder::Codec::Aac);
    EXPECT_EQ(StreamDecoder::codecFor("application/ogg"), StreamDecoder::Codec::Ogg);
    EXPECT_EQ(StreamDecoder::codecFor("audio/ogg"), StreamDecoder::Codec::Ogg);
    EXPECT_FALSE(StreamDecoder::codecFor("audio/flac").has_value());
}

} // namespace
} // namespace plovet::test
