#pragma once
// Desktop notifications for what happens while nobody watches: a scheduled
// recording started, finished or failed, or is reconnecting. They go to the
// freedesktop notification service on the session bus; where there is none,
// to a fallback the window provides (the tray balloon); where there is
// neither, nowhere. Nothing here waits: the bus is asked asynchronously.

#include <QDBusConnection>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace plovet {

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // Shows a notification some other way; false when it could not.
    using Fallback = std::function<bool(const QString &summary, const QString &body)>;

    // `appName` is the sender the desktop shows ("Plovet"). The session bus
    // is first asked for when there is something to notify.
    explicit DesktopNotifications(const QString &appName, QObject *parent = nullptr);
    // The same on a given bus connection (tests use a private bus).
    DesktopNotifications(const QString &appName, const QDBusConnection &bus, QObject *parent = nullptr);
    ~DesktopNotifications() override;

    void setFallback(Fallback fallback) { m_fallback = std::move(fallback); }

    // The events of a recording. `subject` names it ("address → file", or
    // the scheduled task). The connection's news (reconnecting, waiting to
    // connect again) and the recording's end update one notification
    // instead of adding one per attempt.
    void recordingStarted(const QString &address, const QString &file);
    void recordingFinished(const QString &file, qint64 bytes, qint64 seconds);
    void recordingFailed(const QString &reason, const QString &subject = QString());
    void recordingInterrupted(const QString &subject, qint64 bytes, qint64 seconds, const QString &told);
    void reconnecting(int attempt, const QString &subject);
    void waitingToConnect(int attempt, const QString &subject, const QString &reason);
    // The end of a recording the user did not see end (told in the window's
    // words), with an "Open folder" action for `folder` where the service
    // offers actions.
    void recordingEnded(const QString &summary, const QString &body, const QString &folder);

    // Any notification: a one-line summary and a plain-text body. A
    // notification with the same non-empty `thread` as an earlier one
    // replaces it on the desktop (the service's replaces_id).
    void notify(const QString &summary, const QString &body, const QString &thread = QString(),
                const QString &folder = QString());

    // "1.5 MB"-style size and "h:mm:ss" duration as the notifications show them.
    static QString sizeText(qint64 bytes);
    static QString durationText(qint64 seconds);

    // True while a notification is still on its way over the bus.
    bool hasPending() const { return m_pending > 0 || !m_waiting.empty() || !m_threadQueue.empty(); }

signals:
    // Every notification asked for so far has gone out (or was dropped).
    void allDelivered();
    // For the curious (and tests): where a notification went.
    void sentToService(const QString &summary, const QString &body);
    void sentToFallback(const QString &summary, const QString &body);
    void dropped(const QString &summary, const QString &body);
    // "Open folder" was chosen on a notification.
    void folderOpenRequested(const QString &folder);

private slots:
    void onActionInvoked(uint id, const QString &key);
    void onNotificationClosed(uint id, uint reason);

private:
    void askCapabilities();
    void send(const QString &summary, const QString &body, const QString &thread, const QString &folder);
    void useFallback(const QString &summary, const QString &body);
    void callFinished();

    QString m_appName;
    QDBusConnection &bus();

    std::optional<QDBusConnection> m_bus;
    Fallback m_fallback;
    // Unknown until the service answered GetCapabilities; until then the
    // notifications wait in m_waiting.
    std::optional<bool> m_serviceThere;
    bool m_bodyMarkup = true;
    bool m_actions = false;         // the service shows actions
    bool m_listening = false;       // to its ActionInvoked and NotificationClosed
    QHash<uint, QString> m_folders; // the folder of each notification with "Open folder"
    bool m_asking = false;
    int m_pending = 0; // bus calls not answered yet
    struct Waiting {
        QString summary;
        QString body;
        QString thread;
        QString folder;
    };
    std::vector<Waiting> m_waiting;
    // The service's id of the last notification of each thread.
    QHash<QString, uint> m_threadIds;
    QSet<QString> m_threadBusy; // a Notify of the thread awaits its answer
    std::vector<Waiting> m_threadQueue;
};

} // namespace plovet
