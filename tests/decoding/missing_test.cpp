// Without the decoder module nothing is decoded, and nothing else changes:
// song files are cut at the title, the user is told once why, and
// listening says why it cannot play.

#include "decodermodule.h"
#include "fakeaudiooutput.h"
#include "listener.h"
#include "madesongs.h"
#include "recordertest.h"
#include "songboundary.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace plovet::test {
namespace {

TEST(DecoderModuleTest, AMissingModuleIsToldAndNothingDecodes)
{
    EXPECT_EQ(DecoderModule::decoders(), nullptr);
    EXPECT_TRUE(DecoderModule::unavailableReason().contains("plovet-decoders.so"));
    EXPECT_TRUE(DecoderModule::unavailableReason().contains("not installed"));

    StreamDecoder decoder(StreamDecoder::Codec::Mp3);
    EXPECT_EQ(decoder.errorString(), DecoderModule::unavailableReason());
    QByteArray pcm;
    decoder.decode("\xff\xfb\x90\x00", 4, pcm);
    EXPECT_TRUE(pcm.isEmpty());
}

class MissingModuleRecordingTest : public RecorderFixture {};

TEST_F(MissingModuleRecordingTest, SongsAreCutAtTheTitleAndListeningSaysWhy)
{
    if (ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QString error;
    const MadeSongs songs = makeSongs(dir.path(), {4.0, 4.0, 4.0}, false, 128, "mp3", &error);
    ASSERT_FALSE(songs.audio.isEmpty()) << error.toStdString();
    // The audio above would let the song change be found: here it is not.
    EXPECT_FALSE(SongBoundary::find(songs.audio, AudioFormat::Mpeg, 20000, 24000, 40000).has_value());

    std::map<qint64, QByteArray> titles;
    for (size_t i = 0; i < 3; ++i)
        titles[songs.frames.at(static_cast<size_t>(songs.startFrame(i)))] = "Artist - Song " + QByteArray::number(int(i));
    server.setBroadcast(songs.audio, titles, 16000 * 16, 65536);
    ServerScript live;
    live.header = icy::header(16000);
    live.live = true;
    live.endlessMetaInterval = 16000;
    live.pauseMs = 5;
    server.setScript(live);
    recorder.setMinimumSongSeconds(Recorder::DefaultMinimumSongSeconds);
    recorder.setMakeANewFileForEachSong(true);
    recorder.setWriteTags(false);
    const QString folder = path(QStringLiteral("songs"));
    recorder.setLocationForOutputFiles(folder);

    auto output = std::make_unique<FakeAudioOutput>();
    Listener listener(std::move(output));
    listener.follow(recorder);
    QSignalSpy failed(&listener, &Listener::failed);
    QSignalSpy warnings(&recorder, &Recorder::warning);
    listener.setContentType(QStringLiteral("audio/mpeg"));
    EXPECT_TRUE(listener.start().isEmpty());
    ASSERT_TRUE(recordUntilEnd(Recorder::automaticallyGenerated()));

    // Listening ended with the reason; the recording went on.
    ASSERT_GE(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(), DecoderModule::unavailableReason());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0][0].toString().contains("cut where the titles come"));

    // Each later song's file begins at the first frame after its title
    // came, and the files laid end to end are the stream.
    ASSERT_EQ(server.liveJoins.size(), 1);
    const qint64 join = server.liveJoins[0];
    QByteArray recorded = readFile(recorder.bufferFilePath());
    for (int i = 0; i < 3; ++i) {
        const QString name = folder + QStringLiteral("/Artist - Song %1.mp3").arg(i);
        ASSERT_TRUE(QFileInfo::exists(name)) << name.toStdString();
        const qint64 start = join + recorded.size();
        if (i > 0) {
            const qsizetype frame = songs.frameAt(start);
            ASSERT_GE(frame, 0);
            // Late by up to one interval (a second at 128 kbit/s), never early.
            const double late = songs.cutError(frame, size_t(i));
            EXPECT_GE(late, -0.03);
            EXPECT_LE(late, 1.1);
        }
        recorded += readFile(name);
    }
    EXPECT_TRUE(recorded == songs.audio.mid(join));
}

} // namespace
} // namespace plovet::test
