// The recorder end to end against a real ICY server on 127.0.0.1.

#include "audioframes.h"
#include "recordertest.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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
    // Resolving symlinks makes the path comparable with the targets that /proc/self/fd entries
    // point to.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    QDir fds(QStringLiteral("/proc/self/fd"));
    // Each entry is a link named after a descriptor of this process, pointing at what it has open.
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == wanted)
            return true;
    return false;
}

using Reason = Recorder::StopReason;

// The stop reason is the first argument of the i-th `stopped` signal.
Reason reasonOf(const QSignalSpy &spy, int i = 0)
{
    return spy[i][0].value<Reason>();
}

using RecorderTest = RecorderFixture;

// Adds a title block on every second interval, e.g. 3 × 8192 + 100 audio bytes at 8192 gives
// blocks at intervals 0 and 2.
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
    // A fixed seed makes the random packet sizes repeat from run to run.
    std::mt19937 random(7);
    for (int seed = 0; seed < 6; ++seed) {
        std::vector<int> packets;
        for (int i = 0; i < 50; ++i)
            packets.push_back(1 + static_cast<int>(random() % 20000));
        // Odd seeds use metaint 16000 and even ones 8192; the audio size varies with the seed by a
        // few bytes.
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
        // Equality proves every header and metadata byte was taken out, whatever the packet
        // boundaries.
        ASSERT_TRUE(written == audio) << "case " << n;
        // The file must be closed once the recording ends.
        EXPECT_FALSE(isOpenHere(output));
    }
    // The last title of the last stream was read.
    EXPECT_TRUE(recorder.titles().current.startsWith("Artist - Song "));
}

TEST_F(RecorderTest, SendsTheRequestAndReadsTheStation)
{
    ServerScript script;
    // The genre is sent as " Jazz " and must come back trimmed.
    script.header = icy::header(8192, "Radio One", " Jazz ", "http://radio.example/home", 128,
                                "HTTP/1.0 200 OK");
    script.body = icy::interleave(icy::audio(3 * 8192, 1), 8192, {{1, icy::titleBlock("A - B")}});
    server.setScript(script);
    QSignalSpy stationSpy(&recorder, &Recorder::stationChanged);
    ASSERT_TRUE(recordUntilEnd(path("x.mp3")));

    ASSERT_EQ(server.requests.size(), 1);
    // The request must be exactly these bytes: HTTP/1.0, Host without port, asking for ICY
    // metadata and a closing connection.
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
    QSignalSpy closed(&recorder, &Recorder::stopped);
    ASSERT_TRUE(recordUntilEnd(path("closed.mp3")));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(reasonOf(closed), Reason::ServerClosed);
    EXPECT_TRUE(readFile(path("closed.mp3")) == audio);
    EXPECT_FALSE(isOpenHere(path("closed.mp3")));
    // The total counts audio only, not the header or metadata bytes.
    EXPECT_EQ(recorder.totalAudioBytes(), audio.size());
}

TEST_F(RecorderTest, NoStreamAnswer)
{
    ServerScript script;
    script.header = "ICY 404 Resource Not Found\r\n\r\n";
    server.setScript(script);
    QSignalSpy noStream(&recorder, &Recorder::stopped);
    ASSERT_TRUE(recordUntilEnd(path("none.mp3")));
    ASSERT_TRUE(waitUntil([&] { return noStream.count() == 1; }));
    // NoStream comes from the "ICY 404" status line.
    EXPECT_EQ(reasonOf(noStream), Reason::NoStream);
    // The failed start leaves no empty file of its own behind.
    EXPECT_FALSE(QFileInfo::exists(path("none.mp3")));
}

