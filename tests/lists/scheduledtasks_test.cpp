// Scheduled tasks: the New Task dialog, the options and command line it
// builds, the dates, and the scheduler view writing the task file.

#include "newtaskdialog.h"
#include "programfolder.h"
#include "scheduledtask.h"
#include "scheduledtasksview.h"
#include "scripteddialogs.h"
#include "testdoubles.h"
#include "testutil.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::FakeRecordingControl;
using plovet::test::RecordingShellServices;
using plovet::test::ScriptedDialogs;

namespace {

const QDateTime Now(QDate(2031, 3, 7), QTime(9, 5, 42));

template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(TaskOptions, BuiltInTheRecordersOrder)
{
    struct Case {
        StopAfter stop;
        const char *minutes;
        const char *mb;
        bool ignore;
        bool minimized;
        const char *options;
    } cases[] = {
        {StopAfter::Never, "", "", false, true, " -v"},
        {StopAfter::Never, "", "", false, false, ""},
        {StopAfter::Minutes, "30", "", true, false, " -m 30 -i"},
        {StopAfter::Minutes, "30", "7", true, true, " -m 30 -i -v"},
        {StopAfter::Minutes, "", "", false, false, " -m "},
        {StopAfter::Megabytes, "12", "5.5", false, true, " -s 5.5 -v"},
        {StopAfter::Megabytes, "", "", true, false, " -s  -i"},
        {StopAfter::Never, "30", "5", true, true, " -i -v"},
    };
    for (const Case &c : cases) {
        TaskChoices choices{c.stop, QLatin1String(c.minutes), QLatin1String(c.mb), c.ignore,
                            c.minimized};
        EXPECT_EQ(buildTaskOptions(choices), QLatin1String(c.options)) << c.options;
    }
}

TEST(TaskOptions, RecorderArgumentsAreSingleWordsThenTheOptions)
{
    struct Case {
        ScheduledTask task;
        QStringList arguments;
    } cases[] = {
        {{"http://a:8000/", "/music/a.mp3", " -v", "x"},
         {"-u", "http://a:8000/", "-f", "/music/a.mp3", "-v"}},
        {{"http://a/", "/my music/$(rm -rf x) *.mp3", " -m 30 -i -v", "x"},
         {"-u", "http://a/", "-f", "/my music/$(rm -rf x) *.mp3", "-m", "30", "-i", "-v"}},
        {{"http://a/", "", "", "x"}, {"-u", "http://a/", "-f", ""}},
        {{"http://a/", "/o.mp3", " -s 1", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-s", "1"}},
        {{"http://a/", "/o.mp3", " -m  -v", "x"}, {"-u", "http://a/", "-f", "/o.mp3", "-m", "-v"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recorderArguments(c.task), c.arguments) << c.task.Options.toStdString();
}

TEST(TaskDates, ProposedFormReadsBackAsTheSameMoment)
{
    const QDate dates[] = {QDate(2031, 3, 7), QDate(2030, 12, 31), QDate(2032, 2, 29),
                           QDate(2099, 1, 2)};
    const QTime times[] = {QTime(0, 0), QTime(9, 5), QTime(23, 59)};
    for (const char *name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ko_KR", "hu_HU",
                             "nl_NL", "ru_RU", "ar_EG", "C"}) {
        const QLocale locale{QString::fromLatin1(name)};
        SCOPED_TRACE(name);
        EXPECT_TRUE(taskDateFormat(locale).contains(QStringLiteral("yyyy")))
            << taskDateFormat(locale).toStdString();
        for (const QDate &d : dates) {
            const QString dateText = taskDateText(d, locale);
            for (const QTime &t : times) {
                const QString text = dateText + QLatin1Char(' ') + taskTimeText(t);
                const auto back = parseTaskDateTime(text, locale);
                ASSERT_TRUE(back.has_value()) << text.toStdString();
                EXPECT_EQ(*back, QDateTime(d, t)) << text.toStdString();
            }
        }
    }
    // The machine's own locale, as both programs use it.
    const QString text = taskDateText(QDate(2031, 3, 7)) + QStringLiteral(" 09:05");
    EXPECT_EQ(parseTaskDateTime(text), QDateTime(QDate(2031, 3, 7), QTime(9, 5)));
}

TEST(TaskDates, OtherFormsAndNonsense)
{
    const QLocale de(QStringLiteral("de_DE"));
    EXPECT_EQ(parseTaskDateTime(QStringLiteral("07.03.2031 9:05:30"), de),
              QDateTime(QDate(2031, 3, 7), QTime(9, 5, 30)));
    EXPECT_EQ(parseTaskDateTime(QStringLiteral("2031-03-07 09:05"), de),
              QDateTime(QDate(2031, 3, 7), QTime(9, 5)));
    for (const char *bad : {"", "tomorrow", "07.03.2031", "09:05", "31.02.2031 09:05",
                            "07.03.2031 25:00", "07.03.2031 09:61", "07.03.2031 noon"}) {
        EXPECT_FALSE(parseTaskDateTime(QLatin1String(bad), de).has_value()) << bad;
    }
}

TEST(TaskDates, TimeSkippedByDaylightSavingIsStillAMoment)
{
    // Run with TZ=Europe/Berlin (see CMakeLists.txt): on 30 March 2031 the
    // clocks go from 02:00 to 03:00.
    const auto skipped = parseTaskDateTime(QStringLiteral("2031-03-30 02:30"));
    const auto before = parseTaskDateTime(QStringLiteral("2031-03-30 01:30"));
    const auto after = parseTaskDateTime(QStringLiteral("2031-03-30 03:30"));
    ASSERT_TRUE(skipped && before && after);
    if (before->secsTo(*after) != 3600)
        GTEST_SKIP() << "the local time zone has no clock change that night";
    EXPECT_EQ(before->secsTo(*skipped), 3600);
}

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(address->hasSelectedText());
    EXPECT_EQ(address->cursorPosition(), 7);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtOutputFile")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtDate")->text(), taskDateText(Now.date()));
    EXPECT_TRUE(child<QLineEdit>(dialog, "txtDate")->text().contains(QStringLiteral("2031")));
    EXPECT_EQ(child<QLineEdit>(dialog, "txtTime")->text(), QStringLiteral("09:05"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "NeverStop")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "stopAfterXMinutes")->text(), QStringLiteral("(x) Minutes"));
    EXPECT_EQ(child<QRadioButton>(dialog, "stopAfterXMB")->text(), QStringLiteral("(x) Megabytes"));
    EXPECT_TRUE(child<QCheckBox>(dialog, "StartMinimized")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "MakeANewFileForEachSong")->isChecked());

    dialog.addTask();
    ASSERT_TRUE(dialog.task().has_value());
    EXPECT_EQ(*dialog.task(), (ScheduledTask{"http://", "", " -v",
                                             taskDateText(Now.date()) + QStringLiteral(" 09:05")}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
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

TEST_F(NewTaskFixture, BuildsTheFourFieldsFromTheChoices)
{
    struct Case {
        const char *name;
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
        {"MinutesByKeyboardEmpty", "stopAfterXMinutes", {}, {}, false, false, " -m "},
        {"FiveMegabytesAll", nullptr, {}, QStringLiteral("5"), true, true, " -s 5 -i -v"},
        {"DecimalMegabytes", nullptr, {}, QStringLiteral("0.5"), false, true, " -s 0.5 -v"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NewTaskLimits fresh;
        ScriptedDialogs d;
        NewTaskDialog dialog(control, d, fresh, Now);
        child<QLineEdit>(dialog, "txtStreamAddress")->setText(QStringLiteral("http://a.example/"));
        child<QLineEdit>(dialog, "txtOutputFile")->setText(QStringLiteral("/home/u/My Music/a.mp3"));
        child<QLineEdit>(dialog, "txtDate")->setText(QStringLiteral("any text"));
        child<QLineEdit>(dialog, "txtTime")->setText(QStringLiteral("at all"));
        if (c.option)
            child<QRadioButton>(dialog, c.option)->setChecked(true);
        if (c.minutesInput) {
            child<QRadioButton>(dialog, "stopAfterXMinutes")->setChecked(true);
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
        EXPECT_EQ(*dialog.task(), (ScheduledTask{"http://a.example/", "/home/u/My Music/a.mp3",
                                                 QLatin1String(c.options), "any text at all"}));
        EXPECT_TRUE(d.messages.isEmpty());
    }
}

TEST_F(NewTaskFixture, StopAfterPromptsAcceptOnlyPositiveNumbers)
{
    NewTaskDialog dialog(control, dialogs, limits, Now);
    dialog.show();
    auto *minutes = child<QRadioButton>(dialog, "stopAfterXMinutes");
    auto *mb = child<QRadioButton>(dialog, "stopAfterXMB");
    auto *never = child<QRadioButton>(dialog, "NeverStop");

    // A click on the option prompts after it has selected it.
    dialogs.inputs.push_back(QStringLiteral("45"));
    QTest::mouseClick(minutes, Qt::LeftButton, {}, QPoint(5, minutes->height() / 2));
    ASSERT_EQ(dialogs.inputPrompts.size(), 1);
    EXPECT_EQ(dialogs.inputPrompts[0].prompt,
              QStringLiteral("Please, specify how many minutes you would like to record:"));
    EXPECT_EQ(dialogs.inputPrompts[0].title, QStringLiteral("Plovet"));
    EXPECT_EQ(dialogs.inputPrompts[0].proposed, QString());
    EXPECT_TRUE(minutes->isChecked());
    EXPECT_EQ(limits.xMinutes, QStringLiteral("45"));
    EXPECT_EQ(minutes->text(), QStringLiteral("(45) Minutes"));

    const QString refusal = QStringLiteral(
        "Incorrect value entered; only numeric values are allowed!\n\n\"Never Stop\" setting will "
        "be selected.");
    for (const std::optional<QString> &bad :
         {std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QStringLiteral("-3")),
          std::optional<QString>(QStringLiteral("ten")), std::optional<QString>(QString()),
          std::optional<QString>()}) {
        minutes->setChecked(true);
        dialogs.messages.clear();
        dialogs.inputs.push_back(bad);
        dialog.promptMinutes();
        EXPECT_EQ(dialogs.inputPrompts.last().proposed, QStringLiteral("45"));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, refusal);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(never->isChecked());
        EXPECT_EQ(limits.xMinutes, QStringLiteral("45"));
        EXPECT_EQ(minutes->text(), QStringLiteral("(45) Minutes"));
    }

    dialogs.inputs.push_back(QStringLiteral("2.5"));
    mb->setChecked(true);
    dialog.promptMegabytes();
    EXPECT_EQ(dialogs.inputPrompts.last().prompt,
              QStringLiteral("Please, specify how many megabytes you would like to record:"));
    EXPECT_EQ(mb->text(), QStringLiteral("(2.5) Megabytes"));

    // The values outlive the dialog, and a keyboard choice uses them.
    NewTaskDialog second(control, dialogs, limits, Now);
    EXPECT_EQ(child<QRadioButton>(second, "stopAfterXMinutes")->text(), QStringLiteral("(45) Minutes"));
    child<QRadioButton>(second, "stopAfterXMinutes")->setChecked(true);
    second.addTask();
    EXPECT_EQ(second.task()->Options, QStringLiteral(" -m 45 -v"));
}

TEST_F(NewTaskFixture, CancelAsksAndTheCloseBoxDoesNot)
{
    const QString question = QStringLiteral("Are you sure you would like to cancel?");
    {
        NewTaskDialog dialog(control, dialogs, limits, Now);
        dialog.show();
        dialogs.answers.push_back(Answer::No);
        child<QPushButton>(dialog, "CancelButton")->click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, question);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(dialog.isVisible());

        dialogs.answers.push_back(Answer::Yes);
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
        dialog.close();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.task().has_value());
    }
}

