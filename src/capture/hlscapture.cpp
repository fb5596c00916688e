/*
 * Records an HLS stream. start takes the first playlist and picks a variant from a master list
 * only that once. After that the capture alternates between reloading the media playlist on
 * m_reloadTimer and fetching queued segments one at a time through fetchNext and takeSegment,
 * which decrypts AES-128 where needed and hands titles and audio to the listener. Every fetch goes
 * through get, whose callbacks do nothing once m_stopped is set; m_reloading and m_fetching keep
 * at most one playlist fetch and one other fetch running. m_lastQueued and m_lastRecorded hold
 * sequence numbers, so each reload adds only new segments.
 */
#include "hlscapture.h"

#include "streamcapture.h"
#include "transportstream.h"

#include "httpfetch.h"

#include <cmath>

namespace plovet {

HlsCapture::HlsCapture(QObject *parent) : QObject(parent)
{
    // The timer is single-shot because each playlist answer arms the next reload itself, with a
    // wait that follows the target duration.
    m_reloadTimer.setSingleShot(true);
    connect(&m_reloadTimer, &QTimer::timeout, this, &HlsCapture::reload);
}

HlsCapture::~HlsCapture()
{
    stop();
}

void HlsCapture::stop()
{
    m_stopped = true;
    m_reloadTimer.stop();
    // Fetches still running end without calling back.
    const auto fetches = findChildren<HttpFetch *>(Qt::FindDirectChildrenOnly);
    for (HttpFetch *fetch : fetches) {
        fetch->blockSignals(true);
        fetch->deleteLater();
    }
}

HttpFetch *HlsCapture::get(const QUrl &address, qint64 maxSize, Handler handler, FailureHandler onFailure)
{
    auto *fetch = new HttpFetch(this);
    fetch->setTimeouts(m_stallMs, m_stallMs);
    fetch->setExtraCaCertificates(m_extraCa);
    // The fetch is only scheduled for deletion, so the handler can still read it, for example its
    // address, during the call.
    connect(fetch, &HttpFetch::finished, this, [this, fetch, handler = std::move(handler)](const QByteArray &body) {
        fetch->deleteLater();
        if (!m_stopped)
            handler(body, fetch);
    });
    connect(fetch, &HttpFetch::failed, this,
            [this, fetch, onFailure = std::move(onFailure)](int status, int number, const QString &reason) {
                fetch->deleteLater();
                if (m_stopped)
                    return;
                // An onFailure that returns true has dealt with the failure itself. Without one,
                // or when it returns false, the whole capture fails.
                if (!onFailure || !onFailure(status, reason))
                    fail(status, number, reason);
            });
    fetch->start(address, maxSize);
    return fetch;
}

// A live playlist that cannot be reloaded is tried again after half the
// target duration, while the segments already named go on being fetched;
// the stall time ends the trying.
bool HlsCapture::reloadFailed(int status, const QString &reason)
{
    m_reloading = false;
    // The stall limit is the larger of m_stallMs and three target durations: with a 6-second
    // target and m_stallMs of 10000, 18000 ms without a new segment end the capture.
    const qint64 stallMs = std::max<qint64>(m_stallMs, qint64(3000 * m_targetDuration));
    if (m_sinceNewSegment.elapsed() > stallMs) {
        fail(status, 0, reason);
        return true;
    }
    emit warning(tr("the playlist could not be reloaded (%1); trying again").arg(reason));
    // Waits half a target duration (6 seconds gives 3000 ms). Returning true keeps get from
    // calling fail.
    m_reloadTimer.start(int(std::lround(m_targetDuration * 500)));
    return true;
}

// The segment and its bytes so far are taken before stop() ends the fetches. The partial segment
// is passed on only when it is unencrypted and has no init section.
void HlsCapture::finish()
{
    if (m_stopped)
        return;
    const HlsSegment segment = m_segmentFetched;
    QByteArray bytes = m_segmentReply ? m_segmentReply->bodySoFar() : QByteArray();
    stop();
    if (bytes.isEmpty() || segment.key.method != QLatin1String("NONE") || !segment.initSection.isEmpty())
        return;
    // A transport stream, which starts with the 0x47 sync byte, is cut to whole
    // TransportPacketSize packets so that ReadHlsSegment never sees a torn last packet.
    if (bytes.startsWith('\x47'))
        bytes.truncate(bytes.size() - bytes.size() % TransportPacketSize);
    const SegmentContent content = ReadHlsSegment(bytes, false);
    if (!content.error.isEmpty() || !m_listener)
        return;
    m_lastRecorded = segment.sequence;
    for (const SegmentPiece &piece : content.pieces) {
        if (piece.kind == SegmentPiece::Title)
            m_listener->titleReceived(piece.title);
        else
            m_listener->audioReceived(piece.audio.constData(), piece.audio.size());
    }
}

void HlsCapture::start(const QUrl &address, const QByteArray &playlist)
{
    m_sinceNewSegment.start();
    // With first set to true, only this playlist may be a master list; a variant that turns out to
    // be a master list again is refused.
    takePlaylist(address, playlist, true);
}

void HlsCapture::takePlaylist(const QUrl &address, const QByteArray &text, bool first)
{
    const auto playlist = ParseHlsPlaylist(text, address);
    if (!playlist) {
        refuse(tr("The address is not an HLS playlist"));
        return;
    }
    if (playlist->isMaster) {
        const auto variant = ChooseVariant(playlist->variants, m_maxBandwidth);
        if (!first || !variant) {
            refuse(tr("The HLS playlist names no stream that can be recorded"));
            return;
        }
        if (variant->bandwidth > 0) {
            // BANDWIDTH is in bit/s and is stored here in kbit/s, capped at 1000000: 128000 gives
            // 128.
            m_bitRate = qint32(std::min<qint64>(variant->bandwidth / 1000, 1000000));
            emit formatChanged();
        }
        // Keeps reload() from starting while the variant's media playlist is being fetched.
        m_reloading = true;
        get(variant->address, MaxFetchedPlaylistSize, [this](const QByteArray &body, HttpFetch *reply) {
            m_reloading = false;
            // The address the reply reports becomes the base for every later reload.
            m_mediaAddress = reply->address();
            takePlaylist(m_mediaAddress, body, false);
        });
        return;
    }
    m_mediaAddress = address;
    takeMediaPlaylist(playlist->media);
}

void HlsCapture::takeMediaPlaylist(const HlsMediaPlaylist &media)
{
    // A missing or zero target duration counts as 10 seconds.
    m_targetDuration = media.targetDuration > 0 ? media.targetDuration : 10;
    m_ended = media.ended;
    const QList<HlsSegment> &segments = media.segments;
    bool changed = false;
    if (!segments.isEmpty()) {
        // Example of a numbering reset: last queued 500, new playlist ends at 12 with 6 segments;
        // 12+6 < 500, so both marks are cleared and the playlist is taken as new.
        const qint64 newest = segments.last().sequence;
        // The numbering started again (the station's encoder restarted):
        // what was recorded says nothing about this playlist any more.
        if (m_lastQueued >= 0 && newest + segments.size() < m_lastQueued) {
            emit warning(tr("the stream's segments were numbered anew; recording goes on from the newest"));
            m_lastQueued = -1;
            m_lastRecorded = -1;
        }
        // from stays 0 for a finished playlist with nothing recorded yet; a live one starts
        // LiveStartSegments from its end, or at 0 when it is shorter than that.
        qsizetype from = 0;
        // Queuing starts just after the larger of the two marks, so no segment is queued twice
        // across reloads.
        const qint64 after = std::max(m_lastQueued, m_lastRecorded);
        if (after < 0) {
            // A live stream starts a few segments from its end; a finished
            // playlist from its start.
            if (!media.ended)
                from = std::max<qsizetype>(0, segments.size() - LiveStartSegments);
        } else {
            while (from < segments.size() && segments[from].sequence <= after)
                ++from;
            // If even the oldest listed segment lies more than one past the mark, the ones between
            // were missed: with mark 40 and first segment 45, the warning counts 4.
            if (from == 0 && segments.first().sequence > after + 1)
                emit warning(tr("%n segment(s) of the stream were gone before they could be fetched", nullptr,
                                int(segments.first().sequence - after - 1)));
        }
        for (qsizetype i = from; i < segments.size(); ++i) {
            m_queue.push_back(segments[i]);
            m_lastQueued = segments[i].sequence;
            changed = true;
        }
    }
    if (changed)
        m_sinceNewSegment.start();
    if (!m_ended) {
        // RFC 8216 6.3.4: the target duration after a playlist that changed,
        // half of it after one that did not.
        const double seconds = changed ? m_targetDuration : m_targetDuration / 2;
        m_reloadTimer.start(int(std::lround(seconds * 1000)));
        // The timer is armed even when nothing changed. It is stopped again only when the stall
        // limit has passed, and ended() then comes without stop().
        const qint64 stallMs = std::max<qint64>(m_stallMs, qint64(3000 * m_targetDuration));
        if (!changed && m_sinceNewSegment.elapsed() > stallMs) {
            m_reloadTimer.stop();
            emit ended();
            return;
        }
    }
    // Fetching goes on after every playlist, whether or not it changed.
    fetchNext();
}

void HlsCapture::reload()
{
    // Skips the tick while another playlist fetch runs; that fetch's handler carries on from
    // there.
    if (m_stopped || m_reloading)
        return;
    m_reloading = true;
    get(m_mediaAddress, MaxFetchedPlaylistSize, [this](const QByteArray &body, HttpFetch *reply) {
        m_reloading = false;
        const auto playlist = ParseHlsPlaylist(body, reply->address());
        if (!playlist || playlist->isMaster) {
            refuse(tr("The address is not an HLS playlist"));
            return;
        }
        takeMediaPlaylist(playlist->media);
    }, [this](int status, const QString &reason) { return reloadFailed(status, reason); });
}

void HlsCapture::fetchNext()
{
    if (m_stopped || m_fetching)
        return;
    if (m_queue.empty()) {
        // A finished playlist ends the capture only once no reload is still on its way.
        if (m_ended && !m_reloading)
            emit ended();
        return;
    }
    const HlsSegment segment = m_queue.front();
    const HlsKey &key = segment.key;
    if (key.method != QLatin1String("NONE")) {
        // Only AES-128 with the identity key format is accepted. The message names the method when
        // the key format is identity, and the key format otherwise.
        if (key.method != QLatin1String("AES-128") || key.keyFormat.compare(QLatin1String("identity"), Qt::CaseInsensitive) != 0) {
            refuse(tr("The stream is encrypted (%1); Plovet cannot record it")
                       .arg(key.keyFormat == QLatin1String("identity") ? key.method : key.keyFormat));
            return;
        }
        // Each key address is fetched once and kept in m_keys. The segment stays at the head of
        // the queue, and fetchNext runs again once the key is in.
        if (!m_keys.contains(key.address)) {
            m_fetching = true;
            get(key.address, 1024, [this, address = key.address](const QByteArray &body, HttpFetch *) {
                m_fetching = false;
                if (body.size() != 16) {
                    refuse(tr("The stream's key cannot be used"));
                    return;
                }
                m_keys.insert(address, body);
                fetchNext();
            });
            return;
        }
    }
    // An init section is fetched when it differs from the last one passed on. Its bytes reach the
    // listener before the segment's own, and it marks the stream as MP4.
    if (!segment.initSection.isEmpty() && segment.initSection != m_initSection) {
        m_fetching = true;
        get(segment.initSection, MaxSegmentSize, [this, address = segment.initSection](const QByteArray &body, HttpFetch *) {
            m_fetching = false;
            m_initSection = address;
            if (m_format != SegmentFormat::Mp4) {
                m_format = SegmentFormat::Mp4;
                emit formatChanged();
            }
            if (m_listener && !body.isEmpty())
                m_listener->audioReceived(body.constData(), body.size());
            if (!m_stopped)
                fetchNext();
        });
        return;
    }
    m_fetching = true;
    m_segmentFetched = segment;
    // m_segmentReply lets finish() read the bytes received so far.
    m_segmentReply = get(segment.address, MaxSegmentSize, [this, segment](const QByteArray &body, HttpFetch *) {
        m_fetching = false;
        m_segmentReply = nullptr;
        takeSegment(segment, body);
    });
}

void HlsCapture::takeSegment(const HlsSegment &segment, const QByteArray &bytes)
{
    QByteArray plain;
    if (segment.key.method == QLatin1String("AES-128")) {
        // When the key tag gives no IV, SequenceIv derives one from the segment's sequence number.
        const QByteArray iv = segment.key.iv.isEmpty() ? SequenceIv(segment.sequence) : segment.key.iv;
        if (!DecryptAes128(bytes, m_keys.value(segment.key.address), iv, plain)) {
            refuse(tr("A segment of the stream cannot be decrypted"));
            return;
        }
    } else {
        plain = bytes;
    }
    const SegmentContent content = ReadHlsSegment(plain, !segment.initSection.isEmpty());
    if (!content.error.isEmpty()) {
        refuse(content.error);
        return;
    }
    // When no variant gave a bit rate, it is estimated from the first segment that has a duration:
    // 1500000 bytes over 10 seconds give 1500000*8/10/1000 = 1200 kbit/s.
    if (content.format != m_format || (m_bitRate == 0 && segment.duration > 0)) {
        m_format = content.format;
        if (m_bitRate == 0 && segment.duration > 0)
            m_bitRate = qint32(std::lround(double(plain.size()) * 8 / segment.duration / 1000));
        emit formatChanged();
    }
    // The segment leaves the queue only after it was read, so a refused segment stays at the head.
    m_queue.pop_front();
    m_lastRecorded = segment.sequence;
    // The listener may end the recording from inside any call.
    if (!segment.title.isEmpty() && segment.title != m_lastTitle) {
        m_lastTitle = segment.title;
        if (m_listener)
            m_listener->titleReceived(segment.title);
        if (m_stopped)
            return;
    }
    for (const SegmentPiece &piece : content.pieces) {
        if (!m_listener)
            break;
        if (piece.kind == SegmentPiece::Title)
            m_listener->titleReceived(piece.title);
        else
            m_listener->audioReceived(piece.audio.constData(), piece.audio.size());
        if (m_stopped)
            return;
    }
    // Each finished segment starts the next fetch, so segments reach the listener strictly in
    // order.
    fetchNext();
}

void HlsCapture::fail(int status, int number, const QString &reason)
{
    if (m_stopped)
        return;
    // stop() runs before the signal, so no fetch calls back once the receivers have run; a second
    // fail or refuse then returns at once.
    stop();
    emit failed(status, number, reason);
}

void HlsCapture::refuse(const QString &reason)
{
    if (m_stopped)
        return;
    stop();
    emit notRecordable(reason);
}

} // namespace plovet
