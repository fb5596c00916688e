/*
 * Builds the main window: a view area with five views keyed by mode names, the commands, the help
 * menu, the tray presence and a status clock, all driven by a RecordingDesk that holds the
 * recordings. Desk signals (started, ended, shownChanged, changed) switch between the address form
 * ("GetStream") and the recording view ("GetStream2") and update the caption, the tray and the
 * status text. List features come in through setListsHooks, which must run before load(), because
 * load() calls loadFavorites only when it is set. Every way of ending (close, tray exit, signal,
 * scheduled run over) reaches closingSequence, which runs once because of m_closed and then emits
 * closed().
 */
#include "mainwindow.h"

#include "addressview.h"
#include "artwork.h"
#include "desktopnotifications.h"
#include "dialogs.h"
#include "headerband.h"
#include "helpmenu.h"
#include "listencontrols.h"
#include "listener.h"
#include "recordingdesk.h"
#include "preferencesdialog.h"
#include "quitguard.h"
#include "recordingsview.h"
#include "recordingview.h"
#include "shellservices.h"
#include "statusclock.h"
#include "schedulerpage.h"
#include "stationspage.h"
#include "traypresence.h"
#include "windowpresence.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace plovet {

namespace {

// These are the keys under which the views are added to the view area; ChangeViewMode callers
// elsewhere pass the same literal strings, so a rename must match them.
const QString ModeGetStream = QStringLiteral("GetStream");
const QString ModeGetStream2 = QStringLiteral("GetStream2");
const QString ModeRecordings = QStringLiteral("Recordings");
const QString ModeStations = QStringLiteral("Stations");
const QString ModeScheduler = QStringLiteral("Scheduler");

} // namespace

