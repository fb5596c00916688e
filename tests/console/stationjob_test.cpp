// One station of the console recorder in the test process, against the fake
// server, with the clock in the test's hand.

#include "fakeicyserver.h"
#include "reporter.h"
#include "stationjob.h"
#include "testutil.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Each test gets a temporary folder, a listening fake server and a clock value the job reads
// through a lambda. Moving now and calling tick() drives the job's schedule by hand.
class StationJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        // The default script keeps sending audio, so a recording ends only through the job's own
        // limits or window.
        server.setScript(endlessScript(8000, 4000, 5));
    }

    std::unique_ptr<StationJob> makeJob(const StationSpec &spec)
    {
        // The lambda captures this rather than a copy of now, so each later change to now is what
        // the job sees.
        auto job = std::make_unique<StationJob>(spec, [this] { return now; });
        // Records every event's kind, a "kind: text" line for message checks, and the fields of
        // the latest stop or error.
        QObject::connect(job.get(), &StationJob::event, [this](const QString &kind, const QString &text, const QJsonObject &fields) {
            events.append(kind);
            texts.append(kind + ": " + text);
            if (kind == "stop" || kind == "error")
                stopFields = fields;
        });
        return job;
    }

    QTemporaryDir dir;
    FakeIcyServer server;
    // The clock starts at 22:59 on 15 December, one minute before the 23:00 windows used below.
    QDateTime now{QDate(2026, 12, 15), QTime(22, 59, 0)};
    QStringList events;
    QStringList texts;
    QJsonObject stopFields;
};

TEST_F(StationJobTest, ATimeWindowStartsAndStopsTheStationEveryDay)
{
    StationSpec spec;
    spec.name = "Night";
    spec.address = server.address("/night");
    spec.file = dir.filePath("night.mp3");
    // A window opening at 23:00 and lasting 2 minutes, so it closes at 23:02:00.
    spec.window = DailyWindow{QTime(23, 0), 2};
    auto job = makeJob(spec);

    job->start();
    // At 22:59 the window is closed: the job only announces "wait" and makes no connection.
    job->tick();
    EXPECT_FALSE(job->isRecording());
    EXPECT_EQ(server.connections, 0);
    EXPECT_EQ(events, QStringList{"wait"});

    now = QDateTime(QDate(2026, 12, 15), QTime(23, 0, 0));
    job->tick();
    ASSERT_TRUE(job->isRecording());
    ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > 200000; }, 20000));

    // 23:00:00 plus 119 s is 23:01:59, still inside. One more second reaches 23:02:00, where the
    // window's end stops the recording.
    now = now.addSecs(119);
    job->tick();
    EXPECT_TRUE(job->isRecording()) << "a second before the window's end";
    now = now.addSecs(1);
    job->tick();
    EXPECT_FALSE(job->isRecording());
    EXPECT_EQ(job->outcome(), StationJob::Outcome::Finished);
    EXPECT_EQ(stopFields.value("outcome").toString(), "finished");
    EXPECT_FALSE(job->isDone()) << "a window station waits for the next day";

    const QByteArray first = readAudio(spec.file);
    ASSERT_GT(first.size(), 200000);
    // The file must be an exact prefix of what the server sent, with no bytes lost or reordered.
    EXPECT_EQ(first, server.sentAudio.left(first.size()));
    EXPECT_EQ(stopFields.value("bytes").toInteger(), first.size());

    // Later the same night nothing starts again ...
    now = now.addSecs(30);
    // At 23:02:30 the day's window has passed, so no second connection is made and the count stays
    // at 1.
    job->tick();
    EXPECT_FALSE(job->isRecording());
    EXPECT_EQ(server.connections, 1);

    // ... the next night does, into a new file beside the first.
    server.sentAudio.clear();
    // 23:00:30 on the next day is 30 s into that night's window, so the tick starts recording at
    // once.
    now = QDateTime(QDate(2026, 12, 16), QTime(23, 0, 30));
    job->tick();
    ASSERT_TRUE(job->isRecording());
    EXPECT_TRUE(waitUntil([&] { return server.connections == 2; }));
    ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > 100000; }, 20000));
    now = QDateTime(QDate(2026, 12, 16), QTime(23, 2, 0));
    job->tick();
    EXPECT_FALSE(job->isRecording());
    EXPECT_EQ(readAudio(spec.file), first) << "the first night's file is kept";
    // Because the first night's file exists, the new one gets the start's date and time inserted
    // before the extension, and a "kept" event is reported.
    const QString second = dir.filePath("night (16-12-2026 @ 23-00).mp3");
    ASSERT_TRUE(QFileInfo::exists(second)) << events.join(',').toStdString();
    const QByteArray secondAudio = readAudio(second);
    EXPECT_EQ(secondAudio, server.sentAudio.left(secondAudio.size()));
    EXPECT_TRUE(events.contains("kept"));
}