TEST_F(NewTaskFixture, RefusesFieldsThatWouldSplitTheTask)
{
    for (const char *field : {"txtStreamAddress", "txtOutputFile", "txtDate", "txtTime"}) {
        for (const char *bad : {"a|b", "a\nb"}) {
            SCOPED_TRACE(field);
            ScriptedDialogs d;
            NewTaskDialog dialog(control, d, limits, Now);
            dialog.show();
            child<QLineEdit>(dialog, field)->setText(QLatin1String(bad));
            if (child<QLineEdit>(dialog, field)->text() != QLatin1String(bad))
                continue; // the line edit itself dropped the line break
            dialog.addTask();
            EXPECT_FALSE(dialog.task().has_value());
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(d.messages.size(), 1);
            EXPECT_EQ(d.messages[0].text,
                      QStringLiteral("Unable to create the task!\n\nThe stream address, the output "
                                     "file, the date and the time must not contain \"|\" or a line "
                                     "break."));
        }
    }
}

struct ViewFixture : ::testing::Test {
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    FakeRecordingControl control;
    ScriptedDialogs dialogs;
    RecordingShellServices shell;
    ScheduledTasksView view{control, dialogs, shell, programDir.path(), dataDir.path()};
    QString path = dataDir.filePath(QStringLiteral("ScheduledTasks.plv"));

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

const QStringList TaskA{"http://a/", "/a.mp3", " -v", "07/03/2031 10:00"};
const QStringList TaskB{"http://b/", "/b.mp3", "", "07/03/2031 11:00"};
const QStringList TaskC{"http://c/", "/c.mp3", " -m 5", "07/03/2031 12:00"};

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
    const QStringList expected{"http://x.example/", "/tmp/x.mp3", " -v",
                               taskDateText(Now.date()) + QStringLiteral(" 09:05")};
    EXPECT_EQ(fileRows(), ListRows{expected});
    EXPECT_EQ(view.model().rows(), ListRows{expected});
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, joinPath(programDir.path(), QStringLiteral("PLV Scheduler")));
    EXPECT_TRUE(shell.started[0].arguments.isEmpty());
    EXPECT_EQ(shell.started[0].workingFolder, programDir.path());
}

