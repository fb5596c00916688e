// The agent's tick with a clock the test sets: which tasks are kept,
// dropped and started, what the recorder is given, and when the agent ends.

#include "autostart.h"
#include "fakerecordingcontrol.h"
#include "filesizelimit.h"
#include "programfolder.h"
#include "recordingshellservices.h"
#include "scheduledtask.h"
#include "scheduledtasksview.h"
#include "scheduleragent.h"
#include "scripteddialogs.h"
#include "taskrunner.h"
#include "testutil.h"
#include "xdgenvironment.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace plovet;
using plovet::test::RecordingShellServices;
using plovet::test::ScriptedDialogs;

namespace {

QString when(const QDateTime &moment)
{
    return taskMomentText(moment);
}

QStringList task(const char *name, const QDateTime &moment, const char *options = " -v")
{
    return {QStringLiteral("http://%1.example/").arg(QLatin1String(name)),
            QStringLiteral("/rec/%1.mp3").arg(QLatin1String(name)), QLatin1String(options),
            when(moment)};
}

// Fixed day, 7 March 2031, so every case here is independent of the real date and every expected
// "2031-03-07" text holds.
const QDate Today(2031, 3, 7);
// Local time on Today, shifted by dayOffset days; for example, at(0, 0, 0, 0, 1) is midnight at
// the start of 8 March, and at(9, 59, 30) is half a minute before the fixture's default clock.
QDateTime at(int h, int m, int s = 0, int ms = 0, int dayOffset = 0)
{
    return QDateTime(Today.addDays(dayOffset), QTime(h, m, s, ms));
}

// Each test gets fresh temporary program and data folders, scripted dialogs, a shell that records
// the programs it is asked to start, and a runner whose clock is the field now.
struct RunnerFixture : ::testing::Test {
    test::XdgEnvironment xdg;
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    ScriptedDialogs dialogs;
    RecordingShellServices shell;
    // The autostart entry lives inside the temporary program folder, so setting and clearing it
    // never touches the real logon setup.
    Autostart autostart{joinPath(programDir.path(), QStringLiteral("PLV Scheduler"))};
    // The runner's clock lambda reads this field on every call, so a test moves time just by
    // assigning to now before calling tick().
    QDateTime now = at(10, 0);
    // Members are initialised in declaration order, so runner must stay below every member it
    // takes a reference to.
    TaskRunner runner{programDir.path(), dataDir.path(), dialogs, shell, autostart,
                      [this] { return now; }};
    // The task file in the data folder; the tests write it before a tick and read it back
    // afterwards.
    QString path = dataDir.filePath(QStringLiteral("ScheduledTasks.plv"));

