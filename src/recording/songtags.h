#pragma once
// The ID3v2.4 tag in front of a song file, rendered by TagLib (through
// SongTagsModule). The tag is written before the first audio byte, so the
// file only ever grows: what follows the tag is exactly the audio received,
// and a recording cut short at any moment is still a tagged, playable file.

#include "songtagrenderer.h"

#include <QByteArray>
#include <QString>

namespace plovet {

// Artist and title from a stream title: split at the first " - ", both
// parts trimmed; without " - " the whole text is the title.
void SplitStreamTitle(const QString &streamTitle, QString &artist, QString &title);

// The stream address as it may be stored in a file: without user name and
// password, percent-encoded ASCII (URL frames hold Latin-1 only).
QString AddressForTag(const QString &address);

// The tag with every field that is not empty, texts cleaned
// (CleanOutsideText) in UTF-8, with TagLib's
// padding after the frames so that a tag editor can grow it in place.
// Empty when there is no renderer (SongTagsModule::unavailableReason(),
// logged once): the song file goes without a tag.
QByteArray RenderSongTag(const SongTagFields &fields);

} // namespace plovet
