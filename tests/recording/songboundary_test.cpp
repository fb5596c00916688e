#include "madesongs.h"
#include "recorder.h"
#include "songboundary.h"

#include "fakeicyserver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plovet::test {
namespace {

using Found = SongBoundary::Found;

struct Case {
    const char *name;
    QString codec;
    int kbits;
    bool silentEnds;
    std::vector<double> lengths; // the change, if any, at the end of the first
    Found expected;
    double block = 3.45; // when the title came
};

// The byte offset of the frame playing at `seconds` of the input.
qsizetype offsetAt(const MadeSongs &songs, double seconds)
{
    const auto frame = static_cast<size_t>((seconds * songs.sampleRate + songs.delay) / songs.samplesPerFrame);
    return songs.frames.at(std::min(frame, songs.frames.size() - 1));
}

TEST(SongBoundaryTest, FindsTheChangeBetweenThePreviousMetadataPointAndTheBlock)
{
    if (ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const std::vector<Case> cases = {
        {"hard cut, MP3 128", "mp3", 128, false, {3.0, 3.0}, Found::SpectralChange},
        {"hard cut, MP3 64", "mp3", 64, false, {3.0, 3.0}, Found::SpectralChange},
        {"ending in silence, MP3 128", "mp3", 128, true, {3.0, 3.0}, Found::Silence},
        {"ending in silence, MP3 64", "mp3", 64, true, {3.0, 3.0}, Found::Silence},
        {"hard cut, AAC 64", "aac", 64, false, {3.0, 3.0}, Found::SpectralChange},
        {"ending in silence, AAC 96", "aac", 96, true, {3.0, 3.0}, Found::Silence},
        {"no change", "mp3", 128, false, {6.0}, Found::MetadataPoint},
        // The title a little before its song, after a second and a half of
        // silence: nothing but silence up to the block, the new song's
        // loudness only after it.
        {"title just before the song, ending in silence, MP3 128", "mp3", 128, true, {3.0, 3.0}, Found::Silence,
         2.95},
        {"title just before the song, ending in silence, MP3 64", "mp3", 64, true, {3.0, 3.0}, Found::Silence, 2.95},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const MadeSongs songs = makeSongs(dir.path(), c.lengths, c.silentEnds, c.kbits, c.codec, &error);
        ASSERT_FALSE(songs.audio.isEmpty()) << error.toStdString();
        // The title came one interval (1 s) after the point before it; the
        // window reaches 0.2 s before that point and as far past the block
        // as the recorder decodes.
        const qsizetype from = offsetAt(songs, c.block - 1.2);
        const qsizetype to = offsetAt(songs, c.block + Recorder::BoundaryLookAfterSeconds);
        const qsizetype point = offsetAt(songs, c.block - 1.0) - from;
        const auto cut = SongBoundary::find(QByteArrayView(songs.audio).sliced(from, to - from),
                                            c.codec == "mp3" ? AudioFormat::Mpeg : AudioFormat::Aac,
                                            offsetAt(songs, c.block - 1.1) - from, point, offsetAt(songs, c.block) - from);
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(int(cut->found), int(c.expected));
        const qsizetype frame = songs.frameAt(from + cut->offset);
        ASSERT_GE(frame, 0) << "not a frame start";
        if (c.expected == Found::MetadataPoint) {
            EXPECT_LE(std::abs(cut->offset - point), songs.audio.size() / songs.frames.size() * 3);
        } else {
            const double late = songs.cutError(frame, 1);
            EXPECT_LE(std::abs(late), SongBoundary::CleanFrameReach + 0.03) << late << " s";
        }
    }
}

// Decoding starts a few frames before the earliest cut, wherever the audio
// handed over begins: seconds of it in front (a connect burst) change
// nothing, at either bit rate and for songs ending in silence too.
TEST(SongBoundaryTest, AudioBeforeTheWindowChangesNothing)
{
    if (ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    struct Form {
        int kbits;
        bool silentEnds;
    };
    for (const Form form : {Form{128, false}, Form{64, false}, Form{128, true}}) {
        SCOPED_TRACE(form.kbits);
        SCOPED_TRACE(form.silentEnds);
        QString error;
        const MadeSongs songs = makeSongs(dir.path(), {6.0, 3.0}, form.silentEnds, form.kbits, "mp3", &error);
        ASSERT_FALSE(songs.audio.isEmpty()) << error.toStdString();
        const qsizetype earliest = offsetAt(songs, 5.35);
        const qsizetype point = offsetAt(songs, 5.45);
        const qsizetype block = offsetAt(songs, 6.45);
        const qsizetype to = offsetAt(songs, 6.45 + Recorder::BoundaryLookAfterSeconds);
        std::vector<qsizetype> cuts;
        for (const double from : {5.35 - Recorder::DecoderStartSeconds, 1.0, 0.0}) {
            const qsizetype start = from > 0 ? offsetAt(songs, from) : 0;
            const auto cut = SongBoundary::find(QByteArrayView(songs.audio).sliced(start, to - start), AudioFormat::Mpeg,
                                                earliest - start, point - start, block - start);
            ASSERT_TRUE(cut.has_value());
            EXPECT_NE(int(cut->found), int(Found::MetadataPoint));
            cuts.push_back(start + cut->offset);
        }
        EXPECT_EQ(cuts[1], cuts[0]);
        EXPECT_EQ(cuts[2], cuts[0]);
        const qsizetype frame = songs.frameAt(cuts[0]);
        ASSERT_GE(frame, 0) << "not a frame start";
        EXPECT_LE(std::abs(songs.cutError(frame, 1)), SongBoundary::CleanFrameReach + 0.03);
    }
}

TEST(SongBoundaryTest, AudioThatDoesNotDecodeIsLeftToTheCaller)
{
    const QByteArray noise = icy::audio(64000, 5);
    EXPECT_FALSE(SongBoundary::find(noise, AudioFormat::Mpeg, 10000, 20000, 40000).has_value());
    EXPECT_FALSE(SongBoundary::find(noise, AudioFormat::Aac, 10000, 20000, 40000).has_value());
}

TEST(SongBoundaryTest, OnlyMpegAndAacAreDecoded)
{
    if (ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    QString error;
    const MadeSongs songs = makeSongs(dir.path(), {2.0, 2.0}, false, 128, "mp3", &error);
    ASSERT_FALSE(songs.audio.isEmpty()) << error.toStdString();
    EXPECT_TRUE(SongBoundary::find(songs.audio, AudioFormat::Mpeg, 20000, 24000, 40000).has_value());
    EXPECT_FALSE(SongBoundary::find(songs.audio, AudioFormat::Ogg, 20000, 24000, 40000).has_value());
}

} // namespace
} // namespace plovet::test
