// The real sound output, played into PulseAudio's null sink: what the sink
// plays is recorded from its monitor and compared with what the recording
// decodes to.

#include "../recording/recordertest.h"
#include "ffmpegaudio.h"
#include "listener.h"
#include "nullsink.h"
#include "soundoutput.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <atomic>
#include <csignal>
#include <thread>

namespace plovet::test {
namespace {

constexpr int Rate = 44100;
constexpr qsizetype BytesPerSecond = Rate * 4;

ServerScript liveScript()
{
    ServerScript live;
    live.header = icy::header(8192);
    live.live = true;
    live.endlessMetaInterval = 8192;
    live.pauseMs = 50;
    return live;
}

ServerScript redirectingAway()
{
    ServerScript s;
    s.header = "HTTP/1.1 302 Found\r\nLocation: ftp://elsewhere/\r\n\r\n";
    return s;
}

// The pieces of sound in `pcm` (stereo, 16-bit): byte ranges [first, end)
// apart by more than 50 ms of silence.
std::vector<std::pair<qsizetype, qsizetype>> soundsIn(const QByteArray &pcm)
{
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    const qsizetype longSilence = Rate / 20 * 2;
    std::vector<std::pair<qsizetype, qsizetype>> sounds;
    qsizetype at = 0;
    while (at < count) {
        while (at < count && samples[at] == 0)
            ++at;
        if (at == count)
            break;
        const qsizetype first = at - at % 2;
        qsizetype end = first;
        qsizetype zeros = 0;
        for (; at < count && zeros < longSilence; ++at) {
            zeros = samples[at] == 0 ? zeros + 1 : 0;
            if (zeros == 0)
                end = at + 1;
        }
        sounds.emplace_back(first * 2, (end + end % 2) * 2);
    }
    return sounds;
}

class SoundDeviceTest : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        const QString problem = sound.start();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        recorder.setReconnect(true, 600);
        recorder.setReconnectPauses({200});
        recorder.setWriteTags(false);
    }

    bool startRecording(const QString &file)
    {
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        recorder.setOutputPath(file);
        recorder.resetForNewRecording();
        return recorder.StartGettingStream();
    }

    // Stops listening with the sound server standing still. A stop that
    // waited for the server would wait for ever: after a generous while the
    // server is let go on, so that the test ends and says so.
    bool stopsWithoutWaitingFor(Listener &listener)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> hung{false};
        const qint64 pid = sound.pid();
        std::thread watchdog([&] {
            for (int i = 0; i < 300 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done) {
                hung = true;
                ::kill(pid_t(pid), SIGCONT);
            }
        });
        listener.stop();
        done = true;
        watchdog.join();
        return !hung;
    }

    NullSink sound;
};

TEST_F(SoundDeviceTest, TheRecordedStreamIsPlayedIntoTheNullSink)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 6, 44100);
    ASSERT_FALSE(mp3.isEmpty());
    server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 16000, 24000);
    server.setScripts({liveScript(), redirectingAway()});

    Listener listener(std::make_unique<SoundOutput>());
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("played.mp3");
    ASSERT_TRUE(startRecording(file));
    ASSERT_EQ(listener.start(), QString());
    ASSERT_TRUE(waitUntil([&] { return listener.queue().audioBytesRead() > 0; }, 20000)) << "nothing was played";
    // The volume is the stream's on the server, set while it plays: half
    // the amplitude is -6.02 dB there.
    listener.setVolume(0.5);
    EXPECT_TRUE(waitUntil([&] { return sound.streams().contains("-6.02 dB"); }, 10000))
        << sound.streams().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 30000));
    EXPECT_TRUE(failed.isEmpty()) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
    // The device took audio, not only the silence before the start buffer.
    EXPECT_GT(listener.queue().audioBytesRead(), 44100 * 4 / 2);
    EXPECT_TRUE(readFile(file) == mp3.mid(server.liveJoins.value(0)));
}

