// A recording that loses its stream connects again and goes on in the same
// file, against a real ICY server on 127.0.0.1 that drops its connections.

#include "recordertest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

using Reason = Recorder::StopReason;

// Builds a station script: metaint 8192, `audio` interleaved with metadata blocks and sent in
// 5000-byte packets; `close` false leaves the connection open and silent once the body is sent,
// and a non-empty `title` goes in as the block keyed 0.
ServerScript streaming(const QByteArray &audio, bool close = true, const QByteArray &title = {})
{
    ServerScript s;
    s.header = icy::header(8192);
    s.body = title.isEmpty() ? icy::interleave(audio, 8192) : icy::interleave(audio, 8192, {{0, icy::titleBlock(title)}});
    s.packets = {5000};
    s.closeWhenDone = close;
    return s;
}

// Builds an answer with the given status line and a small HTML body and no audio, for refusals and
// server errors.
ServerScript answering(const QByteArray &statusLine)
{
    ServerScript s;
    s.header = statusLine + "\r\nContent-Type: text/html\r\n\r\n";
    s.body = "<html>no</html>";
    return s;
}

// Builds a 302 answer with only a Location header, so the recorder must follow it with a new
// connection.
ServerScript redirecting(const QByteArray &location)
{
    ServerScript s;
    s.header = "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\n\r\n";
    return s;
}

// Reconnecting is on with a give-up value of 600 and a single 20 ms pause, so retries in these
// tests come quickly.
class ReconnectTest : public RecorderFixture {
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        recorder.setReconnect(true, 600);
        recorder.setReconnectPauses({20});
    }

    // Starts a recording of `streamPath` on the fixture's server into `output`, returning whether
    // StartGettingStream started.
    bool start(const QString &output, const QString &streamPath = QStringLiteral("/live"))
    {
        recorder.setStreamAddress(server.address(streamPath));
        recorder.setOutputPath(output);
        recorder.resetForNewRecording();
        return recorder.StartGettingStream();
    }
};

} // namespace

TEST_F(ReconnectTest, AStreamThatDropsTwiceIsRecordedIntoOneFile)
{
    // Every connection is redirected first; the next one starts again from
    // the address that was given.
    const QByteArray a = icy::audio(5 * 8192 + 77, 1), b = icy::audio(3 * 8192 + 5, 2), c = icy::audio(4 * 8192, 3);
    // The scripts answer one connection each, in order; as a redirect precedes each stream, a
    // reconnect requests /live again rather than the /moved address it was redirected to. The last
    // stream stays open so the recorder is still running for the checks.
    server.setScripts({redirecting("/moved"), streaming(a), redirecting("/moved"), streaming(b),
                       redirecting("/moved"), streaming(c, false)});
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString output = path("dropping.mp3");
    ASSERT_TRUE(start(output));
    // Waits for a + b + c, i.e. 41037 + 24581 + 32768 = 98386 audio bytes.
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() == a.size() + b.size() + c.size(); }, 20000));
    EXPECT_TRUE(recorder.isRunning());
    EXPECT_FALSE(recorder.isReconnecting());
    // The test's own stop, which leaves `stopped` empty as checked next.
    recorder.StopGettingStream(false);

    EXPECT_EQ(stopped.size(), 0);
    // Two drops give two announcements, each numbered 1, because audio arriving after a reconnect
    // starts the count over.
    ASSERT_EQ(attempts.size(), 2);
    EXPECT_EQ(attempts[0][0].toInt(), 1);
    EXPECT_EQ(attempts[1][0].toInt(), 1) << "audio came again between the drops";
    const QByteArray written = readFile(output);
    EXPECT_EQ(written.size(), a.size() + b.size() + c.size());
    EXPECT_TRUE(written == a + b + c) << "the audio of the three connections in order, nothing of a header";
    // Even requests ask /live and odd ones /moved, so all six connections followed the redirect
    // pattern.
    ASSERT_EQ(server.requests.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(server.requests[i].startsWith(i % 2 ? "GET /moved " : "GET /live ")) << i;
    // Reconnecting made no second or renamed file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"dropping.mp3"});
}

