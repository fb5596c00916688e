#pragma once
// Station logos: fetched only when asked for, a few at a time, and kept in
// a cache folder of bounded size so that the next search shows them at once.
// A logo that cannot be had is simply not shown.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class QNetworkAccessManager;

namespace plovet {

class FaviconCache : public QObject {
    Q_OBJECT
public:
    // "$XDG_CACHE_HOME/plovet/favicons" (~/.cache when the variable is unset).
    static QString defaultFolder();

    explicit FaviconCache(const QString &folder, QObject *parent = nullptr);

    // Limits: downloads at once, bytes of one logo, bytes of the folder.
    void setLimits(int parallel, qint64 maxIconBytes, qint64 maxFolderBytes);

    // The logo's bytes when the cache has them; otherwise empty, and the
    // logo is fetched and reported by iconReady().
    QByteArray icon(const QString &address);
    // Forgets the logos not yet fetched (the results they were for are gone).
    void clearQueue();

    QString folder() const { return m_folder; }
    QString fileFor(const QString &address) const;
    int downloadsUnderWay() const { return int(m_underWay.size()); }

signals:
    void iconReady(const QString &address, const QByteArray &data);

private:
    void startNext();
    void store(const QString &address, const QByteArray &data);
    void trimFolder();

    QString m_folder;
    QNetworkAccessManager *m_network = nullptr;
    QStringList m_queue;
    QSet<QString> m_underWay;
    QSet<QString> m_unavailable; // failed in this run: not asked again
    int m_parallel = 4;
    qint64 m_maxIconBytes = 256 * 1024;
    qint64 m_maxFolderBytes = 8 * 1024 * 1024;
};

} // namespace plovet
