#pragma once
// What kind of audio a stream carries, as its response's Content-Type says,
// and what follows from it for the files: the extension and whether the file
// can begin with an ID3v2 tag.

#include <QString>

namespace plovet {

enum class AudioFormat { Mpeg, Aac, Ogg, Opus, Mp4 };

// The format named by a Content-Type value. Parameters ("; charset=...")
// and letter case do not matter; a missing or unknown type is MPEG, the
// format nearly every ICY station sends.
AudioFormat AudioFormatFromContentType(const QString &contentType);

// The file name extension without its dot: "mp3", "aac", "ogg", "opus",
// "m4a" (fragmented MP4 from HLS).
QString FileExtension(AudioFormat format);

// Players and music libraries skip an ID3v2 tag in front of MPEG audio and
// ADTS AAC; an Ogg or MP4 file must begin with its own page or box, so it
// gets none.
bool TakesId3Tag(AudioFormat format);

} // namespace plovet
