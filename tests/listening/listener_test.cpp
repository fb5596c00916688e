#include "../recording/recordertest.h"
#include "fakeaudiooutput.h"
#include "ffmpegaudio.h"
#include "listencontrols.h"
#include "listener.h"
#include "soundoutput.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <cmath>

namespace plovet::test {
namespace {

ServerScript redirectingAway()
{
    ServerScript s;
    s.header = "HTTP/1.1 302 Found\r\nLocation: ftp://elsewhere/\r\n\r\n";
    return s;
}

QByteArray headerOfType(const QByteArray &contentType)
{
    QByteArray h = icy::header(8192);
    h.replace("content-type:audio/mpeg", "content-type:" + contentType);
    return h;
}

class ListenerTest : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        recorder.setReconnect(true, 600);
        recorder.setReconnectPauses({200});
        recorder.setWriteTags(false);
    }

    bool start(const QString &output)
    {
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        recorder.setOutputPath(output);
        recorder.resetForNewRecording();
        return recorder.StartGettingStream();
    }

    // The live broadcast of a real MP3 stream at four times its pace, with
    // a title change halfway; the first connection drops after a second and
    // the next one starts with icecast's burst of the last 64 KiB.
    QByteArray broadcastWithDropAndTitles(bool drop)
    {
        const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 8, 44100);
        server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 64000, 65536);
        ServerScript live;
        live.header = icy::header(8192);
        live.live = true;
        live.endlessMetaInterval = 8192;
        live.pauseMs = 50;
        ServerScript dropping = live;
        dropping.closeWhenDone = false;
        dropping.dropAfterMs = 1000;
        if (drop)
            server.setScripts({dropping, live, redirectingAway()});
        else
            server.setScripts({live, redirectingAway()});
        return mp3;
    }
};

TEST_F(ListenerTest, TheOutputHearsTheRecordedStreamAcrossATitleChangeAndAReconnect)
{
    const QByteArray mp3 = broadcastWithDropAndTitles(true);
    ASSERT_FALSE(mp3.isEmpty());
    auto output = std::make_unique<FakeAudioOutput>();
    FakeAudioOutput *fake = output.get();
    Listener listener(std::move(output));
    listener.follow(recorder);
    QSignalSpy titles(&recorder, &Recorder::titleChanged);
    QSignalSpy reconnects(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);

    const QString file = path("heard.mp3");
    ASSERT_TRUE(start(file));
    ASSERT_TRUE(listener.start().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 30000));
    EXPECT_GE(titles.size(), 3) << "the reset, and both titles";
    EXPECT_GE(reconnects.size(), 1);
    ASSERT_GE(server.liveJoins.size(), 2);
    const QByteArray recorded = readFile(file);
    EXPECT_TRUE(recorded == mp3.mid(server.liveJoins[0])) << "the recording is exact";

    // What was played is what the recording decodes to, in one piece:
    // nothing lost, nothing heard twice, one output started once.
    StreamDecoder reference(StreamDecoder::Codec::Mp3);
    QByteArray expected;
    reference.decode(recorded.constData(), recorded.size(), expected);
    EXPECT_EQ(fake->starts, 1);
    EXPECT_EQ(fake->sampleRate, 44100);
    EXPECT_EQ(fake->channels, 2);
    EXPECT_EQ(listener.queue().gaps(), 0);
    EXPECT_EQ(listener.bytesDropped(), 0);
    // The played audio is one unbroken piece of what the recording decodes
    // to. Before it started, pieces arriving faster than the stream's pace
    // may have pushed the oldest out of the queue (it keeps near "now");
    // after it, nothing is lost or heard twice.
    const qsizetype bytesPerSecond = 44100 * 4;
    const qsizetype fadeBytes = qsizetype(PcmQueue::FadeMs) * bytesPerSecond / 1000;
    ASSERT_GT(fake->played.size(), bytesPerSecond);
    const QByteArray afterFade = fake->played.mid(fadeBytes);
    const qsizetype at = expected.indexOf(afterFade.left(bytesPerSecond / 10));
    ASSERT_GE(at, fadeBytes) << "the played audio is not in the recording";
    EXPECT_TRUE(expected.mid(at, afterFade.size()) == afterFade) << "the played audio is broken somewhere";
    const qsizetype slack = qsizetype(PcmQueue::MaxBufferMs + 1000) * bytesPerSecond / 1000;
    // It begins before the reconnection and the title change (halfway)
    // and runs to near the end.
    EXPECT_LE(at, slack);
    EXPECT_GE(at + afterFade.size(), expected.size() - slack);
    // The start is faded in, not cut in.
    EXPECT_FALSE(fake->played.left(fadeBytes) == expected.mid(at - fadeBytes, fadeBytes));

    // The recording's end ends the listening.
    EXPECT_TRUE(waitUntil([&] { return !listener.isListening(); }));
}

