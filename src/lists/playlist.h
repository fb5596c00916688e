#pragma once
// Reading the stream addresses out of .pls and .m3u playlists.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plovet {

enum class PlaylistKind { Pls, M3u };

// A name ending exactly in ".pls" (lower case) is a .pls playlist; every
// other name is read as .m3u.
PlaylistKind playlistKindFor(const QString &fileName);

// The entries of a playlist's text, in file order, duplicates kept. Lines may
// end in CR LF, LF or CR. In a .pls, a line whose first four letters are
// "file" in any case gives the text after its first "=" (the whole line when
// it has none); in an .m3u, a line beginning with "http://" or "https://" in
// any case gives the whole line. Entries are cleaned (CleanOutsideText, up to
// MaxOutsideAddress); nothing is trimmed.
QStringList playlistEntries(const QByteArray &content, PlaylistKind kind);

// The title of each entry playlistEntries() gives, in the same order (empty
// where it has none): a .pls entry's "TitleN=" for its "FileN=", an .m3u
// entry's "#EXTINF:" line before it. Cleaned (CleanOutsideText), trimmed.
QStringList playlistTitles(const QByteArray &content, PlaylistKind kind);

// Larger files are not playlists and are not read into memory.
inline constexpr qint64 MaxPlaylistSize = 8 * 1024 * 1024;

struct PlaylistFile {
    enum Status { Read, Unreadable, TooLarge };
    Status status = Unreadable;
    QStringList entries;
    QStringList titles; // one per entry, empty where it has none
};

// Reads the playlist at `path` (kind decided by the name).
PlaylistFile readPlaylistFile(const QString &path);

} // namespace plovet
