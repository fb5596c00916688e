#include "streamcapture.h"

#include "icytext.h"
#include "streamsocket.h"

#include <QEventLoop>

namespace plovet {

StreamCapture::StreamCapture(QObject *parent) : QObject(parent) {}

StreamCapture::~StreamCapture()
{
    if (m_socket) {
        m_socket->blockSignals(true);
        delete m_socket;
    }
}

StreamSocket *StreamCapture::createSocket()
{
    return new StreamSocket(this);
}

void StreamCapture::setTimeouts(int connectMs, int stallMs)
{
    m_connectTimeoutMs = connectMs;
    m_stallTimeoutMs = stallMs;
}

int StreamCapture::state() const
{
    return m_socket ? m_socket->state() : StreamSocket::Closed;
}

StreamCapture::StartResult StreamCapture::StartStream(const QString &addressText)
{
    ParseAddress(addressText, m_address);
    const int current = state();
    if (current == StreamSocket::Connecting || current == StreamSocket::ResolvingHost)
        return StartResult::AlreadyConnecting;

    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
    }
    const quint64 connection = ++m_connection;
    m_demuxer.reset();
    m_audioBytes = 0;
    m_redirects = 0;
    m_requestPending = false;
    StreamSocket *socket = connectSocket();

    // Let the event queue run until the attempt ends one way or the other.
    // The wait is over too when this connection was ended or replaced.
    QEventLoop wait;
    connect(socket, &StreamSocket::stateChanged, &wait, &QEventLoop::quit);
    connect(this, &StreamCapture::connectionEnded, &wait, &QEventLoop::quit);
    for (;;) {
        if (connection != m_connection || m_socket != socket)
            return StartResult::Failed;
        const int s = socket->state();
        if (s == StreamSocket::Connected)
            break;
        if (s == StreamSocket::Closed || s == StreamSocket::PeerClosing || s == StreamSocket::Error)
            return StartResult::Failed;
        wait.exec();
    }
    socket->send(BuildIcyRequest(m_address.path, m_address.host));
    return StartResult::Started;
}

StreamSocket *StreamCapture::connectSocket()
{
    StreamSocket *socket = createSocket();
    m_socket = socket;
    socket->setTimeouts(m_connectTimeoutMs, m_stallTimeoutMs);
    socket->setExtraCaCertificates(m_extraCaCertificates);
    connect(socket, &StreamSocket::dataArrived, this, &StreamCapture::onDataArrived);
    connect(socket, &StreamSocket::errorOccurred, this, &StreamCapture::connectionError);
    connect(socket, &StreamSocket::closedByPeer, this, &StreamCapture::closedByServer);
    connect(socket, &StreamSocket::stateChanged, this, &StreamCapture::onSocketStateChanged);
    socket->connectTo(m_address.host, m_address.port, m_address.secure);
    return socket;
}

QUrl StreamCapture::currentUrl() const
{
    QUrl url;
    url.setScheme(m_address.secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_address.host);
    url.setPort(m_address.port);
    return url.resolved(QUrl(m_address.path));
}

void StreamCapture::followRedirect(const QString &location)
{
    m_demuxer.reset(); // nothing of a redirecting response is audio
    if (++m_redirects > MaxRedirects) {
        emit refused(tr("The server redirected more than %1 times").arg(MaxRedirects));
        return;
    }
    const QUrl target = currentUrl().resolved(QUrl(location));
    const QString scheme = target.scheme().toLower();
    if (location.isEmpty() || !target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        emit refused(tr("The server redirected to an address that cannot be used (%1)").arg(location));
        return;
    }

    // The same recording goes on from the new address.
    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
    }
    m_address.secure = scheme == QLatin1String("https");
    m_address.host = target.host();
    m_address.port = static_cast<quint16>(target.port(m_address.secure ? 443 : 80));
    m_address.path = target.path(QUrl::FullyEncoded);
    if (m_address.path.isEmpty())
        m_address.path = QStringLiteral("/");
    if (target.hasQuery())
        m_address.path += QLatin1Char('?') + target.query(QUrl::FullyEncoded);

    m_requestPending = true; // sent once the new connection is up
    connectSocket();
}

void StreamCapture::onSocketStateChanged()
{
    if (m_requestPending && m_socket && sender() == m_socket
        && m_socket->state() == StreamSocket::Connected) {
        m_requestPending = false;
        m_socket->send(BuildIcyRequest(m_address.path, m_address.host));
    }
}

void StreamCapture::EndStream()
{
    ++m_connection;
    m_requestPending = false;
    m_demuxer.finish();
    m_address.host.clear();
    m_address.path.clear();
    if (m_socket) {
        StreamSocket *socket = m_socket;
        m_socket = nullptr;
        socket->blockSignals(true);
        socket->close();
        socket->deleteLater();
    }
    emit connectionEnded();
}

void StreamCapture::onDataArrived()
{
    if (!m_socket || sender() != m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    m_demuxer.feed(bytes);
}

void StreamCapture::headerReceived(QByteArrayView header)
{
    if (const auto status = ParseStatusLine(header)) {
        const int code = status->code;
        if (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) {
            followRedirect(HeaderField(header, "Location"));
            return;
        }
        if (code >= 400) {
            m_demuxer.reset(); // nothing of a refusal is audio
            emit refused(tr("The server answered %1 %2").arg(code).arg(status->text).trimmed());
            return;
        }
    }
    m_station.contentType = HeaderField(header, "Content-Type");
    applyLines(header, false);
}

void StreamCapture::audioReceived(const char *data, qsizetype size)
{
    m_audioBytes += size;
    if (m_listener)
        m_listener->audioReceived(data, size);
}

void StreamCapture::metadataReceived(QByteArrayView block)
{
    if (block.indexOf(QByteArrayView("\r\n")) < 0) {
        const quint64 connection = m_connection;
        for (const QString &title : StreamTitlesIn(block)) {
            if (connection != m_connection)
                return;
            if (m_listener)
                m_listener->titleReceived(title);
        }
        return;
    }
    applyLines(block, true);
}

void StreamCapture::applyLines(QByteArrayView text, bool inMetadata)
{
    const quint64 connection = m_connection;
    bool changed = false;
    for (const IcyLine &line : ParseIcyLines(text)) {
        if (connection != m_connection)
            return;
        switch (line.kind) {
        case IcyLine::Url:
            m_station.homePage = line.text;
            changed = true;
            break;
        case IcyLine::BitRate:
            m_station.bitRate = line.number;
            changed = true;
            break;
        case IcyLine::Name:
            if (inMetadata) {
                if (changed)
                    emit stationChanged();
                changed = false;
                if (m_listener)
                    m_listener->titleReceived(line.text);
            } else {
                m_station.name = line.text;
                m_station.nameTooltip = m_station.homePage;
                changed = true;
            }
            break;
        case IcyLine::Genre:
            m_station.genre = line.text;
            changed = true;
            break;
        case IcyLine::MetaInterval:
            m_demuxer.setMetaInterval(std::max<qint32>(line.number, 0));
            break;
        }
    }
    if (changed && connection == m_connection)
        emit stationChanged();
}

void StreamCapture::noStreamReceived()
{
    emit noStream();
}

} // namespace plovet
