// Playing a station without recording it, and Get Stream! on the station that
// plays: one connection, and a file that is the station's audio from the
// next frame, or from the start of the song heard.

#include "../recording/recordertest.h"
#include "audioframes.h"
#include "fakeaudiooutput.h"
#include "ffmpegaudio.h"
#include "listener.h"
#include "songstartkeeper.h"

#include <QDir>
#include <QSignalSpy>

namespace plovet::test {
namespace {

constexpr int MetaInterval = 8192;

class PlayTest : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        recorder.setWriteTags(false);
        auto fake = std::make_unique<FakeAudioOutput>();
        output = fake.get();
        listener = std::make_unique<Listener>(std::move(fake));
        listener->follow(recorder);
        QObject::connect(&recorder, &Recorder::audioTaken, [this](const char *, qsizetype size) { heard += size; });
    }

    // A real MP3 stream broadcast at twice its pace: "Artist - One", then
    // "Artist - Two" from the middle on; each connection starts with a
    // second of the audio before (icecast's burst).
    void broadcast()
    {
        mp3 = ffmpegStream(Encoding::Mp3, 8, 44100);
        ASSERT_FALSE(mp3.isEmpty());
        songTwo = mp3.size() / 2;
        server.setBroadcast(mp3, {{0, "Artist - One"}, {songTwo, "Artist - Two"}}, 32000, 16000);
        ServerScript live;
        live.header = icy::header(MetaInterval);
        live.live = true;
        live.endlessMetaInterval = MetaInterval;
        live.pauseMs = 40;
        server.setScript(live);
    }

    bool play()
    {
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        if (!recorder.StartPlaying())
            return false;
        return listener->start().isEmpty();
    }

    // Where the second song's audio starts for a listener who joined at
    // `join`: at the first frame after the metadata point whose block names it.
    qint64 songTwoStart(qint64 join) const
    {
        const qint64 intervals = (songTwo - join + MetaInterval - 1) / MetaInterval;
        const qint64 point = join + intervals * MetaInterval;
        return point + *FrameAlignedCut(QByteArrayView(mp3).sliced(point), true);
    }
    qint64 nextFrame(qint64 at) const { return at + *FrameAlignedCut(QByteArrayView(mp3).sliced(at), true); }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    QByteArray mp3;
    qint64 songTwo = 0;
    qint64 heard = 0;
    FakeAudioOutput *output = nullptr;
    std::unique_ptr<Listener> listener;
};

TEST_F(PlayTest, PlayingWritesNoFileAndKeepsOneConnection)
{
    broadcast();
    QSignalSpy ended(&recorder, &Recorder::playingStopped);
    ASSERT_TRUE(play());
    EXPECT_TRUE(recorder.isPlaying());
    EXPECT_FALSE(recorder.isRunning());
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }, 30000));
    // The broadcast's end: the server closed, and nothing reconnects unasked.
    EXPECT_EQ(ended[0][0].value<Recorder::StopReason>(), Recorder::StopReason::ServerClosed);
    EXPECT_EQ(recorder.titles().current, "Artist - Two");
    EXPECT_GT(output->played.size(), 44100 * 4 / 2) << "a second of audio reached the device";
    EXPECT_EQ(server.connections, 1);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(", ").toStdString();
    EXPECT_FALSE(recorder.isPlaying());
    EXPECT_TRUE(waitUntil([&] { return !listener->isListening(); }, 5000));
}

struct GetStreamCase {
    const char *name;
    bool skipPartialFirstSong;
    bool perSong;
    bool stopListening; // the listener stops while the recording goes on
    bool duringFirstSong = false; // Get Stream! before the second title
};

class GetStreamWhilePlaying : public PlayTest, public ::testing::WithParamInterface<GetStreamCase> {};

