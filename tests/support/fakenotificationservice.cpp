#include "fakenotificationservice.h"

#include <QUuid>

namespace plovet::test {

bool FakeNotificationService::start(const QString &address, bool bodyMarkup)
{
    m_bodyMarkup = bodyMarkup;
    m_connectionName = QStringLiteral("fake-notifications-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                            QDBusConnection::ExportScriptableSlots))
        return false;
    return bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeNotificationService::~FakeNotificationService()
{
    if (!m_connectionName.isEmpty()) {
        QDBusConnection bus(m_connectionName);
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
}

QStringList FakeNotificationService::GetCapabilities()
{
    QStringList capabilities{QStringLiteral("body")};
    if (m_bodyMarkup)
        capabilities << QStringLiteral("body-markup");
    return capabilities;
}

// As notification servers do: a notification that replaces another keeps
// its id; a new one gets the next.
uint FakeNotificationService::Notify(const QString &appName, uint replacesId, const QString &icon,
                                     const QString &summary, const QString &body, const QStringList &,
                                     const QVariantMap &hints, int timeout)
{
    const uint id = replacesId != 0 && replacesId <= m_lastId ? replacesId : ++m_lastId;
    received.append({appName, icon, summary, body, hints, timeout, replacesId, id});
    return id;
}

void FakeNotificationService::GetServerInformation(QString &name, QString &vendor, QString &version,
                                                   QString &spec)
{
    name = QStringLiteral("fake");
    vendor = QStringLiteral("plovet tests");
    version = QStringLiteral("1");
    spec = QStringLiteral("1.2");
}

} // namespace plovet::test
