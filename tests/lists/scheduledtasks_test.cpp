// Scheduled tasks: the New Task dialog, the options and command line it
// builds, the dates, and the scheduler view writing the task file.

#include "newtaskdialog.h"
#include "programfolder.h"
#include "scheduledtask.h"
#include "scheduledtasksview.h"
#include "scripteddialogs.h"
#include "fakerecordingcontrol.h"
#include "recordingshellservices.h"
#include "testutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::FakeRecordingControl;
using plovet::test::RecordingShellServices;
using plovet::test::ScriptedDialogs;

namespace {

// The fixed "now" is Friday 7 March 2031 at 09:05:42. Dialogs and views take it as their clock so
// that proposals and countdowns are repeatable. The next full quarter hour after it is 09:15,
// which is why several tests expect a proposed start of 09:15 and a label of "Starts in 10 min".
const QDateTime Now(QDate(2031, 3, 7), QTime(9, 5, 42));

// Finds a widget of type T by its object name. When the form has no such widget, the failure names
// the missing widget and the helper returns nullptr, so a renamed widget shows up under its name
// rather than as a bare crash.
template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The options text is built in a fixed order: the limit switch, then -i for ignoring the per-song
// setting, then -v for a minimized start, each with a leading space. Only the limit kind picks the
// number, so Minutes with "30" and "7" gives " -m 30 -i -v" and the megabytes are dropped. An
// empty number still writes the switch, as in " -m " or " -s  -i".
TEST(TaskOptions, BuiltInTheRecordersOrder)
{
    using Limit = RecordingRequest::Limit;
    // One table row: the chosen limit, the raw minute and megabyte texts, the two check boxes, and
    // the exact options text expected from them.
    struct Case {
        Limit stop;
        const char *minutes;
        const char *mb;
        bool ignore;
        bool minimized;
        const char *options;
    } cases[] = {
        {Limit::Never, "", "", false, true, " -v"},
        {Limit::Never, "", "", false, false, ""},
        {Limit::Minutes, "30", "", true, false, " -m 30 -i"},
        {Limit::Minutes, "30", "7", true, true, " -m 30 -i -v"},
        {Limit::Minutes, "", "", false, false, " -m "},
        {Limit::Megabytes, "12", "5.5", false, true, " -s 5.5 -v"},
        {Limit::Megabytes, "", "", true, false, " -s  -i"},
        {Limit::Never, "30", "5", true, true, " -i -v"},
    };
    // Each case starts from a fresh request, so no field carries over from the row before.
    for (const Case &c : cases) {
        RecordingRequest choices;
        choices.limit = c.stop;
        choices.minutes = QLatin1String(c.minutes);
        choices.megabytes = QLatin1String(c.mb);
        choices.ignorePerSongSetting = c.ignore;
        choices.minimized = c.minimized;
        // The expected text is streamed with the failure, so a broken row can be told apart from
        // the others.
        EXPECT_EQ(choices.optionsText(), QLatin1String(c.options)) << c.options;
    }
}

// recorderArguments splits the stored options into single words and puts them after -u with the
// address and -f with the output file. The recorder's switches follow in its own order (-m or -s,
// then -i, then -v), and "-x" always comes last. A path holding spaces, "$(...)" or "*" stays a
// single argument, so nothing in it is read by a shell.
TEST(TaskOptions, RecorderArgumentsAreSingleWordsThenTheSwitchesThenX)
{
    // Each row pairs a four-field task (address, output file, options, date-time) with the exact
    // argument list expected for it.
    struct Case {
        ScheduledTask task;
        QStringList arguments;
    } cases[] = {
        {{"http://a:8000/", "/music/a.mp3", " -v", "x"},
         {"-u", "http://a:8000/", "-f", "/music/a.mp3", "-v", "-x"}},
        {{"http://a/", "/my music/$(rm -rf x) *.mp3", " -m 30 -i -v", "x"},
         {"-u", "http://a/", "-f", "/my music/$(rm -rf x) *.mp3", "-m", "30", "-i", "-v", "-x"}},
        {{"http://a/", "/o.mp3", "", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-x"}},
        {{"http://a/", "/o.mp3", " -s 1", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-s", "1", "-x"}},
        // A limit without a number is one the recorder would pass over.
        {{"http://a/", "/o.mp3", " -m  -v", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-v", "-x"}},
        {{"http://a/", "/o.mp3", " -x -v", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-v", "-x"}},
        // The recorder's own order, whatever the task's; of two limits the
        // later, as the recorder would keep it.
        {{"http://a/", "/o.mp3", " -v -i -m 30", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-m", "30", "-i", "-v", "-x"}},
        {{"http://a/", "/o.mp3", " -m 30 -s 5", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-s", "5", "-x"}},
    };
    // The output file is passed apart from the task, so a caller can hand in a dated file name
    // instead of the stored one, as the late-start case below does.
    for (const Case &c : cases)
        EXPECT_EQ(recorderArguments(c.task, c.task.OutputFile), c.arguments)
            << c.task.Options.toStdString();
    // A late start records only the minutes left.
    EXPECT_EQ(recorderArguments({"http://a/", "/o.mp3", " -m 60 -v", "x"}, "/o (2031-03-07).mp3", 25),
              QStringList({"-u", "http://a/", "-f", "/o (2031-03-07).mp3", "-m", "25", "-v", "-x"}));
}

TEST(TaskOptions, OnlyAddressesFilePathsAndTheRecordersOwnSwitchesPass)
{
    // The problem text is compared in full, so any change to its wording has to be made here as
    // well.
    struct Case {
        const char *address;
        const char *output;
        const char *options;
        const char *problem; // empty: the recorder may be started
    } cases[] = {
        {"http://a.example:8000/live", "/rec/a.mp3", " -m 30 -i -v", ""},
        {"HTTPS://a.example/x?y=1", "rec/a b.mp3", " -s 2.5", ""},
        {"http://a.example/", "/rec/a.mp3", " -m  -v", ""},
        {"-platform", "/rec/a.mp3", "", "the stream address \"-platform\" is not an http:// or https:// address"},
        {"-platform offscreen", "/rec/a.mp3", "", "the stream address \"-platform offscreen\" is not an http:// or https:// address"},
        {"ftp://a.example/", "/rec/a.mp3", "", "the stream address \"ftp://a.example/\" is not an http:// or https:// address"},
        {"http://", "/rec/a.mp3", "", "the stream address is empty"},
        {"", "/rec/a.mp3", "", "the stream address is empty"},
        {"http:///path", "/rec/a.mp3", "", "the stream address \"http:///path\" is not an http:// or https:// address"},
        {"http://a.example/", "", "", "the output file is empty"},
        {"http://a.example/", "  ", "", "the output file is empty"},
        {"http://a.example/", "-stylesheet", "", "the output file \"-stylesheet\" is not a file path"},
        {"http://a.example/", "/rec/a.mp3", " -stylesheet /tmp/x.qss", "the option \"-stylesheet\" is not one of the recorder's switches (-m, -s, -i, -v)"},
        {"http://a.example/", "/rec/a.mp3", " -v -platform offscreen", "the option \"-platform\" is not one of the recorder's switches (-m, -s, -i, -v)"},
        {"http://a.example/", "/rec/a.mp3", " -u http://b/", "the option \"-u\" is not one of the recorder's switches (-m, -s, -i, -v)"},
        {"http://a.example/", "/rec/a.mp3", " -m 30 45", "the option \"45\" is not one of the recorder's switches (-m, -s, -i, -v)"},
        {"http://a.example/", "/rec/a.mp3", " --reverse", "the option \"--reverse\" is not one of the recorder's switches (-m, -s, -i, -v)"},
    };
    for (const Case &c : cases) {
        // The date-time field is the same fixed value in every row; only the address, file and
        // options are checked.
        const ScheduledTask task{QString::fromUtf8(c.address), QString::fromUtf8(c.output),
                                 QString::fromUtf8(c.options), "2031-03-07 10:00"};
        EXPECT_EQ(taskArgumentProblem(task), QString::fromUtf8(c.problem))
            << c.address << " | " << c.output << " | " << c.options;
    }
}

// datedOutputFile puts " (yyyy-MM-dd)" before the last extension of the file name only. The dot in
// "music.d" is in the folder and is ignored. A name starting with a dot, such as ".hidden", has no
// extension. "a.b.mp3" splits at its last dot and becomes "a.b (2026-12-15).mp3".
TEST(TaskOptions, RepeatingRunsGetDatedFileNames)
{
    const QDate d(2026, 12, 15);
    EXPECT_EQ(datedOutputFile("/music/Jazz Night.mp3", d), "/music/Jazz Night (2026-12-15).mp3");
    EXPECT_EQ(datedOutputFile("/music.d/show", d), "/music.d/show (2026-12-15)");
    EXPECT_EQ(datedOutputFile("/music/.hidden", d), "/music/.hidden (2026-12-15)");
    EXPECT_EQ(datedOutputFile("a.b.mp3", d), "a.b (2026-12-15).mp3");
}

// The date text the dialog proposes must read back as the same moment in every listed locale. The
// dates include a year end, 29 February of the leap year 2032, and a late century year. The times
// cover midnight, a single-digit hour and the last minute of the day.
TEST(TaskDates, ProposedFormReadsBackAsTheSameMoment)
{
    const QDate dates[] = {QDate(2031, 3, 7), QDate(2030, 12, 31), QDate(2032, 2, 29),
                           QDate(2099, 1, 2)};
    const QTime times[] = {QTime(0, 0), QTime(9, 5), QTime(23, 59)};
    // The "C" locale is included next to the named ones, so the fallback locale keeps the round
    // trip too.
    for (const char *name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ko_KR", "hu_HU",
                             "nl_NL", "ru_RU", "ar_EG", "C"}) {
        // SCOPED_TRACE adds the locale name to every failure inside the loop.
        const QLocale locale{QString::fromLatin1(name)};
        SCOPED_TRACE(name);
        // The format must hold a four-digit year, because two-digit years are refused when read.
        EXPECT_TRUE(taskDateFormat(locale).contains(QStringLiteral("yyyy")))
            << taskDateFormat(locale).toStdString();
        for (const QDate &d : dates) {
            const QString dateText = taskDateText(d, locale);
            for (const QTime &t : times) {
                // The date and time are joined by one space, as the dialog joins them.
                const QString text = dateText + QLatin1Char(' ') + taskTimeText(t);
                const auto back = parseTaskDateTime(text, locale);
                // ASSERT stops the test before the optional is dereferenced on the next line.
                ASSERT_TRUE(back.has_value()) << text.toStdString();
                EXPECT_EQ(*back, QDateTime(d, t)) << text.toStdString();
            }
        }
    }
    // The machine's own locale, as both programs use it.
    const QString text = taskDateText(QDate(2031, 3, 7)) + QStringLiteral(" 09:05");
    // The overloads without a locale use the default locale on both sides, so writing and reading
    // agree on this machine.
    EXPECT_EQ(parseTaskDateTime(text), QDateTime(QDate(2031, 3, 7), QTime(9, 5)));
}

// In German, seconds are accepted ("9:05:30"), and the stored ISO form is read as well. The bad
// inputs cover an empty text, a word, a date or a time alone, an impossible day (31 February),
// hour 25, minute 61, and a time given as a word.
TEST(TaskDates, OtherFormsAndNonsense)
{
    const QLocale de(QStringLiteral("de_DE"));
    EXPECT_EQ(parseTaskDateTime(QStringLiteral("07.03.2031 9:05:30"), de),
              QDateTime(QDate(2031, 3, 7), QTime(9, 5, 30)));
    EXPECT_EQ(parseTaskDateTime(QStringLiteral("2031-03-07 09:05"), de),
              QDateTime(QDate(2031, 3, 7), QTime(9, 5)));
    // Each of these must give no value at all, not an invalid QDateTime wrapped in an optional.
    for (const char *bad : {"", "tomorrow", "07.03.2031", "09:05", "31.02.2031 09:05",
                            "07.03.2031 25:00", "07.03.2031 09:61", "07.03.2031 noon"}) {
        EXPECT_FALSE(parseTaskDateTime(QLatin1String(bad), de).has_value()) << bad;
    }
}

// taskMomentText writes "yyyy-MM-dd HH:mm" and adds ":ss" only when the seconds are not zero:
// 23:00:07 keeps ":07", while 23:00 does not.
TEST(TaskDates, StoredFormIsIsoAndOlderFormsAreStillRead)
{
    EXPECT_EQ(taskMomentText(QDateTime(QDate(2026, 12, 15), QTime(23, 0))), "2026-12-15 23:00");
    EXPECT_EQ(taskMomentText(QDateTime(QDate(2026, 12, 15), QTime(23, 0, 7))),
              "2026-12-15 23:00:07");
    // expected marks, by being invalid, a text that must not be read.
    struct Case {
        const char *locale;
        const char *text;
        // Lines written in older forms use the locale's short date with a four-digit year. They
        // may also use German "23.00" times or 12-hour times with "PM" or "am" in either case,
        // such as "11:59 PM", which reads as 23:59.
        QDateTime expected; // invalid: cannot be read
    } cases[] = {
        // The stored form reads the same in every locale.
        {"de_DE", "2026-12-15 23:00", QDateTime(QDate(2026, 12, 15), QTime(23, 0))},
        {"en_US", "2026-03-05 08:30", QDateTime(QDate(2026, 3, 5), QTime(8, 30))},
        {"en_GB", "2026-03-05 08:30", QDateTime(QDate(2026, 3, 5), QTime(8, 30))},
        {"ja_JP", "2026-03-05 08:30:15", QDateTime(QDate(2026, 3, 5), QTime(8, 30, 15))},
        // Lines written so far: the locale's short date with the whole year.
        {"de_DE", "15.12.2026 23:00", QDateTime(QDate(2026, 12, 15), QTime(23, 0))},
        {"de_DE", "15.12.2026 23.00", QDateTime(QDate(2026, 12, 15), QTime(23, 0))},
        {"en_US", "12/15/2026 23:59", QDateTime(QDate(2026, 12, 15), QTime(23, 59))},
        {"en_US", "12/15/2026 11:59 PM", QDateTime(QDate(2026, 12, 15), QTime(23, 59))},
        {"en_US", "3/5/2026 9:00 am", QDateTime(QDate(2026, 3, 5), QTime(9, 0))},
        {"en_GB", "05/03/2026 14:30", QDateTime(QDate(2026, 3, 5), QTime(14, 30))},
        {"fr_FR", "15/12/2026 23:00", QDateTime(QDate(2026, 12, 15), QTime(23, 0))},
        {"ja_JP", "2026/12/15 23:00", QDateTime(QDate(2026, 12, 15), QTime(23, 0))},
        // A two-digit year is never guessed.
        {"de_DE", "15.12.26 23:00", QDateTime()},
        {"en_US", "12/15/26 11:59 PM", QDateTime()},
        {"en_US", "2026-02-30 10:00", QDateTime()},
        {"fr_FR", "demain 10:00", QDateTime()},
    };
    // The reading locale changes per row, while the ISO rows must give the same moment whichever
    // locale is used.
    for (const Case &c : cases) {
        const auto read = parseTaskDateTime(QLatin1String(c.text), QLocale(QLatin1String(c.locale)));
        // Both branches are needed: a valid expectation compares the moment, and an invalid one
        // only demands that nothing was read.
        if (c.expected.isValid()) {
            ASSERT_TRUE(read.has_value()) << c.locale << " " << c.text;
            EXPECT_EQ(*read, c.expected) << c.locale << " " << c.text;
        } else {
            EXPECT_FALSE(read.has_value()) << c.locale << " " << c.text;
        }
    }
}

// Repetition text round-trips exactly: "" is a one-off task, and "daily", "weekdays" and "weekly:"
// are followed by comma-separated three-letter English day names.
TEST(TaskDates, RepetitionIsStoredAndReadBack)
{
    for (const char *text : {"", "daily", "weekdays", "weekly:Mon", "weekly:Tue,Thu,Sun"}) {
        const auto repeat = parseRepeat(QLatin1String(text));
        ASSERT_TRUE(repeat.has_value()) << text;
        EXPECT_EQ(repeatText(*repeat), QLatin1String(text));
    }
    // Reading lowers nothing about case and keeps each day once, sorted by weekday number with
    // Monday as 1 and Sunday as 7, so "sun,mon,sun" becomes {1, 7}.
    EXPECT_EQ(parseRepeat("weekly:sun,mon,sun"), (TaskRepeat{RepeatKind::Weekly, {1, 7}}));
    // Refused: an empty day list, two-letter names, an unknown kind, and a separator other than a
    // comma.
    for (const char *bad : {"weekly:", "weekly:Mo", "hourly", "weekly:Mon;Tue"})
        EXPECT_FALSE(parseRepeat(QLatin1String(bad)).has_value()) << bad;
}

// nextOccurrence(repeat, time, after) gives the next start after the given moment, at the given
// wall-clock time. Daily from Friday 28 March goes on Saturday 29 and Sunday 30, the day the
// clocks change. Weekdays goes straight to Monday 31. Weekly {5} skips its own Friday and lands on
// 4 April. Weekly {2, 7} alternates Sunday 30, Tuesday 1, Sunday 6, Tuesday 8 and Sunday 13.
TEST(TaskDates, RepeatingTaskMovesThroughAWeekAcrossAClockChange)
{
    // Run with TZ=Europe/Berlin: on Sunday 30 March 2031 the clocks go from
    // 02:00 to 03:00. Friday 28 March 2031 is the start.
    const QDateTime friday(QDate(2031, 3, 28), QTime(23, 30));
    const QTime evening(23, 30);
    // Each row gives a repetition and the five dates that must follow in a row.
    struct Case {
        TaskRepeat repeat;
        QList<QDate> dates; // the next five starts after Friday's
    } cases[] = {
        {{RepeatKind::Daily, {}},
         {{2031, 3, 29}, {2031, 3, 30}, {2031, 3, 31}, {2031, 4, 1}, {2031, 4, 2}}},
        {{RepeatKind::Weekdays, {}},
         {{2031, 3, 31}, {2031, 4, 1}, {2031, 4, 2}, {2031, 4, 3}, {2031, 4, 4}}},
        {{RepeatKind::Weekly, {5}},
         {{2031, 4, 4}, {2031, 4, 11}, {2031, 4, 18}, {2031, 4, 25}, {2031, 5, 2}}},
        {{RepeatKind::Weekly, {2, 7}},
         {{2031, 3, 30}, {2031, 4, 1}, {2031, 4, 6}, {2031, 4, 8}, {2031, 4, 13}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(repeatText(c.repeat).toStdString());
        // The result of each call is fed back as the next "after", so each row walks five starts
        // ahead from Friday.
        QDateTime at = friday;
        for (const QDate &d : c.dates) {
            at = nextOccurrence(c.repeat, evening, at);
            EXPECT_EQ(at, QDateTime(d, evening));
            // The time is checked apart from the date-time, because a start moved by a fixed count
            // of seconds would show 00:30 after the clock change.
            EXPECT_EQ(at.time(), evening); // the same wall-clock time after the change
        }
    }
    // A weekly start in the skipped hour is the first minute after it.
    const QDateTime skipped =
        nextOccurrence({RepeatKind::Weekly, {7}}, QTime(2, 30), QDateTime(QDate(2031, 3, 29), QTime(12, 0)));
    EXPECT_EQ(skipped.date(), QDate(2031, 3, 30));
    const QDateTime before(QDate(2031, 3, 30), QTime(1, 30));
    // The next check applies only where 01:30 to 03:30 lasts one hour, that is, where an hour is
    // skipped that night. Then 01:30 to the resolved start is 1800 seconds: 03:00 summer time.
    if (before.secsTo(QDateTime(QDate(2031, 3, 30), QTime(3, 30))) == 3600)
        EXPECT_EQ(before.secsTo(skipped), 1800);
    // A default-built repetition is a one-off, which has no next start and gives an invalid
    // QDateTime.
    EXPECT_FALSE(nextOccurrence({}, evening, friday).isValid());
}

TEST(TaskDates, TimeSkippedByDaylightSavingIsStillAMoment)
{
    // Run with TZ=Europe/Berlin (see CMakeLists.txt): on 30 March 2031 the
    // clocks go from 02:00 to 03:00.
    const auto skipped = parseTaskDateTime(QStringLiteral("2031-03-30 02:30"));
    const auto before = parseTaskDateTime(QStringLiteral("2031-03-30 01:30"));
    const auto after = parseTaskDateTime(QStringLiteral("2031-03-30 03:30"));
    ASSERT_TRUE(skipped && before && after);
    // A normal night would give 7200 seconds here, and the checks below would then mean nothing.
    if (before->secsTo(*after) != 3600)
        GTEST_SKIP() << "the local time zone has no clock change that night";
    // The next minute that exists: 03:00 summer time.
    EXPECT_EQ(before->secsTo(*skipped), 1800);
    // The skipped 02:30 becomes 03:00 and is not moved to 03:30: the moment is the next one that
    // exists, not the same offset.
    EXPECT_EQ(skipped->time(), QTime(3, 0));
}

// Shared by the New Task tests. The fake control says whether a recording runs and at what
// address. The scripted dialogs hand out queued answers, inputs and file names, and record every
// message and prompt. The limits keep the minute and megabyte numbers between dialogs of one test.
struct NewTaskFixture : ::testing::Test {
    FakeRecordingControl control;
    ScriptedDialogs dialogs;
    NewTaskLimits limits;
};

TEST_F(NewTaskFixture, ProposesTodayNowAndTheDefaultChoices)
{
    NewTaskDialog dialog(control, dialogs, limits, Now);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plovet - New Task"));
    auto *address = child<QLineEdit>(dialog, "txtStreamAddress");
    EXPECT_EQ(address->text(), QStringLiteral("http://"));
    EXPECT_EQ(address->cursorPosition(), 7);
    // Shown, the caret stands behind the text, nothing selected.
    dialog.show();
    // The caret is checked again once the window is shown and events have run, because showing and
    // focusing the field can select its text.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(address->hasSelectedText());
    EXPECT_EQ(address->cursorPosition(), 7);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtOutputFile")->text(), QString());
    // Today and the next full quarter hour, in the user's date form.
    EXPECT_EQ(child<QDateEdit>(dialog, "txtDate")->date(), Now.date());
    EXPECT_EQ(child<QDateEdit>(dialog, "txtDate")->text(), taskDateText(Now.date()));
    EXPECT_TRUE(child<QDateEdit>(dialog, "txtDate")->calendarPopup());
    // From 09:05:42 the next full quarter hour is 09:15.
    EXPECT_EQ(child<QTimeEdit>(dialog, "txtTime")->text(), QStringLiteral("09:15"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbRepeat")->currentText(), QStringLiteral("Once"));
    // The countdown is worked out against the clock given here; with Now, 09:15 is shown as
    // "Starts in 10 min".
    dialog.setClock([] { return Now; });
    EXPECT_EQ(child<QLabel>(dialog, "lbStartsIn")->text(), QStringLiteral("Starts in 10 min"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "NeverStop")->isChecked());
    // The "(x)" in the limit captions stands for a number not yet given; a prompt replaces it, as
    // in "(45) Minutes".
    EXPECT_EQ(child<QRadioButton>(dialog, "stopAfterXMinutes")->text(), QStringLiteral("(x) Minutes"));
    EXPECT_EQ(child<QRadioButton>(dialog, "stopAfterXMB")->text(), QStringLiteral("(x) Megabytes"));
    EXPECT_TRUE(child<QCheckBox>(dialog, "StartMinimized")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "MakeANewFileForEachSong")->isChecked());

    child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://r.example/"));
    child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/r.mp3"));
    // addTask checks the fields and accepts the dialog. The stored options are " -v" only, because
    // the minimized start is the only choice set. The date-time is written in the ISO form.
    dialog.addTask();
    ASSERT_TRUE(dialog.task().has_value());
    EXPECT_EQ(*dialog.task(),
              (ScheduledTask{"http://r.example/", "/tmp/r.mp3", " -v", "2031-03-07 09:15"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A task into a folder that does not exist would fail when it is due: the
// dialog offers to make the folder, or keeps the task open.
TEST_F(NewTaskFixture, AMissingFolderIsMadeOnlyWhenTheUserAgrees)
{
    // The output file lies in a folder that does not exist yet, inside a temporary root removed
    // with the test.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString output = root.filePath("new folder/show.mp3");
    ScriptedDialogs d;
    NewTaskDialog dialog(control, d, limits, Now);
    dialog.setClock([] { return Now; });
    child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://r.example/"));
    // The browse button fills the field with the chosen file.
    d.fileNames.push_back(output);
    child<QPushButton>(dialog, "btBrowseOutputFile")->click();
    EXPECT_EQ(child<QLineEdit>(dialog, "txtOutputFile")->text(), output);

    // With No, the task is not made, the folder is not made, and the one question names the folder
    // that holds the output file.
    d.answers.push_back(Answer::No);
    dialog.addTask();
    EXPECT_FALSE(dialog.task().has_value());
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0].text, "The folder " + root.filePath("new folder")
                                      + " does not exist.\n\nWould you like to create it?");
    EXPECT_FALSE(QFileInfo::exists(root.filePath("new folder")));

    // A second addTask asks again; this time Yes makes the folder and the task is accepted with
    // the chosen file.
    d.answers.push_back(Answer::Yes);
    dialog.addTask();
    ASSERT_TRUE(dialog.task().has_value());
    EXPECT_EQ(dialog.task()->OutputFile, output);
    EXPECT_TRUE(QFileInfo(root.filePath("new folder")).isDir());
}

TEST_F(NewTaskFixture, WhileRecordingProposesTheRecordingsAddress)
{
    control.running = true;
    control.address = QStringLiteral("http://live.example:8000/jazz");
    NewTaskDialog dialog(control, dialogs, limits, Now);
    auto *address = child<QLineEdit>(dialog, "txtStreamAddress");
    EXPECT_EQ(address->text(), control.address);
    EXPECT_EQ(address->cursorPosition(), control.address.size());
}

// Each choice of limit and check boxes must give exactly one options text, with the address, file
// and start fixed. A fresh NewTaskLimits and a fresh ScriptedDialogs per row keep one row's prompt
// answers out of the next.
TEST_F(NewTaskFixture, BuildsTheFourFieldsFromTheChoices)
{
    struct Case {
        const char *name;
        // nullptr means the limit is picked through its prompt below, not by setChecked alone.
        const char *option;                 // radio to select, by keyboard (no prompt)
        std::optional<QString> minutesInput; // prompt answer when set
        std::optional<QString> mbInput;
        bool ignore;
        bool minimized;
        const char *options;
    } cases[] = {
        {"Default", "NeverStop", {}, {}, false, true, " -v"},
        {"Nothing", "NeverStop", {}, {}, false, false, ""},
        {"ThirtyMinutesIgnore", nullptr, QStringLiteral("30"), {}, true, false, " -m 30 -i"},
        {"FiveMegabytesAll", nullptr, {}, QStringLiteral("5"), true, true, " -s 5 -i -v"},
        {"DecimalMegabytes", nullptr, {}, QStringLiteral("0.5"), false, true, " -s 0.5 -v"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NewTaskLimits fresh;
        ScriptedDialogs d;
        NewTaskDialog dialog(control, d, fresh, Now);
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a.example/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/My Music.mp3"));
        child<QDateEdit>(dialog, "txtDate")->setDate(QDate(2031, 4, 1));
        child<QTimeEdit>(dialog, "txtTime")->setTime(QTime(20, 0));
        // setChecked from code does not open a prompt, so the limit rows call the prompt method
        // themselves after checking the button.
        if (c.option)
            child<QRadioButton>(dialog, c.option)->setChecked(true);
        if (c.minutesInput) {
            child<QRadioButton>(dialog, "stopAfterXMinutes")->setChecked(true);
            // The queued answer is what the prompt returns when it is opened next.
            d.inputs.push_back(c.minutesInput);
            dialog.promptMinutes();
        }
        if (c.mbInput) {
            child<QRadioButton>(dialog, "stopAfterXMB")->setChecked(true);
            d.inputs.push_back(c.mbInput);
            dialog.promptMegabytes();
        }
        child<QCheckBox>(dialog, "MakeANewFileForEachSong")->setChecked(c.ignore);
        child<QCheckBox>(dialog, "StartMinimized")->setChecked(c.minimized);
        dialog.addTask();
        ASSERT_TRUE(dialog.task().has_value());
        EXPECT_EQ(*dialog.task(), (ScheduledTask{"http://a.example/", "/tmp/My Music.mp3",
                                                 QLatin1String(c.options), "2031-04-01 20:00"}));
        // No row may raise a message: every combination here is valid.
        EXPECT_TRUE(d.messages.isEmpty());
    }
}

// An edited task's options are turned back into the form's choices the way the recorder would run
// them. Of two limits the later one is checked, yet both captions keep their numbers, as " -m 10
// -s 5" shows with "(10) Minutes" and "(5) Megabytes". A limit without a number falls back to
// Never Stop. Saving unchanged writes the switches in the recorder's order, so " -v -i" becomes "
// -i -v".
TEST_F(NewTaskFixture, EditingShowsTheStoredSwitchesAsTheSchedulerRunsThem)
{
    struct Case {
        const char *options;
        const char *checkedLimit;
        const char *minutesCaption;
        const char *megabytesCaption;
        bool ignore;
        bool minimized;
        const char *saved; // what "&Save Task" writes unchanged
    } cases[] = {
        {" -m 30 -i -v", "stopAfterXMinutes", "(30) Minutes", "(x) Megabytes", true, true, " -m 30 -i -v"},
        {" -s 5", "stopAfterXMB", "(x) Minutes", "(5) Megabytes", false, false, " -s 5"},
        {"", "NeverStop", "(x) Minutes", "(x) Megabytes", false, false, ""},
        // The later limit is the one the recorder keeps.
        {" -m 10 -s 5 -v", "stopAfterXMB", "(10) Minutes", "(5) Megabytes", false, true, " -s 5 -v"},
        // A limit stored without a number runs without one.
        {" -m  -v", "NeverStop", "(x) Minutes", "(x) Megabytes", false, true, " -v"},
        {" -v -i", "NeverStop", "(x) Minutes", "(x) Megabytes", true, true, " -i -v"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        NewTaskLimits fresh;
        const ScheduledTask task{"http://a.example/", "/tmp/a.mp3", QLatin1String(c.options), "2031-04-01 20:00"};
        // The task pointer is the last argument; the dialog fills its fields from that task
        // instead of the defaults.
        NewTaskDialog dialog(control, dialogs, fresh, Now, nullptr, &task);
        EXPECT_TRUE(child<QRadioButton>(dialog, c.checkedLimit)->isChecked());
        EXPECT_EQ(child<QRadioButton>(dialog, "stopAfterXMinutes")->text(), QLatin1String(c.minutesCaption));
        EXPECT_EQ(child<QRadioButton>(dialog, "stopAfterXMB")->text(), QLatin1String(c.megabytesCaption));
        EXPECT_EQ(child<QCheckBox>(dialog, "MakeANewFileForEachSong")->isChecked(), c.ignore);
        EXPECT_EQ(child<QCheckBox>(dialog, "StartMinimized")->isChecked(), c.minimized);
        dialog.addTask();
        ASSERT_TRUE(dialog.task().has_value());
        // The saved options may differ from the stored ones: they are rebuilt from the form, not
        // copied.
        EXPECT_EQ(dialog.task()->Options, QLatin1String(c.saved));
    }
}

// Prompt answers must be positive numbers. A refused answer checks Never Stop, keeps the last good
// number in the limits and the caption, and shows a warning. Cancel goes back to the choice made
// before and stays silent.
TEST_F(NewTaskFixture, StopAfterPromptsAcceptOnlyPositiveNumbers)
{
    NewTaskDialog dialog(control, dialogs, limits, Now);
    dialog.show();
    auto *minutes = child<QRadioButton>(dialog, "stopAfterXMinutes");
    auto *mb = child<QRadioButton>(dialog, "stopAfterXMB");
    auto *never = child<QRadioButton>(dialog, "NeverStop");

    // A click on the option prompts after it has selected it.
    dialogs.inputs.push_back(QStringLiteral("45"));
    // The click lands near the left edge, inside the button, and the prompt comes after the button
    // is selected, so the test waits for it instead of expecting it at once.
    QTest::mouseClick(minutes, Qt::LeftButton, {}, QPoint(5, minutes->height() / 2));
    ASSERT_TRUE(plovet::test::waitUntil([&] { return dialogs.inputPrompts.size() == 1; }));
    EXPECT_EQ(dialogs.inputPrompts[0].prompt,
              QStringLiteral("Please, specify how many minutes you would like to record:"));
    EXPECT_EQ(dialogs.inputPrompts[0].title, QStringLiteral("Plovet"));
    // Nothing is proposed the first time, because no number has been given yet.
    EXPECT_EQ(dialogs.inputPrompts[0].proposed, QString());
    EXPECT_TRUE(minutes->isChecked());
    // The accepted number is kept in the shared limits, where a later dialog finds it.
    EXPECT_EQ(limits.xMinutes, QStringLiteral("45"));
    EXPECT_EQ(minutes->text(), QStringLiteral("(45) Minutes"));

    const QString refusal = QStringLiteral(
        "Incorrect value entered; only numeric values are allowed!\n\n\"Never Stop\" setting will "
        "be selected.");
    // Zero, a negative number, a word and an empty answer are all refused the same way.
    for (const std::optional<QString> &bad :
         {std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QStringLiteral("-3")),
          std::optional<QString>(QStringLiteral("ten")), std::optional<QString>(QString())}) {
        // The limit is checked again before each try, since the try before moved the choice to
        // Never Stop.
        minutes->setChecked(true);
        dialogs.messages.clear();
        dialogs.inputs.push_back(bad);
        dialog.promptMinutes();
        // The last good number, 45, is proposed in the prompt for the next try.
        EXPECT_EQ(dialogs.inputPrompts.last().proposed, QStringLiteral("45"));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, refusal);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(never->isChecked());
        EXPECT_EQ(limits.xMinutes, QStringLiteral("45"));
        EXPECT_EQ(minutes->text(), QStringLiteral("(45) Minutes"));
    }

    // The megabyte prompt works the same way and takes the decimal 2.5.
    dialogs.inputs.push_back(QStringLiteral("2.5"));
    mb->setChecked(true);
    dialog.promptMegabytes();
    EXPECT_EQ(dialogs.inputPrompts.last().prompt,
              QStringLiteral("Please, specify how many megabytes you would like to record:"));
    EXPECT_EQ(mb->text(), QStringLiteral("(2.5) Megabytes"));

    // Cancel keeps the choice before and says nothing.
    dialogs.messages.clear();
    // nullopt stands for Cancel in the prompt. The Minutes button had just been checked, yet the
    // Megabytes choice from before comes back.
    dialogs.inputs.push_back(std::nullopt);
    minutes->setChecked(true);
    dialog.promptMinutes();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(mb->isChecked());
    EXPECT_EQ(mb->text(), QStringLiteral("(2.5) Megabytes"));
    EXPECT_EQ(minutes->text(), QStringLiteral("(45) Minutes"));

    // The values outlive the dialog and are proposed again.
    NewTaskDialog second(control, dialogs, limits, Now);
    EXPECT_EQ(child<QRadioButton>(second, "stopAfterXMinutes")->text(), QStringLiteral("(45) Minutes"));
    child<QRadioButton>(second, "stopAfterXMinutes")->setChecked(true);
    child<QLineEdit>(second, "txtStreamAddress")->setText(QStringLiteral("http://a/"));
    child<QLineEdit>(second, "txtOutputFile")->setText(QStringLiteral("/a.mp3"));
    second.addTask();
    EXPECT_EQ(second.task()->Options, QStringLiteral(" -m 45 -v"));
}

// Moving onto a limit with the keyboard selects it and opens its prompt exactly once. A number
// keeps the limit; Cancel or a word goes back to Never Stop, so only " -v" is stored.
TEST_F(NewTaskFixture, AKeyboardChoiceOfALimitAsksForItsNumber)
{
    struct Case {
        const char *name;
        Qt::Key key;                 // pressed on "Never Stop": selects and asks
        std::optional<QString> typed; // the prompt's answer
        const char *checked;
        const char *options; // stored; nullptr: the task is refused
    } cases[] = {
        {"Left, then a number", Qt::Key_Left, QStringLiteral("5"), "stopAfterXMB", " -s 5 -v"},
        {"Left, then Cancel", Qt::Key_Left, std::nullopt, "NeverStop", " -v"},
        {"Left, then a word", Qt::Key_Left, QStringLiteral("ten"), "NeverStop", " -v"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NewTaskLimits fresh;
        ScriptedDialogs d;
        NewTaskDialog dialog(control, d, fresh, Now);
        dialog.show();
        // The window has to be active for the key press to reach the focused radio button.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 5000));
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a.example/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/a.mp3"));
        child<QDateEdit>(dialog, "txtDate")->setDate(QDate(2031, 4, 1));
        auto *never = child<QRadioButton>(dialog, "NeverStop");
        never->setFocus();
        d.inputs.push_back(c.typed);
        // Left on Never Stop moves the choice onto the megabyte limit, as the prompt text checked
        // below shows.
        QTest::keyClick(never, c.key);
        ASSERT_TRUE(plovet::test::waitUntil([&] { return d.inputPrompts.size() == 1; })) << d.inputPrompts.size();
        // The short wait gives a second prompt time to appear, so "asked once" is not checked too
        // early.
        QTest::qWait(50);
        EXPECT_EQ(d.inputPrompts.size(), 1); // asked once
        EXPECT_EQ(d.inputPrompts[0].prompt, QStringLiteral("Please, specify how many megabytes you would like to record:"));
        EXPECT_TRUE(child<QRadioButton>(dialog, c.checked)->isChecked());
        dialog.addTask();
        ASSERT_TRUE(dialog.task().has_value());
        EXPECT_EQ(dialog.task()->Options, QLatin1String(c.options));
    }

    // Space on "Minutes" asks too.
    NewTaskLimits fresh;
    ScriptedDialogs d;
    NewTaskDialog dialog(control, d, fresh, Now);
    dialog.show();
    auto *minutes = child<QRadioButton>(dialog, "stopAfterXMinutes");
    minutes->setFocus();
    d.inputs.push_back(QStringLiteral("30"));
    // Space on a focused limit selects it and asks for its number in the same way.
    QTest::keyClick(minutes, Qt::Key_Space);
    ASSERT_TRUE(plovet::test::waitUntil([&] { return d.inputPrompts.size() == 1; }));
    EXPECT_EQ(minutes->text(), QStringLiteral("(30) Minutes"));
}

// A limit checked without ever being given a number (the fresh limits hold none) refuses the task
// with one message instead of storing a bare "-m" or "-s".
TEST_F(NewTaskFixture, ALimitWithoutItsNumberIsNeverStored)
{
    const char *options[] = {"stopAfterXMinutes", "stopAfterXMB"};
    for (const char *option : options) {
        SCOPED_TRACE(option);
        NewTaskLimits fresh;
        ScriptedDialogs d;
        NewTaskDialog dialog(control, d, fresh, Now);
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a.example/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/a.mp3"));
        child<QDateEdit>(dialog, "txtDate")->setDate(QDate(2031, 4, 1));
        child<QRadioButton>(dialog, option)->setChecked(true); // chosen without a prompt
        dialog.addTask();
        EXPECT_FALSE(dialog.task().has_value());
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_TRUE(d.messages[0].text.startsWith("Unable to create the task!")) << d.messages[0].text.toStdString();
    }
}

// Cancel asks only when something was typed. The Escape key goes the same way as the Cancel
// button, while closing the window never asks.
TEST_F(NewTaskFixture, CancelAsksAndTheCloseBoxDoesNot)
{
    const QString question = QStringLiteral("Are you sure you would like to cancel?");
    {
        // Nothing changed: Cancel closes without a question.
        NewTaskDialog unchanged(control, dialogs, limits, Now);
        unchanged.show();
        // Nothing was changed, so the dialog closes as Rejected without a question.
        child<QPushButton>(unchanged, "CancelButton")->click();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_FALSE(unchanged.isVisible());
        EXPECT_EQ(unchanged.result(), QDialog::Rejected);
    }
    {
        NewTaskDialog dialog(control, dialogs, limits, Now);
        dialog.show();
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/typed.mp3"));
        dialogs.answers.push_back(Answer::No);
        // With No, the dialog stays open, and one Yes/No question with a question icon has been
        // shown.
        child<QPushButton>(dialog, "CancelButton")->click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, question);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(dialog.isVisible());

        dialogs.answers.push_back(Answer::Yes);
        // Escape asks again; with Yes the dialog closes as Rejected and holds no task.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialogs.messages.size(), 2);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.task().has_value());
    }
    {
        dialogs.messages.clear();
        NewTaskDialog dialog(control, dialogs, limits, Now);
        dialog.show();
        // close() stands for the window's close box: no question, no task.
        dialog.close();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.task().has_value());
    }
}

// Each task is one line in the task file, with fields split by "|", so a "|" or a line break in
// the address or output file would split it. Both fields are tried with both characters.
TEST_F(NewTaskFixture, RefusesFieldsThatWouldSplitTheTask)
{
    for (const char *field : {"txtStreamAddress", "txtOutputFile"}) {
        // The bad value is set into one field while the other keeps a valid value, so the refusal
        // can only come from the character check.
        for (const char *bad : {"http://a.example/a|b", "http://a.example/a\nb"}) {
            SCOPED_TRACE(field);
            ScriptedDialogs d;
            NewTaskDialog dialog(control, d, limits, Now);
            dialog.show();
            child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a/"));
            child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/a.mp3"));
            child<QLineEdit>(dialog, field)->setText(QLatin1String(bad));
            // When the line edit has already dropped the line break, there is nothing left to
            // refuse and the case is skipped.
            if (child<QLineEdit>(dialog, field)->text() != QLatin1String(bad))
                continue; // the line edit itself dropped the line break
            dialog.addTask();
            EXPECT_FALSE(dialog.task().has_value());
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(d.messages.size(), 1);
            EXPECT_EQ(d.messages[0].text,
                      QStringLiteral("Unable to create the task!\n\nThe stream address and the "
                                     "output file must not contain \"|\" or a line break."));
        }
    }
}


// A date typed in the user's own locale is stored in the ISO form and read back as the same moment
// by the agent in any locale. The same "03/05/2026" is 5 March in en_US but 3 May in en_GB.
TEST_F(NewTaskFixture, DateTypedInTheUsersLocaleIsStoredAsIsoAndReadBackByTheAgent)
{
    struct Case {
        const char *locale;
        const char *date; // as the user types it in the date field
        const char *time;
        const char *stored;
    } cases[] = {
        {"de_DE", "15.12.2026", "23:00", "2026-12-15 23:00"},
        {"de_DE", "05.03.2026", "14:30", "2026-03-05 14:30"},
        {"en_US", "12/15/2026", "23:59", "2026-12-15 23:59"},
        {"en_US", "03/05/2026", "08:00", "2026-03-05 08:00"},
        {"en_GB", "03/05/2026", "08:00", "2026-05-03 08:00"},
        {"fr_FR", "15/12/2026", "23:00", "2026-12-15 23:00"},
        {"ja_JP", "2026/12/15", "23:00", "2026-12-15 23:00"},
    };
    // The clock stands on 1 March 2026 at noon, so every date in the table lies ahead and no row
    // is refused as past.
    const QDateTime before(QDate(2026, 3, 1), QTime(12, 0));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.date);
        // The default locale is set before the dialog is built, so the date field takes that
        // locale's format.
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        ScriptedDialogs d;
        NewTaskDialog dialog(control, d, limits, before);
        dialog.setClock([&] { return before; });
        dialog.show();
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a.example/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/a.mp3"));
        auto *date = child<QDateEdit>(dialog, "txtDate");
        auto *time = child<QTimeEdit>(dialog, "txtTime");
        // The text as the user's field holds it, read by the field itself.
        for (const auto &[edit, text] : {std::pair<QDateTimeEdit *, const char *>{date, c.date},
                                         {time, c.time}}) {
            // Text goes into the field's inner line edit and interpretText() reads it, as the
            // field reads typing, instead of setting the date from code.
            auto *line = edit->findChild<QLineEdit *>();
            ASSERT_NE(line, nullptr);
            line->setText(QLatin1String(text));
            edit->interpretText();
        }
        dialog.addTask();
        // The first message, if any, goes with the failure, so the reason for a refusal can be
        // seen.
        EXPECT_TRUE(d.messages.isEmpty()) << (d.messages.isEmpty() ? "" : d.messages[0].text.toStdString());
        ASSERT_TRUE(dialog.task().has_value());
        EXPECT_EQ(dialog.task()->DateTime, QLatin1String(c.stored));
        // The agent reads it as the same moment, whatever its own locale.
        for (const char *agentLocale : {"de_DE", "en_US", "en_GB", "fr_FR", "ja_JP", "C"}) {
            // The ISO reading with an explicit format is the reference that every locale must
            // match.
            EXPECT_EQ(parseTaskDateTime(dialog.task()->DateTime, QLocale(QLatin1String(agentLocale))),
                      QDateTime::fromString(QLatin1String(c.stored), QStringLiteral("yyyy-MM-dd HH:mm")))
                << agentLocale;
        }
    }
    // The default locale is put back so that later tests see the machine's own.
    QLocale::setDefault(QLocale::system());
}

TEST_F(NewTaskFixture, RefusesWhatTheRecorderCouldNotRunAndStartsInThePast)
{
    struct Case {
        const char *name;
        const char *address;
        const char *output;
        QDateTime start;
        int repeat;          // index in the repetition box
        const char *message; // after "Unable to create the task!\n\n"
    } cases[] = {
        {"PlatformAsAddress", "-platform", "/a.mp3", Now.addDays(1), 0,
         "The stream address must be a web address beginning with http:// or https://."},
        {"BareHttp", "http://", "/a.mp3", Now.addDays(1), 0,
         "The stream address must be a web address beginning with http:// or https://."},
        {"NoScheme", "radio.example:8000", "/a.mp3", Now.addDays(1), 0,
         "The stream address must be a web address beginning with http:// or https://."},
        {"OptionAsFile", "http://a/", "-stylesheet", Now.addDays(1), 0,
         "The output file must be a file path, such as /home/you/Music/show.mp3; it must not begin "
         "with \"-\"."},
        {"EmptyFile", "http://a/", "", Now.addDays(1), 0,
         "The output file must be a file path, such as /home/you/Music/show.mp3; it must not begin "
         "with \"-\"."},
        {"Yesterday", "http://a/", "/a.mp3", Now.addDays(-1), 0,
         "The start lies in the past. Please choose a later date or time."},
        {"ThisVeryMinute", "http://a/", "/a.mp3", QDateTime(Now.date(), QTime(9, 5)), 0,
         "The start lies in the past. Please choose a later date or time."},
    };
    // Each case gets its own dialog and message recorder, so exactly one message can be asked for.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs d;
        NewTaskDialog dialog(control, d, limits, Now);
        dialog.setClock([] { return Now; });
        dialog.show();
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QLatin1String(c.address));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QLatin1String(c.output));
        child<QDateEdit>(dialog, "txtDate")->setDate(c.start.date());
        child<QTimeEdit>(dialog, "txtTime")->setTime(c.start.time());
        dialog.addTask();
        EXPECT_FALSE(dialog.task().has_value());
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_EQ(d.messages[0].text,
                  QStringLiteral("Unable to create the task!\n\n") + QLatin1String(c.message));
        EXPECT_EQ(d.messages[0].icon, MessageIcon::Exclamation);
    }
}

// The countdown drops the seconds: from 09:05:42 to 11:10 it reads "2 h 05 min", and on 9 March "2
// days 2 h 05 min". A date before today shows "This moment has passed".
TEST_F(NewTaskFixture, StartsInFollowsTheEditsAndRepetitionFindsTheFirstDay)
{
    NewTaskDialog dialog(control, dialogs, limits, Now);
    dialog.setClock([] { return Now; }); // Friday 7 March 2031, 09:05:42
    auto *label = child<QLabel>(dialog, "lbStartsIn");
    auto *date = child<QDateEdit>(dialog, "txtDate");
    auto *time = child<QTimeEdit>(dialog, "txtTime");
    time->setTime(QTime(11, 10));
    EXPECT_EQ(label->text(), QStringLiteral("Starts in 2 h 05 min"));
    date->setDate(QDate(2031, 3, 9));
    EXPECT_EQ(label->text(), QStringLiteral("Starts in 2 days 2 h 05 min"));
    date->setDate(QDate(2031, 3, 6));
    EXPECT_EQ(label->text(), QStringLiteral("This moment has passed"));

    // Weekly: the chosen date's weekday is proposed; with Monday and
    // Wednesday chosen instead, the first start is the next Monday.
    date->setDate(QDate(2031, 3, 7));
    auto *repeat = child<QComboBox>(dialog, "cmbRepeat");
    // Index 3 is the weekly repetition. Day 5 is ticked because 7 March 2031 is a Friday and days
    // count from Monday as 1.
    repeat->setCurrentIndex(3);
    EXPECT_TRUE(child<QCheckBox>(dialog, "chkDay5")->isChecked());
    child<QCheckBox>(dialog, "chkDay5")->setChecked(false);
    // With no day ticked, no start exists and the label stays empty; adding the task then asks for
    // at least one day.
    EXPECT_EQ(label->text(), QString());
    child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a/"));
    child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/jazz.mp3"));
    dialog.addTask();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Unable to create the task!\n\nPlease choose "
                                                       "at least one day of the week."));
    child<QCheckBox>(dialog, "chkDay1")->setChecked(true);
    child<QCheckBox>(dialog, "chkDay3")->setChecked(true);
    // With Monday and Wednesday, the first start after Friday 7 March is Monday 10 March at 11:10:
    // 3 days, 2 h and 05 min ahead.
    EXPECT_EQ(label->text(), QStringLiteral("Starts in 3 days 2 h 05 min"));
    dialog.addTask();
    ASSERT_TRUE(dialog.task().has_value());
    // A repeating task is stored with six fields: the repetition as "weekly:Mon,Wed", and an empty
    // last field.
    EXPECT_EQ(*dialog.task(), (ScheduledTask{"http://a/", "/jazz.mp3", " -v", "2031-03-10 11:10",
                                             "weekly:Mon,Wed", ""}));

    // On weekdays from a Saturday: the Monday after.
    NewTaskDialog weekdays(control, dialogs, limits, Now);
    weekdays.setClock([] { return Now; });
    child<QDateEdit>(weekdays, "txtDate")->setDate(QDate(2031, 3, 8));
    // Index 2 is "weekdays". From Saturday 8 March the first start is Monday 10 March at the
    // proposed 09:15.
    child<QComboBox>(weekdays, "cmbRepeat")->setCurrentIndex(2);
    child<QLineEdit>(weekdays, "txtStreamAddress")->setText(QStringLiteral("http://a/"));
    child<QLineEdit>(weekdays, "txtOutputFile")->setText(QStringLiteral("/news.mp3"));
    weekdays.addTask();
    ASSERT_TRUE(weekdays.task().has_value());
    EXPECT_EQ(weekdays.task()->DateTime, QStringLiteral("2031-03-10 09:15"));
    EXPECT_EQ(weekdays.task()->Repeat, QStringLiteral("weekdays"));
}

// Shared by the view tests. Members are built in the order written, so both folders, the control,
// the dialogs and the shell recorder exist before the view that takes them. The program folder is
// where the agent is started from; the data folder holds the task file named by path.
struct ViewFixture : ::testing::Test {
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    FakeRecordingControl control;
    ScriptedDialogs dialogs;
    RecordingShellServices shell;
    ScheduledTasksView view{control, dialogs, shell, programDir.path(), dataDir.path()};
    // path is built after dataDir, since a member initialiser can only use members declared above
    // it.
    QString path = dataDir.filePath(QStringLiteral("ScheduledTasks.plv"));

    // Reads the task file as four-column rows, the form used by one-off tasks.
    ListRows fileRows()
    {
        ListRows rows;
        EXPECT_TRUE(LoadListFile(rows, 4, path));
        return rows;
    }
    // Runs New Task with `fill` acting in the dialog while it is open.
    void newTask(const std::function<void(NewTaskDialog &)> &fill)
    {
        view.setNewTaskDialogRunner([&](NewTaskDialog &dialog) {
            fill(dialog);
            return dialog.result();
        });
        view.newTask();
    }
};

// Rows as the view's list holds them: all six fields.
ListRows padded(ListRows rows)
{
    for (QStringList &row : rows) {
        while (row.size() < ScheduledTaskColumns)
            row.append(QString());
    }
    return rows;
}

// Rows in an older slash date form with a four-digit year, which the view still reads.
const QStringList TaskA{"http://a/", "/a.mp3", " -v", "07/03/2031 10:00"};
const QStringList TaskB{"http://b/", "/b.mp3", "", "07/03/2031 11:00"};
const QStringList TaskC{"http://c/", "/c.mp3", " -m 5", "07/03/2031 12:00"};

// With no task file, loading reports an invalid file and shows an empty list. The first new task
// then writes the file with its "PLV File v2" header and one four-field line. The agent is started
// from the program folder, with no arguments and that folder as its working folder.
TEST_F(ViewFixture, FirstNewTaskCreatesTheFileAndStartsTheAgent)
{
    EXPECT_EQ(view.findChild<QPushButton *>(QStringLiteral("DeleteTaskButton"))->text(),
              QStringLiteral("&Delete Task"));
    view.loadTasks();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Unable to import your scheduled tasks.\nReason: Invalid File!"));
    EXPECT_EQ(view.model().rowCount(), 0);

    view.setClock([] { return Now; });
    newTask([](NewTaskDialog &dialog) {
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://x.example/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/tmp/x.mp3"));
        dialog.addTask();
    });
    const QStringList expected{"http://x.example/", "/tmp/x.mp3", " -v", "2031-03-07 09:15"};
    // fileRows reads four columns, so a one-off task compares as written.
    EXPECT_EQ(fileRows(), ListRows{expected});
    // One-off lines keep the four fields of older versions.
    EXPECT_EQ(test::readFile(path), QByteArray("PLV File v2\nhttp://x.example/|/tmp/x.mp3| -v|2031-03-07 09:15\n"));
    EXPECT_EQ(view.model().rows(), padded({expected}));
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, joinPath(programDir.path(), QStringLiteral("PLV Scheduler")));
    EXPECT_TRUE(shell.started[0].arguments.isEmpty());
    EXPECT_EQ(shell.started[0].workingFolder, programDir.path());
}

// With an empty status column, the address column gets more width than both the status column and
// the date column.
TEST_F(ViewFixture, AnEmptyStatusColumnLeavesTheRoomToTheAddress)
{
    ASSERT_TRUE(SaveListFile({TaskA}, 4, path));
    view.loadTasks();
    view.resize(900, 300);
    view.show();
    QCoreApplication::processEvents();
    QHeaderView *header = view.list()->header();
    EXPECT_GT(header->sectionSize(0), header->sectionSize(ScheduledTaskColumns - 1));
    EXPECT_GT(header->sectionSize(0), header->sectionSize(3));
}

// A cancelled dialog still rewrites the file with the rows loaded, and still starts the agent
// once.
TEST_F(ViewFixture, CancelledNewTaskRewritesTheFileAndStillStartsTheAgent)
{
    ASSERT_TRUE(SaveListFile({TaskA}, 4, path));
    view.loadTasks();
    // The queued Yes answers the cancel question, which appears because an output file was typed.
    dialogs.answers.push_back(Answer::Yes);
    newTask([](NewTaskDialog &dialog) {
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/typed.mp3"));
        dialog.cancel();
    });
    EXPECT_EQ(fileRows(), ListRows{TaskA});
    EXPECT_EQ(shell.started.size(), 1);
    // Cancel asked: something had been typed.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Are you sure you would like to cancel?"));
}

// The view reads the file again before writing. Task A, which the agent has already started and
// removed, does not come back; the result is B and the new task.
TEST_F(ViewFixture, NewTaskKeepsWhatTheAgentDidMeanwhile)
{
    ASSERT_TRUE(SaveListFile({TaskA, TaskB}, 4, path));
    view.loadTasks();
    ASSERT_EQ(view.model().rowCount(), 2);
    // The agent starts A while the view still shows it.
    ASSERT_TRUE(SaveListFile({TaskB}, 4, path));
    newTask([](NewTaskDialog &dialog) {
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://c/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/c.mp3"));
        // The minimized start is unchecked, so the added task's options are empty.
        child<QCheckBox>(dialog, "StartMinimized")->setChecked(false);
        child<QDateEdit>(dialog, "txtDate")->setDate(QDate(2031, 3, 7));
        child<QTimeEdit>(dialog, "txtTime")->setTime(QTime(12, 0));
        dialog.addTask();
    });
    const QStringList added{"http://c/", "/c.mp3", "", "2031-03-07 12:00"};
    EXPECT_EQ(fileRows(), ListRows({TaskB, added}));
    EXPECT_EQ(view.model().rows(), padded({TaskB, added}));
}

// Deleting works on the file as it is at that moment, not on the list the view loaded.
TEST_F(ViewFixture, DeleteRemovesTheSelectedTaskFromTheFileAsItNowIs)
{
    ASSERT_TRUE(SaveListFile({TaskA, TaskB, TaskC}, 4, path));
    view.loadTasks();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Without a selection the file is written unchanged.
    view.list()->clearSelection();
    // With no selection, deleteTask only writes the file back unchanged.
    view.deleteTask();
    EXPECT_EQ(fileRows(), ListRows({TaskA, TaskB, TaskC}));

    // Delete asks first; No keeps the task.
    view.selectRow(2);
    dialogs.answers.push_back(Answer::No);
    view.deleteTask();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Delete the scheduled task?")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fileRows(), ListRows({TaskA, TaskB, TaskC}));
    dialogs.messages.clear();

    // The agent drops A meanwhile; deleting C must not bring A back.
    ASSERT_TRUE(SaveListFile({TaskB, TaskC}, 4, path));
    view.selectRow(2);
    view.findChild<QPushButton *>(QStringLiteral("DeleteTaskButton"))->click();
    EXPECT_EQ(fileRows(), ListRows{TaskB});
    EXPECT_EQ(view.model().rows(), padded({TaskB}));

    // Deleting a task the agent has already started leaves the rest.
    view.selectRow(0);
    ASSERT_TRUE(SaveListFile({TaskC}, 4, path));
    view.deleteTask();
    EXPECT_EQ(fileRows(), ListRows{TaskC});
    EXPECT_TRUE(shell.started.isEmpty());
    // Two questions since the clear: one for the click on the delete button and one for the last
    // delete.
    EXPECT_EQ(dialogs.messages.size(), 2); // the two questions, no error
}


// The list is shown sorted by next start: the missed task of 1 March, then 7 March, then the
// weekly task of 9 March. Dates use the locale's short form, and repetitions use its day names.
// Editing a missed task to a later day stores it again with four fields, so its status mark goes,
// and the agent is started for the changed task.
TEST_F(ViewFixture, EditTaskReplacesTheTaskAndTheListShowsNextStartsInOrder)
{
    const QStringList missed{"http://m/", "/m.mp3", " -m 60", "2031-03-01 08:00", "",
                             "missed: it was due at 2031-03-01 08:00, when the scheduler was not running"};
    const QStringList weekly{"http://w/", "/w.mp3", " -v", "2031-03-09 20:00", "weekly:Sun"};
    const QStringList other{"http://c/", "/c.mp3", " -m 5", "2031-03-07 12:00"};
    // SaveTaskFile writes rows of different lengths: the weekly row has five fields and the missed
    // row six.
    ASSERT_TRUE(SaveTaskFile({other, weekly, missed}, path));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    view.loadTasks();
    // Sorted by the next start, shown in the user's locale.
    auto *shown = view.list()->model();
    ASSERT_EQ(shown->rowCount(), 3);
    EXPECT_EQ(shown->index(0, 0).data().toString(), QStringLiteral("http://m/"));
    EXPECT_EQ(shown->index(1, 0).data().toString(), QStringLiteral("http://c/"));
    EXPECT_EQ(shown->index(2, 0).data().toString(), QStringLiteral("http://w/"));
    EXPECT_EQ(shown->index(2, 3).data().toString(),
              QLocale().toString(QDateTime(QDate(2031, 3, 9), QTime(20, 0)), QLocale::ShortFormat));
    // In de_DE, Sunday appears as the locale's short day name, "So.".
    EXPECT_EQ(shown->index(2, 4).data().toString(), QStringLiteral("Weekly: So."));
    QLocale::setDefault(QLocale::system());

    // The missed task is edited to a later day: its mark goes.
    view.setClock([] { return Now; });
    // selectRow(2) picks the missed task, as the runner's address check below shows.
    view.selectRow(2);
    view.setNewTaskDialogRunner([](NewTaskDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plovet - Edit Task"));
        EXPECT_EQ(child<QLineEdit>(dialog, "txtStreamAddress")->text(), QStringLiteral("http://m/"));
        // The stored " -m 60" comes back as the minute limit, and the missing -v as an unchecked
        // minimized start.
        EXPECT_TRUE(child<QRadioButton>(dialog, "stopAfterXMinutes")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "StartMinimized")->isChecked());
        EXPECT_EQ(child<QDateEdit>(dialog, "txtDate")->date(), QDate(2031, 3, 1));
        child<QDateEdit>(dialog, "txtDate")->setDate(QDate(2031, 3, 8));
        dialog.addTask();
        return dialog.result();
    });
    view.findChild<QPushButton *>(QStringLiteral("EditTaskButton"))->click();
    const QStringList edited{"http://m/", "/m.mp3", " -m 60", "2031-03-08 08:00"};
    ListRows rows;
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    // The edited task keeps its place in the file and loses its status text.
    EXPECT_EQ(rows, padded({other, weekly, edited}));
    EXPECT_EQ(shell.started.size(), 1); // the agent runs the changed task
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// While the task was being edited, the agent ran the weekly task and moved it to 16 March. The
// edit must replace that moved row, not add a second task: the result is one row for 9 March at
// 21:00, with the day taken from the view's copy.
TEST_F(ViewFixture, EditingARepeatingTaskTheAgentMovedOnKeepsOneTask)
{
    const QStringList weekly{"http://w/", "/w.mp3", " -v", "2031-03-09 20:00", "weekly:Sun"};
    ASSERT_TRUE(SaveTaskFile({weekly}, path));
    view.loadTasks();
    view.selectRow(0);
    // The agent runs it and moves it to the next Sunday meanwhile.
    QStringList moved = weekly;
    moved[3] = QStringLiteral("2031-03-16 20:00");
    ASSERT_TRUE(SaveTaskFile({moved}, path));
    view.setClock([] { return Now; });
    view.setNewTaskDialogRunner([](NewTaskDialog &dialog) {
        child<QTimeEdit>(dialog, "txtTime")->setTime(QTime(21, 0));
        dialog.addTask();
        return dialog.result();
    });
    view.editTask();
    ListRows rows;
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, path));
    EXPECT_EQ(rows, padded({{"http://w/", "/w.mp3", " -v", "2031-03-09 21:00", "weekly:Sun"}}));
}

// A task file that cannot be read, through a wrong header or no read permission, is never
// overwritten. Both a new task and a delete show "Unable to save your scheduled tasks." for that
// file, ending with "Nothing was changed.", and the agent is not started.
TEST_F(ViewFixture, UnreadableTaskFileIsNeverReplaced)
{
    struct Case {
        const char *name;
        QByteArray content;
        QFile::Permissions permissions;
    } cases[] = {
        {"WrongHeader", "PLV File v3\nhttp://a/|/a.mp3| -v|07.03.2031 10:00\n",
         QFile::ReadOwner | QFile::WriteOwner},
        {"NoReadAccess", "PLV File v2\nhttp://a/|/a.mp3| -v|07.03.2031 10:00\n", QFile::WriteOwner},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its file from scratch, so the permissions of the case before do not
        // carry over.
        QFile::remove(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        QFile::setPermissions(path, c.permissions);
        // When the file can still be opened without read permission, as it can for the root user,
        // the case proves nothing and is skipped.
        if (c.permissions == QFile::WriteOwner && QFile(path).open(QIODevice::ReadOnly))
            continue; // root reads everything
        ScriptedDialogs d;
        RecordingShellServices s;
        ScheduledTasksView v(control, d, s, programDir.path(), dataDir.path());
        v.setNewTaskDialogRunner([](NewTaskDialog &dialog) {
            child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://x/"));
            child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/x.mp3"));
            // Two days ahead keeps the start in the future whatever today is, so only the save can
            // fail.
            child<QDateEdit>(dialog, "txtDate")->setDate(QDate::currentDate().addDays(2));
            dialog.addTask();
            return dialog.result();
        });
        v.newTask();
        // A row is put into the model by hand, so that there is a task to select and delete even
        // though the new task was not saved.
        v.model().appendRow({"http://y/", "/y.mp3", "", "2031-03-07 10:00"});
        v.selectRow(0);
        v.deleteTask();
        // Read permission is given back first, so the content can be compared with what was
        // written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(test::readFile(path), c.content);
        // Delete questions are removed, leaving the two save errors, one from the new task and one
        // from the delete.
        d.messages.removeIf([](const plovet::test::ShownMessage &m) { return m.text.startsWith("Delete the scheduled task?"); });
        ASSERT_EQ(d.messages.size(), 2);
        EXPECT_TRUE(d.messages[0].text.startsWith(
            QStringLiteral("Unable to save your scheduled tasks.\n\nThe task list \"") + path))
            << d.messages[0].text.toStdString();
        EXPECT_TRUE(d.messages[0].text.endsWith(QStringLiteral("\n\nNothing was changed.")));
        EXPECT_EQ(d.messages[1].text, d.messages[0].text);
        EXPECT_TRUE(s.started.isEmpty());
    }
}

// reportMissedTasks gives false and says nothing when no task carries a status. Otherwise it gives
// true with one message that lists each marked task as "address → output file: status" and ends by
// pointing to the Scheduler.
TEST_F(ViewFixture, MissedAndFailedTasksAreToldAtStart)
{
    ASSERT_TRUE(SaveTaskFile({TaskA}, path));
    EXPECT_FALSE(ScheduledTasksView::reportMissedTasks(dataDir.path(), dialogs));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(SaveTaskFile({TaskA,
                              {"http://m/", "/m.mp3", "", "2031-03-01 08:00", "",
                               "missed: it was due at 2031-03-01 08:00, when the scheduler was not running"},
                              {"-platform", "/f.mp3", "", "2031-03-01 09:00", "daily",
                               "failed: the stream address \"-platform\" is not an http:// or https:// address"}},
                             path));
    EXPECT_TRUE(ScheduledTasksView::reportMissedTasks(dataDir.path(), dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Some scheduled recordings did not run:\n\n"
                             "• http://m/ → /m.mp3: missed: it was due at 2031-03-01 08:00, when the scheduler was not running\n"
                             "• -platform → /f.mp3: failed: the stream address \"-platform\" is not an http:// or https:// address"
                             "\n\nEdit or delete them in the Scheduler."));
}

} // namespace