// The desk and the settings work on the window's preferences, form and proposal by reference.
MainWindow::MainWindow(const MainWindowEnvironment &environment, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                              | Qt::WindowCloseButtonHint),
      m_env(environment), m_dialogs(*environment.dialogs), m_shell(*environment.shell),
      m_journal(environment.log, environment.notifications), m_proposal(environment.recordingFolder),
      m_desk(environment.dataFolder, *environment.dialogs, m_journal, m_preferences, m_form, m_proposal),
      m_settings(environment.dataFolder, m_preferences, m_form)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Plovet"));
    setWindowIcon(artwork::programIcon());
    setFont(programFont());

    auto *central = new QWidget(this);
    m_viewArea = new ViewArea(central);
    m_getStream1 = new AddressView(m_form, m_dialogs, m_viewArea->views());
    connect(m_getStream1, &AddressView::startClicked, this, &MainWindow::btStart_Click);
    connect(m_getStream1, &AddressView::browseClicked, this, &MainWindow::btSave_Click);
    connect(m_getStream1, &AddressView::returnPressed, this, &MainWindow::btStart_Click);
    // The recording view is shown for whichever recording the desk shows, through follow().
    m_getStream2 = new RecordingView(recorder(), m_viewArea->views());
    connect(m_getStream2, &RecordingView::stationClicked, this, &MainWindow::lbStream_Click);
    connect(m_getStream2, &RecordingView::listenClicked, this, &MainWindow::ListenNowButton_Click);
    connect(m_getStream2, &RecordingView::stopClicked, this, &MainWindow::btStop_Click);
    m_recordingsView = new RecordingsView(m_desk, listenControls()->listener(), m_viewArea->views());
    m_stations = new StationsPage(m_env.programFolder, m_shell, m_viewArea->views());
    m_scheduler = new SchedulerPage(m_viewArea->views());
    // Queued, so the window is fitted again only after the page's build has finished and its
    // widgets exist.
    for (LazyPage *page : std::initializer_list<LazyPage *>{m_recordingsView, m_stations, m_scheduler}) {
        // The window fits itself before the pages' contents exist and again
        // once a page has made them: the stations need more room than the
        // address view, so the window grows the first time they show.
        connect(page, &LazyPage::built, this, &MainWindow::fixWindowSize, Qt::QueuedConnection);
    }
    // Each mode name maps to one view; showView later selects a view by this name.
    const std::pair<QString, QWidget *> views[] = {{ModeGetStream, m_getStream1}, {ModeGetStream2, m_getStream2},
        {ModeRecordings, m_recordingsView}, {ModeStations, m_stations}, {ModeScheduler, m_scheduler}};
    for (const auto &[mode, view] : views)
        m_viewArea->addView(mode, view);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(m_viewArea);
    setCentralWidget(central);

    m_commands.build(*this);
    m_help = new HelpMenu(m_env.programFolder, m_env.dataFolder, m_dialogs, m_shell, m_env.log, this);
    m_commands.connectTo(*this);
    // Without an event log, "Show Log" stays disabled.
    m_commands.showLog->setEnabled(m_env.log != nullptr);
    // Must come before connectDesk and updateRecordingCaption: both use m_presence, which
    // buildTray creates.
    buildTray();
    m_clock = new StatusClock(m_desk, *m_getStream2, *m_commands.statusText, *m_recordingsView, *this);
    connect(m_clock, &StatusClock::ticked, this, &MainWindow::updateRecordingCaption);
    // A clock in the environment replaces the desk's own.
    if (m_env.clock)
        m_desk.setClock(m_env.clock);
    connectDesk();
    connectListening();
    // With a new file for each song, the output path is generated automatically and the user
    // cannot edit it.
    connect(&m_preferences, &Preferences::makeANewFileForEachSongChanged, this, [this](bool on) {
        m_form.setOutputPath(on ? Recorder::automaticallyGenerated() : QString());
        m_getStream1->setOutputEditable(!on);
    });
    connect(&m_preferences, &Preferences::alwaysOnTopChanged, this, [this](bool on) { SetAlwaysOnTop(this, on); });
    if (m_env.notifications)
        connect(m_env.notifications, &DesktopNotifications::folderOpenRequested, this, &MainWindow::openFolder);
    // The primary recording is the only one tied to the address form; other recordings are
    // followed with no form.
    m_getStream2->follow(m_desk.primary(), &m_form);
    updateRecordingCaption();
    ChangeViewMode(ModeGetStream);
    fixWindowSize();
    m_clock->timer()->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectDesk()
{
    // Only the primary recording gets the form; any other shown recording gets nullptr.
    connect(&m_desk, &RecordingDesk::shownChanged, this, [this] {
        WindowRecording &shown = m_desk.shown();
        m_getStream2->follow(shown, &shown == &m_desk.primary() ? &m_form : nullptr);
        updateRecordingCaption();
        showStatistics(currentFigures());
    });
    // Every start is announced and wakes the clock, even one that is not shown; only the shown
    // recording switches the view and locks the settings controls.
    connect(&m_desk, &RecordingDesk::started, this, [this](WindowRecording *recording) {
        emit streamRecordingStarted(recording->recorder().streamAddress());
        m_clock->wake(m_presence->isOutOfSight());
        if (recording != &m_desk.shown())
            return;
        ChangeViewMode(ModeGetStream2);
        setRecordingControlsEnabled(false);
        // The button that was pressed is gone with its view: the focus goes
        // to the one that ends the recording.
        m_getStream2->stopButton()->setFocus();
        showStatistics(currentFigures()); // "Connecting...", not the idle text
    });
    connect(&m_desk, &RecordingDesk::ended, this, &MainWindow::onRecordingEnded);
    connect(&m_desk, &RecordingDesk::statusLine, m_commands.statusText, &QLabel::setText);
    connect(&m_desk, &RecordingDesk::changed, this, &MainWindow::updateRecordingCaption);
    connect(&m_desk, &RecordingDesk::commandLineRunOver, this, &MainWindow::closeAfterScheduledRun);
    connect(m_recordingsView, &RecordingsView::openFolderClicked, this, &MainWindow::openFolder);
    connect(m_recordingsView, &RecordingsView::openFileClicked, this, &MainWindow::openFile);
    // Showing the recordings list leaves the view mode at the recording view.
    connect(m_recordingsView, &RecordingsView::shown, this, [this] { ChangeViewMode(ModeGetStream2); });
}

void MainWindow::setListsHooks(const ListsHooks &hooks)
{
    m_hooks = hooks;
    m_desk.setCutAdjustFor(hooks.cutAdjustFor);
    m_desk.setKeepScheduledRun(hooks.keepScheduledRun);
    // An empty hook disables its action, so the action can never call an unset function.
    m_commands.importPlaylist->setEnabled(bool(m_hooks.importPlaylist));
    m_commands.addToFavorites->setEnabled(bool(m_hooks.addToFavorites));
}

