#pragma once
// The client of the community station directory (radio-browser): finds its
// servers by DNS, searches stations and counts a click before a station is
// recorded. Everything is asynchronous; a search cancels the one before it.
//
// Servers: a base address from the settings, or the servers named by the
// SRV record "_api._tcp.radio-browser.info". The first server used is chosen
// at random; when a request fails the next one in the list is tried, until
// each has been tried once. The server that answered is kept for the next
// request.

#include "station.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QDnsLookup;
class QNetworkAccessManager;
class QNetworkReply;

namespace plovet {

class StationDirectory : public QObject {
    Q_OBJECT
public:
    // Answers larger than this are refused.
    static constexpr qint64 MaxAnswerBytes = 8 * 1024 * 1024;
    static QString userAgent(); // "Plovet/<version>"

    explicit StationDirectory(QObject *parent = nullptr);
    ~StationDirectory() override;

    // One fixed server ("https://host" or "http://127.0.0.1:port"); empty
    // means the servers are found by DNS at the first request.
    void setBaseAddress(const QString &address);
    // The servers to use, in order, in place of the DNS lookup.
    void setServers(const QStringList &baseAddresses);
    QStringList servers() const { return m_servers; }
    // Picks the first server from `count` (default: at random).
    void setPicker(std::function<int(int count)> pick);

    // Starts a search; a search still under way is cancelled first and
    // reports nothing.
    void search(const StationQuery &query);
    void cancelSearch();
    bool isSearching() const;

    // Tells the directory that the station is played (its click counter)
    // and reports the stream address to use: the one the directory returns,
    // or the station's own when the call fails.
    void click(const Station &station);

signals:
    void searchFinished(const plovet::StationQuery &query, const QList<plovet::Station> &stations);
    void searchFailed(const plovet::StationQuery &query, const QString &reason);
    void clickFinished(const QString &uuid, const QString &address);

private:
    struct Call;
    void start(const std::shared_ptr<Call> &call);
    void send(const std::shared_ptr<Call> &call);
    void finish(const std::shared_ptr<Call> &call, QNetworkReply *reply);
    void fail(const std::shared_ptr<Call> &call, const QString &reason);
    void discover();
    void discovered();

    QNetworkAccessManager *m_network = nullptr;
    QString m_baseAddress;
    QStringList m_servers;
    int m_current = -1; // index of the server to ask next
    std::function<int(int)> m_pick;
    int m_timeoutMs = 15000;
    QPointer<QDnsLookup> m_lookup;
    QList<std::shared_ptr<Call>> m_waitingForServers;
    std::shared_ptr<Call> m_search; // the search under way
};

} // namespace plovet
