/*
 * Plays a pulled QIODevice through a QAudioSink on the default output device as signed 16-bit
 * samples. start() first replaces any earlier sink, and stop() disconnects and destroys it.
 * m_volume is kept so that a volume set while no sink exists applies to the next one.
 */
#include "qtaudiooutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace plovet {

QtAudioOutput::QtAudioOutput(QObject *parent) : AudioOutput(parent) {}

QtAudioOutput::~QtAudioOutput()
{
    stop();
}

QString QtAudioOutput::unavailableReason()
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return tr("No sound device was found");
    return QString();
}

QString QtAudioOutput::start(int sampleRate, int channels, QIODevice *source)
{
    // The old sink is stopped before the new one is made, so its signal cannot report a failure
    // for this start.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return tr("No sound device was found");
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return tr("The sound device cannot play %1 Hz with %2 channels").arg(sampleRate).arg(channels);
    m_sink = std::make_unique<QAudioSink>(device, format);
    // A fifth of a second in the device: the queue in front of it holds the rest.
    m_sink->setBufferSize(format.bytesForDuration(200000));
    m_sink->setVolume(float(m_volume));
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Only a stop caused by an error other than an underrun is reported as a failure.
        if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError
            && m_sink->error() != QAudio::UnderrunError)
            emit failed(tr("The sound device stopped playing"));
    });
    m_sink->start(source);
    // On an open error the sink is dropped at once, so a later stop() does nothing.
    if (m_sink->error() == QAudio::OpenError) {
        m_sink.reset();
        return tr("The sound device could not be opened");
    }
    return QString();
}

void QtAudioOutput::stop()
{
    if (!m_sink)
        return;
    // Disconnecting first keeps the stop below from emitting failed().
    m_sink->disconnect(this);
    m_sink->stop();
    m_sink.reset();
}

void QtAudioOutput::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_sink)
        m_sink->setVolume(float(m_volume));
}

} // namespace plovet
