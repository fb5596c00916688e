#include "stationjson.h"

#include "outsidetext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace plovet {

namespace {

// Every text of the directory is a stranger's: cleaned as it is read.
QString text(const QJsonObject &o, const char *key, qsizetype maxLength = MaxOutsideText)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? CleanOutsideText(v.toString(), maxLength).trimmed() : QString();
}

// An address cut short would lead elsewhere: a longer one is no address.
QString address(const QJsonObject &o, const char *key)
{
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
    if (!(d > 0)) // also NaN
        return 0;
    return d >= double(max) ? max : qint64(d);
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool markedBroken(const QJsonObject &o)
{
    const QJsonValue v = o.value(QLatin1String("lastcheckok"));
    if (v.isBool())
        return !v.toBool();
    if (v.isDouble())
        return v.toDouble() == 0;
    return false;
}

} // namespace

QUrlQuery StationQuery::toForm() const
{
    QUrlQuery form;
    auto add = [&form](const char *key, const QString &value) {
        if (!value.isEmpty())
            form.addQueryItem(QLatin1String(key), value);
    };
    add("name", name.trimmed());
    add("tag", tag.trimmed());
    add("countrycode", countryCode.trimmed().toUpper());
    add("codec", codec);
    if (bitrateMin > 0)
        add("bitrateMin", QString::number(bitrateMin));
    add("order", QStringLiteral("votes"));
    add("reverse", QStringLiteral("true"));
    add("hidebroken", QStringLiteral("true"));
    add("limit", QString::number(limit));
    add("offset", QString::number(offset));
    return form;
}

std::optional<QList<Station>> parseStationList(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Station> stations;
    const QJsonArray array = document.array();
    for (const QJsonValue &entry : array) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        if (markedBroken(o))
            continue;
        Station s;
        s.uuid = text(o, "stationuuid");
        s.name = text(o, "name");
        s.url = address(o, "url");
        s.urlResolved = address(o, "url_resolved");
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
        s.bitrate = int(number(o, "bitrate", 100000));
        s.votes = number(o, "votes", qint64(1) << 40);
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
    const QJsonValue ok = o.value(QLatin1String("ok"));
    if ((ok.isBool() && !ok.toBool()) || (ok.isString() && ok.toString() != QLatin1String("true")))
        return QString();
    for (const char *key : {"url_resolved", "url"}) {
        const QString found = address(o, key);
        if (isWebAddress(found))
            return found;
    }
    return QString();
}

} // namespace plovet
