#include "scheduledtask.h"

namespace plovet {

QStringList scheduledTaskHeaders()
{
    return {QStringLiteral("Server Address"), QStringLiteral("Output File"),
            QStringLiteral("Options"), QStringLiteral("Date/Time")};
}

ScheduledTask ScheduledTask::fromRow(const QStringList &row)
{
    return {row.value(0), row.value(1), row.value(2), row.value(3)};
}

QString buildTaskOptions(const TaskChoices &choices)
{
    QString options;
    if (choices.stopAfter == StopAfter::Minutes)
        options += QStringLiteral(" -m ") + choices.xMinutes;
    else if (choices.stopAfter == StopAfter::Megabytes)
        options += QStringLiteral(" -s ") + choices.xMB;
    if (choices.ignorePerSongSetting)
        options += QStringLiteral(" -i");
    if (choices.startMinimized)
        options += QStringLiteral(" -v");
    return options;
}

QStringList recorderArguments(const ScheduledTask &task)
{
    QStringList arguments{QStringLiteral("-u"), task.ServerAddress, QStringLiteral("-f"),
                          task.OutputFile};
    arguments += task.Options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return arguments;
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
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            format += c;
            ++i;
        } else if (!quoted && c == QLatin1Char('y')) {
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
    return time.toString(QStringLiteral("HH:mm"));
}

std::optional<QDateTime> parseTaskDateTime(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    if (blank <= 0)
        return std::nullopt;
    const QString datePart = trimmed.left(blank).trimmed();
    const QString timePart = trimmed.mid(blank + 1);

    QDate date = locale.toDate(datePart, taskDateFormat(locale));
    if (!date.isValid())
        date = QDate::fromString(datePart, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;

    QTime time = QTime::fromString(timePart, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        return std::nullopt;

    QDateTime moment(date, time);
    if (!moment.isValid()) {
        // A time skipped when the clocks went forward: take the moment that
        // the same time of day would have been, an hour after the hour before.
        const QDateTime hourBefore(date, time.addSecs(-3600));
        if (hourBefore.isValid() && hourBefore.date() == date)
            moment = hourBefore.addSecs(3600);
    }
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

bool removeFirstRow(ListRows &rows, const QStringList &row)
{
    const qsizetype at = rows.indexOf(row);
    if (at < 0)
        return false;
    rows.removeAt(at);
    return true;
}

ListRows changeTaskFile(const QString &path, const ListRows &current,
                        const std::function<void(ListRows &)> &change, bool *saved)
{
    ListRows rows = current;
    LoadListFile(rows, ScheduledTaskColumns, path);
    change(rows);
    const bool ok = SaveListFile(rows, ScheduledTaskColumns, path);
    if (saved)
        *saved = ok;
    return rows;
}

} // namespace plovet