TEST_F(RecorderTest, RefusedAndUnknownHostsFailWithTheSocketsReason)
{
    // Listening and then closing yields a local port with no listener.
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
    const quint16 port = closedPort.serverPort();
    closedPort.close();
    // An empty file made before the start, which a failed start must leave in place.
    QFile existing(path("kept.mp3"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    struct Case {
        QString address;
        QString output;
        Reason reason;
        QString detail;
        bool fileKept;
    } cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/").arg(port), "refused.mp3", Reason::ConnectionFailed,
         "(0) Connection refused", false},
        {"http://:8000/", "refused.mp3", Reason::ConnectionFailed, "(2) Host not found", false},
        // An empty file that was there before the start is the user's.
        {QStringLiteral("http://127.0.0.1:%1/").arg(port), "kept.mp3", Reason::ConnectionFailed,
         "(0) Connection refused", true},
        // A line break in the address would end the request line early.
        {QStringLiteral("http://127.0.0.1:%1/a\r\nX-Evil: 1").arg(port), "refused.mp3",
         Reason::InvalidAddress, "", false},
        {QStringLiteral("http://127.0.0.1:%1/a\nb").arg(port), "refused.mp3", Reason::InvalidAddress, "", false},
    };
    for (const Case &c : cases) {
        QSignalSpy stopped(&recorder, &Recorder::stopped);
        recorder.setStreamAddress(c.address);
        recorder.setOutputPath(path(c.output));
        // Yes answers the overwrite question raised when kept.mp3 already exists.
        dialogs.answers = {Answer::Yes};
        recorder.StartGettingStream(); // connecting runs on, or the address was refused at once
        ASSERT_TRUE(waitUntil([&] { return stopped.count() == 1; })) << c.address.toStdString();
        EXPECT_EQ(reasonOf(stopped), c.reason) << c.address.toStdString();
        EXPECT_EQ(stopped[0][1].toString(), c.detail);
        EXPECT_FALSE(recorder.isRunning());
        // A failed start removes only a file it made itself.
        EXPECT_EQ(QFileInfo::exists(path(c.output)), c.fileKept) << c.address.toStdString();
        EXPECT_FALSE(isOpenHere(path(c.output)));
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

    // No declines the overwrite, so the start returns false.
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
    // Zero connections shows the question is asked before connecting.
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
    QSignalSpy failed(&recorder, &Recorder::stopped);
    dialogs.answers = {Answer::Yes}; // /dev/full exists: overwrite it
    // Writes to /dev/full fail, so the recording ends as WriteFailed.
    ASSERT_TRUE(recordUntilEnd("/dev/full"));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(reasonOf(failed), Reason::WriteFailed);
    EXPECT_FALSE(failed[0][1].toString().isEmpty());
    // The failed recording leaves /dev/full in place.
    EXPECT_TRUE(QFileInfo::exists("/dev/full"));
    EXPECT_FALSE(isOpenHere("/dev/full"));
}

TEST_F(RecorderTest, FileThatCannotBeCreatedStartsNothing)
{
    QSignalSpy openFailed(&recorder, &Recorder::stopped);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("missing/folder/x.mp3"));
    EXPECT_FALSE(recorder.StartGettingStream());
    ASSERT_EQ(openFailed.count(), 1);
    EXPECT_EQ(reasonOf(openFailed), Reason::OpenFailed);
    // The output file is opened before connecting, so an open failure never reaches the server.
    EXPECT_EQ(server.connections, 0);
}

TEST_F(RecorderTest, SilentServerEndsTheRecordingAsSilent)
{
    ServerScript script;
    script.header = icy::header(8192);
    const QByteArray audio = icy::audio(8192 + 500, 5);
    script.body = icy::interleave(audio, 8192);
    script.closeWhenDone = false;
    server.setScript(script);
    // 300 ms of silence ends the recording, which the stop detail gives as 0.3 s.
    recorder.capture().setTimeouts(20000, 300);
    QSignalSpy closed(&recorder, &Recorder::stopped);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("silent.mp3"));
    ASSERT_TRUE(recorder.StartGettingStream());
    EXPECT_TRUE(isOpenHere(path("silent.mp3"))); // while it records
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(reasonOf(closed), Reason::WentSilent);
    EXPECT_EQ(closed[0][1].toString(), "the server sent nothing for 0.3 s");
    EXPECT_TRUE(readFile(path("silent.mp3")) == audio);
}

