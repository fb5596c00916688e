/*
 * Runs every request to the station directory. Each search, click or count list becomes a Call
 * that start() either sends at once or parks in m_waitingForServers while discover() finds
 * servers. Discovery goes from the SRV lookup to address lookups, reverse names and a
 * /json/servers request; each step is guarded by m_discoveryRun and m_discovery, so late answers
 * of an ended step are dropped. serversFound() ends discovery and releases the parked calls.
 * send() picks the server, builds the request and caps the body; finish() hands a good body to
 * deliver() or moves to the next server until each has been tried, and then fail() reports.
 */
#include "stationdirectory.h"

#include "fileio.h"
#include "stationjson.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <utility>
#include <QTimer>

namespace plovet {

namespace {

// Kept untranslated here and translated with the same context only when a failure is reported, so
// the language in use at that moment applies.
const char *const NoConnection = QT_TRANSLATE_NOOP("plovet::StationDirectory", "No connection to the station directory");
const char *const Unreadable = QT_TRANSLATE_NOOP("plovet::StationDirectory", "The station directory sent an answer that cannot be read");
const char *const TooLarge = QT_TRANSLATE_NOOP("plovet::StationDirectory", "The station directory sent an answer that is too large");

const char ServiceName[] = "_api._tcp.radio-browser.info";
const char AllServersName[] = "all.api.radio-browser.info";

// Plain ints for m_countsUnderWay and countsFile(). Their values differ from Call::Codecs and
// Call::Countries although the names match, so deliver() and fail() map one to the other.
enum CountKind { Codecs, Countries };

QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

// The state of one request, shared between the directory and the reply's lambdas. A failed request
// keeps its Call and is sent again to the next server; finish() stops when tried reaches the
// number of servers.
struct StationDirectory::Call {
    enum Kind { Search, Click, Codecs, Countries, Servers } kind = Search;
    StationQuery query;
    Station station;
    int discoveryRun = 0; // Servers: the discovery it belongs to
    int tried = 0;        // servers tried so far
    int server = -1;      // index of the server asked now
    // A QPointer becomes null once the reply is deleted, so cancelSearch() only aborts a reply
    // that still exists.
    QPointer<QNetworkReply> reply;
    // body collects the answer as it arrives; tooLarge is set once it would pass MaxAnswerBytes
    // and turns the answer into a TooLarge failure.
    QByteArray body;
    bool tooLarge = false;
    // Set by cancelSearch(); finish() then drops the answer without any signal.
    bool cancelled = false;
};

QString StationDirectory::userAgent()
{
    return QStringLiteral("Plovet/") + QStringLiteral(PLOVET_VERSION);
}

QString StationDirectory::secureAddressForHost(const QString &host, quint16 port)
{
    QString address = QStringLiteral("https://") + host;
    if (port != 443 && port != 0)
        address += QLatin1Char(':') + QString::number(port);
    return address;
}

// m_pick defaults to a uniform index in [0, count); send() still clamps whatever a replacement
// picker returns.
StationDirectory::StationDirectory(QObject *parent)
    : QObject(parent),
      m_pick([](int count) { return int(QRandomGenerator::global()->bounded(count)); }),
      m_addressForHost(&StationDirectory::secureAddressForHost)
{
}

StationDirectory::~StationDirectory()
{
    // Only the search is cancelled; aborting it runs finish(), which sees the call cancelled and
    // emits nothing.
    cancelSearch();
}

void StationDirectory::setBaseAddress(const QString &addresses)
{
    // Split by hand: a regular expression here would load its engine at
    // every start for one line of settings.
    QStringList parts;
    QString part;
    for (const QChar c : addresses) {
        if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            if (!part.isEmpty())
                parts.append(std::exchange(part, QString()));
        } else {
            part.append(c);
        }
    }
    if (!part.isEmpty())
        parts.append(part);
    setServers(parts);
}

void StationDirectory::setServers(const QStringList &baseAddresses)
{
    m_servers.clear();
    for (const QString &address : baseAddresses) {
        const QString base = withoutTrailingSlash(address.trimmed());
        if (!base.isEmpty() && !m_servers.contains(base))
            m_servers.append(base);
    }
    // The old index may point into a different list, so the next send() picks a server anew with
    // m_pick.
    m_current = -1;
}

void StationDirectory::setPicker(std::function<int(int)> pick)
{
    m_pick = std::move(pick);
}

void StationDirectory::setResolver(std::unique_ptr<DirectoryResolver> resolver)
{
    m_resolver = std::move(resolver);
}

void StationDirectory::setAddressForHost(std::function<QString(const QString &, quint16)> address)
{
    m_addressForHost = std::move(address);
}

void StationDirectory::setTimeouts(int requestMs, int clickMs)
{
    m_timeoutMs = requestMs;
    m_clickTimeoutMs = clickMs;
}

void StationDirectory::setCountsCacheFolder(const QString &folder)
{
    m_countsFolder = folder;
}

void StationDirectory::search(const StationQuery &query)
{
    cancelSearch();
    auto call = std::make_shared<Call>();
    call->kind = Call::Search;
    call->query = query;
    // m_search is set before start() so that cancelSearch() can also take the call out of the list
    // waiting for servers.
    m_search = call;
    start(call);
}

void StationDirectory::cancelSearch()
{
    if (!m_search)
        return;
    m_search->cancelled = true;
    m_waitingForServers.removeAll(m_search);
    if (m_search->reply)
        m_search->reply->abort(); // finished() runs now and sees the call cancelled
    m_search.reset();
}

bool StationDirectory::isSearching() const
{
    // True from search() until the answer is delivered, the search fails or it is cancelled;
    // deliver() and fail() clear m_search.
    return m_search != nullptr;
}

void StationDirectory::click(const Station &station)
{
    // Only a well-formed identifier goes into the path.
    static const QRegularExpression uuidForm(QStringLiteral("^[0-9A-Za-z-]{1,64}$"));
    // A malformed identifier ends the click here, with no request and no clickFinished signal.
    if (!uuidForm.match(station.uuid).hasMatch())
        return;
    auto call = std::make_shared<Call>();
    call->kind = Call::Click;
    call->station = station;
    start(call);
}

void StationDirectory::fetchCodecs()
{
    fetchCounts(Codecs);
}

void StationDirectory::fetchCountries()
{
    fetchCounts(Countries);
}

QString StationDirectory::countsFile(int kind) const
{
    // Empty when no cache folder is set, which turns off both reading and writing of the lists.
    if (m_countsFolder.isEmpty())
        return QString();
    return m_countsFolder + (kind == Codecs ? QStringLiteral("/codecs.json") : QStringLiteral("/countries.json"));
}

void StationDirectory::emitCounts(int kind, const QList<DirectoryCount> &counts)
{
    if (kind == Codecs)
        emit codecsReady(counts);
    else
        emit countriesReady(counts);
}

void StationDirectory::fetchCounts(int kind)
{
    // A kind already asked for, or about to be reported from the cache, is not asked again; the
    // signal of the earlier request serves both.
    if (m_countsUnderWay.contains(kind))
        return;
    const QString file = countsFile(kind);
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        // age is negative for a file dated in the future, which the age >= 0 test treats as stale.
        // With CountsCacheSeconds at one day, a file written 23 hours ago is used and one 25 hours
        // old is not.
        const qint64 age = info.lastModified().secsTo(QDateTime::currentDateTime());
        if (info.exists() && age >= 0 && age < CountsCacheSeconds) {
            const FileRead cached = readRegularFile(file, MaxAnswerBytes);
            const auto counts = cached.ok() ? (kind == Codecs ? parseCodecList(cached.bytes)
                                                              : parseCountryList(cached.bytes))
                                            : std::nullopt;
            if (counts) {
                // Reported from the event loop, as an answer from a server.
                m_countsUnderWay.insert(kind);
                QTimer::singleShot(0, this, [this, kind, counts = *counts] {
                    m_countsUnderWay.remove(kind);
                    emitCounts(kind, counts);
                });
                return;
            }
        }
    }
    // A cache file that is missing, stale or unreadable leads here to a request.
    m_countsUnderWay.insert(kind);
    auto call = std::make_shared<Call>();
    call->kind = kind == Codecs ? Call::Codecs : Call::Countries;
    start(call);
}

