#pragma once
// Separates an ICY response into its header, the audio bytes and the
// metadata blocks that the server interleaves after every `MetaInterval`
// audio bytes. Bytes in, events out; no I/O and no callbacks: the caller
// acts on what feed() found after it returns.
//
// Audio is handed on as soon as it arrives (never held back for a whole
// interval), so any packetisation of the same stream gives the same audio.
// A block where a block belongs that reads as metadata (text padded with
// zeros or blanks, or anything holding "StreamTitle=") is metadata, its
// control characters made blanks. A block that does not is checked against
// the next boundary before the audio after it is handed on (at most
// MaxVerifyHold bytes are held; beyond that the audio goes on). Two such
// boundaries in a row mean the stream is out of step: the next
// "StreamTitle" behind a length byte is searched for in a bounded window,
// and the bytes in front of it are dropped. A window searched in vain is
// reported and handed on as audio, and the search goes on: a station that
// announces an interval and sends no blocks is recorded whole. What the
// demultiplexer holds stays under a constant (HeldLimit) after every feed,
// whatever arrives.

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace plovet {

struct IcyEvent {
    enum Kind {
        Header,   // the response header, up to and including CR LF CR LF
        Audio,
        Metadata, // one metadata block, zero padding included
        NoStream, // the response begins "ICY 404": no stream at the address
        // The search for the next block found none in a whole window, and
        // the bytes went on as audio; once per connection each:
        NoMetadata, // no block has been read on this connection yet
        OutOfStep,  // blocks were read before
    };
    Kind kind = Audio;
    // Audio points into the bytes given to feed() or into `owned`; header
    // and metadata are always in `owned`.
    QByteArrayView view;
    QByteArray owned;
    QByteArrayView bytes() const { return owned.isNull() ? view : QByteArrayView(owned); }
};

class IcyDemuxer {
public:
    // Header bytes kept while waiting for CR LF CR LF; beyond this the
    // response is taken as a stream without metadata, all of it audio.
    static constexpr qsizetype MaxHeaderSize = 64 * 1024;
    // Audio kept while a doubtful block waits for the next boundary.
    static constexpr qsizetype MaxVerifyHold = 64 * 1024;
    // The longest block with its length byte.
    static constexpr qsizetype MaxBlock = 1 + 16 * 255;
    // Bytes searched at a time for "StreamTitle" while out of step (the
    // doubtful blocks and the audio held between them fit in it).
    static constexpr qsizetype ResyncWindow = MaxVerifyHold + 4 * MaxBlock;
    // The most the demultiplexer holds between two feeds.
    static constexpr qsizetype HeldLimit = ResyncWindow;
    static_assert(HeldLimit >= MaxHeaderSize + 4 && HeldLimit >= MaxVerifyHold + 2 * MaxBlock);

    // Starts a new connection: header phase, no interval, nothing pending.
    void reset();

    // Separates `data` as far as it goes. The events are valid until the
    // next feed(), finish() or reset(); audio views point into `data`, which
    // must stay alive as long. The interval is read from the header's
    // "icy-metaint:" line (none, or 0 or less: all audio).
    const std::vector<IcyEvent> &feed(const char *data, qsizetype size);
    const std::vector<IcyEvent> &feed(QByteArrayView bytes) { return feed(bytes.data(), bytes.size()); }

    // The connection ends: the audio of what is left (an unfinished header,
    // audio held after a doubtful block, and a realignment window once a
    // search has been given up count as audio; a partial length byte or
    // block is dropped), then a reset.
    const std::vector<IcyEvent> &finish();

    qint32 metaInterval() const { return m_metaInterval; }
    bool headerReceived() const { return m_phase != Phase::Header; }
    bool resyncPending() const { return m_phase == Phase::Resync; }
    // Bytes held between feeds (header, block, doubtful audio, realignment).
    qsizetype heldBytes() const { return m_pending.size() + m_verifyHeld.size(); }
    // Metadata blocks read on this connection.
    int blocksRead() const { return m_blocksRead; }

private:
    enum class Phase { Header, Audio, LengthByte, Block, Resync, AudioOnly, Done };

    void step();
    void takeHeader();
    void takeAudio();
    void takeLengthByte();
    void takeBlock();
    void takeResync();
    void startAudioSegment();
    void blockComplete();
    void releaseVerified();
    void emitAudio(const char *data, qsizetype size);
    void emitOwned(IcyEvent::Kind kind, QByteArray bytes);
    void realignAt(qsizetype at);
    void giveUpWindow();

    std::vector<IcyEvent> m_events;
    Phase m_phase = Phase::Header;
    qint32 m_metaInterval = 0;
    qint64 m_audioLeft = 0;     // audio bytes left in the current segment
    qsizetype m_blockSize = 0;  // L of the block being collected
    QByteArray m_pending;       // header, block or realignment bytes
    qsizetype m_searchFrom = 0; // where the next search in m_pending starts
    bool m_verifying = false;   // the last block was doubtful
    bool m_holding = false;     // ... and the audio after it is held
    QByteArray m_verifyHeld;    // the doubtful block (length byte included), then the audio after it
    qsizetype m_heldBlock = 0;  // bytes of the block at the front of m_verifyHeld
    qsizetype m_rejectAt = -1;  // a position in m_pending already read as a block
    int m_blocksRead = 0;       // metadata blocks read on this connection
    bool m_gaveUp = false;      // a search window went on as audio on this connection
    bool m_reportedMissing = false;
    bool m_reportedOutOfStep = false;
    QByteArray m_realigned;     // the rest of a realignment, being separated

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_dataOwned = false;   // m_data is m_realigned, not the caller's
};

} // namespace plovet