TEST_P(GetStreamWhilePlaying, RecordsOnTheSameConnectionByteExact)
{
    const GetStreamCase c = GetParam();
    broadcast();
    recorder.setSkipPartialFirstSong(c.skipPartialFirstSong);
    recorder.setMakeANewFileForEachSong(c.perSong);
    const QString songs = path("songs");
    recorder.setLocationForOutputFiles(songs);
    ASSERT_TRUE(play());
    if (c.duringFirstSong) {
        // The song named first, a moment in.
        ASSERT_TRUE(waitUntil([&] { return heard > 20000 && recorder.titles().current == "Artist - One"; }, 30000));
        ASSERT_LT(server.liveJoins.value(0) + heard, songTwo);
    } else {
        // A little after the second song's title came.
        ASSERT_TRUE(waitUntil([&] { return recorder.titles().current == "Artist - Two"; }, 30000));
        ASSERT_TRUE(waitUntil([&] { return heard > songTwo + 20000 - server.liveJoins.value(0); }, 30000));
    }
    ASSERT_TRUE(recorder.isPlaying()) << "the broadcast ended before Get Stream!";
    const qint64 pressedAt = server.liveJoins.value(0) + heard;
    const QString titleHeard = recorder.titles().current;

    const QString single = path("recorded.mp3");
    recorder.setOutputPath(c.perSong ? Recorder::automaticallyGenerated() : single);
    recorder.resetForNewRecording();
    ASSERT_TRUE(recorder.StartGettingStream());
    EXPECT_EQ(recorder.titles().current, titleHeard) << "the station's fields stay";
    if (c.stopListening) {
        ASSERT_TRUE(waitUntil([&] { return heard > pressedAt - server.liveJoins.value(0) + 16000; }, 30000));
        listener->stop();
    }
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }, 30000));
    EXPECT_EQ(server.connections, 1);
    ASSERT_EQ(server.liveJoins.size(), 1);
    // The song named first starts with the connection (its burst), as a
    // new connection's recording does.
    const qint64 from = c.skipPartialFirstSong ? nextFrame(pressedAt)
                        : c.duringFirstSong    ? server.liveJoins[0]
                                               : songTwoStart(server.liveJoins[0]);
    ASSERT_LT(from, mp3.size());

    QString file = single;
    if (c.perSong && c.skipPartialFirstSong) {
        // The song heard is a partial first song: the buffer file keeps it.
        file = recorder.bufferFilePath();
        EXPECT_TRUE(filesIn(songs).isEmpty());
    } else if (c.perSong) {
        ASSERT_EQ(filesIn(songs).size(), 1) << filesIn(songs).join(", ").toStdString();
        file = QDir(songs).filePath(filesIn(songs).value(0));
        EXPECT_TRUE(file.contains("Artist - Two")) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(recorder.bufferFilePath())) << "the empty buffer file is gone";
    }
    const QByteArray recorded = readFile(file);
    EXPECT_EQ(recorded.size(), mp3.size() - from);
    EXPECT_TRUE(recorded == mp3.mid(from)) << "the file is the station's audio from offset " << from;
}

INSTANTIATE_TEST_SUITE_P(
    Play, GetStreamWhilePlaying,
    ::testing::Values(GetStreamCase{"NextFrame", true, false, false},
                      GetStreamCase{"SongStart", false, false, false},
                      GetStreamCase{"SongStartListeningStopped", false, false, true},
                      GetStreamCase{"SongFileFromItsStart", false, true, false},
                      GetStreamCase{"PartialSongInTheBuffer", true, true, true},
                      GetStreamCase{"FirstSongFromTheConnectionsStart", false, false, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayTest, AnotherAddressGetsAConnectionOfItsOwn)
{
    broadcast();
    ASSERT_TRUE(play());
    ASSERT_TRUE(waitUntil([&] { return heard > 0; }, 30000));
    recorder.setStreamAddress(server.address(QStringLiteral("/other")));
    recorder.setOutputPath(path("other.mp3"));
    recorder.resetForNewRecording();
    ASSERT_TRUE(recorder.StartGettingStream());
    EXPECT_FALSE(recorder.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return server.connections == 2; }, 30000));
    recorder.StopGettingStream(false);
}

