#pragma once
// Separates an ICY response into its header, the audio bytes and the
// metadata blocks that the server interleaves after every `MetaInterval`
// audio bytes. Bytes in, callbacks out; no I/O.
//
// Audio is handed on as soon as it arrives (never held back for a whole
// interval), so memory stays at most one metadata block plus a response
// header, and any packetisation of the same stream gives the same audio.

#include <QByteArray>
#include <QByteArrayView>

namespace plovet {

class IcyDemuxerListener {
public:
    virtual ~IcyDemuxerListener() = default;
    // The response header, up to and including its CR LF CR LF. The listener
    // announces the interval with setMetaInterval() (0 or none: no metadata).
    virtual void headerReceived(QByteArrayView header) = 0;
    virtual void audioReceived(const char *data, qsizetype size) = 0;
    virtual void metadataReceived(QByteArrayView block) = 0;
    // The server answered "ICY 404": there is no stream at the address.
    virtual void noStreamReceived() = 0;
};

class IcyDemuxer {
public:
    // Header bytes kept while waiting for CR LF CR LF; beyond this the
    // response is taken as a stream without metadata, all of it audio.
    static constexpr qsizetype MaxHeaderSize = 64 * 1024;

    explicit IcyDemuxer(IcyDemuxerListener &listener) : m_listener(listener) {}

    // Starts a new connection: header phase, no interval, nothing pending.
    // A reset from inside a callback ends the feed() that made the call and
    // drops the rest of its bytes.
    void reset();

    // The interval in effect from the next audio segment on; 0 or less
    // means the rest of the stream is audio only.
    void setMetaInterval(qint32 interval);
    qint32 metaInterval() const { return m_metaInterval; }

    void feed(const char *data, qsizetype size);
    void feed(QByteArrayView bytes) { feed(bytes.data(), bytes.size()); }

    // The connection ends: what is left is separated as far as it goes and
    // only its audio is handed on (an unfinished header counts as audio;
    // a partial length byte or block is dropped).
    void finish();

    bool headerReceived() const { return m_phase != Phase::Header; }
    bool resyncPending() const { return m_phase == Phase::Resync; }

private:
    enum class Phase { Header, Audio, LengthByte, Block, Resync, AudioOnly };

    // One step of the separation on the unread part of the current arrival
    // (m_data from m_pos to m_size). Each step moves m_pos before it calls
    // the listener, so a finish() from inside a callback sees what is left.
    void step();
    void takeHeader();
    void takeBlock();
    void takeResync();
    void startAudioSegment();
    void blockComplete();
    void handAudio(const char *data, qsizetype size);

    IcyDemuxerListener &m_listener;
    Phase m_phase = Phase::Header;
    qint32 m_metaInterval = 0;
    qint64 m_audioLeft = 0;     // audio bytes left in the current segment
    qsizetype m_blockSize = 0;  // L of the block being collected
    QByteArray m_pending;       // header, block or realignment bytes
    qsizetype m_searchFrom = 0; // where the next header-end search starts
    qsizetype m_resyncDrop = 0; // leading pending bytes that are no audio
    quint64 m_generation = 0;
    bool m_finishing = false;   // finish() runs: metadata is dropped

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
};

} // namespace plovet
