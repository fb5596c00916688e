#pragma once
// The recorder's main window: four views in one place (address form,
// recording view, stations, scheduled tasks), menus, toolbar, status bar and
// the tray icon, and the handlers that drive a recording. Every handler is an
// ordinary public method, so the window's logic runs in tests without
// showing it.

#include "outputproposal.h"
#include "preferences.h"
#include "recorder.h"
#include "recordingending.h"
#include "recordingcontrol.h"
#include "recordingrequest.h"
#include "recordingform.h"
#include "recordingsession.h"
#include "settingsstore.h"
#include "statistics.h"
#include "streamsocket.h"
#include "unattended.h"
#include "recordingview.h"
#include "viewarea.h"
#include "windowsettings.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;
class QScreen;
class QTimer;
class QToolBar;
class QWindow;

namespace plovet {

class DesktopNotifications;
class Dialogs;
class EventLog;
class LimitChooser;
class LinkLabel;
class ListenControls;
class PreferencesDialog;
class SchedulerPage;
class ShellServices;
class StationBrowser;
class StationSearchView;
class StationsPage;
class TipsDialog;
class TrayPresence;
class AddressView;
class RecordingView;
class RecordingJournal;

// What the window is built from: folders, the dialogs and desktop seams, and
// a monotonic clock in milliseconds for the minute limit.
struct MainWindowEnvironment {
    QString programFolder; // "Tips.ini" and the manual
    QString dataFolder;    // "Settings.ini" and the list files
    Dialogs *dialogs = nullptr;
    ShellServices *shell = nullptr;
    std::function<qint64()> clock; // empty: the system's monotonic clock
    // Whether the desktop has a notification area; empty: as Qt finds it.
    std::function<bool()> trayAvailable;
    // Where a recording goes when its output field is empty; empty: "Plovet"
    // in the user's music folder.
    QString recordingFolder;
    // Where starts, stops and failures are told; either may be missing.
    EventLog *log = nullptr;
    DesktopNotifications *notifications = nullptr;
};

// The favourites, playlist import and scheduled tasks live elsewhere; the
// window calls these where the lists must act. Each may stay empty.
struct ListsHooks {
    std::function<void()> loadFavorites;        // first step of loading
    std::function<void()> saveFavorites;        // closing, after the recording stopped
    std::function<void()> addToFavorites;       // Edit > Add to Favorites
    std::function<void()> importPlaylist;       // File > Import PlayList
    std::function<void()> reloadScheduledTasks; // before the scheduler view shows
    // The cut adjust of the favourite with this address (0 for none).
    std::function<double(const QString &address)> cutAdjustFor;
    // A run the scheduler started (its command line, the moment it was
    // started) failed: the task is kept in the list with this status.
    // Also one that a termination signal interrupted within its minutes,
    // with an empty status: the scheduler then runs it again for the
    // minutes left.
    std::function<void(const RecordingRequest &, const QDateTime &, const QString &status)> keepScheduledRun;
};

// The figures the statistics tick shows.
struct RecordingFigures {
    StreamSocket::State socketState = StreamSocket::Closed;
    double audioBytes = 0;
    qint32 bitRate = 0;
};

class MainWindow : public QMainWindow, public RecordingControl {
    Q_OBJECT
public:
    explicit MainWindow(const MainWindowEnvironment &environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The lists part puts its views into the stations and scheduler pages
    // and acts through these hooks.
    void setListsHooks(const ListsHooks &hooks);

    // --- start-up --------------------------------------------------------
    // Restores favourites, preferences and stream settings, then reads the
    // command line (each argument one token).
    void load(const QStringList &arguments);
    // "-v" asked for a minimised start.
    bool startMinimized() const { return m_startMinimized; }
    // "-x": started by the scheduler. The program ends when its recording
    // ends and writes neither the favourites nor the settings.
    bool startedByScheduler() const { return m_startedByScheduler; }
    // True from a command line until the recording it asked for has ended:
    // no message box waits for a person meanwhile.
    bool isUnattended() const { return m_recordingDialogs.isUnattended(); }
    // The dialogs for everything a recording may have to say: the same as
    // the interactive ones, except during an unattended recording.
    Dialogs &recordingDialogs() { return m_recordingDialogs; }
    // Shows the window centred (or minimised, as the command line asked).
    void showAtStart();

    // --- handlers ----------------------------------------------------------
    void btStart_Click();
    void btStop_Click();
    void ChangeViewMode(const QString &mode);
    void tmrStats_Timer();
    void StopRecordingAfter_Timer();
    void tmrLaunch_Timer();
    void stopAfterXMinutes_MouseUp();
    void stopAfterXMB_MouseUp();
    void btSave_Click();
    void lbStream_Click();
    void ListenNowButton_Click();
    void mnuFileGetStream_Click();
    void mnuEditStations_Click();
    void mnuEditScheduledTasks_Click();
    void mnuEditPreferences_Click();
    void mnuHelpIndex_Click();
    void mnuHelpTipsAndTricks_Click();
    void mnuHelpAbout_Click();
    // Help > "Show Log": opens the log file with the default handler.
    void mnuHelpShowLog_Click();

    // The recording dropped and is being connected again (attempt counts
    // from 1): status line, log and, when unattended, a notification.
    void reportReconnecting(int attempt);
    // Shows a notification as a balloon of the tray icon while the window
    // sits in the notification area; false otherwise.
    bool showTrayMessage(const QString &summary, const QString &body);
    // The statistics tick with given figures, and the limit tick with a
    // given total of audio bytes (the timers pass the recorder's).
    void showStatistics(const RecordingFigures &figures);
    void checkLimits(qint64 totalAudioBytes);
    RecordingFigures currentFigures() const;

    // Stops a running recording, writes favourites and settings, then emits
    // closed(). Runs once; closing the window runs it too.
    void closingSequence();
    // Closing while a recording runs asks first (QuitGuard): after the close
    // event has returned, never inside it.
    void askToQuit();
    // The closing sequence for a termination signal (the session ends):
    // `why` is told with the interrupted recording ("SIGTERM").
    void interrupt(const QString &why);
    bool isClosed() const { return m_closed; }

    // Tray: hides the window to the notification area when the preference
    // says so and the desktop has one. Any activation of the icon (a click,
    // as StatusNotifierItem trays report it, or a double click) restores it;
    // its menu offers Restore, Stop recording (while recording) and Exit.
    void hideToTray();
    // Into the notification area whatever the preference says (closing
    // the window, keeping the recording); nothing without one.
    void putInTray();
    void restoreFromTray();
    bool trayAvailable() const;
    bool isInTray() const;
    QSystemTrayIcon *trayIcon() const;
    QMenu *trayMenu() const;
    // What is being recorded: "Artist - Song", else the station's name;
    // empty when nothing records.
    QString recordingCaption() const;

    // --- state -----------------------------------------------------------
    QString currentViewMode() const; // the visible view's mode, or empty
    QString statusText() const;
    // What the address and recording views show.
    RecordingForm &form() { return m_form; }
    QString xMinutes() const { return m_form.minutes(); }
    QString xMB() const { return m_form.megabytes(); }
    qint64 minutesReceivedSoFar() const { return m_session.secondsSinceStart(); }
    bool startedViaCommandline() const { return m_startedViaCommandline; }
    bool makeANewFileForEachSongSetting() const { return m_makeANewFileForEachSongSetting; }
    QString outputPathTag() const { return m_form.outputPathTag(); }
    WebAddresses webAddresses() const { return m_settings.webAddresses(); }

    Recorder &recorder() { return m_recorder; }
    // Play/pause and volume of the recording view; its listener plays a
    // station too (StationPlayer).
    ListenControls *listenControls() const { return m_getStream2->listenControls(); }
    // The recording the window drives.
    RecordingSession &session() { return m_session; }
    // Names a recording whose output field holds nothing the user chose.
    OutputProposal &outputProposal() { return m_proposal; }
    Preferences &preferences() { return m_preferences; }
    // Built on first use: most starts never open it.
    PreferencesDialog *preferencesDialog();
    TipsDialog *tipsDialog() const;
    // The stations and scheduler views, whose contents are made when first
    // shown; the two accessors below make them when asked.
    StationsPage *stationsPage() const { return m_stations; }
    SchedulerPage *schedulerPage() const { return m_scheduler; }
    StationBrowser *stationBrowser() const;
    StationSearchView *stationSearch() const;
    QTimer *launchTimer() const { return m_tmrLaunch; }
    QTimer *limitTimer() { return m_session.limitTimer(); }
    // Toolbar buttons by their place, 1 to 6.
    QAction *toolbarButton(int index) const;

    // --- RecordingControl ----------------------------------------------
    bool isRunning() const override { return m_recorder.isRunning(); }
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void fixWindowSize();
    void bindForm();
    void connectRecorder();
    // The volume follows the preference both ways (Settings.ini keeps it).
    void connectListening();
    void applyCommandLine(const QStringList &arguments);
    void setRecordingControlsEnabled(bool enabled);
    void onMakeANewFileForEachSongChanged(bool on);
    void fieldReturnPressed();
    void buildTray();
    void updateRecordingCaption();
    void openOrTell(const QString &target, const QString &failure);
    bool canBeSeen() const;
    void followVisibility();
    void showFailure(const QString &message);
    void endConnectingView();
    void onSessionEnded(const RecordingSession::End &end);
    void onRecordingFailed(const RecordingSession::End &end);
    void onWaitingToConnect(int attempt, const QString &failure, int pauseMs);
    RecordingRequest requestFromForm() const;
    RecorderSettings recorderSettings() const;
    void endRecordingView();
    void recordingStarted();
    void recordingEnded(const QString &failure);
    // The status line, the tray and, when the window is out of sight, the
    // desktop say how the recording ended.
    void tellEnding(const RecordingEnding &ending, bool unattended);
    // The recording was ended before its limit by the closing of the
    // program: told as interrupted, never as finished.
    void recordingInterrupted(const QString &why);
    void endUnattendedRun();
    // What the recording is about, for its notifications: "address → file".
    QString recordingSubject() const;
    void reportUnattendedMessage(const QString &text, MessageIcon icon);
    void logEvent(const QString &event, const QString &details);
    qint64 now() const;

    MainWindowEnvironment m_env;
    bool m_shownOnce = false; // hidden or minimised means unseen only after a first show
    QPointer<QWindow> m_watchedWindow; // whose exposure the statistics clock follows
    Dialogs &m_dialogs;
    ShellServices &m_shell;
    Preferences m_preferences;
    UnattendedDialogs m_recordingDialogs;
    RecordingSession m_session;
    Recorder &m_recorder; // the session's
    ListsHooks m_hooks;
    RecordingForm m_form;
    OutputProposal m_proposal;
    WindowSettings m_settings;

    // Members of the recording as the other parts know them.
    bool m_startedViaCommandline = false;
    bool m_makeANewFileForEachSongSetting = false;
    bool m_startMinimized = false;
    bool m_startedByScheduler = false;
    std::optional<RecordingRequest> m_request; // the command line's recording
    QDateTime m_launchedAt;                    // when that command line came
    bool m_failureKept = false;
    QString m_closeReason;    // why the program is closing, when a signal closes it
    bool m_closed = false;
    bool m_quitConfirmed = false; // the recording may end with the window
    bool m_askingToQuit = false;  // the question is on its way or open
    bool m_maximizedBeforeTray = false;
    // The recording that runs: set at a successful start, cleared when its
    // end has been told.
    bool m_recordingActive = false;
    qint64 m_recordingStartMs = 0;
    QString m_statusNotice; // how the last recording ended, kept in the status line
    bool m_endingAtLimit = false; // the recording that ends reached its limit

    // Views
    ViewArea *m_viewArea = nullptr;
    QPointer<QScreen> m_fittedScreen; // the screen the window last fitted itself to
    AddressView *m_getStream1 = nullptr;
    RecordingView *m_getStream2 = nullptr;
    StationsPage *m_stations = nullptr;
    SchedulerPage *m_scheduler = nullptr;

    // Menus, toolbar, status bar
    QAction *m_mnuFileGetStream = nullptr;
    QAction *m_mnuFileImportPlaylist = nullptr;
    QAction *m_mnuFileExit = nullptr;
    QAction *m_mnuEditAddToFavorites = nullptr;
    QAction *m_mnuEditStations = nullptr;
    QAction *m_mnuEditScheduledTasks = nullptr;
    QAction *m_mnuEditPreferences = nullptr;
    QAction *m_mnuHelpIndex = nullptr;
    QAction *m_mnuHelpTipsAndTricks = nullptr;
    QAction *m_mnuHelpAbout = nullptr;
    QAction *m_mnuHelpShowLog = nullptr;
    QToolBar *m_toolbar = nullptr;
    QAction *m_toolbarGetStream = nullptr;
    QAction *m_toolbarStations = nullptr;
    QAction *m_toolbarScheduler = nullptr;
    QAction *m_toolbarSettings = nullptr;
    QAction *m_toolbarHelp = nullptr;
    QAction *m_toolbarExit = nullptr;
    QLabel *m_statusVersion = nullptr;
    QLabel *m_statusText = nullptr;

    QTimer *m_tmrStats = nullptr;
    QTimer *m_tmrLaunch = nullptr;

    PreferencesDialog *m_preferencesDialog = nullptr;
    QPointer<TipsDialog> m_tips;
    TrayPresence *m_tray = nullptr;
    RecordingJournal *m_journal = nullptr;
};

} // namespace plovet
