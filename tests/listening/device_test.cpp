// The real sound output, played into PulseAudio's null sink.

#include "../recording/recordertest.h"
#include "ffmpegaudio.h"
#include "nullsink.h"
#include "listener.h"
#include "qtaudiooutput.h"

#include <QSignalSpy>

namespace plovet::test {
namespace {

class SoundDeviceTest : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        const QString problem = sound.start();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    NullSink sound;
};

TEST_F(SoundDeviceTest, TheRecordedStreamIsPlayedIntoTheNullSink)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 6, 44100);
    ASSERT_FALSE(mp3.isEmpty());
    server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 32000, 16000);
    ServerScript live;
    live.header = icy::header(8192);
    live.live = true;
    live.endlessMetaInterval = 8192;
    live.pauseMs = 50;
    server.setScript(live);

    Listener listener(std::make_unique<QtAudioOutput>());
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("played.mp3");
    recorder.setStreamAddress(server.address(QStringLiteral("/live")));
    recorder.setOutputPath(file);
    recorder.resetForNewRecording();
    ASSERT_TRUE(recorder.StartGettingStream());
    ASSERT_EQ(listener.start(), QString());
    listener.setVolume(0.5);
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 30000));
    EXPECT_TRUE(failed.isEmpty()) << (failed.isEmpty() ? "" : failed[0][0].toString().toStdString());
    // The device took audio, not only the silence before the start buffer.
    EXPECT_GT(listener.queue().audioBytesRead(), 44100 * 4 / 2);
    EXPECT_TRUE(readFile(file) == mp3.mid(server.liveJoins.value(0)));
}

} // namespace
} // namespace plovet::test