void MainWindow::load(const QStringList &arguments)
{
    // The favourites are loaded before the settings and the command line, as the comments in
    // ListsWiring describe.
    if (m_hooks.loadFavorites)
        m_hooks.loadFavorites();
    m_settings.load();
    m_stations->setDirectoryAddresses(webAddresses().stationDirectoryApi, webAddresses().stationDirectory);
    // Kept before the command line is applied, so that endRecordingView can put the user's own
    // setting back after a command-line recording.
    m_makeANewFileForEachSongSetting = m_preferences.makeANewFileForEachSong();
    if (const std::optional<RecordingRequest> request = m_desk.applyCommandLine(arguments)) {
        m_startMinimized = request->minimized;
        m_startedByScheduler = request->startedByScheduler;
        m_startedViaCommandline = true;
    }
    m_settings.noteCommandLine();
}

bool MainWindow::takeCommandLine(const QStringList &arguments)
{
    // After the closing sequence no handed-over command line is accepted; the caller learns this
    // from the false result.
    return !m_closed && m_desk.takeCommandLine(arguments);
}

void MainWindow::closeAfterScheduledRun()
{
    // A recorder the scheduler started ends with its recording, once the
    // notifications are out (they go over the bus asynchronously).
    if (m_startedByScheduler)
        m_journal.whenDelivered(this, [this] { closingSequence(); });
}

// ---------------------------------------------------------------------------
// Starting and stopping

void MainWindow::btStart_Click()
{
    // The flag is true only when the primary recording is unattended and not active.
    if (!m_closed)
        m_desk.startFromForm(m_desk.primary().isUnattended() && !m_desk.primary().isActive());
}

void MainWindow::btStop_Click()
{
    m_desk.shown().stop();
    endRecordingView();
}

void MainWindow::endRecordingView()
{
    // Read before the view changes, because hiding the recording view moves the focus away from
    // it.
    const bool focusWasInView = m_getStream2->isAncestorOf(QApplication::focusWidget());
    ChangeViewMode(ModeGetStream);
    const QList<WindowRecording *> running = m_desk.recordings().running();
    // Example: when only the shown recording is listed as running, the controls are enabled; when
    // two run, they stay disabled until the others end.
    setRecordingControlsEnabled(running.isEmpty() || running == QList<WindowRecording *>{&m_desk.shown()});
    if (focusWasInView || !QApplication::focusWidget())
        m_getStream1->startButton()->setFocus();
    // Restores the snapshot taken in load(), and only for the primary recording of a command-line
    // run.
    if (m_startedViaCommandline && &m_desk.shown() == &m_desk.primary())
        m_preferences.setMakeANewFileForEachSong(m_makeANewFileForEachSongSetting);
}

// The aftermath decides what the view does: EndsRecording goes back as after Stop, BackToForm only
// shows the form, and a recording that is not shown only unlocks the controls once nothing runs.
void MainWindow::onRecordingEnded(WindowRecording *recording, const RecordingSession::End &end,
                                  const RecordingEnding &ending, RecordingDesk::Aftermath aftermath)
{
    const bool shown = recording == &m_desk.shown();
    const bool unseen = m_presence->isOutOfSight();
    if (shown && aftermath == RecordingDesk::Aftermath::EndsRecording) {
        endRecordingView();
    } else if (shown && aftermath == RecordingDesk::Aftermath::BackToForm) {
        ChangeViewMode(ModeGetStream);
        setRecordingControlsEnabled(!isRunning());
    } else if (!isRunning()) {
        setRecordingControlsEnabled(true);
    }
    // Only the shown recording writes the idle status and changes the caption.
    if (shown) {
        m_commands.statusText->setText(tr("Status: Idle - %1").arg(recording->notice()));
        updateRecordingCaption();
    }
    // An unattended recording has its own notifications.
    const bool unattended = recording->isUnattended();
    if (!unattended && unseen)
        m_journal.endedOutOfSight(ending);
    // Out of sight the desktop's notification told it, and the status line
    // keeps it: no box waits behind a hidden window.
    if (ending.kind != RecordingEnding::Kind::Failed || m_closed || unattended || (unseen && m_env.notifications))
        return;
    // The session's own message is preferred; the ending's reason is used when it is empty.
    m_dialogs.message(end.message.isEmpty() ? ending.reason : end.message, MessageIcon::Critical, MessageButtons::Ok);
}

