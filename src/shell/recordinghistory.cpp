/*
 * Reads and writes the history file as a JSON array of objects, one per ending, newest first. load
 * rebuilds the list from the file, skipping entries of unknown state and stopping at the cap. add
 * puts a new ending in front, trims the oldest and rewrites the whole file through a save file.
 * The kind is stored by name from a table in the enum's order.
 */
#include "recordinghistory.h"

#include "programfolder.h"
#include "outsidetext.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace plovet {

namespace {

// Indexed by the Kind value, so its order must follow the enum: Finished, Stopped, Failed,
// Interrupted.
const char *const KindNames[] = {"finished", "stopped", "failed", "interrupted"};

// The file is ours, but anything may have been written into it: its texts
// are read as text from outside.
QString textOf(const QJsonObject &o, const char *key)
{
    return CleanOutsideText(o.value(QLatin1String(key)).toString());
}

std::optional<RecordingEnding> endingFrom(const QJsonObject &o)
{
    RecordingEnding e;
    const QString kind = o.value(QLatin1String("state")).toString();
    int index = 0;
    // One name per Kind; an unknown or missing state leaves index at 4 and the entry is dropped.
    for (; index < 4; ++index) {
        if (kind == QLatin1String(KindNames[index]))
            break;
    }
    if (index == 4)
        return std::nullopt;
    e.kind = RecordingEnding::Kind(index);
    e.station = textOf(o, "station");
    e.address = textOf(o, "address");
    e.file = textOf(o, "file");
    e.reason = textOf(o, "reason");
    // Negative counts from the file are clamped to zero.
    e.bytes = qMax<qint64>(0, o.value(QLatin1String("bytes")).toInteger());
    e.seconds = qMax<qint64>(0, o.value(QLatin1String("seconds")).toInteger());
    // A missing or malformed date gives an invalid QDateTime, not a dropped entry.
    e.endedAt = QDateTime::fromString(o.value(QLatin1String("ended")).toString(), Qt::ISODate);
    return e;
}

QJsonObject toJson(const RecordingEnding &e)
{
    return QJsonObject{
        {QStringLiteral("state"), QLatin1String(KindNames[int(e.kind)])},
        {QStringLiteral("station"), e.station},
        {QStringLiteral("address"), e.address},
        {QStringLiteral("file"), e.file},
        {QStringLiteral("reason"), e.reason},
        {QStringLiteral("bytes"), e.bytes},
        {QStringLiteral("seconds"), e.seconds},
        {QStringLiteral("ended"), e.endedAt.toString(Qt::ISODate)},
    };
}

} // namespace

RecordingHistory::RecordingHistory(const QString &dataFolder)
    : m_path(joinPath(dataFolder, QStringLiteral("Recordings.json")))
{
}

void RecordingHistory::load()
{
    m_entries.clear();
    QFile file(m_path);
    // A history is a few kilobytes; anything far larger is not ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024)
        return;
    // Text that is not a JSON array gives an empty array, so the history stays empty.
    const QJsonArray list = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &value : list) {
        if (m_entries.size() >= MaxEntries)
            break;
        if (const std::optional<RecordingEnding> e = endingFrom(value.toObject()))
            m_entries.append(*e);
    }
}

bool RecordingHistory::add(const RecordingEnding &ending)
{
    m_entries.prepend(ending);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
    return save();
}

bool RecordingHistory::save() const
{
    QJsonArray list;
    for (const RecordingEnding &e : m_entries)
        list.append(toJson(e));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(list).toJson(QJsonDocument::Indented));
    // commit replaces the file only when everything was written, so a failed write leaves the old
    // file in place.
    return file.commit();
}

} // namespace plovet
