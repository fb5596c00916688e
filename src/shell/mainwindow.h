#pragma once
// The recorder's main window: its views in one place (address form,
// recording view, recordings, stations, scheduled tasks), menus, toolbar,
// status bar and the tray icon. What happens to recordings is the
// RecordingDesk's; the window shows the recording it names and tells how
// each ended. Every handler is an ordinary public method, so the window's
// logic runs in tests without showing it.

#include "addressview.h"
#include "helpmenu.h"
#include "outputproposal.h"
#include "preferences.h"
#include "recordingcontrol.h"
#include "recordingdesk.h"
#include "recordingform.h"
#include "preferencesdialog.h"
#include "recordingjournal.h"
#include "recordingview.h"
#include "statusclock.h"
#include "traypresence.h"
#include "viewarea.h"
#include "windowcommands.h"
#include "windowenvironment.h"
#include "windowpresence.h"
#include "windowsettings.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

class QTimer;

namespace plovet {

class RecordingsView;
class StationBrowser;
class StationSearchView;
class StationsPage;
class SchedulerPage;

class MainWindow : public QMainWindow, public RecordingControl {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowEnvironment &environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The lists part puts its views into the stations and scheduler pages
    // and acts through these hooks.
    void setListsHooks(const ListsHooks &hooks);

    // Restores favourites, preferences and stream settings, then reads the
    // command line (each argument one token).
    void load(const QStringList &arguments);
    // A command line handed over by another start of Plovet (a scheduled
    // recording): recorded unattended beside what records, without closing
    // the window when it ends. False when it asks for no recording, or the
    // window's own command line is about to start or it is closing.
    bool takeCommandLine(const QStringList &arguments);
    bool startMinimized() const { return m_startMinimized; }
    // "-x": started by the scheduler. The program ends when its recording
    // ends and writes neither the favourites nor the settings.
    bool startedByScheduler() const { return m_startedByScheduler; }
    bool startedViaCommandline() const { return m_startedViaCommandline; }
    // True from a command line until the recording it asked for has ended.
    bool isUnattended() const { return m_desk.primary().isUnattended(); }
    // The dialogs for what the first recording (and the lists while a
    // command line records) may have to say.
    Dialogs &recordingDialogs() { return m_desk.primary().dialogs(); }
    // Shows the window centred (or minimised, as the command line asked).
    void showAtStart();

    // --- handlers (the limit, tray and help ones act on the shown recording,
    // the tray and the help menu) -------------------------------------------
    void btStart_Click();
    void btStop_Click();
    void ChangeViewMode(const QString &mode);
    void tmrStats_Timer() { m_clock->tick(); }
    void StopRecordingAfter_Timer() { checkLimits(m_desk.shown().recorder().totalAudioBytes()); }
    void checkLimits(qint64 totalAudioBytes) { m_desk.shown().session().checkLimits(totalAudioBytes); }
    void tmrLaunch_Timer() { m_desk.launch(); }
    void stopAfterXMinutes_MouseUp() { m_getStream1->askMinutes(); }
    void stopAfterXMB_MouseUp() { m_getStream1->askMegabytes(); }
    void btSave_Click() { m_getStream1->chooseOutputFile(m_proposal.folder()); }
    void lbStream_Click();
    void ListenNowButton_Click();
    void mnuFileGetStream_Click();
    void mnuFileImportPlaylist_Click() { if (m_hooks.importPlaylist) m_hooks.importPlaylist(); }
    void mnuEditAddToFavorites_Click() { if (m_hooks.addToFavorites) m_hooks.addToFavorites(); }
    void mnuEditStations_Click() { ChangeViewMode(QStringLiteral("Stations")); }
    void mnuEditRecordings_Click() { ChangeViewMode(QStringLiteral("Recordings")); }
    void mnuEditScheduledTasks_Click();
    void mnuEditPreferences_Click() { preferencesDialog()->open(); }
    void mnuHelpIndex_Click() { m_help->showManual(); }
    void mnuHelpTipsAndTricks_Click() { m_help->showTips(); }
    void mnuHelpAbout_Click() { m_help->showAbout(webAddresses().productWebPage); }
    void mnuHelpShowLog_Click() { m_help->showLog(); }
    bool showTrayMessage(const QString &summary, const QString &body) { return tray().showMessage(summary, body); }
    void hideToTray() { m_presence->hideToTray(); }
    void putInTray() { updateRecordingCaption(); m_presence->putInTray(); }
    void restoreFromTray() { m_presence->restoreFromTray(); }
    bool trayAvailable() const { return m_presence->trayAvailable(); }
    bool isInTray() const { return m_presence->isInTray(); }
    QSystemTrayIcon *trayIcon() const { return tray().icon(); }
    QMenu *trayMenu() const { return tray().menu(); }
    // The statistics tick with given figures, for the recording shown.
    void showStatistics(const RecordingFigures &figures) { m_clock->show(figures); }
    RecordingFigures currentFigures() const { return m_clock->figures(); }

    // Stops every recording, writes favourites and settings, then emits
    // closed(). Runs once; closing the window runs it too.
    void closingSequence();
    // Closing while a recording runs asks first (QuitGuard): after the close
    // event has returned, never inside it.
    void askToQuit();
    // The closing sequence for a termination signal: `why` is told with
    // the interrupted recordings ("SIGTERM").
    void interrupt(const QString &why);
    bool isClosed() const { return m_closed; }