TEST_F(RecorderTest, StreamsWithoutMetadataOrWithoutHeaderEndAreAllAudio)
{
    const QByteArray audio = icy::audio(300000, 6);
    ServerScript plain;
    // Metaint 0: no metadata blocks, so the whole body is audio.
    plain.header = icy::header(0);
    plain.body = audio;
    // A header without CR LF is not read as one: what the server sends is
    // recorded from its first byte, as it begins with what is audio (MPEG
    // frames, 128 kbit/s at 44100 Hz).
    QByteArray frames;
    for (int i = 0; i < 700; ++i) {
        // 417 bytes is 144 × 128000 / 44100 rounded down, the length of one such frame.
        QByteArray frame = icy::audio(417, quint32(i + 1));
        frame[0] = '\xff';
        frame[1] = '\xfb';
        frame[2] = '\x90';
        frame[3] = '\x64';
        frames += frame;
    }
    ServerScript headerless;
    headerless.header = "ICY 200 OK\nicy-name:LF only\n\n";
    headerless.body = frames;

    server.setScript(plain);
    ASSERT_TRUE(recordUntilEnd(path("plain.mp3")));
    EXPECT_TRUE(readFile(path("plain.mp3")) == audio);

    server.setScript(headerless);
    ASSERT_TRUE(recordUntilEnd(path("headerless.mp3")));
    // Without a header ending in CR LF, the LF-only header is recorded too, ahead of the frames.
    EXPECT_TRUE(readFile(path("headerless.mp3")) == headerless.header + frames);
}


TEST_F(RecorderTest, MegabyteLimitStopsAtExactlyTheLimit)
{
    server.setScript(endlessScript(16000, 65536, 0, 8 * 1024 * 1024));
    // Two limits, 1 MiB and 1.5 MiB, each run as its own recording with the same server script.
    for (const qint64 limit : {qint64(1024 * 1024), qint64(1536 * 1024)}) {
        QSignalSpy stopped(&recorder, &Recorder::stopped);
        recorder.setAudioByteLimit(limit);
        dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(recordUntilEnd(path("limit.mp3")));
        ASSERT_EQ(stopped.count(), 1);
        EXPECT_EQ(reasonOf(stopped), Reason::LimitReached);
        const QByteArray file = readFile(path("limit.mp3"));
        ASSERT_EQ(file.size(), limit);
        // The file is a prefix of what was sent: nothing skipped, nothing added.
        EXPECT_TRUE(server.sentAudio.startsWith(file));
        EXPECT_EQ(recorder.totalAudioBytes(), limit);
        // The server's record of sent audio is cleared so the next limit is compared from a fresh
        // start.
        server.sentAudio.clear();
        server.endlessAudioSent = 0;
    }
}

