// A scheduled recording from end to end: the real agent starts the real
// recorder for a due task, which records a fake station on 127.0.0.1.

#include "agentprocess.h"
#include "fakeicyserver.h"
#include "listfile.h"
#include "scheduledtask.h"

#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::FakeIcyServer;
using plovet::test::ProgramFolder;
using plovet::test::ServerScript;
using plovet::test::waitUntil;

namespace {

// Both programs in a folder of their own, and a station that sends
// 1.5 MB of audio.
class EndToEnd : public ::testing::Test {
protected:
    static constexpr qint64 Streamed = 1536 * 1024;

    void SetUp() override
    {
        if (!QFile::exists(test::builtProgram(QStringLiteral("Plovet"))))
            GTEST_SKIP() << "the recorder Plovet has not been built";
        ASSERT_TRUE(QFile::exists(test::builtProgram(QStringLiteral("PLV Scheduler"))));
        ASSERT_TRUE(server.listen());
        server.setScript(test::endlessScript(8192, 8192, 40, Streamed));
        ASSERT_TRUE(folder.copyIn(QStringLiteral("PLV Scheduler")));
        ASSERT_TRUE(folder.copyIn(QStringLiteral("Plovet")));
        // An installed folder: the recorder's own lists and settings exist,
        // so an unattended start has nothing to report and no tips to show.
        ASSERT_TRUE(SaveListFile({}, 2, folder.file(QStringLiteral("Favorites.plv"))));
        ASSERT_TRUE(test::writeFile(folder.file(QStringLiteral("Settings.ini")),
                                    "[Preferences]\nShowTipsAtStartup=0\n"));
    }

    FakeIcyServer server;
    ProgramFolder folder;
};

TEST_F(EndToEnd, ScheduledTaskRecordsAMegabyteAndTheAgentEnds)
{
    const QString output = folder.file(QStringLiteral("recording.mp3"));
    const QDateTime due = QDateTime::currentDateTime().addSecs(3);
    const QStringList task{server.address(), output, QStringLiteral(" -s 1"),
                           taskDateText(due.date()) + QLatin1Char(' ')
                               + due.time().toString(QStringLiteral("HH:mm:ss"))};
    ASSERT_TRUE(SaveListFile({task}, 4, folder.tasksFile()));

    auto agent = folder.startAgent();
    ASSERT_EQ(agent->state(), QProcess::Running);

    // The first tick comes ten seconds after the start and starts the
    // recorder, which starts recording 1.5 s after loading.
    const qint64 megabyte = 1000 * 1000;
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= megabyte; }, 90000))
        << "recorded: " << QFileInfo(output).size();
    EXPECT_GE(server.connections, 1);
    if (!server.requests.isEmpty())
        EXPECT_TRUE(server.requests[0].contains("Icy-MetaData: 1"));

    // The task is gone, and the next tick finds no task and ends the agent.
    EXPECT_TRUE(waitUntil([&] { return agent->state() == QProcess::NotRunning; }, 40000));
    EXPECT_EQ(agent->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(agent->exitCode(), 0);
    ListRows rows{{"not read"}};
    EXPECT_TRUE(LoadListFile(rows, 4, folder.tasksFile()));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.autostartEntry()));

    // The megabyte limit has ended the recording long before; what reached
    // the file is the station's audio, byte for byte.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QByteArray recorded = test::readAudio(output);
            return recorded.size() >= megabyte && recorded.size() <= server.sentAudio.size()
                   && recorded == server.sentAudio.left(recorded.size());
        },
        20000));
    const QByteArray recorded = test::readAudio(output);
    EXPECT_GE(recorded.size(), megabyte);
    EXPECT_LT(recorded.size(), Streamed);
    EXPECT_TRUE(recorded == server.sentAudio.left(recorded.size()));

    folder.endRecorders();
    test::endProcess(*agent);
}

TEST_F(EndToEnd, WeeklyTaskRecordsIntoADatedFileAndMovesToNextWeek)
{
    // Due in three seconds, every week on this weekday.
    const QDateTime soon = QDateTime::currentDateTime().addSecs(3);
    const QDateTime due(soon.date(), QTime(soon.time().hour(), soon.time().minute(), soon.time().second()));
    const QString weekday = QLocale::c().dayName(due.date().dayOfWeek(), QLocale::ShortFormat);
    const QStringList task{server.address(), folder.file(QStringLiteral("Jazz Night.mp3")),
                           QStringLiteral(" -s 1"), taskMomentText(due),
                           QStringLiteral("weekly:") + weekday};
    ASSERT_TRUE(SaveTaskFile({task}, folder.tasksFile()));

    auto agent = folder.startAgent();
    ASSERT_EQ(agent->state(), QProcess::Running);

    // Each run records into a file of its own, named with the day.
    const QString output = folder.file(QStringLiteral("Jazz Night (%1).mp3")
                                           .arg(due.date().toString(Qt::ISODate)));
    const qint64 megabyte = 1000 * 1000;
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= megabyte; }, 90000))
        << "recorded: " << QFileInfo(output).size();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Jazz Night.mp3"))));
    EXPECT_GE(server.connections, 1);

    // The task waits for the same time next week, and so does the agent.
    ListRows rows;
    EXPECT_TRUE(LoadListFile(rows, ScheduledTaskColumns, folder.tasksFile()));
    QStringList next = task;
    next[3] = taskMomentText(due.addDays(7).date(), due.time());
    next.append(QString());
    EXPECT_EQ(rows, ListRows{next});
    EXPECT_EQ(agent->state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(folder.autostartEntry()));

    EXPECT_TRUE(waitUntil(
        [&] {
            const QByteArray recorded = test::readAudio(output);
            return recorded.size() >= megabyte && recorded == server.sentAudio.left(recorded.size());
        },
        20000));
    folder.endRecorders();
    test::endProcess(*agent);
}

} // namespace
