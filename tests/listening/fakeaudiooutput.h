#pragma once
// An audio output for tests: it pulls PCM from the source the way a sound
// device does (every few milliseconds, on the event loop) and keeps what
// it read. `pull` chooses how much: everything the queue can give without
// running dry (a device keeping up), or nothing (a device that stalls).

#include "audiooutput.h"
#include "pcmqueue.h"

#include <QIODevice>
#include <QTimer>

namespace plovet::test {

class FakeAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    enum class Pull { KeepUp, Never };

    explicit FakeAudioOutput(Pull pull = Pull::KeepUp, QString unavailable = QString(),
                             QString startFailure = QString())
        : m_pull(pull), m_unavailable(std::move(unavailable)), m_startFailure(std::move(startFailure))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &FakeAudioOutput::pullNow);
    }

    QString unavailableReason() override { return m_unavailable; }
    QString start(int rate, int channelCount, QIODevice *source) override
    {
        ++starts;
        if (!m_startFailure.isEmpty())
            return m_startFailure;
        sampleRate = rate;
        channels = channelCount;
        m_source = qobject_cast<PcmQueue *>(source);
        m_timer.start();
        return QString();
    }
    void stop() override
    {
        m_timer.stop();
        m_source = nullptr;
    }
    void setVolume(double v) override { volume = v; }

    int starts = 0;
    int sampleRate = 0;
    int channels = 0;
    double volume = -1;
    QByteArray played; // audio read once the queue played audio

private:
    void pullNow()
    {
        if (!m_source || m_pull == Pull::Never || !m_source->isPlayingAudio())
            return;
        // All but the fade's length, so that the queue never runs dry.
        const qint64 fadeBytes = qint64(sampleRate) * PcmQueue::FadeMs / 1000 * 2 * channels;
        const qint64 want = m_source->queuedBytes() - fadeBytes;
        if (want > 0)
            played += m_source->read(want);
    }

    Pull m_pull;
    QString m_unavailable;
    QString m_startFailure;
    QTimer m_timer;
    PcmQueue *m_source = nullptr;
};

} // namespace plovet::test
