// The agent's tick with a clock the test sets: which tasks are kept,
// dropped and started, what the recorder is given, and when the agent ends.

#include "autostart.h"
#include "filesizelimit.h"
#include "programfolder.h"
#include "scheduledtask.h"
#include "scheduledtasksview.h"
#include "scripteddialogs.h"
#include "taskrunner.h"
#include "testdoubles.h"
#include "testutil.h"
#include "xdgenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace plovet;
using plovet::test::RecordingShellServices;
using plovet::test::ScriptedDialogs;

namespace {

QString when(const QDateTime &moment)
{
    return taskDateText(moment.date()) + QLatin1Char(' ') + taskTimeText(moment.time());
}

QStringList task(const char *name, const QDateTime &moment, const char *options = " -v")
{
    return {QStringLiteral("http://%1.example/").arg(QLatin1String(name)),
            QStringLiteral("/rec/%1.mp3").arg(QLatin1String(name)), QLatin1String(options),
            when(moment)};
}

const QDate Today(2031, 3, 7);
QDateTime at(int h, int m, int s = 0, int ms = 0, int dayOffset = 0)
{
    return QDateTime(Today.addDays(dayOffset), QTime(h, m, s, ms));
}

struct RunnerFixture : ::testing::Test {
    test::XdgEnvironment xdg;
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    ScriptedDialogs dialogs;
    RecordingShellServices shell;
    Autostart autostart{joinPath(programDir.path(), QStringLiteral("PLV Scheduler"))};
    QDateTime now = at(10, 0);
    TaskRunner runner{programDir.path(), dataDir.path(), dialogs, shell, autostart,
                      [this] { return now; }};
    QString path = dataDir.filePath(QStringLiteral("ScheduledTasks.plv"));

