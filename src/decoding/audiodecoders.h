#pragma once
// What the decoder module offers Plovet: turning compressed audio into PCM.
// The module ("plovet-decoders.so", beside the program) is the only part of
// Plovet that links FFmpeg and libmpg123; the programs load it the first
// time something is decoded (a song change to cut, listening), so that a
// window or a console recorder that decodes nothing maps no codec library,
// and plovet-record installs without them.
//
// Plain C++ with Qt's containers: the module and the programs are built
// together, by the same compiler, from this header. A change of the
// interface changes AudioDecodersVersion, and a module of another version
// is not used.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace plovet {

// Decodes whole frames handed over one at a time into mono samples, for
// looking at the audio rather than playing it: at a reduced rate where the
// decoder can make that cheaply (MP3: a half or a quarter of the stream's).
class FrameDecoder {
public:
    virtual ~FrameDecoder() = default;
    // Appends the samples of one whole frame (MPEG audio or ADTS, header
    // included) to `mono`; returns how many, 0 when the frame did not decode.
    virtual int decode(const char *frame, int size, std::vector<float> &mono) = 0;
    // The rate of the samples appended: the stream's rate / reduction().
    virtual int reduction() const = 0;
};

// Magnitude spectra of blocks of a fixed size (a power of two).
class Spectrum {
public:
    virtual ~Spectrum() = default;
    virtual int size() const = 0;
    // `in`: size() samples (overwritten); `magnitudes`: size() / 2 + 1 values.
    virtual void magnitudes(float *in, float *magnitudes) = 0;
};

// Turns a stream's bytes, handed over in pieces of any size, into signed
// 16-bit interleaved PCM at the rate and channel count of the first frame
// decoded (at most two channels); later frames of another rate or layout
// are converted to it. Damaged or foreign bytes are skipped until the next
// frame.
class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;
    // Empty when the decoder could be made; else why not (a sentence without a stop).
    virtual QString errorString() const = 0;
    virtual void decode(const char *data, qsizetype size, QByteArray &pcm) = 0;
    // Known from the first frame decoded (0 before).
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    virtual qint64 framesSkipped() const = 0;
};

class AudioDecoders {
public:
    // MPEG audio (layers I to III) and AAC in ADTS frames: what a station
    // sends as frames of its own. Ogg: Vorbis or Opus in an Ogg stream.
    enum class Codec { Mpeg, Aac, Ogg };

    virtual ~AudioDecoders() = default;
    // For frames of this codec (Mpeg or Aac) at this stream rate; null when
    // there is none.
    virtual std::unique_ptr<FrameDecoder> frameDecoder(Codec codec, int sampleRate) = 0;
    virtual std::unique_ptr<Spectrum> spectrum(int size) = 0;
    // Never null: a decoder that cannot work says why in errorString().
    virtual std::unique_ptr<PcmDecoder> pcmDecoder(Codec codec) = 0;
};

constexpr int AudioDecodersVersion = 1;

} // namespace plovet

// The module's one entry: its decoders when it was built with this
// `version` of the interface, else null. They live as long as the process.
extern "C" plovet::AudioDecoders *plovetAudioDecoders(int version);
#define PLOVET_AUDIO_DECODERS_ENTRY "plovetAudioDecoders"
