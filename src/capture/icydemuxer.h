#pragma once
// Separates an ICY response into its header, the audio bytes and the
// metadata blocks that the server interleaves after every `MetaInterval`
// audio bytes. Bytes in, events out; no I/O and no callbacks: the caller
// acts on what feed() found after it returns.
//
// Audio is handed on as soon as it arrives (never held back for a whole
// interval), so any packetisation of the same stream gives the same audio.
// A block that does not read as metadata is checked against the next
// boundary before the audio after it is handed on; a stream that is out of
// step is realigned on the next "StreamTitle", and the bytes in between are
// dropped: no length byte or block byte is ever handed on as audio. What
// the demultiplexer holds stays under a constant (HeldLimit) whatever the
// server announces.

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
    // Bytes searched at a time for "StreamTitle" while out of step.
    static constexpr qsizetype ResyncWindow = 64 * 1024 + 1 + 16 * 255;
    // The most the demultiplexer holds between two feeds.
    static constexpr qsizetype HeldLimit = MaxHeaderSize + 4 + ResyncWindow;

    // Starts a new connection: header phase, no interval, nothing pending.
    void reset();

    // Separates `data` as far as it goes. The events are valid until the
    // next feed(), finish() or reset(); audio views point into `data`, which
    // must stay alive as long. The interval is read from the header's
    // "icy-metaint:" line (none, or 0 or less: all audio).
    const std::vector<IcyEvent> &feed(const char *data, qsizetype size);
    const std::vector<IcyEvent> &feed(QByteArrayView bytes) { return feed(bytes.data(), bytes.size()); }

    // The connection ends: the audio of what is left (an unfinished header
    // counts as audio; a partial length byte or block, and audio held after
    // a doubtful block that was never confirmed, are dropped), then a reset.
    const std::vector<IcyEvent> &finish();

    qint32 metaInterval() const { return m_metaInterval; }
    bool headerReceived() const { return m_phase != Phase::Header; }
    bool resyncPending() const { return m_phase == Phase::Resync; }
    // Bytes held between feeds (header, block, doubtful audio, realignment).
    qsizetype heldBytes() const { return m_pending.size() + m_verifyHeld.size(); }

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

    std::vector<IcyEvent> m_events;
    Phase m_phase = Phase::Header;
    qint32 m_metaInterval = 0;
    qint64 m_audioLeft = 0;     // audio bytes left in the current segment
    qsizetype m_blockSize = 0;  // L of the block being collected
    QByteArray m_pending;       // header, block or realignment bytes
    qsizetype m_searchFrom = 0; // where the next search in m_pending starts
    bool m_verifying = false;   // the last block was doubtful: hold the audio
    QByteArray m_verifyHeld;    // audio after a doubtful block
    QByteArray m_realigned;     // the rest of a realignment, being separated

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_dataOwned = false;   // m_data is m_realigned, not the caller's
};

} // namespace plovet
