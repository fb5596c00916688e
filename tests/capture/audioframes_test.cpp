/*
 * Builds MPEG-1 layer III and ADTS frames byte by byte and checks three readers on them: header
 * parsing, the offset where confirmed audio frames start, and the average bit rate. Lengths and
 * header bits are computed as a real encoder would set them, so a reader that walks from one
 * header to the next by the announced length lands on the next header. The filler bytes 0x11,
 * 0x22, 0x33, 0x44 and 0x55 never form a sync word, so any frame found is one placed by the tests.
 */
#include "audioframes.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

// An MPEG-1 layer III frame at 44100 Hz: header and a body of filler
// bytes that hold no sync word.
QByteArray mpegFrame(int bitRateIndex, bool padding = false)
{
    // Kbit/s by bit rate index for MPEG-1 layer III; index 0 is free format.
    static const int rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    // Index 9: 144 × 128000 / 44100 = 417.96, truncated to 417, plus 1 when padded, which gives
    // 418. Index 11 gives 626.
    const int length = 144 * rates[bitRateIndex] * 1000 / 44100 + (padding ? 1 : 0);
    QByteArray frame(length, '\x11');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    // The bit rate index goes into the top four bits and padding is bit 0x02; sample rate index 0
    // means 44100 Hz.
    frame[2] = static_cast<char>((bitRateIndex << 4) | (padding ? 2 : 0));
    frame[3] = '\x64';
    return frame;
}

// An ADTS AAC frame of `length` bytes at 44100 Hz.
QByteArray adtsFrame(int length)
{
    QByteArray frame(length, '\x22');
    // For 371 bytes: 371 >> 11 = 0, 371 >> 3 = 46 (0x2e), and (371 & 7) << 5 | 0x1f = 0x7f. The
    // shift in byte 3 is unmasked, so lengths stay below 8192.
    const unsigned char header[7] = {0xff, 0xf1, 0x50, static_cast<unsigned char>(0x80 | (length >> 11)),
                                     static_cast<unsigned char>((length >> 3) & 0xff),
                                     static_cast<unsigned char>(((length & 7) << 5) | 0x1f), 0xfc};
    for (int i = 0; i < 7; ++i)
        frame[i] = static_cast<char>(header[i]);
    return frame;
}

QByteArray frames(int count, int bitRateIndex = 9)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += mpegFrame(bitRateIndex, i % 3 == 1);
    return bytes;
}

} // namespace

TEST(AudioFrames, ReadsMpegAndAdtsHeaders)
{
    const auto mpeg = ParseAudioFrameHeader(mpegFrame(9));
    ASSERT_TRUE(mpeg);
    EXPECT_EQ(mpeg->kind, AudioFrameHeader::Mpeg);
    EXPECT_EQ(mpeg->bitRate, 128);
    EXPECT_EQ(mpeg->sampleRate, 44100);
    EXPECT_EQ(mpeg->length, 417);
    EXPECT_EQ(ParseAudioFrameHeader(mpegFrame(9, true))->length, 418);

    const auto adts = ParseAudioFrameHeader(adtsFrame(371));
    ASSERT_TRUE(adts);
    EXPECT_EQ(adts->kind, AudioFrameHeader::Adts);
    EXPECT_EQ(adts->length, 371);
    EXPECT_EQ(adts->sampleRate, 44100);

    for (const QByteArray &bad : {QByteArray("\xff\xfb\xf0\x64", 4),  // bit rate index 15
                                  QByteArray("\xff\xfb\x9c\x64", 4),  // sample rate index 3
                                  QByteArray("\xff\xeb\x90\x64", 4),  // reserved version
                                  QByteArray("\xff\xf9\x90", 3)})     // too short
        EXPECT_FALSE(ParseAudioFrameHeader(bad)) << bad.toHex().toStdString();
}

TEST(AudioFrames, CutAtTheFirstConfirmedFrame)
{
    const QByteArray filler(300, '\x33');
    // A lone sync word in the filler: no frame follows where its length says.
    QByteArray fake = filler;
    // The fake header at offset 10 announces 417 bytes, pointing to offset 427, which is 127 bytes
    // into the first real frame where only filler lies.
    fake.replace(10, 4, QByteArray("\xff\xfb\x90\x64", 4));
    struct Case {
        const char *name;
        QByteArray bytes;
        bool final;
        // The offset where the first confirmed frame starts, or no value when more bytes are
        // needed to decide.
        std::optional<qsizetype> cut;
    } cases[] = {
        {"frames from the start", frames(5), false, 0},
        {"frames after the filler", filler + frames(5), false, 300},
        {"a lone sync word is no frame", fake + frames(5), false, 300},
        {"AAC frames", filler + adtsFrame(371) + adtsFrame(380) + adtsFrame(371), false, 300},
        {"the next header has not come yet", filler + mpegFrame(9), false, std::nullopt},
        {"... and never comes", filler + mpegFrame(9), true, 0},
        {"too little to tell", filler, false, std::nullopt},
        {"nothing within 8 KiB: cut at the block", QByteArray(9000, '\x33') + frames(3), false, 0},
        {"a frame that starts just within 8 KiB", QByteArray(8000, '\x33') + frames(3), false, 8000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FrameAlignedCut(c.bytes, c.final), c.cut) << c.name;
}

TEST(AudioFrames, AverageBitRateOverTheFirstFrames)
{
    EXPECT_EQ(AverageFrameBitRate(QByteArray(100, '\x44') + frames(10)), 128);
    QByteArray variable;
    for (int i = 0; i < 10; ++i)
        variable += mpegFrame(i % 2 ? 11 : 9); // 192 and 128
    // Five frames at 128 and five at 192 average to 160. MPEG-1 layer III frames all hold 1152
    // samples, so a per-frame mean and a time-weighted mean agree.
    EXPECT_EQ(AverageFrameBitRate(variable), 160);
    EXPECT_EQ(AverageFrameBitRate(frames(2)), std::nullopt); // too few to tell
    // 5000 bytes without any sync word give no rate.
    EXPECT_EQ(AverageFrameBitRate(QByteArray(5000, '\x55')), std::nullopt);
}
