#pragma once
// The connection the recorder reads a stream from: a TCP client with the
// state numbers and the two events the recorder relies on. Built on
// QTcpSocket, or QSslSocket for a secure address.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

class QAbstractSocket;

namespace plovet {

class StreamSocket : public QObject {
    Q_OBJECT
public:
    // The state numbers the recorder compares against.
    enum State {
        Closed = 0,
        ResolvingHost = 4,
        Connecting = 6,
        Connected = 7,
        PeerClosing = 8, // the server closed; unread bytes may remain
        Error = 9,
    };

    // Our own error numbers for what the socket itself cannot report.
    enum : int { TimedOutError = 5 };

    explicit StreamSocket(QObject *parent = nullptr);
    ~StreamSocket() override;

    // Starts connecting and returns at once; failure comes as errorOccurred.
    // A secure connection counts as connected once TLS is up, with the
    // server's certificate verified against the system's trust store (and
    // the extra certificates given) and the host name checked.
    void connectTo(const QString &host, quint16 port, bool secure = false);
    void setExtraCaCertificates(const QList<QSslCertificate> &certificates)
    {
        m_extraCaCertificates = certificates;
    }
    int state() const { return m_state; }
    // Why the connection was taken as closed though the server kept it open:
    // a sentence without a stop; empty when the server closed it.
    QString silence() const { return m_silence; }
    void send(const QByteArray &bytes);
    // Every byte received and not yet read (at most ReadBufferSize).
    QByteArray readAll();
    // For the end of a recording: readAll() and, on a plain connection, the
    // bytes still held in the kernel below the read threshold, which would
    // otherwise be dropped with the socket. Never waits.
    QByteArray readRest();
    void close();

    // A connection attempt that has no answer after this long fails with
    // a time-out; a connected server that sends no byte for `stallMs` after
    // the last read that brought bytes, or fewer than MinBytesPerTrickle in
    // each period of TricklePeriods times that long, is taken as closed.
    void setTimeouts(int connectMs, int stallMs);
    static constexpr int DefaultConnectMs = 20000;
    static constexpr int DefaultStallMs = 20000;
    static constexpr qint64 MinBytesPerTrickle = 1024;
    static constexpr int TricklePeriods = 3;

    // What the socket reads ahead of the recorder. Bounded, so that a disk
    // that lags holds the sender back through TCP instead of growing memory.
    static constexpr qint64 ReadBufferSize = 256 * 1024;

    // Wakes the program for reading only once `bytes` are waiting (the
    // kernel holds them meanwhile; the end of the stream and errors still
    // wake it at once), or when bytes have waited MaxReadDelayMs. A station
    // sends its audio in many small packets: reading them a second's worth
    // at a time costs a wake-up a second instead of one a packet. 1 reads
    // every packet. Set once connected; a secure connection always reads
    // every packet.
    void setReadThreshold(int bytes);
    // Linux narrows the TCP window to a threshold that needs more than the
    // receive buffer; kept well below the default buffer, it never does.
    static constexpr int MaxReadThreshold = 32 * 1024;
    static constexpr int MaxReadDelayMs = 1500;

signals:
    void dataArrived();
    void errorOccurred(int number, const QString &description);
    // The server ended the connection (or went silent: then silence() says
    // how); emitted once, after the last dataArrived.
    void closedByPeer();
    void stateChanged();

private:
    QAbstractSocket *createSocket(bool secure);
    // Stops the timers and lets the socket go; the state is the caller's.
    void dropSocket();
    void onStateChanged();
    void onError();
    void onReadyRead();
    void onEncrypted();
    void onConnectTimeout();
    void onStallTimeout();
    void onTrickleTimeout();
    void stalled(const QString &how);
    void onReadDelayTimeout();
    bool setReceiveLowWater(int bytes);
    void peerClosed();
    void fail(int number, const QString &description);

    QPointer<QAbstractSocket> m_socket;
    bool m_secure = false;
    QList<QSslCertificate> m_extraCaCertificates;
    int m_state = Closed;
    int m_readThreshold = 1;
    bool m_thresholdLowered = false; // for one read of what waited too long
    QTimer m_readDelayTimer;
    QTimer m_connectTimer;
    QTimer m_stallTimer;
    QTimer m_trickleTimer;
    qint64 m_bytesThisPeriod = 0; // bytes read since the trickle period began
    QString m_silence;
};

} // namespace plovet