TEST_F(StationJobTest, TheMinuteLimitCountsFromTheStart)
{
    StationSpec spec;
    spec.address = server.address();
    spec.file = dir.filePath("limit.mp3");
    // 0.5 minutes is 30 s counted from the start at 22:59:00. After 29 s it still records; at 30 s
    // it stops.
    spec.minutes = 0.5;
    auto job = makeJob(spec);
    job->start();
    ASSERT_TRUE(job->isRecording());
    ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > 50000; }, 20000));
    now = now.addSecs(29);
    job->tick();
    EXPECT_TRUE(job->isRecording());
    now = now.addSecs(1);
    job->tick();
    EXPECT_FALSE(job->isRecording());
    // Without a window nothing follows the limit, so the job is done.
    EXPECT_TRUE(job->isDone());
    EXPECT_EQ(job->outcome(), StationJob::Outcome::Finished);
    const QByteArray file = readAudio(spec.file);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
}

// A window of a whole day closes and opens in one tick: the next day's
// file starts as the first one ends.
TEST_F(StationJobTest, ADayLongWindowGoesOnIntoTheNextDaysFileAtOnce)
{
    StationSpec spec;
    spec.address = server.address();
    spec.file = dir.filePath("day.mp3");
    // 1440 minutes is a whole day, so this window closes at midnight exactly when the next one
    // opens.
    spec.window = DailyWindow{QTime(0, 0), 1440};
    auto job = makeJob(spec);
    now = QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    job->start();
    ASSERT_TRUE(job->isRecording());
    ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > 100000; }, 20000));
    events.clear();
    now = QDateTime(QDate(2026, 12, 16), QTime(0, 0));
    job->tick();
    EXPECT_TRUE(job->isRecording()) << "the next day's recording runs after the same tick";
    // Within the single tick, the old recording's stop and kept events come first, then a new
    // start.
    EXPECT_EQ(events.mid(0, 2), (QStringList{"stop", "kept"})) << events.join(',').toStdString();
    EXPECT_TRUE(events.contains("start"));
    EXPECT_EQ(job->session().currentFile(), dir.filePath("day (16-12-2026 @ 00-00).mp3"));
    // Ends the still-running endless recording before the fixture tears down.
    job->interrupt("SIGTERM");
}

TEST_F(StationJobTest, AStationsFileStationMakesTheFolderOfItsFile)
{
    StationSpec spec;
    spec.address = server.address();
    spec.file = dir.filePath("new/folder/a.mp3");
    // With makeFolder set, the missing new/folder path is created before writing.
    spec.makeFolder = true;
    // 0.1 MB is 0.1 × 1024 × 1024 = 104857.6 bytes. The file is cut at 104857, as checked below.
    spec.megabytes = 0.1;
    auto job = makeJob(spec);
    job->start();
    ASSERT_TRUE(waitUntil([&] { return job->isDone(); }, 20000));
    EXPECT_EQ(job->outcome(), StationJob::Outcome::Finished);
    const QByteArray recorded = readAudio(spec.file);
    EXPECT_EQ(recorded.size(), qint64(0.1 * 1024 * 1024));
    EXPECT_EQ(recorded, server.sentAudio.left(recorded.size()));
}

