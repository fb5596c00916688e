#pragma once
// A station directory on 127.0.0.1 for tests: a QTcpServer that reads plain
// HTTP/1.1 requests, records them and answers as the directory's API server
// does where Plovet depends on it:
//
// - parameters: a form body (application/x-www-form-urlencoded, decoded as
//   an HTML form is: '+' is a space, a '%' without two hex digits stays) or
//   a JSON body, then the query string; the first value of a name counts;
//   a number or flag that does not read as one takes its default;
// - /json/stations/search: name and tag (LIKE '%…%', case-insensitive,
//   with '%' and '_' as wildcards, or exact with nameExact/tagExact; the
//   server's collation also takes "é" for "e", this server does not),
//   countrycode and codec (equal, any case), bitrateMin/bitrateMax,
//   hidebroken (lastcheckok 1 only), order (the documented names; anything
//   else orders by name), reverse, offset and limit;
// - /json/url/<stationuuid>: counts a click and answers "ok" = the last
//   check, "url" = url_resolved (empty for a station never checked); 404 for
//   an unknown station;
// - /json/codecs and /json/countries: the stations' codecs and country
//   codes with their numbers (hidebroken counts only working ones);
// - /json/servers: the list the test gives;
// - anything else: 404.
//
// A test may answer in its own way (errors, silence, huge or broken bodies)
// through `handler`.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>

class QTcpSocket;

namespace plovet::test {

struct DirectoryRequest {
    QByteArray method;
    QString path; // percent-decoded
    QByteArray body;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    // The parameters as the server reads them (first value of each name).
    QMap<QString, QString> parameters;
    QUrlQuery form; // the same, as a query (values percent-encoded)

    QString parameter(const QString &name) const { return parameters.value(name); }
};

struct DirectoryReply {
    int status = 200;
    QByteArray body;
    bool hold = false;         // never answer
    bool sendLength = true;    // Content-Length, or the end of the body is the close
};

// Decodes an application/x-www-form-urlencoded text as an HTML form (and
// the directory's server) does.
QList<QPair<QString, QString>> decodeHtmlForm(const QByteArray &text);

class FakeDirectoryServer : public QObject {
    Q_OBJECT
public:
    FakeDirectoryServer();
    QString baseAddress() const;

    // Default: the directory's answers from `stations` and `servers`.
    std::function<DirectoryReply(const DirectoryRequest &)> handler;
    QJsonArray stations;
    QJsonArray servers; // /json/servers: {"ip", "name"} objects
    // The directory's own answer to a request (for a handler that answers
    // only some requests itself).
    DirectoryReply directoryReply(const DirectoryRequest &request);

    QList<DirectoryRequest> requests;
    QList<DirectoryRequest> searches() const;
    int requestsTo(const QString &pathStart) const;
    QMap<QString, int> clicks; // counted clicks by station uuid
    int heldClosedByClient = 0; // held requests the client gave up

private:
    void serve(QTcpSocket *socket);
    QByteArray search(const DirectoryRequest &request) const;
    QByteArray counts(const DirectoryRequest &request, const char *field) const;
    QTcpServer m_server;
};

// A station object with the directory's documented fields.
QJsonObject stationObject(const QString &name, const QString &uuid, const QString &codec = QStringLiteral("MP3"),
                          int bitrate = 128, int votes = 10, const QString &countryCode = QStringLiteral("DE"),
                          const QString &tags = QStringLiteral("jazz,smooth jazz"));
QByteArray json(const QJsonArray &array);

} // namespace plovet::test
