// Desktop notifications against a fake notification service on a private
// session bus (dbus-daemon started by the test), and the fallbacks when
// there is no service or no bus.

#include "desktopnotifications.h"
#include "fakenotificationservice.h"
#include "privatebus.h"
#include "testutil.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Each test gets its own private bus, and SetUp stops the test early if dbus-daemon did not start.
class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start"; }
    // Qt keeps named connections until disconnectFromBus is called, so each name opened by
    // connect() is closed here.
    void TearDown() override
    {
        for (const QString &name : connections)
            QDBusConnection::disconnectFromBus(name);
    }

    // The program's own connection to the private bus.
    QDBusConnection connect()
    {
        // A fresh UUID name makes every call a new connection; connectToBus with a name already in
        // use returns the existing connection.
        const QString name = QUuid::createUuid().toString();
        connections << name;
        return QDBusConnection::connectToBus(bus.address(), name);
    }

    PrivateSessionBus bus;
    QStringList connections;
};

TEST_F(NotificationsTest, TheEventsOfARecordingReachTheService)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address()));
    DesktopNotifications notifications("Plovet", connect());
    bool fallbackUsed = false;
    // The fallback records that it ran and reports success. It must stay unused while the service
    // answers.
    notifications.setFallback([&](const QString &, const QString &) { return fallbackUsed = true; });
    // allDelivered is only counted, because the wait below polls the service and hasPending
    // instead.
    QSignalSpy delivered(&notifications, &DesktopNotifications::allDelivered);

    notifications.recordingStarted("http://radio.example:8000/live", "/music/show.mp3");
    // Delivery does not finish inside the call, so the request is still pending straight
    // afterwards.
    EXPECT_TRUE(notifications.hasPending());
    notifications.recordingFinished("/music/show.mp3", 1572864, 3725);
    notifications.recordingFailed("Plovet was unable to connect to this stream! Reason: (1) Connection refused.");
    notifications.reconnecting(3, "http://radio.example:8000/live");
    // The four calls should arrive as four notifications in call order, which the checks below
    // read by index.
    ASSERT_TRUE(waitUntil([&] { return service.received.size() == 4 && !notifications.hasPending(); }));
    EXPECT_FALSE(fallbackUsed);
    EXPECT_GE(delivered.count(), 1);

    const QList<ReceivedNotification> &r = service.received;
    EXPECT_EQ(r[0].appName, "Plovet");
    EXPECT_EQ(r[0].summary, "Recording started");
    EXPECT_EQ(r[0].body, "Recording http://radio.example:8000/live\ninto /music/show.mp3");
    EXPECT_EQ(r[0].hints.value("desktop-entry").toString(), "plovet");
    // In the notification protocol, -1 asks the server to use its own default timeout.
    EXPECT_EQ(r[0].timeout, -1);
    EXPECT_EQ(r[1].summary, "Recording finished");
    // 1572864 bytes is 1.5 MB of 1048576 bytes each, and 3725 seconds is 1:02:05. Only the start
    // and the end of the body are checked.
    EXPECT_TRUE(r[1].body.startsWith("/music/show.mp3\n1.5")) << r[1].body.toStdString();
    EXPECT_TRUE(r[1].body.endsWith(" MB in 1:02:05")) << r[1].body.toStdString();
    EXPECT_EQ(r[2].summary, "Recording failed");
    EXPECT_EQ(r[2].body, "Plovet was unable to connect to this stream! Reason: (1) Connection refused.");
    EXPECT_EQ(r[3].summary, "Reconnecting");
    EXPECT_EQ(r[3].body, "http://radio.example:8000/live\nThe stream broke; reconnecting (attempt 3)");
    // The connection's news and the recording's end replace one another;
    // the start stands alone.
    EXPECT_EQ(r[0].replacesId, 0u);
    EXPECT_EQ(r[1].replacesId, 0u);
    // replacesId 0 asks for a new notification. The failure and the reconnect name the finished
    // one's id, so they update it instead of stacking up.
    EXPECT_EQ(r[2].replacesId, r[1].id);
    EXPECT_EQ(r[3].replacesId, r[1].id);
    EXPECT_NE(r[0].id, r[1].id);
}

