#include "outputfile.h"

#include "diskspace.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace plovet {

OutputFile::OutputFile()
{
    m_buffer.reserve(WriteThreshold + 64 * 1024);
}

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::open(const QString &path)
{
    close();
    m_buffer.clear();
    m_error.clear();
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

bool OutputFile::openNew(const QString &path)
{
    close();
    m_buffer.clear();
    m_error.clear();
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
}

bool OutputFile::write(const char *data, qsizetype size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() > WriteThreshold)
        return flush();
    return true;
}

bool OutputFile::flush()
{
    if (m_buffer.isEmpty())
        return true;
    if (!m_file.isOpen()) {
        m_buffer.clear();
        return false;
    }
    const qint64 written = m_file.write(m_buffer);
    bool ok = written == m_buffer.size();
    m_buffer.clear();
    // Writing on into a file whose name was removed stores nothing anyone
    // can find again.
    struct stat info {};
    if (ok && ::fstat(m_file.handle(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 0) {
        m_error = QStringLiteral("The output file was removed");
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

QString GetFileNameFromPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

void CreateFolderPath(const QString &path)
{
    QDir().mkpath(path);
}

QString DatedFileName(const QString &path, const QDateTime &when)
{
    const QString name = GetFileNameFromPath(path);
    const QString folder = path.left(path.size() - name.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    return folder + base + QStringLiteral(" (")
           + when.toString(QStringLiteral("dd-MM-yyyy @ HH-mm")) + QStringLiteral(")") + extension;
}

QString SongFilePath(const QString &folder, const QString &title)
{
    QString name = title;
    for (const QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u'<'), QChar(u'>'), QChar(u'*'),
                          QChar(u'|'), QChar(u':'), QChar(u'"'), QChar(u'\0')})
        name.remove(c);
    // 255 bytes for the whole name on the usual Linux file systems.
    constexpr qsizetype maxBytes = 255 - 4;
    while (name.toUtf8().size() > maxBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + name + QStringLiteral(".mp3");
}

bool OutputFileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace plovet
