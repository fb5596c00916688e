#pragma once
// One HTTP GET of a whole, bounded body (an HLS playlist, key or segment)
// over a StreamSocket: an HTTP/1.0 request with "Connection: close", so the
// body ends where its Content-Length says or where the server closes;
// redirections are followed (StreamCapture::MaxRedirects). The socket reads
// what has arrived in one piece, and nothing waits.

#include "streamsocket.h"

#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

namespace plovet {

class HttpFetch : public QObject {
    Q_OBJECT
public:
    explicit HttpFetch(QObject *parent = nullptr);
    ~HttpFetch() override;

    void setTimeouts(int connectMs, int stallMs);
    void setExtraCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCa = certificates; }
    void start(const QUrl &address, qint64 maxSize);
    // What has arrived of the body so far.
    QByteArray bodySoFar() const;
    // The address the body came from, after redirections.
    QUrl address() const { return m_address; }

signals:
    void finished(const QByteArray &body);
    // `status`: the HTTP status of an error answer; 0 for a failed
    // connection (`number` from the socket) or a body too large.
    void failed(int status, int number, const QString &reason);

private:
    void connectTo(const QUrl &address);
    void onData();
    void onClosed();
    void fail(int status, int number, const QString &reason);
    bool takeHeader();
    void complete();

    QPointer<StreamSocket> m_socket;
    QList<QSslCertificate> m_extraCa;
    int m_connectMs = StreamSocket::DefaultConnectMs;
    int m_stallMs = StreamSocket::DefaultStallMs;
    QUrl m_address;
    qint64 m_maxSize = 0;
    int m_redirects = 0;
    QByteArray m_bytes;        // the header while it comes, then the body
    bool m_inBody = false;
    qint64 m_contentLength = -1;
    bool m_done = false;
};

} // namespace plovet
