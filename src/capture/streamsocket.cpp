#include "streamsocket.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace plovet {

StreamSocket::StreamSocket(QObject *parent) : QObject(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(DefaultConnectMs);
    m_stallTimer.setSingleShot(true); // started again by every read that brings bytes
    m_stallTimer.setInterval(DefaultStallMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &StreamSocket::onConnectTimeout);
    connect(&m_stallTimer, &QTimer::timeout, this, &StreamSocket::onStallTimeout);
    m_trickleTimer.setInterval(TricklePeriods * DefaultStallMs); // repeats: each period must bring enough
    connect(&m_trickleTimer, &QTimer::timeout, this, &StreamSocket::onTrickleTimeout);
    m_readDelayTimer.setSingleShot(true);
    m_readDelayTimer.setInterval(MaxReadDelayMs);
    connect(&m_readDelayTimer, &QTimer::timeout, this, &StreamSocket::onReadDelayTimeout);
}

StreamSocket::~StreamSocket()
{
    blockSignals(true);
    close();
}

void StreamSocket::setTimeouts(int connectMs, int stallMs)
{
    m_connectTimer.setInterval(connectMs);
    m_stallTimer.setInterval(stallMs);
    m_trickleTimer.setInterval(TricklePeriods * stallMs);
}

QAbstractSocket *StreamSocket::createSocket(bool secure)
{
    if (!secure)
        return new QTcpSocket(this);
    auto *socket = new QSslSocket(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_extraCaCertificates.isEmpty())
        configuration.addCaCertificates(m_extraCaCertificates);
    socket->setSslConfiguration(configuration);
    return socket;
}

void StreamSocket::connectTo(const QString &host, quint16 port, bool secure)
{
    close();
    m_secure = secure;
    m_socket = createSocket(secure);
    m_readThreshold = 1; // a new connection starts with the kernel's default
    m_thresholdLowered = false;
    m_silence.clear();
    m_socket->setReadBufferSize(ReadBufferSize);
    connect(m_socket, &QAbstractSocket::stateChanged, this, &StreamSocket::onStateChanged);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &StreamSocket::onError);
    connect(m_socket, &QIODevice::readyRead, this, &StreamSocket::onReadyRead);
    m_state = ResolvingHost;
    emit stateChanged();
    m_connectTimer.start();
    if (auto *ssl = qobject_cast<QSslSocket *>(m_socket)) {
        connect(ssl, &QSslSocket::encrypted, this, &StreamSocket::onEncrypted);
        connect(ssl, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            // The certificate did not pass: fail with what was wrong with it.
            QStringList reasons;
            for (const QSslError &e : errors)
                reasons << e.errorString();
            fail(static_cast<int>(QAbstractSocket::SslHandshakeFailedError), reasons.join(QStringLiteral("; ")));
        });
        ssl->connectToHostEncrypted(host, port);
    } else {
        m_socket->connectToHost(host, port);
    }
}

void StreamSocket::onEncrypted()
{
    if (!m_socket || m_state != Connecting)
        return;
    m_connectTimer.stop();
    m_bytesThisPeriod = 0;
    m_stallTimer.start();
    m_trickleTimer.start();
    m_state = Connected;
    emit stateChanged();
}

void StreamSocket::onStateChanged()
{
    if (!m_socket || m_state == PeerClosing || m_state == Error)
        return;
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
        m_state = ResolvingHost;
        break;
    case QAbstractSocket::ConnectingState:
        m_state = Connecting;
        break;
    case QAbstractSocket::ConnectedState:
        if (m_secure)
            break; // connected once the TLS handshake is done
        m_connectTimer.stop();
        m_bytesThisPeriod = 0;
        m_stallTimer.start();
        m_trickleTimer.start();
        m_state = Connected;
        break;
    case QAbstractSocket::ClosingState:
    case QAbstractSocket::UnconnectedState:
        // Without an error first, this is the peer's orderly close.
        if (m_state == Connected)
            peerClosed();
        break;
    default:
        break;
    }
    emit stateChanged();
}

void StreamSocket::peerClosed()
{
    // A server ending the stream is no connection failure: hand on what it
    // sent, then report the close.
    onReadyRead();
    if (m_state != Connected)
        return;
    m_state = PeerClosing;
    m_stallTimer.stop();
    m_trickleTimer.stop();
    m_readDelayTimer.stop();
    emit stateChanged();
    emit closedByPeer();
}

void StreamSocket::onError()
{
    if (!m_socket || m_state == PeerClosing || m_state == Error || m_state == Closed)
        return;
    const auto error = m_socket->error();
    if (m_state == Connected && error == QAbstractSocket::RemoteHostClosedError) {
        peerClosed();
        return;
    }
    fail(static_cast<int>(error), m_socket->errorString());
}