    // Starts each test with autostart set, so a test can tell whether a tick cleared it.
    void SetUp() override { ASSERT_TRUE(autostart.set()); }
    void writeTasks(const ListRows &rows) { ASSERT_TRUE(SaveTaskFile(rows, path)); }
    // Reads with four columns, so the rows compare equal to the four-field rows that task()
    // builds.
    ListRows fileRows()
    {
        ListRows rows;
        EXPECT_TRUE(LoadListFile(rows, 4, path));
        return rows;
    }
    // The recorder's arguments begin "-u", address, so index 1 is the stream address; value()
    // yields an empty string if an argument list is shorter.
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
    // Rows expected in the file after the tick; the test pads them to ScheduledTaskColumns before
    // comparing.
    ListRows remaining;
    // Continue also means autostart must stay set; any other outcome means it must be cleared.
    TaskRunner::Outcome outcome;
};

TEST_F(RunnerFixture, OneTickDecidesEachTask)
{
    const QStringList ahead = task("ahead", at(10, 1));
    const QStringList current = task("current", at(10, 0));
    const QStringList tomorrow = task("tomorrow", at(0, 0, 0, 0, 1));
    const QStringList first = task("first", at(9, 59));
    const QStringList middle = task("middle", at(11, 0));
    const QStringList last = task("last", at(9, 59, 30));
    // The date text followed by " 09:59" is an older form of the moment column, and it must still
    // be read as due.
    const QStringList oldForm{"http://old.example/", "/rec/old.mp3", " -v",
                              taskDateText(Today) + QStringLiteral(" 09:59")};
    const QStringList unreadable{"http://bad.example/", "/rec/bad.mp3", " -v", "someday 10:00"};
    // A date with a two-digit year must be rejected, not guessed.
    const QStringList twoDigitYear{"http://yy.example/", "/rec/yy.mp3", "", "3/7/31 10:00"};
    // Only two fields, so the moment column is empty.
    const QStringList noDate{"http://nodate.example/", "/rec/x.mp3"};
    // An address that looks like a Qt command-line option must never reach the recorder as its
    // address.
    const QStringList qtOption{"-platform", "/rec/x.mp3", "", taskMomentText(at(9, 59))};
    const QStringList missed = task("missed", at(9, 0));
    // Pads a row to five fields and then appends the status, so the status lands at index 5; for
    // example, noDate's two fields get three empty ones first.
    auto marked = [](QStringList row, const char *status) {
        while (row.size() < 5)
            row.append(QString());
        row.append(QString::fromUtf8(status));
        return row;
    };
    using O = TaskRunner::Outcome;

    // FirstAndLastDue expects "last" to start before "first", the reverse of file order, and the
    // next test's reports come in reverse order too. "first" is one minute late and starts, while
    // "missed" is an hour late and is only marked. AtTheCurrentSecond stays pending because
    // 10:00:00.900 is not yet past 10:00.
    const TickCase cases[] = {
        {"OneMinuteAhead", at(10, 0), {ahead}, {}, {ahead}, O::Continue},
        {"AtTheCurrentSecond", at(10, 0, 0, 900), {current}, {}, {current}, O::Continue},
        {"OneSecondPast", at(10, 0, 1), {current}, {"http://current.example/"}, {}, O::NoTasks},
        {"TomorrowAtMidnight", at(23, 59, 59), {tomorrow}, {}, {tomorrow}, O::Continue},
        {"OlderLineForm", at(10, 0), {oldForm}, {"http://old.example/"}, {}, O::NoTasks},
        {"FirstAndLastDue", at(10, 0), {first, middle, last},
         {"http://last.example/", "http://first.example/"}, {middle}, O::Continue},
        {"HeaderOnly", at(10, 0), {}, {}, {}, O::NoTasks},
        {"UnreadableDateIsMarked", at(10, 0), {unreadable, ahead}, {},
         {marked(unreadable, "failed: its date and time \"someday 10:00\" cannot be read"), ahead},
         O::Continue},
        {"TwoDigitYearIsMarked", at(10, 0), {twoDigitYear}, {},
         {marked(twoDigitYear, "failed: its date and time \"3/7/31 10:00\" cannot be read")},
         O::NoTasks},
        {"RowWithoutDateIsMarked", at(10, 0), {noDate}, {},
         {marked(noDate, "failed: its date and time \"\" cannot be read")}, O::NoTasks},
        {"QtOptionAsAddressIsMarked", at(10, 0), {qtOption}, {},
         {marked(qtOption, "failed: the stream address \"-platform\" is not an http:// or https:// address")},
         O::NoTasks},
        {"MissedWhileNotRunning", at(10, 0), {missed}, {},
         {marked(missed, "missed: it was due at 2031-03-07 09:00, when the scheduler was not running")},
         O::NoTasks},
    };
    // Each case gets its own dialogs, shell and runner, with a local clock captured by reference,
    // so nothing started or shown carries over between cases.
    for (const TickCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs d;
        RecordingShellServices s;
        // An earlier case with a NoTasks outcome will have cleared autostart.
        ASSERT_TRUE(autostart.set());
        QDateTime clock = c.now;
        TaskRunner r(programDir.path(), dataDir.path(), d, s, autostart, [&] { return clock; });
        writeTasks(c.tasks);

        EXPECT_EQ(r.tick(), c.outcome);
        QStringList started;
        for (const auto &p : s.started)
            started << p.arguments.value(1);
        EXPECT_EQ(started, c.started);
        ListRows remaining;
        // Rows are loaded at full width, so rows with fewer fields come back padded with empty
        // strings; the expected rows are padded the same way below.
        EXPECT_TRUE(LoadListFile(remaining, ScheduledTaskColumns, path));
        ListRows expected = c.remaining;
        for (QStringList &row : expected) {
            while (row.size() < ScheduledTaskColumns)
                row.append(QString());
        }
        EXPECT_EQ(remaining, expected);
        // Rows that are marked failed or missed keep nothing alive: a file holding only marked
        // rows ends with NoTasks and clears autostart.
        EXPECT_EQ(autostart.isSet(), c.outcome == O::Continue);
        // Marking a row is quiet; it never shows a dialog.
        EXPECT_TRUE(d.messages.isEmpty());
    }
}

TEST_F(RunnerFixture, MissedTaskIsReportedAndOneWithTimeLeftStartsLate)
{
    QStringList reports;
    runner.setReporter([&](const QString &summary, const QString &body) {
        reports << summary + QStringLiteral(" / ") + body;
    });
    // The machine was off from 8:00 to 10:00.
    const QStringList news = task("news", at(8, 0), " -m 30 -v");  // over at 8:30
    const QStringList concert = task("concert", at(9, 0), " -m 90 -i"); // runs to 10:30
    const QStringList open = task("open", at(9, 30), " -v"); // no end: not guessed
    writeTasks({news, concert, open});
    // The agent stays while the concert it started records (to 10:30).
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);