    void SetUp() override { ASSERT_TRUE(autostart.set()); }
    void writeTasks(const ListRows &rows) { ASSERT_TRUE(SaveListFile(rows, 4, path)); }
    ListRows fileRows()
    {
        ListRows rows;
        EXPECT_TRUE(LoadListFile(rows, 4, path));
        return rows;
    }
    QStringList startedAddresses() const
    {
        QStringList a;
        for (const auto &s : shell.started)
            a << s.arguments.value(1);
        return a;
    }
};

struct TickCase {
    const char *name;
    QDateTime now;
    ListRows tasks;
    QStringList started; // addresses, in order
    ListRows remaining;
    TaskRunner::Outcome outcome;
};

TEST_F(RunnerFixture, OneTickDecidesEachTask)
{
    const QStringList ahead = task("ahead", at(10, 1));
    const QStringList current = task("current", at(10, 0));
    const QStringList yesterday = task("yesterday", at(23, 59, 0, 0, -1));
    const QStringList tomorrow = task("tomorrow", at(0, 0, 0, 0, 1));
    const QStringList first = task("first", at(9, 0));
    const QStringList middle = task("middle", at(11, 0));
    const QStringList last = task("last", at(9, 30));
    const QStringList early = task("early", at(6, 0));
    const QStringList unreadable{"http://bad.example/", "/rec/bad.mp3", " -v", "someday 10:00"};
    const QStringList twoDigitYear{"http://yy.example/", "", "", "3/7/31 10:00"};
    const QStringList noDate{"http://nodate.example/", "/rec/x.mp3"};
    using O = TaskRunner::Outcome;

    const TickCase cases[] = {
        {"OneMinuteAhead", at(10, 0), {ahead}, {}, {ahead}, O::Continue},
        {"AtTheCurrentSecond", at(10, 0, 0, 900), {current}, {}, {current}, O::Continue},
        {"OneSecondPast", at(10, 0, 1), {current}, {"http://current.example/"}, {}, O::NoTasks},
        {"YesterdayJustBeforeMidnight", at(0, 0, 5), {yesterday}, {}, {}, O::NoTasks},
        {"TomorrowAtMidnight", at(23, 59, 59), {tomorrow}, {}, {tomorrow}, O::Continue},
        {"EarlierTodayAtLogon", at(10, 0), {early}, {"http://early.example/"}, {}, O::NoTasks},
        {"FirstAndLastDue", at(10, 0), {first, middle, last},
         {"http://last.example/", "http://first.example/"}, {middle}, O::Continue},
        {"HeaderOnly", at(10, 0), {}, {}, {}, O::NoTasks},
        {"UnreadableDateIsDropped", at(10, 0), {unreadable, ahead}, {}, {ahead}, O::Continue},
        {"TwoDigitYearIsDropped", at(10, 0), {twoDigitYear, ahead}, {}, {ahead}, O::Continue},
        {"RowWithoutDateIsDropped", at(10, 0), {noDate}, {}, {}, O::NoTasks},
    };
    for (const TickCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs d;
        RecordingShellServices s;
        ASSERT_TRUE(autostart.set());
        QDateTime clock = c.now;
        TaskRunner r(programDir.path(), dataDir.path(), d, s, autostart, [&] { return clock; });
        writeTasks(c.tasks);

        EXPECT_EQ(r.tick(), c.outcome);
        QStringList started;
        for (const auto &p : s.started)
            started << p.arguments.value(1);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(fileRows(), c.remaining);
        EXPECT_EQ(autostart.isSet(), c.outcome == O::Continue);
        EXPECT_TRUE(d.messages.isEmpty());
    }
}

TEST_F(RunnerFixture, ATaskStartsAtTheFirstTickAfterItsMoment)
{
    const QStringList t = task("soon", at(10, 1));
    writeTasks({t});
    for (const QDateTime &tick : {at(10, 0, 0), at(10, 0, 50), at(10, 1, 0, 999)}) {
        now = tick;
        EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
        EXPECT_TRUE(shell.started.isEmpty());
        EXPECT_EQ(fileRows(), ListRows{t});
    }
    now = at(10, 1, 10);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_EQ(startedAddresses(), QStringList{"http://soon.example/"});
    EXPECT_EQ(fileRows(), ListRows{});
    EXPECT_FALSE(autostart.isSet());
}

TEST_F(RunnerFixture, RecorderGetsTheTasksFieldsAsSeparateArguments)
{
    struct Case {
        const char *options;
        QStringList tail;
    } cases[] = {
        {"", {}},
        {" -v", {"-v"}},
        {" -i -v", {"-i", "-v"}},
        {" -m 30 -i -v", {"-m", "30", "-i", "-v"}},
        {" -m 30 -i", {"-m", "30", "-i"}},
        {" -s 5 -v", {"-s", "5", "-v"}},
        {" -s 1", {"-s", "1"}},
        {" -m  -v", {"-m", "-v"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        shell.started.clear();
        const QStringList t{"http://a.example:8000/live", "/home/u/My Music/a b.mp3",
                            QLatin1String(c.options), when(at(9, 0))};
        writeTasks({t});
        runner.tick();
        ASSERT_EQ(shell.started.size(), 1);
        EXPECT_EQ(shell.started[0].program, joinPath(programDir.path(), QStringLiteral("Plovet")));
        EXPECT_EQ(shell.started[0].workingFolder, programDir.path());
        EXPECT_EQ(shell.started[0].arguments,
                  QStringList({"-u", "http://a.example:8000/live", "-f",
                               "/home/u/My Music/a b.mp3"})
                      + c.tail);
    }
}

TEST_F(RunnerFixture, UnreadableFileIsReportedAndEndsTheAgent)
{
    for (const QByteArray &content : {QByteArray(), QByteArray("PLV File v1\r\n")}) {
        SCOPED_TRACE(content.constData());
        ScriptedDialogs d;
        TaskRunner r(programDir.path(), dataDir.path(), d, shell, autostart, [this] { return now; });
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        EXPECT_EQ(r.tick(), TaskRunner::Outcome::Unreadable);
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_EQ(d.messages[0].text, QStringLiteral("Unexpected Error Occured!\n\nYour scheduled "
                                                     "tasks cannot be executed."));
        EXPECT_EQ(d.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(d.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(d.messages[0].caption, QStringLiteral("Plovet - Scheduler"));
        // It comes back at the next logon.
        EXPECT_TRUE(autostart.isSet());
    }
}

TEST_F(RunnerFixture, ZeroByteFileKeepsTheLastTicksTasks)
{
    const QStringList t = task("later", at(12, 0));
    writeTasks({t});
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    now = at(12, 0, 5);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_EQ(startedAddresses(), QStringList{"http://later.example/"});

    // A fresh agent meeting a zero-byte file has no task at all.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    ScriptedDialogs d;
    TaskRunner fresh(programDir.path(), dataDir.path(), d, shell, autostart, [this] { return now; });
    EXPECT_EQ(fresh.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(RunnerFixture, TaskAddedByTheRecorderMeanwhileIsKept)
{
    // The recorder adds a task between the agent's reading and its writing;
    // the agent's removal applies to the file as it then is.
    const QStringList due = task("due", at(9, 0));
    const QStringList added = task("added", at(12, 0));
    writeTasks({due});
    struct AddingShell : RecordingShellServices {
        std::function<void()> onStart;
        bool startProgram(const QString &p, const QStringList &a, const QString &w) override
        {
            onStart();
            return RecordingShellServices::startProgram(p, a, w);
        }
    } addingShell;
    addingShell.onStart = [&] { writeTasks({due, added}); };
    TaskRunner r(programDir.path(), dataDir.path(), dialogs, addingShell, autostart,
                 [this] { return now; });
    EXPECT_EQ(r.tick(), TaskRunner::Outcome::Continue);
    EXPECT_EQ(fileRows(), ListRows{added});
    EXPECT_TRUE(autostart.isSet());
}

TEST_F(RunnerFixture, TaskIsNotStartedAgainWhenItsRemovalCouldNotBeWritten)
{
    const QStringList due = task("due", at(9, 0));
    const QStringList later = task("later", at(12, 0));
    writeTasks({due, later});
    TaskRunner::Outcome first, second;
    ListRows whileFailing;
    {
        test::FileSizeLimit limit(8);
        first = runner.tick();
        now = at(10, 0, 10);
        second = runner.tick();
        LoadListFile(whileFailing, 4, path);
    }
    EXPECT_EQ(first, TaskRunner::Outcome::Continue);
    EXPECT_EQ(second, TaskRunner::Outcome::Continue);
    EXPECT_EQ(whileFailing, ListRows({due, later})); // nothing could be written
    EXPECT_EQ(startedAddresses(), QStringList{"http://due.example/"});

    // Once the file can be written again, the removal reaches it.
    now = at(10, 0, 20);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    EXPECT_EQ(startedAddresses(), QStringList{"http://due.example/"});
    EXPECT_EQ(fileRows(), ListRows{later});
}

TEST_F(RunnerFixture, DateProposedByNewTaskIsReadBackAsTheSameMoment)
{
    // What the recorder's New Task dialog proposes, the agent reads as the
    // same day and minute, whatever the user's locale.
    for (const char *name : {"en_US", "de_DE", "ja_JP", "fr_FR", "hu_HU"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        QFile::remove(path);
        test::FakeRecordingControl control;
        ScriptedDialogs viewDialogs;
        RecordingShellServices viewShell;
        ScheduledTasksView view(control, viewDialogs, viewShell, programDir.path(), dataDir.path());
        view.setClock([] { return at(14, 30, 20); });
        view.setNewTaskDialogRunner([](NewTaskDialog &dialog) {
            dialog.addTask();
            return dialog.result();
        });
        view.newTask();

        ScriptedDialogs d;
        RecordingShellServices s;
        QDateTime clock = at(14, 30, 0);
        TaskRunner r(programDir.path(), dataDir.path(), d, s, autostart, [&] { return clock; });
        EXPECT_EQ(r.tick(), TaskRunner::Outcome::Continue); // 14:30:00 is not past 14:30
        EXPECT_TRUE(s.started.isEmpty());
        clock = at(14, 30, 1);
        EXPECT_EQ(r.tick(), TaskRunner::Outcome::NoTasks);
        EXPECT_EQ(s.started.size(), 1);
        EXPECT_TRUE(d.messages.isEmpty());
    }
    QLocale::setDefault(QLocale::system());
}

} // namespace
