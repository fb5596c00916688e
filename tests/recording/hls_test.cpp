// HLS stations recorded by the Recorder from a local HTTP server: segments
// made by ffmpeg at test time, a live playlist whose window slides as the
// reloads come, encryption, fragmented MP4 and song titles in ID3 tags.

#include "fakehttpserver.h"
#include "recordertest.h"

#include <QDir>
#include <QProcess>

using namespace plovet;
using namespace plovet::test;

namespace {

// Runs ffmpeg to its end; its error output, or a note that it failed.
QString ffmpeg(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-v", "error", "-y"} + arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("ffmpeg did not finish");
    if (output)
        *output = process.readAllStandardOutput();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + errors;
    return errors;
}

// What ffmpeg says when it decodes the file: empty for a clean file.
QString decodeErrors(const QString &path)
{
    return ffmpeg({"-i", path, "-f", "null", "-"});
}

// An ID3v2.4 tag naming a song (TPE1, TIT2; UTF-8 text).
QByteArray id3Tag(const QByteArray &artist, const QByteArray &title)
{
    auto frame = [](const char *id, const QByteArray &text) {
        const QByteArray body = '\x03' + text;
        QByteArray f(id);
        const int n = int(body.size());
        f += char((n >> 21) & 0x7f);
        f += char((n >> 14) & 0x7f);
        f += char((n >> 7) & 0x7f);
        f += char(n & 0x7f);
        f += QByteArray(2, '\0');
        return f + body;
    };
    const QByteArray frames = frame("TPE1", artist) + frame("TIT2", title);
    QByteArray tag("ID3\x04\x00\x00", 6);
    const int n = int(frames.size());
    tag += char((n >> 21) & 0x7f);
    tag += char((n >> 14) & 0x7f);
    tag += char((n >> 7) & 0x7f);
    tag += char(n & 0x7f);
    return tag + frames;
}

class HlsRecording : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        ASSERT_TRUE(http.listen());
        recorder.setWriteTags(false); // the files hold the audio alone, to compare
    }

    // A six-second tone cut into half-second AAC segments in MPEG-TS, and
    // each segment's audio as ADTS (what the recording must hold).
    void makeSegments(const QString &folder, const QStringList &hlsOptions = {},
                      const QString &segmentName = QStringLiteral("seg%d.ts"))
    {
        QDir().mkpath(path(folder));
        const QString errors = ffmpeg(QStringList{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=6",
                                                  "-c:a", "aac", "-b:a", "64k", "-f", "hls", "-hls_time", "0.5",
                                                  "-hls_list_size", "0"}
                                      + hlsOptions
                                      + QStringList{"-hls_segment_filename", path(folder + "/" + segmentName),
                                                    path(folder + "/full.m3u8")});
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    }

    void loadTransportSegments(const QString &folder)
    {
        // ffmpeg takes each segment's audio out as ADTS; the runs go side by side.
        std::vector<std::unique_ptr<QProcess>> runs;
        QStringList outputs;
        for (int i = 0;; ++i) {
            const QString ts = path(QStringLiteral("%1/seg%2.ts").arg(folder).arg(i));
            if (!QFileInfo::exists(ts))
                break;
            segments.append(readFile(ts));
            outputs.append(path(QStringLiteral("%1/seg%2.aac").arg(folder).arg(i)));
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-y", "-i", ts, "-c", "copy", "-f",
                                                          "adts", outputs.back()});
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            ASSERT_TRUE(runs[i]->waitForFinished(60000));
            ASSERT_EQ(runs[i]->exitCode(), 0) << runs[i]->readAllStandardError().toStdString();
            audio.append(readFile(outputs.at(qsizetype(i))));
        }
        ASSERT_GE(segments.size(), 10);
    }

    // Every file of the folder under /prefix/.
    void serveFolder(const QString &folder, const QString &prefix)
    {
        for (const QFileInfo &file : QDir(path(folder)).entryInfoList(QDir::Files)) {
            const QByteArray type = file.suffix() == "m3u8" ? "application/vnd.apple.mpegurl" : "application/octet-stream";
            http.serve(prefix + file.fileName(), type, readFile(file.filePath()));
        }
    }

    bool record(const QString &address, const QString &output)
    {
        recorder.setStreamAddress(address);
        recorder.setOutputPath(output);
        recorder.resetForNewRecording();
        QObject::connect(&recorder, &Recorder::stopped, &recorder,
                [this](Recorder::StopReason reason, const QString &detail) { stops.append({reason, detail}); });
        QObject::connect(&recorder, &Recorder::titleChanged, &recorder, [this] { titles.append(recorder.titles().current); });
        if (!recorder.StartGettingStream())
            return false;
        return waitUntil([&] { return !recorder.isRunning(); }, 60000);
    }

    QByteArray audioOf(std::initializer_list<int> indexes) const
    {
        QByteArray bytes;
        for (int i : indexes)
            bytes += audio.at(i);
        return bytes;
    }

    FakeHttpServer http;
    QList<QByteArray> segments; // MPEG-TS
    QList<QByteArray> audio;    // the same segments' audio as ADTS
    QList<std::pair<Recorder::StopReason, QString>> stops;
    QStringList titles;
};

