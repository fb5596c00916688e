#pragma once
// Recording an HLS stream: the master playlist's variant, the media
// playlist reloaded as RFC 8216 says (after the target duration, after half
// of it when a reload brought nothing new), and each segment fetched once,
// in media sequence order, its audio handed to the listener as it is (see
// hlssegment.h). The playlists, keys and segments come over HTTP, one
// HttpFetch each (redirects followed, sizes bounded); nothing waits.

#include "hlsplaylist.h"
#include "hlssegment.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <deque>
#include <functional>

namespace plovet {

class CaptureListener;
class HttpFetch;

class HlsCapture : public QObject {
    Q_OBJECT
public:
    explicit HlsCapture(QObject *parent = nullptr);
    ~HlsCapture() override;

    void setListener(CaptureListener *listener) { m_listener = listener; }
    // The highest variant bandwidth (bit/s) to choose; 0: the highest there is.
    void setMaxBandwidth(qint64 bitsPerSecond) { m_maxBandwidth = bitsPerSecond; }
    // A request that brings nothing for this long fails, and so does a live
    // playlist that brings no new segment for this long (or three target
    // durations, whichever is longer).
    void setStallTimeout(int ms) { m_stallMs = ms; }
    void setExtraCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCa = certificates; }
    // Segments up to this media sequence number are recorded already (the
    // recording goes on after a dropped connection).
    void setResumeAfter(qint64 sequence) { m_lastRecorded = sequence; }

    // Starts from a playlist already fetched from `address`.
    void start(const QUrl &address, const QByteArray &playlist);
    // Ends every request; nothing is handed on after this.
    void stop();
    // Ends the capture where the recording ends: what arrived of the segment
    // being fetched is handed on as far as it can be read (not when it is
    // encrypted or a fragment of MP4), then stop().
    void finish();

    // The media sequence number of the last segment handed on; -1: none.
    qint64 lastSequence() const { return m_lastRecorded; }
    QString contentType() const { return ContentTypeOf(m_format); }
    qint32 bitRate() const { return m_bitRate; }

    static constexpr qint64 MaxSegmentSize = 64 * 1024 * 1024;
    // Segments a live stream starts with, counted back from its end.
    static constexpr int LiveStartSegments = 3;

signals:
    // A request failed: `status` is the HTTP status, or 0 for a failed
    // connection of number `networkError` (the socket's).
    void failed(int status, int networkError, const QString &reason);
    // The stream cannot be recorded (encryption, a form of audio): a
    // sentence without a stop.
    void notRecordable(const QString &reason);
    // The playlist ended (EXT-X-ENDLIST) and all its segments were handed
    // on, or a live playlist brought nothing new for the stall time.
    void ended();
    // The audio format or bit rate became known.
    void formatChanged();
    void warning(const QString &text);

private:
    using Handler = std::function<void(const QByteArray &body, HttpFetch *fetch)>;
    // Called instead of failing the capture; true when it took care of it.
    using FailureHandler = std::function<bool(int status, const QString &reason)>;
    HttpFetch *get(const QUrl &address, qint64 maxSize, Handler handler, FailureHandler onFailure = {});
    bool reloadFailed(int status, const QString &reason);
    void takePlaylist(const QUrl &address, const QByteArray &text, bool first);
    void takeMediaPlaylist(const HlsMediaPlaylist &media);
    void reload();
    void fetchNext();
    void takeSegment(const HlsSegment &segment, const QByteArray &bytes);
    void fail(int status, int number, const QString &reason);
    void refuse(const QString &reason);

    CaptureListener *m_listener = nullptr;
    QList<QSslCertificate> m_extraCa;
    qint64 m_maxBandwidth = 0;
    int m_stallMs = 20000;
    bool m_stopped = false;

    QUrl m_mediaAddress;
    double m_targetDuration = 0;
    bool m_ended = false;
    QTimer m_reloadTimer;
    QElapsedTimer m_sinceNewSegment;
    std::deque<HlsSegment> m_queue;
    qint64 m_lastQueued = -1;
    qint64 m_lastRecorded = -1;
    bool m_fetching = false;  // a key, an initialisation section or a segment
    QPointer<HttpFetch> m_segmentReply; // the segment being fetched
    HlsSegment m_segmentFetched;
    bool m_reloading = false;
    QHash<QUrl, QByteArray> m_keys;
    QUrl m_initSection;       // the one handed on last
    QString m_lastTitle;      // the last EXTINF title handed on
    SegmentFormat m_format = SegmentFormat::Unknown;
    qint32 m_bitRate = 0;
};

} // namespace plovet