void StationDirectory::start(const std::shared_ptr<Call> &call)
{
    // Without servers the call waits; discover() returns at once while a discovery runs, so
    // several calls share one.
    if (m_servers.isEmpty()) {
        m_waitingForServers.append(call);
        discover();
        return;
    }
    send(call);
}

// --- finding the servers -------------------------------------------------

void StationDirectory::discover()
{
    if (m_discovery != Discovery::Idle)
        return;
    if (!m_resolver)
        m_resolver = std::make_unique<DnsResolver>();
    m_discovery = Discovery::Service;
    // Each discovery gets a new run number. Every callback checks it together with m_discovery, so
    // an answer arriving after its step has ended is ignored.
    const int run = ++m_discoveryRun;
    m_resolver->lookupService(QString::fromLatin1(ServiceName),
                              [this, run](const QList<DirectoryResolver::Service> &services) {
                                  if (run == m_discoveryRun && m_discovery == Discovery::Service)
                                      servicesFound(services);
                              });
}

void StationDirectory::servicesFound(const QList<DirectoryResolver::Service> &services)
{
    QStringList servers;
    for (const DirectoryResolver::Service &service : services) {
        if (isDirectoryHostName(service.host)) {
            // Only hosts under radio-browser.info are kept, and a port of 0 counts as 443. The
            // host is lowercased, so one server listed twice gives one address.
            const QString address = m_addressForHost(service.host.toLower(), service.port ? service.port : 443);
            if (!servers.contains(address))
                servers.append(address);
        }
    }
    if (!servers.isEmpty()) {
        serversFound(servers);
        return;
    }
    // With no usable SRV target, the A records of the shared name are asked next, under the same
    // run number.
    m_discovery = Discovery::Addresses;
    const int run = m_discoveryRun;
    m_resolver->lookupAddresses(QString::fromLatin1(AllServersName), [this, run](const QList<QHostAddress> &addresses) {
        if (run == m_discoveryRun && m_discovery == Discovery::Addresses)
            addressesFound(addresses);
    });
}

