#pragma once
// Where decoded PCM is played: the sound device (QtAudioOutput) or, in
// tests, a double. The output pulls signed 16-bit interleaved PCM from the
// source device it is given; it never pushes back on the one filling it.

#include <QObject>
#include <QString>

class QIODevice;

namespace plovet {

class AudioOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioOutput() override = default;

    // Why nothing can be played now (no sound device); empty when it can.
    virtual QString unavailableReason() = 0;
    // Starts reading PCM of this format from `source`. Empty on success,
    // else the reason (a sentence without a stop).
    virtual QString start(int sampleRate, int channels, QIODevice *source) = 0;
    virtual void stop() = 0;
    // 0 (silent) to 1 (full), linear.
    virtual void setVolume(double volume) = 0;

signals:
    // The output stopped by itself (the device went away).
    void failed(const QString &reason);
};

} // namespace plovet
