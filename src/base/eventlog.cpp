#include "eventlog.h"

#include "outsidetext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plovet {

namespace {

QString oneLine(const QString &text)
{
    return CleanOutsideText(text, NoLengthCap);
}

} // namespace

QString EventLog::defaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state) + QStringLiteral("/plovet/plovet.log");
}

EventLog::EventLog(const QString &program, const QString &path) : m_program(program), m_path(path)
{
}

int EventLog::openForAppending()
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return -1;
    // Never through a symbolic link: a link put where the log goes would
    // have the programs append to whatever it points at. Never waiting: a
    // pipe without a reader is refused at once, and only a regular file is
    // written to.
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0644);
    if (fd < 0) {
        if (errno == ELOOP)
            reportRefusal(QStringLiteral("it is a symbolic link"));
        else if (errno == ENXIO)
            reportRefusal(QStringLiteral("it is not a regular file")); // a pipe nobody reads
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reportRefusal(QStringLiteral("it is not a regular file"));
        return -1;
    }
    return fd;
}

void EventLog::reportRefusal(const QString &why)
{
    if (m_refusalReported)
        return;
    m_refusalReported = true;
    qWarning().noquote() << QStringLiteral("%1 writes no log to %2: %3.").arg(m_program, m_path, why);
}

bool EventLog::ensureExists()
{
    const int fd = openForAppending();
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void EventLog::rotateIfFull(qint64 incoming)
{
    const QFileInfo info(m_path);
    if (info.isSymLink() || info.size() + incoming <= RotateAtBytes)
        return;
    // Several programs write here; one rotates while the others append.
    // Whoever does not get the lock at once leaves the rotation to its holder.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return;
    if (QFileInfo(m_path).size() + incoming <= RotateAtBytes)
        return;
    QFile::remove(rotatedPath());
    QFile::rename(m_path, rotatedPath());
}

bool EventLog::write(const QString &event, const QString &details)
{
    // With the offset from UTC: lines written before and after a change of
    // the time zone or of summer time still read in order.
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
    const QString text = stamp + QLatin1Char(' ') + oneLine(m_program)
                         + QStringLiteral("[%1] ").arg(QCoreApplication::applicationPid()) + oneLine(event)
                         + QStringLiteral(": ") + oneLine(details) + QLatin1Char('\n');
    const QByteArray line = text.toUtf8();
    rotateIfFull(line.size());
    const int fd = openForAppending();
    if (fd < 0)
        return false;
    // One write in append mode: lines of programs that write at the same
    // time do not interleave.
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
    return written == line.size();
}

} // namespace plovet
