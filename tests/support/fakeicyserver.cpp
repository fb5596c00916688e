/*
 * Emulates ICY audio servers for tests, over plain TCP or TLS. Each accepted connection gets a
 * Client whose script is picked by connection index from the script list, with the last one
 * repeating, or by the time elapsed since setTimetable when a timetable is set. The reply starts
 * at once or after the request's blank line. sendNext writes the header and body in packet-sized
 * pieces, with timer pauses between them. Endless scripts then keep generating seeded random
 * audio, with a zero metadata byte after each interval. Live scripts instead follow the shared
 * broadcast set by setBroadcast, paced by its byte rate, and add a title block when the song
 * changes.
 */
#include "fakeicyserver.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QDateTime>
#include <QTimer>
#include <random>

namespace plovet::test {

namespace icy {

// Builds the header from statusLine, fixed fields and the given values; icy-metaint appears only
// for a positive interval, and the blank line ends the header.
QByteArray header(int metaInterval, const QString &name, const QString &genre, const QString &url,
                  int bitRate, const QByteArray &statusLine)
{
    QByteArray h = statusLine + "\r\n";
    h += "icy-notice1:This stream requires Winamp\r\n";
    h += "icy-name:" + name.toUtf8() + "\r\n";
    h += "icy-genre:" + genre.toUtf8() + "\r\n";
    h += "icy-url:" + url.toUtf8() + "\r\n";
    h += "content-type:audio/mpeg\r\n";
    h += "icy-pub:1\r\n";
    if (metaInterval > 0)
        h += "icy-metaint:" + QByteArray::number(metaInterval) + "\r\n";
    h += "icy-br:" + QByteArray::number(bitRate) + "\r\n";
    h += "\r\n";
    return h;
}

QByteArray titleBlock(const QByteArray &title)
{
    QByteArray text = "StreamTitle='" + title + "';StreamUrl='';";
    // The leading byte counts 16-byte units. For the title "Hi" the text is 30 bytes, so blocks =
    // (30+15)/16 = 2: two zero bytes pad it to 32, and the byte 2 is put in front.
    const int blocks = static_cast<int>((text.size() + 15) / 16);
    text.append(QByteArray(blocks * 16 - text.size(), '\0'));
    return char(blocks) + text;
}

QByteArray blankPaddedTitleBlock(const QByteArray &title)
{
    // Pads with spaces instead of zeros and cuts to whole units. For "Hi", 30+15 = 45 bytes gives
    // 2 units, so the block holds the first 32 bytes: the text plus two spaces.
    const QByteArray text = "StreamTitle='" + title + "';StreamUrl='';" + QByteArray(15, ' ');
    const int units = static_cast<int>(text.size() / 16);
    return char(units) + text.left(units * 16);
}

// The same seed always gives the same bytes, so the sent audio can be regenerated.
QByteArray audio(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::mt19937 random(seed);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(random() & 0xff);
    return bytes;
}

// After each full interval of audio, adds the block keyed by that interval's index, or a single
// zero byte. For 10 bytes with interval 4 the result is 4 audio, block 0, 4 audio, block 1, 2
// audio.
QByteArray interleave(const QByteArray &audio, int metaInterval,
                      const std::map<int, QByteArray> &blocks)
{
    if (metaInterval <= 0)
        return audio;
    QByteArray out;
    // Reserves room for the audio plus up to 64 bytes of metadata per interval.
    out.reserve(audio.size() + audio.size() / metaInterval * 64 + 64);
    int interval = 0;
    for (qsizetype pos = 0; pos < audio.size(); pos += metaInterval, ++interval) {
        out.append(audio.mid(pos, metaInterval));
        if (pos + metaInterval > audio.size())
            break; // a partial last segment has no block after it
        const auto block = blocks.find(interval);
        out.append(block != blocks.end() ? block->second : QByteArray(1, '\0'));
    }
    return out;
}

} // namespace icy

ServerScript endlessScript(int metaInterval, int packet, int pauseMs, qint64 audioLimit)
{
    ServerScript script;
    script.header = icy::header(metaInterval);
    script.endless = true;
    script.endlessMetaInterval = metaInterval;
    script.endlessPacket = packet;
    script.pauseMs = pauseMs;
    script.endlessAudioLimit = audioLimit;
    return script;
}

// Per-connection state, owned by m_clients. The timer and the signal lambdas hold plain pointers
// to it.
struct FakeIcyServer::Client {
    QPointer<QTcpSocket> socket;
    ServerScript script;
    QByteArray request;
    QByteArray toSend;
    qsizetype sent = 0;
    size_t packetIndex = 0;
    bool replying = false;
    QTimer *timer = nullptr;
    qint64 endlessInInterval = 0; // audio bytes since the last block
    // Incremented for each generated packet, so packets differ from each other but repeat from run
    // to run.
    quint32 endlessSeed = 7;
    qint64 livePos = -1;          // next broadcast offset to send
    QByteArray liveTitle;         // the title this connection was told last
    std::mt19937 liveRandom{11};
};

FakeIcyServer::FakeIcyServer(QObject *parent) : QObject(parent) {}

// Stops timers and aborts sockets first, because pending timeouts and signals would otherwise
// reach Clients through plain pointers.
FakeIcyServer::~FakeIcyServer()
{
    for (auto &client : m_clients) {
        if (client->timer)
            client->timer->stop();
        if (client->socket)
            client->socket->abort();
    }
}

bool FakeIcyServer::start(std::unique_ptr<QTcpServer> server, const QHostAddress &address, quint16 port)
{
    m_server = std::move(server);
    // This signal fires once a connection can be taken, which for the TLS server is after the
    // handshake.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &FakeIcyServer::onNewConnection);
    return m_server->listen(address, port);
}

bool FakeIcyServer::listen(const QHostAddress &address, quint16 port)
{
    m_tls = false;
    return start(std::make_unique<QTcpServer>(), address, port);
}

// Binds a probe to a free port and releases it when the probe goes out of scope; returns 0 if
// binding fails. The port may be taken again afterwards.
quint16 FakeIcyServer::unusedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool FakeIcyServer::listenTls(const QString &certificateName, const QHostAddress &address)
{
    const QString base = QStringLiteral(PLOVET_TEST_TLS_DIR "/") + certificateName;
    QFile certificate(base + QStringLiteral(".crt")), key(base + QStringLiteral(".key"));
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    // Clients are not asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    m_tls = true;
    // The TLS server always listens on a port chosen by the system.
    return start(std::move(server), address, 0);
}

QString FakeIcyServer::address(const QString &path) const
{
    const QHostAddress host = m_server->serverAddress();
    // IPv6 literals need brackets in a URL, for example "[::1]".
    const QString hostText = host.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(host.toString())
                                 : host.toString();
    return QStringLiteral("%1://%2:%3%4")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), hostText)
        .arg(port())
        .arg(path);
}