// At a station's pace, with a title change halfway and the connection
// dropping after 3 s (the next one starts with a burst of what the station
// sent before, as icecast does). What the sink played is the recording's
// audio, decoded, in order: unbroken across the title change; across the
// reconnection too when it took less than the buffer holds, else with one
// stretch of silence between a fade out and a fade in, after which the
// sound goes on where it stopped (less what the queue let go to stay near
// "now"): nothing else skipped, nothing heard twice.
TEST_F(SoundDeviceTest, TheSinkPlaysTheStreamInOrderAcrossATitleChangeAndAReconnect)
{
    const QByteArray mp3 = ffmpegNoiseMp3(10, Rate);
    ASSERT_FALSE(mp3.isEmpty());
    server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 16000, 24000);
    ServerScript dropping = liveScript();
    dropping.closeWhenDone = false;
    dropping.dropAfterMs = 3000;
    server.setScripts({dropping, liveScript(), redirectingAway()});

    const QString heard = path("heard.pcm");
    ASSERT_EQ(sound.startRecording(heard, Rate, 2), QString());
    Listener listener(std::make_unique<SoundOutput>());
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy titles(&recorder, &Recorder::titleChanged);
    QSignalSpy reconnects(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("heard.mp3");
    ASSERT_TRUE(startRecording(file));
    ASSERT_EQ(listener.start(), QString());
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 60000));
    sound.stopRecording();
    EXPECT_TRUE(failed.isEmpty()) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
    EXPECT_GE(titles.size(), 3) << "the reset, and both titles";
    EXPECT_GE(reconnects.size(), 1);
    const QByteArray recorded = readFile(file);
    EXPECT_TRUE(recorded == mp3.mid(server.liveJoins.value(0))) << "the recording is exact";
    EXPECT_EQ(listener.bytesDropped(), 0);

    StreamDecoder reference(StreamDecoder::Codec::Mp3);
    QByteArray expected;
    reference.decode(recorded.constData(), recorded.size(), expected);
    const QByteArray played = readFile(heard);
    const auto sounds = soundsIn(played);
    ASSERT_FALSE(sounds.empty()) << "the sink played nothing";
    EXPECT_LE(sounds.size(), 2u) << "more than one break";
    // Each break is the queue running dry; it may also have run dry at the
    // very end, when the broadcast ended before the recording did.
    EXPECT_GE(qsizetype(listener.queue().gaps()), qsizetype(sounds.size()) - 1);
    EXPECT_LE(qsizetype(listener.queue().gaps()), qsizetype(sounds.size()));
    // Each piece without its faded ends is found whole in the recording,
    // each after the one before, where that one stopped.
    const qsizetype fadeBytes = qsizetype(PcmQueue::FadeMs) * BytesPerSecond / 1000;
    qsizetype heardUpTo = -1;
    qsizetype total = 0;
    for (const auto &[first, end] : sounds) {
        const QByteArray piece = played.mid(first + fadeBytes, end - first - 2 * fadeBytes);
        ASSERT_GT(piece.size(), BytesPerSecond / 10) << "a piece of sound of " << piece.size() << " bytes";
        const qsizetype at = expected.indexOf(piece.left(BytesPerSecond / 10));
        ASSERT_GE(at, 0) << "what the sink played is not in the recording";
        EXPECT_TRUE(expected.mid(at, piece.size()) == piece) << "what the sink played is broken somewhere";
        if (heardUpTo >= 0) {
            EXPECT_GE(at, heardUpTo) << "heard twice";
            // Only what the queue let go to stay near "now" (counted).
            EXPECT_LE(at - heardUpTo, listener.queue().droppedBytes() + 3 * fadeBytes) << "skipped at the break";
        }
        heardUpTo = at + piece.size() + fadeBytes;
        total += piece.size();
    }
    // It ran past the reconnection (3 s) and the title change (5 s).
    EXPECT_GT(total, 6 * BytesPerSecond) << "the sink played " << total << " bytes of sound";
}

