#pragma once
// Reading the directory's JSON answers. Whatever a server sends (bad JSON,
// wrong types, missing fields) gives a result or "no result", never a crash.

#include "station.h"

#include <QByteArray>
#include <optional>

namespace plovet {

// A search answer: an array of station objects. Entries that are no
// objects, that the directory marks broken (lastcheckok 0) or that name no
// web stream address are left out; a field of the wrong type reads as empty.
// Empty when the text is no JSON array.
std::optional<QList<Station>> parseStationList(const QByteArray &json);

// The click answer of /json/url/<uuid>: the stream address it returns, or
// empty when it returns none (or says "ok": false).
QString parseClickAnswer(const QByteArray &json);

} // namespace plovet