    ASSERT_EQ(shell.started.size(), 1);
    // Concert was due at 9:00 for 90 minutes, so it runs to 10:30; started at 10:00, it gets "-m
    // 30" for the 30 minutes left. The options follow "-u address -f file", and "-x" comes last.
    EXPECT_EQ(shell.started[0].arguments,
              QStringList({"-u", "http://concert.example/", "-f", "/rec/concert.mp3", "-m", "30",
                           "-i", "-x"}));
    // Reports show times in the locale's short format, while the status column uses a fixed date
    // form.
    const QString late = QLocale().toString(at(9, 0), QLocale::ShortFormat);
    const QString newsDue = QLocale().toString(at(8, 0), QLocale::ShortFormat);
    const QString openDue = QLocale().toString(at(9, 30), QLocale::ShortFormat);
    // The reports come from the last row to the first: open, then concert, then news.
    EXPECT_EQ(reports, QStringList({
                           "Scheduled recording missed / http://open.example/ → /rec/open.mp3 was "
                           "due at " + openDue + ", when the scheduler was not running.",
                           "Scheduled recording started late / http://concert.example/ → "
                           "/rec/concert.mp3 was due at " + late + "; it records the remaining 30 min.",
                           "Scheduled recording missed / http://news.example/ → /rec/news.mp3 was "
                           "due at " + newsDue + ", when the scheduler was not running.",
                       }));
    // The missed ones stay, marked; the started one is gone.
    ListRows rows;
    // The started concert row is removed, and both missed rows stay in their file order, each with
    // its status.
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], QStringLiteral("http://news.example/"));
    EXPECT_EQ(rows[0][5], QStringLiteral("missed: it was due at 2031-03-07 08:00, when the scheduler was not running"));
    EXPECT_EQ(rows[1][0], QStringLiteral("http://open.example/"));
    EXPECT_TRUE(rows[1][5].startsWith(QStringLiteral("missed: ")));

    // Marked tasks are told once, and keep no agent alive once the started
    // recording's minutes are over.
    reports.clear();
    // At 10:00:10 the concert started earlier is still recording until 10:30, so the agent
    // continues and autostart stays set.
    now = at(10, 0, 10);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    EXPECT_TRUE(autostart.isSet());
    // Past 10:30 only marked rows remain, so the tick gives NoTasks and reports neither of them
    // again.
    now = at(10, 30, 10);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(shell.started.size(), 1);
    EXPECT_FALSE(autostart.isSet());
}

