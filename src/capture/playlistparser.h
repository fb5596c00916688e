#pragma once
// Reading the playlists stations publish instead of their stream: .pls,
// .m3u, .xspf and .asx give a list of addresses to try in order; an .m3u8
// with HLS tags is an HLS stream (a master playlist naming variants, or a
// media playlist naming segments) and is handed to the HLS reader whole.
// Pure functions, bytes in and values out.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace plovet {

struct PlaylistEntry {
    QString address; // absolute, http or https
    QString title;   // cleaned; may be empty
};

struct ParsedPlaylist {
    enum class Kind { NotAPlaylist, Entries, Hls };
    Kind kind = Kind::NotAPlaylist;
    QList<PlaylistEntry> entries; // Kind::Entries, in file order
    QString title;                // the playlist's own title, where it has one
};

// Reads a playlist fetched from `base` (relative addresses are taken from
// there). Entries that are not http or https addresses are left out.
ParsedPlaylist ParsePlaylist(const QByteArray &body, const QUrl &base);

// The most a playlist fetched from a server may hold.
inline constexpr qsizetype MaxFetchedPlaylistSize = 1024 * 1024;
// How deep playlists naming playlists are followed.
inline constexpr int MaxPlaylistDepth = 3;

} // namespace plovet
