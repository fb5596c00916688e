/*
 * Serves a station directory over HTTP on the loopback address for tests. Each accepted socket
 * buffers bytes until the header block and its Content-Length body are complete. The request is
 * then parsed into a DirectoryRequest, appended to `requests`, and answered either by the test's
 * `handler` or by directoryReply. directoryReply dispatches by path to search, counts, a click
 * lookup or the `servers` list, and all of these read the shared `stations` array; clicks are
 * tallied in `clicks`. The unnamed-namespace helpers reproduce the directory's form decoding, LIKE
 * matching, flag and number reading and ordering.
 */
#include "fakedirectoryserver.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace plovet::test {

namespace {

// Maps one ASCII hex digit of either case to 0–15. The -1 for any other character is what makes
// decodeFormPart leave a '%' as it is.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '+' is a space; "%XY" with two hex digits is that byte; any other '%'
// stays as it is. The bytes are UTF-8, a bad sequence becomes U+FFFD.
QString decodeFormPart(const QByteArray &part)
{
    // Collects raw bytes and decodes UTF-8 only once at the end, so a multi-byte character spread
    // over several %XY escapes comes out as one character.
    QByteArray bytes;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part.at(i);
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < part.size() && hexValue(part.at(i + 1)) >= 0
                   && hexValue(part.at(i + 2)) >= 0) {
            // The high digit comes first: "%2B" gives 2*16+11 = 43, which is '+'. The bound check
            // needs both digits to exist, so "%4" at the end of "%zz%4" is copied literally.
            bytes += char(hexValue(part.at(i + 1)) * 16 + hexValue(part.at(i + 2)));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return QString::fromUtf8(bytes);
}

// The server's flag: exactly "true" or "false", else the default.
bool flag(const DirectoryRequest &r, const QString &name, bool fallback)
{
    // A missing parameter reads as an empty string, which is neither word, so the fallback
    // applies. The comparison is case-sensitive, so "True" also falls back.
    const QString v = r.parameters.value(name);
    return v == QLatin1String("true") ? true : v == QLatin1String("false") ? false : fallback;
}

// The server's number: an unsigned 32-bit number, else the default.
quint32 number(const DirectoryRequest &r, const QString &name, quint32 fallback)
{
    // Only an optional leading '+' followed by decimal digits passes, so "-1", " 5" or "1e3" fall
    // back before toUInt is tried. The expression is static and built once.
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
    const QString v = r.parameters.value(name);
    if (!digits.match(v).hasMatch())
        return fallback;
    bool ok = false;
    // toUInt fails past the quint32 range, so a long digit string such as "5000000000" also yields
    // the fallback.
    const quint32 n = v.toUInt(&ok);
    return ok ? n : fallback;
}

// SQL LIKE: '%' any text, '_' one character, '\' takes the next literally;
// compared without regard to case.
bool like(const QString &text, const QString &pattern)
{
    // Builds an anchored regular expression in which every literal character is escaped, so '+',
    // '&' or '.' in search text match only themselves. Apart from the escaping, "%100% jazz%"
    // becomes ^.*100.* jazz.*$, which matches "100 Best Jazz" because case is ignored.
    QString expression = QStringLiteral("^");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else if (c == QLatin1Char('\\') && i + 1 < pattern.size())
            expression += QRegularExpression::escape(QString(pattern.at(++i)));
        else
            expression += QRegularExpression::escape(QString(c));
    }
    expression += QLatin1Char('$');
    // DotMatchesEverything lets '%' and '_' also cover line breaks inside the text.
    const QRegularExpression re(expression, QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A comma list holding `item` as one of its entries.
bool listHolds(const QString &list, const QString &item)
{
    // Checks the four places an exact entry can sit: the whole list, first, last, or between
    // commas. Nothing is trimmed, so "jazz, soul" does not hold "soul", because the entry there is
    // " soul".
    return list == item || list.startsWith(item + QLatin1Char(',')) || list.endsWith(QLatin1Char(',') + item)
           || list.contains(QLatin1Char(',') + item + QLatin1Char(','));
}

// The documented order names and the fields they sort by; anything else
// sorts by name.
QString orderField(const QString &order)
{
    // The lookup is case-sensitive, so "Votes" is not found and sorts by name.
    static const QStringList known{"name", "url", "homepage", "favicon", "tags", "country", "state", "language",
                                   "votes", "codec", "bitrate", "lastcheckok", "lastchecktime", "clicktimestamp",
                                   "clickcount", "clicktrend", "changetimestamp"};
    return known.contains(order) ? order : QStringLiteral("name");
}

bool before(const QJsonValue &a, const QJsonValue &b)
{
    // Two numbers compare numerically, so 96 sorts before 128. Any other pair compares as
    // case-insensitive text. A missing field is undefined, gives an empty string and therefore
    // sorts first.
    if (a.isDouble() && b.isDouble())
        return a.toDouble() < b.toDouble();
    return a.toVariant().toString().compare(b.toVariant().toString(), Qt::CaseInsensitive) < 0;
}

bool checkedOk(const QJsonObject &station)
{
    // A missing or non-numeric lastcheckok reads as 0, so such a station counts as broken for
    // hidebroken and for the click answer.
    return station.value("lastcheckok").toInt() == 1;
}

QByteArray compact(const QJsonValue &value)
{
    // Any value that is not an array goes through toObject, so a non-object is written as {}.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace

QList<QPair<QString, QString>> decodeHtmlForm(const QByteArray &text)
{
    QList<QPair<QString, QString>> pairs;
    // Splits at every '&' before decoding, so an encoded "%26" stays inside its value. Empty
    // pieces, such as the one between the two '&' of "a&&b", are skipped.
    for (const QByteArray &sequence : text.split('&')) {
        if (sequence.isEmpty())
            continue;
        const qsizetype equals = sequence.indexOf('=');
        // Only the first '=' splits: "a=b=c" keeps "b=c" as the value, "=2" gives an empty name,
        // and a bare "a" gives an empty value.
        const QByteArray name = equals < 0 ? sequence : sequence.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : sequence.mid(equals + 1);
        pairs.append({decodeFormPart(name), decodeFormPart(value)});
    }
    return pairs;
}

FakeDirectoryServer::FakeDirectoryServer()
{
    // Port 0 lets the system pick a free port, which baseAddress reads back. Listening starts
    // here, so tests can ask for the address right after construction.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection each time the signal fires, because several may queue
        // before the slot runs.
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
    // Matches the path exactly; any other spelling of the path is not counted as a search.
    for (const DirectoryRequest &r : requests)
        if (r.path == QLatin1String("/json/stations/search"))
            found.append(r);
    return found;
}

int FakeDirectoryServer::requestsTo(const QString &pathStart) const
{
    // Matches by prefix, so "/json/url/" counts clicks for every station.
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const DirectoryRequest &r) { return r.path.startsWith(pathStart); }));
}

