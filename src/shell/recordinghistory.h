#pragma once
// The recordings of earlier runs, newest first, kept in "Recordings.json"
// in the data folder: what the recordings list shows after a restart. A
// small file, written whole at every end (a damaged or foreign file is read
// as an empty history and replaced at the next end).

#include "recordingending.h"

#include <QList>
#include <QString>

namespace plovet {

class RecordingHistory {
public:
    // The most kept; older ones are dropped.
    static constexpr int MaxEntries = 100;

    explicit RecordingHistory(const QString &dataFolder);

    QString path() const { return m_path; }
    void load();
    // Puts the ending first and writes the file; false when it could not be
    // written (the history in memory keeps it).
    bool add(const RecordingEnding &ending);
    const QList<RecordingEnding> &entries() const { return m_entries; }

private:
    bool save() const;

    QString m_path;
    QList<RecordingEnding> m_entries;
};

} // namespace plovet
