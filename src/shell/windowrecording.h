#pragma once
// One recording the window runs: its session (with a recorder and dialogs
// of its own, which ask nobody while it runs unattended), where it came
// from (a person, a command line, the scheduler), how far it got, and how
// it ended. Its end is told once: to the log and the desktop, to the
// scheduled task list when a scheduled run failed or was cut short, and as
// a RecordingEnding that the window and the history show. No widget: the
// window shows what it says.

#include "recordingending.h"
#include "recordingrequest.h"
#include "recordingsession.h"
#include "unattended.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

namespace plovet {

class RecordingJournal;

class WindowRecording : public QObject {
    Q_OBJECT
public:
    // Where a recording came from.
    struct Origin {
        bool unattended = false; // nobody answers its questions
        bool scheduled = false;  // the scheduler asked for it
        // The command line as it came, and when: a scheduled run that failed
        // or was cut short is kept in the task list with them.
        std::optional<RecordingRequest> commandLine;
        QDateTime launchedAt;
    };
    // A scheduled run (its command line, when it came) failed, with this
    // status; or was cut short (an empty status): the task list keeps it.
    using KeepScheduledRun =
        std::function<void(const RecordingRequest &, const QDateTime &, const QString &status)>;

    // `bufferFolder` holds the recorder's buffer file; each recording has
    // its own.
    WindowRecording(const QString &bufferFolder, Dialogs &dialogs, RecordingJournal &journal,
                    QObject *parent = nullptr);
    ~WindowRecording() override;

    RecordingSession &session() { return m_session; }
    const RecordingSession &session() const { return m_session; }
    Recorder &recorder() { return m_session.recorder(); }
    const Recorder &recorder() const { return m_session.recorder(); }
    // Its questions: to the person, or to nobody while it runs unattended.
    UnattendedDialogs &dialogs() { return m_dialogs; }
    void setKeepScheduledRun(KeepScheduledRun keep) { m_keepScheduledRun = std::move(keep); }

    // A command line's recording: unattended until it has ended.
    void setOrigin(const Origin &origin);
    const Origin &origin() const { return m_origin; }
    bool isUnattended() const { return m_dialogs.isUnattended(); }

    // Starts the request with these settings (the session's checks ask or
    // tell through dialogs()); false when nothing runs.
    bool start(const RecordingRequest &request, const RecorderSettings &settings);
    // The user's stop. A start that never ran ends an unattended run too.
    void stop();
    // An unattended start did not run: its end is told with the last thing
    // it said (after the event loop, so that a failure on its way is told
    // first).
    void tellStartFailure();
    // The program closes: everything received is written. Told as
    // interrupted by `why` unless it had reached its end anyway;
    // `bySignal`: the session ended, not a person.
    void interrupt(const QString &why, bool bySignal);

    // From a successful start until its end has been told.
    bool isActive() const { return m_active; }
    bool isRunning() const { return m_session.isRunning(); }
    // The station's name, its current song ("Artist - Song"); empty until
    // the server tells them.
    QString station() const;
    QString song() const;
    // What is recorded: the song, else the station; empty when nothing runs.
    QString caption() const;
    // "connecting", "recording", "reconnecting 2", "finished", "failed: …".
    QString stateText() const;
    // How it ended, or the last thing it said: the status line's notice.
    QString notice() const { return m_notice; }
    qint64 secondsRecorded() const;
    // Filled when its end has been told.
    const RecordingEnding &ending() const { return m_ending; }

signals:
    // Its state, station or song changed.
    void changed();
    // A line for the status bar: "Reconnecting (attempt 2)…".
    void statusLine(const QString &text);
    // The recording ended and its end was told: it had started, or it
    // failed (`end` as the session gave it; an unattended start that never
    // ran has the default end).
    void ended(const plovet::RecordingSession::End &end, const plovet::RecordingEnding &ending);
    // Its end, also an interruption, for the history.
    void over(const plovet::RecordingEnding &ending);
    // An unattended run is over: the window is the user's again.
    void unattendedRunEnded();

private:
    void onSessionEnded(const RecordingSession::End &end);
    void tellEnd(const RecordingSession::End &end, const QString &reported);
    void endUnattendedRun();
    // "address → file", "Scheduled recording address → file".
    QString subject() const;

    UnattendedDialogs m_dialogs;
    RecordingSession m_session;
    RecordingJournal &m_journal;
    KeepScheduledRun m_keepScheduledRun;
    Origin m_origin;
    bool m_active = false;
    bool m_closing = false;
    bool m_failureKept = false;
    int m_reconnectAttempt = 0;
    qint64 m_startMs = 0;
    QString m_station;
    QString m_notice;
    RecordingEnding m_ending;
};

} // namespace plovet
