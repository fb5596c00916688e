#include "diskspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStorageInfo>

namespace plovet {

namespace {

qint64 g_minimumFreeBytes = 0;

// The answer of the last batch check. Finding a path's file system reads the
// mount table (about 50 us); a fast stream writes thousands of batches a
// second, so the answer stands for a quarter of a second — far less than
// the minimum could be written meanwhile.
constexpr qint64 RecheckAfterMs = 250;
struct LastCheck {
    QString path;
    qint64 minimum = -1;
    QString reason;
    QElapsedTimer age;
};
LastCheck g_lastCheck;

QString megabytesText(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

qint64 FreeBytesAt(const QString &path)
{
    if (path.isEmpty())
        return -1;
    // A file not yet created: ask about the folder that will hold it.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return -1;
        info = QFileInfo(parent);
    }
    const QStorageInfo storage(info.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

QString LowDiskSpaceReason(const QString &path, qint64 minimumFreeBytes)
{
    if (minimumFreeBytes <= 0)
        return QString();
    const qint64 free = FreeBytesAt(path);
    if (free < 0 || free >= minimumFreeBytes)
        return QString();
    return QCoreApplication::translate("plovet::DiskSpace", "Only %1 MB are free on the disk of the output folder, less than the %2 MB that "
                          "must stay free")
        .arg(megabytesText(free), megabytesText(minimumFreeBytes));
}

void SetMinimumFreeBytes(qint64 bytes)
{
    g_minimumFreeBytes = qMax<qint64>(0, bytes);
}

qint64 MinimumFreeBytes()
{
    return g_minimumFreeBytes;
}

QString CheckFreeSpace(const QString &path)
{
    if (g_minimumFreeBytes <= 0)
        return QString();
    LastCheck &last = g_lastCheck;
    if (last.age.isValid() && last.age.elapsed() < RecheckAfterMs && last.path == path
        && last.minimum == g_minimumFreeBytes)
        return last.reason;
    last.path = path;
    last.minimum = g_minimumFreeBytes;
    last.reason = LowDiskSpaceReason(path, g_minimumFreeBytes);
    last.age.start();
    return last.reason;
}

} // namespace plovet