    // --- state -----------------------------------------------------------
    QString currentViewMode() const { return m_viewArea->currentView(); } // empty: none
    QString statusText() const { return m_commands.statusText->text(); }
    // What the recording shown records: "Artist - Song", else the station.
    QString recordingCaption() const { return m_desk.shown().caption(); }
    RecordingForm &form() { return m_form; }
    QString xMinutes() const { return m_form.minutes(); }
    QString xMB() const { return m_form.megabytes(); }
    qint64 minutesReceivedSoFar() const { return m_desk.shown().session().secondsSinceStart(); }
    bool makeANewFileForEachSongSetting() const { return m_makeANewFileForEachSongSetting; }
    QString outputPathTag() const { return m_form.outputPathTag(); }
    WebAddresses webAddresses() const { return m_settings.webAddresses(); }
    // The first recording: the one a station plays on.
    Recorder &recorder() { return m_desk.primary().recorder(); }
    RecordingSession &session() { return m_desk.primary().session(); }
    RecordingsModel &recordings() { return m_desk.recordings(); }
    WindowRecording &shownRecording() const { return m_desk.shown(); }
    void showRecording(WindowRecording &recording) { m_desk.show(recording); }
    RecordingsView *recordingsView() const { return m_recordingsView; }
    // Play/pause and volume of the recording view; its listener plays a
    // station too (StationPlayer).
    ListenControls *listenControls() const { return m_getStream2->listenControls(); }
    OutputProposal &outputProposal() { return m_proposal; }
    Preferences &preferences() { return m_preferences; }
    PreferencesDialog *preferencesDialog(); // built on first use
    TipsDialog *tipsDialog() const { return m_help->tipsDialog(); }
    // The stations and scheduler views, whose contents are made when first
    // shown; the two accessors below make them when asked.
    StationsPage *stationsPage() const { return m_stations; }
    SchedulerPage *schedulerPage() const { return m_scheduler; }
    StationBrowser *stationBrowser() const;
    StationSearchView *stationSearch() const;
    QTimer *launchTimer() { return m_desk.launchTimer(); }
    QTimer *limitTimer() { return m_desk.shown().session().limitTimer(); }
    QAction *toolbarButton(int index) const { return m_commands.toolbarButton(index); } // from 1

    // --- RecordingControl ----------------------------------------------
    bool isRunning() const override { return m_desk.isRunning(); }
    QString stationName() const override { return m_form.stationName(); }
    QString streamAddress() const override { return m_form.streamAddress(); }
    void setStreamAddress(const QString &address) override { m_form.setStreamAddress(address); }
    QString outputPath() const override { return m_form.outputPath(); }
    void setOutputPath(const QString &path) override { m_form.setOutputPath(path); }
    bool makeANewFileForEachSong() const override { return m_preferences.makeANewFileForEachSong(); }
    void startRecording() override { btStart_Click(); }
    void stopRecording() override { btStop_Click(); }
    void changeViewMode(const QString &mode) override { ChangeViewMode(mode); }

signals:
    // The closing sequence has run; the program ends now.
    void closed();
    // A recording of `address` has started (Get Stream! or a command line).
    void streamRecordingStarted(const QString &address);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void connectDesk();
    void connectListening(); // the volume follows the preference both ways
    void fixWindowSize();
    void setRecordingControlsEnabled(bool enabled);
    void buildTray();
    TrayPresence &tray() const { return m_presence->tray(); }
    void updateRecordingCaption();
    void openOrTell(const QString &target, const QString &failure);
    void openFile(const QString &file);
    void openFolder(const QString &folder);
    void followVisibility();
    void onRecordingEnded(WindowRecording *recording, const RecordingSession::End &end,
                          const RecordingEnding &ending, RecordingDesk::Aftermath aftermath);
    void endRecordingView();
    void closeAfterScheduledRun();

    MainWindowEnvironment m_env;
    Dialogs &m_dialogs;
    ShellServices &m_shell;
    Preferences m_preferences;
    RecordingJournal m_journal;
    ListsHooks m_hooks;
    RecordingForm m_form;
    OutputProposal m_proposal;
    RecordingDesk m_desk;
    WindowSettings m_settings;
    WindowCommands m_commands;

    bool m_startedViaCommandline = false;
    bool m_makeANewFileForEachSongSetting = false;
    bool m_startMinimized = false;
    bool m_startedByScheduler = false;
    QString m_closeReason; // why the program is closing, when a signal closes it
    bool m_closed = false;
    bool m_quitConfirmed = false; // the recordings may end with the window
    bool m_askingToQuit = false;  // the question is on its way or open

    ViewArea *m_viewArea = nullptr;
    QPointer<QScreen> m_fittedScreen; // the screen the window last fitted itself to
    AddressView *m_getStream1 = nullptr;
    RecordingView *m_getStream2 = nullptr;
    RecordingsView *m_recordingsView = nullptr;
    StationsPage *m_stations = nullptr;
    SchedulerPage *m_scheduler = nullptr;

    StatusClock *m_clock = nullptr;
    PreferencesDialog *m_preferencesDialog = nullptr;
    HelpMenu *m_help = nullptr;
    WindowPresence *m_presence = nullptr;
};

} // namespace plovet
