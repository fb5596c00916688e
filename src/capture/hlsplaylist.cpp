/*
 * Turns the bytes of an HLS playlist into an HlsPlaylist, and picks the variant to record.
 * ParseHlsPlaylist reads the text line by line and holds the tags that belong to the next URI
 * line: a pending variant, or a segment's EXTINF and discontinuity. It also holds the current key
 * and initialisation section, which carry on to every later segment, and attaches all of these
 * when the URI comes. attributes() splits tag attribute lists, hexBytes() reads IVs and resolve()
 * makes URIs absolute. ChooseVariant works on the parsed variants alone.
 */
#include "hlsplaylist.h"

#include "icytext.h"
#include "outsidetext.h"

#include <QHash>

namespace plovet {

namespace {

// The attribute list of a tag: NAME=value,NAME="quoted, value",...
QHash<QString, QString> attributes(QStringView text)
{
    QHash<QString, QString> result;
    qsizetype i = 0;
    // `BANDWIDTH=128000,CODECS="mp4a.40.2,avc1"` gives BANDWIDTH → 128000 and CODECS →
    // mp4a.40.2,avc1; any text after the last '=' that forms no pair is dropped.
    while (i < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            break;
        // Names are upper-cased so lookups match however the tag spells them; a repeated name
        // keeps its last value.
        const QString name = text.sliced(i, equals - i).trimmed().toString().toUpper();
        qsizetype j = equals + 1;
        QString value;
        // A quoted value runs to the next quote and may hold commas, then the scan skips past the
        // comma after the closing quote; with no closing quote the value runs to the end.
        if (j < text.size() && text[j] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), j + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            value = text.sliced(j + 1, end - j - 1).toString();
            j = close < 0 ? text.size() : close + 1;
            const qsizetype comma = text.indexOf(QLatin1Char(','), j);
            j = comma < 0 ? text.size() : comma + 1;
        } else {
            const qsizetype comma = text.indexOf(QLatin1Char(','), j);
            const qsizetype end = comma < 0 ? text.size() : comma;
            value = text.sliced(j, end - j).trimmed().toString();
            j = comma < 0 ? text.size() : comma + 1;
        }
        result.insert(name, value);
        i = j;
    }
    return result;
}

QByteArray hexBytes(const QString &text)
{
    // An IV is 16 bytes: a shorter hex value gets zero bytes in front (0x1F becomes fifteen zeros
    // then 0x1F), and a longer one gives an empty array.
    QString hex = text.trimmed();
    if (hex.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex = hex.mid(2);
    QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.size() > 16)
        return QByteArray();
    return QByteArray(16 - bytes.size(), '\0') + bytes;
}

QUrl resolve(const QUrl &base, const QString &text)
{
    // A relative URI is taken from the playlist's address; an absolute one stands as it is.
    return base.resolved(QUrl(text.trimmed()));
}

} // namespace

