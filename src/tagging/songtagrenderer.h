#pragma once
// What renders the ID3v2.4 tag in front of a song file. The renderer that
// TagLib does it with lies in the tags module ("plovet-tags.so", beside the
// window), loaded when the first song file is tagged, or is linked into a
// program that does little else (plovet-record).
//
// Plain C++ with Qt's types: the module and the programs are built
// together, by the same compiler, from this header. A change of the
// interface changes SongTagRendererVersion, and a module of another version
// is not used.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace plovet {

struct SongTagFields {
    QString artist;
    QString title;
    QString album;      // the station's name
    QString genre;      // the station's genre
    QDateTime recorded;
    QString stationUrl; // the stream address, written as the WOAS frame
};

class SongTagRenderer {
public:
    virtual ~SongTagRenderer() = default;
    // The tag with a frame for every field that is not blank, texts as
    // given in UTF-8, the address in Latin-1, and padding after the frames
    // so that a tag editor can grow it in place.
    virtual QByteArray render(const SongTagFields &fields) const = 0;
};

inline constexpr int SongTagRendererVersion = 1;

} // namespace plovet

// The module's entry point: const plovet::SongTagRenderer *plovetSongTags(int version),
// null when the version is not the module's.
#define PLOVET_SONG_TAGS_ENTRY "plovetSongTags"
