#pragma once
// What the window does with recordings, without a widget: which recording
// a start goes to (the first one, or one free beside those that run), the
// form's request with the preferences' settings, the window's own command
// line (started after a moment) and ones handed over by another start, the
// recording the window shows, and what an end means (the recording ends
// as a whole, or a start that never got its stream leaves the form). The
// window shows what it says.

#include "recordingsmodel.h"
#include "windowrecording.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace plovet {

class OutputProposal;
class Preferences;
class RecordingForm;

class RecordingDesk : public QObject {
    Q_OBJECT
public:
    // A recording ended: as a whole (its limit, a failure after it ran),
    // or a start that never got its stream (back to the form), or as it
    // was asked (nothing more to do).
    enum class Aftermath { AsAsked, EndsRecording, BackToForm };
    Q_ENUM(Aftermath)

    RecordingDesk(const QString &dataFolder, Dialogs &dialogs, RecordingJournal &journal,
                  Preferences &preferences, RecordingForm &form, OutputProposal &proposal,
                  QObject *parent = nullptr);

    // A monotonic clock for the limits (tests move it); empty: the system's.
    void setClock(std::function<qint64()> clock);
    // The favourite's cut adjust for an address; a failed or cut-short
    // scheduled run for the task list.
    void setCutAdjustFor(std::function<double(const QString &)> cutAdjustFor) { m_cutAdjustFor = std::move(cutAdjustFor); }
    void setKeepScheduledRun(WindowRecording::KeepScheduledRun keep) { m_keepScheduledRun = std::move(keep); }

    RecordingsModel &recordings() { return m_recordings; }
    // The first recording: the form's, the one a station plays on.
    WindowRecording &primary() const { return m_recordings.primary(); }
    WindowRecording &shown() const { return *m_shown; }
    void show(WindowRecording &recording);
    bool isRunning() const { return !m_recordings.running().isEmpty(); }
    // The settings a start takes now.
    RecorderSettings settings() const;

    // Starts what the form asks on a free recording, which is then shown.
    // A field that still names the file of a recording that runs, or names
    // nothing the user chose, gets a file named after the station.
    bool startFromForm(bool unattended);
    // The program's own command line: fills the form and starts it when
    // the launch timer runs out (unattended). Nothing when it asks for no
    // recording.
    std::optional<RecordingRequest> applyCommandLine(const QStringList &arguments);
    QTimer *launchTimer() { return &m_launch; }
    // The command line's start, when the launch timer has run out.
    void launch();
    // See MainWindow::takeCommandLine.
    bool takeCommandLine(const QStringList &arguments);
    // The station of a row, into a new file.
    void recordAgain(int row);
    void stopAll();
    // The program closes: every recording is written and told.
    void closeAll(const QString &why, bool bySignal);

signals:
    void shownChanged();
    // A recording started (it is shown when it came from the form).
    void started(plovet::WindowRecording *recording);
    // A recording ended (see Aftermath).
    void ended(plovet::WindowRecording *recording, const plovet::RecordingSession::End &end,
               const plovet::RecordingEnding &ending, plovet::RecordingDesk::Aftermath aftermath);
    // The shown recording's status line; a recording's state or song.
    void statusLine(const QString &text);
    void changed();
    // The window's own command line has ended.
    void commandLineRunOver();

private:
    void connectPrimary();
    void connectRecording(WindowRecording *recording);
    void onEnded(WindowRecording *recording, const RecordingSession::End &end, const RecordingEnding &ending);

    Preferences &m_preferences;
    RecordingForm &m_form;
    OutputProposal &m_proposal;
    RecordingsModel m_recordings;
    WindowRecording *m_shown;
    QTimer m_launch;
    std::function<qint64()> m_clock;
    std::function<double(const QString &)> m_cutAdjustFor;
    WindowRecording::KeepScheduledRun m_keepScheduledRun;
};

} // namespace plovet
