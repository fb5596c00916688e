#pragma once
// What is kept and told of recordings beside the window: the event log's
// lines and the desktop's notifications. A recording nobody watches
// (unattended) is told step by step; one a person started is told at its
// end, and only when the window is out of sight.

#include "recordingending.h"

#include <QObject>
#include <functional>
#include <QString>

namespace plovet {

class DesktopNotifications;
class EventLog;

class RecordingJournal : public QObject {
    Q_OBJECT
public:
    // Either may be missing.
    RecordingJournal(EventLog *log, DesktopNotifications *notifications, QObject *parent = nullptr);

    void log(const QString &event, const QString &details);

    void started(const QString &address, const QString &file, bool unattended);
    // `ending` with its figures when the recording had started; `failure`
    // empty unless it failed. `subject`: "address → file" for notifications.
    void ended(const RecordingEnding &ending, bool hadStarted, const QString &failure, const QString &subject,
               bool unattended);
    // A recording a person started ended while the window was out of sight.
    void endedOutOfSight(const RecordingEnding &ending);
    void interrupted(const QString &file, qint64 bytes, qint64 seconds, const QString &told, const QString &subject,
                     bool unattended);
    void reconnecting(int attempt, const QString &address, const QString &subject, bool unattended);
    void waitingToConnect(int attempt, const QString &address, const QString &failure, int pauseMs,
                          const QString &subject);

    // `then` once the notifications on their way reached the bus (at most
    // five seconds on), in a later pass of the event loop.
    void whenDelivered(QObject *context, std::function<void()> then);
    DesktopNotifications *notifications() const { return m_notifications; }
    EventLog *eventLog() const { return m_log; }

private:
    EventLog *m_log;
    DesktopNotifications *m_notifications;
};

} // namespace plovet