TEST_F(ReconnectTest, PausesGrowAlongTheScheduleAndStartOverOnceAudioFlows)
{
    const QByteArray a = icy::audio(2 * 8192, 4), d = icy::audio(2 * 8192, 5);
    const ServerScript unavailable = answering("HTTP/1.0 503 Service Unavailable");
    // Connections in order: audio then a drop, three 503 answers, audio again then a drop, then a
    // redirect to an ftp address that ends the recording.
    server.setScripts({streaming(a), unavailable, unavailable, unavailable, streaming(d),
                       redirecting("ftp://elsewhere/")});
    const std::vector<int> pauses = {40, 80, 160};
    recorder.setReconnectPauses(pauses);
    QElapsedTimer clock;
    QList<std::pair<int, qint64>> attempts; // attempt number and when it was announced
    QObject::connect(&recorder, &Recorder::reconnecting, [&](int attempt) { attempts.append({attempt, clock.elapsed()}); });
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    clock.start();
    const QString output = path("schedule.mp3");
    ASSERT_TRUE(start(output));
    ASSERT_TRUE(waitUntil([&] { return !recorder.isRunning(); }, 20000));

    // Drop, three server errors, audio again, drop, then a redirection that
    // cannot be followed: final.
    ASSERT_EQ(attempts.size(), 5);
    // 1 after the first drop, 2 to 4 for the three 503 answers, and 1 again since audio came
    // before the second drop.
    const int expectedNumbers[] = {1, 2, 3, 4, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(attempts[i].first, expectedNumbers[i]) << i;
    // Each attempt waits its pause (the last one repeats) after the one
    // before it was announced; a coarse timer may fire up to 5% early.
    const int waited[] = {pauses[0], pauses[1], pauses[2], pauses[2]};
    for (int i = 1; i < 5; ++i)
        EXPECT_GE(attempts[i].second - attempts[i - 1].second, waited[i - 1] * 0.95 - 1) << i;
    // Six scripts, six connections: nothing is retried after the unusable redirect.
    EXPECT_EQ(server.connections, 6);
    ASSERT_EQ(stopped.size(), 1);
    // An unusable redirect ends the recording as Refused even during reconnecting, with the target
    // in the detail.
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::Refused);
    EXPECT_EQ(stopped[0][1].toString(), "The server redirected to an address that cannot be used (ftp://elsewhere/)");
    EXPECT_TRUE(readFile(output) == a + d);
    // The default schedule doubles from 1 s and stops growing at 30 s.
    EXPECT_EQ(Recorder::defaultReconnectPauses(), (std::vector<int>{1000, 2000, 4000, 8000, 16000, 30000}));
}

TEST_F(ReconnectTest, GivesUpAfterTheSetTimeWithTheReasonOfTheDrop)
{
    // After the first connection the server answers and closes at once,
    // without a byte of audio.
    const QByteArray a = icy::audio(3 * 8192, 6);
    // A header with no body: each later connection closes right after the header, so no audio
    // resets the attempt count.
    ServerScript closing;
    closing.header = icy::header(8192);
    server.setScripts({streaming(a), closing});
    // Give up after 1; the elapsed-time check below shows this is at least about a second. Pauses
    // are 50 ms, then 100 ms repeated.
    recorder.setReconnect(true, 1);
    recorder.setReconnectPauses({50, 100});
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString output = path("givingup.mp3");
    QElapsedTimer clock;
    ASSERT_TRUE(start(output));
    ASSERT_TRUE(waitUntil([&] { return recorder.isReconnecting(); }, 20000));
    // The clock starts at the first reconnect, so it measures the give-up time only.
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    EXPECT_GE(clock.elapsed(), 1000 - 50) << "not before the time set";
    // With 50 ms and then 100 ms pauses, five or more attempts fit into the second before giving
    // up.
    EXPECT_GE(attempts.size(), 5);
    // The last attempt's number equals the count, so the numbering never started over.
    EXPECT_EQ(attempts.last()[0].toInt(), attempts.size());
    // The stop reports why the last connection ended, a server close, not that the time ran out.
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::ServerClosed);
    EXPECT_FALSE(recorder.isRunning());
    EXPECT_FALSE(recorder.isReconnecting());
    EXPECT_TRUE(readFile(output) == a);
    const int connections = server.connections;
    // 300 ms gives any late retry the chance to show up in the connection count.
    QTest::qWait(300);
    EXPECT_EQ(server.connections, connections) << "nothing connects after giving up";
}