// A station of Ogg Vorbis (as icecast relays it: a new logical stream at
// every song) listened to from the middle of a song: the header pages kept
// while it was recorded let the audio decode at once, and the next song's
// own headers carry it on.
TEST_F(ListenerTest, AnOggStreamJoinedInTheMiddlePlays)
{
    const QByteArray first = ffmpegStream(Encoding::Vorbis, 4, 44100, 440);
    const QByteArray second = ffmpegStream(Encoding::Vorbis, 4, 44100, 660);
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    const QByteArray ogg = first + second;
    server.setBroadcast(ogg, {{0, "Artist - One"}, {first.size(), "Artist - Two"}}, 48000, 16384);
    ServerScript live;
    live.header = headerOfType("application/ogg");
    live.live = true;
    live.endlessMetaInterval = 8192;
    live.pauseMs = 50;
    server.setScripts({live, redirectingAway()});

    auto output = std::make_unique<FakeAudioOutput>();
    FakeAudioOutput *fake = output.get();
    Listener listener(std::move(output));
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("station.ogg");
    ASSERT_TRUE(start(file));
    // Play is pressed once the first song's headers have long gone by.
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() > first.size() / 3; }, 30000));
    const qint64 heardFrom = recorder.totalAudioBytes();
    ASSERT_TRUE(listener.start().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 30000));
    EXPECT_TRUE(failed.isEmpty()) << failed.value(0).value(0).toString().toStdString();
    EXPECT_TRUE(readFile(file) == ogg.mid(server.liveJoins.value(0))) << "the recording is exact";
    EXPECT_EQ(fake->starts, 1);
    EXPECT_EQ(fake->sampleRate, 44100);
    EXPECT_EQ(fake->channels, 2);
    // Everything from "now" on became PCM, the second song included: all
    // but the page that was joined in the middle (a fifth of a second).
    // The broadcast runs faster than a station, so the queue, keeping near
    // "now", dropped what the output could not have played yet.
    const double streamBytesPerSecond = ogg.size() / 8.0;
    const double secondsLeft = (ogg.size() - server.liveJoins.value(0) - heardFrom) / streamBytesPerSecond;
    const qint64 pcm = fake->played.size() + listener.queue().droppedBytes() + listener.queue().queuedBytes();
    EXPECT_GE(pcm, qint64((secondsLeft - 0.3) * 44100 * 4)) << secondsLeft << " s left";
    EXPECT_GT(fake->played.size(), 44100 * 4 / 2);
}

struct ListeningFault {
    const char *name;
    FakeAudioOutput::Pull pull;
    const char *startFailure;
    const char *contentType;
    bool garbage;       // the audio is random bytes, no frame in them
    bool expectFailure; // listening ends by itself
};

class ListeningFaultTest : public ListenerTest, public ::testing::WithParamInterface<ListeningFault> {};

