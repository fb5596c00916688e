#pragma once
// Reading the ICY protocol's text: the request, response header lines and
// metadata blocks. Pure functions, bytes in and values out.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plovet {

// The request sent after connecting: seven CR LF ended lines in one piece.
QByteArray BuildIcyRequest(const QString &path, const QString &host);

// Header and metadata text: UTF-8 where it is valid UTF-8, otherwise
// 8-bit Latin-1, so titles show the characters the station meant.
QString DecodeIcyText(QByteArrayView bytes);

// A recognised line of a response header or of a metadata block with lines.
struct IcyLine {
    enum Kind { Url, BitRate, Name, Genre, MetaInterval };
    Kind kind;
    QString text;      // cleaned, trimmed value for Url, Name and Genre
    qint32 number = 0; // value for BitRate and MetaInterval
};

// Reads the recognised lines of `text`, first to last. The names are read
// in any letter case and must begin the line. A text that splits into fewer than
// three pieces at CR LF gives nothing; a line whose number cannot be read is
// passed over (the value keeps what it was).
std::vector<IcyLine> ParseIcyLines(QByteArrayView text);

// The song titles of a metadata block without line breaks: the value of
// every "streamtitle" key (any letter case, not trimmed). The block is read
// as key='value'; pairs whose values may hold "'", ";" and "=": a quoted
// value ends at the first "';" that is followed by another key= or by the
// end (zero padding ignored); without one, at the last "'". Titles are
// cleaned (CleanOutsideText); blanks at both ends are trimmed.
QStringList StreamTitlesIn(QByteArrayView block);

// The bit rate in kbit/s of an "ice-audio-info:" value ("bitrate=128;...").
std::optional<qint32> BitRateFromAudioInfo(const QString &audioInfo);

// True when the text holds a byte that is neither 0, 10 nor 13 and lies
// outside 32..122: such a block suggests the stream is out of step.
bool HasInvalidCharacters(QByteArrayView text);

// The song titles the recording has seen: the current one and the one
// before it. `apply` is the title-change rule: false when `title` equals
// either of them, otherwise it shifts the titles and returns true.
struct SongTitles {
    QString current = QStringLiteral("[Unknown]");
    QString previous = QStringLiteral("[No Previous Song]");
    bool apply(const QString &title);
};

// A whole number in [min, max]; decimal numbers are rounded half to even,
// as a BASIC conversion does. std::nullopt for anything else.
std::optional<qint32> ToInteger(const QString &text, qint64 min, qint64 max);

// The status of a response: "HTTP/1.x 200 OK" or "ICY 200 OK" in its first
// line, its text cleaned (CleanOutsideText). std::nullopt when the first
// line is neither.
struct ResponseStatus {
    int code = 0;
    QString text;
};
std::optional<ResponseStatus> ParseStatusLine(QByteArrayView header);

// The value of a header field, name in any letter case, cleaned
// (CleanOutsideText, up to MaxOutsideAddress) and trimmed; a null string when
// the header has no such line.
QString HeaderField(QByteArrayView header, QByteArrayView name);

} // namespace plovet
