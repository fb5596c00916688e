#include "outputfile.h"

#include "diskspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plovet {

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::open(const QString &path)
{
    close();
    m_buffer.clear();
    m_error.clear();
    m_dropped = 0;
    m_removed = false;
    m_sinceBatch.start();
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

bool OutputFile::openNew(const QString &path)
{
    close();
    m_buffer.clear();
    m_error.clear();
    m_dropped = 0;
    m_removed = false;
    m_sinceBatch.start();
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
}

bool OutputFile::write(const char *data, qsizetype size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() > WriteThreshold || m_sinceBatch.hasExpired(WriteIntervalMs))
        return flush();
    return true;
}

namespace {

// The file system's reason in words; a full disk in the words the user
// looks for.
QString writeErrorText(int error)
{
    if (error == ENOSPC)
        return QCoreApplication::translate("plovet::OutputFile", "The disk is full");
    if (error == EDQUOT)
        return QCoreApplication::translate("plovet::OutputFile", "The disk quota is used up");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool OutputFile::flush()
{
    m_sinceBatch.start();
    if (m_buffer.isEmpty())
        return true;
    const int descriptor = m_file.isOpen() ? m_file.handle() : -1;
    if (descriptor < 0) {
        m_dropped += m_buffer.size();
        m_buffer.clear();
        return false;
    }
    // Written here rather than through QFile, to learn how much reached the
    // file and the system's own reason when not all of it did.
    qsizetype written = 0;
    int error = 0;
    while (written < m_buffer.size()) {
        const ssize_t n = ::write(descriptor, m_buffer.constData() + written, size_t(m_buffer.size() - written));
        if (n > 0) {
            written += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : ENOSPC; // nothing written and no error: no room
            break;
        }
    }
    m_dropped += m_buffer.size() - written;
    m_buffer.clear();
    if (error != 0) {
        m_error = writeErrorText(error);
        return false;
    }
    bool ok = true;
    // Writing on into a file whose name was removed stores nothing anyone
    // can find again.
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 0) {
        m_error = QCoreApplication::translate("plovet::OutputFile", "The output file was removed");
        m_removed = true;
        ok = false;
    }
    // The batch is on disk; a disk that is nearly full ends the recording
    // here rather than when nothing fits any more.
    if (ok) {
        m_error = CheckFreeSpace(m_file.fileName());
        ok = m_error.isEmpty();
    }
    return ok;
}

void OutputFile::close()
{
    if (!m_file.isOpen()) {
        m_buffer.clear();
        return;
    }
    flush();
    // A finished recording is on the disk, not only in the page cache.
    if (m_file.handle() >= 0)
        ::fdatasync(m_file.handle());
    m_file.close();
}

int OutputFile::closeLeavingSync()
{
    if (!m_file.isOpen()) {
        m_buffer.clear();
        return -1;
    }
    flush();
    const int descriptor = m_file.handle() >= 0 ? ::fcntl(m_file.handle(), F_DUPFD_CLOEXEC, 0) : -1;
    m_file.close();
    return descriptor;
}

void PendingSyncs::add(int descriptor)
{
    if (descriptor >= 0)
        m_descriptors.push_back(descriptor);
}

bool PendingSyncs::syncOne()
{
    if (m_descriptors.empty())
        return false;
    const int descriptor = m_descriptors.front();
    m_descriptors.erase(m_descriptors.begin());
    ::fdatasync(descriptor);
    ::close(descriptor);
    return true;
}

void PendingSyncs::syncAll()
{
    while (syncOne()) {
    }
}

QString GetFileNameFromPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

void CreateFolderPath(const QString &path)
{
    QDir().mkpath(path);
}

namespace {

// A path cut into what a new name keeps around a suffix: "/music/" "show"
// ".mp3".
struct NameParts {
    QString folder;
    QString base;
    QString extension; // with its dot; empty when the name has none
};

NameParts nameParts(const QString &path)
{
    const QString name = GetFileNameFromPath(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return {path.left(path.size() - name.size()), dot < 0 ? name : name.left(dot),
            dot < 0 ? QString() : name.mid(dot)};
}

QString dateStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd-MM-yyyy @ HH-mm"));
}

// Name number `attempt` of FreeFileName: 0 the name itself, 1 dated, from 2
// on dated and numbered.
QString candidateName(const NameParts &parts, const QString &stamp, int attempt, qsizetype maxNameBytes)
{
    QString suffix;
    if (attempt >= 1)
        suffix += QStringLiteral(" (") + stamp + QLatin1Char(')');
    if (attempt >= 2)
        suffix += QStringLiteral(" (%1)").arg(attempt);
    suffix += parts.extension;
    const QString base =
        maxNameBytes > 0 ? CutToUtf8Bytes(parts.base, maxNameBytes - suffix.toUtf8().size()) : parts.base;
    return parts.folder + base + suffix;
}

} // namespace

QString DatedFileName(const QString &path, const QDateTime &when)
{
    return candidateName(nameParts(path), dateStamp(when), 1, 0);
}

bool OutputFileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool PathTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString CutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        const qsizetype units = code > 0xFFFF ? 2 : 1;
        const qsizetype length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        i += units;
    }
    return text.left(i);
}

QString FreeFileName(const QString &path, const QDateTime &when,
                     const std::function<bool(const QString &)> &taken, qsizetype maxNameBytes)
{
    const NameParts parts = nameParts(path);
    const QString stamp = dateStamp(when);
    for (int attempt = 0; attempt < MaxFreeNameAttempts; ++attempt) {
        const QString candidate = candidateName(parts, stamp, attempt, maxNameBytes);
        if (!taken(candidate))
            return candidate;
    }
    return QString();
}

} // namespace plovet
