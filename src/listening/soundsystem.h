#pragma once
// What the sound module offers Plovet: playing PCM on the sound server. The
// module ("plovet-sound.so", beside the program) is the only part of Plovet
// that links the sound server's client library (libpulse); the window loads
// it when listening first starts, so that a window nobody listens to maps
// nothing of the sound system.
//
// Plain C++ with Qt's containers: the module and the program are built
// together, by the same compiler, from this header. A change of the
// interface changes SoundSystemVersion, and a module of another version is
// not used.

#include <QtGlobal>
#include <functional>
#include <memory>

namespace plovet {

// One stream of PCM playing on the sound server. The server holds up to
// 1.3 s of it and asks for more in steps of most of a second, so that
// the program is woken a few times a second, not every few milliseconds.
// The server's buffer is also the listener's: it is given the audio there
// is, and silence only where it would otherwise run out.
// Everything happens on the sound system's own thread: the one who made the
// stream never waits for the server, and destroying the stream does not
// either, whatever state the server is in.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    // 0 (silent) to 1 (full), linear. Takes effect at once, not after what
    // the server holds.
    virtual void setVolume(double volume) = 0;
};

class SoundSystem {
public:
    enum class Failure {
        NoServer, // no sound server could be reached
        Refused,  // the server would not play this stream
        Lost,     // the server went away while playing
    };

    // Called on the sound system's thread.
    struct Source {
        // How many bytes of audio can be read now without running dry; 0
        // until the first audio is there (the server is given nothing
        // before it, so that the audio does not wait behind silence).
        std::function<qsizetype()> audioBytes;
        // Fills exactly `size` bytes (whole frames) of signed 16-bit
        // interleaved PCM, silence where there is no audio.
        std::function<void(char *data, qsizetype size)> read;
        // The stream cannot play (any more); called at most once.
        std::function<void(Failure failure)> failed;
    };

    virtual ~SoundSystem() = default;
    // Whether a sound server takes a connection now (one is made and let go
    // again). Waits for the connection only, never for the server to answer
    // on it: a local server's socket answers at once, even when the server
    // itself is stuck; one over the network is given ConnectWaitMs, then
    // taken to be there (play() reports it if it is not).
    virtual bool serverReachable() = 0;
    static constexpr int ConnectWaitMs = 200;
    // Starts playing PCM of this format from `source`. Never null; whatever
    // goes wrong is reported through source.failed, later or at once.
    virtual std::unique_ptr<SoundStream> play(int sampleRate, int channels, double volume, Source source) = 0;
};

constexpr int SoundSystemVersion = 1;

} // namespace plovet

// The module's one entry: its sound system when it was built with this
// `version` of the interface, else null. It lives as long as the process.
extern "C" plovet::SoundSystem *plovetSoundSystem(int version);
#define PLOVET_SOUND_SYSTEM_ENTRY "plovetSoundSystem"
