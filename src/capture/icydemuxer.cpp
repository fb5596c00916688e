#include "icydemuxer.h"

#include "icytext.h"

#include <algorithm>
#include <utility>

namespace plovet {

namespace {
constexpr QByteArrayView HeaderEnd("\r\n\r\n");
constexpr QByteArrayView NoStreamAnswer("ICY 404");
constexpr QByteArrayView TitleKey("StreamTitle");

// Text that reads as metadata: no control characters, text up to the
// zero padding that ends with "'", ";" or a line break, and either plain
// printable text or key=value pairs (whatever the values hold, as in
// StreamUrl='http://x/~y';).
bool looksLikeMetadata(QByteArrayView block)
{
    qsizetype end = block.indexOf('\0');
    if (end < 0)
        end = block.size();
    for (qsizetype i = end; i < block.size(); ++i)
        if (block[i] != '\0')
            return false;
    const QByteArrayView text = block.first(end);
    if (text.isEmpty())
        return true;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 && b != '\r' && b != '\n')
            return false;
    }
    const char last = text.back();
    if (last != ';' && last != '\'' && last != '\n')
        return false;
    if (!HasInvalidCharacters(text))
        return true;
    qsizetype i = 0;
    while (i < text.size() && i < 64) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
              || c == '-'))
            break;
        ++i;
    }
    return i > 0 && i < text.size() && text[i] == '=';
}

qint32 metaIntervalOf(QByteArrayView header)
{
    qint32 interval = 0;
    for (const IcyLine &line : ParseIcyLines(header))
        if (line.kind == IcyLine::MetaInterval)
            interval = std::max<qint32>(line.number, 0);
    return interval;
}
} // namespace

void IcyDemuxer::reset()
{
    m_phase = Phase::Header;
    m_metaInterval = 0;
    m_audioLeft = 0;
    m_blockSize = 0;
    m_pending.clear();
    m_searchFrom = 0;
    m_verifying = false;
    m_verifyHeld.clear();
    m_realigned.clear();
    m_data = nullptr;
    m_size = m_pos = 0;
    m_dataOwned = false;
}

const std::vector<IcyEvent> &IcyDemuxer::feed(const char *data, qsizetype size)
{
    m_events.clear();
    m_data = data;
    m_size = std::max<qsizetype>(size, 0);
    m_pos = 0;
    m_dataOwned = false;
    while (m_pos < m_size)
        step();
    m_data = nullptr;
    m_size = m_pos = 0;
    m_realigned.clear();
    return m_events;
}

void IcyDemuxer::step()
{
    switch (m_phase) {
    case Phase::Header:
        takeHeader();
        break;
    case Phase::Audio:
        takeAudio();
        break;
    case Phase::LengthByte:
        takeLengthByte();
        break;
    case Phase::Block:
        takeBlock();
        break;
    case Phase::Resync:
        takeResync();
        break;
    case Phase::AudioOnly:
        emitAudio(m_data + m_pos, m_size - m_pos);
        m_pos = m_size;
        break;
    case Phase::Done:
        m_pos = m_size; // nothing after a refusal is used
        break;
    }
}

void IcyDemuxer::emitAudio(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    if (m_verifying) {
        // Held until the next boundary shows the doubtful block was a block;
        // beyond the hold limit the audio is dropped rather than kept.
        const qsizetype room = MaxVerifyHold - m_verifyHeld.size();
        m_verifyHeld.append(data, std::min(room, size));
        return;
    }
    IcyEvent event;
    event.kind = IcyEvent::Audio;
    if (m_dataOwned)
        event.owned = QByteArray(data, size);
    else
        event.view = QByteArrayView(data, size);
    m_events.push_back(std::move(event));
}

void IcyDemuxer::emitOwned(IcyEvent::Kind kind, QByteArray bytes)
{
    IcyEvent event;
    event.kind = kind;
    event.owned = std::move(bytes);
    if (event.owned.isNull())
        event.owned = QByteArray("");
    m_events.push_back(std::move(event));
}

