#pragma once
// The client side of the ICY protocol for one stream at a time: connects,
// sends the request, separates what arrives and reads the station's fields
// and the song titles. Audio and titles go to a listener synchronously; the
// listener may end the connection or start a new one from inside a call.

#include "icydemuxer.h"
#include "streamaddress.h"

#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

namespace plovet {

class StreamSocket;

// What the response header told about the station. Station name and genre
// read "[Unknown]" until a header names them; home page and bit rate keep
// the values of an earlier connection when a new header has none.
struct StationInfo {
    QString name = QStringLiteral("[Unknown]");
    QString nameTooltip;
    QString genre = QStringLiteral("[Unknown]");
    QString homePage;
    qint32 bitRate = 0;
    // The response's Content-Type, as sent (empty when it had none); it
    // decides the extension and the tagging of song files.
    QString contentType;
};

class CaptureListener {
public:
    virtual ~CaptureListener() = default;
    virtual void audioReceived(const char *data, qsizetype size) = 0;
    virtual void titleReceived(const QString &title) = 0;
};

class StreamCapture : public QObject, private IcyDemuxerListener {
    Q_OBJECT
public:
    enum class StartResult { Started, Failed, AlreadyConnecting };

    explicit StreamCapture(QObject *parent = nullptr);
    ~StreamCapture() override;

    void setListener(CaptureListener *listener) { m_listener = listener; }

    // Parses the address, connects and waits for the connection while the
    // event queue runs, then sends the request. AlreadyConnecting: an
    // earlier attempt is still connecting and nothing was done.
    StartResult StartStream(const QString &addressText);

    // Ends the connection: what was received and not yet separated is
    // handed on as far as it is audio; the socket is closed.
    void EndStream();

    // The socket's state number (0 closed, 6 connecting, 7 connected, ...).
    int state() const;

    // Audio bytes handed on in this connection.
    qint64 audioBytesReceived() const { return m_audioBytes; }

    StationInfo &station() { return m_station; }
    const StationInfo &station() const { return m_station; }
    const StreamAddress &address() const { return m_address; }
    qint32 metaInterval() const { return m_demuxer.metaInterval(); }

    void setTimeouts(int connectMs, int stallMs);
    // Certificates trusted besides the system's, for secure streams.
    void setExtraCaCertificates(const QList<QSslCertificate> &certificates)
    {
        m_extraCaCertificates = certificates;
    }

    // How many redirections one start follows.
    static constexpr int MaxRedirects = 5;

signals:
    // The connection failed or broke; number and text come from the socket.
    void connectionError(int number, const QString &description);
    // The server ended the stream after it was connected.
    void closedByServer();
    // The server answered that there is no stream at this address.
    void noStream();
    // The server refused the request (an HTTP error status) or redirected
    // where it cannot be followed; the reason is a sentence without a stop.
    void refused(const QString &reason);
    void stationChanged();
    void connectionEnded();

protected:
    virtual StreamSocket *createSocket();

private:
    StreamSocket *connectSocket();
    void followRedirect(const QString &location);
    void onSocketStateChanged();
    QUrl currentUrl() const;
    void onDataArrived();
    void headerReceived(QByteArrayView header) override;
    void audioReceived(const char *data, qsizetype size) override;
    void metadataReceived(QByteArrayView block) override;
    void noStreamReceived() override;
    void applyLines(QByteArrayView text, bool inMetadata);

    CaptureListener *m_listener = nullptr;
    QPointer<StreamSocket> m_socket;
    IcyDemuxer m_demuxer{*this};
    StreamAddress m_address;
    StationInfo m_station;
    qint64 m_audioBytes = 0;
    quint64 m_connection = 0; // counts connections, to tell a wait it is over
    int m_redirects = 0;
    bool m_requestPending = false;
    QList<QSslCertificate> m_extraCaCertificates;
    int m_connectTimeoutMs = 20000;
    int m_stallTimeoutMs = 60000;
};

} // namespace plovet
