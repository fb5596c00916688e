#pragma once
// A scheduled recording as the recorder stores it and the scheduler agent
// runs it: one line of "ScheduledTasks.plv".
//
// Line format (fields separated by "|", see listfile.h):
//   address|output file|options|date and time[|repetition[|status]]
// - date and time: "yyyy-MM-dd HH:mm" (ISO, the same in every locale);
//   lines written by older versions in the locale's short date with a
//   four-digit year are still read.
// - repetition: empty (once), "daily", "weekdays" or "weekly:Mon,Wed,...".
// - status: empty, or "missed: reason" / "failed: reason" written by the
//   agent for a task that did not run.
// A one-off task without status is written with the first four fields only,
// exactly as older versions wrote it.

#include "listfile.h"
#include "recordingrequest.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace plovet {

inline constexpr char ScheduledTasksFileName[] = "ScheduledTasks.plv";
// The two programs lie in one folder under these names.
inline constexpr char RecorderProgramName[] = "Plovet";
inline constexpr char SchedulerProgramName[] = "PLV Scheduler";

// The fields a task line may hold; the first four are always written.
inline constexpr int ScheduledTaskColumns = 6;
inline constexpr int ScheduledTaskRequiredColumns = 4;
// "Server Address", "Output File", "Options", "Date/Time", "Repeat", "Status"
QStringList scheduledTaskHeaders();

struct ScheduledTask {
    QString ServerAddress;
    QString OutputFile;
    // The recorder's switches, each with one leading blank, as
    // RecordingRequest::optionsText() writes them: " -m " minutes or " -s "
    // megabytes (the value as typed, possibly empty), " -i", " -v".
    QString Options;
    QString DateTime; // the next start: "yyyy-MM-dd HH:mm" (or an older form)
    QString Repeat;   // empty, "daily", "weekdays", "weekly:Mon,..."
    QString Status;   // empty, "missed: ...", "failed: ..."

    QStringList toRow() const { return {ServerAddress, OutputFile, Options, DateTime, Repeat, Status}; }
    static ScheduledTask fromRow(const QStringList &row);
    bool operator==(const ScheduledTask &) const = default;
};

// ---- Repetition --------------------------------------------------------

enum class RepeatKind { Once, Daily, Weekdays, Weekly };
struct TaskRepeat {
    RepeatKind kind = RepeatKind::Once;
    QList<int> days; // weekly: 1 (Monday) … 7 (Sunday), ascending
    bool operator==(const TaskRepeat &) const = default;
};
QString repeatText(const TaskRepeat &repeat);
// std::nullopt for a text that is none of the forms above.
std::optional<TaskRepeat> parseRepeat(const QString &text);
// True when a task of this repetition runs on `date`.
bool repeatsOn(const TaskRepeat &repeat, const QDate &date);
// The first moment strictly after `after` at local time `time` on a day the
// repetition runs on; a time skipped by a clock change counts as the first
// minute after it that exists. Invalid for RepeatKind::Once.
QDateTime nextOccurrence(const TaskRepeat &repeat, const QTime &time, const QDateTime &after);
// The Status field as the list shows it: its "failed: "/"missed: " mark in
// the user's language (the file keeps the mark as it is).
QString statusDisplayText(const QString &stored);

// The repetition as the user reads it ("Weekly: Mon, Wed").
QString repeatDisplayText(const QString &stored, const QLocale &locale = QLocale());

// ---- Dates ---------------------------------------------------------------

// The stored form: "yyyy-MM-dd HH:mm", with ":ss" only when seconds are set.
// A repeating task keeps its wall-clock time, also on a day whose clock
// change skips it; hence the form taking date and time apart.
QString taskMomentText(const QDateTime &moment);
QString taskMomentText(const QDate &date, const QTime &time);
// Older versions wrote the locale's short date with a four-digit year.
QString taskDateFormat(const QLocale &locale = QLocale());
QString taskDateText(const QDate &date, const QLocale &locale = QLocale());
QString taskTimeText(const QTime &time);
// Reads a DateTime field as local time: ISO "yyyy-MM-dd" or the locale's
// older form, one blank, then "H:mm", "H:mm:ss", "H.mm" or "h:mm AM/PM".
// std::nullopt when it cannot be read.
std::optional<QDateTime> parseTaskDateTime(const QString &text,
                                           const QLocale &locale = QLocale());
// The same, as the date and wall-clock time written.
std::optional<std::pair<QDate, QTime>> parseTaskDateAndTime(const QString &text,
                                                            const QLocale &locale = QLocale());
// The local moment of `date` at `time`; a time skipped when the clocks went
// forward gives the first minute after it that exists.
QDateTime localMoment(const QDate &date, const QTime &time);

// ---- The recorder's command line ---------------------------------------

// An http:// or https:// address with a host and no blanks.
bool isStreamAddress(const QString &text);
// A file path: not empty, not starting with "-", no control characters.
bool isOutputPath(const QString &text);

// Why the recorder must not be started for `task`; empty when it may. The
// Options field may hold the recorder's switches "-m" minutes,
// "-s" megabytes, "-i", "-v" and "-x" (started by the scheduler); anything
// else (a Qt option such as "-platform" or "-stylesheet", or "-u") is
// refused.
QString taskArgumentProblem(const ScheduledTask &task);

// The recorder's validated arguments for a due task: "-u", the address,
// "-f", `outputFile`, the task's limit (a "-m" or "-s" without a number
// is left out: the recorder would pass over it; of two, the later, as the
// recorder reads them), with `minutes` in place of the task's minute limit
// when set, "-i" and "-v" as the task has them, and "-x" last. Passed as a list,
// never through a shell. Only for tasks without an argument problem.
QStringList recorderArguments(const ScheduledTask &task, const QString &outputFile,
                              std::optional<int> minutes = std::nullopt);
// The task's minute limit, when it has one.
std::optional<double> taskMinuteLimit(const ScheduledTask &task);

// "Jazz Night.mp3" on 2026-12-15 → "Jazz Night (2026-12-15).mp3": each run
// of a repeating task gets its own file.
QString datedOutputFile(const QString &path, const QDate &date);

// ---- The task file -------------------------------------------------------

// Writes the task list; one-off tasks without status as four fields.
bool SaveTaskFile(const ListRows &rows, const QString &path);

// Removes the first row equal to `row`; false when there is none.
bool removeFirstRow(ListRows &rows, const QStringList &row);

// Applies one change to the task file as it is now: reads it again, applies
// `change` and writes the result atomically. A missing or zero-byte file
// starts from `current`. A file that exists but cannot be read (no access,
// not a task list) is left untouched: `*problem` says why, and `current` is
// returned unchanged. `saved` tells whether the file was written.
ListRows changeTaskFile(const QString &path, const ListRows &current,
                        const std::function<void(ListRows &)> &change, bool *saved = nullptr,
                        QString *problem = nullptr);

// A run the scheduler started failed or was interrupted: the task is kept
// in the list as a one-off task at the minute it was started, with
// `status`. "failed: ..." waits for the user to see it and run it again;
// an empty status has the agent run it again for the minutes left (an
// interrupted run). A one-off task the agent removed when it started it
// comes back this way; a repeating one keeps its next time and gets this
// line beside it. False when the file could not be written.
bool KeepScheduledRun(const QString &tasksFile, const RecordingRequest &request, const QDateTime &startedAt,
                   const QString &status);

// Why the existing file at `path` cannot be read as a task list; empty when
// it can (or does not exist).
QString taskFileProblem(const QString &path);

} // namespace plovet
