/*
 * Models the scheduled recording tasks kept in the task file, one "|"-separated row per task. It
 * parses and formats their repetition, start moment and status text. It checks a task's address,
 * output file and options before building the recorder's command line. It reads, changes and
 * atomically rewrites the task file. Repetition and moments are stored in fixed untranslated forms
 * ("weekly:Mon,Wed", "yyyy-MM-dd HH:mm"), and the *DisplayText functions turn stored text into
 * translated text only for showing.
 */
#include "scheduledtask.h"

#include "fileio.h"
#include "number.h"

#include <QCoreApplication>
#include <QUrl>
#include <cmath>

namespace plovet {

namespace {

// Indexed by QDate::dayOfWeek() minus one, so 1 is Monday and 7 is Sunday. These English forms are
// what the task file stores.
const char *const DayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

bool hasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        // Other_Control covers the C0 and C1 control characters, tab and line breaks included.
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

QStringList scheduledTaskHeaders()
{
    // Six headings, in the column order that fromRow reads.
    return {QCoreApplication::translate("plovet::ScheduledTask", "Server Address"), QCoreApplication::translate("plovet::ScheduledTask", "Output File"),
            QCoreApplication::translate("plovet::ScheduledTask", "Options"), QCoreApplication::translate("plovet::ScheduledTask", "Date/Time"), QCoreApplication::translate("plovet::ScheduledTask", "Repeat"),
            QCoreApplication::translate("plovet::ScheduledTask", "Status")};
}

ScheduledTask ScheduledTask::fromRow(const QStringList &row)
{
    // QStringList::value gives an empty string past the end, so a short row leaves its trailing
    // fields empty.
    return {row.value(0), row.value(1), row.value(2), row.value(3), row.value(4), row.value(5)};
}

// ---- Repetition --------------------------------------------------------

QString repeatText(const TaskRepeat &repeat)
{
    // Once is written as empty text, which parseRepeat reads back as Once.
    switch (repeat.kind) {
    case RepeatKind::Once:
        return {};
    case RepeatKind::Daily:
        return QStringLiteral("daily");
    case RepeatKind::Weekdays:
        return QStringLiteral("weekdays");
    case RepeatKind::Weekly: {
        QStringList names;
        // Each day must lie in 1..7; parseRepeat only yields such days.
        for (int d : repeat.days)
            names << QLatin1String(DayNames[d - 1]);
        return QStringLiteral("weekly:") + names.join(QLatin1Char(','));
    }
    }
    return {};
}

std::optional<TaskRepeat> parseRepeat(const QString &text)
{
    const QString t = text.trimmed();
    // Blank or whitespace-only text means Once.
    if (t.isEmpty())
        return TaskRepeat{};
    // The keywords are matched case-sensitively; only the day names below ignore case.
    if (t == QLatin1String("daily"))
        return TaskRepeat{RepeatKind::Daily, {}};
    if (t == QLatin1String("weekdays"))
        return TaskRepeat{RepeatKind::Weekdays, {}};
    if (!t.startsWith(QLatin1String("weekly:")))
        return std::nullopt;
    TaskRepeat repeat{RepeatKind::Weekly, {}};
    // Each comma-separated name is trimmed and compared. Empty parts are skipped, so
    // "weekly:Mon,,Wed" is accepted.
    for (const QString &name : t.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int day = 0;
        for (int d = 1; d <= 7; ++d) {
            if (name.trimmed().compare(QLatin1String(DayNames[d - 1]), Qt::CaseInsensitive) == 0)
                day = d;
        }
        if (day == 0)
            return std::nullopt;
        // Duplicates are dropped and the days sorted. "weekly: wed, Mon,WED" gives days {1, 3},
        // which repeatText writes as "weekly:Mon,Wed".
        if (!repeat.days.contains(day))
            repeat.days.append(day);
    }
    // "weekly:" with no day names is not a repetition.
    if (repeat.days.isEmpty())
        return std::nullopt;
    std::sort(repeat.days.begin(), repeat.days.end());
    return repeat;
}

bool repeatsOn(const TaskRepeat &repeat, const QDate &date)
{
    switch (repeat.kind) {
    case RepeatKind::Once:
        return false;
    case RepeatKind::Daily:
        return true;
    case RepeatKind::Weekdays:
        // dayOfWeek() 1..5 is Monday through Friday.
        return date.dayOfWeek() <= 5;
    case RepeatKind::Weekly:
        return repeat.days.contains(date.dayOfWeek());
    }
    return false;
}

QDateTime nextOccurrence(const TaskRepeat &repeat, const QTime &time, const QDateTime &after)
{
    // A one-off task has no next run; an invalid QDateTime means none.
    if (repeat.kind == RepeatKind::Once)
        return {};
    // Nine days, offset 0 to 8, covers a weekly task on one day whose time today has already
    // passed.
    for (int offset = 0; offset <= 8; ++offset) {
        const QDate day = after.date().addDays(offset);
        if (!repeatsOn(repeat, day))
            continue;
        const QDateTime candidate = localMoment(day, time);
        // Strictly later than `after`. A weekly Monday 08:00 task asked at Monday 09:00 skips
        // today's candidate and returns next Monday 08:00. A day whose time and every later minute
        // are skipped by a clock change gives an invalid candidate and is passed over.
        if (candidate.isValid() && candidate > after)
            return candidate;
    }
    return {};
}

QString statusDisplayText(const QString &stored)
{
    // The stored prefix stays English in the file. Only the prefix is translated for display, and
    // the reason after its eight characters is kept as stored.
    if (stored.startsWith(QLatin1String("failed: ")))
        return QCoreApplication::translate("plovet::ScheduledTask", "failed: %1").arg(stored.mid(8));
    if (stored.startsWith(QLatin1String("missed: ")))
        return QCoreApplication::translate("plovet::ScheduledTask", "missed: %1").arg(stored.mid(8));
    return stored;
}

QString repeatDisplayText(const QString &stored, const QLocale &locale)
{
    const std::optional<TaskRepeat> repeat = parseRepeat(stored);
    // Text that is not a known repetition is shown exactly as stored.
    if (!repeat)
        return stored;
    switch (repeat->kind) {
    case RepeatKind::Once:
        return QCoreApplication::translate("plovet::ScheduledTask", "Once");
    case RepeatKind::Daily:
        return QCoreApplication::translate("plovet::ScheduledTask", "Daily");
    case RepeatKind::Weekdays:
        return QCoreApplication::translate("plovet::ScheduledTask", "Weekdays");
    case RepeatKind::Weekly: {
        QStringList names;
        for (int d : repeat->days)
            names << locale.dayName(d, QLocale::ShortFormat);
        return QCoreApplication::translate("plovet::ScheduledTask", "Weekly: %1").arg(names.join(QStringLiteral(", ")));
    }
    }
    return stored;
}

// ---- Dates ---------------------------------------------------------------

QString taskMomentText(const QDateTime &moment)
{
    return taskMomentText(moment.date(), moment.time());
}

QString taskMomentText(const QDate &date, const QTime &time)
{
    // Seconds are written only when nonzero: 08:00:00 becomes "08:00", 08:00:30 becomes
    // "08:00:30".
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
           + time.toString(time.second() != 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

QString taskDateFormat(const QLocale &locale)
{
    // Widen every year field of the short form (outside quoted text) to four
    // digits; the rest keeps the user's order and separators.
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    QString format;
    bool quoted = false;
    for (qsizetype i = 0; i < shortForm.size();) {
        const QChar c = shortForm[i];
        // Text between single quotes is copied untouched, so a quoted literal y stays as it is.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            format += c;
            ++i;
        } else if (!quoted && c == QLatin1Char('y')) {
            // A run of any length of y is swallowed and replaced once. "d/M/yy" becomes
            // "d/M/yyyy", and "dd.MM.yyyy" is unchanged.
            while (i < shortForm.size() && shortForm[i] == QLatin1Char('y'))
                ++i;
            format += QStringLiteral("yyyy");
        } else {
            format += c;
            ++i;
        }
    }
    return format;
}

QString taskDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, taskDateFormat(locale));
}

QString taskTimeText(const QTime &time)
{
    // Seconds are always dropped here, unlike in taskMomentText.
    return time.toString(QStringLiteral("HH:mm"));
}

QDateTime localMoment(const QDate &date, const QTime &time)
{
    QDateTime moment(date, time);
    // A time the clocks skipped: the first minute after it that exists
    // (03:00 for 02:30 when they go from 02:00 to 03:00).
    for (int minutes = 1; !moment.isValid() && minutes <= 24 * 60; ++minutes) {
        // Shifted candidates are built from the hour and minute only, so a moved start has zero
        // seconds.
        const QTime later = QTime(time.hour(), time.minute()).addSecs(minutes * 60);
        // Adding minutes wraps past midnight, and a wrapped time is earlier than the requested
        // one. The search then stops and the invalid moment is returned.
        if (later < time)
            break; // past midnight: not this day
        moment = QDateTime(date, later);
    }
    return moment;
}

std::optional<QDateTime> parseTaskDateTime(const QString &text, const QLocale &locale)
{
    // Date and time are parsed first, then placed on the local clock, where a skipped time moves
    // forward.
    const auto written = parseTaskDateAndTime(text, locale);
    if (!written)
        return std::nullopt;
    const QDateTime moment = localMoment(written->first, written->second);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

std::optional<std::pair<QDate, QTime>> parseTaskDateAndTime(const QString &text,
                                                            const QLocale &locale)
{
    // simplified() trims and collapses whitespace runs to single blanks, so later splits can rely
    // on single blanks.
    const QString trimmed = text.simplified();
    // The date is the first word (or, in older forms, everything before the
    // time); the time may itself hold a blank ("11:59 PM").
    QString datePart;
    QString timePart;
    const qsizetype first = trimmed.indexOf(QLatin1Char(' '));
    // Text without a blank cannot hold both a date and a time.
    if (first <= 0)
        return std::nullopt;
    // The stored ISO form is tried first on the first word; everything after it is the time.
    QDate date = QDate::fromString(trimmed.left(first), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) {
        timePart = trimmed.mid(first + 1);
    } else {
        // A text ending in "AM" or "PM" with at least two blanks has its time in the last two
        // words. The split falls on the blank before the hour, as in "<date> 11:59 PM".
        const bool meridiem = trimmed.endsWith(QLatin1String("M"), Qt::CaseInsensitive)
                              && trimmed.count(QLatin1Char(' ')) >= 2;
        const qsizetype split = meridiem ? trimmed.lastIndexOf(QLatin1Char(' '), trimmed.lastIndexOf(QLatin1Char(' ')) - 1)
                                         : trimmed.lastIndexOf(QLatin1Char(' '));
        if (split <= 0)
            return std::nullopt;
        datePart = trimmed.left(split);
        timePart = trimmed.mid(split + 1);
        // The date is read with the locale's short form widened to four-digit years, then as ISO
        // if that fails.
        date = locale.toDate(datePart, taskDateFormat(locale));
        if (!date.isValid())
            date = QDate::fromString(datePart, Qt::ISODate);
    }
    if (!date.isValid())
        return std::nullopt;

    QTime time;
    // The forms are tried in order until one gives a valid time: "8:05", "8:05:30", "8.05".
    for (const char *form : {"H:mm", "H:mm:ss", "H.mm"}) {
        if (!time.isValid())
            time = QTime::fromString(timePart, QLatin1String(form));
    }
    if (!time.isValid())
        time = QLocale::c().toTime(timePart.toUpper(), QStringLiteral("h:mm AP"));
    if (!time.isValid())
        return std::nullopt;
    return std::pair{date, time};
}

// ---- The recorder's command line ---------------------------------------

bool isStreamAddress(const QString &text)
{
    // Blanks and control characters are refused before URL parsing.
    if (text.isEmpty() || hasControlCharacter(text) || text.contains(QLatin1Char(' ')))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty()
           && (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
               || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
}

bool isOutputPath(const QString &text)
{
    // A leading "-" would look like one of the recorder's switches, such as -m, on the command
    // line.
    return !text.trimmed().isEmpty() && !text.startsWith(QLatin1Char('-'))
           && !hasControlCharacter(text);
}

namespace {

// Why the Options field holds something that is not one of the recorder's
// switches; empty when it holds only those.
QString optionsProblem(const QString &options)
{
    QStringList unread;
    // Only the first token the recorder does not recognise is reported.
    RecordingRequest::fromOptionsText(options, &unread);
    if (unread.isEmpty())
        return {};
    return QCoreApplication::translate("plovet::ScheduledTask", "the option \"%1\" is not one of the recorder's switches (-m, -s, -i, -v)")
        .arg(unread.first());
}

} // namespace

QString taskArgumentProblem(const ScheduledTask &task)
{
    if (task.ServerAddress.isEmpty() || task.ServerAddress == QLatin1String("http://"))
        return QCoreApplication::translate("plovet::ScheduledTask", "the stream address is empty");
    if (!isStreamAddress(task.ServerAddress))
        return QCoreApplication::translate("plovet::ScheduledTask", "the stream address \"%1\" is not an http:// or https:// address")
            .arg(task.ServerAddress);
    if (task.OutputFile.trimmed().isEmpty())
        return QCoreApplication::translate("plovet::ScheduledTask", "the output file is empty");
    if (!isOutputPath(task.OutputFile))
        return QCoreApplication::translate("plovet::ScheduledTask", "the output file \"%1\" is not a file path").arg(task.OutputFile);
    return optionsProblem(task.Options);
}

QStringList recorderArguments(const ScheduledTask &task, const QString &outputFile,
                              std::optional<int> minutes)
{
    RecordingRequest request = RecordingRequest::fromOptionsText(task.Options);
    request.address = task.ServerAddress;
    // The output file comes from the caller, so a dated name from datedOutputFile can replace the
    // stored one.
    request.outputFile = outputFile;
    // The minute override applies only when the options already ask for a minute limit; otherwise
    // it is ignored.
    if (minutes && request.limit == RecordingRequest::Limit::Minutes)
        request.minutes = QString::number(*minutes);
    request.startedByScheduler = true;
    return request.toArguments();
}

std::optional<double> taskMinuteLimit(const ScheduledTask &task)
{
    const RecordingRequest request = RecordingRequest::fromOptionsText(task.Options);
    // Only a minute limit gives a value; megabyte limits and no limit give nullopt.
    if (request.limit != RecordingRequest::Limit::Minutes)
        return std::nullopt;
    return parseNumber(request.minutes);
}

QString datedOutputFile(const QString &path, const QDate &date)
{
    // The stamp is " (" plus the ISO date plus ")".
    const QString stamp = QStringLiteral(" (") + date.toString(Qt::ISODate) + QLatin1Char(')');
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The extension dot must lie in the file name and not be its first character. "rec/show.mp3"
    // becomes "rec/show (<date>).mp3", while "rec.d/show" and "rec/.show" get the stamp at the
    // end.
    if (dot > slash + 1)
        return path.left(dot) + stamp + path.mid(dot);
    return path + stamp;
}

// ---- The task file -------------------------------------------------------

bool SaveTaskFile(const ListRows &rows, const QString &path)
{
    // The file always starts with the header line, even with no rows.
    QByteArray content(ListFileHeader);
    content.append('\n');
    // Each row is a copy, so padding and trimming never touch the caller's rows. Rows are padded
    // to the required columns, cut to ScheduledTaskColumns, and stripped of trailing empty
    // optional columns.
    for (QStringList row : rows) {
        while (row.size() < ScheduledTaskRequiredColumns)
            row.append(QString());
        if (row.size() > ScheduledTaskColumns)
            row.resize(ScheduledTaskColumns);
        while (row.size() > ScheduledTaskRequiredColumns && row.last().isEmpty())
            row.removeLast();
        content.append(row.join(QLatin1Char('|')).toUtf8());
        content.append('\n');
    }
    // saveAtomically returns error text, so an empty result means the file was written.
    return saveAtomically(path, content).isEmpty();
}

bool removeFirstRow(ListRows &rows, const QStringList &row)
{
    // Only the first row equal in every column is removed; later duplicates stay.
    const qsizetype at = rows.indexOf(row);
    if (at < 0)
        return false;
    rows.removeAt(at);
    return true;
}

QString taskFileProblem(const QString &path)
{
    const FileRead file = readRegularFile(path, MaxListFileSize);
    switch (file.status) {
    case FileRead::Status::Read:
        break;
    // A missing task file is not a problem and is treated as an empty list.
    case FileRead::Status::Missing:
        return {};
    case FileRead::Status::NotAFile:
        return QCoreApplication::translate("plovet::ScheduledTask", "\"%1\" is not a file.").arg(path);
    case FileRead::Status::TooLarge:
    case FileRead::Status::Failed:
        return QCoreApplication::translate("plovet::ScheduledTask", "\"%1\" cannot be read: %2.").arg(path, file.error);
    }
    const ParsedListFile parsed = parseListFile(file.bytes, ScheduledTaskColumns);
    // An empty file is accepted without a header; any other content must begin with
    // ListFileHeader.
    if (!parsed.empty && !parsed.headerOk)
        return QCoreApplication::translate("plovet::ScheduledTask", "\"%1\" is not a task list: its first line is not \"%2\".")
            .arg(path, QLatin1String(ListFileHeader));
    return {};
}

ListRows changeTaskFile(const QString &path, const ListRows &current,
                        const std::function<void(ListRows &)> &change, bool *saved,
                        QString *problem)
{
    if (saved)
        *saved = false;
    const QString unreadable = taskFileProblem(path);
    if (problem)
        *problem = unreadable;
    // On a problem nothing is written, *saved stays false and the caller's rows come back
    // unchanged.
    if (!unreadable.isEmpty())
        return current;
    ListRows rows = current;
    // The rows are loaded from `path` into the copy of `current` before `change` runs, so the
    // change applies to what the file holds now.
    LoadListFile(rows, ScheduledTaskColumns, path);
    change(rows);
    const bool ok = SaveTaskFile(rows, path);
    if (saved)
        *saved = ok;
    // The changed rows are returned even when saving failed; `saved` tells the two cases apart.
    return rows;
}

bool KeepScheduledRun(const QString &tasksFile, const RecordingRequest &request, const QDateTime &startedAt,
                   const QString &status)
{
    // Without an address and an output file there is no task to write.
    if (!request.address || !request.outputFile)
        return false;
    RecordingRequest options = request;
    options.startedByScheduler = false; // the agent adds it to every start
    ScheduledTask task;
    task.ServerAddress = *request.address;
    task.OutputFile = *request.outputFile;
    task.Options = options.optionsText();
    // A failed run is told at its minute; a run to resume starts from the
    // second it was interrupted.
    const QTime time = startedAt.time();
    // With an empty status the run is to be resumed, so the start keeps its seconds. With a
    // status, a failed run, the start is cut to the minute.
    task.DateTime = taskMomentText(startedAt.date(), status.isEmpty() ? QTime(time.hour(), time.minute(), time.second())
                                                                      : QTime(time.hour(), time.minute()));
    // "|" parts the fields of a line.
    task.Status = QString(status).replace(QLatin1Char('|'), QLatin1Char('/'));
    bool saved = false;
    // Empty current rows are passed, so the new task is appended to exactly what the file holds.
    changeTaskFile(tasksFile, {}, [&](ListRows &rows) { rows.append(task.toRow()); }, &saved);
    return saved;
}

} // namespace plovet
