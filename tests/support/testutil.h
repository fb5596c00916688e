#pragma once
// Small helpers for tests that wait on the event loop.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <unistd.h>

namespace plovet::test {

// Runs the event loop until `done` holds or `timeoutMs` passed; returns
// done(). Not QTest::qWaitFor: that sleeps 10 ms after every pass of the
// event loop, so a server in this process that sends a stream byte by byte
// would take minutes instead of seconds.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// Ends the whole test program when the scope lasts longer than `seconds`:
// around a call that would otherwise block forever (a pipe opened for
// reading), so that a hang shows as a failure instead of a time-out.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;
};

// Writes `bytes` as the whole file at `path`; false when it could not.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Whether process `pid` has its own handler for signal `number` in place
// (a busy machine may take longer than any fixed pause to get there).
inline bool handlesSignal(qint64 pid, int number)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1;
    }
    return false;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A recorded file's audio: what follows the ID3v2 tag in front of it, or
// the whole file when it has none. The tag's size comes from its header, so
// a tag that claims more than the file holds gives nothing.
inline QByteArray audioAfterTag(const QByteArray &file)
{
    if (file.size() < 10 || !file.startsWith("ID3"))
        return file;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<unsigned char>(file[i]) & 0x7f);
    size += 10;
    if (static_cast<unsigned char>(file[5]) & 0x10) // a footer follows the frames
        size += 10;
    if (size > file.size())
        return QByteArray();
    return file.mid(size);
}

inline QByteArray readAudio(const QString &path)
{
    return audioAfterTag(readFile(path));
}

} // namespace plovet::test