// A media playlist of segments first..last (target duration 1 s).
QByteArray mediaPlaylist(int first, int last, bool ended = false, const QByteArray &extension = "ts")
{
    QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:"
                      + QByteArray::number(first) + "\n";
    for (int i = first; i <= last; ++i)
        text += "#EXTINF:0.5,\nseg" + QByteArray::number(i) + "." + extension + "\n";
    if (ended)
        text += "#EXT-X-ENDLIST\n";
    return text;
}

} // namespace

TEST_F(HlsRecording, ALiveStreamHoldsEverySegmentOnceInOrder)
{
    makeSegments("live");
    loadTransportSegments("live");
    for (int i = 0; i < segments.size(); ++i)
        http.serve(QStringLiteral("/hls/seg%1.ts").arg(i), "video/mp2t", segments.at(i));
    // Each reload of the playlist shows the window as the station moved on:
    // nothing new, one segment, a failed reload, three segments, a jump of
    // the media sequence (8 and 9 were gone before they could be fetched),
    // and the end.
    struct Window {
        int first, last;
        bool fails, ended;
    };
    const QList<Window> windows = {{0, 2, false, false},  {0, 2, false, false}, {1, 3, false, false},
                                   {0, 0, true, false},   {2, 6, false, false}, {5, 7, false, false},
                                   {10, 11, false, false}, {10, 11, false, true}};
    int reloads = 0;
    http.serve("/hls/live.m3u8", [&] {
        const Window w = windows.at(std::min<qsizetype>(reloads++, windows.size() - 1));
        if (w.fails)
            return HttpAnswer{500, "text/plain", "busy", {}};
        return HttpAnswer{200, "application/vnd.apple.mpegurl", mediaPlaylist(w.first, w.last, w.ended), {}};
    });
    // The station's master playlist names a low and a high variant.
    http.serve("/hls/master.m3u8", "application/vnd.apple.mpegurl",
               "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=32000,CODECS=\"mp4a.40.2\"\nlow.m3u8\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.2\"\nlive.m3u8\n");

    const QString output = path("live.aac");
    ASSERT_TRUE(record(http.address("/hls/master.m3u8"), output));
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops.first().first, Recorder::StopReason::ServerClosed) << stops.first().second.toStdString();
    EXPECT_EQ(http.count("/hls/low.m3u8"), 0);
    EXPECT_GE(reloads, int(windows.size()));
    for (int i = 0; i < segments.size(); ++i)
        EXPECT_EQ(http.count(QStringLiteral("/hls/seg%1.ts").arg(i)), (i <= 7 || i == 10 || i == 11) ? 1 : 0) << i;
    const QByteArray recorded = readFile(output);
    EXPECT_TRUE(recorded == audioOf({0, 1, 2, 3, 4, 5, 6, 7, 10, 11}))
        << recorded.size() << " bytes recorded, " << audioOf({0, 1, 2, 3, 4, 5, 6, 7, 10, 11}).size() << " expected";
    EXPECT_EQ(decodeErrors(output).toStdString(), "");
    EXPECT_EQ(recorder.station().contentType.toStdString(), "audio/aac");
}

