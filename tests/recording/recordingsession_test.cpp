// One recording from its request to its end, without a window: the start and
// its checks, the limits, a scheduled recording's first connection tried
// again, the words of every end, the dated name when nobody can be asked.

#include "fakeicyserver.h"
#include "recordingsession.h"
#include "scripteddialogs.h"
#include "testutil.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Each test gets a fresh temporary folder, scripted dialogs, a fake station and a session that
// reads the time from nowMs and appends every end it tells to ends. The members are built in the
// order they are declared, so dir and dialogs already exist when session is constructed from them.
class RecordingSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        // The session sees time pass only when a test adds to nowMs. For example, the minute test
        // adds 59000 and then 1000 instead of waiting a real minute.
        session.setClock([this] { return nowMs; });
        // The lambda's context is the session itself, so the connection lasts exactly as long as
        // the session does. Tests count ends through ends.size().
        QObject::connect(&session, &RecordingSession::ended, &session,
                         [this](const RecordingSession::End &end) { ends.append(end); });
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A scheduled recording of one minute from 127.0.0.1:`port`, whose first
    // connection is tried again every 50 ms.
    RecordingRequest scheduledForAMinute(quint16 port, const QString &file)
    {
        RecorderSettings settings;
        settings.reconnect = true;
        settings.reconnectPauses = {50};
        session.setSettings(settings);
        // Reconnecting is on, with a single pause of 50 ms. Retrying the first connection is also
        // on, which is what keeps a refused first attempt from ending the recording (compare
        // AnUnscheduledFirstConnectionFailsAtOnce, which leaves it off).
        session.setRetryFirstConnection(true);
        RecordingRequest r;
        // The port comes from FakeIcyServer::unusedPort(), so nothing answers on it until a test
        // starts listening there.
        r.address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        r.outputFile = path(file);
        r.limit = RecordingRequest::Limit::Minutes;
        // The limit travels as text. "1" minute is the window that the tests close by adding 60000
        // to nowMs.
        r.minutes = "1";
        return r;
    }

    // Builds a request for the fixture's station. The number goes only into the field that matches
    // the limit, so with the default Limit::Never both limit fields keep their defaults.
    RecordingRequest request(const QString &output, RecordingRequest::Limit limit = RecordingRequest::Limit::Never,
                             const QString &number = QString()) const
    {
        RecordingRequest r;
        r.address = server.address(QStringLiteral("/live"));
        r.outputFile = output;
        r.limit = limit;
        if (limit == RecordingRequest::Limit::Minutes)
            r.minutes = number;
        if (limit == RecordingRequest::Limit::Megabytes)
            r.megabytes = number;
        return r;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FakeIcyServer server;
    // The clock starts at 1000 ms. Elapsed time is measured from the start, so the values the
    // tests add are the elapsed milliseconds.
    qint64 nowMs = 1000;
    RecordingSession session{dir.path(), dialogs};
    QList<RecordingSession::End> ends;
};

// Because closeWhenDone is false, the station keeps the connection open after the body. The only
// end can therefore be the stop, which is told as Stopped with no reason.
TEST_F(RecordingSessionTest, RecordsTheRequestByteExactAndStopsAsAsked)
{
    const QByteArray audio = icy::audio(40000);
    ServerScript script;
    script.header = icy::header(0);
    script.body = audio;
    script.closeWhenDone = false;
    server.setScript(script);
    QSignalSpy started(&session, &RecordingSession::started);
    ASSERT_TRUE(session.start(request(path("a.mp3"))));
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(session.isActive());
    // The test waits until every byte has arrived before stopping, so the file can be compared
    // byte for byte with what the station sent.
    ASSERT_TRUE(waitUntil([&] { return session.recorder().totalAudioBytes() == audio.size(); }));
    session.stop();
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Stopped);
    EXPECT_FALSE(ends[0].reason.has_value());
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(readAudio(path("a.mp3")), audio);
    session.stop(); // a second stop tells nothing
    EXPECT_EQ(ends.size(), 1);
}

