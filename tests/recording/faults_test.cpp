// What real servers do to a recording that runs: title storms, a song file
// removed under it, a connect burst that repeats audio after a reconnect,
// the audio before the first block of a new connection. Against a real ICY
// server on 127.0.0.1.

#include "audioframes.h"
#include "recordertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

using Reason = Recorder::StopReason;

class FaultsTest : public RecorderFixture {
protected:
    // Tags are turned off, so each written file holds only stream audio and can be compared byte
    // for byte with what the server sent. A single reconnect pause is set.
    void SetUp() override
    {
        RecorderFixture::SetUp();
        recorder.setMinimumSongSeconds(Recorder::DefaultMinimumSongSeconds);
        recorder.setReconnect(true, 600);
        recorder.setReconnectPauses({200});
        recorder.setWriteTags(false);
    }

    void perSong()
    {
        recorder.setMakeANewFileForEachSong(true);
        recorder.setLocationForOutputFiles(songs());
    }
    QString songs() const { return path(QStringLiteral("Songs")); }

    // The address, output and reset must all be in place before `StartGettingStream` starts the
    // capture. Its result is returned so each test can assert that the start succeeded.
    bool start(const QString &output)
    {
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        recorder.setOutputPath(output);
        recorder.resetForNewRecording();
        return recorder.StartGettingStream();
    }
};

// The tests that put this script last expect the recorder's next reconnect to end the recording
// with `Refused`.
ServerScript redirectingAway()
{
    ServerScript s;
    s.header = "HTTP/1.1 302 Found\r\nLocation: ftp://elsewhere/\r\n\r\n";
    return s;
}

} // namespace

TEST_F(FaultsTest, ATitleStormMakesNoFilesAndAStopEndsIt)
{
    // A new title on every 16-byte interval, then one song that lasts.
    const int interval = 16;
    // The storm covers 3000 intervals of 16 bytes, which is 48000 bytes. The long song adds 100000
    // bytes, giving 148000 audio bytes in all.
    const QByteArray audio = icy::audio(3000 * interval + 100000, 30);
    std::map<int, QByteArray> blocks;
    for (int i = 0; i < 3000; ++i)
        blocks[i] = icy::titleBlock("Storm " + QByteArray::number(i));
    blocks[3000] = icy::titleBlock("Long - Song");
    ServerScript script;
    script.header = icy::header(interval);
    script.body = icy::interleave(audio, interval, blocks);
    // The server sends 16384-byte packets with 20 ms pauses and keeps the connection open, so only
    // `StopGettingStream` can end this recording.
    script.packets = {16384};
    script.pauseMs = 20;
    script.closeWhenDone = false;
    server.setScripts({script});
    perSong();
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(Recorder::automaticallyGenerated()));
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() == audio.size(); }, 30000));
    // The stop comes only after every audio byte has arrived. The spy check below expects this
    // stop to emit no `stopped` signal.
    recorder.StopGettingStream(false);
    EXPECT_FALSE(recorder.isRunning());
    EXPECT_TRUE(stopped.isEmpty());

    // The storm's songs were all shorter than the minimum: they stayed in
    // the file that was current (the buffer); the long song has its file.
    EXPECT_EQ(QDir(songs()).entryList(QDir::Files), QStringList{"Long - Song.mp3"});
    const QByteArray buffer = readFile(recorder.bufferFilePath());
    const QByteArray song = readFile(songs() + "/Long - Song.mp3");
    // The song starts at the first frame after its title.
    EXPECT_GE(buffer.size(), 3000 * interval);
    EXPECT_LE(buffer.size(), 3000 * interval + MaxFrameCutSearch);
    // Together, the buffer and the song hold the served audio exactly once, with nothing lost or
    // repeated at the cut.
    EXPECT_TRUE(buffer + song == audio);
}

TEST_F(FaultsTest, AStopInTheMiddleOfAStormEndsTheRecording)
{
    // The storm never ends; the stop comes in the middle of it.
    ServerScript script;
    const int interval = 16;
    // 20000 intervals of 16 bytes give 320000 bytes, far more than the 50000 bytes received before
    // the stop.
    const QByteArray audio = icy::audio(20000 * interval, 31);
    std::map<int, QByteArray> blocks;
    for (int i = 0; i < 20000; ++i)
        blocks[i] = icy::titleBlock("Storm " + QByteArray::number(i));
    script.header = icy::header(interval);
    script.body = icy::interleave(audio, interval, blocks);
    script.packets = {65536};
    script.pauseMs = 5;
    script.closeWhenDone = false;
    server.setScripts({script});
    perSong();
    ASSERT_TRUE(start(Recorder::automaticallyGenerated()));
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() > 50000; }, 30000));
    recorder.StopGettingStream(false);
    EXPECT_FALSE(recorder.isRunning());
    // No storm song reached the minimum length. So every received byte stays in the buffer: it is
    // a prefix of the audio and matches `totalAudioBytes` in size.
    EXPECT_TRUE(QDir(songs()).entryList(QDir::Files).isEmpty());
    const QByteArray buffer = readFile(recorder.bufferFilePath());
    EXPECT_TRUE(audio.startsWith(buffer));
    EXPECT_EQ(buffer.size(), recorder.totalAudioBytes());
}

