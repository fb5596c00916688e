// The real "PLV Scheduler": one copy at a time, a lock left by a killed
// agent, ending when told to, and ending when no task is left.

#include "agentprocess.h"
#include "autostart.h"
#include "listfile.h"
#include "scheduledtask.h"

#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::ProgramFolder;
using plovet::test::waitUntil;

namespace {

QStringList tomorrowsTask()
{
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    return {"http://127.0.0.1:9/", "/tmp/never.mp3", " -v",
            taskDateText(tomorrow.date()) + QStringLiteral(" 12:00")};
}

struct AgentProcessTest : ::testing::Test {
    ProgramFolder folder;
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(test::builtProgram(QStringLiteral("PLV Scheduler"))));
        ASSERT_TRUE(folder.copyIn(QStringLiteral("PLV Scheduler")));
        ASSERT_TRUE(SaveListFile({tomorrowsTask()}, 4, folder.tasksFile()));
    }
    bool entryExists() const { return QFile::exists(folder.autostartEntry()); }
};

TEST_F(AgentProcessTest, SecondAgentEndsAtOnce)
{
    auto first = folder.startAgent();
    ASSERT_TRUE(waitUntil([&] { return entryExists(); }, 20000));
    EXPECT_EQ(QString::fromUtf8(test::readFile(folder.autostartEntry())).split(QLatin1Char('\n'))
                  .filter(QStringLiteral("Exec=")),
              QStringList{QStringLiteral("Exec=") + desktopExecArgument(folder.agentPath())});

    QFile::remove(folder.autostartEntry());
    auto second = folder.startAgent();
    EXPECT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // The second copy did nothing: no entry written.
    EXPECT_FALSE(entryExists());
    EXPECT_EQ(first->state(), QProcess::Running);

    test::endProcess(*second);
    test::endProcess(*first);
}

TEST_F(AgentProcessTest, UnloadEndsTheAgentAndKeepsTheAutostartEntry)
{
    // SIGTERM and SIGHUP come at logout and shutdown, SIGINT from a terminal.
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(number);
        auto agent = folder.startAgent();
        ASSERT_TRUE(waitUntil([&] { return entryExists(); }, 20000));
        ASSERT_TRUE(waitUntil([&] { return test::handlesSignal(agent->processId(), number); }, 20000));
        ASSERT_EQ(::kill(static_cast<pid_t>(agent->processId()), number), 0);
        EXPECT_TRUE(agent->waitForFinished(20000));
        EXPECT_EQ(agent->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(agent->exitCode(), 0);
        EXPECT_TRUE(entryExists());
        ListRows rows;
        EXPECT_TRUE(LoadListFile(rows, 4, folder.tasksFile()));
        EXPECT_EQ(rows, ListRows{tomorrowsTask()});
        test::endProcess(*agent);
    }
}

TEST_F(AgentProcessTest, LockOfAKilledAgentIsTakenOverAndAnEmptyListEndsIt)
{
    auto killed = folder.startAgent();
    ASSERT_TRUE(waitUntil([&] { return entryExists(); }, 20000));
    killed->kill(); // SIGKILL: no chance to clean up
    ASSERT_TRUE(killed->waitForFinished(10000));
    EXPECT_FALSE(QDir(folder.runtimeFolder()).entryList({QStringLiteral("*.lock")}).isEmpty());

    QFile::remove(folder.autostartEntry());
    auto next = folder.startAgent();
    ASSERT_TRUE(waitUntil([&] { return entryExists(); }, 20000));
    EXPECT_EQ(next->state(), QProcess::Running);

    // No task left: it removes its entry and ends at its first tick.
    ASSERT_TRUE(SaveListFile({}, 4, folder.tasksFile()));
    EXPECT_TRUE(next->waitForFinished(40000));
    EXPECT_EQ(next->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(next->exitCode(), 0);
    EXPECT_FALSE(entryExists());
    test::endProcess(*next);
}

TEST(RecorderProcess, QtOptionsOnItsCommandLineAreNotTakenByQt)
{
    // Were Qt to read its own options here, "-platform -f" would ask for a
    // platform named "-f" and abort the recorder.
    if (!QFile::exists(test::builtProgram(QStringLiteral("Plovet"))))
        GTEST_SKIP() << "the recorder Plovet has not been built";
    ProgramFolder folder;
    ASSERT_TRUE(folder.copyIn(QStringLiteral("Plovet")));
    ASSERT_TRUE(SaveListFile({}, 2, folder.file(QStringLiteral("Favorites.plv"))));
    {
        QFile settings(folder.file(QStringLiteral("Settings.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Preferences]\nShowTipsAtStartup=0\n");
    }
    QProcess recorder;
    recorder.setProcessEnvironment(folder.environment());
    recorder.setProcessChannelMode(QProcess::MergedChannels);
    recorder.start(folder.file(QStringLiteral("Plovet")),
                   {"-u", "-platform", "-f", "-stylesheet", "-v"});
    ASSERT_TRUE(recorder.waitForStarted(10000));
    recorder.waitForFinished(4000);
    EXPECT_EQ(recorder.state(), QProcess::Running) << recorder.readAll().toStdString();
    recorder.terminate();
    recorder.waitForFinished(10000);
    test::endProcess(recorder);
}

} // namespace