QList<QSslCertificate> trustedTestCertificates()
{
    return QSslCertificate::fromPath(QStringLiteral(PLOVET_TEST_TLS_DIR "/trusted.crt"));
}

// Stops every pending send. Only endless scripts' sockets are closed, after flushing what is
// queued.
void FakeIcyServer::stopStreaming()
{
    for (auto &client : m_clients) {
        if (client->timer)
            client->timer->stop();
        if (client->socket && client->script.endless) {
            client->socket->flush();
            client->socket->disconnectFromHost();
        }
    }
}

void FakeIcyServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto client = std::make_unique<Client>();
        Client *c = client.get();
        c->socket = socket;
        // The connection index picks the script; past the end of the list, the last script is
        // reused.
        const int index = connections++;
        c->script = m_scripts.isEmpty() ? ServerScript{}
                                        : m_scripts.value(std::min<int>(index, m_scripts.size() - 1));
        if (!m_timetable.isEmpty()) {
            // Entries are (end in ms, script) in order, and the first entry whose end lies after
            // the elapsed time wins. With {(1000,A),(3000,B)}, 2500 ms gives B, and 4000 ms also
            // gives B, since the last entry stays in force.
            const qint64 t = QDateTime::currentMSecsSinceEpoch() - m_timetableStartMs;
            c->script = m_timetable.last().second;
            for (const auto &[end, script] : m_timetable) {
                if (t < end) {
                    c->script = script;
                    break;
                }
            }
        }
        // Closes the connection after dropAfterMs if it is still connected; the QPointer covers a
        // socket that has already been deleted.
        if (c->script.dropAfterMs >= 0) {
            QPointer<QTcpSocket> dropped = socket;
            QTimer::singleShot(c->script.dropAfterMs, this, [c, dropped] {
                if (dropped && dropped->state() == QAbstractSocket::ConnectedState) {
                    if (c->timer)
                        c->timer->stop();
                    dropped->flush();
                    dropped->disconnectFromHost();
                }
            });
        }
        // Header and body form one byte stream, split only by the packet sizes.
        c->toSend = c->script.header + c->script.body;
        c->timer = new QTimer(this);
        c->timer->setSingleShot(true);
        connect(c->timer, &QTimer::timeout, this, [this, c] { sendNext(c); });
        // Each connection reserves a slot that is overwritten as bytes arrive, so requests[i]
        // holds everything received on connection i so far.
        requests.append(QByteArray());
        const int requestIndex = requests.size() - 1;
        connect(socket, &QTcpSocket::readyRead, this, [this, c, requestIndex] {
            c->request += c->socket->readAll();
            requests[requestIndex] = c->request;
            // The replying flag makes the reply start only once, even if more bytes arrive later.
            if (!c->replying && c->request.contains("\r\n\r\n"))
                startReply(c);
        });
        m_clients.push_back(std::move(client));
        // Scripts that do not wait for a request start sending before anything is read.
        if (!c->script.waitForRequest)
            startReply(c);
    }
}

