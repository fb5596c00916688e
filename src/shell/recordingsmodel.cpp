/*
 * Owns the WindowRecording objects in m_runs and shows them as one flat table: first the active
 * ones listed in m_going, then the history entries. Each recording added is wired so that a change
 * refreshes its row or, when it starts or stops being active, rebuilds m_going with a model reset.
 * An ending is added to the history and also rebuilds. Rows below m_going.size() map to
 * recordings, later rows to history entries offset by that size. The constructor loads the history
 * and makes the primary recording before the first rebuild.
 */
#include "recordingsmodel.h"

#include "desktopnotifications.h"
#include "outputfile.h"
#include "programfolder.h"
#include "windowrecording.h"

#include <QFileInfo>

namespace plovet {

RecordingsModel::RecordingsModel(const QString &dataFolder, Dialogs &dialogs, RecordingJournal &journal,
                                 QObject *parent)
    : QAbstractTableModel(parent), m_dataFolder(dataFolder), m_dialogs(dialogs), m_journal(journal),
      m_history(dataFolder)
{
    m_history.load();
    add();
    rebuild();
}

RecordingsModel::~RecordingsModel() = default;

WindowRecording &RecordingsModel::add()
{
    // The first recording's buffer file is where it always was; the others
    // have a folder each, so that no two write the same buffer.
    const QString folder = m_runs.empty()
                               ? m_dataFolder
                               : joinPath(m_dataFolder, QStringLiteral("Recordings/%1").arg(m_runs.size() + 1));
    auto run = std::make_unique<WindowRecording>(folder, m_dialogs, m_journal);
    WindowRecording *recording = run.get();
    // Only the unique_ptr moves when the vector grows, so the raw pointer the lambdas capture
    // keeps pointing at the recording.
    m_runs.push_back(std::move(run));
    connect(recording, &WindowRecording::changed, this, [this, recording] {
        const int row = m_going.indexOf(recording);
        // A recording that became active or stopped being so changes the rows, which needs a
        // rebuild; otherwise only its own row is refreshed.
        if ((row >= 0) != recording->isActive()) {
            rebuild();
            return;
        }
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
    connect(recording, &WindowRecording::over, this, [this](const RecordingEnding &ending) {
        // Added before the rebuild, so the reset shows the ended recording among the past rows.
        m_history.add(ending);
        rebuild();
    });
    // Emitted after the connections, once the recording is in m_runs.
    emit recordingAdded(recording);
    return *recording;
}

WindowRecording &RecordingsModel::freeRecording(bool playingWillDo)
{
    for (const auto &run : m_runs) {
        // A primary that plays a station is streaming: it is skipped unless `playingWillDo`, and
        // then a later free one or a new one is used.
        if (!run->isActive() && !run->isRunning() && !run->session().isWaitingToConnect()
            && ((playingWillDo && run == m_runs.front()) || !run->recorder().isStreaming()))
            return *run;
    }
    return add();
}

QList<WindowRecording *> RecordingsModel::running() const
{
    QList<WindowRecording *> list;
    for (const auto &run : m_runs) {
        // Unlike the rows, this also counts recordings still waiting to connect.
        if (run->isRunning() || run->session().isWaitingToConnect())
            list.append(run.get());
    }
    return list;
}

void RecordingsModel::rebuild()
{
    // A reset rather than row inserts and removals: m_going is rebuilt whole in m_runs order.
    beginResetModel();
    m_going.clear();
    for (const auto &run : m_runs) {
        if (run->isActive())
            m_going.append(run.get());
    }
    endResetModel();
}

WindowRecording *RecordingsModel::recordingAt(int row) const
{
    return row >= 0 && row < m_going.size() ? m_going.at(row) : nullptr;
}

int RecordingsModel::rowOf(const WindowRecording *recording) const
{
    // indexOf on a list of non-const pointers needs the cast; the recording is not changed.
    return m_going.indexOf(const_cast<WindowRecording *>(recording));
}

const RecordingEnding *RecordingsModel::pastAt(int row) const
{
    // With 2 rows going, row 3 is history entry 1.
    const int past = row - int(m_going.size());
    return past >= 0 && past < m_history.entries().size() ? &m_history.entries().at(past) : nullptr;
}

QString RecordingsModel::addressAt(int row) const
{
    if (const WindowRecording *run = recordingAt(row))
        return run->recorder().streamAddress();
    const RecordingEnding *past = pastAt(row);
    return past ? past->address : QString();
}

QString RecordingsModel::stationAt(int row) const
{
    if (const WindowRecording *run = recordingAt(row))
        return run->station();
    const RecordingEnding *past = pastAt(row);
    return past ? past->station : QString();
}

QString RecordingsModel::fileAt(int row) const
{
    if (const WindowRecording *run = recordingAt(row))
        return run->recorder().currentFilePath();
    const RecordingEnding *past = pastAt(row);
    return past ? past->file : QString();
}

void RecordingsModel::refreshFigures()
{
    if (!m_going.isEmpty())
        emit dataChanged(index(0, Song), index(int(m_going.size()) - 1, State));
}

int RecordingsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : int(m_going.size() + m_history.entries().size());
}

int RecordingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    const WindowRecording *run = recordingAt(index.row());
    // A history entry is looked up only when the row is not one that is going.
    const RecordingEnding *past = run ? nullptr : pastAt(index.row());
    if (!run && !past)
        return QVariant();
    // The figures come from the live recorder or from the stored ending, before the column is
    // chosen.
    const qint64 bytes = run ? run->recorder().totalAudioBytes() : past->bytes;
    const qint64 seconds = run ? run->secondsRecorded() : past->seconds;
    switch (index.column()) {
    case Station: {
        const QString name = run ? run->station() : past->station;
        // An empty station name falls back to the stream address.
        return name.isEmpty() ? addressAt(index.row()) : name;
    }
    case Song:
        // Ended rows keep no song.
        return run ? run->song() : QString();
    case File:
        return GetFileNameFromPath(fileAt(index.row()));
    case Size:
        return DesktopNotifications::sizeText(bytes);
    case Time:
        return DesktopNotifications::durationText(seconds);
    case State:
        return run ? run->stateText() : past->stateText();
    default:
        return QVariant();
    }
}

QVariant RecordingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Listen:
        return tr("Listen");
    case Station:
        return tr("Station");
    case Song:
        return tr("Song");
    case File:
        return tr("File");
    case Size:
        return tr("Size");
    case Time:
        return tr("Time");
    case State:
        return tr("State");
    default:
        return QVariant();
    }
}

} // namespace plovet
