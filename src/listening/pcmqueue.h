#pragma once
// The PCM waiting for the sound device, read by it as a sequential device.
// It never makes the device wait: a read is always answered in full, with
// silence where no audio is there, so that an output never stops and
// starts again. The audio starts once StartBufferMs are queued, more than
// MaxBufferMs behind is dropped (listening stays near "now"), and where the
// queue runs dry (a reconnection) the last milliseconds are faded out and
// the audio after the gap faded in, so a gap makes no click. Reads may come
// from the sound system's thread: every member takes the lock.

#include <QByteArray>
#include <QIODevice>
#include <QMutex>

namespace plovet {

class PcmQueue : public QIODevice {
    Q_OBJECT
public:
    // The socket hands the stream over up to a second at a time, and the
    // sound server takes the audio in steps of up to 0.8 s: what both keep
    // back must be queued before the audio starts, still short of 2 s
    // behind "now".
    static constexpr int StartBufferMs = 1900;
    static constexpr int MaxBufferMs = 2000;
    static constexpr int FadeMs = 15;

    explicit PcmQueue(QObject *parent = nullptr);

    // Signed 16-bit interleaved PCM of this rate and channel count; clears
    // what is queued.
    void setFormat(int sampleRate, int channels);
    void append(const QByteArray &pcm);
    void clear();

    qint64 queuedBytes() const;
    // Audio bytes handed to the device so far (silence not counted).
    qint64 audioBytesRead() const;
    qint64 silenceBytesRead() const;
    // Times the audio ran dry after it had started.
    int gaps() const;
    // Audio bytes dropped: more than MaxBufferMs waiting, or the few left
    // over where the queue ran dry.
    qint64 droppedBytes() const;
    bool isPlayingAudio() const;
    // Audio bytes a read can take now without running dry (0 while waiting
    // for StartBufferMs): what a device holding a buffer of its own is given
    // before any silence.
    qint64 playableBytes() const;

    // Always unbuffered: QIODevice's read-ahead would take silence before
    // the audio comes and hold it in front of the audio.
    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 msToBytes(int ms) const { return qint64(m_sampleRate) * ms / 1000 * m_bytesPerFrame; }
    qsizetype queuedLocked() const { return m_data.size() - m_readAt; }
    void take(char *out, qsizetype size);
    void fade(char *pcm, qsizetype size, bool in) const;

    mutable QMutex m_lock;
    QByteArray m_data;
    qsizetype m_readAt = 0;
    int m_sampleRate = 44100;
    int m_bytesPerFrame = 4;
    bool m_dry = true;          // waiting for StartBufferMs before audio (again)
    bool m_fadeInNext = false;  // the next audio read starts after silence
    qint64 m_audioRead = 0;
    qint64 m_silenceRead = 0;
    qint64 m_dropped = 0;
    int m_gaps = 0;
};

} // namespace plovet
