/*
 * Writes recording events as lines in the event log and passes them on as desktop notifications;
 * either pointer may be null, and each method checks before it uses one. The `unattended` flag
 * decides whether start, end, interruption and reconnect reach notifications, while
 * waitingToConnect always notifies and endedOutOfSight only notifies. whenDelivered lets a caller
 * wait for notifications still on their way before it acts.
 */
#include "recordingjournal.h"

#include "desktopnotifications.h"
#include "dialogs.h"
#include "eventlog.h"

#include <QTimer>

namespace plovet {

RecordingJournal::RecordingJournal(EventLog *log, DesktopNotifications *notifications, QObject *parent)
    : QObject(parent), m_log(log), m_notifications(notifications)
{
}

void RecordingJournal::log(const QString &event, const QString &details)
{
    if (m_log)
        m_log->write(event, details);
}

void RecordingJournal::started(const QString &address, const QString &file, bool unattended)
{
    log(QStringLiteral("start"), QStringLiteral("%1 into %2").arg(address, file));
    if (unattended && m_notifications)
        m_notifications->recordingStarted(address, file);
}

void RecordingJournal::ended(const RecordingEnding &ending, bool hadStarted, const QString &failure,
                             const QString &subject, bool unattended)
{
    // Null for a recording a person started, so the branches below only log.
    DesktopNotifications *notifications = unattended ? m_notifications : nullptr;
    // The same reason goes into the log line and the notification.
    const QString reason = OneLine(failure);
    // Started without failure logs "stop"; started with failure logs the reason with the figures;
    // never started logs only a failure, and nothing when there is none.
    if (hadStarted) {
        const QString figures =
            QStringLiteral("%1, %2 bytes of audio in %3 s").arg(ending.file).arg(ending.bytes).arg(ending.seconds);
        if (failure.isEmpty()) {
            log(QStringLiteral("stop"), figures);
            if (notifications)
                notifications->recordingFinished(ending.file, ending.bytes, ending.seconds);
        } else {
            // For failure "timeout", file a.mp3, 1024 bytes and 10 s the line reads "timeout
            // (a.mp3, 1024 bytes of audio in 10 s)".
            log(QStringLiteral("failure"), reason + QStringLiteral(" (") + figures + QLatin1Char(')'));
            if (notifications)
                notifications->recordingFailed(reason, subject);
        }
    } else if (!failure.isEmpty()) {
        log(QStringLiteral("failure"), reason);
        if (notifications)
            notifications->recordingFailed(reason, subject);
    }
}

void RecordingJournal::endedOutOfSight(const RecordingEnding &ending)
{
    if (m_notifications)
        m_notifications->recordingEnded(ending.summary(), ending.body(), ending.folder());
}

void RecordingJournal::interrupted(const QString &file, qint64 bytes, qint64 seconds, const QString &told,
                                   const QString &subject, bool unattended)
{
    log(QStringLiteral("interrupted"),
        QStringLiteral("%1, %2 bytes of audio in %3 s; %4").arg(file).arg(bytes).arg(seconds).arg(told));
    if (unattended && m_notifications)
        m_notifications->recordingInterrupted(subject, bytes, seconds, told);
}

void RecordingJournal::reconnecting(int attempt, const QString &address, const QString &subject, bool unattended)
{
    log(QStringLiteral("reconnect"), QStringLiteral("attempt %1 to %2").arg(attempt).arg(address));
    if (unattended && m_notifications)
        m_notifications->reconnecting(attempt, subject);
}

void RecordingJournal::waitingToConnect(int attempt, const QString &address, const QString &failure, int pauseMs,
                                        const QString &subject)
{
    log(QStringLiteral("retry"), QStringLiteral("could not connect to %1: %2; trying again in %3 s (attempt %4)")
                                     .arg(address, failure)
                                     .arg(pauseMs / 1000.0)
                                     .arg(attempt));
    // No unattended flag here: every wait before a retry is notified.
    if (m_notifications)
        m_notifications->waitingToConnect(attempt, subject, failure);
}

void RecordingJournal::whenDelivered(QObject *context, std::function<void()> then)
{
    if (m_notifications && m_notifications->hasPending()) {
        // `then` is bound both to allDelivered, queued and single-shot, and to a five-second
        // timer; both are tied to `context`, so neither runs once it is gone.
        connect(m_notifications, &DesktopNotifications::allDelivered, context, then,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(5000, context, then);
        return;
    }
    // A zero timer keeps `then` in a later event loop pass, as in the pending case.
    QTimer::singleShot(0, context, then);
}

} // namespace plovet