// A station that sends no burst, four packets a second, heard from the
// first bytes: the socket hands them over a second's worth at a time (as
// its icy-br asks) and the sink renders most of a second at once. What the
// sink plays is one unbroken sound, from the first audio to the last; the
// server never ran out.
TEST_F(SoundDeviceTest, AStationAtItsPacePlaysWithoutABreakFromTheStart)
{
    const QByteArray mp3 = ffmpegNoiseMp3(14, Rate);
    ASSERT_FALSE(mp3.isEmpty());
    server.setBroadcast(mp3, {{0, "Artist - One"}}, 16000, 0);
    ServerScript paced = liveScript();
    paced.pauseMs = 250;
    server.setScripts({paced, redirectingAway()});

    const QString heard = path("heard.pcm");
    ASSERT_EQ(sound.startRecording(heard, Rate, 2, 2000), QString());
    Listener listener(std::make_unique<SoundOutput>());
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(startRecording(path("heard.mp3")));
    ASSERT_EQ(listener.start(), QString());
    // Until the station has sent 12 s: the sink is then still playing.
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() >= 12 * 16000; }, 30000));
    QElapsedTimer sinceThen;
    sinceThen.start();
    waitUntil([&] { return sinceThen.hasExpired(500); });
    sound.stopRecording();
    EXPECT_TRUE(stopped.isEmpty());
    EXPECT_TRUE(failed.isEmpty()) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
    const QByteArray played = readFile(heard);
    const auto sounds = soundsIn(played);
    ASSERT_FALSE(sounds.empty()) << "the sink played nothing";
    EXPECT_EQ(sounds.size(), 1u) << "the sound broke off " << sounds.size() - 1 << " times; the first piece was "
                                 << (sounds[0].second - sounds[0].first) / (BytesPerSecond / 1000) << " ms";
    EXPECT_EQ(listener.queue().gaps(), 0);
    EXPECT_GT(sounds.back().second - sounds.front().first, 6 * BytesPerSecond);
}

// The sound server stops answering (here: it is stopped) while a recording
// is listened to: the recording goes on, stopping the listening and
// starting it again (a new connection to the stalled server) do not wait
// for the server, and the recording stays exact.
TEST_F(SoundDeviceTest, AStalledSoundServerHoldsUpNeitherTheRecordingNorAStop)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 10, Rate);
    ASSERT_FALSE(mp3.isEmpty());
    server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 16000, 24000);
    server.setScripts({liveScript(), redirectingAway()});

    Listener listener(std::make_unique<SoundOutput>());
    listener.follow(recorder);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("stalled.mp3");
    ASSERT_TRUE(startRecording(file));
    ASSERT_EQ(listener.start(), QString());
    ASSERT_TRUE(waitUntil([&] { return listener.queue().audioBytesRead() > 0; }, 20000)) << "nothing was played";

    ASSERT_EQ(::kill(pid_t(sound.pid()), SIGSTOP), 0);
    const qint64 atStall = recorder.totalAudioBytes();
    EXPECT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() > atStall + 24000; }, 20000))
        << "the recording stood still with the sound server";
    EXPECT_TRUE(stopsWithoutWaitingFor(listener)) << "stopping waited for the stalled sound server";
    EXPECT_FALSE(listener.isListening());

    // Play again: the new stream cannot even connect.
    ASSERT_EQ(listener.start(), QString());
    const qint64 decoded = listener.bytesDecoded();
    ASSERT_TRUE(waitUntil([&] { return listener.bytesDecoded() > decoded + 16000; }, 20000));
    EXPECT_TRUE(stopsWithoutWaitingFor(listener)) << "stopping waited for the stalled sound server";

    ::kill(pid_t(sound.pid()), SIGCONT);
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 60000));
    EXPECT_TRUE(readFile(file) == mp3.mid(server.liveJoins.value(0))) << "the recording is exact";
}

// The sound server goes away while it plays: listening ends and says why;
// the recording goes on, exact.
TEST_F(SoundDeviceTest, ASoundServerThatGoesAwayEndsTheListeningWithTheReason)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 8, Rate);
    ASSERT_FALSE(mp3.isEmpty());
    server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 16000, 24000);
    server.setScripts({liveScript(), redirectingAway()});

    Listener listener(std::make_unique<SoundOutput>());
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("gone.mp3");
    ASSERT_TRUE(startRecording(file));
    ASSERT_EQ(listener.start(), QString());
    ASSERT_TRUE(waitUntil([&] { return listener.queue().audioBytesRead() > 0; }, 20000)) << "nothing was played";
    ASSERT_EQ(::kill(pid_t(sound.pid()), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); }, 20000));
    EXPECT_EQ(failed[0][0].toString(), "The sound device stopped playing");
    EXPECT_FALSE(listener.isListening());
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 60000));
    EXPECT_TRUE(readFile(file) == mp3.mid(server.liveJoins.value(0))) << "the recording is exact";
}

} // namespace
} // namespace plovet::test