TEST_F(FaultsTest, ARemovedSongFileEndsOnlyThatSong)
{
    const int interval = 8192;
    const QByteArray audio = icy::audio(70 * interval, 32);
    ServerScript script;
    script.header = icy::header(interval);
    script.body = icy::interleave(audio, interval,
                                  {{0, icy::titleBlock("Artist - One")}, {40, icy::titleBlock("Artist - Two")}});
    // Packets of `interval + 1` bytes make each block boundary fall at a different place inside a
    // packet. The 40 ms pauses leave time to remove the file while it is still being written.
    script.packets = {interval + 1};
    script.pauseMs = 40;
    script.closeWhenDone = false;
    server.setScripts({script});
    perSong();
    QSignalSpy warnings(&recorder, &Recorder::warning);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(Recorder::automaticallyGenerated()));
    const QString one = songs() + "/Artist - One.mp3";
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(one).size() > 0; }, 20000));
    ASSERT_TRUE(QFile::remove(one));
    // The wait ends either when all audio has arrived or on an early stop. The checks below then
    // tell these two cases apart.
    ASSERT_TRUE(waitUntil([&] { return recorder.capture().audioBytesReceived() == audio.size() || !stopped.isEmpty(); },
                          20000));
    EXPECT_TRUE(stopped.isEmpty());
    EXPECT_TRUE(recorder.isRunning());
    recorder.StopGettingStream(false);
    // Exactly one warning, naming the removed file, while the recording goes on.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0][0].toString().contains(one));
    EXPECT_FALSE(QFileInfo::exists(one));
    const QByteArray two = readFile(songs() + "/Artist - Two.mp3");
    EXPECT_TRUE(audio.endsWith(two));
    // Song Two covers the last 30 of the 70 intervals (70 minus 40), which is 245760 bytes. Its
    // cut may move forward by up to `MaxFrameCutSearch` bytes.
    EXPECT_GE(two.size(), 30 * interval - MaxFrameCutSearch) << "the next song has its file";
}

TEST_F(FaultsTest, TheConnectBurstAfterAReconnectIsNotRecordedTwice)
{
    // icecast sends a new listener the last 64 KiB first. The first
    // connection drops; the next one starts with that burst, which repeats
    // what was recorded last.
    const int rate = 32000;
    // Five seconds of audio at 32000 bytes per second gives 160000 bytes. Each new listener is
    // first sent a 65536-byte burst of what came before.
    const QByteArray broadcast = icy::audio(5 * rate, 33);
    server.setBroadcast(broadcast, {}, rate, 65536);
    ServerScript live;
    live.header = icy::header(8192);
    live.live = true;
    live.endlessMetaInterval = 8192;
    live.pauseMs = 50;
    live.randomPackets = true;
    ServerScript dropping = live;
    dropping.closeWhenDone = false;
    dropping.dropAfterMs = 1500;
    // The first connection drops after 1500 ms. The second runs to the end of the broadcast, and
    // the third refuses the next reconnect.
    server.setScripts({dropping, live, redirectingAway()});
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString output = path("burst.mp3");
    ASSERT_TRUE(start(output));
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 30000));
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::Refused);
    ASSERT_GE(server.liveJoins.size(), 2);
    const QByteArray written = readFile(output);
    // The file must hold the broadcast once, from the first join to its end, and match it in size.
    // The second connection's burst overlaps what was already written, so those repeated bytes
    // have to be skipped.
    const QByteArray expected = broadcast.mid(server.liveJoins[0]);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST_F(FaultsTest, AfterAReconnectTheAudioBeforeTheFirstBlockGoesToTheSongItNames)
{
    const int interval = 8192;
    // Each connection carries 6 intervals of 8192 bytes, which is 49152 bytes.
    const QByteArray a = icy::audio(6 * interval, 34), b = icy::audio(6 * interval, 35);
    ServerScript first;
    first.header = icy::header(interval);
    first.body = icy::interleave(a, interval, {{0, icy::titleBlock("Artist - One")}});
    ServerScript second;
    second.header = icy::header(interval);
    second.body = icy::interleave(b, interval, {{0, icy::titleBlock("Artist - Two")}});
    server.setScripts({first, second, redirectingAway()});
    perSong();
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(Recorder::automaticallyGenerated()));
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::Refused);
    // On the first connection, the interval before its first block stays in the buffer. After the
    // reconnect, the audio before the first block goes to the song that block names, so song Two
    // equals all of `b`.
    EXPECT_TRUE(readFile(recorder.bufferFilePath()) == a.left(interval));
    EXPECT_TRUE(readFile(songs() + "/Artist - One.mp3") == a.mid(interval));
    EXPECT_TRUE(readFile(songs() + "/Artist - Two.mp3") == b);
}
