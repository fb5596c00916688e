// Whole recordings of a live station playing real MP3 (made by ffmpeg):
// each song file holds its own song, from where it begins to where it ends,
// whatever the moment the title came.

#include "madesongs.h"
#include "recordertest.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>

namespace plovet::test {
namespace {

class SongCutTest : public RecorderFixture {};

struct Variant {
    const char *name;
    bool silentEnds;
    int kbits;
    bool mpd; // mpd's interval (8192) and blank padding; else icecast's 16000 and zero padding
};

// The song lengths in seconds; the recording joins in the first.
const std::vector<double> Lengths = {9.0, 5.3, 6.4, 4.7, 5.9, 6.6};
// How much faster than a station the broadcast runs.
constexpr int Speed = 16;

TEST_F(SongCutTest, EachSongFileHoldsItsOwnSongWithinATenthOfASecond)
{
    if (ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const std::vector<Variant> variants = {
        {"hard cuts, 128 kbit/s, icecast", false, 128, false},
        {"hard cuts, 128 kbit/s, mpd", false, 128, true},
        {"hard cuts, 64 kbit/s, icecast", false, 64, false},
        {"hard cuts, 64 kbit/s, mpd", false, 64, true},
        {"ending in silence, 128 kbit/s, icecast", true, 128, false},
        {"ending in silence, 128 kbit/s, mpd", true, 128, true},
        {"ending in silence, 64 kbit/s, icecast", true, 64, false},
        {"ending in silence, 64 kbit/s, mpd", true, 64, true},
    };
    recorder.setMinimumSongSeconds(Recorder::DefaultMinimumSongSeconds);
    recorder.setMakeANewFileForEachSong(true);
    std::map<std::pair<bool, int>, MadeSongs> made;
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        MadeSongs &songs = made[{v.silentEnds, v.kbits}];
        if (songs.audio.isEmpty()) {
            QString error;
            songs = makeSongs(dir.path(), Lengths, v.silentEnds, v.kbits, "mp3", &error);
            ASSERT_FALSE(songs.audio.isEmpty()) << error.toStdString();
        }
        // A title is due where the frame holding the song's first sound
        // starts; the server tells it at each listener's next metadata point.
        std::map<qint64, QByteArray> titles;
        for (size_t i = 0; i < Lengths.size(); ++i)
            titles[songs.frames.at(static_cast<size_t>(songs.startFrame(i)))] = "Artist - Song " + QByteArray::number(int(i));
        const int interval = v.mpd ? 8192 : 16000;
        const int rate = v.kbits * 1000 / 8;
        const qint64 burst = 65536;
        server.setBroadcast(songs.audio, titles, rate * Speed, burst);
        server.liveJoins.clear();
        // Join in the middle of the first song.
        QThread::msleep((burst + qint64(Lengths[0] / 2 * rate)) * 1000 / (rate * Speed));
        ServerScript script;
        script.header = icy::header(interval, QStringLiteral("Test Radio"), QStringLiteral("Jazz"),
                                    QStringLiteral("http://radio.example/"), v.kbits);
        script.live = true;
        script.endlessMetaInterval = interval;
        script.pauseMs = 5;
        script.blankPadding = v.mpd;
        server.setScript(script);
        const QString folder = path(QString::fromLatin1(v.name).replace(',', ' ').simplified());
        recorder.setLocationForOutputFiles(folder);
        ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));
        ASSERT_EQ(server.liveJoins.size(), 1);
        const qint64 join = server.liveJoins[0];
        ASSERT_LT(join, titles.begin()->first + qint64(Lengths[0] * rate) - 16000) << "joined too late";

        // Laid end to end, the files are the broadcast from the join on.
        QByteArray recorded = readFile(recorder.bufferFilePath());
        const qint64 buffered = recorded.size();
        std::vector<qint64> fileStarts;
        for (size_t i = 0; i < Lengths.size(); ++i) {
            const QString name = folder + QStringLiteral("/Artist - Song %1.mp3").arg(i);
            ASSERT_TRUE(QFileInfo::exists(name)) << name.toStdString();
            fileStarts.push_back(join + recorded.size());
            recorded += readFile(name);
        }
        ASSERT_EQ(recorded.size(), songs.audio.size() - join);
        EXPECT_TRUE(recorded == songs.audio.mid(join));
        // The song playing at the join is saved from the connect burst on.
        EXPECT_EQ(buffered, 0);
        EXPECT_FALSE(QFileInfo::exists(recorder.bufferFilePath()));