void MainWindow::mnuFileGetStream_Click()
{
    // From the recording view it leads to the form for another recording.
    const bool showing = currentViewMode() == ModeGetStream2;
    // From the recording view it goes to the form; from anywhere else it goes to the recording
    // view while the shown recording runs, otherwise to the form.
    ChangeViewMode(m_desk.shown().isRunning() && !showing ? ModeGetStream2 : ModeGetStream);
}

void MainWindow::ListenNowButton_Click()
{
    WindowRecording &shown = m_desk.shown();
    // The primary recording's file comes from the form; any other recording's file comes from its
    // recorder.
    openFile(&shown == &m_desk.primary() ? m_form.currentFile() : shown.recorder().currentFilePath());
}

void MainWindow::openFile(const QString &file)
{
    openOrTell(file, tr("Unable to open the output file!\n\nPlease, make sure that a program that plays MP3 files "
                        "is installed."));
}

void MainWindow::openFolder(const QString &folder)
{
    openOrTell(folder, tr("Unable to open the folder %1!\n\nThe desktop has no program for folders.").arg(folder));
}

void MainWindow::buildTray()
{
    m_presence = new WindowPresence(*this, m_preferences, m_env.trayAvailable);
    connect(m_presence, &WindowPresence::visibilityChanged, this, &MainWindow::followVisibility);
    connect(m_presence, &WindowPresence::screenChanged, this, &MainWindow::fixWindowSize);
    TrayPresence *tray = &m_presence->tray();
    connect(tray, &TrayPresence::stopRequested, this, [this] {
        m_desk.stopAll();
        endRecordingView();
    });
    connect(tray, &TrayPresence::showRequested, this, [this](int index) {
        // The index refers to the tray's list of running recordings; an index past the current
        // list (a recording that has ended since) does nothing.
        if (const QList<WindowRecording *> running = m_desk.recordings().running(); index < running.size()) {
            m_desk.show(*running.at(index));
            ChangeViewMode(ModeGetStream2);
            restoreFromTray();
        }
    });
    // Exit goes through close(), so closeEvent still asks before ending running recordings.
    connect(tray, &TrayPresence::exitRequested, this, &QWidget::close);
}

void MainWindow::closingSequence()
{
    // Returns at once if the sequence has already run, since close, interrupt and the end of a
    // scheduled run can all reach it.
    if (std::exchange(m_closed, true))
        return;
    m_clock->timer()->stop();
    // Everything received is written and the files closed before anything else.
    m_desk.closeAll(m_closeReason.isEmpty() ? tr("the window was closed") : m_closeReason, !m_closeReason.isEmpty());
    // A recorder the scheduler started changed neither list nor settings.
    if (!m_startedByScheduler) {
        if (m_hooks.saveFavorites)
            m_hooks.saveFavorites();
        m_settings.saveChanges();
    }
    m_presence->tray().hide();
    // RunPlovet ends the event loop on this signal.
    emit closed();
}


void MainWindow::fixWindowSize()
{
    // The style's measures, as the window will be shown with them.
    ensurePolished();
    m_viewArea->fitWindow(*this, m_viewArea->allViews());
    m_fittedScreen = screen();
}

void MainWindow::showAtStart()
{
    // Centres the window on its screen's available area, using the size fitted in the constructor.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    if (m_startMinimized)
        showMinimized();
    else
        show();
}

void MainWindow::setRecordingControlsEnabled(bool enabled)
{
    m_commands.preferences->setEnabled(enabled);
    m_commands.toolbarSettings->setEnabled(enabled);
}

void MainWindow::ChangeViewMode(const QString &mode)
{
    m_viewArea->showView(mode);
    // The recordings list refreshes its figures each time it is shown.
    if (mode == ModeRecordings)
        m_desk.recordings().refreshFigures();
}

