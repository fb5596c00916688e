#include "fileio.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plovet {

namespace {

QString systemError(int number)
{
    return QString::fromStdString(std::generic_category().message(number));
}

FileRead failure(FileRead::Status status, const QString &reason)
{
    FileRead result;
    result.status = status;
    result.error = reason;
    return result;
}

QString tooLarge(qint64 maxSize)
{
    return QCoreApplication::translate("plovet::FileIO", "larger than %1 bytes").arg(maxSize);
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

QString saveAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, file size limit) shows in
    // write()'s result: a buffered QSaveFile would commit the cut-off file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

FileRead readRegularFile(const QString &path, qint64 maxSize)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening: opening a pipe would wait for a writer, and
    // opening a device may do something of its own.
    struct stat info {};
    if (path.isEmpty() || ::stat(name.constData(), &info) != 0) {
        const int error = path.isEmpty() ? ENOENT : errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        return failure(missing ? FileRead::Status::Missing : FileRead::Status::Failed, systemError(error));
    }
    if (!S_ISREG(info.st_mode))
        return failure(FileRead::Status::NotAFile, QCoreApplication::translate("plovet::FileIO", "not a regular file"));
    if (info.st_size > maxSize)
        return failure(FileRead::Status::TooLarge, tooLarge(maxSize));

    // Non-blocking, in case something else took the path in the meantime;
    // what was opened is looked at once more.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return failure(FileRead::Status::Failed, systemError(errno));
    if (::fstat(fd.get(), &info) != 0)
        return failure(FileRead::Status::Failed, systemError(errno));
    if (!S_ISREG(info.st_mode))
        return failure(FileRead::Status::NotAFile, QCoreApplication::translate("plovet::FileIO", "not a regular file"));

    // Read to the end rather than to the size seen: a file may grow while it
    // is read, and some (in /proc) tell no size at all.
    FileRead result;
    result.bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxSize)) + 1);
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(FileRead::Status::Failed, systemError(errno));
        }
        if (result.bytes.size() + n > maxSize)
            return failure(FileRead::Status::TooLarge, tooLarge(maxSize));
        result.bytes.append(chunk, n);
    }
    result.status = FileRead::Status::Read;
    return result;
}

} // namespace plovet
