/*
 * Fills in and checks the date and time fields of path templates, finds the clock boundary where a
 * split recording starts its next file, and deletes a station's old recordings. fieldValue serves
 * both checking (TimeFieldProblem tries each field against a fixed date) and filling. fieldPattern
 * and partPattern turn each path part into a regular expression, and RecordingNamePatterns anchors
 * them. RemoveRecordingsBefore walks down from FixedFolderOf's folder with one pattern per folder
 * level and the last pattern for file names.
 */
#include "timedfilename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace plovet {

namespace {

// The value of one field, or an empty text for an unknown one.
QString fieldValue(QChar field, const QDateTime &when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // Pads to two digits, so year 2005 with %y gives "05" and hour 7 gives "07".
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    switch (field.unicode()) {
    // Padded to four digits: year 987 becomes "0987", which still matches fieldPattern's \d{4}.
    case 'Y': return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    case 'y': return two(date.year() % 100);
    case 'm': return two(date.month());
    case 'd': return two(date.day());
    case 'j': return QStringLiteral("%1").arg(date.dayOfYear(), 3, 10, QLatin1Char('0'));
    case 'H': return two(time.hour());
    case 'M': return two(time.minute());
    case 'S': return two(time.second());
    case 'F': return date.toString(QStringLiteral("yyyy-MM-dd"));
    case '%': return QStringLiteral("%");
    // Every known field's value is non-empty, so an empty value is how TimeFieldProblem tells an
    // unknown field.
    default: return {};
    }
}

// The pattern of one field's values.
QString fieldPattern(QChar field)
{
    switch (field.unicode()) {
    // Each pattern must match what fieldValue makes for the same letter; every field not listed
    // here yields two digits.
    case 'Y': return QStringLiteral("\\d{4}");
    case 'j': return QStringLiteral("\\d{3}");
    case 'F': return QStringLiteral("\\d{4}-\\d{2}-\\d{2}");
    case '%': return QStringLiteral("%");
    default: return QStringLiteral("\\d{2}");
    }
}

// The regular expression for one part of a path template.
QString partPattern(const QString &part)
{
    QString pattern;
    QString literal;
    for (qsizetype i = 0; i < part.size(); ++i) {
        // A "%" as the last character stays literal text, as in FillTimeFields; literal runs are
        // escaped so dots and brackets match only themselves.
        if (part.at(i) == QLatin1Char('%') && i + 1 < part.size()) {
            pattern += QRegularExpression::escape(literal);
            literal.clear();
            // The pre-increment consumes the field letter, so "day-%d" becomes the escaped "day-"
            // followed by \d{2}.
            pattern += fieldPattern(part.at(++i));
        } else {
            literal += part.at(i);
        }
    }
    return pattern + QRegularExpression::escape(literal);
}

// Removes what matches below `folder`, part by part.
void removeBelow(const QString &folder, const QList<QRegularExpression> &patterns, int depth,
                 const QDateTime &before, const QString &keep, QStringList &removed)
{
    // Each depth indexes the same-level pattern: folders are listed at every level but the last,
    // files only at the last.
    const bool last = depth == patterns.size() - 1;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        (last ? QDir::Files : QDir::Dirs) | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Links are passed over before matching, so a linked folder is never entered and a linked
        // file never removed.
        if (entry.isSymLink() || !patterns.at(depth).match(entry.fileName()).hasMatch())
            continue;
        if (!last) {
            removeBelow(entry.filePath(), patterns, depth + 1, before, keep, removed);
            // Only a folder the template made, and only once it is empty.
            dir.rmdir(entry.fileName());
            continue;
        }
        // `keep` is compared as a path string; a file written at or after `before` stays.
        if (!entry.isFile() || entry.filePath() == keep || entry.lastModified() >= before)
            continue;
        // Only files really removed are reported back.
        if (QFile::remove(entry.filePath()))
            removed << entry.filePath();
    }
}

} // namespace

QString TimeFieldProblem(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) != QLatin1Char('%'))
            continue;
        if (i + 1 >= name.size())
            return QCoreApplication::translate("plovet::TimedFileName", "a \"%\" ends the name; write %% for a \"%\" itself.");
        const QChar field = name.at(++i);
        // Any valid date-time serves here, since only the emptiness of the value is tested.
        if (fieldValue(field, QDateTime(QDate(2000, 1, 1), QTime(0, 0))).isEmpty())
            return QCoreApplication::translate("plovet::TimedFileName", "\"%%1\" is no date or time field; the fields are %Y %y %m %d %j %H %M %S %F "
                                  "and %% for a \"%\" itself.")
                .arg(field);
    }
    return {};
}

