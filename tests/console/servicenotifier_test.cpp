// The notifications to a systemd service manager, received on a real Unix
// datagram socket as systemd binds it.

#include "notifysocket.h"
#include "servicenotifier.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using plovet::ServiceNotifier;
using plovet::test::NotifySocket;
using plovet::test::waitUntil;

namespace {

// Builds an environment holding only the variables the notifier reads; an empty watchdog argument
// leaves that variable out entirely instead of setting it empty.
QProcessEnvironment environmentFor(const NotifySocket &socket, const QString &watchdogUsec = {},
                                   const QString &watchdogPid = {})
{
    QProcessEnvironment environment;
    environment.insert("NOTIFY_SOCKET", socket.name());
    if (!watchdogUsec.isEmpty())
        environment.insert("WATCHDOG_USEC", watchdogUsec);
    if (!watchdogPid.isEmpty())
        environment.insert("WATCHDOG_PID", watchdogPid);
    return environment;
}

// A leading '@' is the NOTIFY_SOCKET form for a Linux abstract-namespace socket, and the process
// id keeps test processes running at once from binding the same name.
QByteArray abstractName()
{
    return "@plovet-notify-test-" + QByteArray::number(qint64(::getpid()));
}

TEST(ServiceNotifier, SendsReadyAndStoppingToAPathOrAnAbstractSocket)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same checks run once on a filesystem path inside the temporary folder and once on an
    // abstract name.
    for (const QByteArray &name : {dir.filePath("notify").toLocal8Bit(), abstractName()}) {
        NotifySocket socket(name);
        ASSERT_TRUE(socket.isBound()) << name.toStdString();
        ServiceNotifier notifier(environmentFor(socket));
        EXPECT_TRUE(notifier.isActive());
        notifier.ready();
        notifier.stopping();
        // Datagrams arrive asynchronously, so receive() is polled until both messages have come
        // in.
        EXPECT_TRUE(waitUntil([&] { return socket.receive().size() >= 2; }));
        EXPECT_EQ(socket.messages(), (QList<QByteArray>{"READY=1", "STOPPING=1"})) << name.toStdString();
    }
}

TEST(ServiceNotifier, PingsTheWatchdogFromTheEventLoopAfterReady)
{
    NotifySocket socket(abstractName());
    ASSERT_TRUE(socket.isBound());
    // WATCHDOG_USEC of 100000 µs is 100 ms, and the notifier pings at half of that, 50 ms, as the
    // next line checks.
    ServiceNotifier notifier(environmentFor(socket, "100000"));
    EXPECT_EQ(notifier.watchdogIntervalMs(), 50);
    notifier.ready();
    // At least three WATCHDOG=1 messages show that the pinging repeats rather than happening once.
    EXPECT_TRUE(waitUntil([&] { return socket.receive().count("WATCHDOG=1") >= 3; }));
    ASSERT_FALSE(socket.messages().isEmpty());
    // READY=1 must come before any watchdog ping.
    EXPECT_EQ(socket.messages().first(), "READY=1");
}

TEST(ServiceNotifier, WatchesOnlyWhenTheWatchdogIsMeantForThisProcess)
{
    NotifySocket socket(abstractName());
    ASSERT_TRUE(socket.isBound());
    const QString self = QString::number(qint64(::getpid()));
    const QString parent = QString::number(qint64(::getppid()));
    struct Case {
        QString usec;
        QString pid;
        int intervalMs;
    };
    // 30000000 µs gives half of 30 s, 15000 ms. A WATCHDOG_PID naming another process, here the
    // parent, turns watching off. Empty, zero and non-numeric values give 0. One microsecond still
    // yields 1 ms, so a tiny interval is not rounded down to zero.
    const QList<Case> cases = {
        {"30000000", "", 15000},
        {"30000000", self, 15000},
        {"30000000", parent, 0},
        {"", "", 0},
        {"0", "", 0},
        {"soon", "", 0},
        {"1", "", 1},
    };
    for (const Case &c : cases) {
        // One bound socket serves every case, since only the computed interval is checked and
        // nothing is sent.
        ServiceNotifier notifier(environmentFor(socket, c.usec, c.pid));
        EXPECT_EQ(notifier.watchdogIntervalMs(), c.intervalMs)
            << "WATCHDOG_USEC=" << c.usec.toStdString() << " WATCHDOG_PID=" << c.pid.toStdString();
    }
}

TEST(ServiceNotifier, OutsideAServiceManagerItStaysQuiet)
{
    // None of these should activate the notifier: no variable, a relative path, a bare '@' with no
    // name after it, and a path of 201 characters, longer than a Unix socket address can hold.
    for (const QString &name : {QString(), QStringLiteral("relative/notify"), QStringLiteral("@"),
                                QStringLiteral("/") + QString(200, 'x')}) {
        QProcessEnvironment environment;
        if (!name.isNull())
            environment.insert("NOTIFY_SOCKET", name);
        // A watchdog setting alone must not make the notifier active.
        environment.insert("WATCHDOG_USEC", "100000");
        ServiceNotifier notifier(environment);
        EXPECT_FALSE(notifier.isActive()) << name.toStdString();
        // Calling ready and stopping on an inactive notifier must do nothing harmful.
        notifier.ready();
        notifier.stopping();
    }
}

} // namespace
