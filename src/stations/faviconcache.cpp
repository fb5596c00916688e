/*
 * Keeps station logos as files named by the SHA-1 of their address. icon() answers from that file
 * when there is one, and otherwise queues the address once. startNext() keeps at most m_parallel
 * downloads running. A good reply is stored and announced by iconReady, while a failed address is
 * not asked for again in this run. Each store trims the folder, oldest files first.
 */
#include "faviconcache.h"

#include "fileio.h"
#include "stationdirectory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace plovet {

QString FaviconCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/plovet/favicons");
}

FaviconCache::FaviconCache(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder)
{
}

void FaviconCache::setLimits(int parallel, qint64 maxIconBytes, qint64 maxFolderBytes)
{
    // At least one download is allowed, or the queue would never move.
    m_parallel = qMax(1, parallel);
    m_maxIconBytes = maxIconBytes;
    m_maxFolderBytes = maxFolderBytes;
}

QString FaviconCache::fileFor(const QString &address) const
{
    // The 40 hex digits of the SHA-1 give a file name of fixed length, whatever characters the
    // address has.
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash);
}

QByteArray FaviconCache::icon(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Only http and https addresses with a host are looked up or fetched; anything else gives
    // empty bytes.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    const FileRead cached = readRegularFile(fileFor(address), m_maxIconBytes);
    if (cached.ok())
        return cached.bytes;
    // An address is queued at most once, and never again after a failure.
    if (!m_unavailable.contains(address) && !m_underWay.contains(address) && !m_queue.contains(address)) {
        m_queue.append(address);
        startNext();
    }
    return {};
}

void FaviconCache::clearQueue()
{
    m_queue.clear();
}

void FaviconCache::startNext()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    while (m_underWay.size() < m_parallel && !m_queue.isEmpty()) {
        const QString address = m_queue.takeFirst();
        m_underWay.insert(address);
        QNetworkRequest request{QUrl(address)};
        request.setHeader(QNetworkRequest::UserAgentHeader, StationDirectory::userAgent());
        request.setTransferTimeout(10000);
        QNetworkReply *reply = m_network->get(request);
        // The flag is shared by both handlers, so the finished handler can tell that the abort
        // came from the size check.
        auto tooLarge = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, tooLarge](qint64 received, qint64 total) {
            if (received > m_maxIconBytes || total > m_maxIconBytes) {
                *tooLarge = true;
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, address, tooLarge] {
            reply->deleteLater();
            m_underWay.remove(address);
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Reading one byte past the limit tells a body that is too large from one exactly at
            // the limit.
            const QByteArray data = *tooLarge ? QByteArray() : reply->read(m_maxIconBytes + 1);
            if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
                && !data.isEmpty() && data.size() <= m_maxIconBytes) {
                store(address, data);
                emit iconReady(address, data);
            } else {
                m_unavailable.insert(address);
            }
            // Each finished download frees a place, so the queue moves on here.
            startNext();
        });
    }
}

void FaviconCache::store(const QString &address, const QByteArray &data)
{
    if (!QDir().mkpath(m_folder))
        return;
    if (!saveAtomically(fileFor(address), data).isEmpty())
        return;
    trimFolder();
}

void FaviconCache::trimFolder()
{
    // The oldest logos go first until the folder is back under its limit.
    QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    qint64 total = 0;
    for (const QFileInfo &f : files)
        total += f.size();
    if (total <= m_maxFolderBytes)
        return;
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    for (const QFileInfo &f : files) {
        // Trimming goes to three quarters of the limit. With 8 MiB, the oldest files are removed
        // until 6 MiB or less remain, which leaves room before the limit is reached again.
        if (total <= m_maxFolderBytes * 3 / 4)
            break;
        if (QFile::remove(f.absoluteFilePath()))
            total -= f.size();
    }
}

} // namespace plovet
