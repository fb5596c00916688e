// The real sound output, played into PulseAudio's null sink: a sound server
// started by the test on a private socket, with one sink that throws the
// sound away at the device's pace.

#include "../recording/recordertest.h"
#include "ffmpegaudio.h"
#include "listener.h"
#include "qtaudiooutput.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace plovet::test {
namespace {

class SoundDeviceTest : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        ASSERT_FALSE(program.isEmpty()) << "pulseaudio is not installed (scripts/install-deps --tests)";
        ASSERT_TRUE(soundDir.isValid());
        const QString socket = soundDir.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", soundDir.path());
        env.insert("XDG_RUNTIME_DIR", soundDir.path());
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        sound.setProcessEnvironment(env);
        sound.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sound.start(program, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                              "--disable-shm=yes", "--log-level=error",
                              "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
                              "-L", "module-null-sink sink_name=null"});
        ASSERT_TRUE(sound.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(socket); }, 10000)) << "the sound server did not start";
        qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
    }

    void TearDown() override
    {
        sound.terminate();
        sound.waitForFinished(5000);
        qunsetenv("PULSE_SERVER");
    }

    QTemporaryDir soundDir;
    QProcess sound;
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