void FakeIcyServer::setTimetable(const QList<std::pair<qint64, ServerScript>> &timetable)
{
    m_timetable = timetable;
    // Timetable ends are measured from this call.
    m_timetableStartMs = QDateTime::currentMSecsSinceEpoch();
}

void FakeIcyServer::startReply(Client *client)
{
    client->replying = true;
    sendNext(client);
}

void FakeIcyServer::setBroadcast(const QByteArray &audio, const std::map<qint64, QByteArray> &titles,
                                 int bytesPerSecond, qint64 burst)
{
    m_broadcast = audio;
    m_broadcastTitles = titles;
    m_broadcastRate = bytesPerSecond;
    m_broadcastBurst = burst;
    // Every live client measures the broadcast from this moment.
    m_broadcastStartMs = QDateTime::currentMSecsSinceEpoch();
}

void FakeIcyServer::sendLive(Client *c)
{
    const ServerScript &s = c->script;
    // The point the broadcast has reached: elapsed ms × rate / 1000, capped at the audio size. For
    // example, 2500 ms at 16000 bytes/s gives 40000.
    const qint64 now = std::min<qint64>(
        m_broadcast.size(), (QDateTime::currentMSecsSinceEpoch() - m_broadcastStartMs) * m_broadcastRate / 1000);
    if (c->livePos < 0) {
        c->socket->write(s.header);
        // A joining client first gets the header, then starts burst bytes behind the live point,
        // but never before 0. Each join offset is recorded in liveJoins.
        c->livePos = std::max<qint64>(0, now - m_broadcastBurst);
        liveJoins.append(c->livePos);
    }
    qint64 budget = now - c->livePos;
    if (s.randomPackets)
        budget = std::min<qint64>(budget, 1 + c->liveRandom() % 20000);
    QByteArray out;
    while (budget > 0) {
        qint64 take = budget;
        if (s.endlessMetaInterval > 0)
            take = std::min<qint64>(take, s.endlessMetaInterval - c->endlessInInterval);
        out.append(m_broadcast.constData() + c->livePos, take);
        c->livePos += take;
        budget -= take;
        c->endlessInInterval += take;
        if (s.endlessMetaInterval > 0 && c->endlessInInterval == s.endlessMetaInterval) {
            c->endlessInInterval = 0;
            // The song playing at the next audio byte.
            auto song = m_broadcastTitles.upper_bound(c->livePos);
            QByteArray title = song == m_broadcastTitles.begin() ? QByteArray() : std::prev(song)->second;
            // A title block is sent only when the title changed for this connection; otherwise, or
            // before the first title, a zero length byte is sent.
            if (!title.isEmpty() && title != c->liveTitle) {
                c->liveTitle = title;
                out += s.blankPadding ? icy::blankPaddedTitleBlock(title) : icy::titleBlock(title);
            } else {
                out += '\0';
            }
        }
    }
    if (!out.isEmpty()) {
        c->socket->write(out);
        c->socket->flush();
    }
    // Once the whole broadcast is sent, sending stops; the socket is closed only when
    // closeWhenDone is set.
    if (c->livePos >= m_broadcast.size()) {
        if (s.closeWhenDone)
            c->socket->disconnectFromHost();
        return;
    }
    c->timer->start(s.pauseMs);
}