TEST_F(HlsRecording, TheBandwidthCapChoosesTheVariant)
{
    makeSegments("cap");
    loadTransportSegments("cap");
    for (int i = 0; i < segments.size(); ++i)
        http.serve(QStringLiteral("/seg%1.ts").arg(i), "video/mp2t", segments.at(i));
    http.serve("/high.m3u8", "application/vnd.apple.mpegurl", mediaPlaylist(0, 1, true));
    http.serve("/low.m3u8", "application/vnd.apple.mpegurl", mediaPlaylist(2, 3, true));
    http.serve("/master.m3u8", "application/vnd.apple.mpegurl",
               "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=128000\nhigh.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=48000\nlow.m3u8\n");
    recorder.capture().setHlsMaxBandwidth(64000);
    ASSERT_TRUE(record(http.address("/master.m3u8"), path("cap.aac")));
    EXPECT_EQ(http.count("/high.m3u8"), 0);
    EXPECT_TRUE(readFile(path("cap.aac")) == audioOf({2, 3}));
}

TEST_F(HlsRecording, AnAes128StreamIsDecrypted)
{
    // The same tone twice: plain, and encrypted with a key whose IV is the
    // media sequence number (the key info names no IV).
    makeSegments("plain");
    loadTransportSegments("plain");
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    ASSERT_TRUE(writeFile(path("key.bin"), key));
    ASSERT_TRUE(writeFile(path("keyinfo"), "key.bin\n" + path("key.bin").toUtf8() + "\n"));
    makeSegments("enc", {"-hls_key_info_file", path("keyinfo")});
    ASSERT_TRUE(readFile(path("enc/full.m3u8")).contains("METHOD=AES-128"));
    ASSERT_FALSE(readFile(path("enc/seg0.ts")) == segments.first());
    serveFolder("enc", "/enc/");
    http.serve("/enc/key.bin", "application/octet-stream", key);

    const QString output = path("decrypted.aac");
    ASSERT_TRUE(record(http.address("/enc/full.m3u8"), output));
    QByteArray expected;
    for (const QByteArray &a : std::as_const(audio))
        expected += a;
    EXPECT_TRUE(readFile(output) == expected) << readFile(output).size() << " bytes, " << expected.size() << " expected";
    EXPECT_EQ(decodeErrors(output).toStdString(), "");
    EXPECT_EQ(http.count("/enc/key.bin"), 1);
}

TEST_F(HlsRecording, SampleAesIsRefusedAndLeavesNoFile)
{
    http.serve("/sa.m3u8", "application/vnd.apple.mpegurl",
               "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"k\"\n#EXTINF:1,\na.ts\n#EXT-X-ENDLIST\n");
    const QString output = path("sa.aac");
    ASSERT_FALSE(record(http.address("/sa.m3u8"), output) && QFileInfo::exists(output));
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops.first().first, Recorder::StopReason::NotAStream);
    EXPECT_TRUE(stops.first().second.contains("SAMPLE-AES")) << stops.first().second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_EQ(http.count("/a.ts"), 0);
}

TEST_F(HlsRecording, FragmentedMp4IsTheInitSectionAndTheFragments)
{
    makeSegments("fmp4", {"-hls_segment_type", "fmp4", "-hls_fmp4_init_filename", "init.mp4"}, "seg%d.m4s");
    const QByteArray playlist = readFile(path("fmp4/full.m3u8"));
    ASSERT_TRUE(playlist.contains("#EXT-X-MAP")) << playlist.toStdString();
    serveFolder("fmp4", "/f/");
    QByteArray expected = readFile(path("fmp4/init.mp4"));
    for (int i = 0; QFileInfo::exists(path(QStringLiteral("fmp4/seg%1.m4s").arg(i))); ++i)
        expected += readFile(path(QStringLiteral("fmp4/seg%1.m4s").arg(i)));

    const QString output = path("fragments.m4a");
    ASSERT_TRUE(record(http.address("/f/full.m3u8"), output));
    EXPECT_TRUE(readFile(output) == expected) << readFile(output).size() << " bytes, " << expected.size() << " expected";
    EXPECT_EQ(decodeErrors(output).toStdString(), "");
    EXPECT_EQ(recorder.station().contentType.toStdString(), "audio/mp4");
}

