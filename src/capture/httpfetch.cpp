/*
 * Fetches one HTTP or HTTPS resource over a StreamSocket with an HTTP/1.0 GET, and ends by
 * emitting finished(body) or failed(status, number, reason); m_done makes that happen at most
 * once. start() resets the redirect count and calls connectTo(), which also serves each redirect
 * with a fresh socket. The request goes out once the socket reports Connected, onData gathers the
 * bytes, and takeHeader strips and reads the header once. The body is then bounded by maxSize and
 * ends at Content-Length or when the server closes. Signals from a replaced or finished socket are
 * ignored by comparing the sender with m_socket.
 */
#include "httpfetch.h"

#include "icytext.h"
#include "streamcapture.h"

namespace plovet {

HttpFetch::HttpFetch(QObject *parent) : QObject(parent) {}

HttpFetch::~HttpFetch()
{
    if (m_socket) {
        // Blocked first so the socket's teardown cannot call back into this object while it is
        // destroyed.
        m_socket->blockSignals(true);
        delete m_socket;
    }
}

void HttpFetch::setTimeouts(int connectMs, int stallMs)
{
    m_connectMs = connectMs;
    m_stallMs = stallMs;
}

void HttpFetch::start(const QUrl &address, qint64 maxSize)
{
    m_maxSize = maxSize;
    m_redirects = 0;
    connectTo(address);
}

QByteArray HttpFetch::bodySoFar() const
{
    return m_inBody ? m_bytes : QByteArray();
}

void HttpFetch::connectTo(const QUrl &address)
{
    // The old socket may be mid-signal (onData → takeHeader → connectTo on a redirect), so it is
    // only silenced and deleted later.
    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
    }
    m_address = address;
    m_bytes.clear();
    m_inBody = false;
    m_contentLength = -1;
    const bool secure = address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // Only http and https with a host are fetched; anything else fails at once, emitting failed
    // from inside start().
    if (address.host().isEmpty() || (!secure && address.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)) {
        fail(0, 0, tr("The address cannot be used (%1)").arg(address.toString()));
        return;
    }
    auto *socket = new StreamSocket(this);
    m_socket = socket;
    socket->setTimeouts(m_connectMs, m_stallMs);
    socket->setExtraCaCertificates(m_extraCa);
    connect(socket, &StreamSocket::dataArrived, this, &HttpFetch::onData);
    connect(socket, &StreamSocket::closedByPeer, this, &HttpFetch::onClosed);
    connect(socket, &StreamSocket::errorOccurred, this,
            [this](int number, const QString &description) { fail(0, number, description); });
    connect(socket, &StreamSocket::stateChanged, this, [this, socket] {
        // The request is sent once: only for the current socket, when it is connected and nothing
        // has arrived yet.
        if (socket != m_socket || socket->state() != StreamSocket::Connected || !m_bytes.isEmpty() || m_inBody)
            return;
        QString path = m_address.path(QUrl::FullyEncoded);
        if (path.isEmpty())
            path = QStringLiteral("/");
        if (m_address.hasQuery())
            path += QLatin1Char('?') + m_address.query(QUrl::FullyEncoded);
        QString host = m_address.host(QUrl::FullyEncoded);
        if (host.contains(QLatin1Char(':')))
            host = QLatin1Char('[') + host + QLatin1Char(']');
        if (m_address.port() > 0)
            host += QLatin1Char(':') + QString::number(m_address.port());
        // HTTP/1.0 with Connection: close rules out chunked bodies, so the body ends at
        // Content-Length or when the server closes.
        socket->send("GET " + path.toUtf8() + " HTTP/1.0\r\nHost: " + host.toUtf8()
                     + "\r\nUser-Agent: Plovet\r\nAccept: */*\r\nConnection: close\r\n\r\n");
    });
    socket->connectTo(address.host(), quint16(address.port(secure ? 443 : 80)), secure);
}

void HttpFetch::onData()
{
    if (!m_socket || sender() != m_socket || m_done)
        return;
    m_bytes.append(m_socket->readAll());
    if (!m_inBody && !takeHeader())
        return;
    // After the header, m_bytes holds body bytes only, so the bound applies to the body.
    if (m_bytes.size() > m_maxSize) {
        fail(0, 0, tr("The server sent more than %1 bytes for one part of the stream").arg(m_maxSize));
        return;
    }
    // Any bytes beyond Content-Length are cut off in complete().
    if (m_contentLength >= 0 && m_bytes.size() >= m_contentLength)
        complete();
}

// False while the header is not complete, or when the answer ended the
// fetch (an error, a redirection).
bool HttpFetch::takeHeader()
{
    const qsizetype end = m_bytes.indexOf("\r\n\r\n");
    if (end < 0) {
        // Without an end of header, more than 64 KiB of data fails the fetch.
        if (m_bytes.size() > 64 * 1024)
            fail(0, 0, tr("The server's answer has no end of its header"));
        return false;
    }
    // The header keeps its last line's CRLF, while the blank line goes with it, leaving m_bytes as
    // the start of the body.
    const QByteArray header = m_bytes.left(end + 2);
    m_bytes.remove(0, end + 4);
    const auto status = ParseStatusLine(header);
    if (!status) {
        fail(0, 0, tr("The server's answer is not HTTP"));
        return false;
    }
    const int code = status->code;
    if (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) {
        const QUrl target = m_address.resolved(QUrl(HeaderField(header, "Location")));
        // connectTo never resets the count, so the limit covers the whole chain of redirects since
        // start().
        if (++m_redirects > StreamCapture::MaxRedirects) {
            fail(0, 0, tr("The server redirected more than %1 times").arg(StreamCapture::MaxRedirects));
            return false;
        }
        connectTo(target);
        return false;
    }
    // Any code below 400 other than the redirects is taken as the answer.
    if (code >= 400) {
        fail(code, 0, tr("The server answered %1 %2").arg(code).arg(status->text).trimmed());
        return false;
    }
    bool ok = false;
    const qint64 length = HeaderField(header, "Content-Length").toLongLong(&ok);
    // A missing or invalid length gives -1, and the body then ends when the server closes.
    m_contentLength = ok && length >= 0 ? length : -1;
    // A declared length above the bound fails before any body is kept.
    if (m_contentLength > m_maxSize) {
        fail(0, 0, tr("The server sent more than %1 bytes for one part of the stream").arg(m_maxSize));
        return false;
    }
    m_inBody = true;
    return true;
}

void HttpFetch::onClosed()
{
    if (!m_socket || sender() != m_socket || m_done)
        return;
    if (!m_inBody) {
        fail(0, 0, tr("The server closed the connection before its answer"));
        return;
    }
    // With no Content-Length, whatever arrived before the close is the body.
    if (m_contentLength >= 0 && m_bytes.size() < m_contentLength) {
        fail(0, 0, tr("The server closed the connection before the end of its answer"));
        return;
    }
    complete();
}

void HttpFetch::complete()
{
    m_done = true;
    if (m_contentLength >= 0)
        m_bytes.truncate(m_contentLength);
    // The socket is silenced and released before the signal, so nothing more arrives from it.
    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    emit finished(m_bytes);
}

void HttpFetch::fail(int status, int number, const QString &reason)
{
    // A fetch already finished or failed reports nothing more.
    if (m_done)
        return;
    m_done = true;
    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    emit failed(status, number, reason);
}

} // namespace plovet