void IcyDemuxer::takeHeader()
{
    const qsizetype before = m_pending.size();
    const qsizetype room = MaxHeaderSize + HeaderEnd.size() - before;
    const qsizetype take = std::min(room, m_size - m_pos);
    m_pending.append(m_data + m_pos, take);

    // "ICY 404" as the status line: no stream here. Anywhere else (an
    // icy-description line, say) it is just text.
    if (m_pending.startsWith(NoStreamAnswer)) {
        m_pending.clear();
        m_pos = m_size;
        m_phase = Phase::Done;
        emitOwned(IcyEvent::NoStream, QByteArray());
        return;
    }

    const qsizetype end = QByteArrayView(m_pending).indexOf(HeaderEnd, m_searchFrom);
    if (end >= 0) {
        const qsizetype headerSize = end + HeaderEnd.size();
        m_pos += headerSize - before;
        QByteArray header = m_pending.left(headerSize);
        m_pending.clear();
        m_searchFrom = 0;
        m_metaInterval = metaIntervalOf(header);
        emitOwned(IcyEvent::Header, std::move(header));
        startAudioSegment();
        return;
    }

    m_pos += take;
    if (m_pending.size() > MaxHeaderSize) {
        // No header after 64 KiB: a stream without one. Everything is audio.
        m_phase = Phase::AudioOnly;
        m_searchFrom = 0;
        emitOwned(IcyEvent::Audio, std::exchange(m_pending, QByteArray()));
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

void IcyDemuxer::takeAudio()
{
    const qsizetype n = static_cast<qsizetype>(std::min<qint64>(m_audioLeft, m_size - m_pos));
    const char *audio = m_data + m_pos;
    m_pos += n;
    m_audioLeft -= n;
    if (m_audioLeft == 0)
        m_phase = Phase::LengthByte;
    emitAudio(audio, n);
}

void IcyDemuxer::takeLengthByte()
{
    m_blockSize = 16 * static_cast<unsigned char>(m_data[m_pos]);
    ++m_pos;
    if (m_blockSize == 0) {
        releaseVerified(); // an empty block where one belongs: in step
        startAudioSegment();
    } else {
        m_pending.clear();
        m_phase = Phase::Block;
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

void IcyDemuxer::releaseVerified()
{
    if (!m_verifying)
        return;
    m_verifying = false;
    if (!m_verifyHeld.isEmpty())
        emitOwned(IcyEvent::Audio, std::exchange(m_verifyHeld, QByteArray()));
}

void IcyDemuxer::blockComplete()
{
    QByteArray block = std::exchange(m_pending, QByteArray());
    if (looksLikeMetadata(block)) {
        releaseVerified();
        startAudioSegment();
        emitOwned(IcyEvent::Metadata, std::move(block));
        return;
    }
    if (!m_verifying) {
        // A block where a block belongs, but it does not read as text: take
        // it as a block if the next boundary checks out, holding the audio
        // in between until then.
        m_verifying = true;
        m_verifyHeld.clear();
        startAudioSegment();
        return;
    }
    // Two doubtful boundaries in a row: the stream is out of step. Drop what
    // was held and realign on the next "StreamTitle" (the length byte and
    // block just read are searched too).
    m_verifying = false;
    m_verifyHeld.clear();
    m_pending.reserve(1 + block.size());
    m_pending.append(static_cast<char>(m_blockSize / 16));
    m_pending.append(block);
    m_searchFrom = 1;
    m_phase = Phase::Resync;
}

void IcyDemuxer::takeResync()
{
    const qsizetype take = std::min(m_size - m_pos, ResyncWindow);
    const qsizetype before = m_pending.size();
    m_pending.append(m_data + m_pos, take);
    m_pos += take;

    const qsizetype found = QByteArrayView(m_pending).indexOf(TitleKey, std::max<qsizetype>(1, m_searchFrom));
    if (found >= 1 && m_pending[found - 1] != 0) {
        // The byte before the key is the found block's length byte: go on
        // from it as an aligned stream. The bytes before it are dropped; the
        // rest of this arrival is separated after the realigned bytes.
        QByteArray rest = m_pending.mid(found - 1);
        rest.append(m_data + m_pos, m_size - m_pos);
        m_pending.clear();
        m_searchFrom = 0;
        m_phase = Phase::LengthByte;
        m_realigned = std::move(rest);
        m_data = m_realigned.constData();
        m_size = m_realigned.size();
        m_pos = 0;
        m_dataOwned = true;
        return;
    }
    if (found >= 1) {
        m_searchFrom = found + 1; // "StreamTitle" after a zero byte: no block
        return;
    }
    if (m_pending.size() > ResyncWindow) {
        // Keep memory flat: keep only a tail that may hold a split key and
        // its length byte.
        m_pending.remove(0, m_pending.size() - TitleKey.size());
        m_searchFrom = 1;
        return;
    }
    m_searchFrom = std::max<qsizetype>(1, before - TitleKey.size());
}

const std::vector<IcyEvent> &IcyDemuxer::finish()
{
    m_events.clear();
    if (m_phase == Phase::Header && !m_pending.isEmpty())
        emitOwned(IcyEvent::Audio, std::exchange(m_pending, QByteArray()));
    // Audio held after a doubtful block was never confirmed: dropped.
    std::vector<IcyEvent> events = std::move(m_events);
    reset();
    m_events = std::move(events);
    return m_events;
}

} // namespace plovet