void MainWindow::mnuEditScheduledTasks_Click()
{
    // The task list is read again each time before the scheduler view shows.
    if (m_hooks.reloadScheduledTasks)
        m_hooks.reloadScheduledTasks();
    ChangeViewMode(ModeScheduler);
}

PreferencesDialog *MainWindow::preferencesDialog()
{
    // Created on first use, then kept with the window as parent.
    if (!m_preferencesDialog)
        m_preferencesDialog = new PreferencesDialog(m_preferences, m_dialogs, this);
    return m_preferencesDialog;
}

void MainWindow::lbStream_Click()
{
    if (const QString page = m_getStream2->webHomePage(); !page.isEmpty())
        openOrTell(page, tr("Unable to open the station's home page!\n\nPlease, make sure that a web browser is installed."));
}

void MainWindow::openOrTell(const QString &target, const QString &failure)
{
    OpenOrTell(m_shell, m_dialogs, target, failure);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_presence->windowShown();
    // Put on another screen before it was first shown.
    if (screen() != m_fittedScreen)
        fixWindowSize();
}

void MainWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    m_presence->windowHidden();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_presence->windowStateChanged();
}

void MainWindow::followVisibility()
{
    // After closing, visibility changes no longer drive the clock.
    if (!m_closed)
        m_clock->follow(m_presence->canBeSeen());
}

void MainWindow::updateRecordingCaption()
{
    const QString caption = recordingCaption();
    // Example: with a caption "Station", the title becomes "Station — Plovet"; with no caption it
    // is just "Plovet".
    const QString title = caption.isEmpty() ? QStringLiteral("Plovet") : caption + QStringLiteral(" \u2014 Plovet");
    // Called on every clock tick, so the title is set only when it really changes.
    if (windowTitle() != title)
        setWindowTitle(title);
    QList<TrayPresence::Line> lines;
    for (const WindowRecording *recording : m_desk.recordings().running())
        lines.append({recording->station(), recording->song()});
    m_presence->tray().showState(lines, m_desk.shown().notice());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close while recordings run is refused, and the question is asked later from the event
    // loop; m_askingToQuit keeps repeated close attempts from queuing more than one question.
    if (!m_closed && !m_quitConfirmed && isRunning()) {
        event->ignore();
        if (!std::exchange(m_askingToQuit, true))
            QMetaObject::invokeMethod(this, &MainWindow::askToQuit, Qt::QueuedConnection);
        return;
    }
    closingSequence();
    event->accept();
}

void MainWindow::askToQuit()
{
    // Checked again when the queued call runs: if the recordings have ended or the window has
    // closed since, it quits without asking.
    const QuitGuard::Choice choice =
        m_closed || !isRunning() ? QuitGuard::Choice::StopAndQuit : QuitGuard::ask(m_dialogs, m_presence->trayAvailable());
    m_askingToQuit = false;
    if (choice == QuitGuard::Choice::StopAndQuit) {
        m_quitConfirmed = true;
        // The second close() passes closeEvent because m_quitConfirmed is now set.
        close();
    } else if (choice == QuitGuard::Choice::KeepInTray) {
        putInTray();
    }
}

void MainWindow::interrupt(const QString &why)
{
    // Only the first reason is kept when several interruptions arrive.
    if (m_closeReason.isEmpty())
        m_closeReason = why;
    closingSequence();
}

StationBrowser *MainWindow::stationBrowser() const
{
    return m_stations->stationBrowser();
}

StationSearchView *MainWindow::stationSearch() const
{
    return m_stations->stationSearch();
}

void MainWindow::connectListening()
{
    // Volume stays in step both ways between the preferences and the two listening controls,
    // starting from the stored value.
    listenControls()->setVolumePercent(m_preferences.listenVolume());
    connect(&m_preferences, &Preferences::listenVolumeChanged, listenControls(), &ListenControls::setVolumePercent);
    connect(listenControls(), &ListenControls::volumePercentChanged, &m_preferences, &Preferences::setListenVolume);
    m_recordingsView->setVolumePercent(m_preferences.listenVolume());
    connect(&m_preferences, &Preferences::listenVolumeChanged, m_recordingsView, &RecordingsView::setVolumePercent);
    connect(m_recordingsView, &RecordingsView::volumePercentChanged, &m_preferences, &Preferences::setListenVolume);
}

} // namespace plovet
