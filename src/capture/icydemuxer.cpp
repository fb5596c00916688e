#include "icydemuxer.h"

#include "icytext.h"

#include <algorithm>
#include <utility>

namespace plovet {

namespace {
constexpr QByteArrayView HeaderEnd("\r\n\r\n");
constexpr QByteArrayView NoStreamAnswer("ICY 404");
constexpr QByteArrayView TitleKey("StreamTitle");
constexpr qsizetype MaxBlockSize = 16 * 255;
} // namespace

void IcyDemuxer::reset()
{
    ++m_generation;
    m_phase = Phase::Header;
    m_metaInterval = 0;
    m_audioLeft = 0;
    m_blockSize = 0;
    m_pending.clear();
    m_searchFrom = 0;
    m_resyncDrop = 0;
    // The rest of an arrival being separated belongs to the old connection
    // and is dropped: finish() must not hand it on.
    m_data = nullptr;
    m_size = m_pos = 0;
}

void IcyDemuxer::setMetaInterval(qint32 interval)
{
    m_metaInterval = interval;
}

void IcyDemuxer::feed(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    if (m_phase == Phase::Header && m_pending.isEmpty()
        && QByteArrayView(data, size).indexOf(NoStreamAnswer) >= 0) {
        m_listener.noStreamReceived();
        return;
    }

    // A callback may start a new connection whose bytes are fed while this
    // call waits on the stack; keep this arrival's cursor apart from theirs.
    const auto saved = std::make_tuple(m_data, m_size, m_pos);
    const quint64 generation = m_generation;
    m_data = data;
    m_size = size;
    m_pos = 0;
    while (m_pos < m_size && generation == m_generation)
        step();
    std::tie(m_data, m_size, m_pos) = saved;
}

void IcyDemuxer::step()
{
    switch (m_phase) {
    case Phase::Header:
        takeHeader();
        break;
    case Phase::Audio: {
        const qsizetype n = static_cast<qsizetype>(std::min<qint64>(m_audioLeft, m_size - m_pos));
        const char *audio = m_data + m_pos;
        m_pos += n;
        m_audioLeft -= n;
        if (m_audioLeft == 0)
            m_phase = Phase::LengthByte;
        handAudio(audio, n);
        break;
    }
    case Phase::LengthByte: {
        m_blockSize = 16 * static_cast<unsigned char>(m_data[m_pos]);
        ++m_pos;
        if (m_blockSize == 0) {
            startAudioSegment();
        } else {
            m_pending.clear();
            m_phase = Phase::Block;
        }
        break;
    }
    case Phase::Block:
        takeBlock();
        break;
    case Phase::Resync:
        takeResync();
        break;
    case Phase::AudioOnly: {
        const char *audio = m_data + m_pos;
        const qsizetype n = m_size - m_pos;
        m_pos = m_size;
        handAudio(audio, n);
        break;
    }
    }
}

void IcyDemuxer::handAudio(const char *data, qsizetype size)
{
    if (size > 0)
        m_listener.audioReceived(data, size);
}

void IcyDemuxer::takeHeader()
{
    const qsizetype before = m_pending.size();
    const qsizetype room = MaxHeaderSize + HeaderEnd.size() - before;
    const qsizetype take = std::min(room, m_size - m_pos);
    m_pending.append(m_data + m_pos, take);

    const qsizetype end = QByteArrayView(m_pending).indexOf(HeaderEnd, m_searchFrom);
    if (end >= 0) {
        const qsizetype headerSize = end + HeaderEnd.size();
        m_pos += headerSize - before;
        const QByteArray header = m_pending.left(headerSize);
        m_pending.clear();
        m_searchFrom = 0;
        m_metaInterval = 0; // a response without "icy-metaint:" has no metadata
        m_phase = Phase::AudioOnly;
        const quint64 generation = m_generation;
        if (!m_finishing)
            m_listener.headerReceived(header);
        if (generation == m_generation)
            startAudioSegment();
        return;
    }

    m_pos += take;
    if (m_pending.size() > MaxHeaderSize) {
        // No header after 64 KiB: a stream without one. Everything is audio.
        m_phase = Phase::AudioOnly;
        const QByteArray audio = std::exchange(m_pending, QByteArray());
        m_searchFrom = 0;
        handAudio(audio.constData(), audio.size());
        return;
    }
    m_searchFrom = std::max<qsizetype>(0, m_pending.size() - (HeaderEnd.size() - 1));
}

void IcyDemuxer::startAudioSegment()
{
    if (m_metaInterval > 0) {
        m_phase = Phase::Audio;
        m_audioLeft = m_metaInterval;
    } else {
        m_phase = Phase::AudioOnly;
    }
}

void IcyDemuxer::takeBlock()
{
    const qsizetype take = std::min(m_blockSize - m_pending.size(), m_size - m_pos);
    m_pending.append(m_data + m_pos, take);
    m_pos += take;
    if (m_pending.size() == m_blockSize)
        blockComplete();
}

void IcyDemuxer::blockComplete()
{
    const QByteArray block = std::exchange(m_pending, QByteArray());
    // A block that starts with the title key stands exactly where a block
    // belongs: take it, whatever characters the title holds.
    if (!HasInvalidCharacters(block) || block.startsWith(TitleKey)) {
        startAudioSegment();
        if (!m_finishing)
            m_listener.metadataReceived(block);
        return;
    }
    // The stream looks out of step. Keep the length byte and the block and
    // realign on the next "StreamTitle".
    m_pending.reserve(1 + block.size());
    m_pending.append(static_cast<char>(m_blockSize / 16));
    m_pending.append(block);
    m_resyncDrop = m_pending.size();
    m_searchFrom = 1;
    m_phase = Phase::Resync;
}

void IcyDemuxer::takeResync()
{
    const qsizetype before = m_pending.size();
    m_pending.append(m_data + m_pos, m_size - m_pos);
    m_pos = m_size;

    const qsizetype found = QByteArrayView(m_pending).indexOf(TitleKey, m_searchFrom);
    if (found >= 1) {
        // The byte before the key is the found block's length byte; the
        // bytes between the damaged block and it are taken as audio.
        const qsizetype lengthByte = found - 1;
        const QByteArray pending = std::exchange(m_pending, QByteArray());
        const qsizetype audioStart = std::min(m_resyncDrop, lengthByte);
        m_resyncDrop = 0;
        m_searchFrom = 0;
        m_phase = Phase::LengthByte;
        const quint64 generation = m_generation;
        handAudio(pending.constData() + audioStart, lengthByte - audioStart);
        if (generation != m_generation)
            return;
        // Go on with the rest as an aligned stream, in the same arrival.
        const auto saved = std::make_tuple(m_data, m_size, m_pos);
        m_data = pending.constData() + lengthByte;
        m_size = pending.size() - lengthByte;
        m_pos = 0;
        while (m_pos < m_size && generation == m_generation)
            step();
        if (generation == m_generation)
            std::tie(m_data, m_size, m_pos) = saved;
        return;
    }

    // Nothing found yet. Keep memory flat: beyond one interval and a block,
    // hand the older bytes on as audio and keep a tail for a split key.
    const qsizetype limit = std::max<qsizetype>(m_metaInterval, 0) + 1 + MaxBlockSize + 64 * 1024;
    if (m_pending.size() > limit) {
        const qsizetype keep = TitleKey.size();
        const qsizetype cut = m_pending.size() - keep;
        const QByteArray older = m_pending.left(cut);
        m_pending.remove(0, cut);
        const qsizetype audioStart = std::min(m_resyncDrop, cut);
        m_resyncDrop = std::max<qsizetype>(0, m_resyncDrop - cut);
        m_searchFrom = 1;
        handAudio(older.constData() + audioStart, cut - audioStart);
        return;
    }
    m_searchFrom = std::max<qsizetype>(1, before - (TitleKey.size() - 1));
}

void IcyDemuxer::finish()
{
    // Separate the rest of an arrival that a callback interrupted, then
    // whatever waits in `m_pending`; metadata is dropped, audio handed on.
    m_finishing = true;
    const quint64 generation = ++m_generation;
    while (m_data && m_pos < m_size && generation == m_generation)
        step();
    if (generation == m_generation) {
        const QByteArray pending = std::exchange(m_pending, QByteArray());
        if (m_phase == Phase::Header)
            handAudio(pending.constData(), pending.size());
        else if (m_phase == Phase::Resync)
            handAudio(pending.constData() + m_resyncDrop, pending.size() - m_resyncDrop);
    }
    m_data = nullptr;
    m_size = m_pos = 0;
    m_finishing = false;
    reset();
}

} // namespace plovet