TEST_F(HlsRecording, Id3TitlesMakeAFileForEachSong)
{
    // Packed audio: each segment is ADTS behind an ID3 tag naming its song.
    makeSegments("packed");
    loadTransportSegments("packed");
    const QList<std::pair<QByteArray, QByteArray>> songs = {{"Artist A", "One"}, {"Artist B", "Two"}, {"Artist C", "Three"}};
    for (int i = 0; i < 12; ++i) {
        const auto &song = songs.at(i / 4);
        http.serve(QStringLiteral("/p/seg%1.aac").arg(i), "audio/aac", id3Tag(song.first, song.second) + audio.at(i));
    }
    http.serve("/p/list.m3u8", "application/vnd.apple.mpegurl", mediaPlaylist(0, 11, true, "aac"));
    recorder.setMakeANewFileForEachSong(true);
    recorder.setSkipPartialFirstSong(false);
    recorder.setLocationForOutputFiles(path("songs"));

    ASSERT_TRUE(record(http.address("/p/list.m3u8"), Recorder::automaticallyGenerated()));
    EXPECT_EQ(titles.filter(" - ").join('|').toStdString(), "Artist A - One|Artist B - Two|Artist C - Three");
    const QStringList files = QDir(path("songs")).entryList(QDir::Files, QDir::Name);
    ASSERT_TRUE(files.contains("Artist B - Two.aac")) << files.join(", ").toStdString();
    // The middle song begins and ends where its segments do.
    EXPECT_TRUE(readFile(path("songs/Artist B - Two.aac")) == audioOf({4, 5, 6, 7}));
    for (const QString &file : files)
        EXPECT_EQ(decodeErrors(path("songs/" + file)).toStdString(), "") << file.toStdString();
}

TEST_F(HlsRecording, ADroppedConnectionGoesOnAfterTheLastSegmentRecorded)
{
    makeSegments("drop");
    loadTransportSegments("drop");
    // Segment 4 fails once: the capture ends as a broken stream, the
    // recorder connects again and the playlist's sequence numbers say where
    // the recording goes on.
    int segment4 = 0;
    for (int i = 0; i < segments.size(); ++i) {
        http.serve(QStringLiteral("/d/seg%1.ts").arg(i), [this, i, &segment4] {
            if (i == 4 && segment4++ == 0)
                return HttpAnswer{503, "text/plain", "later", {}};
            return HttpAnswer{200, "video/mp2t", segments.at(i), {}};
        });
    }
    const QList<std::pair<int, int>> windows = {{0, 2}, {1, 4}, {3, 6}, {5, 8}};
    int reloads = 0;
    http.serve("/d/live.m3u8", [&] {
        const qsizetype n = reloads++;
        const auto w = windows.at(std::min(n, windows.size() - 1));
        return HttpAnswer{200, "application/vnd.apple.mpegurl", mediaPlaylist(w.first, w.second, n >= windows.size() - 1), {}};
    });
    recorder.setReconnect(true, 30);
    recorder.setReconnectPauses({200});
    QList<int> attempts;
    QObject::connect(&recorder, &Recorder::reconnecting, &recorder, [&](int attempt) { attempts.append(attempt); });

    // The recording is stopped once the last segment is in: an ended
    // playlist would otherwise be tried again until the give-up time.
    const QString output = path("drop.aac");
    recorder.setStreamAddress(http.address("/d/live.m3u8"));
    recorder.setOutputPath(output);
    recorder.resetForNewRecording();
    ASSERT_TRUE(recorder.StartGettingStream());
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() >= audioOf({0, 1, 2, 3, 4, 5, 6, 7, 8}).size(); }, 30000));
    recorder.StopGettingStream(false);
    EXPECT_EQ(attempts.value(0), 1);
    EXPECT_EQ(segment4, 2);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(http.count(QStringLiteral("/d/seg%1.ts").arg(i)), i == 4 ? 2 : 1) << i;
    EXPECT_TRUE(readFile(output) == audioOf({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(decodeErrors(output).toStdString(), "");
}
