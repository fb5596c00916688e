/*
 * Queued PCM lives in one byte array with a read offset: append() adds at the end, and readData()
 * takes from m_readAt, padding with silence, both under m_lock. m_dry holds audio back until
 * StartBufferMs is queued; append() sets m_fadeInNext when audio starts or a burst is skipped, and
 * the next read ramps that audio in. A read that finds less than its size plus FadeMs plays what
 * is left with a fade-out, discards the rest, goes dry again and counts a gap.
 */
#include "pcmqueue.h"

#include <QMutexLocker>
#include <cstring>

namespace plovet {

PcmQueue::PcmQueue(QObject *parent) : QIODevice(parent) {}

void PcmQueue::setFormat(int sampleRate, int channels)
{
    QMutexLocker locker(&m_lock);
    // Both are clamped to at least 1, so msToBytes() and the frame divisions never see zero; a
    // frame is 2 bytes per channel because samples are 16-bit.
    m_sampleRate = std::max(1, sampleRate);
    m_bytesPerFrame = 2 * std::max(1, channels);
    m_data.clear();
    m_readAt = 0;
    m_dry = true;
}

void PcmQueue::clear()
{
    QMutexLocker locker(&m_lock);
    m_data.clear();
    m_readAt = 0;
    m_dry = true;
    m_fadeInNext = false;
}

void PcmQueue::append(const QByteArray &pcm)
{
    QMutexLocker locker(&m_lock);
    // The array is compacted only once half of it has been read, so the removal copy runs at most
    // once per half consumed rather than on every append.
    if (m_readAt > 0 && m_readAt >= m_data.size() / 2) {
        m_data.remove(0, m_readAt);
        m_readAt = 0;
    }
    m_data.append(pcm);
    const qint64 max = msToBytes(MaxBufferMs);
    if (queuedLocked() > max) {
        // Too far behind "now" (a burst): keep the newest StartBufferMs.
        qsizetype drop = queuedLocked() - msToBytes(StartBufferMs);
        drop -= drop % m_bytesPerFrame;
        m_readAt += drop;
        m_dropped += drop;
        m_fadeInNext = true;
    }
    // A dry queue starts playing again only once StartBufferMs is queued, with its first frames
    // faded in.
    if (m_dry && queuedLocked() >= msToBytes(StartBufferMs)) {
        m_dry = false;
        m_fadeInNext = true;
    }
}

qint64 PcmQueue::queuedBytes() const
{
    QMutexLocker locker(&m_lock);
    return queuedLocked();
}

qint64 PcmQueue::audioBytesRead() const
{
    QMutexLocker locker(&m_lock);
    return m_audioRead;
}

qint64 PcmQueue::silenceBytesRead() const
{
    QMutexLocker locker(&m_lock);
    return m_silenceRead;
}

int PcmQueue::gaps() const
{
    QMutexLocker locker(&m_lock);
    return m_gaps;
}

qint64 PcmQueue::droppedBytes() const
{
    QMutexLocker locker(&m_lock);
    return m_dropped;
}

bool PcmQueue::isPlayingAudio() const
{
    QMutexLocker locker(&m_lock);
    return !m_dry;
}

qint64 PcmQueue::playableBytes() const
{
    QMutexLocker locker(&m_lock);
    if (m_dry)
        return 0;
    // FadeMs is held back so that a read of this size still takes the full branch of readData(),
    // which needs size plus FadeMs queued.
    const qint64 playable = queuedLocked() - msToBytes(FadeMs);
    return std::max<qint64>(0, playable - playable % m_bytesPerFrame);
}

qint64 PcmQueue::bytesAvailable() const
{
    // Silence is always there to read.
    QMutexLocker locker(&m_lock);
    // At least MaxBufferMs worth is reported even when nothing is queued, because readData() fills
    // any shortfall with silence.
    return std::max<qint64>(queuedLocked(), msToBytes(MaxBufferMs)) + QIODevice::bytesAvailable();
}

void PcmQueue::take(char *out, qsizetype size)
{
    // The caller holds the lock and passes at most queuedLocked() bytes.
    std::memcpy(out, m_data.constData() + m_readAt, size);
    m_readAt += size;
    m_audioRead += size;
}

// A linear ramp over the frames given (the whole piece).
void PcmQueue::fade(char *pcm, qsizetype size, bool in) const
{
    const int channels = m_bytesPerFrame / 2;
    const qsizetype frames = size / m_bytesPerFrame;
    if (frames <= 0)
        return;
    auto *samples = reinterpret_cast<qint16 *>(pcm);
    for (qsizetype f = 0; f < frames; ++f) {
        // For 4 frames, fading in gives the gains 0, 0.25, 0.5, 0.75, and fading out gives 0.75,
        // 0.5, 0.25, 0.
        const double gain = in ? double(f) / frames : double(frames - 1 - f) / frames;
        for (int c = 0; c < channels; ++c) {
            qint16 &s = samples[f * channels + c];
            s = static_cast<qint16>(s * gain);
        }
    }
}

qint64 PcmQueue::readData(char *data, qint64 maxSize)
{
    QMutexLocker locker(&m_lock);
    // Only whole frames are served: maxSize 4099 with 4-byte frames gives 4096.
    const qsizetype size = static_cast<qsizetype>(maxSize - maxSize % m_bytesPerFrame);
    if (size <= 0)
        return 0;
    qsizetype done = 0;
    if (!m_dry) {
        const qsizetype fadeBytes = static_cast<qsizetype>(msToBytes(FadeMs));
        if (queuedLocked() >= size + fadeBytes) {
            take(data, size);
            done = size;
            if (m_fadeInNext)
                fade(data, std::min(size, fadeBytes), true);
        } else {
            // Running dry: what fits goes out, its end faded, then silence
            // until the queue holds StartBufferMs again. The few
            // milliseconds left over would start the next sound in the
            // middle of this one's fade: they go.
            done = std::min(queuedLocked(), size);
            take(data, done);
            if (m_fadeInNext)
                fade(data, std::min(done, fadeBytes), true);
            const qsizetype tail = std::min(done, fadeBytes);
            fade(data + done - tail, tail, false);
            // What is left after the faded tail is counted as dropped.
            m_dropped += queuedLocked();
            m_readAt = m_data.size();
            m_dry = true;
            ++m_gaps;
        }
        m_fadeInNext = false;
    }
    if (done < size) {
        std::memset(data + done, 0, size - done);
        m_silenceRead += size - done;
    }
    // The full size is always returned, even when all of it is silence.
    return size;
}

} // namespace plovet
