#pragma once
// The sound device: the sound server, through the sound module
// (plovet-sound.so), which is loaded the first time play is pressed, so that
// a window nobody listens to maps nothing of the sound system. The server
// holds up to 1.3 s of PCM and takes it in steps of most of a second,
// read from the source on the module's thread; this side only hands over
// what the module reports, on the event loop.

#include "audiooutput.h"

#include <memory>

namespace plovet {

class SoundStream;

class SoundOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit SoundOutput(QObject *parent = nullptr);
    ~SoundOutput() override;

    // Whether the sound module is there and a sound server takes a
    // connection (without waiting for the server to answer on it). What
    // goes wrong later, start() finds out without waiting, and failed()
    // tells.
    QString unavailableReason() override;
    QString start(int sampleRate, int channels, QIODevice *source) override;
    void stop() override;
    void setVolume(double volume) override;

private:
    std::unique_ptr<SoundStream> m_stream;
    double m_volume = 1.0;
    // Counts the streams started, so that a failure reported by one that
    // was stopped since is not taken for the next one's.
    quint64 m_streamNumber = 0;
};

} // namespace plovet
