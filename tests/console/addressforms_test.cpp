// plovet-record given what stations publish besides the stream itself: a
// playlist link is followed, an HLS playlist recorded, and an answer that is
// not audio ends the run with 1 and no file.

#include "fakehttpserver.h"
#include "fakeicyserver.h"
#include "testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet::test;

namespace {

class AddressForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(http.listen());
        ASSERT_TRUE(station.listen());
    }

    void TearDown() override
    {
        // A run that timed out leaves the program running; it is killed so it does not outlive the
        // fixture and its temporary folder.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            waitUntil([&] { return process.state() == QProcess::NotRunning; });
        }
    }

    // Returns the program's exit code, or -3 if it did not start within 10 s, -1 if it ran past 60
    // s, and -2 if it crashed.
    int run(const QStringList &arguments)
    {
        // The program is found through PLOVET_PROGRAM_DIR.
        process.start(QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("plovet-record"), arguments);
        if (!process.waitForStarted(10000))
            return -3;
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000))
            return -1;
        // Both outputs are read only after the exit, so they are complete.
        err = process.readAllStandardError();
        out = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FakeHttpServer http;
    FakeIcyServer station;
    QProcess process;
    QByteArray out;
    QByteArray err;
};

} // namespace

// A web page and a JSON status page must each end the run with 1, a message saying why, and
// nothing written.
TEST_F(AddressForms, AnAnswerThatIsNotAudioEndsWithOneAndLeavesNoFile)
{
    struct Case {
        const char *path;
        QByteArray contentType;
        QByteArray body;
        const char *words;
    } cases[] = {
        {"/", "text/html", "<!DOCTYPE html><html><head><title>Radio</title></head><body></body></html>",
         "web page, not a stream"},
        {"/status-json.xsl", "application/json", "{\"icestats\":{}}", "not an audio stream (Content-Type application/json)"},
    };
    for (const Case &c : cases) {
        http.serve(c.path, c.contentType, c.body);
        const QString output = file("refused.mp3");
        EXPECT_EQ(run({http.address(c.path), "-o", output}), 1) << c.path;
        EXPECT_TRUE(err.contains(c.words)) << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output)) << c.path;
        // Stronger than the check above it: no file of any name, such as a partial one, is left in
        // the folder.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << c.path;
    }
}

TEST_F(AddressForms, APlaylistLinkRecordsItsFirstLiveEntry)
{
    ServerScript script;
    script.header = icy::header(0, "Pls Radio");
    script.body = icy::audio(100000, 4);
    station.setScript(script);
    // The first entry points at a path the web server does not serve, the second at the live
    // station.
    http.serve("/listen.pls", "audio/x-scpls",
               "[playlist]\nFile1=" + http.address("/gone").toUtf8() + "\nFile2=" + station.address("/live").toUtf8()
                   + "\nNumberOfEntries=2\n");
    const QString output = file("pls.mp3");
    EXPECT_EQ(run({http.address("/listen.pls"), "-o", output, "--no-reconnect", "--no-tags"}), 0) << err.toStdString();
    // With tags off nothing is put before the audio, so the file must equal the station's body
    // byte for byte.
    EXPECT_TRUE(readFile(output) == script.body);
    // The dead entry is tried exactly once before the next one is taken.
    EXPECT_EQ(http.count("/gone"), 1);
}

TEST_F(AddressForms, AnHlsStationIsRecordedAndItsVariantCapped)
{
    // Two segments of MPEG audio in MPEG-TS per variant, made by ffmpeg.
    for (const char *name : {"a", "b"}) {
        QProcess ffmpeg;
        // One second of sine tone encoded to 64 kbit/s MP3 in MPEG-TS; ffmpeg must be on the PATH.
        ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1", "-c:a",
                                "libmp3lame", "-b:a", "64k", "-f", "mpegts", file(QStringLiteral("%1.ts").arg(name))});
        ASSERT_TRUE(ffmpeg.waitForFinished(60000));
        ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
        http.serve(QStringLiteral("/%1.ts").arg(name), "video/mp2t", readFile(file(QStringLiteral("%1.ts").arg(name))));
    }
    // The ENDLIST tag marks the media playlist complete, so the recording can end after two
    // segments.
    const QByteArray media = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\na.ts\n#EXTINF:1,\nb.ts\n#EXT-X-ENDLIST\n";
    http.serve("/low.m3u8", "application/vnd.apple.mpegurl", media);
    // Two variants, 320000 and 64000; high.m3u8 is never served.
    http.serve("/master.m3u8", "application/vnd.apple.mpegurl",
               "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=320000\nhigh.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=64000\nlow.m3u8\n");
    const QString output = file("hls.mp3");
    // With a cap of 100 only the 64000 variant is expected; the higher one is never even fetched.
    EXPECT_EQ(run({http.address("/master.m3u8"), "-o", output, "--no-reconnect", "--hls-bandwidth", "100"}), 0)
        << err.toStdString();
    EXPECT_EQ(http.count("/high.m3u8"), 0);
    EXPECT_EQ(http.count("/a.ts"), 1);
    EXPECT_EQ(http.count("/b.ts"), 1);
    // Decoding the whole output to nothing must print no error.
    QProcess decode;
    decode.start("ffmpeg", {"-nostdin", "-v", "error", "-i", output, "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForFinished(60000));
    EXPECT_EQ(decode.readAllStandardError().toStdString(), "");
    // Two seconds at 64 kbit/s are about 16000 bytes, so more than 12000 shows both segments went
    // in.
    EXPECT_GT(QFileInfo(output).size(), 12000);
}
