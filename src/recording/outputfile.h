#pragma once
// The output file of a recording: created empty, written in large batches
// (and at least once a second, so that a killed process loses little),
// flushed and synced to the disk when it is closed, on every way out.

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace plovet {

class OutputFile {
public:
    // The write buffer goes to disk once it holds more than this many bytes,
    // or at the first write this long after the last batch.
    static constexpr qsizetype WriteThreshold = 64000;
    static constexpr qint64 WriteIntervalMs = 1000;

    // The buffer is made by the first write (open() would free a reserved
    // one): a recorder that never records holds none.
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Creates the file empty (an existing one is truncated) and opens it.
    bool open(const QString &path);
    // Creates a new file and opens it; fails when anything has that path
    // already, so that nothing is ever replaced (song files).
    bool openNew(const QString &path);
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

    // Appends to the write buffer and writes the buffer once it holds more
    // than WriteThreshold bytes or WriteIntervalMs have passed since the
    // last batch. False when a write failed or the file no longer has a
    // name (its folder or the file itself was removed); the bytes that could
    // not be written are dropped so that memory stays flat, and counted.
    bool write(const char *data, qsizetype size);
    bool flush();
    // Writes what is buffered, syncs the data to the disk and closes.
    void close();
    // Writes what is buffered and closes, leaving the sync to the caller:
    // returns a descriptor of the file's data to sync (-1 when there is
    // none), so that a song change does not wait for the disk.
    int closeLeavingSync();
    // Bytes given to write() that never reached the file, since the last
    // call (the caller counts only what was written).
    qint64 takeDroppedBytes() { return std::exchange(m_dropped, 0); }
    // The last batch found the file's name removed.
    bool wasRemoved() const { return m_removed; }

    // Why the last write failed, or why it asked to stop (low disk space).
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

private:
    QFile m_file;
    QByteArray m_buffer;
    QElapsedTimer m_sinceBatch;
    qint64 m_dropped = 0;
    bool m_removed = false;
    QString m_error; // the removed file or the low disk space that ended the writing
};

// Files closed with their sync still owed: synced one at a time, so that
// several song changes in one arrival never hold the event loop for more
// than one sync, and all at once where a recording ends.
class PendingSyncs {
public:
    PendingSyncs() = default;
    ~PendingSyncs() { syncAll(); }
    PendingSyncs(const PendingSyncs &) = delete;
    PendingSyncs &operator=(const PendingSyncs &) = delete;

    // Takes over `descriptor` (ignored when negative).
    void add(int descriptor);
    bool isEmpty() const { return m_descriptors.empty(); }
    qsizetype size() const { return qsizetype(m_descriptors.size()); }
    // Syncs and closes the oldest; false when there was none.
    bool syncOne();
    void syncAll();

private:
    std::vector<int> m_descriptors;
};

// The name part of a path: what follows its last "/", or the whole text.
QString GetFileNameFromPath(const QString &path);

// Creates every missing folder of `path`, from the root down.
void CreateFolderPath(const QString &path);

// The path with a date stamp put into its file name, before the last
// extension: "Song.mp3" becomes "Song (05-03-2006 @ 14-07).mp3".
QString DatedFileName(const QString &path, const QDateTime &when);

// An existing entry that is not a folder.
bool OutputFileExists(const QString &path);

// True when something, even a dangling link, has this path.
bool PathTaken(const QString &path);

// `text` cut at a character boundary so that its UTF-8 form has at most
// `maxBytes` bytes.
QString CutToUtf8Bytes(const QString &text, qsizetype maxBytes);

// How many names FreeFileName tries before it gives up.
inline constexpr int MaxFreeNameAttempts = 10000;

// The name for a new file in place of `path` that never replaces what
// `taken` finds there: `path` itself, then its dated name (DatedFileName),
// then the dated name with " (2)", " (3)", ... before the extension. An
// empty text when the first MaxFreeNameAttempts names are all taken. With a
// `maxNameBytes` above 0, the part of the name before the stamp is cut so
// that every file name fits in that many UTF-8 bytes. One reading of the
// clock (`when`) serves all names, so a minute turning over in the middle
// cannot mix two stamps.
QString FreeFileName(const QString &path, const QDateTime &when,
                     const std::function<bool(const QString &)> &taken, qsizetype maxNameBytes = 0);

} // namespace plovet
