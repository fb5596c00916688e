#pragma once
// One station of the community station directory, as far as Plovet uses it,
// and the question asked of the directory.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace plovet {

struct Station {
    QString uuid; // stationuuid: names the station in the click call
    QString name;
    QString url;         // the address the station registered
    QString urlResolved; // the stream behind it, playlists followed; empty until checked
    QString homepage;
    QString favicon;
    QString tags; // comma-separated, as the directory gives them
    QString country;
    QString countryCode;
    QString codec;
    int bitrate = 0; // kbit/s, 0 when unknown
    qint64 votes = 0;
    qint64 clicks = 0; // clickcount: how often it was played lately
    bool hls = false;  // HTTP Live Streaming: the address is a playlist of pieces

    // The directory's address of the stream: the resolved one where the
    // directory has checked the station, else the registered one (which is
    // often a .pls or .m3u playlist).
    QString streamAddress() const { return urlResolved.isEmpty() ? url : urlResolved; }
};

// What the user asked for; empty texts and a zero bit rate filter nothing.
struct StationQuery {
    enum class Order { Votes, Clicks };

    QString name;
    QString tag;
    QString countryCode;
    QString codec;
    int bitrateMin = 0;
    Order order = Order::Votes;
    int offset = 0;
    int limit = 100;

    // The search parameters in order: best first (by votes or by clicks),
    // broken stations left out.
    QList<QPair<QString, QString>> parameters() const;
    // The body of the search request (application/x-www-form-urlencoded):
    // every byte but letters, digits and "-._~" percent-encoded, so that a
    // '+' arrives as a '+' and not as the space a form decoder makes of it.
    QByteArray formBody() const;
    bool operator==(const StationQuery &) const = default;
};

// A codec or a country of the directory with its number of stations.
struct DirectoryCount {
    QString name; // the codec, or the country's name
    QString code; // the country's ISO 3166-1 code; empty for a codec
    qint64 stations = 0;
    bool operator==(const DirectoryCount &) const = default;
};

} // namespace plovet