std::optional<HlsPlaylist> ParseHlsPlaylist(const QByteArray &bytes, const QUrl &base)
{
    QString text = DecodeIcyText(bytes);
    // CRLF becomes LF so that splitting on LF works for both kinds of line ending.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    HlsPlaylist playlist;
    // Set by STREAM-INF, TARGETDURATION, MEDIA-SEQUENCE and any EXT-X- tag not caught by an
    // earlier branch; without one, the text is not taken as a playlist.
    bool hlsTags = false;
    // Key and map persist from segment to segment until the next EXT-X-KEY or EXT-X-MAP replaces
    // them.
    HlsKey key;
    QUrl initSection;
    std::optional<HlsVariant> pendingVariant;
    HlsSegment pending;
    bool pendingInfo = false;
    // Taken from EXT-X-MEDIA-SEQUENCE when the first segment URI comes, so the tag counts anywhere
    // before it: MEDIA-SEQUENCE:100 and three segments give 100, 101, 102.
    qint64 sequence = -1;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
            hlsTags = true;
            playlist.isMaster = true;
            // Each offset skips the tag name and its colon, 18 characters here.
            const auto a = attributes(QStringView(line).sliced(18));
            HlsVariant variant;
            variant.bandwidth = a.value(QStringLiteral("BANDWIDTH")).toLongLong();
            variant.codecs = a.value(QStringLiteral("CODECS"));
            pendingVariant = variant;
        } else if (line.startsWith(QLatin1String("#EXT-X-TARGETDURATION:"))) {
            hlsTags = true;
            playlist.media.targetDuration = line.mid(22).toDouble();
        } else if (line.startsWith(QLatin1String("#EXT-X-MEDIA-SEQUENCE:"))) {
            hlsTags = true;
            playlist.media.mediaSequence = line.mid(22).toLongLong();
        } else if (line.startsWith(QLatin1String("#EXT-X-ENDLIST"))) {
            playlist.media.ended = true;
        } else if (line.startsWith(QLatin1String("#EXT-X-DISCONTINUITY"))
                   && !line.startsWith(QLatin1String("#EXT-X-DISCONTINUITY-SEQUENCE"))) {
            // Marks only the next segment; DISCONTINUITY-SEQUENCE shares the prefix and is left to
            // the general EXT-X- branch.
            pending.discontinuity = true;
        } else if (line.startsWith(QLatin1String("#EXT-X-KEY:"))) {
            const auto a = attributes(QStringView(line).sliced(11));
            // Reset first, so no attribute of an earlier key tag carries into this one.
            key = HlsKey();
            key.method = a.value(QStringLiteral("METHOD"), QStringLiteral("NONE")).toUpper();
            if (a.contains(QStringLiteral("URI")))
                key.address = resolve(base, a.value(QStringLiteral("URI")));
            if (a.contains(QStringLiteral("IV")))
                key.iv = hexBytes(a.value(QStringLiteral("IV")));
            key.keyFormat = a.value(QStringLiteral("KEYFORMAT"), QStringLiteral("identity"));
        } else if (line.startsWith(QLatin1String("#EXT-X-MAP:"))) {
            const auto a = attributes(QStringView(line).sliced(11));
            initSection = resolve(base, a.value(QStringLiteral("URI")));
        } else if (line.startsWith(QLatin1String("#EXTINF:"))) {
            const QString value = line.mid(8);
            const qsizetype comma = value.indexOf(QLatin1Char(','));
            // `#EXTINF:9.97,Song` gives 9.97 and "Song"; a duration that is not a number gives 0,
            // and no comma gives an empty title.
            pending.duration = (comma < 0 ? value : value.left(comma)).toDouble();
            pending.title = comma < 0 ? QString() : CleanOutsideText(value.mid(comma + 1)).trimmed();
            pendingInfo = true;
        } else if (line.startsWith(QLatin1String("#EXT-X-"))) {
            hlsTags = true;
        } else if (!line.startsWith(QLatin1Char('#'))) {
            // A URI belongs to the STREAM-INF before it, else to the EXTINF before it; a URI with
            // neither is skipped.
            if (pendingVariant) {
                pendingVariant->address = resolve(base, line);
                playlist.variants.append(*pendingVariant);
                pendingVariant.reset();
            } else if (pendingInfo) {
                if (sequence < 0)
                    sequence = playlist.media.mediaSequence;
                pending.sequence = sequence++;
                pending.address = resolve(base, line);
                pending.key = key;
                pending.initSection = initSection;
                playlist.media.segments.append(pending);
                pending = HlsSegment();
                pendingInfo = false;
            }
        }
    }
    if (!hlsTags)
        return std::nullopt;
    return playlist;
}

std::optional<HlsVariant> ChooseVariant(const QList<HlsVariant> &variants, qint64 maxBandwidth)
{
    // Video-only means CODECS is given and names none of these audio codecs; a variant without
    // CODECS stays a candidate.
    auto videoOnly = [](const HlsVariant &v) {
        const QString codecs = v.codecs.toLower();
        return !codecs.isEmpty() && !codecs.contains(QLatin1String("mp4a")) && !codecs.contains(QLatin1String("mp3"))
            && !codecs.contains(QLatin1String("ac-3")) && !codecs.contains(QLatin1String("ec-3"))
            && !codecs.contains(QLatin1String("opus"));
    };
    QList<HlsVariant> candidates;
    for (const HlsVariant &v : variants) {
        if (!videoOnly(v))
            candidates.append(v);
    }
    // When every variant is video-only, all of them are weighed rather than none.
    if (candidates.isEmpty())
        candidates = variants;
    std::optional<HlsVariant> best;
    std::optional<HlsVariant> lowest;
    // Bandwidths 64000, 128000 and 256000 with a cap of 150000 give 128000; with a cap of 32000
    // none fits and the lowest, 64000, is returned. On equal bandwidths the first one wins, and an
    // empty list gives nullopt.
    for (const HlsVariant &v : candidates) {
        if (!lowest || v.bandwidth < lowest->bandwidth)
            lowest = v;
        if (maxBandwidth > 0 && v.bandwidth > maxBandwidth)
            continue;
        if (!best || v.bandwidth > best->bandwidth)
            best = v;
    }
    return best ? best : lowest;
}

} // namespace plovet