// Each case fills only the address and the output. A wrong scheme gives the scheme message, and an
// empty field gives the required-fields message. No case reaches the station or tells an end.
TEST_F(RecordingSessionTest, AStartThatFailsItsChecksIsToldAndNothingStarts)
{
    struct Case {
        QString address;
        QString output;
        QString told;
    };
    const Case cases[] = {
        {"htp://127.0.0.1/", path("x.mp3"),
         "Plovet was unable to rip this stream!\n\nThe address must start with http:// or https://."},
        {"", path("x.mp3"), "Plovet was unable to rip this stream!\n\nPlease, make sure that all required fields are filled in."},
        {"http://127.0.0.1/", "", "Plovet was unable to rip this stream!\n\nPlease, make sure that all required fields are filled in."},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so the count of one message belongs to this case alone.
        dialogs.messages.clear();
        RecordingRequest r;
        r.address = c.address;
        r.outputFile = c.output;
        EXPECT_FALSE(session.start(r));
        ASSERT_EQ(dialogs.messages.size(), 1) << c.address.toStdString();
        EXPECT_EQ(dialogs.messages[0].text, c.told);
        EXPECT_FALSE(session.isActive());
    }
    EXPECT_EQ(server.connections, 0);
    EXPECT_TRUE(ends.isEmpty());
}

// The endless script keeps the stream alive, so only the limit can end this recording. checkLimits
// is called directly rather than through limitTimer.
TEST_F(RecordingSessionTest, TheMinuteLimitEndsItAsFinishedByTheClock)
{
    server.setScript(endlessScript(0, 2000, 50));
    ASSERT_TRUE(session.start(request(path("m.mp3"), RecordingRequest::Limit::Minutes, "1")));
    EXPECT_TRUE(session.limitTimer()->isActive());
    nowMs += 59000;
    session.checkLimits(0);
    EXPECT_TRUE(session.isActive());
    // Elapsed time is 60000 minus the start at 1000, which is 59000 ms and reads as 59 seconds.
    // The next 1000 ms reaches the full minute.
    EXPECT_EQ(session.secondsSinceStart(), 59);
    nowMs += 1000;
    session.checkLimits(0);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Finished);
    EXPECT_FALSE(session.isRunning());
    EXPECT_FALSE(session.limitTimer()->isActive());
}

// 0.1 × 1024 × 1024 = 104857.6, which rounds to 104858. The file holds exactly that many bytes
// rather than whole arrivals, and the end carries the reason LimitReached.
TEST_F(RecordingSessionTest, TheMegabyteLimitEndsItExactlyAsFinished)
{
    server.setScript(endlessScript(0, 16384, 10));
    // 0.1 MB: 104858 bytes (rounded), cut in the middle of a packet.
    ASSERT_TRUE(session.start(request(path("mb.mp3"), RecordingRequest::Limit::Megabytes, "0.1")));
    ASSERT_TRUE(waitUntil([&] { return !ends.isEmpty(); }));
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Finished);
    EXPECT_EQ(ends[0].reason, Recorder::StopReason::LimitReached);
    EXPECT_EQ(readAudio(path("mb.mp3")).size(), 104858);
}

// At first nothing listens on the port. Each failed attempt is announced through waitingToConnect,
// and the second argument of that signal carries the reason text.
TEST_F(RecordingSessionTest, AScheduledFirstConnectionIsTriedAgainUntilTheServerAnswers)
{
    const quint16 port = FakeIcyServer::unusedPort();
    RecorderSettings settings;
    settings.reconnect = true;
    settings.reconnectPauses = {50};
    session.setSettings(settings);
    session.setRetryFirstConnection(true);
    QSignalSpy waiting(&session, &RecordingSession::waitingToConnect);
    RecordingRequest r;
    r.address = QStringLiteral("http://127.0.0.1:%1/live").arg(port);
    r.outputFile = path("late.mp3");
    ASSERT_TRUE(session.start(r));
    // Waiting for two signals proves that a retry happened, not just the first failure.
    ASSERT_TRUE(waitUntil([&] { return waiting.count() >= 2; }));
    EXPECT_EQ(waiting.at(0).at(1).toString(), "The server refused the connection");
    EXPECT_TRUE(ends.isEmpty());

    FakeIcyServer late;
    const QByteArray audio = icy::audio(30000, 7);
    ServerScript script;
    script.header = icy::header(0);
    script.body = audio;
    script.closeWhenDone = false;
    late.setScript(script);
    // The late station takes the same port, so one of the next retries reaches it. The whole body
    // is then recorded with no end told before the stop.
    ASSERT_TRUE(late.listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(waitUntil([&] { return session.recorder().totalAudioBytes() == audio.size(); }));
    EXPECT_TRUE(ends.isEmpty());
    session.stop();
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Stopped);
    EXPECT_EQ(readAudio(path("late.mp3")), audio);
}