void FakeIcyServer::sendNext(Client *c)
{
    // A closed or deleted socket ends the sending, and the timer is not restarted.
    if (!c->socket || c->socket->state() != QAbstractSocket::ConnectedState)
        return;
    const ServerScript &s = c->script;
    if (s.live) {
        sendLive(c);
        return;
    }
    if (c->sent < c->toSend.size()) {
        qsizetype size = c->toSend.size() - c->sent;
        if (!s.packets.empty()) {
            // The packet sizes repeat in a cycle: {100, 3} sends 100, 3, 100, 3 and so on until
            // toSend runs out.
            size = std::min<qsizetype>(size, s.packets[c->packetIndex % s.packets.size()]);
            ++c->packetIndex;
        }
        c->socket->write(c->toSend.constData() + c->sent, size);
        c->sent += size;
        if (!s.packets.empty())
            c->socket->flush();
        // Endless scripts keep the timer running after the scripted bytes, so the next call
        // reaches the generation branch.
        if (c->sent < c->toSend.size() || s.endless) {
            c->timer->start(s.pauseMs);
            return;
        }
    } else if (s.endless && (s.endlessAudioLimit < 0 || endlessAudioSent < s.endlessAudioLimit)) {
        // Generate the next packet of audio, with a zero length byte after
        // every full interval.
        qint64 want = s.endlessPacket;
        // endlessAudioSent is kept for the whole server, so the limit caps the total over all
        // connections.
        if (s.endlessAudioLimit >= 0)
            want = std::min<qint64>(want, s.endlessAudioLimit - endlessAudioSent);
        QByteArray packet;
        packet.reserve(want + want / std::max(1, s.endlessMetaInterval) + 2);
        const QByteArray audio = icy::audio(want, c->endlessSeed++);
        qsizetype pos = 0;
        while (pos < audio.size()) {
            qint64 take = audio.size() - pos;
            if (s.endlessMetaInterval > 0)
                take = std::min<qint64>(take, s.endlessMetaInterval - c->endlessInInterval);
            packet.append(audio.constData() + pos, take);
            pos += take;
            c->endlessInInterval += take;
            if (s.endlessMetaInterval > 0 && c->endlessInInterval == s.endlessMetaInterval) {
                packet.append('\0');
                c->endlessInInterval = 0;
            }
        }
        c->socket->write(packet);
        // Counts only audio bytes, not the zero metadata bytes.
        endlessAudioSent += audio.size();
        // Appends the generated audio, without metadata bytes, to sentAudio so tests can read it
        // back.
        if (keepSentAudio)
            sentAudio += audio;
        // Do not run ahead of the socket: wait while much is unsent.
        const int pause = c->socket->bytesToWrite() > 4 * 1024 * 1024 ? std::max(1, s.pauseMs) : s.pauseMs;
        c->timer->start(pause);
        return;
    }
    // A finished finite script closes only with closeWhenDone; otherwise the connection stays
    // open.
    if (s.closeWhenDone) {
        c->socket->flush();
        c->socket->disconnectFromHost();
    }
}

} // namespace plovet::test