// A running agent whose clock jumps over a task's time (its time zone was
// changed, or the clock set forward) says so, instead of claiming that it
// was not running; a task with minutes left still starts for them.
TEST_F(RunnerFixture, AClockThatJumpsOverATaskIsToldAsSuch)
{
    QStringList reports;
    runner.setReporter([&](const QString &summary, const QString &body) { reports << summary + " / " + body; });
    // Times with a fixed UTC offset, so the test sets the zone itself instead of relying on the
    // machine's local zone.
    const auto inZone = [](int h, int m, int s, int offsetHours) {
        return QDateTime(Today, QTime(h, m, s), Qt::OffsetFromUTC, offsetHours * 3600);
    };
    const QStringList talk = task("talk", at(10, 30), " -m 15 -v");       // 10:30 to 10:45
    const QStringList concert = task("concert", at(11, 0), " -m 120 -v"); // 11:00 to 13:00
    const QStringList evening = task("evening", at(20, 0), " -m 10 -v");
    writeTasks({talk, concert, evening});
    now = inZone(9, 59, 0, 0);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    EXPECT_TRUE(shell.started.isEmpty());

    // Thirty seconds later the zone is two hours east.
    now = inZone(11, 59, 30, 2);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    ASSERT_EQ(shell.started.size(), 1);
    // Concert runs from 11:00 to 13:00 in the new zone; 13:00 minus 11:59:30 is 60.5 minutes,
    // passed as 61.
    EXPECT_EQ(shell.started[0].arguments,
              QStringList({"-u", "http://concert.example/", "-f", "/rec/concert.mp3", "-m", "61", "-v", "-x"}));
    // In reverse file order, concert's late start is reported first and talk's miss second;
    // evening is not yet due.
    ASSERT_EQ(reports.size(), 2) << reports.join('\n').toStdString();
    // The due time in the report is shown in the new zone, while the status text states the same
    // moment in the file's own form.
    EXPECT_TRUE(reports[1].endsWith("was due at " + QLocale().toString(inZone(10, 30, 0, 2), QLocale::ShortFormat)
                                    + ", which the clock passed over when the time zone changed from "
                                      "UTC+00:00 to UTC+02:00."))
        << reports[1].toStdString();
    ListRows rows;
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "http://talk.example/");
    EXPECT_EQ(rows[0][5], "missed: it was due at 2031-03-07 10:30, which the clock passed over when the time "
                          "zone changed from UTC+00:00 to UTC+02:00");

    // Half an hour without a tick in the same zone is an agent that was not
    // running.
    now = inZone(19, 59, 0, 2);
    runner.tick();
    now = inZone(20, 30, 0, 2);
    runner.tick();
    EXPECT_EQ(shell.started.size(), 1);
    rows.clear();
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][5], "missed: it was due at 2031-03-07 20:00, when the scheduler was not running");
}