QByteArray FakeDirectoryServer::search(const DirectoryRequest &r) const
{
    // has() tests presence, not emptiness. An empty name= still filters: the LIKE pattern becomes
    // "%%", which matches every name, while nameExact matches only an empty name.
    const auto has = [&r](const char *name) { return r.parameters.contains(QLatin1String(name)); };
    const QString name = r.parameter("name"), tag = r.parameter("tag");
    const bool nameExact = flag(r, "nameExact", false), tagExact = flag(r, "tagExact", false);
    // Both bounds are inclusive. A station without a bitrate reads as 0 and passes only while
    // bitrateMin is 0.
    const quint32 bitrateMin = number(r, "bitrateMin", 0), bitrateMax = number(r, "bitrateMax", 1000000);
    const bool hidebroken = flag(r, "hidebroken", false);

    QList<QJsonObject> found;
    for (const QJsonValue &value : stations) {
        const QJsonObject s = value.toObject();
        const double bitrate = s.value("bitrate").toDouble();
        if (bitrate < bitrateMin || bitrate > bitrateMax)
            continue;
        if (has("name") && !(nameExact ? sameText(s.value("name").toString(), name)
                                       : like(s.value("name").toString(), "%" + name + "%")))
            continue;
        // Both sides are upper-cased, so a station stored as "de" matches a request for "DE".
        if (has("countrycode") && s.value("countrycode").toString().toUpper() != r.parameter("countrycode").toUpper())
            continue;
        if (has("tag") && !(tagExact ? listHolds(s.value("tags").toString(), tag)
                                     : like(s.value("tags").toString(), "%" + tag + "%")))
            continue;
        if (has("codec") && !sameText(s.value("codec").toString(), r.parameter("codec")))
            continue;
        if (hidebroken && !checkedOk(s))
            continue;
        found.append(s);
    }
    const QString field = orderField(r.parameter("order"));
    const bool reverse = flag(r, "reverse", false);
    // stable_sort keeps the stations' stored order among equal keys. reverse swaps the arguments
    // instead of negating the result, which keeps the comparison a strict ordering.
    std::stable_sort(found.begin(), found.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return reverse ? before(b.value(field), a.value(field)) : before(a.value(field), b.value(field));
    });
    // Both values go through number(), so "-1" or "abc" falls back to 0 and 999999.
    const qsizetype offset = number(r, "offset", 0);
    const qsizetype limit = number(r, "limit", 999999);
    QJsonArray page;
    // Copies the indexes from offset to offset+limit-1 that exist; with offset 1 and limit 2,
    // indexes 1 and 2 are copied.
    for (qsizetype i = offset; i < found.size() && i < offset + limit; ++i)
        page.append(found.at(i));
    return json(page);
}

