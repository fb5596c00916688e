/*
 * Reads the parts of an ID3v2 tag that name a song: how long the tag at the start of a buffer is,
 * and the artist and title held in its text frames. Id3SongTitle first gets the tag's length from
 * Id3TagLength and never reads past it or past the buffer. It then walks the frames one after
 * another and hands the TPE1 and TIT2 bodies to textFrame, which decodes them by their encoding
 * byte.
 */
#include "id3frames.h"

#include "outsidetext.h"

#include <QStringDecoder>

namespace plovet {

namespace {

// A sync-safe integer keeps 7 bits per byte, e.g. 00 00 02 01 gives (2 << 7) | 1 = 257.
quint32 syncSafe(const unsigned char *b)
{
    return (quint32(b[0] & 0x7f) << 21) | (quint32(b[1] & 0x7f) << 14) | (quint32(b[2] & 0x7f) << 7) | (b[3] & 0x7f);
}

quint32 bigEndian(const unsigned char *b)
{
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
}

// A text frame's value: an encoding byte, then the text (the first of
// several values separated by NUL).
QString textFrame(QByteArrayView body)
{
    if (body.isEmpty())
        return QString();
    const int encoding = static_cast<unsigned char>(body[0]);
    const QByteArrayView text = body.sliced(1);
    QString value;
    // Encoding 0 is Latin-1, 1 is UTF-16 with a byte order mark, 2 is UTF-16 big-endian; 3 and any
    // other byte are read as UTF-8.
    switch (encoding) {
    case 0:
        value = QString::fromLatin1(text.data(), text.size());
        break;
    case 1:
        value = QStringDecoder(QStringDecoder::Utf16)(text);
        break;
    case 2:
        value = QStringDecoder(QStringDecoder::Utf16BE)(text);
        break;
    default:
        value = QString::fromUtf8(text.data(), text.size());
        break;
    }
    // Only the first of several NUL-separated values is kept.
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return CleanOutsideText(value).trimmed();
}

} // namespace

qsizetype Id3TagLength(QByteArrayView bytes)
{
    if (bytes.size() < 10 || !bytes.startsWith("ID3"))
        return 0;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    // A version above 4, or a size byte with its top bit set (not sync-safe), means the bytes are
    // not a tag.
    if (b[3] > 4 || (b[6] | b[7] | b[8] | b[9]) & 0x80)
        return 0;
    // Flag 0x10 adds a 10-byte footer after the frames; the size field counts neither header nor
    // footer.
    const bool footer = b[5] & 0x10;
    return 10 + qsizetype(syncSafe(b + 6)) + (footer ? 10 : 0);
}

QString Id3SongTitle(QByteArrayView tag)
{
    // The length is clamped to the buffer, so a tag cut short is read only as far as its bytes go.
    const qsizetype length = std::min(Id3TagLength(tag), tag.size());
    if (length < 10)
        return QString();
    const auto *b = reinterpret_cast<const unsigned char *>(tag.data());
    const int version = b[3];
    if (version < 3 || (b[5] & 0x80))
        return QString(); // ID3v2.2 and unsynchronised tags are not used for titles
    qsizetype at = 10;
    // A v2.4 extended header size counts its own 4 size bytes and is sync-safe; a v2.3 one is
    // plain big-endian and leaves them out, hence the added 4.
    if (b[5] & 0x40 && length >= 14) // extended header
        at += version == 4 ? syncSafe(b + 10) : bigEndian(b + 10) + 4;
    QString title;
    QString artist;
    const qsizetype end = length - ((b[5] & 0x10) ? 10 : 0);
    while (at + 10 <= end) {
        const QByteArrayView id = tag.sliced(at, 4);
        // A zero byte where a frame ID would be starts the padding: no frames follow.
        if (id[0] == '\0')
            break;
        const qsizetype size = version == 4 ? syncSafe(b + at + 4) : bigEndian(b + at + 4);
        // A frame that runs past the end of the tag ends the walk; the frames read before it still
        // count.
        if (size < 0 || at + 10 + size > end)
            break;
        const QByteArrayView body = tag.sliced(at + 10, size);
        if (id == "TIT2")
            title = textFrame(body);
        else if (id == "TPE1")
            artist = textFrame(body);
        at += 10 + size;
    }
    if (title.isEmpty())
        return QString();
    // E.g. TPE1 "Artist" and TIT2 "Song" give "Artist - Song"; a title without an artist is
    // returned alone.
    return artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title;
}

} // namespace plovet
