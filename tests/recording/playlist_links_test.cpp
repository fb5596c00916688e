// Addresses that are not the stream itself: playlist links whose first
// entry is dead, and answers that are no audio at all (a web page, a JSON
// document), which must never end up in a recording.

#include "fakehttpserver.h"
#include "recordertest.h"

#include <QSignalSpy>

using namespace plovet;
using namespace plovet::test;

namespace {

// Fixture pairing the inherited ICY `server`, which plays the station, with a plain HTTP server
// `http` that serves playlist files and non-audio answers pointing at that station.
class PlaylistLinks : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        // The HTTP server must listen before any test asks it for an address; a failed listen
        // stops the test here rather than later with addresses that lead nowhere.
        ASSERT_TRUE(http.listen());
        // With tags off, the output file should hold the audio bytes alone, so every case can
        // compare it with `audio` byte for byte.
        recorder.setWriteTags(false);
        // The station: a stream without icy-name that ends after its audio.
        ServerScript script;
        // The header has no icy-name and no icy-metaint, so the station name can only come from
        // the playlist (or stay "[Unknown]"), and the body carries no metadata blocks.
        script.header = "ICY 200 OK\r\ncontent-type:audio/mpeg\r\nicy-br:128\r\n\r\n";
        script.body = audio;
        // This one script answers every connection, so each case that reaches the station gets the
        // same audio.
        server.setScript(script);
    }

    // Records `address` until it ends; the reasons it stopped.
    QList<std::pair<Recorder::StopReason, QString>> record(const QString &address, const QString &output)
    {
        // Each call collects only its own stops, so a case sees only what its own recording
        // reported.
        QList<std::pair<Recorder::StopReason, QString>> stops;
        // The connection is kept because the lambda captures the local list by reference; it must
        // be cut before the list goes out of scope at the return.
        const auto c = QObject::connect(&recorder, &Recorder::stopped, &recorder,
                               [&](Recorder::StopReason reason, const QString &detail) { stops.append({reason, detail}); });
        recorder.setStreamAddress(address);
        recorder.setOutputPath(output);
        // Every case reuses the same recorder, so it is reset before each start.
        recorder.resetForNewRecording();
        // Only a recording that started is waited for, and for at most 30000 ms, so a hung
        // recording fails the test instead of blocking it.
        if (recorder.StartGettingStream())
            waitUntil([&] { return !recorder.isRunning(); }, 30000);
        // Without this, a later call's stop signal would append to a list that no longer exists.
        QObject::disconnect(c);
        return stops;
    }

    FakeHttpServer http;
    // 200000 bytes from seed 9, shared by every case, so one comparison proves the file holds the
    // station's audio and nothing else.
    const QByteArray audio = icy::audio(200000, 9);
};

} // namespace

TEST_F(PlaylistLinks, TheFirstEntryThatAnswersWithAudioIsRecorded)
{
    // A port with no listener, so the first entry of each playlist fails to connect and the
    // recorder must move on to a later entry.
    const QByteArray dead = QStringLiteral("http://127.0.0.1:%1/gone").arg(FakeIcyServer::unusedPort()).toUtf8();
    // An entry answering with an HTML page, which must be passed over like a dead one.
    const QByteArray page = http.address("/page").toUtf8();
    const QByteArray live = server.address("/live").toUtf8();
    http.serve("/page", "text/html", "<!DOCTYPE html><html><body>Listen live!</body></html>");
    // Each case gives the playlist's name, the Content-Type it is served with, its body, and the
    // station name expected once recording ends.
    struct Case {
        const char *name;
        QByteArray contentType;
        QByteArray body;
        const char *stationName;
    } cases[] = {
        {"listen.pls", "audio/x-scpls",
         "[playlist]\nNumberOfEntries=3\nFile1=" + dead + "\nTitle1=Dead Radio\nFile2=" + page
             + "\nFile3=" + live + "\nTitle3=(#1 - 3/3) Pls Radio\nLength3=-1\nVersion=2\n",
         "(#1 - 3/3) Pls Radio"},
        {"stream.m3u", "audio/x-mpegurl", "#EXTM3U\n#EXTINF:-1,Dead\n" + dead + "\n#EXTINF:-1,M3u Radio\n" + live + "\n",
         "M3u Radio"},
        {"plain.m3u", "text/plain", dead + "\r\n" + live + "\r\n", "[Unknown]"},
        {"radio.xspf", "application/xspf+xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
         "<title>Xspf Radio</title><trackList><track><location>" + dead + "</location></track>"
         "<track><location>" + live + "</location><title>Track</title></track></trackList></playlist>",
         "Xspf Radio"},
        {"radio.asx", "video/x-ms-asf",
         "<ASX version=\"3.0\"><Title>Asx Radio</Title><Entry><Ref href=\"" + dead + "\"/></Entry>"
         "<Entry><Ref HREF=\"" + live + "\"/></Entry></ASX>",
         "Asx Radio"},
        // Served as text/plain: the first bytes tell what it is.
        {"sniffed.pls", "text/plain", "[playlist]\nFile1=" + dead + "\nFile2=" + live + "\nTitle2=Sniffed\n", "Sniffed"},
    };
    for (const Case &c : cases) {
        http.serve(QStringLiteral("/") + c.name, c.contentType, c.body);
        // Comparing the count before and after shows the station was reached exactly once per
        // case, by the live entry alone.
        const int connections = server.connections;
        const QString output = path(QStringLiteral("%1.mp3").arg(c.name));
        const auto stops = record(http.address(QStringLiteral("/") + c.name), output);
        ASSERT_EQ(stops.size(), 1) << c.name;
        // ServerClosed is expected because the station's script ends once its audio is sent.
        EXPECT_EQ(stops.first().first, Recorder::StopReason::ServerClosed) << c.name << " " << stops.first().second.toStdString();
        EXPECT_EQ(server.connections, connections + 1) << c.name;
        // Equality with `audio` shows that nothing of the playlist text, the page or the dead
        // entry reached the file.
        EXPECT_TRUE(readFile(output) == audio) << c.name;
        // The name comes from the playlist title exactly as written, e.g. "(#1 - 3/3) Pls Radio"
        // keeps its prefix; the plain m3u names none, so "[Unknown]" is expected.
        EXPECT_EQ(recorder.station().name.toStdString(), c.stationName) << c.name;
    }
}