TEST_F(RecorderTest, BitRateFromTheHeaderTheAudioInfoOrTheFrames)
{
    // MPEG-1 layer III frames at 44100 Hz of the given bit rates.
    auto frames = [](std::initializer_list<int> indexes, int repeat) {
        // MPEG-1 layer III bit rates in kbit/s by header index, e.g. index 9 is 128 and index 11
        // is 192.
        static const int rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        QByteArray bytes;
        for (int r = 0; r < repeat; ++r)
            for (const int index : indexes) {
                // Frame length 144 × bit rate / 44100, e.g. index 11 gives 144 × 192000 / 44100 =
                // 626 bytes after truncation.
                QByteArray frame(144 * rates[index] * 1000 / 44100, '\x11');
                frame[0] = '\xff';
                frame[1] = '\xfb';
                // The bit-rate index goes in the high four bits; the sample-rate bits stay 0 for
                // 44100 Hz.
                frame[2] = static_cast<char>(index << 4);
                frame[3] = '\x64';
                bytes += frame;
            }
        return bytes;
    };
    struct Case {
        const char *name;
        QByteArray headerLines;
        QByteArray audio;
        qint32 bitRate;
    } cases[] = {
        {"icy-br", "icy-br:128\r\ncontent-type:audio/mpeg\r\n", icy::audio(40000, 1), 128},
        {"ice-audio-info", "ice-audio-info:samplerate=44100;bitrate=96;channels=2\r\ncontent-type:audio/mpeg\r\n",
         icy::audio(40000, 2), 96},
        // Without a Content-Type the frames also show that this is audio.
        {"constant frames", "", frames({9}, 60), 128},
        {"variable frames", "", frames({9, 11}, 30), 160},
        // No bit rate anywhere: nothing of the earlier station is shown.
        {"nothing", "content-type:audio/mpeg\r\n", icy::audio(40000, 3), 0},
    };
    for (const Case &c : cases) {
        ServerScript script;
        // Every case shares name and metaint 8192; only the extra header lines and the audio
        // differ.
        script.header = "ICY 200 OK\r\nicy-name:Station\r\nicy-metaint:8192\r\n" + c.headerLines + "\r\n";
        script.body = icy::interleave(c.audio, 8192);
        server.setScript(script);
        // rate.mp3 exists from the previous case, so the overwrite is answered Yes.
        dialogs.answers = {Answer::Yes};
        ASSERT_TRUE(recordUntilEnd(path("rate.mp3"))) << c.name;
        EXPECT_EQ(recorder.station().bitRate, c.bitRate) << c.name;
        EXPECT_TRUE(readFile(path("rate.mp3")) == c.audio) << c.name;
    }
}

TEST_F(RecorderTest, TricklingServerIsTakenAsStalled)
{
    ServerScript script;
    script.header = icy::header(8192);
    script.body = icy::interleave(icy::audio(8192 + 500, 7), 8192) + icy::audio(100000, 8);
    // The first packet carries the whole interleaved part, then the raw audio comes a single byte
    // every 50 ms.
    script.packets = {8192 + 1 + 500, 1}; // then a byte every 50 ms
    script.pauseMs = 50;
    script.closeWhenDone = false;
    server.setScript(script);
    // A byte every 50 ms is never 400 ms of silence, yet the recording must still end as
    // WentSilent.
    recorder.capture().setTimeouts(20000, 400);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("trickle.mp3"));
    ASSERT_TRUE(recorder.StartGettingStream());
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }, 5000));
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(reasonOf(stopped), Reason::WentSilent);
    EXPECT_TRUE(stopped[0][1].toString().startsWith("the server sent ")) << stopped[0][1].toString().toStdString();
}

TEST_F(RecorderTest, RecordingIntoARemovedFileStops)
{
    server.setScript(endlessScript(8192, 8192, 5));
    const QString folder = path("gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(folder + "/rec.mp3");
    ASSERT_TRUE(recorder.StartGettingStream());
    // By more than 100000 bytes the file has surely been written to before its folder goes.
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() > 100000; }));
    // The folder is removed while the file is still open for recording.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }));
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(reasonOf(stopped), Reason::WriteFailed);
    EXPECT_EQ(stopped[0][1].toString(), "The output file was removed");
    // The endless script keeps sending until stopped.
    server.stopStreaming();
}

namespace {

// A broadcast of `songs` songs of random audio, with the offsets where each
// starts.
struct Broadcast {
    QByteArray audio;
    std::map<qint64, QByteArray> titles;
};

// Each song i is songSize + i × 777 bytes from seed + i, its title keyed at its start offset, e.g.
// song 1 starts at 150000 with 150777 bytes.
Broadcast makeBroadcast(int songs, qsizetype songSize, quint32 seed)
{
    Broadcast b;
    for (int i = 0; i < songs; ++i) {
        b.titles[b.audio.size()] = "Artist - Song " + QByteArray::number(i);
        b.audio += icy::audio(songSize + i * 777, seed + i);
    }
    return b;
}

// Concatenates the named files in the order given.
QByteArray songFiles(const QString &folder, const QStringList &names)
{
    QByteArray all;
    for (const QString &name : names)
        all += readFile(folder + "/" + name);
    return all;
}

} // namespace

