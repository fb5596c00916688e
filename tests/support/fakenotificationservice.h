#pragma once
// A stand-in for the desktop's notification service: owns
// "org.freedesktop.Notifications" on a given bus and records every Notify.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace plovet::test {

struct ReceivedNotification {
    QString appName;
    QString icon;
    QString summary;
    QString body;
    QVariantMap hints;
    int timeout = 0;
    uint replacesId = 0;
    uint id = 0; // the id returned
    QStringList actions; // pairs of key and label
};

class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Connects to the bus at `address` and takes the service name; false
    // when either failed.
    bool start(const QString &address, bool bodyMarkup = false);
    ~FakeNotificationService() override;

    QList<ReceivedNotification> received;

    // What a notification server does when the user clicks an action: the
    // ActionInvoked signal to every listener, then NotificationClosed
    // (reason 2, dismissed by the user).
    void invokeAction(uint id, const QString &key);

public slots:
    Q_SCRIPTABLE QStringList GetCapabilities();
    Q_SCRIPTABLE uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                             const QString &body, const QStringList &actions, const QVariantMap &hints,
                             int timeout);
    Q_SCRIPTABLE void GetServerInformation(QString &name, QString &vendor, QString &version, QString &spec);

private:
    QString m_connectionName;
    bool m_bodyMarkup = false;
    uint m_lastId = 0;
};

} // namespace plovet::test
