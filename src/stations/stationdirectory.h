#pragma once
// The client of the community station directory (radio-browser): finds its
// servers, searches stations, counts a click when a station's recording
// starts, and fetches the directory's codecs and countries. Everything is
// asynchronous; a search cancels the one before it.
//
// Servers: the ones the settings name (one or several), or the ones found
// when the first request needs them: the SRV record
// "_api._tcp.radio-browser.info"; when that gives none, the A records of
// "all.api.radio-browser.info", named by their reverse lookup, and then the
// list /json/servers of the first of them that answers. The first server
// used is chosen at random; when a request fails the next one in the list is
// tried, until each has been tried once. The server that answered is kept
// for the next request.

#include "directoryresolver.h"
#include "station.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace plovet {

class StationDirectory : public QObject {
    Q_OBJECT
public:
    // Answers larger than this are refused.
    static constexpr qint64 MaxAnswerBytes = 8 * 1024 * 1024;
    // How long the codec and country lists are kept before they are asked anew.
    static constexpr qint64 CountsCacheSeconds = 24 * 60 * 60;
    static QString userAgent(); // "Plovet/<version>"
    // "https://host", with ":port" unless it is 443.
    static QString secureAddressForHost(const QString &host, quint16 port);

    explicit StationDirectory(QObject *parent = nullptr);
    ~StationDirectory() override;

    // The setting: one server ("https://host" or "http://127.0.0.1:port") or
    // several separated by spaces, commas or semicolons; empty means the
    // servers are found at the first request.
    void setBaseAddress(const QString &addresses);
    // The servers to use, in order, in place of finding them.
    void setServers(const QStringList &baseAddresses);
    QStringList servers() const { return m_servers; }
    // Picks the first server from `count` (default: at random).
    void setPicker(std::function<int(int count)> pick);
    // Who answers the DNS questions (default: the system's name servers).
    void setResolver(std::unique_ptr<DirectoryResolver> resolver);
    // The base address of a server found by name (default:
    // secureAddressForHost).
    void setAddressForHost(std::function<QString(const QString &host, quint16 port)> address);
    // How long a search (and the other requests) and a click may take.
    void setTimeouts(int requestMs, int clickMs);
    // Where the codec and country lists are kept; empty: not kept.
    void setCountsCacheFolder(const QString &folder);

    // Starts a search; a search still under way is cancelled first and
    // reports nothing.
    void search(const StationQuery &query);
    void cancelSearch();
    bool isSearching() const;

    // Tells the directory that the station is played (its click counter).
    // Any answer of a server ends the click, whatever it says (a station
    // whose last check failed answers "ok": false, an unknown one 404): the
    // servers share their clicks, so asking the next would count it again.
    // Only a server that gives no answer (no connection, time-out) or fails
    // (5xx) gives way to the next.
    void click(const Station &station);

    // The directory's codecs and countries with their numbers of working
    // stations: from the cache folder when the list there is less than a
    // day old, else from the directory (an older list when that fails).
    void fetchCodecs();
    void fetchCountries();

signals:
    // `entries` is the number of stations the server sent, usable or not:
    // a full page means that there may be more.
    void searchFinished(const plovet::StationQuery &query, const QList<plovet::Station> &stations, int entries);
    void searchFailed(const plovet::StationQuery &query, const QString &reason);
    // `answered`: a server answered the click (2xx to 4xx).
    void clickFinished(const QString &uuid, bool answered);
    void codecsReady(const QList<plovet::DirectoryCount> &codecs);
    void countriesReady(const QList<plovet::DirectoryCount> &countries);

private:
    struct Call;
    enum class Discovery { Idle, Service, Addresses, Names, ServerList };
    void start(const std::shared_ptr<Call> &call);
    void send(const std::shared_ptr<Call> &call);
    void finish(const std::shared_ptr<Call> &call, QNetworkReply *reply);
    bool deliver(const std::shared_ptr<Call> &call);
    void fail(const std::shared_ptr<Call> &call, const QString &reason);
    void fetchCounts(int kind);
    QString countsFile(int kind) const;
    void emitCounts(int kind, const QList<DirectoryCount> &counts);

    void discover();
    void servicesFound(const QList<DirectoryResolver::Service> &services);
    void addressesFound(const QList<QHostAddress> &addresses);
    void namesFound(const QStringList &names);
    void serversFound(const QStringList &servers);

    QNetworkAccessManager *m_network = nullptr;
    QStringList m_servers;
    int m_current = -1; // index of the server to ask next
    std::function<int(int)> m_pick;
    std::unique_ptr<DirectoryResolver> m_resolver;
    std::function<QString(const QString &, quint16)> m_addressForHost;
    int m_timeoutMs = 15000;
    int m_clickTimeoutMs = 5000;
    QString m_countsFolder;
    QSet<int> m_countsUnderWay;
    Discovery m_discovery = Discovery::Idle;
    int m_discoveryRun = 0; // answers of an abandoned discovery are ignored
    QList<std::shared_ptr<Call>> m_waitingForServers;
    std::shared_ptr<Call> m_search; // the search under way
};

} // namespace plovet
