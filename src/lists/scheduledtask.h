#pragma once
// A scheduled recording as the recorder stores it and the scheduler agent
// runs it: one row of "ScheduledTasks.plv" with four free-text fields.

#include "listfile.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plovet {

inline constexpr char ScheduledTasksFileName[] = "ScheduledTasks.plv";
// The two programs lie in one folder under these names.
inline constexpr char RecorderProgramName[] = "Plovet";
inline constexpr char SchedulerProgramName[] = "PLV Scheduler";

inline constexpr int ScheduledTaskColumns = 4;
QStringList scheduledTaskHeaders(); // "Server Address", "Output File", "Options", "Date/Time"

struct ScheduledTask {
    QString ServerAddress;
    QString OutputFile;
    QString Options;  // recorder switches, each with one leading blank
    QString DateTime; // date text, one blank, time text

    QStringList toRow() const { return {ServerAddress, OutputFile, Options, DateTime}; }
    static ScheduledTask fromRow(const QStringList &row);
    bool operator==(const ScheduledTask &) const = default;
};

enum class StopAfter { Minutes, Megabytes, Never };

// What the New Task dialog's "Additional Settings" hold.
struct TaskChoices {
    StopAfter stopAfter = StopAfter::Never;
    QString xMinutes;
    QString xMB;
    bool ignorePerSongSetting = false; // -i
    bool startMinimized = true;        // -v
};

// " -m " minutes or " -s " megabytes (the value as typed, possibly empty),
// then " -i" and " -v" where chosen.
QString buildTaskOptions(const TaskChoices &choices);

// The recorder's arguments for a due task: "-u", the address, "-f", the
// output file (each one argument, whatever it holds), then the options split
// at blanks. Passed as a list, never through a shell.
QStringList recorderArguments(const ScheduledTask &task);

// Dates are written in the locale's short order with a four-digit year, so
// that reading them back can never guess the century, and times as "HH:mm".
QString taskDateFormat(const QLocale &locale = QLocale());
QString taskDateText(const QDate &date, const QLocale &locale = QLocale());
QString taskTimeText(const QTime &time);
// Reads a DateTime field back as local time: the date in the form above (or
// ISO "yyyy-MM-dd"), one blank, then "H:mm" or "H:mm:ss". std::nullopt when
// it cannot be read.
std::optional<QDateTime> parseTaskDateTime(const QString &text,
                                           const QLocale &locale = QLocale());

// Removes the first row equal to `row`; false when there is none.
bool removeFirstRow(ListRows &rows, const QStringList &row);

// Applies one change to the task file as it is now: reads it again (keeping
// `current` when it cannot be read or has no line), applies `change`, writes
// the result atomically and returns the rows that now stand in the list.
// `saved` tells whether the file was written.
ListRows changeTaskFile(const QString &path, const ListRows &current,
                        const std::function<void(ListRows &)> &change, bool *saved = nullptr);

} // namespace plovet
