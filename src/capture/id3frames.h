#pragma once
// The little of ID3v2 that HLS stations use to name their songs: the size of
// a tag at the start of a segment, and the title its text frames give.

#include <QByteArrayView>
#include <QString>

namespace plovet {

// The length of the ID3v2 tag at the start of `bytes` (header, frames and
// footer); 0 when `bytes` does not begin with one.
qsizetype Id3TagLength(QByteArrayView bytes);

// "Artist - Title" from TPE1 and TIT2 (the title alone without an artist),
// cleaned; empty when the tag names no title.
QString Id3SongTitle(QByteArrayView tag);

} // namespace plovet
