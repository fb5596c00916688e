#pragma once
// Reading the directory's JSON answers. Whatever a server sends (bad JSON,
// wrong types, missing fields) gives a result or "no result", never a crash.

#include "station.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace plovet {

// A search answer: an array of station objects. Entries that are no
// objects, that the directory marks broken (lastcheckok 0) or that name no
// web stream address are left out; a field of the wrong type reads as empty.
// Addresses are taken as the directory stores them: a character that a
// strict parser refuses (a '|', a space) does not drop the station.
// `entries` receives the length of the array as sent, usable or not.
// Empty when the text is no JSON array.
std::optional<QList<Station>> parseStationList(const QByteArray &json, int *entries = nullptr);

// The click answer of /json/url/<uuid>: the stream address it returns, or
// empty when it returns none (or says "ok": false, the station's last check
// failed).
QString parseClickAnswer(const QByteArray &json);

// /json/codecs ({"name", "stationcount"}) and /json/countries ({"name",
// "iso_3166_1", "stationcount"}); entries without a name (or, for a
// country, without a two-letter code) are left out.
std::optional<QList<DirectoryCount>> parseCodecList(const QByteArray &json);
std::optional<QList<DirectoryCount>> parseCountryList(const QByteArray &json);

// /json/servers: the host names of the directory's servers ({"ip", "name"}),
// only names that are host names of the directory's own domain.
std::optional<QStringList> parseServerList(const QByteArray &json);
bool isDirectoryHostName(const QString &host);

// http or https with a host, read tolerantly.
bool isWebAddress(const QString &address);

} // namespace plovet
