/*
 * Sends desktop notifications over the freedesktop Notifications D-Bus service, passing each one
 * to a fallback callback when no bus or service is there. The first notify() queues its message
 * and asks once for the service's capabilities; the reply decides between service and fallback and
 * replays the queue. Messages given the "connection" thread replace one another by reusing the id
 * the service returned, and the next one waits until the previous Notify call has answered.
 * Notifications sent with a folder and an "actions" capability carry an "Open folder" action whose
 * id-to-folder map answers ActionInvoked. m_pending counts calls in flight, and allDelivered is
 * emitted when callFinished finds none left.
 */
#include "desktopnotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>

namespace plovet {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// The notification a recording's connection news and its end share.
const QString ConnectionThread = QStringLiteral("connection");

// A service that shows markup would read "<" and "&" in a file name or a
// server's text as markup.
QString escapedForMarkup(const QString &text)
{
    // Used only when the service reported "body-markup".
    return text.toHtmlEscaped();
}

} // namespace

// No bus is stored here; bus() takes the session bus on first use.
DesktopNotifications::DesktopNotifications(const QString &appName, QObject *parent)
    : QObject(parent), m_appName(appName)
{
}

DesktopNotifications::DesktopNotifications(const QString &appName, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_appName(appName), m_bus(bus)
{
}

DesktopNotifications::~DesktopNotifications() = default;

QDBusConnection &DesktopNotifications::bus()
{
    // The session bus is fetched once, at first use, and kept for later calls.
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

QString DesktopNotifications::sizeText(qint64 bytes)
{
    // Sizes use 1024-based units with the traditional unit names, two decimals, in the system
    // locale.
    return QLocale::system().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

QString DesktopNotifications::durationText(qint64 seconds)
{
    // Negative values show as zero. Hours are not wrapped: 3725 seconds gives "1:02:05", 90000
    // gives "25:00:00".
    seconds = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void DesktopNotifications::recordingStarted(const QString &address, const QString &file)
{
    notify(tr("Recording started"), tr("Recording %1\ninto %2").arg(address, file));
}

void DesktopNotifications::recordingFinished(const QString &file, qint64 bytes, qint64 seconds)
{
    notify(tr("Recording finished"),
           tr("%1\n%2 in %3").arg(file, sizeText(bytes), durationText(seconds)), ConnectionThread);
}

void DesktopNotifications::recordingFailed(const QString &reason, const QString &subject)
{
    notify(tr("Recording failed"), subject.isEmpty() ? reason : subject + QLatin1Char('\n') + reason,
           ConnectionThread);
}

void DesktopNotifications::recordingInterrupted(const QString &subject, qint64 bytes, qint64 seconds,
                                                const QString &told)
{
    notify(tr("Recording interrupted"), tr("%1\n%2 in %3; %4").arg(subject, sizeText(bytes), durationText(seconds), told),
           ConnectionThread);
}

void DesktopNotifications::reconnecting(int attempt, const QString &subject)
{
    notify(tr("Reconnecting"), tr("%1\nThe stream broke; reconnecting (attempt %2)").arg(subject).arg(attempt),
           ConnectionThread);
}

void DesktopNotifications::waitingToConnect(int attempt, const QString &subject, const QString &reason)
{
    notify(tr("Waiting for the station"),
           tr("%1\nCould not connect: %2. Trying again (attempt %3).").arg(subject, reason).arg(attempt),
           ConnectionThread);
}

void DesktopNotifications::recordingEnded(const QString &summary, const QString &body, const QString &folder)
{
    notify(summary, body, ConnectionThread, folder);
}

void DesktopNotifications::notify(const QString &summary, const QString &body, const QString &thread,
                                  const QString &folder)
{
    if (!bus().isConnected()) {
        useFallback(summary, body);
        return;
    }
    // Once the capability answer is known, each message goes straight to the service or the
    // fallback; until then messages queue in m_waiting.
    if (m_serviceThere.has_value()) {
        if (*m_serviceThere)
            send(summary, body, thread, folder);
        else
            useFallback(summary, body);
        return;
    }
    m_waiting.push_back({summary, body, thread, folder});
    askCapabilities();
}

void DesktopNotifications::askCapabilities()
{
    // m_asking keeps a single GetCapabilities call in flight; messages sent meanwhile only join
    // m_waiting.
    if (m_asking)
        return;
    m_asking = true;
    ++m_pending;
    const QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QStringList> reply = *w;
        w->deleteLater();
        m_asking = false;
        // No service (or none that answers): the fallback from now on.
        m_serviceThere = !reply.isError();
        if (!reply.isError()) {
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
            m_actions = reply.value().contains(QStringLiteral("actions"));
        }
        // The queue is emptied before the replay, and m_serviceThere is already set, so replayed
        // messages go on to send or fallback rather than being queued again.
        const auto waiting = std::exchange(m_waiting, {});
        for (const Waiting &w : waiting)
            notify(w.summary, w.body, w.thread, w.folder);
        callFinished();
    });
}

void DesktopNotifications::send(const QString &summary, const QString &body, const QString &thread,
                                const QString &folder)
{
    // The next of a thread waits for the id of the one before it.
    if (!thread.isEmpty() && m_threadBusy.contains(thread)) {
        // The service's id for this thread is not known until the pending call answers, and
        // sending now would open a second notification instead of replacing the first.
        m_threadQueue.push_back({summary, body, thread, folder});
        return;
    }
    QStringList actions;
    if (m_actions && !folder.isEmpty()) {
        // Actions are key and label pairs; "open-folder" is the key onActionInvoked accepts.
        actions << QStringLiteral("open-folder") << tr("Open folder");
        if (!m_listening) {
            // The service tells every client of every action: only ids of
            // this program's notifications are taken.
            m_listening = bus().connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                                        SLOT(onActionInvoked(uint, QString)));
            bus().connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                          SLOT(onNotificationClosed(uint, uint)));
        }
    }
    if (!thread.isEmpty())
        m_threadBusy.insert(thread);
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("plovet"));
    // Arguments follow the Notify signature: app name, the id to replace (0, a new notification,
    // for no thread or a thread without an id yet), icon, summary, body, actions, hints, and a
    // timeout of -1 for the service's default.
    call << m_appName << (thread.isEmpty() ? uint(0) : m_threadIds.value(thread)) << QStringLiteral("plovet") << summary
         << (m_bodyMarkup ? escapedForMarkup(body) : body) << actions << hints << int(-1);
    ++m_pending;
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    // The folder is remembered only when the action was really offered.
    const QString actionFolder = actions.isEmpty() ? QString() : folder;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, summary, body, thread, actionFolder](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        const bool failed = reply.isError();
        w->deleteLater();
        if (!failed && !thread.isEmpty())
            m_threadIds.insert(thread, reply.value());
        if (!failed) {
            // A replacement keeps the id: its action is the newest one's.
            if (actionFolder.isEmpty())
                m_folders.remove(reply.value());
            else
                m_folders.insert(reply.value(), actionFolder);
        }
        if (!thread.isEmpty()) {
            m_threadBusy.remove(thread);
            // Only the oldest queued message of this thread is sent; it marks the thread busy
            // again, so the rest follow one answer at a time.
            const auto next = std::find_if(m_threadQueue.begin(), m_threadQueue.end(),
                                           [&](const Waiting &q) { return q.thread == thread; });
            if (next != m_threadQueue.end()) {
                const Waiting queued = *next;
                m_threadQueue.erase(next);
                notify(queued.summary, queued.body, queued.thread, queued.folder);
            }
        }
        if (failed) {
            // The service went away since: show this one the other way and
            // ask again next time.
            m_serviceThere.reset();
            useFallback(summary, body);
        } else {
            emit sentToService(summary, body);
        }
        callFinished();
    });
}

void DesktopNotifications::onActionInvoked(uint id, const QString &key)
{
    const auto folder = m_folders.constFind(id);
    // The folder map holds only ids this object sent with an action, so actions on other programs'
    // notifications with the same key are ignored.
    if (folder == m_folders.cend() || key != QLatin1String("open-folder"))
        return;
    emit folderOpenRequested(*folder);
}

void DesktopNotifications::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    // A closed notification's action can no longer be used, so its folder is forgotten.
    m_folders.remove(id);
}

void DesktopNotifications::callFinished()
{
    --m_pending;
    if (!hasPending())
        emit allDelivered();
}

void DesktopNotifications::useFallback(const QString &summary, const QString &body)
{
    // Without a fallback, or when it returns false, the message is reported as dropped.
    if (m_fallback && m_fallback(summary, body)) {
        emit sentToFallback(summary, body);
        return;
    }
    emit dropped(summary, body);
}

} // namespace plovet
