#pragma once
// A station directory on 127.0.0.1 for tests: a QTcpServer that reads plain
// HTTP/1.1 requests, records them and answers as the test's handler says,
// including never (a slow server) and with huge or broken bodies.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>

class QTcpSocket;

namespace plovet::test {

struct DirectoryRequest {
    QByteArray method;
    QString path;
    QUrlQuery form; // the POST body or the query string
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

struct DirectoryReply {
    int status = 200;
    QByteArray body;
    bool hold = false;         // never answer
    bool sendLength = true;    // Content-Length, or the end of the body is the close
};

class FakeDirectoryServer : public QObject {
    Q_OBJECT
public:
    FakeDirectoryServer();
    QString baseAddress() const;

    // Default: a search answers `stations`, a click answers `clickAddress`.
    std::function<DirectoryReply(const DirectoryRequest &)> handler;
    QJsonArray stations;
    QString clickAddress = QStringLiteral("http://127.0.0.1:1/resolved");

    QList<DirectoryRequest> requests;
    QList<DirectoryRequest> searches() const;
    int heldClosedByClient = 0; // held requests the client gave up

private:
    void serve(QTcpSocket *socket);
    DirectoryReply defaultReply(const DirectoryRequest &request) const;
    QTcpServer m_server;
};

// A station object with the directory's documented fields.
QJsonObject stationObject(const QString &name, const QString &uuid, const QString &codec = QStringLiteral("MP3"),
                          int bitrate = 128, int votes = 10, const QString &countryCode = QStringLiteral("DE"),
                          const QString &tags = QStringLiteral("jazz,smooth jazz"));
QByteArray json(const QJsonArray &array);

} // namespace plovet::test