TEST_F(RunnerFixture, RecorderThatCannotBeStartedMarksTheTaskFailed)
{
    // A shell whose startProgram always reports failure, so the runner's failure path can be seen.
    struct FailingShell : RecordingShellServices {
        bool startProgram(const QString &, const QStringList &, const QString &) override
        {
            return false;
        }
    } failing;
    QStringList reports;
    TaskRunner r(programDir.path(), dataDir.path(), dialogs, failing, autostart,
                 [this] { return now; });
    r.setReporter([&](const QString &summary, const QString &) { reports << summary; });
    const QStringList due = task("due", at(9, 59, 50));
    writeTasks({due});
    // The only task ends up marked failed, and marked rows keep no agent alive, so the outcome is
    // NoTasks.
    EXPECT_EQ(r.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_EQ(reports, QStringList{"Scheduled recording failed"});
    ListRows rows;
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    ASSERT_EQ(rows.size(), 1);
    // Only the start of the status is checked, since the rest contains the recorder's path.
    EXPECT_TRUE(rows[0][5].startsWith(QStringLiteral("failed: the recorder \"")));
}

TEST_F(RunnerFixture, WeeklyTaskMovesThroughAWeekWithAClockChange)
{
    // Europe/Berlin (set for this test program): the clocks go forward in
    // the night to Sunday 30 March 2031. A show on Fridays and Sundays at
    // 20:00, and a daily one at 02:30, which does not exist that Sunday.
    const QStringList show{"http://jazz.example/", "/rec/Jazz Night.mp3", " -m 60 -v",
                           "2031-03-28 20:00", "weekly:Fri,Sun"};
    // A daily task, with its first run on Saturday.
    const QStringList early{"http://early.example/", "/rec/early.mp3", " -m 30", "2031-03-29 02:30",
                            "daily"};
    writeTasks({show, early});
    QStringList reports;
    runner.setReporter([&](const QString &s, const QString &) { reports << s; });

    // The file's row order is show, then early; showNext and earlyNext are the moment columns
    // expected after each tick.
    struct Step {
        QDateTime now;
        // Index 3 of the recorder's arguments is the output file, which gets the run's date before
        // its extension; for example, "/rec/Jazz Night.mp3" becomes "/rec/Jazz Night
        // (2031-03-28).mp3".
        QStringList started; // output files
        QString showNext;
        QString earlyNext;
    } steps[] = {
        {QDateTime(QDate(2031, 3, 28), QTime(19, 59, 55)), {}, "2031-03-28 20:00", "2031-03-29 02:30"},
        {QDateTime(QDate(2031, 3, 28), QTime(20, 0, 5)), {"/rec/Jazz Night (2031-03-28).mp3"},
         "2031-03-30 20:00", "2031-03-29 02:30"},
        {QDateTime(QDate(2031, 3, 29), QTime(2, 30, 8)), {"/rec/early (2031-03-29).mp3"},
         "2031-03-30 20:00", "2031-03-30 02:30"},
        // 02:30 is skipped on the Sunday: the run comes at the next minute
        // that exists, 03:00 summer time.
        {QDateTime(QDate(2031, 3, 30), QTime(1, 59, 55)), {}, "2031-03-30 20:00", "2031-03-30 02:30"},
        {QDateTime(QDate(2031, 3, 30), QTime(3, 0, 5)), {"/rec/early (2031-03-30).mp3"},
         "2031-03-30 20:00", "2031-03-31 02:30"},
        {QDateTime(QDate(2031, 3, 30), QTime(20, 0, 9)), {"/rec/Jazz Night (2031-03-30).mp3"},
         "2031-04-04 20:00", "2031-03-31 02:30"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.now.toString(Qt::ISODate).toStdString());
        // The local zone is checked only at the step that needs the skipped hour: if 01:30 to
        // 03:30 is not 3600 seconds, the zone has no gap. GTEST_SKIP then ends the whole test,
        // after the earlier steps have already run.
        if (step.now.date() == QDate(2031, 3, 30) && step.now.time() == QTime(3, 0, 5)
            && QDateTime(QDate(2031, 3, 30), QTime(1, 30)).secsTo(QDateTime(QDate(2031, 3, 30), QTime(3, 30))) != 3600)
            GTEST_SKIP() << "the local time zone has no clock change that night";
        // Cleared each step, so started holds only this tick's programs.
        shell.started.clear();
        now = step.now;
        EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
        QStringList started;
        for (const auto &p : shell.started)
            started << p.arguments.value(3);
        EXPECT_EQ(started, step.started);
        ListRows rows;
        ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0][3], step.showNext);
        EXPECT_EQ(rows[1][3], step.earlyNext);
        // A recurring task that runs on time gets no status in column 5.
        EXPECT_EQ(rows[0][5] + rows[1][5], QString());
    }
    EXPECT_TRUE(reports.isEmpty());

    // Off for a week: each is reported missed once and moved on.
    now = QDateTime(QDate(2031, 4, 8), QTime(12, 0));
    shell.started.clear();
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_EQ(reports, QStringList({"Scheduled recording missed", "Scheduled recording missed"}));
    ListRows rows;
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    EXPECT_EQ(rows[0][3], QStringLiteral("2031-04-11 20:00"));
    EXPECT_EQ(rows[1][3], QStringLiteral("2031-04-09 02:30"));
    EXPECT_EQ(rows[0][5], QStringLiteral("missed: it was due at 2031-04-04 20:00, when the "
                                         "scheduler was not running"));
    EXPECT_EQ(rows[1][5], QStringLiteral("missed: it was due at 2031-03-31 02:30, when the "
                                         "scheduler was not running"));
}

TEST_F(RunnerFixture, ATaskStartsAtTheFirstTickAfterItsMoment)
{
    const QStringList t = task("soon", at(10, 1));
    writeTasks({t});
    // 10:01:00.999 still lies within the task's own minute-start second, so a task starts only at
    // a tick strictly past its moment.
    for (const QDateTime &tick : {at(10, 0, 0), at(10, 0, 50), at(10, 1, 0, 999)}) {
        now = tick;
        EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
        EXPECT_TRUE(shell.started.isEmpty());
        EXPECT_EQ(fileRows(), ListRows{t});
    }
    // The only task starts and its row is removed, so the file is empty and the agent ends,
    // clearing autostart.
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
        {" -m  -v", {"-v"}}, // a limit without a number: the recorder passes over it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        shell.started.clear();
        const QStringList t{"http://a.example:8000/live", "/home/u/My Music/a b.mp3",
                            QLatin1String(c.options), when(at(9, 59, 50))};
        writeTasks({t});
        runner.tick();
        ASSERT_EQ(shell.started.size(), 1);
        // The recorder is the program "Plovet" in the program folder, started with that folder as
        // its working folder.
        EXPECT_EQ(shell.started[0].program, joinPath(programDir.path(), QStringLiteral("Plovet")));
        EXPECT_EQ(shell.started[0].workingFolder, programDir.path());
        EXPECT_EQ(shell.started[0].arguments,
                  QStringList({"-u", "http://a.example:8000/live", "-f",
                               "/home/u/My Music/a b.mp3"})
                      + c.tail + QStringList{"-x"});
    }
}