TEST_F(ReconnectTest, AFirstConnectionThatFailsIsNotRetried)
{
    struct Case {
        ServerScript script;
        Reason reason;
    };
    // An ICY 404 is NoStream; the HTTP errors, 503 included, are Refused, while a drop followed by
    // such answers is retried, as later tests show.
    const Case cases[] = {
        {answering("ICY 404 Resource Not Found"), Reason::NoStream},
        {answering("HTTP/1.1 404 Not Found"), Reason::Refused},
        {answering("HTTP/1.1 401 Unauthorized"), Reason::Refused},
        {answering("HTTP/1.1 503 Service Unavailable"), Reason::Refused},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A fresh server for each case, so `connections` counts only that case.
        FakeIcyServer fresh;
        ASSERT_TRUE(fresh.listen());
        fresh.setScript(c.script);
        QSignalSpy attempts(&recorder, &Recorder::reconnecting);
        QSignalSpy stopped(&recorder, &Recorder::stopped);
        recorder.setStreamAddress(fresh.address(QStringLiteral("/live")));
        recorder.setOutputPath(path(QStringLiteral("first%1.mp3").arg(n++)));
        recorder.resetForNewRecording();
        ASSERT_TRUE(recorder.StartGettingStream());
        ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000)) << n;
        // A short wait after the stop lets any retry appear before it is counted.
        QTest::qWait(100);
        EXPECT_EQ(stopped[0][0].value<Reason>(), c.reason) << n;
        EXPECT_EQ(attempts.size(), 0) << n;
        EXPECT_EQ(fresh.connections, 1) << n;
        EXPECT_FALSE(recorder.isRunning());
    }
    // No server at all: the connection error is told at once.
    quint16 closedPort = 0;
    {
        // The server listens and is destroyed at the end of this block, leaving a port known to
        // have no listener.
        FakeIcyServer gone;
        ASSERT_TRUE(gone.listen());
        closedPort = gone.port();
    }
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    recorder.setStreamAddress(QStringLiteral("http://127.0.0.1:%1/live").arg(closedPort));
    recorder.setOutputPath(path("nobody.mp3"));
    recorder.resetForNewRecording();
    ASSERT_TRUE(recorder.StartGettingStream());
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    // The failure to connect ends the start at once as ConnectionFailed, with no reconnect.
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::ConnectionFailed);
    EXPECT_EQ(attempts.size(), 0);
}

TEST_F(ReconnectTest, OffEndsTheRecordingAtTheDrop)
{
    const QByteArray a = icy::audio(3 * 8192, 7);
    server.setScripts({streaming(a), streaming(icy::audio(8192, 8))});
    // Reconnecting off: the first drop is final, and the second script is never requested.
    recorder.setReconnect(false, 600);
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(path("off.mp3")));
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::ServerClosed);
    EXPECT_EQ(attempts.size(), 0);
    EXPECT_EQ(server.connections, 1);
    EXPECT_TRUE(readFile(path("off.mp3")) == a);
}

TEST_F(ReconnectTest, TheMegabyteLimitCountsTheAudioOfEveryConnection)
{
    const QByteArray a = icy::audio(3 * 8192, 9), b = icy::audio(3 * 8192, 10);
    server.setScripts({streaming(a), streaming(b, false)});
    // a is 3 × 8192 = 24576 bytes, so the limit 25576 stops 1000 bytes into b: the limit spans
    // connections.
    const qint64 limit = a.size() + 1000;
    recorder.setAudioByteLimit(limit);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(path("limit.mp3")));
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::LimitReached);
    EXPECT_TRUE(readFile(path("limit.mp3")) == a + b.left(1000));
}