TEST_F(RecorderTest, SongFilesSplitInTheStreamAreExactlyTheBroadcast)
{
    // A live station: every connection joins at "now" minus a burst. One
    // connection carries the whole recording; the buffer file and the song
    // files laid end to end are exactly what was broadcast from the join on.
    for (const bool randomPackets : {false, true}) {
        QTemporaryDir songsDir;
        const QString songs = songsDir.path();
        recorder.setMakeANewFileForEachSong(true);
        recorder.setLocationForOutputFiles(songs);
        const Broadcast b = makeBroadcast(6, 150000, randomPackets ? 50 : 60);
        server.setBroadcast(b.audio, b.titles, 1000000, 64 * 1024);
        // Cleared so index 0 is this pass's join.
        server.liveJoins.clear();
        QThread::msleep(200); // the station has been on the air for a while
        ServerScript script;
        script.header = icy::header(8192);
        script.live = true;
        script.endlessMetaInterval = 8192;
        script.pauseMs = 5;
        script.randomPackets = randomPackets;
        server.setScript(script);
        const int connectionsBefore = server.connections;
        QSignalSpy files(&recorder, &Recorder::currentFileChanged);
        ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));

        EXPECT_EQ(server.connections, connectionsBefore + 1);
        ASSERT_EQ(server.liveJoins.size(), 1);
        const qint64 join = server.liveJoins[0];
        EXPECT_GT(join, 0); // joined in the middle of the first song
        QStringList names;
        // Songs that began before the join or were never reached have no file, so only existing
        // names are kept, in song order.
        for (int i = 0; i < 6; ++i)
            if (QFileInfo::exists(songs + QStringLiteral("/Artist - Song %1.mp3").arg(i)))
                names << QStringLiteral("Artist - Song %1.mp3").arg(i);
        ASSERT_GE(names.size(), 4) << "joined at " << join;
        const QByteArray recorded = readFile(recorder.bufferFilePath()) + songFiles(songs, names);
        // Exactly the broadcast from the join on: no byte lost or repeated.
        ASSERT_EQ(recorded.size(), b.audio.size() - join);
        EXPECT_TRUE(recorded == b.audio.mid(join));
        // Each song file starts within one interval (and the cut search)
        // after its song starts in the broadcast; the song playing at the
        // join is announced in the first block after the join.
        qint64 offset = join + QFileInfo(recorder.bufferFilePath()).size();
        for (const QString &name : names) {
            // "Artist - Song 3.mp3" gives 3: the last space-separated part up to the dot.
            const int n = name.section(' ', -1).section('.', 0, 0).toInt();
            // The song playing at the join counts as starting at the join.
            const qint64 songStart = std::max(join, std::next(b.titles.begin(), n)->first);
            EXPECT_GE(offset, songStart) << name.toStdString();
            // At most one 8192-byte interval plus the frame cut search after the song's real
            // start.
            EXPECT_LE(offset, songStart + 8192 + MaxFrameCutSearch) << name.toStdString();
            offset += QFileInfo(songs + "/" + name).size();
        }
        EXPECT_EQ(recorder.bytesReceivedSoFar(), recorded.size());
        for (const QString &f : QDir(songs).entryList(QDir::Files))
            EXPECT_FALSE(isOpenHere(songs + "/" + f)) << f.toStdString();
    }
}