        // Every later file begins at its song's start, within 0.1 s either
        // way: no more of the song before, no less of its own.
        std::vector<double> errors;
        for (size_t i = 1; i < Lengths.size(); ++i) {
            const qsizetype frame = songs.frameAt(fileStarts[i]);
            ASSERT_GE(frame, 0) << "song " << i << " does not begin with a frame";
            const double error = songs.cutError(frame, i);
            EXPECT_LE(std::abs(error), 0.1) << "song " << i << " begins " << error << " s from its start";
            errors.push_back(std::abs(error));
        }
        std::sort(errors.begin(), errors.end());
        std::printf("split error, %s: median %.3f s, worst %.3f s over %zu changes\n", v.name,
                    errors[errors.size() / 2], errors.back(), errors.size());
    }
}

// Per song, audio is held back before it is written: a stop, the limit and
// a reconnection still leave the files, laid end to end, equal to what
// arrived.
TEST_F(SongCutTest, HeldAudioReachesTheFilesOnEveryWayOut)
{
    if (ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QString error;
    const MadeSongs songs = makeSongs(dir.path(), {4.0, 4.0, 4.0, 4.0}, false, 128, "mp3", &error);
    ASSERT_FALSE(songs.audio.isEmpty()) << error.toStdString();
    std::map<qint64, QByteArray> titles;
    for (size_t i = 0; i < 4; ++i)
        titles[songs.frames.at(static_cast<size_t>(songs.startFrame(i)))] = "Artist - Song " + QByteArray::number(int(i));
    const int rate = 16000;
    recorder.setMinimumSongSeconds(Recorder::DefaultMinimumSongSeconds);
    recorder.setMakeANewFileForEachSong(true);
    recorder.setReconnect(true, 600);
    recorder.setReconnectPauses({100});
    ServerScript live;
    live.header = icy::header(16000);
    live.live = true;
    live.endlessMetaInterval = 16000;
    live.pauseMs = 5;
    ServerScript dropping = live;
    dropping.closeWhenDone = false;
    dropping.dropAfterMs = 350; // in the second song
    ServerScript away;
    away.header = "HTTP/1.1 302 Found\r\nLocation: ftp://elsewhere/\r\n\r\n";

    enum class Way { Stop, Limit, Reconnect };
    // The reconnection first: the server's scripts count its connections.
    for (const Way way : {Way::Reconnect, Way::Stop, Way::Limit}) {
        SCOPED_TRACE(int(way));
        const QString folder = path(QStringLiteral("held %1").arg(int(way)));
        recorder.setLocationForOutputFiles(folder);
        recorder.setAudioByteLimit(way == Way::Limit ? qint64(9.3 * rate) : 0);
        server.setBroadcast(songs.audio, titles, rate * Speed, 65536);
        server.liveJoins.clear();
        if (way == Way::Reconnect)
            server.setScripts({dropping, live, away});
        else
            server.setScript(live);
        QSignalSpy stopped(&recorder, &Recorder::stopped);
        recorder.setStreamAddress(server.address(QStringLiteral("/live")));
        recorder.setOutputPath(Recorder::automaticallyGenerated());
        recorder.resetForNewRecording();
        ASSERT_TRUE(recorder.StartGettingStream());
        if (way == Way::Stop) {
            // In the third song, while its start is still held.
            ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() >= qint64(8.5 * rate); }, 30000));
            recorder.StopGettingStream(false);
        } else {
            ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }, 60000));
            ASSERT_EQ(stopped.size(), 1);
            EXPECT_EQ(stopped[0][0].value<Recorder::StopReason>(),
                      way == Way::Limit ? Recorder::StopReason::LimitReached : Recorder::StopReason::Refused);
        }
        ASSERT_GE(server.liveJoins.size(), 1);
        const qint64 join = server.liveJoins[0];
        QByteArray recorded = readFile(recorder.bufferFilePath());
        int files = 0;
        for (int i = 0; i < 4; ++i) {
            const QString name = folder + QStringLiteral("/Artist - Song %1.mp3").arg(i);
            if (QFileInfo::exists(name)) {
                recorded += readFile(name);
                ++files;
            }
        }
        EXPECT_GE(files, 2);
        EXPECT_EQ(recorded.size(), recorder.totalAudioBytes());
        if (way == Way::Limit)
            EXPECT_EQ(recorded.size(), qint64(9.3 * rate));
        if (way == Way::Reconnect) {
            EXPECT_GE(server.liveJoins.size(), 2);
            EXPECT_EQ(recorded.size(), songs.audio.size() - join);
        }
        EXPECT_TRUE(recorded == songs.audio.mid(join, recorded.size()));
    }
}

} // namespace
} // namespace plovet::test
