#pragma once
// Reading and writing the program's small files (settings, lists, tasks) as
// wholes. Every failure comes with its reason, a short phrase without a full
// stop ("No such file or directory", "not a regular file") for the caller's
// message.

#include <QByteArray>
#include <QString>

namespace plovet {

// Replaces `path` with `bytes`: they are written to a new file beside it
// that is renamed over the old one only when all went well, so a reader sees
// the old file or the new one, never a part. Returns an empty text when it
// worked, otherwise why not; the old file is then untouched.
QString saveAtomically(const QString &path, const QByteArray &bytes);

struct FileRead {
    enum class Status {
        Read,      // `bytes` holds the whole file
        Missing,   // nothing has that path
        NotAFile,  // a folder, a pipe, a device or a socket: never opened for reading
        TooLarge,  // larger than the size asked for: not read
        Failed,    // no access, or the read went wrong
    };
    Status status = Status::Failed;
    QByteArray bytes;
    QString error; // why it was not read; empty when it was

    bool ok() const { return status == Status::Read; }
};

// Reads a whole regular file of at most `maxSize` bytes. Anything else at
// that path is refused without waiting and without reading from it: a pipe
// with no writer, a device that never ends, a folder.
FileRead readRegularFile(const QString &path, qint64 maxSize);

} // namespace plovet