TEST_F(RecorderTest, SongFilesOfARealMp3StartAndEndWithWholeFrames)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString mp3 = path("tone.mp3");
    QProcess make;
    // 12 s of a sine mixed with noise, stereo, encoded by LAME without a Xing frame or ID3v2 tag,
    // so the file is MPEG frames from its first byte.
    make.start(ffmpeg, {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=12",
                        "-f", "lavfi", "-i", "anoisesrc=duration=12:amplitude=0.1", "-filter_complex", "amix",
                        "-ac", "2", "-c:a", "libmp3lame", "-q:a", "4", "-write_xing", "0", "-id3v2_version", "0",
                        mp3});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    const QByteArray audio = readFile(mp3);
    ASSERT_GT(audio.size(), 100000);

    const QString songs = path("Frames");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    std::map<int, QByteArray> blocks;
    const int intervals = static_cast<int>(audio.size() / 8000);
    // Titles at intervals 2, 7, 12, …, numbered 0, 1, 2, ….
    for (int i = 2, n = 0; i < intervals; i += 5, ++n)
        blocks[i] = icy::titleBlock("Tone - Part " + QByteArray::number(n));
    ServerScript script;
    script.header = icy::header(8000);
    script.body = icy::interleave(audio, 8000, blocks);
    script.packets = {1000, 5000, 333};
    server.setScript(script);
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));

    QStringList files = QDir(songs).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3);
    QByteArray all = readFile(recorder.bufferFilePath());
    // Sorts by part number, so "Part 10" follows "Part 9" rather than "Part 1".
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.section(' ', -1).section('.', 0, 0).toInt() < b.section(' ', -1).section('.', 0, 0).toInt();
    });
    QStringList decoded = {recorder.bufferFilePath()};
    for (const QString &f : files) {
        const QByteArray bytes = readFile(songs + "/" + f);
        all += bytes;
        // Each song file must begin with a frame header.
        const auto header = ParseAudioFrameHeader(bytes);
        ASSERT_TRUE(header) << f.toStdString() << " does not start with a frame";
        decoded << songs + "/" + f;
    }
    // The buffer file and the song files together are the whole mp3, byte for byte.
    EXPECT_TRUE(all == audio);
    for (const QString &file : decoded) {
        QProcess check;
        // Decoding to the null output; any message counts as a broken frame.
        check.start(ffmpeg, {"-nostdin", "-v", "error", "-i", file, "-f", "null", "-"});
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0);
        const QByteArray errors = check.readAllStandardError() + check.readAllStandardOutput();
        EXPECT_TRUE(errors.isEmpty()) << file.toStdString() << ": " << errors.toStdString();
    }
}

TEST_F(RecorderTest, TitlesAreKeptAsSentInTheSongFileName)
{
    const QString songs = path("Songs");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    const QByteArray audio = icy::audio(6 * 8192, 61);
    ServerScript script;
    script.header = icy::header(8192);
    // Apostrophes in the title must survive into the file name unchanged.
    script.body = icy::interleave(audio, 8192, {{1, icy::titleBlock("Guns N' Roses - Don't Cry")}});
    server.setScript(script);
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
    EXPECT_EQ(recorder.titles().current, "Guns N' Roses - Don't Cry");
    EXPECT_TRUE(QFileInfo::exists(songs + "/Guns N' Roses - Don't Cry.mp3"));
    EXPECT_TRUE(readFile(recorder.bufferFilePath()) + readFile(songs + "/Guns N' Roses - Don't Cry.mp3") == audio);
}

TEST_F(RecorderTest, AFileThatCannotGrowEndsTheRecordingCountingOnlyWhatWasWritten)
{
    server.setScript(endlessScript(8192, 8192, 5));
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    recorder.setStreamAddress(server.address());
    recorder.setOutputPath(path("limited.mp3"));
    {
        // The limit only holds inside this block, so writes past 300000 bytes fail while
        // recording.
        const test::FileSizeLimit limit(300000);
        ASSERT_TRUE(recorder.StartGettingStream());
        ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }));
    }
    server.stopStreaming();
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(reasonOf(stopped), Reason::WriteFailed);
    EXPECT_NE(stopped[0][1].toString(), "Unknown error");
    EXPECT_FALSE(stopped[0][1].toString().isEmpty());
    // The file stops at exactly the limit.
    EXPECT_EQ(QFileInfo(path("limited.mp3")).size(), 300000);
    // Only bytes that reached the file count toward the total.
    EXPECT_EQ(recorder.totalAudioBytes(), 300000);
}
