#include "eventlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace plovet {

namespace {

QString oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

// Whether the log may be opened for appending: a regular file, or nothing
// yet. Opening a pipe for writing would wait for a reader that never comes.
bool appendable(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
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

bool EventLog::ensureExists()
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()) || !appendable(m_path))
        return false;
    QFile file(m_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void EventLog::rotateIfFull(qint64 incoming)
{
    if (QFileInfo(m_path).size() + incoming <= RotateAtBytes)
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
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()) || !appendable(m_path))
        return false;
    rotateIfFull(line.size());
    // One unbuffered write in append mode: lines of programs that write at
    // the same time do not interleave.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    return file.write(line) == line.size();
}

} // namespace plovet