TEST_P(ListeningFaultTest, TheRecordingStaysExact)
{
    const ListeningFault f = GetParam();
    const QByteArray audio = f.garbage ? icy::audio(120000, 5) : ffmpegStream(Encoding::Mp3, 8, 44100);
    ASSERT_FALSE(audio.isEmpty());
    server.setBroadcast(audio, {{0, "Artist - One"}, {audio.size() / 2, "Artist - Two"}}, 64000, 65536);
    ServerScript live;
    live.header = headerOfType(f.contentType);
    live.live = true;
    live.endlessMetaInterval = 8192;
    live.pauseMs = 50;
    server.setScripts({live, redirectingAway()});

    auto output = std::make_unique<FakeAudioOutput>(f.pull, QString(), QString::fromLatin1(f.startFailure));
    Listener listener(std::move(output));
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString file = path("exact.mp3");
    ASSERT_TRUE(start(file));
    ASSERT_TRUE(listener.start().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 30000));
    EXPECT_TRUE(readFile(file) == audio.mid(server.liveJoins.value(0)));
    EXPECT_EQ(failed.isEmpty(), !f.expectFailure);
    if (f.pull == FakeAudioOutput::Pull::Never)
        EXPECT_GT(listener.queue().droppedBytes(), 0) << "the listener lost what the device did not take";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ListeningFaultTest,
    ::testing::Values(ListeningFault{"DeviceKeepsUp", FakeAudioOutput::Pull::KeepUp, "", "audio/mpeg", false, false},
                      ListeningFault{"DeviceStalls", FakeAudioOutput::Pull::Never, "", "audio/mpeg", false, false},
                      ListeningFault{"DeviceCannotOpen", FakeAudioOutput::Pull::KeepUp,
                                     "The sound device could not be opened", "audio/mpeg", false, true},
                      ListeningFault{"NoFramesInTheStream", FakeAudioOutput::Pull::KeepUp, "", "audio/mpeg", true,
                                     false},
                      ListeningFault{"TypeNotPlayable", FakeAudioOutput::Pull::KeepUp, "", "audio/flac", false,
                                     true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListenerTest, NothingIsDecodedWhileNobodyListensAndAPauseStopsTheDecoding)
{
    broadcastWithDropAndTitles(false);
    auto output = std::make_unique<FakeAudioOutput>();
    FakeAudioOutput *fake = output.get();
    ListenControls controls(recorder, nullptr, std::move(output));
    auto *play = controls.findChild<QPushButton *>("PlayButton");
    auto *volume = controls.findChild<QSlider *>("VolumeSlider");
    ASSERT_TRUE(play && volume);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(path("paused.mp3")));
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() > 20000; }));
    EXPECT_EQ(controls.listener().bytesDecoded(), 0);
    EXPECT_EQ(fake->starts, 0);

    play->click();
    EXPECT_EQ(play->text(), "Pause");
    ASSERT_TRUE(waitUntil([&] { return !fake->played.isEmpty(); }));
    volume->setValue(0);
    EXPECT_EQ(fake->volume, 0.0);
    // The slider's places on a logarithmic scale of 40 dB.
    for (int percent : {1, 25, 50, 80, 99}) {
        volume->setValue(percent);
        EXPECT_NEAR(fake->volume, -std::log(1.0 - percent / 100.0) / std::log(100.0), 1e-12) << percent;
    }
    volume->setValue(100);
    EXPECT_EQ(fake->volume, 1.0);

    play->click();
    EXPECT_EQ(play->text(), "Play");
    const qint64 decoded = controls.listener().bytesDecoded();
    const qint64 recordedAtPause = recorder.totalAudioBytes();
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() > recordedAtPause + 20000; }));
    EXPECT_EQ(controls.listener().bytesDecoded(), decoded);
    recorder.StopGettingStream(false);
}

TEST_F(ListenerTest, WithoutASoundDeviceThePlayButtonSaysWhy)
{
    ListenControls controls(recorder, nullptr,
                            std::make_unique<FakeAudioOutput>(FakeAudioOutput::Pull::KeepUp,
                                                              QStringLiteral("No sound device was found")));
    auto *play = controls.findChild<QPushButton *>("PlayButton");
    auto *problem = controls.findChild<QLabel *>("ListenProblem");
    ASSERT_TRUE(play && problem);
    play->click();
    EXPECT_FALSE(controls.listener().isListening());
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(problem->text(), "No sound device was found");
    EXPECT_FALSE(problem->isHidden());
    EXPECT_EQ(play->toolTip(), "No sound device was found");
}

// The real sound output with its sound server out of reach: asked, it says
// so at once; started all the same (the server went away in between), it
// reports it, later, on the event loop.
TEST_F(ListenerTest, TheSoundOutputWithoutAServerReportsNoDevice)
{
    qputenv("PULSE_SERVER", QByteArray("unix:") + dir.filePath("no-such-server").toUtf8());
    SoundOutput output;
    QSignalSpy failed(&output, &AudioOutput::failed);
    EXPECT_EQ(output.unavailableReason(), "No sound device was found");
    PcmQueue queue;
    queue.setFormat(44100, 2);
    queue.open(QIODevice::ReadOnly);
    EXPECT_EQ(output.start(44100, 2, &queue), QString()) << "a start never waits for the server";
    const bool said = waitUntil([&] { return !failed.isEmpty(); }, 20000);
    qunsetenv("PULSE_SERVER");
    ASSERT_TRUE(said);
    EXPECT_EQ(failed[0][0].toString(), "No sound device was found");
    EXPECT_EQ(failed.size(), 1);
}

} // namespace
} // namespace plovet::test