void StationDirectory::addressesFound(const QList<QHostAddress> &addresses)
{
    if (addresses.isEmpty()) {
        // No address ends discovery with nothing found; serversFound() fails the waiting calls
        // only if no servers were set before.
        serversFound({});
        return;
    }
    // Each address is named by its reverse lookup: a secure connection
    // needs the server's name. The names keep the order of the addresses.
    m_discovery = Discovery::Names;
    const int run = m_discoveryRun;
    auto names = std::make_shared<QStringList>();
    // waiting counts the reverse lookups still out. Each answer fills its own slot i, so the names
    // follow address order whatever order the answers come in. The list is judged only when the
    // last answer arrives; foreign names and duplicates are then dropped.
    auto waiting = std::make_shared<int>(int(addresses.size()));
    names->resize(addresses.size());
    for (int i = 0; i < addresses.size(); ++i) {
        m_resolver->lookupName(addresses.at(i), [this, run, names, waiting, i](const QString &name) {
            if (run != m_discoveryRun || m_discovery != Discovery::Names)
                return;
            (*names)[i] = name.toLower();
            if (--*waiting > 0)
                return;
            QStringList found;
            for (const QString &n : std::as_const(*names))
                if (isDirectoryHostName(n) && !found.contains(n))
                    found.append(n);
            namesFound(found);
        });
    }
}

void StationDirectory::namesFound(const QStringList &names)
{
    if (names.isEmpty()) {
        serversFound({});
        return;
    }
    // Those servers are asked, in turn, for the list of all servers.
    QStringList servers;
    for (const QString &name : names)
        servers.append(m_addressForHost(name, 443));
    // Setting the servers now lets send() use them for /json/servers, and a call started meanwhile
    // is sent directly instead of waiting.
    setServers(servers);
    m_discovery = Discovery::ServerList;
    auto call = std::make_shared<Call>();
    call->kind = Call::Servers;
    // The run number lets finish() drop this answer if discovery has moved on.
    call->discoveryRun = m_discoveryRun;
    send(call);
}

