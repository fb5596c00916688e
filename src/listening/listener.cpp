#include "listener.h"

#include "recorder.h"

namespace plovet {

Listener::Listener(std::unique_ptr<AudioOutput> output, QObject *parent)
    : QObject(parent), m_output(std::move(output))
{
    m_decodeStep.setSingleShot(true);
    m_decodeStep.setInterval(0);
    connect(&m_decodeStep, &QTimer::timeout, this, &Listener::decodePending);
    // The output reports from inside its own signal: act after it returns.
    connect(m_output.get(), &AudioOutput::failed, this, &Listener::fail, Qt::QueuedConnection);
    // A recording stopped by the user emits nothing: looked at when no
    // audio came for WatchMs while listening (each piece taken starts the
    // wait again, so a flowing stream costs no wake-up of its own). A
    // station that plays without a recording keeps it, and so does a
    // reconnection.
    m_watch.setSingleShot(true);
    m_watch.setInterval(WatchMs);
    connect(&m_watch, &QTimer::timeout, this, [this] {
        if (m_recorder && !m_recorder->isStreaming())
            stop();
        else if (m_listening)
            m_watch.start();
    });
}

Listener::~Listener()
{
    m_output->stop();
}

void Listener::follow(Recorder &recorder)
{
    if (m_recorder == &recorder)
        return;
    // Another recording is shown: what was heard was the last one's.
    if (m_recorder) {
        disconnect(m_recorder, nullptr, this, nullptr);
        stop();
    }
    m_recorder = &recorder;
    setContentType(recorder.station().contentType);
    connect(&recorder, &Recorder::audioTaken, this, &Listener::take, Qt::DirectConnection);
    connect(&recorder, &Recorder::stationChanged, this,
            [this] { setContentType(m_recorder ? m_recorder->station().contentType : QString()); });
    // A recording that could not start on a playing station leaves it
    // playing.
    auto stopWhenNothingStreams = [this] {
        if (!m_recorder || !m_recorder->isStreaming())
            stop();
    };
    connect(&recorder, &Recorder::stopped, this, stopWhenNothingStreams, Qt::QueuedConnection);
    connect(&recorder, &Recorder::playingStopped, this, stopWhenNothingStreams, Qt::QueuedConnection);
}

const Recorder *Listener::followed() const
{
    return m_recorder.data();
}

void Listener::setContentType(const QString &contentType)
{
    if (contentType == m_contentType)
        return;
    m_contentType = contentType;
    m_ogg = StreamDecoder::codecFor(contentType) == StreamDecoder::Codec::Ogg;
    m_oggHeaders.clear();
}

void Listener::take(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    if (m_ogg)
        m_oggHeaders.take(data, size);
    if (!m_listening)
        return;
    if (m_pending.size() + size > MaxPendingBytes) {
        // The decoder is that far behind: the listener loses the oldest
        // bytes, the parser finds the next frame.
        const qsizetype drop = std::min(m_pending.size(), m_pending.size() + size - MaxPendingBytes);
        m_pending.remove(0, drop);
        m_bytesDropped += drop;
        if (size > MaxPendingBytes) {
            m_bytesDropped += size - MaxPendingBytes;
            data += size - MaxPendingBytes;
            size = MaxPendingBytes;
        }
    }
    m_pending.append(data, size);
    if (!m_decodeStep.isActive())
        m_decodeStep.start();
    m_watch.start();
}

QString Listener::start()
{
    if (m_listening)
        return QString();
    const QString reason = m_output->unavailableReason();
    if (!reason.isEmpty())
        return reason;
    m_listening = true;
    m_outputStarted = false;
    // An Ogg stream's audio decodes only after its header pages.
    m_pending = m_ogg ? m_oggHeaders.headers() : QByteArray();
    m_queue.clear();
    m_watch.start();
    emit listeningChanged(true);
    return QString();
}

void Listener::stop()
{
    if (!m_listening)
        return;
    m_listening = false;
    m_decodeStep.stop();
    m_watch.stop();
    m_output->stop();
    m_queue.close();
    m_queue.clear();
    m_decoder.reset();
    m_pending = QByteArray();
    m_decoding = QByteArray();
    m_pcm = QByteArray();
    m_outputStarted = false;
    emit listeningChanged(false);
}

void Listener::fail(const QString &reason)
{
    if (!m_listening)
        return;
    stop();
    emit failed(reason);
}

void Listener::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    m_output->setVolume(m_volume);
}

void Listener::decodePending()
{
    if (!m_listening || m_pending.isEmpty())
        return;
    if (!m_decoder) {
        const auto codec = StreamDecoder::codecFor(m_contentType);
        if (!codec) {
            fail(tr("Plovet cannot play streams of the type %1").arg(m_contentType));
            return;
        }
        m_decoder = std::make_unique<StreamDecoder>(*codec);
        if (!m_decoder->errorString().isEmpty()) {
            fail(m_decoder->errorString());
            return;
        }
    }
    // The two buffers take turns and keep their memory: a second of PCM
    // is larger than what the allocator keeps in the heap, and a fresh one
    // every time costs more than the copying.
    std::swap(m_pending, m_decoding);
    m_pending.resize(0);
    m_bytesDecoded += m_decoding.size();
    m_pcm.resize(0);
    m_decoder->decode(m_decoding.constData(), m_decoding.size(), m_pcm);
    if (m_pcm.isEmpty())
        return;
    if (!m_outputStarted) {
        // The first PCM fixes the output's format.
        m_queue.setFormat(m_decoder->sampleRate(), m_decoder->channels());
        m_queue.open(QIODevice::ReadOnly);
        m_output->setVolume(m_volume);
        const QString reason = m_output->start(m_decoder->sampleRate(), m_decoder->channels(), &m_queue);
        if (!reason.isEmpty()) {
            fail(reason);
            return;
        }
        m_outputStarted = true;
    }
    m_queue.append(m_pcm);
}

} // namespace plovet