void StreamSocket::dropSocket()
{
    m_connectTimer.stop();
    m_stallTimer.stop();
    m_trickleTimer.stop();
    m_readDelayTimer.stop();
    if (m_socket) {
        QAbstractSocket *socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void StreamSocket::fail(int number, const QString &description)
{
    dropSocket();
    m_state = Error;
    emit stateChanged();
    emit errorOccurred(number, description);
}

void StreamSocket::onReadyRead()
{
    if (!m_socket || m_state != Connected)
        return;
    if (m_socket->bytesAvailable() <= 0)
        return;
    if (m_readThreshold > 1) {
        m_readDelayTimer.start();
        if (m_thresholdLowered)
            m_thresholdLowered = !setReceiveLowWater(m_readThreshold);
    }
    emit dataArrived();
}

void StreamSocket::onConnectTimeout()
{
    if (m_state == ResolvingHost || m_state == Connecting)
        fail(TimedOutError, tr("Connection timed out"));
}

void StreamSocket::setReadThreshold(int bytes)
{
    // Bytes waiting under the threshold on a secure connection are still
    // encrypted: a stop could not take them (see readRest), so a secure
    // connection reads every packet.
    if (!m_socket || m_state != Connected || m_secure)
        return;
    const int threshold = std::clamp(bytes, 1, MaxReadThreshold);
    if (threshold == m_readThreshold || !setReceiveLowWater(threshold))
        return; // reading every packet is correct, only dearer
    m_readThreshold = threshold;
    m_thresholdLowered = false;
    if (threshold > 1)
        m_readDelayTimer.start();
    else
        m_readDelayTimer.stop();
}

bool StreamSocket::setReceiveLowWater(int bytes)
{
    const qintptr descriptor = m_socket ? m_socket->socketDescriptor() : -1;
    return descriptor >= 0 && ::setsockopt(int(descriptor), SOL_SOCKET, SO_RCVLOWAT, &bytes, sizeof bytes) == 0;
}

// Nothing was read for a while: a slow or paused stream must not keep its
// bytes waiting in the kernel (titles, the stall rule, a stop). The next
// packet wakes the program once; the threshold comes back after that read.
void StreamSocket::onReadDelayTimeout()
{
    if (!m_socket || m_state != Connected || m_readThreshold <= 1)
        return;
    int waiting = 0;
    if (::ioctl(int(m_socket->socketDescriptor()), FIONREAD, &waiting) == 0 && waiting > 0)
        m_thresholdLowered = setReceiveLowWater(1);
    m_readDelayTimer.start();
}

void StreamSocket::onStallTimeout()
{
    if (m_state != Connected)
        return;
    // Bytes may wait in the kernel under the read threshold: they count.
    int waiting = 0;
    const qintptr descriptor = m_socket ? m_socket->socketDescriptor() : -1;
    if ((m_socket && m_socket->bytesAvailable() > 0)
        || (descriptor >= 0 && ::ioctl(int(descriptor), FIONREAD, &waiting) == 0 && waiting > 0)) {
        m_stallTimer.start();
        return;
    }
    stalled(tr("the server sent nothing for %1 s").arg(m_stallTimer.interval() / 1000.0));
}

void StreamSocket::onTrickleTimeout()
{
    if (m_state != Connected)
        return;
    if (std::exchange(m_bytesThisPeriod, 0) < MinBytesPerTrickle)
        stalled(tr("the server sent less than %1 bytes in %2 s")
                    .arg(MinBytesPerTrickle)
                    .arg(m_trickleTimer.interval() / 1000.0));
}

void StreamSocket::stalled(const QString &how)
{
    m_silence = how;
    m_stallTimer.stop();
    m_trickleTimer.stop();
    m_state = PeerClosing;
    emit stateChanged();
    emit closedByPeer();
}

void StreamSocket::send(const QByteArray &bytes)
{
    if (m_socket && m_state == Connected)
        m_socket->write(bytes);
}

QByteArray StreamSocket::readAll()
{
    if (!m_socket)
        return {};
    QByteArray bytes = m_socket->readAll();
    m_bytesThisPeriod += bytes.size();
    if (!bytes.isEmpty() && m_state == Connected)
        m_stallTimer.start();
    return bytes;
}

QByteArray StreamSocket::readRest()
{
    QByteArray bytes = readAll();
    // A secure connection's bytes in the kernel are still encrypted: only
    // the TLS socket itself can read them.
    if (!m_socket || m_secure)
        return bytes;
    // What waits now, no more: a server that goes on sending fast must not
    // keep this loop reading.
    const int descriptor = int(m_socket->socketDescriptor());
    int waiting = 0;
    if (descriptor < 0 || ::ioctl(descriptor, FIONREAD, &waiting) != 0 || waiting <= 0)
        return bytes;
    const qsizetype start = bytes.size();
    bytes.resize(start + waiting);
    const ssize_t n = ::recv(descriptor, bytes.data() + start, size_t(waiting), MSG_DONTWAIT);
    bytes.resize(start + std::max<ssize_t>(n, 0));
    return bytes;
}

void StreamSocket::close()
{
    dropSocket();
    if (m_state != Closed) {
        m_state = Closed;
        emit stateChanged();
    }
}

} // namespace plovet
