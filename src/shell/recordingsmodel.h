#pragma once
// The window's recordings as a list: the ones of this run that are going
// (in the order they started), then the ended ones, newest first, from the
// history file. It owns the recordings: the first one is the window's own
// (the one a station plays on), the others are made when several record at
// once and kept for the next. Each row says station, song, file, size,
// time and state; the first column is left to the view's play button.

#include "recordinghistory.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace plovet {

class Dialogs;
class RecordingJournal;
class WindowRecording;

class RecordingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Listen, Station, Song, File, Size, Time, State, ColumnCount };

    // The recordings' buffer files go into `dataFolder` (the first one's)
    // and numbered folders below it.
    RecordingsModel(const QString &dataFolder, Dialogs &dialogs, RecordingJournal &journal,
                    QObject *parent = nullptr);
    ~RecordingsModel() override;

    WindowRecording &primary() const { return *m_runs.front(); }
    // The recording a new start goes to: the first one unless it records
    // (or plays a station, unless `playingWillDo`: Get Stream! records what
    // plays), else one that is free, else a new one.
    WindowRecording &freeRecording(bool playingWillDo = false);
    const std::vector<std::unique_ptr<WindowRecording>> &recordings() const { return m_runs; }
    // The recordings that run (connecting and reconnecting count).
    QList<WindowRecording *> running() const;

    // The recording of a row that is going; null for an ended one.
    WindowRecording *recordingAt(int row) const;
    int rowOf(const WindowRecording *recording) const;
    // The address and the file of any row.
    QString addressAt(int row) const;
    QString stationAt(int row) const;
    QString fileAt(int row) const;

    // Size and time of the rows that are going (the statistics tick).
    void refreshFigures();
    RecordingHistory &history() { return m_history; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A recording was made (the window connects to it).
    void recordingAdded(plovet::WindowRecording *recording);

private:
    WindowRecording &add();
    void rebuild();
    // What a row shows of an ended recording.
    const RecordingEnding *pastAt(int row) const;

    QString m_dataFolder;
    Dialogs &m_dialogs;
    RecordingJournal &m_journal;
    RecordingHistory m_history;
    std::vector<std::unique_ptr<WindowRecording>> m_runs;
    QList<WindowRecording *> m_going; // the rows that are going, in order
};

} // namespace plovet
