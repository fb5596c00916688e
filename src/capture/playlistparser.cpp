/*
 * Tells the playlist formats apart by the first bytes of a fetched body and reads each into a
 * ParsedPlaylist. ParsePlaylist sends XML to parseXml, [playlist] text to parsePls, text with HLS
 * tags back as Kind::Hls with no entries, and other #-lines or bare addresses to parseM3u. Every
 * format adds entries through addEntry, so each address is resolved against the playlist's own
 * address and kept only when it is an http(s) address with a host.
 */
#include "playlistparser.h"

#include "icytext.h"
#include "outsidetext.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace plovet {

namespace {

QStringList textLines(const QByteArray &body)
{
    QString text = DecodeIcyText(body);
    // A leading byte order mark is removed so the first line is read as the tag it begins with,
    // not as an address.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    // CR LF, a lone CR and a lone LF all end a line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QString cleanTitle(const QString &text)
{
    return CleanOutsideText(text).trimmed();
}

// An entry's address made absolute; empty when it is not http(s).
QString absoluteAddress(const QString &text, const QUrl &base)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl url = base.resolved(QUrl(trimmed));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    // The address is stored fully encoded and cleaned with the address limit.
    return CleanOutsideText(url.toString(QUrl::FullyEncoded), MaxOutsideAddress);
}

void addEntry(ParsedPlaylist &playlist, const QString &address, const QString &title, const QUrl &base)
{
    const QString absolute = absoluteAddress(address, base);
    if (!absolute.isEmpty())
        playlist.entries.append({absolute, cleanTitle(title)});
}

// [playlist] with FileN=, TitleN= in any order.
ParsedPlaylist parsePls(const QStringList &lines, const QUrl &base)
{
    QMap<int, QString> files;
    QMap<int, QString> titles;
    static const QRegularExpression key(QStringLiteral("^(file|title)(\\d+)\\s*=(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = key.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        const int number = m.captured(2).toInt();
        (m.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 ? files : titles)[number] =
            m.captured(3).trimmed();
    }
    ParsedPlaylist playlist;
    playlist.kind = ParsedPlaylist::Kind::Entries;
    // A QMap iterates by number, so File2 comes before File10 whatever their order in the file. A
    // title without a matching file is dropped.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        addEntry(playlist, it.value(), titles.value(it.key()), base);
    return playlist;
}

bool isHls(const QStringList &lines)
{
    for (const QString &line : lines) {
        // Any line beginning with "#EXT-X-" (letter case and position as written) makes the whole
        // text HLS.
        if (line.startsWith(QLatin1String("#EXT-X-")))
            return true;
    }
    return false;
}

// #EXTINF:-1,Title before each address; #PLAYLIST: names the list.
ParsedPlaylist parseM3u(const QStringList &lines, const QUrl &base)
{
    ParsedPlaylist playlist;
    playlist.kind = ParsedPlaylist::Kind::Entries;
    QString title;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            // "#EXTINF:-1,Radio One" gives "Radio One". The title waits for the next address line
            // and is then cleared, so it never names a second entry.
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            title = comma < 0 ? QString() : line.mid(comma + 1);
        } else if (line.startsWith(QLatin1String("#PLAYLIST:"), Qt::CaseInsensitive)) {
            // 10 is the length of "#PLAYLIST:".
            playlist.title = cleanTitle(line.mid(10));
        } else if (!line.startsWith(QLatin1Char('#'))) {
            addEntry(playlist, line, title, base);
            title.clear();
        }
    }
    return playlist;
}

// XSPF: <playlist><title/><trackList><track><location/><title/></track>...
// ASX: <asx><title/><entry><title/><ref href=""/>...</entry>...  Element
// names of ASX are read in any letter case, as its writers use them.
ParsedPlaylist parseXml(const QByteArray &body, const QUrl &base)
{
    ParsedPlaylist playlist;
    QXmlStreamReader xml(body);
    QString root;
    QString entryTitle;
    QStringList entryAddresses;
    int depth = 0;
    // -1 while outside a track or entry; otherwise the depth of the open track or entry element.
    int entryDepth = -1;
    auto endEntry = [&] {
        for (const QString &address : std::as_const(entryAddresses))
            addEntry(playlist, address, entryTitle, base);
        entryAddresses.clear();
        entryTitle.clear();
        entryDepth = -1;
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QString name = xml.name().toString().toLower();
            // The root element decides the format; any other root gives an empty result, which is
            // NotAPlaylist.
            if (depth == 1) {
                root = name;
                if (root != QLatin1String("playlist") && root != QLatin1String("asx"))
                    return {};
                playlist.kind = ParsedPlaylist::Kind::Entries;
                continue;
            }
            if (name == QLatin1String("track") || name == QLatin1String("entry")) {
                entryDepth = depth;
            } else if (name == QLatin1String("title")) {
                // readElementText consumes the element's end tag, so no EndElement token follows
                // and the depth is lowered here by hand.
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                --depth;
                // A title inside an entry names that entry. One directly under the root (depth 1
                // after lowering) names the playlist, and titles anywhere else are ignored.
                if (entryDepth > 0)
                    entryTitle = text;
                else if (depth == 1)
                    playlist.title = cleanTitle(text);
            } else if (name == QLatin1String("location") && entryDepth > 0) {
                entryAddresses.append(xml.readElementText(QXmlStreamReader::SkipChildElements));
                --depth;
            } else if ((name == QLatin1String("ref") || name == QLatin1String("entryref"))) {
                QString href;
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    if (attribute.name().compare(QLatin1String("href"), Qt::CaseInsensitive) == 0)
                        href = attribute.value().toString();
                }
                if (entryDepth > 0)
                    entryAddresses.append(href);
                else
                    addEntry(playlist, href, QString(), base);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Closing the track or entry adds each address it held, all under the entry's title.
            if (depth == entryDepth)
                endEntry();
            --depth;
        }
    }
    // A document that breaks off inside an entry still adds that entry's addresses.
    if (entryDepth > 0)
        endEntry();
    // A document cut short still gives the entries read before the fault.
    return playlist;
}

} // namespace

ParsedPlaylist ParsePlaylist(const QByteArray &body, const QUrl &base)
{
    // Only the first 512 bytes are looked at, lowercased and trimmed, with a UTF-8 byte order mark
    // skipped.
    const QByteArray start = body.left(512).trimmed().toLower();
    const qsizetype bom = start.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const QByteArray head = start.mid(bom).trimmed();
    if (head.startsWith('<'))
        return parseXml(body.mid(body.indexOf('<')), base);
    const QStringList lines = textLines(body);
    if (head.startsWith("[playlist]"))
        return parsePls(lines, base);
    // HLS is checked before M3U because an .m3u8 also starts with "#EXTM3U".
    if (isHls(lines)) {
        ParsedPlaylist playlist;
        playlist.kind = ParsedPlaylist::Kind::Hls;
        return playlist;
    }
    // A body that starts with a bare http(s) address is read as a plain list of addresses.
    if (head.startsWith("#extm3u") || head.startsWith("http://") || head.startsWith("https://")
        || head.startsWith('#'))
        return parseM3u(lines, base);
    return {};
}

} // namespace plovet
