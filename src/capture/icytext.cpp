/*
 * Helpers for the ICY/HTTP side of capture. They build the request that asks for interleaved
 * metadata and decode header and metadata bytes as UTF-8, falling back to Latin-1. They also parse
 * the status line, single fields, icy- lines, stream titles and bit rates out of those bytes.
 * ParseIcyLines and StreamTitlesIn feed their values through ToInteger or CleanOutsideText, and
 * SongTitles::apply keeps the last two titles to tell a change from a repeat.
 */
#include "icytext.h"

#include "outsidetext.h"

#include <QStringDecoder>
#include <cmath>

namespace plovet {

QByteArray BuildIcyRequest(const QString &path, const QString &host)
{
    QByteArray request;
    // Path and host go out as UTF-8 unchanged; "Icy-MetaData: 1" asks the server to interleave
    // metadata blocks into the audio.
    request += "GET " + path.toUtf8() + " HTTP/1.0\r\n";
    request += "Host: " + host.toUtf8() + "\r\n";
    request += "User-Agent: WinampMPEG/2.7\r\n";
    request += "Accept: */*\r\n";
    request += "Icy-MetaData: 1\r\n";
    request += "Connection: Close\r\n";
    request += "\r\n";
    return request;
}

QString DecodeIcyText(QByteArrayView bytes)
{
    // Stateless, so each call decodes its bytes alone. One invalid sequence makes the whole text
    // reread as Latin-1, which maps every byte to a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), bytes.size());
}

std::optional<qint32> ToInteger(const QString &text, qint64 min, qint64 max)
{
    // Whole numbers, and decimal ones rounded half to even, as a BASIC
    // conversion does; "128,128" and words are no numbers.
    const QString t = text.trimmed();
    bool ok = false;
    // Integers are tried first ("128" gives 128); otherwise nearbyint rounds under the default
    // mode, so "127.5" and "128.5" both give 128. The 4e18 bound keeps the cast within qint64.
    qint64 whole = t.toLongLong(&ok);
    if (!ok) {
        if (t.contains(QLatin1Char(',')))
            return std::nullopt;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 4e18)
            return std::nullopt;
        whole = static_cast<qint64>(std::nearbyint(d));
    }
    // Out of range is no number, e.g. an "icy-br" of 40000 against the 32767 maximum.
    if (whole < min || whole > max)
        return std::nullopt;
    return static_cast<qint32>(whole);
}

std::vector<IcyLine> ParseIcyLines(QByteArrayView text)
{
    std::vector<IcyLine> lines;
    const QList<QByteArray> pieces = QByteArray(text.data(), text.size()).split('\n');
    // Split at CR LF: a piece counts only when the "\n" was preceded by "\r".
    QList<QByteArray> byCrLf;
    QByteArray current;
    // Rejoins pieces whose "\n" had no "\r" before it, restoring the "\n": "a\nb\r\nc" gives
    // "a\nb" and "c".
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        current += pieces[i];
        if (i + 1 < pieces.size()) {
            if (current.endsWith('\r')) {
                current.chop(1);
                byCrLf.append(current);
                current.clear();
            } else {
                current += '\n';
            }
        }
    }
    byCrLf.append(current);
    // A header ending in CR LF CR LF always yields at least three pieces (status line, empty,
    // empty), so fewer means no complete header and nothing is returned.
    if (byCrLf.size() < 3)
        return lines;

    struct Name { const char *prefix; IcyLine::Kind kind; };
    static const Name names[] = {
        {"icy-url:", IcyLine::Url},     {"icy-br:", IcyLine::BitRate},
        {"icy-name:", IcyLine::Name},   {"icy-genre:", IcyLine::Genre},
        {"icy-metaint:", IcyLine::MetaInterval},
    };
    for (const QByteArray &piece : byCrLf) {
        for (const Name &name : names) {
            // The prefix matches as written or after lowercasing the whole line. A numeric value
            // that does not convert ends the loop, so that line yields no IcyLine.
            if (!piece.startsWith(name.prefix) && !piece.toLower().startsWith(name.prefix))
                continue;
            const QString value = DecodeIcyText(QByteArrayView(piece).sliced(qstrlen(name.prefix)));
            IcyLine line{name.kind, QString(), 0};
            if (name.kind == IcyLine::BitRate) {
                const auto n = ToInteger(value, -32768, 32767);
                if (!n)
                    break;
                line.number = *n;
            } else if (name.kind == IcyLine::MetaInterval) {
                const auto n = ToInteger(value, INT32_MIN, INT32_MAX);
                if (!n)
                    break;
                line.number = *n;
            } else {
                line.text = CleanOutsideText(value, name.kind == IcyLine::Url ? MaxOutsideAddress : MaxOutsideText)
                                .trimmed();
            }
            lines.push_back(line);
            // At most one IcyLine per header line.
            break;
        }
    }
    return lines;
}

