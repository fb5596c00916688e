#pragma once
// File names with date and time fields ("archive/%Y-%m-%d/jazz-%H%M.mp3"),
// the clock boundaries at which a recording starts its next file, and the
// clearing of a station's own old files.
//
// The fields are a small strftime-style set whose values are digits and
// dashes only, so a filled-in name can never leave its folder: no field
// makes a "/", a "..", or an absolute path.

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace plovet {

// The fields known: %Y %y %m %d %j %H %M %S %F (%Y-%m-%d) and %% (a "%").
// Why `name` cannot be a template (an unknown field, a lone "%"); empty when
// it can.
QString TimeFieldProblem(const QString &name);
bool HasTimeFields(const QString &name);

// `name` with its fields filled in from `when` (as it is given: local time
// or UTC).
QString FillTimeFields(const QString &name, const QDateTime &when);

// The folder of `pathTemplate` before its first field: every name the
// template makes lies inside it.
QString FixedFolderOf(const QString &pathTemplate);

// The first boundary of the clock after `now` when the day is cut into
// pieces of `minutes` minutes from midnight (in `now`'s own time: local or
// UTC). A boundary the clocks skip moves to the next time that exists.
QDateTime NextClockBoundary(const QDateTime &now, int minutes);

// The files the station with this path template made: one pattern per
// path part below FixedFolderOf(); the last also takes the dated and
// numbered names given beside an existing file ("jazz (05-03-2026 @
// 14-00).mp3", "... (2).mp3").
QList<QRegularExpression> RecordingNamePatterns(const QString &pathTemplate);

// Deletes the regular files that match the template and were last written
// before `before`, except `keep` (the file being written); folders of the
// template that are then empty go too. Returns the paths deleted. Links are
// never followed or deleted.
QStringList RemoveRecordingsBefore(const QString &pathTemplate, const QDateTime &before, const QString &keep);

} // namespace plovet
