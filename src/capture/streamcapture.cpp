#include "streamcapture.h"

#include "icytext.h"
#include "streamsocket.h"

#include <QEventLoop>

namespace plovet {

StreamCapture::StreamCapture(QObject *parent) : QObject(parent) {}

StreamCapture::~StreamCapture()
{
    if (m_socket) {
        m_socket->blockSignals(true);
        delete m_socket;
    }
}

StreamSocket *StreamCapture::createSocket()
{
    return new StreamSocket(this);
}

void StreamCapture::setTimeouts(int connectMs, int stallMs)
{
    m_connectTimeoutMs = connectMs;
    m_stallTimeoutMs = stallMs;
}

int StreamCapture::state() const
{
    return m_socket ? m_socket->state() : StreamSocket::Closed;
}

StreamCapture::StartResult StreamCapture::StartStream(const QString &addressText)
{
    ParseAddress(addressText, m_address);
    const int current = state();
    if (current == StreamSocket::Connecting || current == StreamSocket::ResolvingHost)
        return StartResult::AlreadyConnecting;

    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
    }
    const quint64 connection = ++m_connection;
    m_demuxer.reset();
    m_audioBytes = 0;

    StreamSocket *socket = createSocket();
    m_socket = socket;
    socket->setTimeouts(m_connectTimeoutMs, m_stallTimeoutMs);
    connect(socket, &StreamSocket::dataArrived, this, &StreamCapture::onDataArrived);
    connect(socket, &StreamSocket::errorOccurred, this, &StreamCapture::connectionError);
    connect(socket, &StreamSocket::closedByPeer, this, &StreamCapture::closedByServer);
    socket->connectTo(m_address.host, m_address.port);

    // Let the event queue run until the attempt ends one way or the other.
    // The wait is over too when this connection was ended or replaced.
    QEventLoop wait;
    connect(socket, &StreamSocket::stateChanged, &wait, &QEventLoop::quit);
    connect(this, &StreamCapture::connectionEnded, &wait, &QEventLoop::quit);
    for (;;) {
        if (connection != m_connection || m_socket != socket)
            return StartResult::Failed;
        const int s = socket->state();
        if (s == StreamSocket::Connected)
            break;
        if (s == StreamSocket::Closed || s == StreamSocket::PeerClosing || s == StreamSocket::Error)
            return StartResult::Failed;
        wait.exec();
    }
    socket->send(BuildIcyRequest(m_address.path, m_address.host));
    return StartResult::Started;
}

void StreamCapture::EndStream()
{
    ++m_connection;
    m_demuxer.finish();
    m_address.host.clear();
    m_address.path.clear();
    if (m_socket) {
        StreamSocket *socket = m_socket;
        m_socket = nullptr;
        socket->blockSignals(true);
        socket->close();
        socket->deleteLater();
    }
    emit connectionEnded();
}

void StreamCapture::onDataArrived()
{
    if (!m_socket || sender() != m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    m_demuxer.feed(bytes);
}

void StreamCapture::headerReceived(QByteArrayView header)
{
    applyLines(header, false);
}

void StreamCapture::audioReceived(const char *data, qsizetype size)
{
    m_audioBytes += size;
    if (m_listener)
        m_listener->audioReceived(data, size);
}

void StreamCapture::metadataReceived(QByteArrayView block)
{
    if (block.indexOf(QByteArrayView("\r\n")) < 0) {
        const quint64 connection = m_connection;
        for (const QString &title : StreamTitlesIn(block)) {
            if (connection != m_connection)
                return;
            if (m_listener)
                m_listener->titleReceived(title);
        }
        return;
    }
    applyLines(block, true);
}

void StreamCapture::applyLines(QByteArrayView text, bool inMetadata)
{
    const quint64 connection = m_connection;
    bool changed = false;
    for (const IcyLine &line : ParseIcyLines(text)) {
        if (connection != m_connection)
            return;
        switch (line.kind) {
        case IcyLine::Url:
            m_station.homePage = line.text;
            changed = true;
            break;
        case IcyLine::BitRate:
            m_station.bitRate = line.number;
            changed = true;
            break;
        case IcyLine::Name:
            if (inMetadata) {
                if (changed)
                    emit stationChanged();
                changed = false;
                if (m_listener)
                    m_listener->titleReceived(line.text);
            } else {
                m_station.name = line.text;
                m_station.nameTooltip = m_station.homePage;
                changed = true;
            }
            break;
        case IcyLine::Genre:
            m_station.genre = line.text;
            changed = true;
            break;
        case IcyLine::MetaInterval:
            m_demuxer.setMetaInterval(std::max<qint32>(line.number, 0));
            break;
        }
    }
    if (changed && connection == m_connection)
        emit stationChanged();
}

void StreamCapture::noStreamReceived()
{
    emit noStream();
}

} // namespace plovet
