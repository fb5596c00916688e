#pragma once
// One station of the console recorder: its recording session, its limits and
// its daily time window. The owner calls tick() about once a second; the
// clock is handed in so that tests can move time.

#include "consolesession.h"
#include "recorder.h"
#include "stationspec.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <functional>

namespace plovet {

class StationJob : public QObject {
    Q_OBJECT
public:
    enum class Outcome { None, Finished, CouldNotConnect, CouldNotWrite, Interrupted };
    Q_ENUM(Outcome)

    StationJob(const StationSpec &spec, std::function<QDateTime()> clock, QObject *parent = nullptr);

    const StationSpec &spec() const { return m_spec; }
    ConsoleSession &session() { return m_session; }
    const ConsoleSession &session() const { return m_session; }

    // Starts the recording, or waits for the window.
    void start();
    // Checks the limits and the window. The minute limit also calls it
    // itself, exactly when it is due.
    void tick();
    // Ends a running recording cleanly (a termination signal); `why` is
    // told with it ("SIGTERM").
    void interrupt(const QString &why);

    // Ends the station for good, without counting it as a failure: it left
    // the stations file, or changed and is started anew.
    void end(const QString &reason);

    // What the station does now: "connecting", "recording", "reconnecting",
    // "retrying", "waiting" (for its window) or "ended".
    QString state() const;
    static QStringList stateNames()
    {
        return {QStringLiteral("connecting"), QStringLiteral("recording"), QStringLiteral("reconnecting"),
                QStringLiteral("retrying"),   QStringLiteral("waiting"),   QStringLiteral("ended")};
    }
    // Broken streams connected again and first connections tried again.
    int reconnects() const { return m_reconnects; }
    int titleChanges() const { return m_titleChanges; }
    // The audio of every recording of the station in this process (a
    // window station records anew each day).
    qint64 audioBytesTotal() const { return m_earlierAudioBytes + m_session.audioBytes(); }

    // A station without a window is done once its one recording ended.
    bool isDone() const { return !m_spec.window && m_outcome != Outcome::None; }
    // A first connection failed and the station waits to try again.
    bool isRetrying() const { return m_retryTimer.isActive(); }
    bool isRecording() const { return m_session.isActive(); }
    Outcome outcome() const { return m_outcome; }
    // When the running recording started.
    QDateTime startedAt() const { return m_startedAt; }

signals:
    // Something to report: an event name ("start", "title", "stop" ...), a
    // line for people and the fields for JSON.
    void event(const QString &kind, const QString &text, const QJsonObject &fields);
    // A recording ended (for a window station, one of many).
    void recordingEnded(plovet::StationJob::Outcome outcome);

private:
    void startRecording();
    void stopRecording(Outcome outcome, const QString &reason);
    void onEnded(ConsoleSession::Ending ending, const QString &detail);
    void armMinuteLimit(const QDateTime &now);
    // A first connection that failed is tried again while the recording is
    // meant to run: false when its time is over.
    bool scheduleRetry(const QString &reason);
    void retryNow();
    void endRetrying(const QString &why, int attempts);
    void report(Outcome outcome, QString reason);
    QDateTime inZone(const QDateTime &when) const;
    // The output file for a recording or a part starting at `when`.
    QString fileFor(const QDateTime &when) const;
    void armSplit(const QDateTime &now);
    void splitIfDue(const QDateTime &now);
    void removeOldFiles(const QDateTime &now);

    StationSpec m_spec;
    std::function<QDateTime()> m_clock;
    ConsoleSession m_session;
    Outcome m_outcome = Outcome::None;
    QDateTime m_startedAt;
    QTimer m_minuteLimit;
    QDateTime m_windowEnd;       // the running recording's window ends here
    QDateTime m_lastOccurrence;  // the window occurrence last recorded
    Outcome m_stopOutcome = Outcome::None;
    QString m_stopReason;
    bool m_waitReported = false;
    // Trying a failed first connection again: the attempts so far, the
    // last failure and when the trying ends (the window's end, the minute
    // limit or the give-up time after the first failure, the earliest).
    QTimer m_retryTimer;
    int m_retryAttempts = 0;
    QString m_retryReason;
    QDateTime m_retryDeadline;
    QString m_retryDeadlineWhy;
    // split-every: the next clock boundary, and a timer that wakes the
    // station there.
    QDateTime m_nextSplit;
    QTimer m_splitTimer;
    QDateTime m_lastCleaning; // keep-days: when old files were last looked for
    int m_reconnects = 0;
    int m_titleChanges = 0;
    qint64 m_earlierAudioBytes = 0;
};

} // namespace plovet