// Groups stations by the given field. QMap iterates its keys in sorted order, so the list comes
// out sorted by codec or by upper-cased country code.
QByteArray FakeDirectoryServer::counts(const DirectoryRequest &r, const char *field) const
{
    const bool hidebroken = flag(r, "hidebroken", false);
    const bool countries = QLatin1String(field) == QLatin1String("countrycode");
    QMap<QString, QPair<QString, int>> byKey; // key -> (name, stations)
    for (const QJsonValue &value : stations) {
        const QJsonObject s = value.toObject();
        if (hidebroken && !checkedOk(s))
            continue;
        const QString key = s.value(QLatin1String(field)).toString();
        // Country codes are upper-cased before grouping, so "de" and "DE" share one entry.
        auto &entry = byKey[countries ? key.toUpper() : key];
        // The name is set only while it is still empty, so the first non-empty name in a group
        // stays. For countries it comes from the station's "country" field.
        if (entry.first.isEmpty())
            entry.first = countries ? s.value("country").toString() : key;
        ++entry.second;
    }
    QJsonArray list;
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        // Codec entries carry only name and stationcount; iso_3166_1 is added for countries alone.
        QJsonObject o{{"name", it->first}, {"stationcount", it->second}};
        if (countries)
            o.insert("iso_3166_1", it.key());
        list.append(o);
    }
    return json(list);
}

DirectoryReply FakeDirectoryServer::directoryReply(const DirectoryRequest &request)
{
    DirectoryReply reply;
    // Any other method gets a 404 with an empty body before the path is examined.
    if (request.method != "GET" && request.method != "POST") {
        reply.status = 404;
        return reply;
    }
    if (request.path == QLatin1String("/json/stations/search")) {
        reply.body = search(request);
    } else if (request.path.startsWith(QLatin1String("/json/url/")) && request.path.count('/') == 3) {
        const QString uuid = request.path.mid(10);
        for (const QJsonValue &value : std::as_const(stations)) {
            const QJsonObject s = value.toObject();
            if (s.value("stationuuid").toString() != uuid)
                continue;
            // Only a known station is counted, and before the answer is built. An unknown uuid
            // falls through to a 404 and leaves `clicks` unchanged.
            ++clicks[uuid];
            // "ok" mirrors lastcheckok, and "url" is url_resolved read as text, which is empty
            // when the station has none.
            reply.body = compact(QJsonObject{{"ok", checkedOk(s)},
                                             {"message", "retrieved station url"},
                                             {"stationuuid", uuid},
                                             {"name", s.value("name")},
                                             {"url", s.value("url_resolved").toString()}});
            return reply;
        }
        reply.status = 404;
    } else if (request.path == QLatin1String("/json/codecs")) {
        reply.body = counts(request, "codec");
    } else if (request.path == QLatin1String("/json/countries")) {
        reply.body = counts(request, "countrycode");
    } else if (request.path == QLatin1String("/json/servers")) {
        reply.body = json(servers);
    } else {
        reply.status = 404;
    }
    return reply;
}