// Once the minute is over, the next refusal ends the recording as Failed. The message counts one
// more try than ends[0].attempts, so with attempts at 3 it reads "tried 4 times".
TEST_F(RecordingSessionTest, FirstConnectionsThatNeverCameEndAsAFailureWithTheAttempts)
{
    const quint16 port = FakeIcyServer::unusedPort();
    const RecordingRequest r = scheduledForAMinute(port, "never.mp3");
    ASSERT_TRUE(session.start(r));
    ASSERT_TRUE(waitUntil([&] { return session.connectAttempts() >= 2; }));
    nowMs += 60000; // its minute is over: the next failure is the last
    ASSERT_TRUE(waitUntil([&] { return !ends.isEmpty(); }));
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Failed);
    const int attempts = ends[0].attempts;
    EXPECT_GE(attempts, 2);
    EXPECT_EQ(ends[0].message, QStringLiteral("Plovet was unable to connect to this stream!\n\nReason: The server "
                                              "refused the connection. Plovet tried %1 times.")
                                   .arg(attempts + 1));
}

// The time runs out while an attempt waits for a server that accepted the
// connection and says nothing: the recording fails and its empty file goes.
TEST_F(RecordingSessionTest, TimeRunningOutDuringAnAttemptLeavesNoEmptyFile)
{
    // This is the same scheduled minute, but here the station appears and accepts without ever
    // sending a byte.
    const quint16 port = FakeIcyServer::unusedPort();
    const RecordingRequest r = scheduledForAMinute(port, "silent.mp3");
    ASSERT_TRUE(session.start(r));
    ASSERT_TRUE(waitUntil([&] { return session.connectAttempts() >= 1; }));
    FakeIcyServer silent; // accepts, never answers
    ServerScript script;
    script.closeWhenDone = false;
    silent.setScript(script);
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, port));
    // Waiting for both conditions puts the recording in the middle of an attempt, with its file
    // already opened, when the time runs out.
    ASSERT_TRUE(waitUntil([&] { return silent.connections == 1 && session.recorder().isRunning(); }));
    ASSERT_TRUE(QFile::exists(path("silent.mp3"))); // opened for the attempt
    nowMs += 60000;
    // Unlike the refused attempts of the previous test, this end is told as Finished.
    // gaveUpConnecting() reports that no connection ever got through, and the empty file is
    // removed.
    session.checkLimits(0);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Finished);
    EXPECT_TRUE(session.gaveUpConnecting());
    EXPECT_FALSE(QFile::exists(path("silent.mp3")));
}

// Reconnecting is on but retrying the first connection is left off, so the first refusal ends the
// recording at once and leaves no file behind.
TEST_F(RecordingSessionTest, AnUnscheduledFirstConnectionFailsAtOnce)
{
    const quint16 port = FakeIcyServer::unusedPort();
    RecorderSettings settings;
    settings.reconnect = true;
    session.setSettings(settings);
    RecordingRequest r;
    r.address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    r.outputFile = path("refused.mp3");
    ASSERT_TRUE(session.start(r));
    ASSERT_TRUE(waitUntil([&] { return !ends.isEmpty(); }));
    EXPECT_EQ(ends[0].reason, Recorder::StopReason::ConnectionFailed);
    EXPECT_EQ(ends[0].message, "Plovet was unable to connect to this stream!\n\nReason: The server refused the connection.");
    EXPECT_FALSE(QFile::exists(path("refused.mp3"))); // nothing recorded, nothing left
}

// describe is called without a running session. The window wording is prefixed by what Plovet was
// unable to do and ends with a period. The console wording is lower-case and unprefixed: "(3) Host
// xyz not found" becomes "No server of this name was found." in the window but "host xyz not
// found" on the console. LimitReached has no window text.
TEST_F(RecordingSessionTest, EveryEndIsToldInTheWindowsAndTheConsolesWords)
{
    using Reason = Recorder::StopReason;
    struct Case {
        Reason reason;
        QString detail;
        QString window;
        QString console;
    };
    const QString unable = "Plovet was unable to connect to this stream!\n\n";
    const Case cases[] = {
        {Reason::ConnectionFailed, "(0) Connection refused", unable + "Reason: The server refused the connection.",
         "could not connect: connection refused"},
        {Reason::ConnectionFailed, "(3) Host xyz not found", unable + "Reason: No server of this name was found.",
         "could not connect: host xyz not found"},
        {Reason::Refused, "The server answered 403 Forbidden", unable + "Reason: The server answered 403 Forbidden.",
         "could not connect: the server answered 403 Forbidden"},
        {Reason::NoStream, "", unable + "Reason: There is no stream available on this address.",
         "could not connect: there is no stream available on this address"},
        {Reason::InvalidAddress, "", unable + "Reason: The stream address is not valid.",
         "could not connect: the stream address is not valid"},
        {Reason::NotAStream, "The address answered with a web page", unable + "Reason: The address answered with a web page.",
         "could not connect: the address answered with a web page"},
        {Reason::ServerClosed, "", unable + "Reason: Streaming Server closed the connection.", "the server ended the stream"},
        {Reason::WentSilent, "no byte came for 20 s", unable + "Reason: No byte came for 20 s.",
         "the stream stalled: no byte came for 20 s"},
        {Reason::WriteFailed, "The disk is full", "Plovet was unable to write to the output file!\n\nReason: The disk is full.",
         "could not write to the output file: the disk is full"},
        {Reason::OpenFailed, "Permission denied", "Plovet was unable to create the output file!\n\nReason: Permission denied.",
         "could not create the output file: permission denied"},
        {Reason::LimitReached, "", "", "the megabyte limit is reached"},
    };
    for (const Case &c : cases) {
        // The detail is streamed so that a failure shows which case it belongs to.
        EXPECT_EQ(RecordingSession::describe(c.reason, c.detail), c.window) << c.detail.toStdString();
        EXPECT_EQ(RecordingSession::describe(c.reason, c.detail, RecordingSession::Wording::Console), c.console)
            << c.detail.toStdString();
    }
}