TEST_F(PlaylistLinks, AnAnswerThatIsNoAudioIsRefusedAndLeavesNoFile)
{
    // Each case gives a path, the Content-Type served, the body, and the exact stop detail
    // expected.
    struct Case {
        const char *name;
        QByteArray contentType;
        QByteArray body;
        const char *reason;
    } cases[] = {
        {"page", "text/html; charset=utf-8", "<!doctype html><html><body>Our radio</body></html>",
         "The address is a web page, not a stream"},
        {"sniffed-page", "text/plain", "\n<!DOCTYPE html>\n<html><body>Our radio</body></html>",
         "The address is a web page, not a stream"},
        {"json", "application/json", "{\"stations\": []}", "The address is not an audio stream (Content-Type application/json)"},
        {"empty-playlist", "audio/x-scpls", "[playlist]\nNumberOfEntries=0\n", "The playlist names no stream"},
    };
    for (const Case &c : cases) {
        http.serve(QStringLiteral("/") + c.name, c.contentType, c.body);
        const QString output = path(QStringLiteral("%1.mp3").arg(c.name));
        const auto stops = record(http.address(QStringLiteral("/") + c.name), output);
        ASSERT_EQ(stops.size(), 1) << c.name;
        // Every case ends as NotAStream, including a well-formed playlist that lists no entry.
        EXPECT_EQ(stops.first().first, Recorder::StopReason::NotAStream) << c.name;
        EXPECT_EQ(stops.first().second.toStdString(), c.reason) << c.name;
        // A refused address must not leave even an empty output file behind.
        EXPECT_FALSE(QFileInfo::exists(output)) << c.name;
        // hasStreamed stays false because no audio was ever received.
        EXPECT_FALSE(recorder.hasStreamed()) << c.name;
    }
}

TEST_F(PlaylistLinks, AStationThatTurnsIntoAWebPageIsTriedAgainWithGrowingPauses)
{
    // The stream plays, then the address answers with a page: each answer
    // is a failed attempt, so the pauses grow and the give-up time ends it.
    recorder.setReconnect(true, 1);
    // The give-up value of 1 set above ends the retries; the pauses 50 + 100 + 200 ms already fit
    // three attempts inside that time.
    recorder.setReconnectPauses({50, 100, 200, 400});
    bool streamed = false;
    // The first request gets audio; std::exchange flips `streamed` on that first call, so every
    // later request gets the maintenance page.
    http.serve("/station", [&] {
        if (!std::exchange(streamed, true))
            return HttpAnswer{200, "audio/mpeg", audio, {}};
        return HttpAnswer{200, "text/html", "<html><body>Maintenance</body></html>", {}};
    });
    QList<int> attempts;
    QObject::connect(&recorder, &Recorder::reconnecting, &recorder, [&](int attempt) { attempts.append(attempt); });
    const auto stops = record(http.address("/station"), path("station.mp3"));
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops.first().first, Recorder::StopReason::NotAStream);
    // Attempt numbers must run 1, 2, 3… without starting over, since no audio flows between page
    // answers.
    ASSERT_GE(attempts.size(), 3);
    for (int i = 0; i < attempts.size(); ++i)
        EXPECT_EQ(attempts.at(i), i + 1);
    // The first answer's audio stays in the file; the page answers add nothing to it.
    EXPECT_TRUE(readFile(path("station.mp3")) == audio);
}
