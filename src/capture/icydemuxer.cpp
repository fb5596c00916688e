#include "icydemuxer.h"

#include "icytext.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace plovet {

namespace {
constexpr QByteArrayView HeaderEnd("\r\n\r\n");
constexpr QByteArrayView NoStreamAnswer("ICY 404");
constexpr QByteArrayView TitleKey("StreamTitle");

constexpr QByteArrayView TitleField("StreamTitle=");

// A block's text without its padding: zero bytes, or blanks after the
// last ";" (as mpd pads). Empty when a zero byte is followed by anything
// else: that is no padding.
std::optional<QByteArrayView> textOf(QByteArrayView block)
{
    qsizetype end = block.size();
    while (end > 0 && (block[end - 1] == '\0' || block[end - 1] == ' '))
        --end;
    const QByteArrayView text = block.first(end);
    if (text.contains('\0'))
        return std::nullopt;
    return text;
}

bool isControl(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 32 && b != '\r' && b != '\n';
}

// Text that reads as metadata: padded (textOf), ending with "'", ";" or a
// line break, and either a title field (whatever control characters it
// holds), plain printable text, or key=value pairs (whatever the values
// hold, as in StreamUrl='http://x/~y';).
bool looksLikeMetadata(QByteArrayView block)
{
    const auto padded = textOf(block);
    if (!padded)
        return false;
    const QByteArrayView text = *padded;
    if (text.isEmpty())
        return true;
    const char last = text.back();
    if (last != ';' && last != '\'' && last != '\n')
        return false;
    if (text.contains(TitleField))
        return true;
    for (const char c : text)
        if (isControl(c))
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

// Control characters in a block's text (a TAB in a title) become blanks.
QByteArray cleaned(QByteArray block)
{
    for (char &c : block)
        if (c != '\0' && isControl(c))
            c = ' ';
    return block;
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
    m_holding = false;
    m_verifyHeld.clear();
    m_heldBlock = 0;
    m_rejectAt = -1;
    m_blocksRead = 0;
    m_gaveUp = false;
    m_reportedMissing = false;
    m_reportedOutOfStep = false;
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
    if (m_holding) {
        // Held until the next boundary shows whether the doubtful block was
        // a block. An interval longer than the hold cannot be checked so:
        // the block in its place is taken as one and the audio goes on.
        if (m_verifyHeld.size() - m_heldBlock + size <= MaxVerifyHold) {
            m_verifyHeld.append(data, size);
            return;
        }
        m_holding = false;
        QByteArray held = std::exchange(m_verifyHeld, QByteArray());
        held.remove(0, m_heldBlock);
        m_heldBlock = 0;
        if (!held.isEmpty())
            emitOwned(IcyEvent::Audio, std::move(held));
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
    m_holding = false;
    QByteArray held = std::exchange(m_verifyHeld, QByteArray());
    held.remove(0, m_heldBlock); // the doubtful block was a block
    m_heldBlock = 0;
    if (!held.isEmpty())
        emitOwned(IcyEvent::Audio, std::move(held));
}

void IcyDemuxer::blockComplete()
{
    QByteArray block = std::exchange(m_pending, QByteArray());
    if (looksLikeMetadata(block)) {
        ++m_blocksRead;
        releaseVerified();
        startAudioSegment();
        emitOwned(IcyEvent::Metadata, cleaned(std::move(block)));
        return;
    }
    if (!m_verifying) {
        // A block where a block belongs, but it does not read as text: take
        // it as a block if the next boundary checks out, holding it and the
        // audio in between until then.
        m_verifying = true;
        m_holding = true;
        m_verifyHeld.clear();
        m_verifyHeld.append(static_cast<char>(m_blockSize / 16));
        m_verifyHeld.append(block);
        m_heldBlock = m_verifyHeld.size();
        startAudioSegment();
        return;
    }
    // Two doubtful boundaries in a row: the stream is out of step. Search
    // what was held, both blocks included, and what follows, for the next
    // "StreamTitle" behind a length byte; neither doubtful boundary is
    // taken again.
    QByteArray window = m_holding ? std::exchange(m_verifyHeld, QByteArray()) : QByteArray();
    m_verifyHeld.clear();
    m_verifying = m_holding = false;
    m_heldBlock = 0;
    // The first block, when held, is at 0: a key right behind it is skipped.
    m_searchFrom = window.isEmpty() ? 1 : 2;
    m_rejectAt = window.size();
    window.append(static_cast<char>(m_blockSize / 16));
    window.append(block);
    m_pending = std::move(window);
    m_phase = Phase::Resync;
}

void IcyDemuxer::takeResync()
{
    const qsizetype room = std::max<qsizetype>(0, ResyncWindow - m_pending.size());
    const qsizetype take = std::min(m_size - m_pos, room);
    m_pending.append(m_data + m_pos, take);
    m_pos += take;

    qsizetype from = std::max<qsizetype>(1, m_searchFrom);
    for (;;) {
        const qsizetype found = QByteArrayView(m_pending).indexOf(TitleKey, from);
        if (found < 0)
            break;
        const qsizetype at = found - 1;
        if (m_pending[at] != 0 && at != m_rejectAt) {
            realignAt(at);
            return;
        }
        from = found + 1; // "StreamTitle" after a zero byte, or where a block was read: no block
    }
    if (m_pending.size() < ResyncWindow) {
        // A key may be split over two arrivals: search its start again.
        m_searchFrom = std::max<qsizetype>(from, m_pending.size() - (TitleKey.size() - 1));
        return;
    }
    giveUpWindow();
}

// The byte at `at` is the found block's length byte: go on from it as an
// aligned stream. The bytes before it are dropped (taken as audio once a
// search has been given up on this connection); the rest of this arrival is
// separated after the realigned bytes.
void IcyDemuxer::realignAt(qsizetype at)
{
    if (m_gaveUp && at > 0)
        emitOwned(IcyEvent::Audio, m_pending.left(at));
    QByteArray rest = m_pending.mid(at);
    rest.append(m_data + m_pos, m_size - m_pos);
    m_pending.clear();
    m_searchFrom = 0;
    m_rejectAt = -1;
    m_phase = Phase::LengthByte;
    m_realigned = std::move(rest);
    m_data = m_realigned.constData();
    m_size = m_realigned.size();
    m_pos = 0;
    m_dataOwned = true;
}

// A whole window without a block: its bytes go on as audio rather than
// being lost, except a tail that may hold a split key and its length byte,
// and the search goes on.
void IcyDemuxer::giveUpWindow()
{
    if (m_blocksRead == 0 && !m_reportedMissing) {
        m_reportedMissing = true;
        emitOwned(IcyEvent::NoMetadata, QByteArray());
    } else if (m_blocksRead > 0 && !m_reportedOutOfStep) {
        m_reportedOutOfStep = true;
        emitOwned(IcyEvent::OutOfStep, QByteArray());
    }
    m_gaveUp = true;
    const qsizetype keep = TitleKey.size();
    emitOwned(IcyEvent::Audio, m_pending.left(m_pending.size() - keep));
    m_pending.remove(0, m_pending.size() - keep);
    m_searchFrom = 1;
    m_rejectAt = -1;
}

const std::vector<IcyEvent> &IcyDemuxer::finish()
{
    m_events.clear();
    if (m_phase == Phase::Header && !m_pending.isEmpty())
        emitOwned(IcyEvent::Audio, std::exchange(m_pending, QByteArray()));
    // The doubtful block stood where a block belongs: the audio after it is
    // audio.
    if (m_holding) {
        m_verifyHeld.remove(0, m_heldBlock);
        if (!m_verifyHeld.isEmpty())
            emitOwned(IcyEvent::Audio, std::exchange(m_verifyHeld, QByteArray()));
    }
    if (m_phase == Phase::Resync && m_gaveUp && !m_pending.isEmpty())
        emitOwned(IcyEvent::Audio, std::exchange(m_pending, QByteArray()));
    std::vector<IcyEvent> events = std::move(m_events);
    reset();
    m_events = std::move(events);
    return m_events;
}

} // namespace plovet