// Three drops of one recording: one notification, updated each time.
TEST_F(NotificationsTest, ReconnectingUpdatesOneNotification)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address()));
    DesktopNotifications notifications("Plovet", connect());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        notifications.reconnecting(attempt, "http://radio.example:8000/live \u2192 /music/show.mp3");
        // Each attempt is awaited before the next call, so every later update can name the id the
        // first notification got.
        ASSERT_TRUE(waitUntil([&] { return service.received.size() == attempt && !notifications.hasPending(); }));
    }
    notifications.waitingToConnect(1, "Scheduled recording http://radio.example:8000/live \u2192 /music/show.mp3",
                                   "Connection refused");
    ASSERT_TRUE(waitUntil([&] { return service.received.size() == 4 && !notifications.hasPending(); }));
    const QList<ReceivedNotification> &r = service.received;
    // All three later notifications, the waiting one included, replace the first.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(r[i].replacesId, r[0].id) << i;
    EXPECT_EQ(r[2].body, "http://radio.example:8000/live \u2192 /music/show.mp3\nThe stream broke; reconnecting (attempt 3)");
    EXPECT_EQ(r[3].summary, "Waiting for the station");
    EXPECT_EQ(r[3].body, "Scheduled recording http://radio.example:8000/live \u2192 /music/show.mp3\n"
                         "Could not connect: Connection refused. Trying again (attempt 1).");
}

TEST_F(NotificationsTest, AServiceThatShowsMarkupGetsTheTextEscaped)
{
    FakeNotificationService service;
    // With bodyMarkup set, the fake service says it shows markup, so <, >, & and quotes in the
    // body must arrive escaped.
    ASSERT_TRUE(service.start(bus.address(), /*bodyMarkup=*/true));
    DesktopNotifications notifications("Plovet", connect());
    notifications.recordingFailed("<b>Station</b> & <a href=\"file:///etc\">link</a>");
    ASSERT_TRUE(waitUntil([&] { return service.received.size() == 1; }));
    EXPECT_EQ(service.received[0].body,
              "&lt;b&gt;Station&lt;/b&gt; &amp; &lt;a href=&quot;file:///etc&quot;&gt;link&lt;/a&gt;");
}

TEST_F(NotificationsTest, WithoutAServiceTheFallbackShowsIt)
{
    // A bus, but nobody owns the notification service's name.
    DesktopNotifications notifications("Plovet", connect());
    QStringList shown;
    notifications.setFallback([&](const QString &summary, const QString &body) {
        shown << summary + "|" + body;
        return true;
    });
    notifications.recordingFailed("the reason");
    notifications.recordingStarted("http://a/", "/f.mp3");
    // The fallback is called in call order, and afterwards nothing is left pending.
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (QStringList{"Recording failed|the reason", "Recording started|Recording http://a/\ninto /f.mp3"}));
    EXPECT_FALSE(notifications.hasPending());
}

TEST(NotificationsWithoutBus, NeitherServiceNorFallbackDropsItQuietly)
{
    // A named connection to a socket that does not exist gives a connection that is not connected.
    const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                               QStringLiteral("no-bus"));
    ASSERT_FALSE(none.isConnected());
    DesktopNotifications notifications("Plovet", none);
    QSignalSpy dropped(&notifications, &DesktopNotifications::dropped);
    notifications.recordingFailed("nobody hears this");
    // dropped is counted straight after the call with no wait, so dropping happens inside the
    // call.
    EXPECT_EQ(dropped.count(), 1);
    // A fallback that cannot show it (no tray) also drops it.
    notifications.setFallback([](const QString &, const QString &) { return false; });
    notifications.recordingFailed("nor this");
    EXPECT_EQ(dropped.count(), 2);
    EXPECT_FALSE(notifications.hasPending());
    // This test has no fixture to close its named connection, so it does so itself.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

TEST(NotificationsText, SizesAndDurations)
{
    // Hours are not padded, minutes and seconds always have two digits, and a negative count reads
    // as zero.
    EXPECT_EQ(DesktopNotifications::durationText(0), "0:00:00");
    EXPECT_EQ(DesktopNotifications::durationText(75), "0:01:15");
    EXPECT_EQ(DesktopNotifications::durationText(36000), "10:00:00");
    EXPECT_EQ(DesktopNotifications::durationText(-4), "0:00:00");
}

} // namespace