bool HasTimeFields(const QString &name)
{
    // Only the presence of "%" is tested, so a name with just "%%" counts too.
    return name.contains(QLatin1Char('%'));
}

QString FillTimeFields(const QString &name, const QDateTime &when)
{
    QString filled;
    filled.reserve(name.size() + 16);
    // A trailing "%" is copied as is; an unknown field's letter is dropped, since its value is
    // empty.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == QLatin1Char('%') && i + 1 < name.size())
            filled += fieldValue(name.at(++i), when);
        else
            filled += name.at(i);
    }
    return filled;
}

QString FixedFolderOf(const QString &pathTemplate)
{
    // "archive/%Y-%m-%d/jazz.mp3" keeps "archive/", and the cut at its last slash gives "archive";
    // without a field, the template's own folder is returned.
    const qsizetype field = pathTemplate.indexOf(QLatin1Char('%'));
    const QString fixed = field < 0 ? pathTemplate : pathTemplate.left(field);
    const qsizetype slash = fixed.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : fixed.left(slash);
}

QDateTime NextClockBoundary(const QDateTime &now, int minutes)
{
    // Values below 1 or above a day are clamped into 1 to 1440 minutes.
    minutes = std::clamp(minutes, 1, 24 * 60);
    // Every spec other than UTC, such as a fixed offset, is counted in local time.
    const Qt::TimeSpec spec = now.timeSpec() == Qt::UTC ? Qt::UTC : Qt::LocalTime;
    const int ofDay = now.time().hour() * 60 + now.time().minute();
    // Seconds are ignored. For example, at 14:37 with 30 minutes, 877 / 30 = 29, and (29 + 1) × 30
    // = 900 gives 15:00. At 23:50, the result is 1440, which is the next day's 00:00.
    const int next = (ofDay / minutes + 1) * minutes;
    const QDate day = next >= 24 * 60 ? now.date().addDays(1) : now.date();
    const QTime at = next >= 24 * 60 ? QTime(0, 0) : QTime(next / 60, next % 60);
    QDateTime boundary(day, at, spec);
    // A time the clocks skipped (the spring change): the first minute after
    // it that exists.
    for (int step = 1; !boundary.isValid() && step <= 180; ++step)
        boundary = QDateTime(day, at.addSecs(step * 60), spec);
    return boundary;
}

QList<QRegularExpression> RecordingNamePatterns(const QString &pathTemplate)
{
    const QString fixed = FixedFolderOf(pathTemplate);
    // This skips the fixed folder and the slash after it, unless the fixed folder is "/". For
    // example, "archive/%Y/jazz.mp3" splits into "%Y" and "jazz.mp3".
    const QStringList parts = pathTemplate.mid(fixed.endsWith(QLatin1Char('/')) ? fixed.size() : fixed.size() + 1)
                                  .split(QLatin1Char('/'));
    QList<QRegularExpression> patterns;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString pattern;
        if (i + 1 < parts.size()) {
            pattern = partPattern(parts.at(i));
        } else {
            // The name, then what FreeFileName may put before the extension.
            const QString name = parts.at(i);
            // The last dot marks the extension, so the optional dated or numbered suffix is
            // matched between the base and ".mp3".
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            const QString base = dot < 0 ? name : name.left(dot);
            const QString extension = dot < 0 ? QString() : name.mid(dot);
            pattern = partPattern(base)
                      + QStringLiteral("( \\(\\d{2}-\\d{2}-\\d{4} @ \\d{2}-\\d{2}\\)( \\(\\d+\\))?)?")
                      + partPattern(extension);
        }
        patterns << QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
    }
    return patterns;
}

QStringList RemoveRecordingsBefore(const QString &pathTemplate, const QDateTime &before, const QString &keep)
{
    QStringList removed;
    removeBelow(FixedFolderOf(pathTemplate), RecordingNamePatterns(pathTemplate), 0, before, keep, removed);
    return removed;
}

} // namespace plovet
