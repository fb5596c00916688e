/*
 * Tests a PcmQueue that a sound device reads from. The tests expect it to answer silence until
 * StartBufferMs of audio is queued and then fade the audio in over FadeMs. When it runs dry it
 * should fade out, pad with silence, count a gap and wait for a fresh start buffer. Past
 * MaxBufferMs it should drop all but the newest StartBufferMs. Before each test the fixture sets a
 * 1000 Hz mono format and opens the queue read-only; tone builds constant samples and readExactly
 * reads the way a device does.
 */
#include "pcmqueue.h"

#include <gtest/gtest.h>
#include <memory>

namespace plovet::test {
namespace {

// 1000 frames a second, mono: one millisecond is one frame of two bytes.
constexpr int Rate = 1000;

// Fills every one of the ms frames with value, so skipping initialisation leaves no stray bytes;
// at Rate, tone(3) is 3 frames, 6 bytes.
QByteArray tone(int ms, qint16 value = 10000)
{
    QByteArray pcm(ms * 2, Qt::Uninitialized);
    auto *s = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < ms; ++i)
        s[i] = value;
    return pcm;
}

// Reads one 16-bit sample by frame index, with no bounds check, so callers keep frame below
// pcm.size() / 2.
qint16 sampleAt(const QByteArray &pcm, int frame)
{
    return reinterpret_cast<const qint16 *>(pcm.constData())[frame];
}

// Reads into a buffer of exactly the size asked for, as a device does (the
// sanitizer sees any write beyond it).
QByteArray readExactly(PcmQueue &queue, int ms)
{
    // A heap buffer of exactly ms * 2 bytes; the queue may fill fewer, and only the got bytes are
    // returned.
    auto buffer = std::make_unique<char[]>(ms * 2);
    const qint64 got = queue.read(buffer.get(), ms * 2);
    return QByteArray(buffer.get(), got);
}

class PcmQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue.setFormat(Rate, 1);
        ASSERT_TRUE(queue.open(QIODevice::ReadOnly));
    }
    PcmQueue queue;
};

TEST_F(PcmQueueTest, SilenceUntilTheStartBufferThenTheAudioFadedIn)
{
    // One millisecond short of the start buffer: reads must still give silence.
    queue.append(tone(PcmQueue::StartBufferMs - 1));
    const QByteArray before = readExactly(queue, 100);
    EXPECT_EQ(before, QByteArray(200, '\0'));
    EXPECT_FALSE(queue.isPlayingAudio());
    // This single frame completes the start buffer, so audio begins now.
    queue.append(tone(1));
    EXPECT_TRUE(queue.isPlayingAudio());
    const QByteArray first = readExactly(queue, 100);
    ASSERT_EQ(first.size(), 200);
    EXPECT_EQ(sampleAt(first, 0), 0) << "faded in";
    EXPECT_LT(sampleAt(first, PcmQueue::FadeMs / 2), 10000);
    EXPECT_EQ(sampleAt(first, PcmQueue::FadeMs), 10000);
    EXPECT_EQ(sampleAt(first, 99), 10000);
    // The earlier 100 ms read counted as silence, the second as audio: 200 bytes each.
    EXPECT_EQ(queue.audioBytesRead(), 200);
    EXPECT_EQ(queue.silenceBytesRead(), 200);
}

// A read larger than what is queued, and one between the queue and the
// queue with its fade: every read answers its size and no more.
struct DryCase {
    const char *name;
    int queuedMs;
    int readMs;
};

class PcmQueueDryTest : public PcmQueueTest, public ::testing::WithParamInterface<DryCase> {};

TEST_P(PcmQueueDryTest, RunningDryFadesOutThenSilenceAndTheNextAudioFadesIn)
{
    const DryCase c = GetParam();
    queue.append(tone(PcmQueue::StartBufferMs));
    // Reads away all but queuedMs; for ReadBeyondTheQueue, StartBufferMs - 40 ms goes, leaving 40
    // ms, so the next 100 ms read holds 40 audio frames, then 60 zero frames.
    readExactly(queue, PcmQueue::StartBufferMs - c.queuedMs);
    ASSERT_EQ(queue.queuedBytes(), c.queuedMs * 2);
    const QByteArray last = readExactly(queue, c.readMs);
    ASSERT_EQ(last.size(), c.readMs * 2);
    const int audioFrames = std::min(c.queuedMs, c.readMs);
    EXPECT_EQ(sampleAt(last, 0), 10000);
    // The last audio frame must be within one fade step of zero, at most 10000 / FadeMs.
    EXPECT_LT(sampleAt(last, audioFrames - 1), 10000 / PcmQueue::FadeMs + 1) << "faded out";
    for (int f = audioFrames; f < c.readMs; ++f)
        ASSERT_EQ(sampleAt(last, f), 0);
    EXPECT_EQ(queue.gaps(), 1);
    EXPECT_EQ(queue.queuedBytes(), 0);
    EXPECT_EQ(readExactly(queue, 50), QByteArray(100, '\0'));

    // After the gap a whole new start buffer is needed before audio is heard again.
    queue.append(tone(PcmQueue::StartBufferMs, 20000));
    const QByteArray again = readExactly(queue, 50);
    EXPECT_EQ(sampleAt(again, 0), 0) << "faded in after the gap";
    EXPECT_EQ(sampleAt(again, 49), 20000);
}

INSTANTIATE_TEST_SUITE_P(Reads, PcmQueueDryTest,
                         ::testing::Values(DryCase{"ReadBeyondTheQueue", 40, 100},
                                           DryCase{"ReadWithinTheFade", 100 + PcmQueue::FadeMs / 2, 100},
                                           DryCase{"ReadExactlyTheQueue", 100, 100}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PcmQueueTest, MoreThanTheMostBehindNowIsDropped)
{
    // Filling exactly to MaxBufferMs drops nothing; the next 500 ms overflows.
    queue.append(tone(PcmQueue::MaxBufferMs, 1));
    EXPECT_EQ(queue.droppedBytes(), 0);
    queue.append(tone(500, 2));
    EXPECT_EQ(queue.queuedBytes(), PcmQueue::StartBufferMs * 2);
    // Everything beyond the newest StartBufferMs is dropped: MaxBufferMs + 500 - StartBufferMs
    // milliseconds, two bytes each.
    EXPECT_EQ(queue.droppedBytes(), (PcmQueue::MaxBufferMs + 500 - PcmQueue::StartBufferMs) * 2);
    // The newest is kept.
    const QByteArray heard = readExactly(queue, PcmQueue::StartBufferMs - PcmQueue::FadeMs);
    // The last sample read is 2, the second tone's value, so the older audio went first.
    EXPECT_EQ(sampleAt(heard, heard.size() / 2 - 1), 2);
}

} // namespace
} // namespace plovet::test
