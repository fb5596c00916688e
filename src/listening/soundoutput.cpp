#include "soundoutput.h"

#include "pcmqueue.h"
#include "soundmodule.h"

#include <QIODevice>
#include <QMetaObject>
#include <algorithm>

namespace plovet {

SoundOutput::SoundOutput(QObject *parent) : AudioOutput(parent) {}

SoundOutput::~SoundOutput()
{
    stop();
}

QString SoundOutput::unavailableReason()
{
    SoundSystem *system = SoundModule::system();
    if (!system)
        return SoundModule::unavailableReason();
    if (!system->serverReachable())
        return tr("No sound device was found");
    return QString();
}

QString SoundOutput::start(int sampleRate, int channels, QIODevice *source)
{
    stop();
    SoundSystem *system = SoundModule::system();
    if (!system)
        return SoundModule::unavailableReason();
    const quint64 number = ++m_streamNumber;
    // Called on the module's thread. The queue takes its lock; a source of
    // another kind is read as if it always had audio.
    const auto *queue = qobject_cast<const PcmQueue *>(source);
    SoundSystem::Source feed;
    feed.audioBytes = [queue, source]() -> qsizetype {
        return queue ? qsizetype(queue->playableBytes()) : qsizetype(source->bytesAvailable());
    };
    feed.read = [source](char *data, qsizetype size) {
        qsizetype done = 0;
        while (done < size) {
            const qint64 got = source->read(data + done, size - done);
            if (got <= 0)
                break;
            done += qsizetype(got);
        }
        std::fill(data + done, data + size, char(0));
    };
    feed.failed = [this, number](SoundSystem::Failure failure) {
        // Reported on the event loop: the stream may be stopped (and this
        // output gone) before it gets there; then nothing is reported.
        QMetaObject::invokeMethod(
            this,
            [this, number, failure] {
                if (number != m_streamNumber || !m_stream)
                    return;
                stop();
                switch (failure) {
                case SoundSystem::Failure::NoServer:
                    emit failed(tr("No sound device was found"));
                    break;
                case SoundSystem::Failure::Refused:
                    emit failed(tr("The sound device could not be opened"));
                    break;
                case SoundSystem::Failure::Lost:
                    emit failed(tr("The sound device stopped playing"));
                    break;
                }
            },
            Qt::QueuedConnection);
    };
    m_stream = system->play(sampleRate, channels, m_volume, std::move(feed));
    return QString();
}

void SoundOutput::stop()
{
    // Waits for nothing: the module's thread ends from wherever it is.
    m_stream.reset();
}

void SoundOutput::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_stream)
        m_stream->setVolume(m_volume);
}

} // namespace plovet