TEST_F(RunnerFixture, UnreadableFileIsReportedAndEndsTheAgent)
{
    // The header line is checked exactly: a "v1" header and a lowercase one are both unreadable.
    for (const QByteArray &content : {QByteArray("PLV File v1\r\n"), QByteArray("plv file v2\n")}) {
        SCOPED_TRACE(content.constData());
        ScriptedDialogs d;
        TaskRunner r(programDir.path(), dataDir.path(), d, shell, autostart, [this] { return now; });
        QFile::remove(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Unlike a missing or empty file, an unreadable one is told to the user through a single
        // critical message with an OK button.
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

TEST_F(RunnerFixture, MissingTaskFileEndsTheAgentQuietlyAndForGood)
{
    QFile::remove(path);
    // With no task file, the agent ends without a message and clears autostart, so it does not
    // come back.
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(autostart.isSet());

    // At start-up: the agent does not even start.
    ASSERT_TRUE(autostart.set());
    ScriptedDialogs d;
    // Built on the same program folder, the agent's start-up clears the same autostart entry that
    // the fixture checks.
    SchedulerAgent agent(programDir.path(), dataDir.path(), d, shell, [this] { return now; });
    EXPECT_FALSE(agent.start());
    EXPECT_FALSE(autostart.isSet());
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(RunnerFixture, AgentReportsThroughItsSignal)
{
    writeTasks({task("missed", at(8, 0))});
    ScriptedDialogs d;
    SchedulerAgent agent(programDir.path(), dataDir.path(), d, shell, [this] { return now; });
    QStringList reported;
    // taskReported carries the same summary and body that a TaskRunner reporter receives; start()
    // must succeed before tick() reports anything.
    QObject::connect(&agent, &SchedulerAgent::taskReported,
                     [&](const QString &summary, const QString &body) {
                         reported << summary << body;
                     });
    ASSERT_TRUE(agent.start());
    agent.tick();
    EXPECT_EQ(reported, QStringList({"Scheduled recording missed",
                                     "http://missed.example/ → /rec/missed.mp3 was due at "
                                         + QLocale().toString(at(8, 0), QLocale::ShortFormat)
                                         + ", when the scheduler was not running."}));
}

TEST_F(RunnerFixture, ZeroByteFileKeepsTheLastTicksTasks)
{
    const QStringList t = task("later", at(12, 0));
    writeTasks({t});
    // The first tick reads the pending task and keeps it, which the zero-byte case below depends
    // on.
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    // An empty file read after a tick with tasks is not taken as an empty list: the runner keeps
    // the tasks it last read, so "later" still starts at 12:00:05.
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    now = at(12, 0, 5);
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_EQ(startedAddresses(), QStringList{"http://later.example/"});

    // A fresh agent meeting a zero-byte file has no task at all.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    // With no earlier tick, the same empty file means no tasks, and no message is shown.
    ScriptedDialogs d;
    TaskRunner fresh(programDir.path(), dataDir.path(), d, shell, autostart, [this] { return now; });
    EXPECT_EQ(fresh.tick(), TaskRunner::Outcome::NoTasks);
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(RunnerFixture, TaskAddedByTheRecorderMeanwhileIsKept)
{
    // The recorder adds a task between the agent's reading and its writing;
    // the agent's removal applies to the file as it then is.
    const QStringList due = task("due", at(9, 59, 50));
    const QStringList added = task("added", at(12, 0));
    writeTasks({due});
    // startProgram rewrites the file before starting, which puts the recorder's write between the
    // runner's reading of the file and its writing.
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
    // Only the started row is removed from the file as it is after the start, so the row added
    // meanwhile survives and keeps the agent alive.
    EXPECT_EQ(fileRows(), ListRows{added});
    EXPECT_TRUE(autostart.isSet());
}

TEST_F(RunnerFixture, TaskIsNotStartedAgainWhenItsRemovalCouldNotBeWritten)
{
    const QStringList due = task("due", at(9, 59, 50));
    const QStringList later = task("later", at(12, 0));
    writeTasks({due, later});
    TaskRunner::Outcome first, second;
    ListRows whileFailing;
    {
        // While this limit is in scope, the task file cannot be written, so both ticks fail to
        // remove the started row.
        test::FileSizeLimit limit(8);
        first = runner.tick();
        now = at(10, 0, 10);
        // The second tick sees "due" still in the file but does not start it again, since the
        // runner keeps track of what it has already started.
        second = runner.tick();
        LoadListFile(whileFailing, 4, path);
    }
    EXPECT_EQ(first, TaskRunner::Outcome::Continue);
    EXPECT_EQ(second, TaskRunner::Outcome::Continue);
    EXPECT_EQ(whileFailing, ListRows({due, later})); // nothing could be written
    EXPECT_EQ(startedAddresses(), QStringList{"http://due.example/"});

    // Once the file can be written again, the removal reaches it.
    now = at(10, 0, 20);
    // With writing possible again, the pending removal is applied and nothing new starts.
    EXPECT_EQ(runner.tick(), TaskRunner::Outcome::Continue);
    EXPECT_EQ(startedAddresses(), QStringList{"http://due.example/"});
    EXPECT_EQ(fileRows(), ListRows{later});
}

TEST_F(RunnerFixture, TaskWrittenUnderOneLocaleIsRunByAnAgentUnderAnother)
{
    // The recorder runs under the user's locale; the agent, started at
    // logon, may run under another. en_US and en_GB read 03/05 as different
    // days, so the stored form must not depend on either.
    const std::pair<const char *, const char *> pairs[] = {
        {"en_US", "en_GB"}, {"en_GB", "en_US"}, {"de_DE", "ja_JP"}, {"fr_FR", "en_US"},
        {"ja_JP", "de_DE"}};
    // Each pair creates the task with the view under the first locale and runs it with a runner
    // under the second.
    for (const auto &[recorderLocale, agentLocale] : pairs) {
        SCOPED_TRACE(std::string(recorderLocale) + " -> " + agentLocale);
        QLocale::setDefault(QLocale(QString::fromLatin1(recorderLocale)));
        QFile::remove(path);
        test::FakeRecordingControl control;
        ScriptedDialogs viewDialogs;
        RecordingShellServices viewShell;
        // The task is created through the same dialog the user sees, with its clock set to
        // 14:30:20.
        ScheduledTasksView view(control, viewDialogs, viewShell, programDir.path(), dataDir.path());
        const QDateTime march3(QDate(2031, 3, 5), QTime(14, 30, 20));
        view.setClock([&] { return march3; });
        // Fills in only the address and output file and accepts, so the dialog supplies the
        // moment; the ticks below depend on that moment being 14:45 on the same day.
        view.setNewTaskDialogRunner([](NewTaskDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("txtStreamAddress"))
                ->setText(QStringLiteral("http://a.example/"));
            dialog.findChild<QLineEdit *>(QStringLiteral("txtOutputFile"))
                ->setText(QStringLiteral("/tmp/a.mp3"));
            dialog.addTask();
            return dialog.result();
        });
        view.newTask();
        // An empty message list means the dialog accepted the task.
        ASSERT_TRUE(viewDialogs.messages.isEmpty());

        // Switched before the runner is built, so it reads the file under the other locale.
        QLocale::setDefault(QLocale(QString::fromLatin1(agentLocale)));
        ScriptedDialogs d;
        RecordingShellServices s;
        QDateTime clock(QDate(2031, 3, 5), QTime(14, 45, 0));
        TaskRunner r(programDir.path(), dataDir.path(), d, s, autostart, [&] { return clock; });
        EXPECT_EQ(r.tick(), TaskRunner::Outcome::Continue); // 14:45:00 is not past 14:45
        EXPECT_TRUE(s.started.isEmpty());
        clock = clock.addSecs(1);
        // One second past 14:45 the task starts and is removed, so the run ends with NoTasks.
        EXPECT_EQ(r.tick(), TaskRunner::Outcome::NoTasks);
        EXPECT_EQ(s.started.size(), 1);
        EXPECT_TRUE(d.messages.isEmpty());
    }
    // The default locale is process-wide, so it is restored to keep later tests from running under
    // the last agent locale.
    QLocale::setDefault(QLocale::system());
}

} // namespace