namespace {

// A key of a metadata pair: a run of letters, digits, "_" or "-" and "=".
qsizetype keyLength(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == u'_' || text[i] == u'-'))
        ++i;
    // The run's length only when it is non-empty and directly followed by "="; "StreamUrl='x'"
    // from 0 gives 9.
    return i > from && i < text.size() && text[i] == u'=' ? i - from : 0;
}

// Where a quoted value that starts at `from` ends: the first "';" followed
// by another pair or by the end; without one, the last "'" (or the end).
// Values may hold "'", ";" and "=" themselves.
qsizetype quotedValueEnd(QStringView text, qsizetype from)
{
    // In "StreamTitle='A';b';StreamUrl=..." the first "';" is followed by "b'" (no key), so the
    // value runs on to the second "';", which is followed by a key.
    for (qsizetype i = text.indexOf(u"';", from); i >= 0; i = text.indexOf(u"';", i + 1)) {
        const qsizetype next = i + 2;
        if (next >= text.size() || keyLength(text, next) > 0)
            return i;
    }
    const qsizetype last = text.lastIndexOf(u'\'');
    return last >= from ? last : text.size();
}

QString cleanTitle(QStringView title)
{
    return CleanOutsideText(title).trimmed();
}

} // namespace

QStringList StreamTitlesIn(QByteArrayView block)
{
    QStringList titles;
    QString text = DecodeIcyText(block);
    // The decoded text ends at its first NUL, whichever decoding was used.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero); // the block's zero padding
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(u'=', pos);
        if (equals < 0)
            break;
        const QString key = text.mid(pos, equals - pos);
        qsizetype valueStart = equals + 1;
        qsizetype valueEnd;
        qsizetype next;
        if (valueStart < text.size() && text[valueStart] == u'\'') {
            ++valueStart;
            valueEnd = quotedValueEnd(text, valueStart);
            // When no "';" ended the value, `next` lies past the text and the loop stops.
            next = valueEnd + 2; // past "';"
        } else {
            valueEnd = text.indexOf(u';', valueStart);
            if (valueEnd < 0)
                valueEnd = text.size();
            next = valueEnd + 1;
        }
        // Keys are compared case-insensitively but not trimmed, so a blank before "StreamTitle"
        // makes no match.
        if (key.compare(QLatin1String("streamtitle"), Qt::CaseInsensitive) == 0)
            titles.append(cleanTitle(QStringView(text).sliced(valueStart, valueEnd - valueStart)));
        pos = next;
    }
    return titles;
}

std::optional<ResponseStatus> ParseStatusLine(QByteArrayView header)
{
    qsizetype end = header.indexOf('\n');
    QByteArray line = (end < 0 ? header : header.first(end)).toByteArray().trimmed();
    QByteArray rest;
    // "HTTP/1.x" plus one more character is 8 bytes. In "ICY 200 OK" the rest is "200 OK", giving
    // code 200 and reason "OK".
    if (line.startsWith("HTTP/1."))
        rest = line.mid(8);
    else if (line.startsWith("ICY"))
        rest = line.mid(3);
    else
        return std::nullopt;
    rest = rest.trimmed();
    const qsizetype space = rest.indexOf(' ');
    bool ok = false;
    const int code = (space < 0 ? rest : rest.left(space)).toInt(&ok);
    if (!ok || code < 100 || code > 999)
        return std::nullopt;
    return ResponseStatus{code, space < 0 ? QString() : CleanOutsideText(DecodeIcyText(rest.mid(space + 1))).trimmed()};
}

QString HeaderField(QByteArrayView header, QByteArrayView name)
{
    const QList<QByteArray> lines = header.toByteArray().split('\n');
    // Starts at 1 to skip the status line; the first line whose trimmed name matches wins.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return CleanOutsideText(DecodeIcyText(line.mid(colon + 1)), MaxOutsideAddress).trimmed();
    }
    return QString();
}

std::optional<qint32> BitRateFromAudioInfo(const QString &audioInfo)
{
    // "channels=2;bitrate=128" gives 128. A bitrate value outside 1 to 32767 is skipped and the
    // search goes on.
    for (const QString &pair : audioInfo.split(QLatin1Char(';'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0 || pair.left(equals).trimmed().compare(QLatin1String("bitrate"), Qt::CaseInsensitive) != 0)
            continue;
        const auto n = ToInteger(pair.mid(equals + 1), 1, 32767);
        if (n)
            return n;
    }
    return std::nullopt;
}

bool HasInvalidCharacters(QByteArrayView text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // NUL, LF and CR are allowed. Any other byte below a blank or above 'z' counts as invalid,
        // including "{", "~" and every non-ASCII byte.
        if (b == 0 || b == 10 || b == 13)
            continue;
        if (b < 32 || b > 122)
            return true;
    }
    return false;
}

bool SongTitles::apply(const QString &title)
{
    // A title equal to the current or the previous one is no change, so two titles alternating
    // report nothing after both are known.
    if (title == current || title == previous)
        return false;
    previous = current;
    current = title;
    // "[Unknown]" is not kept as the previous title; the new title takes its place.
    if (previous == QLatin1String("[Unknown]"))
        previous = title;
    return true;
}

} // namespace plovet