// A station whose server is down when its window opens keeps trying with
// the reconnect pauses and records the rest of the window once the server
// is up; one that stays down is reported failed when the window is over.
TEST_F(StationJobTest, AWindowStationWhoseServerComesUpLateRecordsTheRestOfTheWindow)
{
    // A port nothing listens on makes every connection attempt be refused until a server is
    // started there later.
    const quint16 port = FakeIcyServer::unusedPort();
    ASSERT_NE(port, 0);
    StationSpec spec;
    spec.name = "Late";
    spec.address = QStringLiteral("http://127.0.0.1:%1/late").arg(port);
    spec.file = dir.filePath("late.mp3");
    spec.window = DailyWindow{QTime(23, 0), 2};
    auto job = makeJob(spec);

    now = QDateTime(QDate(2026, 12, 15), QTime(23, 0, 0));
    job->start();
    // The first attempt is refused and the job waits 1 s before attempt 1; no recording has
    // started yet.
    ASSERT_TRUE(waitUntil([&] { return job->isRetrying(); }));
    EXPECT_TRUE(texts.contains("retry: could not connect: connection refused; trying again in 1 s (attempt 1)"))
        << texts.join('\n').toStdString();
    // The file is not created until audio actually arrives.
    EXPECT_FALSE(QFileInfo::exists(spec.file)) << "no empty file while the server is down";

    // The server comes up 30 s into the window (by the station's clock).
    now = now.addSecs(30);
    // A tick 30 s into the window must not end the retrying while the window is still open.
    job->tick();
    EXPECT_TRUE(job->isRetrying() || job->isRecording());
    auto late = std::make_unique<FakeIcyServer>();
    late->setScript(endlessScript(8000, 4000, 5));
    // The late server takes over the same port the job keeps retrying.
    ASSERT_TRUE(late->listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(waitUntil([&] { return job->isRecording() && job->session().audioBytes() > 100000; }, 20000))
        << texts.join('\n').toStdString();
    // However many attempts failed before, only one start event is emitted.
    EXPECT_EQ(events.count("start"), 1) << "one recording, however many attempts";

    now = QDateTime(QDate(2026, 12, 15), QTime(23, 2, 0));
    job->tick();
    EXPECT_FALSE(job->isRecording());
    EXPECT_EQ(job->outcome(), StationJob::Outcome::Finished);
    EXPECT_EQ(stopFields.value("reason").toString(), "the time window is over");
    const QByteArray recorded = readAudio(spec.file);
    ASSERT_GT(recorded.size(), 100000);
    EXPECT_EQ(recorded, late->sentAudio.left(recorded.size()));

    // The next night the server stays down: the window's end ends the trying.
    late.reset();
    events.clear();
    now = QDateTime(QDate(2026, 12, 16), QTime(23, 0, 0));
    job->tick();
    ASSERT_TRUE(waitUntil([&] { return events.count("retry") >= 2; }, 20000)) << texts.join('\n').toStdString();
    // While the window is open, failed attempts leave no outcome yet.
    EXPECT_EQ(job->outcome(), StationJob::Outcome::None);
    now = QDateTime(QDate(2026, 12, 16), QTime(23, 2, 0));
    job->tick();
    EXPECT_FALSE(job->isRetrying());
    // The window's end stops the retrying and turns it into a connect failure. The error text
    // carries the number of attempts and the last cause.
    EXPECT_EQ(job->outcome(), StationJob::Outcome::CouldNotConnect);
    EXPECT_EQ(events.last(), "error");
    EXPECT_TRUE(texts.last().startsWith("error: could not connect within the time window ("))
        << texts.last().toStdString();
    EXPECT_TRUE(texts.last().endsWith("attempt(s)), the last: connection refused; no file written"))
        << texts.last().toStdString();
    EXPECT_FALSE(job->isDone()) << "the station waits for the next night";
    // No data came this night, so the earlier file is left untouched.
    EXPECT_EQ(readAudio(spec.file), recorded) << "the first night's file is kept";
}

// A server that keeps the connection open and stops sending has not ended
// its stream: without reconnecting the recording fails, with what came kept.
TEST_F(StationJobTest, AStalledStreamIsAFailureNotAFinish)
{
    // The body carries 3 × 8192 + 100 = 24676 bytes of audio. With closeWhenDone false the
    // connection stays open afterwards, so the stream goes silent without ending.
    ServerScript script;
    script.header = icy::header(8192);
    script.body = icy::interleave(icy::audio(3 * 8192 + 100, 9), 8192);
    script.closeWhenDone = false;
    server.setScript(script);
    StationSpec spec;
    spec.name = "Quiet";
    spec.address = server.address();
    spec.file = dir.filePath("quiet.mp3");
    // With reconnect off, a stall of 0.5 s without data ends the job for good.
    spec.reconnect = false;
    spec.stallSeconds = 0.5;
    auto job = makeJob(spec);
    job->start();
    ASSERT_TRUE(waitUntil([&] { return job->isDone(); }, 20000)) << texts.join('\n').toStdString();
    EXPECT_EQ(job->outcome(), StationJob::Outcome::CouldNotConnect);
    EXPECT_EQ(events.last(), "error") << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.last().contains("the stream stalled: the server sent nothing for 0.5 s"))
        << texts.last().toStdString();
    // The file must equal the plain audio exactly, with nothing interleave added into the stream
    // and none of the audio missing.
    EXPECT_EQ(readAudio(spec.file), icy::audio(3 * 8192 + 100, 9));
}

// The status line is cut by the columns a terminal gives the text: a wide
// (CJK) name takes two per character, so cutting by characters would let
// the line wrap and leave copies behind.
TEST(TerminalColumnsTest, WideCharactersTakeTwoColumns)
{
    struct Case {
        QString text;
        int columns;
        QString fitted; // in 10 columns
    };
    // "Radio One FM" takes 12 columns, so 9 characters plus the ellipsis fill the 10. Eight CJK
    // characters take 16 columns; four of them (8 columns) plus the ellipsis make 9, while a fifth
    // would make 11. Four Korean syllables plus a space make 9 and fit. The combining accent takes
    // no column, so "Cafe´ del " is 9 columns before the ellipsis.
    const QList<Case> cases = {
        {"Radio One", 9, "Radio One"},
        {"Radio One FM", 12, QString("Radio One") + QChar(0x2026)},
        {QString::fromUtf8("東京ラジオ局です"), 16, QString::fromUtf8("東京ラジ") + QChar(0x2026)},
        {QString::fromUtf8("한국 방송"), 9, QString::fromUtf8("한국 방송")},
        {QString::fromUtf8("Cafe\u0301 del Mar"), 12, QString::fromUtf8("Cafe\u0301 del ") + QChar(0x2026)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TerminalColumns(c.text), c.columns) << c.text.toStdString();
        const QString fitted = FitToColumns(c.text, 10);
        EXPECT_EQ(fitted, c.fitted) << c.text.toStdString();
        // Whatever the text, the fitted result never exceeds the 10 columns.
        EXPECT_LE(TerminalColumns(fitted), 10);
    }
}

} // namespace
