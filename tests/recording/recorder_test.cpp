// The recorder end to end against a real ICY server on 127.0.0.1.

#include "fakeicyserver.h"
#include "recorder.h"
#include "scripteddialogs.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace plovet;
using namespace plovet::test;

namespace {

// Whether this process holds `path` open: the file must be closed on every
// way out of a recording.
bool isOpenHere(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == wanted)
            return true;
    return false;
}

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        recorder.setClock([] { return QDateTime(QDate(2006, 3, 5), QTime(14, 7)); });
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Records from the server until the recording ends by itself.
    bool recordUntilEnd(const QString &output)
    {
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        recorder.setOutputPath(output);
        recorder.resetForNewRecording();
        if (!recorder.StartGettingStream())
            return false;
        return waitUntil([&] { return !recorder.isRunning(); }, 60000);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FakeIcyServer server;
    Recorder recorder{dir.path(), dialogs};
};

QByteArray streamWithTitles(int metaInterval, const QByteArray &audio)
{
    std::map<int, QByteArray> blocks;
    for (int i = 0; i * metaInterval < audio.size(); i += 2)
        blocks[i] = icy::titleBlock("Artist - Song " + QByteArray::number(i / 2));
    return icy::interleave(audio, metaInterval, blocks);
}

} // namespace

TEST_F(RecorderTest, FileHoldsExactlyTheAudioSentForAnyPacketisation)
{
    struct Case {
        int metaInterval;
        qsizetype audioSize;
        std::vector<int> packets;
    };
    std::vector<Case> cases = {
        {8192, 3 * 8192 + 100, {1}},                 // one byte per packet
        {16000, 3 * 16000 + 5, {1}},
        {8192, 40 * 8192 + 1234, {}},                // the whole stream in one write
        {16000, 40 * 16000 + 99, {}},
        {8192, 20 * 8192, {8192 + 2000}},            // header and first interval together
    };
    std::mt19937 random(7);
    for (int seed = 0; seed < 6; ++seed) {
        std::vector<int> packets;
        for (int i = 0; i < 50; ++i)
            packets.push_back(1 + static_cast<int>(random() % 20000));
        cases.push_back({seed % 2 ? 16000 : 8192, 30 * 8192 + seed, packets});
    }
    int n = 0;
    for (const Case &c : cases) {
        const QByteArray audio = icy::audio(c.audioSize, 100 + n);
        ServerScript script;
        script.header = icy::header(c.metaInterval);
        script.body = streamWithTitles(c.metaInterval, audio);
        script.packets = c.packets;
        server.setScript(script);
        const QString output = path(QStringLiteral("out%1.mp3").arg(n++));
        ASSERT_TRUE(recordUntilEnd(output)) << n;
        const QByteArray written = readFile(output);
        ASSERT_EQ(written.size(), audio.size()) << "case " << n;
        ASSERT_TRUE(written == audio) << "case " << n;
        EXPECT_FALSE(isOpenHere(output));
    }
    // The last title of the last stream was read.
    EXPECT_TRUE(recorder.titles().current.startsWith("Artist - Song "));
}

TEST_F(RecorderTest, SendsTheRequestAndReadsTheStation)
{
    ServerScript script;
    script.header = icy::header(8192, "Radio One", " Jazz ", "http://radio.example/home", 128,
                                "HTTP/1.0 200 OK");
    script.body = icy::interleave(icy::audio(3 * 8192, 1), 8192, {{1, icy::titleBlock("A - B")}});
    server.setScript(script);
    QSignalSpy stationSpy(&recorder, &Recorder::stationChanged);
    ASSERT_TRUE(recordUntilEnd(path("x.mp3")));

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0],
              QByteArray("GET /live HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: WinampMPEG/2.7\r\n"
                         "Accept: */*\r\nIcy-MetaData: 1\r\nConnection: Close\r\n\r\n"));
    const StationInfo &station = recorder.station();
    EXPECT_EQ(station.name, "Radio One");
    EXPECT_EQ(station.genre, "Jazz");
    EXPECT_EQ(station.homePage, "http://radio.example/home");
    EXPECT_EQ(station.nameTooltip, ""); // the url line came after the name line
    EXPECT_EQ(station.bitRate, 128);
    EXPECT_EQ(recorder.titles().current, "A - B");
    EXPECT_GE(stationSpy.count(), 1);
}

