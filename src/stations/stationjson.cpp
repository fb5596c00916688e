/*
 * Turns the directory's JSON answers into Station, DirectoryCount and server-name lists, and
 * builds the search request from a StationQuery. Each parser first needs a top-level JSON array
 * from array() and returns nullopt otherwise. It then reads the entries one by one with text(),
 * address(), number() and flag(), which take missing or mistyped fields and give an empty text,
 * zero or a fallback instead. Entries lacking what they need are skipped rather than failing the
 * whole list.
 */
#include "stationjson.h"

#include "outsidetext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace plovet {

namespace {

// Every text of the directory is a stranger's: cleaned as it is read.
QString text(const QJsonObject &o, const char *key, qsizetype maxLength = MaxOutsideText)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Missing keys and non-string values give an empty text.
    return v.isString() ? CleanOutsideText(v.toString(), maxLength).trimmed() : QString();
}

// An address cut short would lead elsewhere: a longer one is no address.
QString address(const QJsonObject &o, const char *key)
{
    // Asking for one character over the limit tells a value that is too long from one that fits
    // exactly: a result longer than MaxOutsideAddress is dropped whole.
    const QString found = text(o, key, MaxOutsideAddress + 1);
    return found.size() > MaxOutsideAddress ? QString() : found;
}

// Numbers arrive as JSON numbers; some mirrors send them as text.
qint64 number(const QJsonObject &o, const char *key, qint64 max)
{
    const QJsonValue v = o.value(QLatin1String(key));
    double d = 0;
    if (v.isDouble())
        d = v.toDouble();
    else if (v.isString())
        d = v.toString().toDouble();
    // Zero, negative numbers, NaN and text that is no number all give 0.
    if (!(d > 0)) // also NaN
        return 0;
    // The cap also catches infinity before the cast: a bitrate of 1e9 against a max of 100000
    // gives 100000.
    return d >= double(max) ? max : qint64(d);
}

// 1/0 as a number, true/false, or the same as text.
bool flag(const QJsonObject &o, const char *key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString s = v.toString().trimmed();
        if (s == QLatin1String("1") || s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("0") || s == QLatin1String("false"))
            return false;
    }
    // Any other value, such as "yes", null or a missing key, gives the caller's fallback.
    return fallback;
}

