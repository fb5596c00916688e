#pragma once
// What a server's answer holds, decided before any of it is written: audio
// to record, a playlist to follow, or something that is not a stream (a web
// page, a JSON document). Pure functions, bytes in and a kind out.

#include <QByteArray>
#include <QString>

namespace plovet {

enum class BodyKind {
    Undecided, // more bytes are needed
    Audio,
    Playlist,  // .pls, .m3u, .m3u8 (HLS too), .xspf, .asx
    WebPage,
    Other,     // neither audio nor a playlist
};

// Decides from the Content-Type where it names audio, a playlist or a
// document, and from the first bytes where it is missing or generic
// (text/plain, application/octet-stream and the like). `complete`: `start`
// is all there is (the server closed, or enough was read), so the answer is
// never Undecided.
BodyKind ClassifyBody(const QString &contentType, QByteArrayView start, bool complete);

// The bytes looked at before deciding from the content alone.
inline constexpr qsizetype BodySniffSize = 8 * 1024;

// The user's words for a body that is not a stream (no stop at the end).
QString NotAStreamReason(BodyKind kind, const QString &contentType);

} // namespace plovet
