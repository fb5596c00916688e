/*
 * Serves fixed HTTP answers on the loopback interface for tests. Each connection's bytes collect
 * in a heap buffer until the blank line that ends the headers. The path from the request line,
 * without its query, is added to requests and looked up among the handlers registered by serve; if
 * none matches, a 404 page is sent. The reply carries Content-Length and Connection: close, then
 * the socket disconnects and deletes itself, freeing the buffer. listen must succeed before
 * address is useful, since the port is read from the listening socket.
 */
#include "fakehttpserver.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

namespace plovet::test {

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
}

bool FakeHttpServer::listen()
{
    // The port is chosen by the system and read back through port().
    return m_server.listen(QHostAddress::LocalHost);
}

QString FakeHttpServer::address(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void FakeHttpServer::serve(const QString &path, const QByteArray &contentType, const QByteArray &body)
{
    // The answer is captured by value, so every request to this path gets the same 200 reply.
    serve(path, [contentType, body] { return HttpAnswer{200, contentType, body, {}}; });
}

namespace {

// Only these codes get their standard phrase; any other status is sent with the placeholder word
// "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

void FakeHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The request can arrive over several readyRead signals, so each connection gets its own
        // buffer that lives until the socket is destroyed.
        auto *request = new QByteArray;
        connect(socket, &QObject::destroyed, this, [request] { delete request; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // "GET /path?query HTTP/1.x"
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            // Once the headers are complete, the buffer is cleared and readyRead is disconnected,
            // so any body or second request on the connection is ignored.
            request->clear();
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            // For "GET /list.m3u?x=1 HTTP/1.1" the path is "/list.m3u". A request line without a
            // target gives an empty path, which is still logged and gets the 404.
            const QString path = words.size() >= 2 ? QUrl(QString::fromLatin1(words[1])).path() : QString();
            requests.append(path);
            HttpAnswer answer{404, "text/html", "<html><body>Not here</body></html>", {}};
            if (const auto it = m_handlers.constFind(path); it != m_handlers.cend())
                answer = it.value()();
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
            if (!answer.contentType.isEmpty())
                reply += "Content-Type: " + answer.contentType + "\r\n";
            if (!answer.location.isEmpty())
                reply += "Location: " + answer.location + "\r\n";
            reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
            socket->write(reply + answer.body);
            socket->disconnectFromHost();
        });
    }
}

} // namespace plovet::test
