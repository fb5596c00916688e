#pragma once
// One station of the community station directory, as far as Plovet uses it,
// and the question asked of the directory.

#include <QList>
#include <QString>
#include <QUrlQuery>

namespace plovet {

struct Station {
    QString uuid; // stationuuid: names the station in the click call
    QString name;
    QString url;         // the address the station registered
    QString urlResolved; // the stream behind it, playlists followed
    QString homepage;
    QString favicon;
    QString tags; // comma-separated, as the directory gives them
    QString country;
    QString countryCode;
    QString codec;
    int bitrate = 0; // kbit/s, 0 when unknown
    qint64 votes = 0;

    // The address to record: the resolved stream where the directory knows it.
    QString streamAddress() const { return urlResolved.isEmpty() ? url : urlResolved; }
};

// What the user asked for; empty texts and a zero bit rate filter nothing.
struct StationQuery {
    QString name;
    QString tag;
    QString countryCode;
    QString codec;
    int bitrateMin = 0;
    int offset = 0;
    int limit = 100;

    // The search form: sorted by votes, best first, broken stations left out.
    QUrlQuery toForm() const;
    bool operator==(const StationQuery &) const = default;
};

} // namespace plovet
