// Serves one ICY stream on 127.0.0.1 as fast as the socket takes it:
// `bench_icy_blaster PORT AUDIO_BYTES`, metadata interval 8192, a title every
// hundredth interval; closes when all audio is sent and prints how long the
// client took to take it ("transfer SECONDS"), from the reply's first byte.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_icy_blaster PORT AUDIO_BYTES\n");
        return 2;
    }
    const quint16 port = static_cast<quint16>(QByteArray(argv[1]).toUInt());
    const qint64 total = QByteArray(argv[2]).toLongLong();
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, port)) {
        std::fprintf(stderr, "cannot listen on %u\n", port);
        return 1;
    }
    // Each 8192-byte audio interval is filled once with the same fixed bytes, so every run and
    // connection sends identical audio.
    QByteArray segment(8192, Qt::Uninitialized);
    for (int i = 0; i < segment.size(); ++i)
        segment[i] = static_cast<char>((i * 2654435761u) >> 24);
    const QByteArray title = "StreamTitle='Artist - Song';";
    // A length byte of 2 means 2 × 16 = 32 bytes of metadata: the 28-byte title plus 4 zero bytes,
    // 33 bytes in all.
    QByteArray block(1, char(2));
    block += title + QByteArray(32 - title.size(), '\0');

    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        // The counters and clock sit behind shared pointers because pump is copied by value into
        // two connections, and both copies must see the same progress.
        auto sent = std::make_shared<qint64>(0);
        auto interval = std::make_shared<qint64>(0);
        auto clock = std::make_shared<QElapsedTimer>();
        auto pump = [s, sent, interval, total, segment, block, clock] {
            // Keep a few megabytes queued, no more.
            while (s->bytesToWrite() < 4 * 1024 * 1024 && *sent < total) {
                QByteArray chunk;
                // At most 32 intervals, 256 KiB of audio, go into one write.
                for (int i = 0; i < 32 && *sent < total; ++i) {
                    const qint64 n = std::min<qint64>(segment.size(), total - *sent);
                    chunk.append(segment.constData(), n);
                    *sent += n;
                    // A metadata byte follows only a full interval, so a shorter last piece ends
                    // the stream with no block after it; every hundredth interval gets the title
                    // block, the others a zero length byte.
                    if (n == segment.size())
                        chunk.append(++*interval % 100 == 0 ? block : QByteArray(1, '\0'));
                }
                s->write(chunk);
            }
            // The state check keeps a later bytesWritten from printing and disconnecting a second
            // time.
            if (*sent >= total && s->bytesToWrite() == 0 && s->state() == QAbstractSocket::ConnectedState) {
                std::printf("transfer %.3f\n", clock->nsecsElapsed() / 1e9);
                std::fflush(stdout);
                s->disconnectFromHost();
            }
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, pump, clock] {
            const QByteArray request = s->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            // The timing starts with the reply's first byte.
            clock->start();
            s->write("ICY 200 OK\r\nicy-name:Blaster\r\nicy-br:128\r\nicy-metaint:8192\r\n\r\n");
            pump();
        });
        // Each write the socket finishes calls pump again, which keeps the queue topped up.
        QObject::connect(s, &QTcpSocket::bytesWritten, s, pump);
        // The first client to disconnect ends the program.
        QObject::connect(s, &QTcpSocket::disconnected, &app, &QCoreApplication::quit);
    });
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
