#include "stationdirectory.h"

#include "stationjson.h"

#include <QDnsLookup>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace plovet {

namespace {

const char NoConnection[] = "No connection to the station directory";
const char Unreadable[] = "The station directory sent an answer that cannot be read";
const char TooLarge[] = "The station directory sent an answer that is too large";

QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

struct StationDirectory::Call {
    enum Kind { Search, Click } kind = Search;
    StationQuery query;
    Station station;
    int tried = 0;      // servers tried so far
    int server = -1;    // index of the server asked now
    QPointer<QNetworkReply> reply;
    QByteArray body;
    bool tooLarge = false;
    bool cancelled = false;
};

QString StationDirectory::userAgent()
{
    return QStringLiteral("Plovet/") + QStringLiteral(PLOVET_VERSION);
}

StationDirectory::StationDirectory(QObject *parent)
    : QObject(parent),
      m_pick([](int count) { return int(QRandomGenerator::global()->bounded(count)); })
{
}

StationDirectory::~StationDirectory()
{
    cancelSearch();
}

void StationDirectory::setBaseAddress(const QString &address)
{
    m_baseAddress = withoutTrailingSlash(address.trimmed());
    m_servers.clear();
    m_current = -1;
    if (!m_baseAddress.isEmpty())
        setServers({m_baseAddress});
}

void StationDirectory::setServers(const QStringList &baseAddresses)
{
    m_servers.clear();
    for (const QString &address : baseAddresses)
        m_servers.append(withoutTrailingSlash(address));
    m_current = -1;
}

void StationDirectory::setPicker(std::function<int(int)> pick)
{
    m_pick = std::move(pick);
}

void StationDirectory::search(const StationQuery &query)
{
    cancelSearch();
    auto call = std::make_shared<Call>();
    call->kind = Call::Search;
    call->query = query;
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
    return m_search != nullptr;
}

void StationDirectory::click(const Station &station)
{
    auto call = std::make_shared<Call>();
    call->kind = Call::Click;
    call->station = station;
    // Only a well-formed identifier goes into the path.
    static const QRegularExpression uuidForm(QStringLiteral("^[0-9A-Za-z-]{1,64}$"));
    if (!uuidForm.match(station.uuid).hasMatch()) {
        emit clickFinished(station.uuid, station.streamAddress());
        return;
    }
    start(call);
}

void StationDirectory::start(const std::shared_ptr<Call> &call)
{
    if (m_servers.isEmpty()) {
        m_waitingForServers.append(call);
        discover();
        return;
    }
    send(call);
}

void StationDirectory::discover()
{
    if (m_lookup)
        return;
    m_lookup = new QDnsLookup(QDnsLookup::SRV, QStringLiteral("_api._tcp.radio-browser.info"), this);
    connect(m_lookup, &QDnsLookup::finished, this, &StationDirectory::discovered);
    m_lookup->lookup();
}

void StationDirectory::discovered()
{
    QDnsLookup *lookup = m_lookup;
    QStringList servers;
    if (lookup && lookup->error() == QDnsLookup::NoError) {
        for (const QDnsServiceRecord &record : lookup->serviceRecords()) {
            QString host = record.target();
            if (host.endsWith(QLatin1Char('.')))
                host.chop(1);
            if (host.isEmpty())
                continue;
            QString address = QStringLiteral("https://") + host;
            if (record.port() != 443)
                address += QLatin1Char(':') + QString::number(record.port());
            servers.append(address);
        }
    }
    if (lookup)
        lookup->deleteLater();
    m_lookup = nullptr;
    if (!servers.isEmpty())
        setServers(servers);
    const QList<std::shared_ptr<Call>> waiting = std::exchange(m_waitingForServers, {});
    for (const auto &call : waiting) {
        if (servers.isEmpty())
            fail(call, QString::fromLatin1(NoConnection));
        else
            send(call);
    }
}

void StationDirectory::send(const std::shared_ptr<Call> &call)
{
    if (m_current < 0 || m_current >= m_servers.size())
        m_current = qBound(0, m_pick(int(m_servers.size())), int(m_servers.size()) - 1);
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
    request.setTransferTimeout(call->kind == Call::Click ? qMin(m_timeoutMs, 5000) : m_timeoutMs);
    QNetworkReply *reply;
    if (call->kind == Call::Search) {
        request.setUrl(QUrl(base + QStringLiteral("/json/stations/search")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        reply = m_network->post(request, call->query.toForm().toString(QUrl::FullyEncoded).toUtf8());
    } else {
        request.setUrl(QUrl(base + QStringLiteral("/json/url/") + call->station.uuid));
        reply = m_network->get(request);
    }
    call->reply = reply;

    connect(reply, &QNetworkReply::readyRead, this, [call, reply] {
        if (call->body.size() + reply->bytesAvailable() > MaxAnswerBytes) {
            call->tooLarge = true;
            reply->abort();
            return;
        }
        call->body += reply->readAll();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [call, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxAnswerBytes) {
            call->tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, call, reply] { finish(call, reply); });
}

void StationDirectory::finish(const std::shared_ptr<Call> &call, QNetworkReply *reply)
{
    reply->deleteLater();
    if (call->cancelled)
        return;
    if (!call->tooLarge && reply->bytesAvailable() > 0) {
        if (call->body.size() + reply->bytesAvailable() > MaxAnswerBytes)
            call->tooLarge = true;
        else
            call->body += reply->readAll();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString problem;
    if (call->tooLarge)
        problem = QString::fromLatin1(TooLarge);
    else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        problem = QString::fromLatin1(NoConnection);

    if (problem.isEmpty()) {
        if (call->kind == Call::Search) {
            const std::optional<QList<Station>> stations = parseStationList(call->body);
            if (stations) {
                m_search.reset();
                emit searchFinished(call->query, *stations);
                return;
            }
        } else {
            const QString address = parseClickAnswer(call->body);
            if (!address.isEmpty()) {
                emit clickFinished(call->station.uuid, address);
                return;
            }
        }
        problem = QString::fromLatin1(Unreadable);
    }

    // This server failed: the next one is asked, this time and from now on.
    ++call->tried;
    if (!m_servers.isEmpty())
        m_current = (call->server + 1) % int(m_servers.size());
    if (call->tried < m_servers.size()) {
        send(call);
        return;
    }
    fail(call, problem);
}

void StationDirectory::fail(const std::shared_ptr<Call> &call, const QString &reason)
{
    if (call->kind == Call::Click) {
        // The click only counts; the station's own address still records.
        emit clickFinished(call->station.uuid, call->station.streamAddress());
        return;
    }
    if (m_search == call)
        m_search.reset();
    emit searchFailed(call->query, reason);
}

} // namespace plovet