// When nobody can be asked, an existing file is kept untouched. The recording instead goes to a
// name beginning with "show ", which is reported as the second argument of existingFileKept and
// also written back into request().outputFile.
TEST_F(RecordingSessionTest, UnattendedAnExistingFileStaysAndTheRecordingTakesTheDatedName)
{
    ASSERT_TRUE(writeFile(path("show.mp3"), "earlier recording"));
    const QByteArray audio = icy::audio(20000, 3);
    ServerScript script;
    script.header = icy::header(0);
    script.body = audio;
    script.closeWhenDone = false;
    server.setScript(script);
    session.setUnattended(true);
    QSignalSpy kept(&session, &RecordingSession::existingFileKept);
    ASSERT_TRUE(session.start(request(path("show.mp3"))));
    ASSERT_EQ(kept.count(), 1);
    const QString used = kept.at(0).at(1).toString();
    EXPECT_NE(used, path("show.mp3"));
    EXPECT_TRUE(QFileInfo(used).fileName().startsWith("show ")) << used.toStdString();
    EXPECT_EQ(session.request().outputFile, used);
    EXPECT_TRUE(dialogs.messages.isEmpty()); // nobody was asked
    ASSERT_TRUE(waitUntil([&] { return session.recorder().totalAudioBytes() == audio.size(); }));
    session.stop();
    EXPECT_EQ(readFile(path("show.mp3")), "earlier recording");
    EXPECT_EQ(readAudio(used), audio);
}

} // namespace

namespace {

// The limit is found inside the capture's handler of an arrival. The
// recording ends once that handler has returned: one end of the connection,
// one end told, even for a receiver that stops the recording again at once.
TEST_F(RecordingSessionTest, ALimitReachedInsideTheByteHandlerEndsTheConnectionOnce)
{
    // These spies count how many times the capture ends its connection and how many times the
    // recorder tells it stopped. Each count must stay at one, even though the receiver stops the
    // recording twice more.
    server.setScript(endlessScript(8192, 4000, 5));
    Recorder &recorder = session.recorder();
    QSignalSpy connectionEnds(&recorder.capture(), &StreamCapture::connectionEnded);
    QSignalSpy stops(&recorder, &Recorder::stopped);
    int phaseAtEnd = -1;
    QObject::connect(&session, &RecordingSession::ended, &session, [&] {
        // The capture is already Idle when ended is emitted, which shows that the end is told only
        // after the capture's handler has returned.
        phaseAtEnd = int(recorder.capture().phase());
        // A careless receiver: it stops once more, directly.
        session.stop();
        recorder.StopGettingStream(false);
    });
    ASSERT_TRUE(session.start(request(path("limit.mp3"), RecordingRequest::Limit::Megabytes, "0.05")));
    ASSERT_TRUE(waitUntil([&] { return !ends.isEmpty(); }));
    // The condition never holds, so this simply runs the event loop for 300 ms. A second end or
    // stop still in the queue would be delivered, and counted, before the checks below.
    waitUntil([] { return false; }, 300); // anything still queued comes now
    EXPECT_EQ(connectionEnds.count(), 1);
    EXPECT_EQ(stops.count(), 1);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].kind, RecordingSession::End::Kind::Finished);
    EXPECT_EQ(phaseAtEnd, int(StreamCapture::Phase::Idle));
    // 0.05 × 1024 × 1024 = 52428.8, which rounds to 52429 bytes.
    EXPECT_EQ(readAudio(path("limit.mp3")).size(), qRound64(0.05 * 1024 * 1024));
}

} // namespace