TEST_F(RecorderTest, ServerClosingMidStreamKeepsEverythingAndClosesTheFile)
{
    ServerScript script;
    script.header = icy::header(8192);
    const QByteArray audio = icy::audio(5 * 8192 + 3000, 2);
    script.body = icy::interleave(audio, 8192);
    server.setScript(script);
    QSignalSpy closed(&recorder, &Recorder::serverClosed);
    ASSERT_TRUE(recordUntilEnd(path("closed.mp3")));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][0].toString(),
              "Plovet was unable to connect to this stream!\n\nReason: Streaming Server closed the connection.");
    EXPECT_TRUE(readFile(path("closed.mp3")) == audio);
    EXPECT_FALSE(isOpenHere(path("closed.mp3")));
    EXPECT_EQ(recorder.totalAudioBytes(), audio.size());
}

TEST_F(RecorderTest, NoStreamAnswer)
{
    ServerScript script;
    script.header = "ICY 404 Resource Not Found\r\n\r\n";
    server.setScript(script);
    QSignalSpy noStream(&recorder, &Recorder::noStream);
    ASSERT_TRUE(recordUntilEnd(path("none.mp3")));
    ASSERT_TRUE(waitUntil([&] { return noStream.count() == 1; }));
    EXPECT_EQ(noStream[0][0].toString(),
              "Plovet was unable to connect to this stream!\n\nReason: There is no stream available on this address.");
    EXPECT_EQ(QFileInfo(path("none.mp3")).size(), 0);
    EXPECT_FALSE(isOpenHere(path("none.mp3")));
}

TEST_F(RecorderTest, RefusedAndUnknownHostsFailWithTheSocketsReason)
{
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
    const quint16 port = closedPort.serverPort();
    closedPort.close();

    struct Case {
        QString address;
        QString message;
    } cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/").arg(port),
         "Plovet was unable to connect to this stream!\n\nReason: (0) Connection refused."},
        {"http://:8000/", "Plovet was unable to connect to this stream!\n\nReason: (2) Host not found."},
    };
    for (const Case &c : cases) {
        QSignalSpy failed(&recorder, &Recorder::connectionFailed);
        recorder.setStreamAddress(c.address);
        recorder.setOutputPath(path("refused.mp3"));
        EXPECT_FALSE(recorder.StartGettingStream());
        ASSERT_EQ(failed.count(), 1) << c.address.toStdString();
        EXPECT_EQ(failed[0][0].toString(), c.message);
        EXPECT_FALSE(recorder.isRunning());
        EXPECT_FALSE(isOpenHere(path("refused.mp3")));
        QFile::remove(path("refused.mp3"));
    }
}

TEST_F(RecorderTest, ExistingFileIsOverwrittenOnlyOnYes)
{
    QFile existing(path("old.mp3"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    ServerScript script;
    script.header = icy::header(8192);
    script.body = icy::interleave(icy::audio(8192, 3), 8192);
    server.setScript(script);

    dialogs.answers = {Answer::No};
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("old.mp3"));
    EXPECT_FALSE(recorder.StartGettingStream());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              "Output File already exists!\n\nWould you like to overwrite the existing file?");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(readFile(path("old.mp3")), "keep me");
    EXPECT_EQ(server.connections, 0);

    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(recordUntilEnd(path("old.mp3")));
    EXPECT_TRUE(readFile(path("old.mp3")) == icy::audio(8192, 3));
}

TEST_F(RecorderTest, WriteThatFailsEndsTheRecordingWithAMessage)
{
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ServerScript script;
    script.header = icy::header(8192);
    script.body = icy::interleave(icy::audio(20 * 8192, 4), 8192);
    script.closeWhenDone = false;
    server.setScript(script);
    QSignalSpy failed(&recorder, &Recorder::writeFailed);
    dialogs.answers = {Answer::Yes}; // /dev/full exists: overwrite it
    ASSERT_TRUE(recordUntilEnd("/dev/full"));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed[0][0].toString().startsWith(
        "Plovet was unable to write to the output file!\n\nReason: "));
    EXPECT_FALSE(isOpenHere("/dev/full"));
}

TEST_F(RecorderTest, FileThatCannotBeCreatedStartsNothing)
{
    QSignalSpy openFailed(&recorder, &Recorder::openFailed);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("missing/folder/x.mp3"));
    EXPECT_FALSE(recorder.StartGettingStream());
    EXPECT_EQ(openFailed.count(), 1);
    EXPECT_EQ(server.connections, 0);
}