void FakeDirectoryServer::serve(QTcpSocket *socket)
{
    // Shared pointers give both lambdas, and every readyRead call, the same buffer and hold flag
    // for this one socket.
    auto buffer = std::make_shared<QByteArray>();
    auto held = std::make_shared<bool>(false);
    // The socket is the connection's context, so both lambdas go with it. deleteLater defers the
    // deletion until control returns to the event loop.
    connect(socket, &QTcpSocket::disconnected, socket, [this, socket, held] {
        if (*held)
            ++heldClosedByClient;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, held] {
        *buffer += socket->readAll();
        // Partial reads only accumulate until the blank line that ends the headers arrives.
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        DirectoryRequest request;
        // Splits on '\n' alone; the '\r' left at the end of each line is removed by trimmed().
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QByteArray target = first.value(1);
        const qsizetype question = target.indexOf('?');
        const QByteArray rawPath = question < 0 ? target : target.left(question);
        const QByteArray rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        // Only the path is percent-decoded here. The raw query goes to decodeHtmlForm, which also
        // turns '+' into a space.
        request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // A colon at position 0 or no colon skips the line. Names are lower-cased, and a
            // repeated header keeps its last value because insert replaces.
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing Content-Length reads as 0. With the headers ending at index 100 and a length
        // of 20, the request is complete at 124 bytes; the extra 4 are the blank line.
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer->size() < end + 4 + length)
            return;
        request.body = buffer->mid(end + 4, length);
        buffer->clear();

        // The body first (by its content type, POST only), then the query
        // string; a name already read keeps its value.
        QList<QPair<QString, QString>> pairs;
        // Only the media type before any ';' counts, so "application/json; charset=utf-8" is read
        // as JSON.
        const QByteArray contentType = request.headers.value("content-type").split(';').value(0).trimmed();
        if (request.method == "POST" && contentType == "application/x-www-form-urlencoded") {
            pairs += decodeHtmlForm(request.body);
        } else if (request.method == "POST" && contentType == "application/json") {
            const QJsonObject o = QJsonDocument::fromJson(request.body).object();
            for (auto it = o.begin(); it != o.end(); ++it) {
                const QJsonValue v = it.value();
                // A number becomes a parameter only when it is whole and not negative, written as
                // an integer: 128.0 gives "128", while 1.5 and -1 are dropped. Arrays, objects and
                // null are dropped as well.
                if (v.isDouble() && v.toDouble() >= 0 && v.toDouble() == double(qint64(v.toDouble())))
                    pairs.append({it.key(), QString::number(qint64(v.toDouble()))});
                else if (v.isString())
                    pairs.append({it.key(), v.toString()});
                else if (v.isBool())
                    pairs.append({it.key(), v.toBool() ? "true" : "false"});
            }
        }
        // The query string is appended after the body, so a name present in both keeps the body's
        // value.
        pairs += decodeHtmlForm(rawQuery);
        for (const auto &[name, value] : std::as_const(pairs)) {
            if (!request.parameters.contains(name)) {
                request.parameters.insert(name, value);
                // `form` receives the value already percent-encoded, as the header's note on
                // `form` describes.
                request.form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
            }
        }
        // The request is recorded before any reply is chosen, so held and failing requests also
        // appear in `requests`.
        requests.append(request);

        const DirectoryReply reply = handler ? handler(request) : directoryReply(request);
        // A held reply writes nothing and leaves the socket open. If the client closes it, the
        // disconnected lambda counts it in heldClosedByClient.
        if (reply.hold) {
            *held = true;
            return;
        }
        // Every reply claims JSON and closes the connection. Without Content-Length, the client
        // can find the end of the body only from the close.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n"
                          "Content-Type: application/json\r\nConnection: close\r\n";
        if (reply.sendLength)
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        socket->write(head + "\r\n");
        socket->write(reply.body);
        socket->disconnectFromHost();
    });
}

// Every field is fixed apart from the arguments. The two addresses differ by the ".pls" ending, so
// a test can tell url from url_resolved. Only "DE" and "FR" get a country name; any other code
// stands as its own name.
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

// Compact output keeps the whole array on one line.
QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace plovet::test
