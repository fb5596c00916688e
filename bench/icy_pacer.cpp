// Serves many ICY streams on 127.0.0.1 at a radio's pace, for the recorders'
// benchmarks: `bench_icy_pacer PORT AUDIO_FILE BYTES_PER_SECOND
// [PACKETS_PER_SECOND [BLOCKS_PER_TITLE]]`. Every connection gets the audio
// file from its start, looped, in packets at the given pace (4 a second
// unless told; each connection in its own phase, so that the streams do not
// arrive together), a metadata block after every 16000 audio bytes and a new
// title every tenth block unless told. One process and one timer serve all
// connections.
//
// A request for a path that begins with "/flood" gets a hostile stream
// instead: one interval, two blocks that do not read as metadata, then
// "\0StreamTitle" over and over as fast as the connection takes it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr qint64 MetaInterval = 16000;

struct Listener {
    QTcpSocket *socket = nullptr;
    bool streaming = false;
    QElapsedTimer since;
    qint64 nextSendMs = 0;    // on the server's clock
    qint64 audioSent = 0;     // position in the looped audio
    qint64 inInterval = 0;    // audio bytes since the last block
    int blocks = 0;
    bool flood = false;
};

// What a flooding station sends after its header.
QByteArray floodStart(const QByteArray &audio)
{
    QByteArray start = audio.left(MetaInterval);
    start += char(2) + QByteArray(32, '\x7f');
    start += audio.mid(MetaInterval, MetaInterval);
    start += char(2) + QByteArray(32, '\x7f');
    return start;
}

QByteArray titleBlock(int song)
{
    const QByteArray text = "StreamTitle='Bench Artist - Song " + QByteArray::number(song) + "';";
    const int length = int((text.size() + 15) / 16);
    QByteArray block(1, char(length));
    block += text;
    block += QByteArray(length * 16 - text.size(), '\0');
    return block;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_icy_pacer PORT AUDIO_FILE BYTES_PER_SECOND [PACKETS_PER_SECOND "
                             "[BLOCKS_PER_TITLE]]\n");
        return 2;
    }
    const quint16 port = quint16(QByteArray(argv[1]).toUInt());
    QFile audioFile(QString::fromLocal8Bit(argv[2]));
    if (!audioFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray audio = audioFile.readAll();
    const qint64 rate = QByteArray(argv[3]).toLongLong();
    const int packetsPerSecond = argc > 4 ? std::max(1, QByteArray(argv[4]).toInt()) : 4;
    const int blocksPerTitle = argc > 5 ? std::max(1, QByteArray(argv[5]).toInt()) : 10;
    if (audio.isEmpty() || rate <= 0)
        return 2;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, port)) {
        std::fprintf(stderr, "cannot listen on %u\n", port);
        return 1;
    }
    std::vector<std::unique_ptr<Listener>> listeners;
    QElapsedTimer clock;
    clock.start();
    const qint64 periodMs = 1000 / packetsPerSecond;
    int accepted = 0;

    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            auto l = std::make_unique<Listener>();
            l->socket = s;
            Listener *raw = l.get();
            listeners.push_back(std::move(l));
            const qint64 phase = (qint64(accepted++) * 7919) % periodMs;
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, raw, &clock, phase] {
                if (raw->streaming || !s->peek(4096).contains("\r\n\r\n"))
                    return;
                raw->flood = s->readAll().startsWith("GET /flood");
                s->write("ICY 200 OK\r\nicy-name:Bench Radio\r\nicy-genre:Test\r\nicy-br:128\r\n"
                         "icy-metaint:16000\r\ncontent-type:audio/mpeg\r\n\r\n");
                raw->streaming = true;
                raw->since.start();
                raw->nextSendMs = clock.elapsed() + phase;
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, [raw] {
                raw->streaming = false;
                raw->socket->deleteLater();
                raw->socket = nullptr;
            });
        }
    });

    QTimer pace;
    pace.setInterval(2);
    pace.setTimerType(Qt::PreciseTimer);
    QByteArray floodChunk;
    while (floodChunk.size() < 64 * 1024)
        floodChunk += QByteArray("\0StreamTitle", 12);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        for (auto &l : listeners) {
            if (l->socket && l->streaming && l->flood) {
                if (l->audioSent == 0) {
                    l->socket->write(floodStart(audio));
                    l->audioSent = 1;
                }
                if (l->socket->bytesToWrite() < 1024 * 1024)
                    l->socket->write(floodChunk);
                continue;
            }
            if (!l->socket || !l->streaming || now < l->nextSendMs)
                continue;
            l->nextSendMs += periodMs;
            const qint64 due = l->since.elapsed() * rate / 1000 - l->audioSent;
            if (due <= 0)
                continue;
            QByteArray packet;
            packet.reserve(due + 64);
            qint64 left = due;
            while (left > 0) {
                const qint64 offset = l->audioSent % audio.size();
                const qint64 take = std::min({left, MetaInterval - l->inInterval, qint64(audio.size()) - offset});
                packet.append(audio.constData() + offset, take);
                l->audioSent += take;
                l->inInterval += take;
                left -= take;
                if (l->inInterval == MetaInterval) {
                    l->inInterval = 0;
                    ++l->blocks;
                    packet += (l->blocks % blocksPerTitle == 1 % blocksPerTitle) ? titleBlock(l->blocks / blocksPerTitle + 1)
                                                                                : QByteArray(1, '\0');
                }
            }
            l->socket->write(packet);
        }
    });
    pace.start();
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
