#pragma once
// The output file of a recording: created empty, written in large batches,
// flushed and synced to the disk when it is closed, on every way out.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace plovet {

class OutputFile {
public:
    // The write buffer goes to disk once it holds more than this many bytes.
    static constexpr qsizetype WriteThreshold = 64000;

    OutputFile();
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
    // than WriteThreshold bytes. False when a write failed or the file no
    // longer has a name (its folder or the file itself was removed); the
    // bytes that could not be written are dropped so that memory stays flat.
    bool write(const char *data, qsizetype size);
    bool flush();
    // Writes what is buffered, syncs the data to the disk and closes.
    void close();

    qsizetype buffered() const { return m_buffer.size(); }
    // Why the last write failed, or why it asked to stop (low disk space).
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

private:
    QFile m_file;
    QByteArray m_buffer;
    QString m_error; // the removed file or the low disk space that ended the writing
};

// The name part of a path: what follows its last "/", or the whole text.
QString GetFileNameFromPath(const QString &path);

// Creates every missing folder of `path`, from the root down.
void CreateFolderPath(const QString &path);

// The path with a date stamp put into its file name, before the last
// extension: "Song.mp3" becomes "Song (05-03-2006 @ 14-07).mp3".
QString DatedFileName(const QString &path, const QDateTime &when);

// The path of a per-song file: the title without the characters a file name
// must not hold, cut to the file system's 255 bytes with ".mp3".
QString SongFilePath(const QString &folder, const QString &title);

// An existing entry that is not a folder.
bool OutputFileExists(const QString &path);

} // namespace plovet
