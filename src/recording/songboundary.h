#pragma once
// Where one song ends and the next begins, found in the audio held around a
// title change. A station's title arrives at the listener's next metadata
// point after the song changed, so the change lies between the previous
// point and the block. That stretch is decoded (the decoder module's frame
// decoders: MPEG audio at a quarter of its rate, mixed to mono; ADTS AAC)
// and the cut is placed at the end of a silence (short
// time energy 30 dB below the level of the window's loudest fifth) where there is one, else at
// the strongest change of the spectrum (spectral flux over 20 ms frames),
// else at the previous metadata point. The cut is always a frame start;
// for MP3, a frame that borrows no bits from the one before
// (main_data_begin 0) is taken when one starts within 50 ms, so that the
// next file does not begin with a decoder warning. The audio more than
// 0.15 s after the block is decoded only where a silence may be: where
// nothing before it is 30 dB below its loudest (nor near silence), there
// is none.

#include "audioformat.h"

#include <QByteArrayView>
#include <optional>

namespace plovet {

class SongBoundary {
public:
    enum class Found { Silence, SpectralChange, MetadataPoint };
    struct Cut {
        qsizetype offset = 0; // a frame start in the audio given
        Found found = Found::MetadataPoint;
    };

    // Frames that decode around a change of song: the analysis is skipped
    // when fewer decode.
    static constexpr double MinDecodedShare = 0.5;
    // The most a cut moves to reach a frame without borrowed bits.
    static constexpr double CleanFrameReach = 0.05;
    // The loudness of a window: the energy this share of its 20 ms frames
    // stays under.
    static constexpr double LoudShare = 0.8;

    // `audio` holds the stretch around a title change with some audio on
    // either side (the loudness and the decoder's start need them); the cut
    // is looked for from `earliest` to `latest` (byte offsets in `audio`);
    // `metadataPoint` is where the search gives up. std::nullopt when the
    // audio does not decode (not MPEG or AAC, or not audio at all): the
    // caller then cuts where the title came. Also std::nullopt when the
    // decoder module is not installed (DecoderModule).
    static std::optional<Cut> find(QByteArrayView audio, AudioFormat format, qsizetype earliest,
                                   qsizetype metadataPoint, qsizetype latest);
};

} // namespace plovet