TEST_F(ViewFixture, CancelledNewTaskRewritesTheFileAndStillStartsTheAgent)
{
    ASSERT_TRUE(SaveListFile({TaskA}, 4, path));
    view.loadTasks();
    dialogs.answers.push_back(Answer::Yes);
    newTask([](NewTaskDialog &dialog) { dialog.cancel(); });
    EXPECT_EQ(fileRows(), ListRows{TaskA});
    EXPECT_EQ(shell.started.size(), 1);
    // Cancel asked.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Are you sure you would like to cancel?"));
}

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
        child<QCheckBox>(dialog, "StartMinimized")->setChecked(false);
        child<QLineEdit>(dialog, "txtDate")->setText(QStringLiteral("07/03/2031"));
        child<QLineEdit>(dialog, "txtTime")->setText(QStringLiteral("12:00"));
        dialog.addTask();
    });
    const QStringList added{"http://c/", "/c.mp3", "", "07/03/2031 12:00"};
    EXPECT_EQ(fileRows(), ListRows({TaskB, added}));
    EXPECT_EQ(view.model().rows(), ListRows({TaskB, added}));
}

TEST_F(ViewFixture, DeleteRemovesTheSelectedTaskFromTheFileAsItNowIs)
{
    ASSERT_TRUE(SaveListFile({TaskA, TaskB, TaskC}, 4, path));
    view.loadTasks();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Without a selection the file is written unchanged.
    view.list()->clearSelection();
    view.deleteTask();
    EXPECT_EQ(fileRows(), ListRows({TaskA, TaskB, TaskC}));

    // The agent drops A meanwhile; deleting C must not bring A back.
    ASSERT_TRUE(SaveListFile({TaskB, TaskC}, 4, path));
    view.selectRow(2);
    view.findChild<QPushButton *>(QStringLiteral("DeleteTaskButton"))->click();
    EXPECT_EQ(fileRows(), ListRows{TaskB});
    EXPECT_EQ(view.model().rows(), ListRows{TaskB});

    // Deleting a task the agent has already started leaves the rest.
    view.selectRow(0);
    ASSERT_TRUE(SaveListFile({TaskC}, 4, path));
    view.deleteTask();
    EXPECT_EQ(fileRows(), ListRows{TaskC});
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
