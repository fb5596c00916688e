#include "fakedirectoryserver.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

namespace plovet::test {

FakeDirectoryServer::FakeDirectoryServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

QString FakeDirectoryServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QList<DirectoryRequest> FakeDirectoryServer::searches() const
{
    QList<DirectoryRequest> found;
    for (const DirectoryRequest &r : requests)
        if (r.path == QLatin1String("/json/stations/search"))
            found.append(r);
    return found;
}

DirectoryReply FakeDirectoryServer::defaultReply(const DirectoryRequest &request) const
{
    DirectoryReply reply;
    if (request.path == QLatin1String("/json/stations/search")) {
        reply.body = json(stations);
    } else if (request.path.startsWith(QLatin1String("/json/url/"))) {
        QJsonObject o{{"ok", true}, {"message", "retrieved station url"},
                      {"stationuuid", request.path.mid(10)}, {"url", clickAddress}};
        reply.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
    } else {
        reply.status = 404;
    }
    return reply;
}

void FakeDirectoryServer::serve(QTcpSocket *socket)
{
    auto buffer = std::make_shared<QByteArray>();
    auto held = std::make_shared<bool>(false);
    connect(socket, &QTcpSocket::disconnected, socket, [this, socket, held] {
        if (*held)
            ++heldClosedByClient;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, held] {
        *buffer += socket->readAll();
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        DirectoryRequest request;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QUrl target(QString::fromLatin1(first.value(1)));
        request.path = target.path();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer->size() < end + 4 + length)
            return;
        const QByteArray body = buffer->mid(end + 4, length);
        request.form = QUrlQuery(request.method == "POST" ? QString::fromUtf8(body) : target.query());
        buffer->clear();
        requests.append(request);

        const DirectoryReply reply = handler ? handler(request) : defaultReply(request);
        if (reply.hold) {
            *held = true;
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n"
                          "Content-Type: application/json\r\nConnection: close\r\n";
        if (reply.sendLength)
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        socket->write(head + "\r\n");
        socket->write(reply.body);
        socket->disconnectFromHost();
    });
}

QJsonObject stationObject(const QString &name, const QString &uuid, const QString &codec, int bitrate,
                          int votes, const QString &countryCode, const QString &tags)
{
    return QJsonObject{
        {"changeuuid", uuid + "-c"},
        {"stationuuid", uuid},
        {"serveruuid", QJsonValue::Null},
        {"name", name},
        {"url", "http://127.0.0.1:1/" + uuid + ".pls"},
        {"url_resolved", "http://127.0.0.1:1/" + uuid},
        {"homepage", "https://" + uuid + ".example/"},
        {"favicon", ""},
        {"tags", tags},
        {"country", countryCode == "DE" ? "Germany" : countryCode == "FR" ? "France" : countryCode},
        {"countrycode", countryCode},
        {"iso_3166_2", QJsonValue::Null},
        {"state", ""},
        {"language", "german"},
        {"languagecodes", "de"},
        {"votes", votes},
        {"lastchangetime_iso8601", "2024-01-01T10:00:00Z"},
        {"codec", codec},
        {"bitrate", bitrate},
        {"hls", 0},
        {"lastcheckok", 1},
        {"lastchecktime_iso8601", "2024-01-02T10:00:00Z"},
        {"clickcount", 5},
        {"clicktrend", 1},
        {"ssl_error", 0},
        {"geo_lat", QJsonValue::Null},
        {"geo_long", QJsonValue::Null},
        {"has_extended_info", false},
    };
}

QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace plovet::test