TEST_F(ReconnectTest, PerSongRecordingKeepsTheCurrentSongFileAcrossADrop)
{
    const QString songs = path("Songs");
    recorder.setMakeANewFileForEachSong(true);
    recorder.setLocationForOutputFiles(songs);
    recorder.setWriteTags(false);
    const QByteArray a = icy::audio(4 * 8192, 11), b = icy::audio(3 * 8192, 12);
    // The title comes again with the new connection, as a server sends it.
    server.setScripts({streaming(a, true, "Artist - One"), streaming(b, true, "Artist - One"),
                       redirecting("ftp://elsewhere/")});
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    // The automatically generated output is what makes the recorder name a file after each song
    // title.
    ASSERT_TRUE(start(Recorder::automaticallyGenerated()));
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::Refused);
    // Both connections dropped and were retried; the third connection's unusable redirect ends the
    // recording.
    EXPECT_EQ(attempts.size(), 2);
    // The same title coming again after a reconnect keeps the song's file instead of opening a
    // second one.
    EXPECT_EQ(QDir(songs).entryList(QDir::Files), QStringList{"Artist - One.mp3"});
    const QByteArray song = readFile(songs + "/Artist - One.mp3");
    EXPECT_TRUE(song.endsWith(b)) << "the second connection went on in the song's file";
    // Before the title: the buffer file; from the cut on: the song file.
    const QByteArray buffer = readFile(recorder.bufferFilePath());
    // Laid end to end, the buffer file and the song file are exactly both connections' audio.
    EXPECT_TRUE(buffer + song == a + b);
}

TEST_F(ReconnectTest, AStalledStreamIsReconnectedToo)
{
    // The first connection goes silent without closing.
    const QByteArray a = icy::audio(3 * 8192, 13), b = icy::audio(2 * 8192, 14);
    server.setScripts({streaming(a, false), streaming(b), redirecting("ftp://elsewhere/")});
    // The second value is the silence limit in ms: after 300 ms without data, the open but silent
    // first connection is treated as a drop.
    recorder.capture().setTimeouts(5000, 300);
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    ASSERT_TRUE(start(path("stalled.mp3")));
    ASSERT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 20000));
    EXPECT_EQ(stopped[0][0].value<Reason>(), Reason::Refused);
    EXPECT_EQ(attempts.size(), 2);
    // The stall cost no audio: a and b follow each other in one file.
    EXPECT_TRUE(readFile(path("stalled.mp3")) == a + b);
}

TEST_F(ReconnectTest, ErrorAnswersWhileTheServerRestartsAreRiddenOut)
{
    // icecast answers 404 while its source client restarts. The station
    // drops, answers "404 File Not Found" (or "ICY 404", or 503)
    // for four seconds, then streams again.
    const QByteArray a = icy::audio(3 * 8192, 20), b = icy::audio(4 * 8192, 21);
    const ServerScript afterwards = redirecting("ftp://elsewhere/");
    ServerScript first = streaming(a, false);
    // The first connection ends 600 ms after it starts sending, with no close at the end of its
    // audio.
    first.dropAfterMs = 600;
    // The table changes the script over time, so the errors answer reconnects after the drop until
    // b streams, and the unusable redirect comes last.
    server.setTimetable({{500, first},
                         {1800, answering("HTTP/1.0 404 File Not Found")},
                         {3000, answering("ICY 404 Resource Not Found")},
                         {4500, answering("HTTP/1.0 503 Service Unavailable")},
                         {6000, streaming(b, false)},
                         {7000, afterwards}});
    // A 200 ms pause keeps attempts frequent enough to hit each kind of error answer.
    recorder.setReconnectPauses({200});
    QSignalSpy attempts(&recorder, &Recorder::reconnecting);
    QSignalSpy stopped(&recorder, &Recorder::stopped);
    const QString output = path("restart.mp3");
    ASSERT_TRUE(start(output));
    ASSERT_TRUE(waitUntil([&] { return recorder.totalAudioBytes() == a.size() + b.size(); }, 20000));
    EXPECT_TRUE(stopped.isEmpty()) << "ended: " << (stopped.isEmpty() ? "" : stopped[0][1].toString().toStdString());
    EXPECT_TRUE(recorder.isRunning());
    // Error answers after audio are retried, unlike at a first connection where they end the
    // recording.
    EXPECT_GE(attempts.size(), 4) << "the error answers were tried again";
    recorder.StopGettingStream(false);
    EXPECT_TRUE(readFile(output) == a + b);
}
