/*
 * Puts a fake notification server on a chosen D-Bus bus. start opens a uniquely named connection,
 * exports the scriptable slots at the standard object path and claims the well-known service name;
 * the destructor undoes these in reverse order. Notify calls from the program under test are
 * appended to received, and invokeAction emits the signals a server sends after a click.
 * invokeAction looks the connection up by the name start sets, so start must run first.
 */
#include "fakenotificationservice.h"

#include <QDBusMessage>
#include <QUuid>

namespace plovet::test {

bool FakeNotificationService::start(const QString &address, bool bodyMarkup)
{
    m_bodyMarkup = bodyMarkup;
    // A fresh UUID per instance keeps two fakes in one process from sharing a connection, or from
    // closing each other's in the destructor.
    m_connectionName = QStringLiteral("fake-notifications-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    if (!bus.isConnected())
        return false;
    // The object is exported before the name is claimed, so a caller that sees the name already
    // finds the slots.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                            QDBusConnection::ExportScriptableSlots))
        return false;
    return bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeNotificationService::~FakeNotificationService()
{
    // A failed start still sets the name, so the destructor also drops a connection that never got
    // the service.
    if (!m_connectionName.isEmpty()) {
        QDBusConnection bus(m_connectionName);
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
}

QStringList FakeNotificationService::GetCapabilities()
{
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    // bodyMarkup lets a test choose whether the program sees a server that renders markup in
    // bodies.
    if (m_bodyMarkup)
        capabilities << QStringLiteral("body-markup");
    return capabilities;
}

// As notification servers do: a notification that replaces another keeps
// its id; a new one gets the next.
uint FakeNotificationService::Notify(const QString &appName, uint replacesId, const QString &icon,
                                     const QString &summary, const QString &body, const QStringList &actions,
                                     const QVariantMap &hints, int timeout)
{
    // Example: with m_lastId 3, replacesId 2 returns 2, while replacesId 0 or 7 (never issued)
    // gets the new id 4.
    const uint id = replacesId != 0 && replacesId <= m_lastId ? replacesId : ++m_lastId;
    received.append({appName, icon, summary, body, hints, timeout, replacesId, id, actions});
    return id;
}

void FakeNotificationService::invokeAction(uint id, const QString &key)
{
    QDBusConnection bus(m_connectionName);
    const QString path = QStringLiteral("/org/freedesktop/Notifications");
    const QString interface = QStringLiteral("org.freedesktop.Notifications");
    QDBusMessage invoked = QDBusMessage::createSignal(path, interface, QStringLiteral("ActionInvoked"));
    invoked << id << key;
    bus.send(invoked);
    QDBusMessage closed = QDBusMessage::createSignal(path, interface, QStringLiteral("NotificationClosed"));
    closed << id << uint(2);
    bus.send(closed);
}

void FakeNotificationService::GetServerInformation(QString &name, QString &vendor, QString &version,
                                                   QString &spec)
{
    // Fixed answers; spec is the notification specification version reported to callers.
    name = QStringLiteral("fake");
    vendor = QStringLiteral("plovet tests");
    version = QStringLiteral("1");
    spec = QStringLiteral("1.2");
}

} // namespace plovet::test
