#pragma once
// Frame headers of MPEG audio (layers I-III, MPEG 1, 2 and 2.5) and of ADTS
// AAC: enough to find where a frame starts and to read its bit rate. A
// header counts only when the next header stands where its length says, so
// that random bytes that look like a sync word are not taken for a frame.

#include <QByteArrayView>
#include <optional>

namespace plovet {

struct AudioFrameHeader {
    enum Kind { Mpeg, Adts };
    Kind kind = Mpeg;
    int bitRate = 0;    // kbit/s; for ADTS worked out from the frame length
    int sampleRate = 0; // Hz
    int length = 0;     // bytes of the whole frame, header included
    int format = 0;     // version, layer and sample rate: equal within a stream
};

// The header at the start of `bytes` (4 bytes for MPEG, 7 for ADTS), or
// std::nullopt when it is none or `bytes` is too short.
std::optional<AudioFrameHeader> ParseAudioFrameHeader(QByteArrayView bytes);

// Bytes after a title change within which a frame start is looked for.
constexpr qsizetype MaxFrameCutSearch = 8192;

// Where to cut audio that follows a title change: the offset of the first
// frame header that begins within the first MaxFrameCutSearch bytes and is
// confirmed by the next header. 0 (cut where the title came) when there is
// none. std::nullopt while `bytes` is too short to tell; with `final` true
// (no more bytes will come) there is always an answer.
std::optional<qsizetype> FrameAlignedCut(QByteArrayView bytes, bool final = false);

// Whether `bytes` begins as MPEG audio or ADTS AAC: a frame header within
// the first MaxFrameCutSearch bytes that the next header confirms.
enum class FrameCheck { Confirmed, Failed, NeedMore };
FrameCheck FramesConfirmAudio(QByteArrayView bytes);

// The average bit rate in kbit/s over the first frames of `bytes` (up to 32
// chained frames, at least 3), or std::nullopt when no such chain is found.
std::optional<int> AverageFrameBitRate(QByteArrayView bytes);

} // namespace plovet
