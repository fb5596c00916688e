#pragma once
// Splitting a stream address as typed by the user into host, port and path.

#include <QString>

namespace plovet {

struct StreamAddress {
    QString host;
    quint16 port = 0;
    QString path;
    bool secure = false; // "https://": TLS, 443 unless a port is given
};

// Updates `address` from `text`. Every "http://" is removed (any letter
// case); an address without a path gets "/". A part that cannot be read
// keeps its previous value: a port that is no number or above 65535 keeps
// the old port. An address without ":" means port 80 (443 for "https://").
// A host in brackets is an IPv6 literal: "http://[::1]:8000/live".
void ParseAddress(const QString &text, StreamAddress &address);

} // namespace plovet
