#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of what stations publish
// besides their stream: playlists, HLS playlists, keys and segments, web
// pages. Each path is answered by a handler, asked anew for every request
// (a live playlist changes between reloads); every answer carries its
// Content-Length and closes the connection, as HTTP/1.1 allows
// ("Connection: close"). The requests' paths are kept in order.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <functional>

namespace plovet::test {

struct HttpAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QByteArray location; // for 3xx
};

class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpAnswer()>;

    explicit FakeHttpServer(QObject *parent = nullptr);
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString address(const QString &path) const;

    void serve(const QString &path, Handler handler) { m_handlers.insert(path, std::move(handler)); }
    void serve(const QString &path, const QByteArray &contentType, const QByteArray &body);

    // The paths asked for, in order (without the query).
    QStringList requests;
    int count(const QString &path) const { return int(requests.count(path)); }

private:
    void onNewConnection();
    QTcpServer m_server;
    QMap<QString, Handler> m_handlers;
};

} // namespace plovet::test
