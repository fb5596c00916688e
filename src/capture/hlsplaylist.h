#pragma once
// The two kinds of HLS playlist (RFC 8216): a master playlist names the
// variants of a stream, a media playlist names its segments. Pure functions,
// text in and values out; addresses are made absolute from the playlist's
// own address.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace plovet {

struct HlsVariant {
    QUrl address;
    qint64 bandwidth = 0; // bit/s
    QString codecs;
};

// How a segment is encrypted (EXT-X-KEY).
struct HlsKey {
    QString method = QStringLiteral("NONE"); // NONE, AES-128, SAMPLE-AES, ...
    QUrl address;
    QByteArray iv;                            // 16 bytes when the tag gives one
    QString keyFormat;                        // "identity" when not given
};

struct HlsSegment {
    qint64 sequence = 0;
    QUrl address;
    double duration = 0;
    QString title;     // the EXTINF title, cleaned
    HlsKey key;
    QUrl initSection;  // EXT-X-MAP, for fragmented MP4
    bool discontinuity = false;
};

struct HlsMediaPlaylist {
    double targetDuration = 0;
    qint64 mediaSequence = 0;
    bool ended = false; // EXT-X-ENDLIST
    QList<HlsSegment> segments;
};

struct HlsPlaylist {
    bool isMaster = false;
    QList<HlsVariant> variants; // master
    HlsMediaPlaylist media;     // media
};

// std::nullopt when the text is not an HLS playlist.
std::optional<HlsPlaylist> ParseHlsPlaylist(const QByteArray &text, const QUrl &base);

// The variant to record: the highest bandwidth not above `maxBandwidth`
// (0: no cap); the lowest when every variant is above it. Variants whose
// codecs name video only are passed over while an audio one exists.
std::optional<HlsVariant> ChooseVariant(const QList<HlsVariant> &variants, qint64 maxBandwidth);

} // namespace plovet
