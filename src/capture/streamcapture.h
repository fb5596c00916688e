#pragma once
// The client side of the ICY protocol for one stream at a time: connects,
// sends the request, separates what arrives and reads the station's fields
// and the song titles. What the server answers is looked at before any of
// it is handed on (bodykind.h): audio is the stream; a playlist (.pls,
// .m3u, .xspf, .asx) gives addresses tried in order until one answers with
// audio; an HLS playlist is recorded by an HlsCapture that feeds the same
// listener; anything else (a web page) ends the attempt with notAStream(). A connection goes through plain states (connecting,
// requesting, streaming); nothing waits. Audio and titles go to a listener
// in stream order after each arrival has been separated; a listener never
// ends the connection from inside a call (it records the wish and acts once
// the call has returned).

#include "bodykind.h"
#include "icydemuxer.h"
#include "playlistparser.h"
#include "streamaddress.h"
#include "streamsocket.h"

#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

namespace plovet {

class HlsCapture;

// What the response header told about the station. Every new stream starts
// from these values: "[Unknown]" name and genre, no home page, bit rate 0.
struct StationInfo {
    QString name = QStringLiteral("[Unknown]");
    QString nameTooltip;
    QString genre = QStringLiteral("[Unknown]");
    QString homePage;
    qint32 bitRate = 0;
    QString contentType;
};

class CaptureListener {
public:
    virtual ~CaptureListener() = default;
    virtual void audioReceived(const char *data, qsizetype size) = 0;
    virtual void titleReceived(const QString &title) = 0;
    // A metadata block was read, after the titles it held.
    virtual void blockReceived() {}
};

class StreamCapture : public QObject {
    Q_OBJECT
public:
    enum class StartResult { Started, AlreadyConnecting, InvalidAddress };
    // SameRecording: a new connection of a recording whose stream dropped;
    // an HLS stream goes on after the last segment handed on.
    enum class Continuation { NewStream, SameRecording };
    enum class Phase { Idle, Connecting, Requesting, Streaming };

    explicit StreamCapture(QObject *parent = nullptr);
    ~StreamCapture() override;

    void setListener(CaptureListener *listener) { m_listener = listener; }

    // Parses the address and starts connecting; returns at once. The request
    // is sent when the connection is up; a failure comes as a signal.
    // AlreadyConnecting: an earlier attempt is still connecting and nothing
    // was done. InvalidAddress: the address holds a line break.
    StartResult StartStream(const QString &addressText, Continuation continuation = Continuation::NewStream);

    // Ends the connection: what was received and not yet separated is
    // handed on as far as it is audio; the socket is closed.
    void EndStream();

    // The socket's state number (0 closed, 6 connecting, 7 connected, ...).
    int state() const;
    Phase phase() const { return m_phase; }

    // The metadata interval the connection's header announced (0: none, or
    // no header yet).
    qint32 metaInterval() const { return m_demuxer.metaInterval(); }
    // Audio bytes handed on in this connection.
    qint64 audioBytesReceived() const { return m_audioBytes; }

    StationInfo &station() { return m_station; }
    const StationInfo &station() const { return m_station; }
    const StreamAddress &address() const { return m_address; }
    // The HTTP status of the last refusal; 0 when the refusal was about a
    // redirection.
    int refusedStatus() const { return m_refusedStatus; }

    void setTimeouts(int connectMs, int stallMs);
    // Certificates trusted besides the system's, for secure streams.
    void setExtraCaCertificates(const QList<QSslCertificate> &certificates)
    {
        m_extraCaCertificates = certificates;
    }

    // The highest HLS variant bandwidth (bit/s) to record; 0: the highest.
    void setHlsMaxBandwidth(qint64 bitsPerSecond) { m_hlsMaxBandwidth = bitsPerSecond; }
    bool isHls() const;