TEST_F(PlayTest, PlayingReconnectsWithoutAClickAndHearsEveryByteOnce)
{
    mp3 = ffmpegStream(Encoding::Mp3, 8, 44100);
    ASSERT_FALSE(mp3.isEmpty());
    // Twice the pace; the first connection drops after a second, the next
    // one starts with icecast's burst of the last 64 KiB; after the
    // broadcast the station is gone (a redirection that cannot be followed).
    server.setBroadcast(mp3, {{0, "Artist - One"}, {mp3.size() / 2, "Artist - Two"}}, 32000, 65536);
    ServerScript live;
    live.header = icy::header(MetaInterval);
    live.live = true;
    live.endlessMetaInterval = MetaInterval;
    live.pauseMs = 40;
    ServerScript dropping = live;
    dropping.closeWhenDone = false;
    dropping.dropAfterMs = 1000;
    ServerScript gone;
    gone.header = "HTTP/1.1 302 Found\r\nLocation: ftp://elsewhere/\r\n\r\n";
    server.setScripts({dropping, live, gone});
    recorder.setReconnect(true, 600);
    recorder.setReconnectPauses({200});
    QByteArray heardBytes;
    QObject::connect(&recorder, &Recorder::audioTaken,
                     [&](const char *data, qsizetype size) { heardBytes.append(data, size); });
    QSignalSpy reconnects(&recorder, &Recorder::reconnecting);
    QSignalSpy ended(&recorder, &Recorder::playingStopped);
    ASSERT_TRUE(play());
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }, 30000));
    EXPECT_GE(reconnects.size(), 1);
    ASSERT_GE(server.liveJoins.size(), 2);
    EXPECT_LT(server.liveJoins[1], server.liveJoins[0] + heardBytes.size()) << "the second burst overlaps";
    // Nothing lost, nothing heard twice.
    EXPECT_EQ(heardBytes.size(), mp3.size() - server.liveJoins[0]);
    EXPECT_TRUE(heardBytes == mp3.mid(server.liveJoins[0]));
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
    EXPECT_EQ(recorder.titles().current, "Artist - Two");
}

TEST(SongStartKeeperTest, SpillsToATemporaryFileAndHandsBackEveryByte)
{
    SongStartKeeper keeper;
    QByteArray sent;
    for (int i = 0; sent.size() < 3 * SongStartKeeper::MemoryBytes; ++i) {
        QByteArray piece(1000 + i % 700, char(i * 7));
        piece[0] = char(i);
        sent += piece;
        keeper.append(piece.constData(), piece.size());
    }
    EXPECT_TRUE(keeper.spilled());
    EXPECT_TRUE(keeper.hasSongStart());
    EXPECT_EQ(keeper.size(), sent.size());
    QByteArray back;
    ASSERT_TRUE(keeper.readAll([&](const char *data, qsizetype size) {
        back.append(data, size);
        return true;
    }));
    EXPECT_TRUE(back == sent);
    // Reading left the file where the next audio goes.
    keeper.append("end", 3);
    back.clear();
    keeper.readAll([&](const char *data, qsizetype size) {
        back.append(data, size);
        return true;
    });
    EXPECT_TRUE(back == sent + "end");
}

TEST(SongStartKeeperTest, ASongLongerThanTheCapGivesItsStartUpUntilTheNextTitle)
{
    const QByteArray mp3 = ffmpegStream(Encoding::Mp3, 2, 44100);
    ASSERT_FALSE(mp3.isEmpty());
    SongStartKeeper keeper;
    const QByteArray piece(1024 * 1024, 'x');
    for (qint64 kept = 0; kept <= SongStartKeeper::MaxBytes; kept += piece.size())
        keeper.append(piece.constData(), piece.size());
    EXPECT_TRUE(keeper.gaveUp());
    EXPECT_FALSE(keeper.hasSongStart());
    EXPECT_EQ(keeper.size(), 0);
    // A title: the next song is kept from its first frame.
    keeper.newSong();
    const QByteArray after = QByteArray(333, '\x11') + mp3;
    keeper.append(after.constData(), 100);
    EXPECT_TRUE(keeper.isCutPending());
    keeper.append(after.constData() + 100, after.size() - 100);
    ASSERT_TRUE(keeper.hasSongStart());
    QByteArray back;
    keeper.readAll([&](const char *data, qsizetype size) {
        back.append(data, size);
        return true;
    });
    EXPECT_TRUE(back == mp3);
}

} // namespace
} // namespace plovet::test
