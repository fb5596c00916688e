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
    // Get Stream! a little after the second song's title came.
    ASSERT_TRUE(waitUntil([&] { return recorder.titles().current == "Artist - Two"; }, 30000));
    ASSERT_TRUE(waitUntil([&] { return heard > songTwo + 20000 - server.liveJoins.value(0); }, 30000));
    ASSERT_TRUE(recorder.isPlaying()) << "the broadcast ended before Get Stream!";
    const qint64 pressedAt = server.liveJoins.value(0) + heard;

    const QString single = path("recorded.mp3");
    recorder.setOutputPath(c.perSong ? Recorder::automaticallyGenerated() : single);
    recorder.resetForNewRecording();
    ASSERT_TRUE(recorder.StartGettingStream());
    EXPECT_EQ(recorder.titles().current, "Artist - Two") << "the station's fields stay";
    if (c.stopListening) {
        ASSERT_TRUE(waitUntil([&] { return heard > pressedAt - server.liveJoins.value(0) + 16000; }, 30000));
        listener->stop();
    }
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }, 30000));
    EXPECT_EQ(server.connections, 1);
    ASSERT_EQ(server.liveJoins.size(), 1);
    const qint64 from = c.skipPartialFirstSong ? nextFrame(pressedAt) : songTwoStart(server.liveJoins[0]);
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
                      GetStreamCase{"PartialSongInTheBuffer", true, true, true}),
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
    // The tail reaches from the file back into the memory.
    const qsizetype across = sent.size() - SongStartKeeper::MemoryBytes + 100;
    EXPECT_TRUE(keeper.tail(across) == sent.right(across));
    // Reading left the file where the next audio goes.
    keeper.append("end", 3);
    EXPECT_TRUE(keeper.tail(10) == (sent + "end").right(10));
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