    // How many redirections one start follows.
    static constexpr int MaxRedirects = 5;
    // Audio looked at for frame headers when the server names no bit rate.
    static constexpr qsizetype BitRateSniffSize = 16 * 1024;

signals:
    // The connection failed or broke; number and text come from the socket.
    void connectionError(int number, const QString &description);
    // The server ended the stream after it was connected.
    void closedByServer();
    // The server kept the connection open but stopped sending (or sent too
    // little to be a stream); `how` is a sentence without a stop.
    void wentSilent(const QString &how);
    // The server answered that there is no stream at this address.
    void noStream();
    // The server refused the request (an HTTP error status) or redirected
    // where it cannot be followed; the reason is a sentence without a stop.
    void refused(const QString &reason);
    // The address answered with something that is not a stream (a web page,
    // a document, a playlist naming nothing that could be recorded): a
    // sentence without a stop.
    void notAStream(const QString &reason);
    void stationChanged();
    void connectionEnded();
    // Something about the stream the user should know, while it goes on
    // being recorded: a sentence without a stop.
    void warning(const QString &text);

private:
    // What is known of the answer's body: looked at, audio, or a playlist
    // being read whole.
    enum class Body { Sniffing, Audio, Playlist };
    // Hands an HLS capture's audio and titles on, counting the audio.
    class HlsListener final : public CaptureListener {
    public:
        explicit HlsListener(StreamCapture &capture) : m_capture(capture) {}
        void audioReceived(const char *data, qsizetype size) override;
        void titleReceived(const QString &title) override;

    private:
        StreamCapture &m_capture;
    };

    void openAddress(const QString &address);
    bool tryNextEntry();
    void takeBody(QByteArrayView bytes);
    void decideBody(bool complete);
    void playlistArrived();
    void startHls(const QByteArray &playlist);
    void dropHls();
    void refuseBody(const QString &reason);
    void deliverAudio(QByteArrayView audio);
    StreamSocket *connectSocket();
    void dropSocket();
    void followRedirect(const QString &location);
    void onSocketStateChanged();
    void onSocketError(int number, const QString &description);
    void onClosedByPeer();
    QUrl currentUrl() const;
    void onDataArrived();
    // Acts on what the demultiplexer found; false when the connection was
    // ended or replaced meanwhile.
    bool handle(const std::vector<IcyEvent> &events, quint64 connection);
    bool handleHeader(QByteArrayView header);
    void handAudio(QByteArrayView audio);
    void handleMetadata(QByteArrayView block);
    void applyLines(QByteArrayView text, bool inMetadata);
    void sniffBitRate(QByteArrayView audio);
    void coalesceReads();

    CaptureListener *m_listener = nullptr;
    QPointer<StreamSocket> m_socket;
    IcyDemuxer m_demuxer;
    StreamAddress m_address;
    StationInfo m_station;
    Phase m_phase = Phase::Idle;
    qint64 m_audioBytes = 0;
    // Counts connections: a handler sees whether the capture itself left its
    // connection meanwhile (a redirection, a refusal, a playlist).
    quint64 m_connection = 0;
    int m_redirects = 0;
    int m_refusedStatus = 0;
    bool m_sniffing = false;  // reading the bit rate from the first frames
    QByteArray m_sniffed;
    QList<QSslCertificate> m_extraCaCertificates;
    Body m_body = Body::Audio;
    QByteArray m_held;          // the body while it is looked at or read whole
    qint64 m_contentLength = -1;
    QList<PlaylistEntry> m_entries; // addresses a playlist named, still to try
    int m_playlistDepth = 0;
    QString m_playlistName;     // names the station when it sends no icy-name
    QPointer<HlsCapture> m_hls;
    HlsListener m_hlsListener{*this};
    qint64 m_hlsResume = -1;
    qint64 m_hlsMaxBandwidth = 0;
    int m_connectTimeoutMs = StreamSocket::DefaultConnectMs;
    int m_stallTimeoutMs = StreamSocket::DefaultStallMs;
};

} // namespace plovet
