// The socket's read threshold: a station's small packets are read in
// batches, and bytes never wait in the kernel for long.

#include "streamsocket.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

class ReadThresholdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&socket, &StreamSocket::dataArrived, [this] { received += socket.readAll(); ++reads; });
        socket.connectTo(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.hasPendingConnections(); }, 10000));
        peer = server.nextPendingConnection();
        ASSERT_TRUE(QTest::qWaitFor([this] { return socket.state() == StreamSocket::Connected; }, 10000));
    }

    // Sends `count` packets of `size` bytes, `pauseMs` apart.
    void send(int count, int size, int pauseMs)
    {
        for (int i = 0; i < count; ++i) {
            peer->write(QByteArray(size, char('a' + i % 26)));
            peer->flush();
            QTest::qWait(pauseMs);
        }
    }

    QTcpServer server;
    QTcpSocket *peer = nullptr;
    StreamSocket socket;
    QByteArray received;
    int reads = 0;
};

TEST_F(ReadThresholdTest, SmallPacketsAreReadTogether)
{
    socket.setReadThreshold(16000);
    send(10, 1000, 20); // 10 KB in about 0.2 s: under the threshold
    send(1, 8000, 0);   // now over it
    ASSERT_TRUE(QTest::qWaitFor([this] { return received.size() == 18000; }, 10000));
    EXPECT_LE(reads, 2) << "one read for the batch (two if the delay ran out meanwhile)";

    socket.setReadThreshold(1);
    reads = 0;
    send(5, 100, 50);
    ASSERT_TRUE(QTest::qWaitFor([this] { return received.size() == 18500; }, 10000));
    EXPECT_EQ(reads, 5) << "every packet is read at once again";
}

TEST_F(ReadThresholdTest, BytesUnderTheThresholdAreReadAfterAShortDelay)
{
    socket.setReadThreshold(16000);
    send(1, 300, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return received.size() == 300; }, 10000))
        << "a paused stream's bytes must not wait for the stall time-out";
    // A second trickle after the first is read as well.
    send(1, 200, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return received.size() == 500; }, 10000));
}

TEST_F(ReadThresholdTest, TheEndOfTheStreamIsSeenAtOnce)
{
    socket.setReadThreshold(16000);
    bool closed = false;
    QObject::connect(&socket, &StreamSocket::closedByPeer, [&] { closed = true; });
    peer->write(QByteArray(700, 'x'));
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 1000));
    EXPECT_EQ(received.size(), 700);
}

TEST_F(ReadThresholdTest, BytesWaitingUnderTheThresholdAreReadAtAStop)
{
    socket.setReadThreshold(16000);
    send(1, 3000, 0);
    QTest::qWait(100); // in this machine's kernel, well before the delay runs out
    EXPECT_EQ(received.size(), 0) << "the bytes wait under the threshold";
    // A stop takes them with it instead of dropping them with the socket.
    received += socket.readRest();
    EXPECT_EQ(received, QByteArray(3000, 'a'));
}

} // namespace