void StationDirectory::serversFound(const QStringList &servers)
{
    // Discovery ends here whatever it found; an empty list leaves the previous servers in place.
    m_discovery = Discovery::Idle;
    if (!servers.isEmpty())
        setServers(servers);
    // The list is taken out whole, so a search started again from a searchFailed receiver during
    // this loop waits in a fresh list.
    const QList<std::shared_ptr<Call>> waiting = std::exchange(m_waitingForServers, {});
    for (const auto &call : waiting) {
        if (m_servers.isEmpty())
            fail(call, QCoreApplication::translate("plovet::StationDirectory", NoConnection));
        else
            send(call);
    }
}

// --- requests ----------------------------------------------------------------

void StationDirectory::send(const std::shared_ptr<Call> &call)
{
    if (m_current < 0 || m_current >= m_servers.size())
        m_current = qBound(0, m_pick(int(m_servers.size())), int(m_servers.size()) - 1);
    // The server is recorded per call, so a failure moves on from the server this call used. body
    // and tooLarge are reset because a retried call comes through here again.
    call->server = m_current;
    call->body.clear();
    call->tooLarge = false;
    const QString base = m_servers.at(m_current);

    // Made at the first request: a Plovet that never searches never sets up
    // the network access.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request;
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Clicks use m_clickTimeoutMs (5 s by default, against 15 s for the other requests).
    request.setTransferTimeout(call->kind == Call::Click ? m_clickTimeoutMs : m_timeoutMs);
    QNetworkReply *reply;
    switch (call->kind) {
    case Call::Search:
        // The search goes as a form POST whose values are percent-encoded by
        // StationQuery::formBody().
        request.setUrl(QUrl(base + QStringLiteral("/json/stations/search")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = m_network->post(request, call->query.formBody());
        break;
    case Call::Click:
        // The identifier was checked in click(), so it is placed in the path as it is.
        request.setUrl(QUrl(base + QStringLiteral("/json/url/") + call->station.uuid));
        reply = m_network->get(request);
        break;
    case Call::Codecs:
        request.setUrl(QUrl(base + QStringLiteral("/json/codecs?hidebroken=true")));
        reply = m_network->get(request);
        break;
    case Call::Countries:
        request.setUrl(QUrl(base + QStringLiteral("/json/countries?hidebroken=true")));
        reply = m_network->get(request);
        break;
    case Call::Servers:
    default:
        // Servers, and any other kind, ask for the server list.
        request.setUrl(QUrl(base + QStringLiteral("/json/servers")));
        reply = m_network->get(request);
        break;
    }
    call->reply = reply;

    connect(reply, &QNetworkReply::readyRead, this, [call, reply] {
        // The size so far plus what is waiting is checked before appending: a body that would pass
        // MaxAnswerBytes is abandoned and marked too large instead of being read.
        if (call->body.size() + reply->bytesAvailable() > MaxAnswerBytes) {
            call->tooLarge = true;
            reply->abort();
            return;
        }
        call->body += reply->readAll();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [call, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared Content-Length above the limit aborts the request before any of the body is
        // read.
        if (length.isValid() && length.toLongLong() > MaxAnswerBytes) {
            call->tooLarge = true;
            reply->abort();
        }
    });
    // The lambdas hold the Call's shared_ptr, which keeps it alive until the reply finishes even
    // after cancelSearch() has let go of it.
    connect(reply, &QNetworkReply::finished, this, [this, call, reply] { finish(call, reply); });
}

void StationDirectory::finish(const std::shared_ptr<Call> &call, QNetworkReply *reply)
{
    // The reply is deleted later whatever the outcome; the QPointer in the Call then becomes null.
    reply->deleteLater();
    if (call->cancelled)
        return;
    // A server list from an older discovery, or one arriving when discovery no longer waits for
    // it, is dropped.
    if (call->kind == Call::Servers && (call->discoveryRun != m_discoveryRun || m_discovery != Discovery::ServerList))
        return;
    // Bytes still unread when the reply finishes are added under the same limit.
    if (!call->tooLarge && reply->bytesAvailable() > 0) {
        if (call->body.size() + reply->bytesAvailable() > MaxAnswerBytes)
            call->tooLarge = true;
        else
            call->body += reply->readAll();
    }
    // The status is 0 when no HTTP answer came, which fails every range check below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    if (call->kind == Call::Click) {
        // An answer, whatever it says, ends the click.
        if (status >= 200 && status < 500) {
            emit clickFinished(call->station.uuid, true);
            return;
        }
    }

    QString problem;
    // The first case that applies names the problem reported if every server fails: too large, no
    // 2xx answer, or a body deliver() cannot read.
    if (call->tooLarge)
        problem = QCoreApplication::translate("plovet::StationDirectory", TooLarge);
    else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        problem = QCoreApplication::translate("plovet::StationDirectory", NoConnection);
    else if (deliver(call))
        return;
    else
        problem = QCoreApplication::translate("plovet::StationDirectory", Unreadable);

    // This server failed: the next one is asked, this time and from now on.
    ++call->tried;
    // Example: with servers 0 to 2 and a first try on 1, failures lead to 2, then to 0; after the
    // third failure tried is 3 and fail() reports the last problem.
    if (!m_servers.isEmpty())
        m_current = (call->server + 1) % int(m_servers.size());
    if (call->tried < m_servers.size()) {
        send(call);
        return;
    }
    fail(call, problem);
}

// Hands a readable answer on; false when it cannot be read.
bool StationDirectory::deliver(const std::shared_ptr<Call> &call)
{
    switch (call->kind) {
    case Call::Search: {
        int entries = 0;
        // entries counts every array element, including those parseStationList() skipped, so a
        // caller can tell a full page.
        const std::optional<QList<Station>> stations = parseStationList(call->body, &entries);
        if (!stations)
            return false;
        // m_search is cleared before the signal, so a receiver that starts a new search cancels
        // nothing.
        m_search.reset();
        emit searchFinished(call->query, *stations, entries);
        return true;
    }
    case Call::Codecs:
    case Call::Countries: {
        const int kind = call->kind == Call::Codecs ? Codecs : Countries;
        const auto counts = kind == Codecs ? parseCodecList(call->body) : parseCountryList(call->body);
        if (!counts)
            return false;
        const QString file = countsFile(kind);
        // The raw body is written only after it parsed, and only if the folder can be made.
        if (!file.isEmpty() && QDir().mkpath(QFileInfo(file).path()))
            saveAtomically(file, call->body); // a list that cannot be kept is asked again next time
        // The kind is freed before the signal, so a receiver may fetch it again.
        m_countsUnderWay.remove(kind);
        emitCounts(kind, *counts);
        return true;
    }
    case Call::Servers: {
        const std::optional<QStringList> names = parseServerList(call->body);
        if (!names)
            return false;
        QStringList servers;
        for (const QString &name : *names)
            servers.append(m_addressForHost(name, 443));
        // An empty list leaves the servers that were found by name.
        serversFound(servers.isEmpty() ? m_servers : servers);
        return true;
    }
    // Clicks are settled in finish() before deliver() is asked, so none is handled here.
    case Call::Click:
        break;
    }
    return false;
}

void StationDirectory::fail(const std::shared_ptr<Call> &call, const QString &reason)
{
    switch (call->kind) {
    case Call::Click:
        // A click that no server answered reports answered as false.
        emit clickFinished(call->station.uuid, false);
        return;
    case Call::Codecs:
    case Call::Countries: {
        // An older list is better than none.
        const int kind = call->kind == Call::Codecs ? Codecs : Countries;
        m_countsUnderWay.remove(kind);
        const QString file = countsFile(kind);
        if (file.isEmpty())
            return;
        // On failure the cached file is read whatever its age; if it is missing or unreadable, no
        // signal is sent for this kind.
        const FileRead cached = readRegularFile(file, MaxAnswerBytes);
        const auto counts = cached.ok() ? (kind == Codecs ? parseCodecList(cached.bytes) : parseCountryList(cached.bytes))
                                        : std::nullopt;
        if (counts)
            emitCounts(kind, *counts);
        return;
    }
    case Call::Servers:
        // None of the servers found by name answered: they are still the
        // best there is.
        serversFound(m_servers);
        return;
    case Call::Search:
        break;
    }
    // m_search is cleared only if it is this call, and then the failure is reported with the query
    // that was asked.
    if (m_search == call)
        m_search.reset();
    emit searchFailed(call->query, reason);
}

} // namespace plovet
