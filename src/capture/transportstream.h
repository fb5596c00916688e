#pragma once
// Reading an MPEG transport stream (ISO/IEC 13818-1) as HLS segments carry
// it: the program's first audio elementary stream, its PES packets'
// payloads unchanged (AAC as ADTS frames, MPEG audio frames), and the
// timed ID3 metadata stream beside it, in the order the packets complete.
// Pure: bytes in, pieces out.

#include <QByteArray>
#include <QString>
#include <vector>

namespace plovet {

struct TransportPiece {
    enum Kind { Audio, Id3 };
    Kind kind = Audio;
    QByteArray bytes;
};

struct TransportContent {
    enum class Audio { None, Adts, Mpeg, Unsupported };
    Audio audio = Audio::None;
    int streamType = 0; // of the audio stream, as the PMT names it
    std::vector<TransportPiece> pieces;
};

// One segment: it begins with its own PAT and PMT, as HLS requires.
TransportContent ReadTransportStream(QByteArrayView bytes);

inline constexpr qsizetype TransportPacketSize = 188;

} // namespace plovet