TEST_F(RecorderTest, SilentServerIsTakenAsClosed)
{
    ServerScript script;
    script.header = icy::header(8192);
    const QByteArray audio = icy::audio(8192 + 500, 5);
    script.body = icy::interleave(audio, 8192);
    script.closeWhenDone = false;
    server.setScript(script);
    recorder.capture().setTimeouts(20000, 300);
    QSignalSpy closed(&recorder, &Recorder::serverClosed);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("silent.mp3"));
    ASSERT_TRUE(recorder.StartGettingStream());
    EXPECT_TRUE(isOpenHere(path("silent.mp3"))); // while it records
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(readFile(path("silent.mp3")) == audio);
}

TEST_F(RecorderTest, StreamsWithoutMetadataOrWithoutHeaderEndAreAllAudio)
{
    const QByteArray audio = icy::audio(300000, 6);
    ServerScript plain;
    plain.header = icy::header(0);
    plain.body = audio;
    ServerScript headerless;
    headerless.header = "ICY 200 OK\nicy-name:LF only\n\n";
    headerless.body = audio;

    server.setScript(plain);
    ASSERT_TRUE(recordUntilEnd(path("plain.mp3")));
    EXPECT_TRUE(readFile(path("plain.mp3")) == audio);

    server.setScript(headerless);
    ASSERT_TRUE(recordUntilEnd(path("headerless.mp3")));
    EXPECT_TRUE(readFile(path("headerless.mp3")) == headerless.header + audio);
}

TEST_F(RecorderTest, NewFileForEachSongAcrossReconnections)
{
    const QString songs = path("Songs");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    QDir().mkpath(songs);
    QFile existing(songs + "/Artist - Two.mp3");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier recording");
    existing.close();

    const QByteArray a1 = icy::audio(4 * 8192, 21), a2 = icy::audio(8 * 8192, 22),
                     a3 = icy::audio(6 * 8192, 23), a4 = icy::audio(3 * 8192, 24);
    auto script = [](const QByteArray &body) {
        ServerScript s;
        s.header = icy::header(8192);
        s.body = body;
        return s;
    };
    server.setScripts({
        // Before any title: into the buffer file; the title ends it.
        script(icy::interleave(a1, 8192, {{1, icy::titleBlock("Artist - One")}})),
        // The new connection repeats the title (no new file), then a change.
        script(icy::interleave(a2, 8192, {{0, icy::titleBlock("Artist - One")},
                                          {5, icy::titleBlock("Artist - Two")}})),
        script(icy::interleave(a3, 8192, {{0, icy::titleBlock("Artist - Two")},
                                          {2, icy::titleBlock("AC/DC - T.N.T.")}})),
        script(icy::interleave(a4, 8192, {{0, icy::titleBlock("AC/DC - T.N.T.")}})),
    });
    QSignalSpy paths(&recorder, &Recorder::outputPathChanged);
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));

    EXPECT_EQ(server.connections, 4);
    // Each file starts with its connection's audio and holds at least all of
    // it up to the block that ended it.
    auto holds = [](const QByteArray &file, const QByteArray &audio, qsizetype atLeast) {
        return file.size() >= atLeast && audio.startsWith(file);
    };
    EXPECT_TRUE(holds(readFile(recorder.bufferFilePath()), a1, 2 * 8192));
    EXPECT_TRUE(holds(readFile(songs + "/Artist - One.mp3"), a2, 6 * 8192));
    EXPECT_EQ(readFile(songs + "/Artist - Two.mp3"), "an earlier recording");
    EXPECT_TRUE(holds(readFile(songs + "/Artist - Two (05-03-2006 @ 14-07).mp3"), a3, 3 * 8192));
    EXPECT_TRUE(readFile(songs + "/ACDC - T.N.T..mp3") == a4);
    // The end of the recording puts the output field back.
    EXPECT_EQ(recorder.outputPath(), Recorder::automaticallyGenerated());
    EXPECT_EQ(recorder.bytesReceivedSoFar(),
              QFileInfo(recorder.bufferFilePath()).size()
                  + QFileInfo(songs + "/Artist - One.mp3").size()
                  + QFileInfo(songs + "/Artist - Two (05-03-2006 @ 14-07).mp3").size()
                  + QFileInfo(songs + "/ACDC - T.N.T..mp3").size());
    for (const QString &f : QDir(songs).entryList(QDir::Files))
        EXPECT_FALSE(isOpenHere(songs + "/" + f)) << f.toStdString();
}