std::optional<QJsonArray> array(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A syntax error or a top-level object gives nullopt, which the parsers pass on as an
    // unreadable answer.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isDirectoryHostName(const QString &host)
{
    static const QRegularExpression form(
        QStringLiteral("^([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\\.)+radio-browser\\.info$"),
        QRegularExpression::CaseInsensitiveOption);
    // Each label is 1 to 63 letters, digits or hyphens, with no hyphen at either end, and at least
    // one label must come before radio-browser.info, so the bare domain does not match; 253 is the
    // longest DNS name.
    return host.size() <= 253 && form.match(host).hasMatch();
}

QList<QPair<QString, QString>> StationQuery::parameters() const
{
    QList<QPair<QString, QString>> items;
    // Empty values are left out, so an empty name or tag sends no parameter at all.
    auto add = [&items](const char *key, const QString &value) {
        if (!value.isEmpty())
            items.append({QLatin1String(key), value});
    };
    add("name", name.trimmed());
    add("tag", tag.trimmed());
    // The country code is trimmed and upper-cased, while codec goes unchanged.
    add("countrycode", countryCode.trimmed().toUpper());
    add("codec", codec);
    if (bitrateMin > 0)
        add("bitrateMin", QString::number(bitrateMin));
    add("order", order == Order::Clicks ? QStringLiteral("clickcount") : QStringLiteral("votes"));
    // reverse=true turns the ascending order into best first. For name " jazz " and the defaults
    // the list is name=jazz, order=votes, reverse=true, hidebroken=true, limit=100, offset=0.
    add("reverse", QStringLiteral("true"));
    add("hidebroken", QStringLiteral("true"));
    add("limit", QString::number(limit));
    add("offset", QString::number(offset));
    return items;
}

QByteArray StationQuery::formBody() const
{
    QByteArray body;
    for (const auto &[key, value] : parameters()) {
        if (!body.isEmpty())
            body += '&';
        // A name "a+b c" gives name=a%2Bb%20c.
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

std::optional<QList<Station>> parseStationList(const QByteArray &json, int *entries)
{
    const std::optional<QJsonArray> list = array(json);
    // entries is set even when the parse fails (to 0), and it counts every element, kept or
    // skipped.
    if (entries)
        *entries = list ? int(list->size()) : 0;
    if (!list)
        return std::nullopt;
    QList<Station> stations;
    for (const QJsonValue &entry : *list) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        // An entry without lastcheckok is kept; only an explicit failed check drops it.
        if (!flag(o, "lastcheckok", true))
            continue;
        Station s;
        s.uuid = text(o, "stationuuid");
        s.name = text(o, "name");
        s.url = address(o, "url");
        s.urlResolved = address(o, "url_resolved");
        // Each address that is not http or https with a host is cleared. An entry left with
        // neither address is skipped, and a missing name takes the stream address.
        if (!isWebAddress(s.urlResolved))
            s.urlResolved.clear();
        if (!isWebAddress(s.url))
            s.url.clear();
        if (s.streamAddress().isEmpty())
            continue;
        if (s.name.isEmpty())
            s.name = s.streamAddress();
        s.homepage = address(o, "homepage");
        s.favicon = address(o, "favicon");
        s.tags = text(o, "tags");
        s.country = text(o, "country");
        s.countryCode = text(o, "countrycode");
        s.codec = text(o, "codec");
        // The caps keep large numbers within the int bitrate and the counters: 100000 kbit/s, and
        // 2^40 for votes and clicks.
        s.bitrate = int(number(o, "bitrate", 100000));
        s.votes = number(o, "votes", qint64(1) << 40);
        s.clicks = number(o, "clickcount", qint64(1) << 40);
        s.hls = flag(o, "hls", false);
        stations.append(s);
    }
    return stations;
}

QString parseClickAnswer(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return QString();
    const QJsonObject o = document.object();
    // An answer whose "ok" is false gives no address; the resolved address is preferred to the
    // registered one when both are web addresses.
    if (!flag(o, "ok", true))
        return QString();
    for (const char *key : {"url_resolved", "url"}) {
        const QString found = address(o, key);
        if (isWebAddress(found))
            return found;
    }
    return QString();
}

std::optional<QList<DirectoryCount>> parseCodecList(const QByteArray &json)
{
    const std::optional<QJsonArray> list = array(json);
    if (!list)
        return std::nullopt;
    QList<DirectoryCount> counts;
    for (const QJsonValue &entry : *list) {
        // A non-object entry becomes an empty object, whose empty name drops it.
        const QJsonObject o = entry.toObject();
        DirectoryCount c;
        c.name = text(o, "name");
        c.stations = number(o, "stationcount", qint64(1) << 40);
        if (!c.name.isEmpty())
            counts.append(c);
    }
    return counts;
}

std::optional<QList<DirectoryCount>> parseCountryList(const QByteArray &json)
{
    const std::optional<QJsonArray> list = array(json);
    if (!list)
        return std::nullopt;
    static const QRegularExpression codeForm(QStringLiteral("^[A-Za-z]{2}$"));
    QList<DirectoryCount> counts;
    for (const QJsonValue &entry : *list) {
        const QJsonObject o = entry.toObject();
        DirectoryCount c;
        c.name = text(o, "name");
        c.code = text(o, "iso_3166_1").toUpper();
        c.stations = number(o, "stationcount", qint64(1) << 40);
        // A country needs a name and a two-letter code after upper-casing: "de" becomes "DE", and
        // "DEU" is dropped.
        if (!c.name.isEmpty() && codeForm.match(c.code).hasMatch())
            counts.append(c);
    }
    return counts;
}

std::optional<QStringList> parseServerList(const QByteArray &json)
{
    const std::optional<QJsonArray> list = array(json);
    if (!list)
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &entry : *list) {
        QString name = text(entry.toObject(), "name").toLower();
        // A name written with a final dot, as a fully qualified DNS name, loses it before the
        // host-name check, and lower-casing makes names that differ only in case count once.
        if (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        if (isDirectoryHostName(name) && !names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace plovet
