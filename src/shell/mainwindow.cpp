#include "mainwindow.h"

#include "addressview.h"
#include "artwork.h"
#include "desktopnotifications.h"
#include "dialogs.h"
#include "headerband.h"
#include "helpmenu.h"
#include "listencontrols.h"
#include "listener.h"
#include "preferencesdialog.h"
#include "quitguard.h"
#include "recordingsview.h"
#include "recordingview.h"
#include "shellservices.h"
#include "stationbrowser.h"
#include "stationdirectory.h"
#include "stationsearchview.h"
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

const QString ModeGetStream = QStringLiteral("GetStream");
const QString ModeGetStream2 = QStringLiteral("GetStream2");
const QString ModeRecordings = QStringLiteral("Recordings");
const QString ModeStations = QStringLiteral("Stations");
const QString ModeScheduler = QStringLiteral("Scheduler");

// The statistics tick gives most texts unchanged from one second to the
// next; a label repaints (and lays out its row again) only for a new one.
void showText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

MainWindow::MainWindow(const MainWindowEnvironment &environment, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                              | Qt::WindowCloseButtonHint),
      m_env(environment), m_dialogs(*environment.dialogs), m_shell(*environment.shell),
      m_journal(environment.log, environment.notifications),
      m_recordings(environment.dataFolder, *environment.dialogs, m_journal), m_primary(m_recordings.primary()),
      m_shown(&m_primary), m_proposal(environment.recordingFolder),
      m_settings(environment.dataFolder, m_preferences, m_form)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Plovet"));
    setWindowIcon(artwork::programIcon());
    setFont(programFont());

    auto *central = new QWidget(this);
    m_viewArea = new ViewArea(central);
    auto *views = new QGridLayout(m_viewArea->views());
    views->setContentsMargins(0, 0, 0, 0);
    m_getStream1 = new AddressView(m_form, m_dialogs, m_viewArea->views());
    connect(m_getStream1, &AddressView::startClicked, this, &MainWindow::btStart_Click);
    connect(m_getStream1, &AddressView::browseClicked, this, &MainWindow::btSave_Click);
    connect(m_getStream1, &AddressView::returnPressed, this, &MainWindow::fieldReturnPressed);
    m_getStream2 = new RecordingView(m_primary.recorder(), m_viewArea->views());
    connect(m_getStream2, &RecordingView::stationClicked, this, &MainWindow::lbStream_Click);
    connect(m_getStream2, &RecordingView::listenClicked, this, &MainWindow::ListenNowButton_Click);
    connect(m_getStream2, &RecordingView::stopClicked, this, &MainWindow::btStop_Click);
    m_recordingsView = new RecordingsView(m_recordings, m_viewArea->views());
    m_stations = buildStationsView();
    m_scheduler = buildSchedulerView();
    for (QFrame *view : std::initializer_list<QFrame *>{m_getStream1, m_getStream2, m_recordingsView, m_stations, m_scheduler})
        views->addWidget(view, 0, 0);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(m_viewArea);
    setCentralWidget(central);

    m_commands.build(*this);
    m_help = new HelpMenu(m_env.programFolder, m_env.dataFolder, m_dialogs, m_shell, m_env.log, this);
    connectCommands();
    buildTray();

    m_tmrStats = new QTimer(this);
    m_tmrStats->setObjectName(QStringLiteral("tmrStats"));
    // Once a second is as often as the figures change for a person (the
    // playing time counts seconds); a faster clock only wakes the machine.
    m_tmrStats->setInterval(1000);
    connect(m_tmrStats, &QTimer::timeout, this, &MainWindow::tmrStats_Timer);
    m_tmrLaunch = new QTimer(this);
    m_tmrLaunch->setObjectName(QStringLiteral("tmrLaunch"));
    m_tmrLaunch->setInterval(1500);
    connect(m_tmrLaunch, &QTimer::timeout, this, &MainWindow::tmrLaunch_Timer);

    for (const auto &recording : m_recordings.recordings())
        connectRecording(recording.get());
    connect(&m_recordings, &RecordingsModel::recordingAdded, this, &MainWindow::connectRecording);
    connectPrimary();
    connectRecordingsView();
    connectListening();
    connect(&m_preferences, &Preferences::makeANewFileForEachSongChanged, this,
            &MainWindow::onMakeANewFileForEachSongChanged);
    connect(&m_preferences, &Preferences::alwaysOnTopChanged, this, [this](bool on) { SetAlwaysOnTop(this, on); });
    if (m_env.notifications) {
        connect(m_env.notifications, &DesktopNotifications::folderOpenRequested, this, [this](const QString &folder) {
            openOrTell(folder, tr("Unable to open the folder %1!\n\nThe desktop has no program for folders.").arg(folder));
        });
    }
    ChangeViewMode(ModeGetStream);
    fixWindowSize();
    m_tmrStats->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectCommands()
{
    const WindowCommands &c = m_commands;
    connect(c.getStream, &QAction::triggered, this, &MainWindow::mnuFileGetStream_Click);
    connect(c.importPlaylist, &QAction::triggered, this, [this] {
        if (m_hooks.importPlaylist)
            m_hooks.importPlaylist();
    });
    connect(c.exit, &QAction::triggered, this, &QWidget::close);
    connect(c.addToFavorites, &QAction::triggered, this, [this] {
        if (m_hooks.addToFavorites)
            m_hooks.addToFavorites();
    });
    for (QAction *stations : {c.stations, c.toolbarStations})
        connect(stations, &QAction::triggered, this, &MainWindow::mnuEditStations_Click);
    for (QAction *tasks : {c.scheduledTasks, c.toolbarScheduler})
        connect(tasks, &QAction::triggered, this, &MainWindow::mnuEditScheduledTasks_Click);
    for (QAction *recordings : {c.recordings, c.toolbarRecordings})
        connect(recordings, &QAction::triggered, this, &MainWindow::mnuEditRecordings_Click);
    for (QAction *settings : {c.preferences, c.toolbarSettings})
        connect(settings, &QAction::triggered, this, &MainWindow::mnuEditPreferences_Click);
    for (QAction *help : {c.helpIndex, c.toolbarHelp})
        connect(help, &QAction::triggered, this, &MainWindow::mnuHelpIndex_Click);
    connect(c.tipsAndTricks, &QAction::triggered, this, &MainWindow::mnuHelpTipsAndTricks_Click);
    connect(c.about, &QAction::triggered, this, &MainWindow::mnuHelpAbout_Click);
    connect(c.showLog, &QAction::triggered, this, &MainWindow::mnuHelpShowLog_Click);
    connect(c.toolbarGetStream, &QAction::triggered, this, &MainWindow::mnuFileGetStream_Click);
    connect(c.toolbarExit, &QAction::triggered, this, &QWidget::close);
    c.showLog->setEnabled(m_env.log != nullptr);
}

// The form is the first recording's: what the address view shows and the
// command line fills. The recorder keeps a copy of the address and the
// output path while it is free (the listening controls read them).
void MainWindow::connectPrimary()
{
    Recorder &recorder = m_primary.recorder();
    connect(&m_form, &RecordingForm::streamAddressChanged, this, [this](const QString &address) {
        if (!m_primary.isActive())
            m_primary.recorder().setStreamAddress(address);
    });
    connect(&m_form, &RecordingForm::outputPathChanged, this, [this](const QString &path) {
        if (!m_primary.isActive() && m_primary.recorder().outputPath() != path)
            m_primary.recorder().setOutputPath(path);
    });
    connect(&recorder, &Recorder::outputPathChanged, &m_form, &RecordingForm::setOutputPath);
    connect(&recorder, &Recorder::currentFileChanged, &m_form, &RecordingForm::setCurrentFile);
    connect(&recorder, &Recorder::stationChanged, this,
            [this] { m_form.setStationName(m_primary.recorder().station().name); });
    connect(&m_primary.session(), &RecordingSession::starting, this, [this] {
        m_form.setStationName(QStringLiteral("[Unknown]"));
        m_form.setCurrentFile(m_form.outputPath());
    });
    // The recording view shows the form's station and file while it shows
    // this recording.
    connect(&m_form, &RecordingForm::stationNameChanged, this, [this](const QString &name) {
        if (m_shown == &m_primary)
            m_getStream2->showStationName(name);
    });
    connect(&m_form, &RecordingForm::currentFileChanged, this, [this](const QString &file) {
        if (m_shown == &m_primary)
            m_getStream2->showFile(file);
    });
    connect(&recorder, &Recorder::restartRequested, this, &MainWindow::btStart_Click, Qt::QueuedConnection);
    connect(&m_preferences, &Preferences::locationForOutputFilesChanged, this,
            [this](const QString &folder) { m_primary.recorder().setLocationForOutputFiles(folder); });
    connect(&m_primary, &WindowRecording::unattendedRunEnded, this, &MainWindow::closeAfterScheduledRun);
}

void MainWindow::connectRecording(WindowRecording *recording)
{
    if (m_env.clock)
        recording->session().setClock(m_env.clock);
    recording->setKeepScheduledRun([this](const RecordingRequest &request, const QDateTime &at, const QString &status) {
        if (m_hooks.keepScheduledRun)
            m_hooks.keepScheduledRun(request, at, status);
    });
    connect(recording, &WindowRecording::ended, this,
            [this, recording](const RecordingSession::End &end, const RecordingEnding &ending) {
                onRecordingEnded(recording, end, ending);
            });
    connect(recording, &WindowRecording::statusLine, this, [this, recording](const QString &text) {
        if (recording == m_shown)
            m_commands.statusText->setText(text);
    });
    connect(recording, &WindowRecording::changed, this, &MainWindow::updateRecordingCaption);
    connect(&recording->session(), &RecordingSession::starting, this, [this, recording] {
        if (recording != m_shown)
            return;
        m_getStream2->reset();
        m_getStream2->showFile(recording->recorder().outputPath());
    });
}

void MainWindow::showRecording(WindowRecording &recording)
{
    for (const QMetaObject::Connection &c : std::as_const(m_shownConnections))
        disconnect(c);
    m_shownConnections.clear();
    m_shown = &recording;
    Recorder &recorder = recording.recorder();
    const auto showStation = [this] {
        m_getStream2->showStationName(m_shown->station().isEmpty() ? QStringLiteral("[Unknown]") : m_shown->station());
        m_getStream2->showStation(m_shown->recorder().station());
    };
    const auto showTitles = [this] { m_getStream2->showTitles(m_shown->recorder().titles()); };
    m_shownConnections << connect(&recorder, &Recorder::stationChanged, this, showStation)
                       << connect(&recorder, &Recorder::titleChanged, this, showTitles)
                       << connect(&recorder, &Recorder::currentFileChanged, m_getStream2, &RecordingView::showFile);
    m_getStream2->reset();
    if (recording.isActive()) {
        showStation();
        showTitles();
        m_getStream2->showFile(recorder.currentFilePath());
    }
    if (&recording == &m_primary) {
        m_getStream2->showStationName(m_form.stationName());
        m_getStream2->showFile(m_form.currentFile());
    }
    listenControls()->listener().follow(recorder);
    updateRecordingCaption();
    showStatistics(currentFigures());
}

void MainWindow::connectRecordingsView()
{
    RecordingsView *view = m_recordingsView;
    connect(view, &RecordingsView::stopClicked, this, [this](int row) {
        if (WindowRecording *recording = m_recordings.recordingAt(row))
            recording->stop();
    });
    connect(view, &RecordingsView::openFolderClicked, this, [this](int row) {
        const QString folder = QFileInfo(m_recordings.fileAt(row)).absolutePath();
        openOrTell(folder, tr("Unable to open the folder %1!\n\nThe desktop has no program for folders.").arg(folder));
    });
    connect(view, &RecordingsView::listenClicked, this, [this](int row) {
        openOrTell(m_recordings.fileAt(row), tr("Unable to open the output file!\n\nPlease, make sure that a "
                                                "program that plays MP3 files is installed."));
    });
    connect(view, &RecordingsView::recordAgainClicked, this, &MainWindow::recordAgain);
    connect(view, &RecordingsView::showClicked, this, [this](int row) {
        if (WindowRecording *recording = m_recordings.recordingAt(row)) {
            showRecording(*recording);
            ChangeViewMode(ModeGetStream2);
        }
    });
}

void MainWindow::recordAgain(int row)
{
    const QString address = m_recordings.addressAt(row);
    if (address.isEmpty())
        return;
    // Into a new file named after the station, never over the old one.
    m_proposal.offerStation(address, m_recordings.stationAt(row), QString());
    m_form.setStreamAddress(address);
    if (!m_preferences.makeANewFileForEachSong())
        m_form.setOutputPath(QString());
    btStart_Click();
}

void MainWindow::fixWindowSize()
{
    // The style's measures, as the window will be shown with them.
    ensurePolished();
    m_viewArea->fitWindow(*this, {m_getStream1, m_getStream2, m_recordingsView, m_stations, m_scheduler});
    m_fittedScreen = screen();
}

void MainWindow::setFavoritesView(QWidget *view)
{
    if (!view)
        return;
    delete std::exchange(m_favoritesPlaceholder, nullptr);
    m_favoritesLayout->addWidget(view, 1);
    fixWindowSize();
}

void MainWindow::setScheduledTasksView(QWidget *view)
{
    if (!view)
        return;
    delete std::exchange(m_schedulerPlaceholder, nullptr);
    m_schedulerLayout->addWidget(view, 1);
    fixWindowSize();
}

void MainWindow::setListsHooks(const ListsHooks &hooks)
{
    m_hooks = hooks;
    m_commands.importPlaylist->setEnabled(bool(m_hooks.importPlaylist));
    m_commands.addToFavorites->setEnabled(bool(m_hooks.addToFavorites));
}

// ---------------------------------------------------------------------------
// Start-up and command lines

void MainWindow::load(const QStringList &arguments)
{
    if (m_hooks.loadFavorites)
        m_hooks.loadFavorites();
    m_settings.load();
    m_stationSearch->directory().setBaseAddress(webAddresses().stationDirectoryApi);
    m_makeANewFileForEachSongSetting = m_preferences.makeANewFileForEachSong();
    applyCommandLine(arguments);
    m_settings.noteCommandLine();
}

void MainWindow::applyCommandLine(const QStringList &arguments)
{
    const std::optional<RecordingRequest> request = RecordingRequest::fromArguments(arguments);
    if (!request)
        return;
    // The preference's reaction resets the output field, which the request
    // then fills.
    m_preferences.setMakeANewFileForEachSong(
        request->makesANewFileForEachSong(m_preferences.makeANewFileForEachSong()));
    m_form.applyRequest(*request, m_preferences.makeANewFileForEachSong());
    m_startMinimized = request->minimized;
    m_startedByScheduler = request->startedByScheduler;
    m_startedViaCommandline = true;
    m_primary.setOrigin({true, request->startedByScheduler, request, QDateTime::currentDateTime()});
    m_tmrLaunch->start();
}

bool MainWindow::takeCommandLine(const QStringList &arguments)
{
    const std::optional<RecordingRequest> request = RecordingRequest::fromArguments(arguments);
    // The window's own command line waits for its start: the next one
    // records in a recorder of its own.
    if (!request || !request->address || m_closed || m_tmrLaunch->isActive())
        return false;
    // Recorded beside what records, after the call that brought it.
    QMetaObject::invokeMethod(this, [this, request] {
        if (m_closed)
            return;
        WindowRecording &recording = m_recordings.freeRecording();
        recording.setOrigin({true, request->startedByScheduler, request, QDateTime::currentDateTime()});
        RecorderSettings settings = recorderSettings();
        settings.makeANewFileForEachSong = request->makesANewFileForEachSong(settings.makeANewFileForEachSong);
        RecordingRequest asked = *request;
        if (settings.makeANewFileForEachSong)
            asked.outputFile = Recorder::automaticallyGenerated();
        WindowRecording *shown = m_shown;
        if (!isRunning())
            showRecording(recording);
        if (recording.start(asked, settings)) {
            emit streamRecordingStarted(recording.recorder().streamAddress());
            if (&recording == m_shown)
                ChangeViewMode(ModeGetStream2);
        } else {
            showRecording(*shown);
            recording.tellStartFailure();
        }
    }, Qt::QueuedConnection);
    return true;
}

void MainWindow::showAtStart()
{
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    if (m_startMinimized)
        showMinimized();
    else
        show();
}

void MainWindow::tmrLaunch_Timer()
{
    m_tmrLaunch->stop();
    btStart_Click();
    if (m_primary.isUnattended() && !m_primary.isRunning())
        m_primary.tellStartFailure();
}

void MainWindow::closeAfterScheduledRun()
{
    // A recorder the scheduler started ends with its recording, once the
    // notifications are out (they go over the bus asynchronously).
    if (!m_startedByScheduler)
        return;
    DesktopNotifications *notifications = m_env.notifications;
    if (notifications && notifications->hasPending()) {
        connect(notifications, &DesktopNotifications::allDelivered, this, &MainWindow::closingSequence,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(5000, this, &MainWindow::closingSequence);
        return;
    }
    QTimer::singleShot(0, this, &MainWindow::closingSequence);
}

// ---------------------------------------------------------------------------
// Starting and stopping

void MainWindow::fieldReturnPressed()
{
    btStart_Click();
}

void MainWindow::stopAfterXMinutes_MouseUp()
{
    m_getStream1->askMinutes();
}

void MainWindow::stopAfterXMB_MouseUp()
{
    m_getStream1->askMegabytes();
}

void MainWindow::btStart_Click()
{
    if (m_closed)
        return;
    const bool unattended = m_primary.isUnattended() && !m_primary.isActive();
    const QString output = m_form.outputPath();
    // A station found or typed records at once, into a file named after it
    // (a command line names its file: an empty one stays an error); so does
    // a second recording whose field still names the file of one that runs.
    bool inUse = false;
    for (WindowRecording *running : m_recordings.running())
        inUse = inUse || (output != Recorder::automaticallyGenerated() && running->recorder().outputPath() == output);
    if (!unattended && !m_form.streamAddress().trimmed().isEmpty() && (inUse || m_proposal.mayPropose(output))) {
        if (const QString proposed = m_proposal.propose(m_form.streamAddress(), QDateTime::currentDateTime());
            !proposed.isEmpty())
            m_form.setOutputPath(proposed);
    }
    startRecordingOf(m_recordings.freeRecording(true));
}

bool MainWindow::startRecordingOf(WindowRecording &recording)
{
    if (!m_tmrStats->isActive() && !m_presence->isOutOfSight())
        m_tmrStats->start();
    // A person's recording; the first one may be a command line's.
    if (&recording != &m_primary || !m_primary.isUnattended())
        recording.setOrigin({});
    WindowRecording *before = m_shown;
    showRecording(recording);
    if (!recording.start(m_form.request(), recorderSettings()) || m_closed) {
        if (!recording.isActive() && before->isActive())
            showRecording(*before);
        return false;
    }
    emit streamRecordingStarted(recording.recorder().streamAddress());
    ChangeViewMode(ModeGetStream2);
    setRecordingControlsEnabled(false);
    // The button that was pressed is gone with its view: the focus goes to
    // the one that ends the recording.
    m_getStream2->stopButton()->setFocus();
    showStatistics(currentFigures()); // "Connecting...", not the idle text
    return true;
}

void MainWindow::btStop_Click()
{
    WindowRecording &recording = *m_shown;
    recording.stop();
    endRecordingView();
}

void MainWindow::endRecordingView()
{
    const bool focusWasInView = m_getStream2->isAncestorOf(QApplication::focusWidget());
    ChangeViewMode(ModeGetStream);
    setRecordingControlsEnabled(!isRunning() || m_recordings.running() == QList<WindowRecording *>{m_shown});
    if (focusWasInView || !QApplication::focusWidget())
        m_getStream1->startButton()->setFocus();
    if (m_startedViaCommandline && m_shown == &m_primary)
        m_preferences.setMakeANewFileForEachSong(m_makeANewFileForEachSongSetting);
}

void MainWindow::onRecordingEnded(WindowRecording *recording, const RecordingSession::End &end,
                                  const RecordingEnding &ending)
{
    using Reason = Recorder::StopReason;
    const bool shown = recording == m_shown;
    const bool failed = ending.kind == RecordingEnding::Kind::Failed;
    const bool unseen = m_presence->isOutOfSight();
    const bool connecting = end.reason == Reason::ConnectionFailed || end.reason == Reason::Refused
                            || end.reason == Reason::NoStream || end.reason == Reason::NotAStream;
    // A recording that had its stream ends as a whole; a start that never
    // got one leaves the address view with its limit armed (until Cancel);
    // a song file that could not be opened ends what records.
    bool endsRecording = end.kind == RecordingSession::End::Kind::Finished;
    if (connecting)
        endsRecording = recording->recorder().hasStreamed();
    else if (end.reason == Reason::OpenFailed)
        endsRecording = shown && currentViewMode() == ModeGetStream2;
    else if (end.reason && end.reason != Reason::InvalidAddress)
        endsRecording = true;
    if (endsRecording || !shown)
        recording->session().stop();
    if (shown && endsRecording) {
        endRecordingView();
    } else if (shown && (connecting || end.reason == Reason::InvalidAddress)) {
        ChangeViewMode(ModeGetStream);
        setRecordingControlsEnabled(!isRunning());
    } else if (!isRunning()) {
        setRecordingControlsEnabled(true);
    }
    if (shown) {
        m_commands.statusText->setText(tr("Status: Idle - %1").arg(recording->notice()));
        updateRecordingCaption();
    }
    const bool unattended = recording->isUnattended();
    // An unattended recording has its own notifications.
    if (!unattended && unseen)
        m_journal.endedOutOfSight(ending);
    if (!failed || m_closed || unattended)
        return;
    // Out of sight the desktop's notification told it, and the status line
    // keeps it: no box waits behind a hidden window.
    if (unseen && m_env.notifications)
        return;
    m_dialogs.message(end.message.isEmpty() ? ending.reason : end.message, MessageIcon::Critical, MessageButtons::Ok);
}

void MainWindow::setRecordingControlsEnabled(bool enabled)
{
    m_commands.preferences->setEnabled(enabled);
    m_commands.toolbarSettings->setEnabled(enabled);
}

void MainWindow::onMakeANewFileForEachSongChanged(bool on)
{
    if (!m_primary.isActive())
        m_primary.recorder().setMakeANewFileForEachSong(on);
    m_form.setOutputPath(on ? Recorder::automaticallyGenerated() : QString());
    m_getStream1->setOutputEditable(!on);
}

// ---------------------------------------------------------------------------
// Figures

RecordingFigures MainWindow::currentFigures() const
{
    const Recorder &recorder = m_shown->recorder();
    return {recorder.socketState(), double(recorder.audioBytesReceived()), recorder.station().bitRate};
}

void MainWindow::tmrStats_Timer()
{
    showStatistics(currentFigures());
    updateRecordingCaption();
    if (!m_recordingsView->isHidden())
        m_recordings.refreshFigures();
    // Without a recording nothing moves: the clock rests until the next start.
    if (!isRunning() && m_shown->recorder().socketState() == StreamSocket::Closed)
        m_tmrStats->stop();
}

void MainWindow::showStatistics(const RecordingFigures &f)
{
    // While reconnecting the status line keeps saying so; the other states
    // (looking up the host, the server closing, an error) leave it as it is:
    // a closed connection is reported by the recorder itself.
    if (!m_shown->recorder().isReconnecting()) {
        const QString notice = m_shown->notice();
        switch (f.socketState) {
        case StreamSocket::Closed:
            showText(m_commands.statusText,
                     notice.isEmpty() ? tr("Status: Idle") : tr("Status: Idle - %1").arg(notice));
            break;
        case StreamSocket::Connecting:
            showText(m_commands.statusText, tr("Status: Connecting..."));
            break;
        case StreamSocket::Connected:
            showText(m_commands.statusText, tr("Status: Connected"));
            break;
        default:
            break;
        }
    }
    m_getStream2->showFigures(f.audioBytes, f.bitRate);
}

// ---------------------------------------------------------------------------
// Views, menus and small handlers

void MainWindow::ChangeViewMode(const QString &mode)
{
    const std::pair<QFrame *, const QString *> views[] = {
        {m_getStream1, &ModeGetStream}, {m_getStream2, &ModeGetStream2}, {m_recordingsView, &ModeRecordings},
        {m_stations, &ModeStations},    {m_scheduler, &ModeScheduler},
    };
    for (const auto &[view, name] : views)
        view->hide();
    for (const auto &[view, name] : views) {
        if (*name == mode)
            view->show();
    }
    if (mode == ModeRecordings)
        m_recordings.refreshFigures();
}

QString MainWindow::currentViewMode() const
{
    for (const auto &[view, name] : {std::pair<QFrame *, QString>{m_getStream1, ModeGetStream},
                                     {m_getStream2, ModeGetStream2}, {m_recordingsView, ModeRecordings},
                                     {m_stations, ModeStations}, {m_scheduler, ModeScheduler}}) {
        if (!view->isHidden())
            return name;
    }
    return QString();
}

QString MainWindow::statusText() const
{
    return m_commands.statusText->text();
}

void MainWindow::mnuFileGetStream_Click()
{
    // From the recording view it leads to the form for another recording.
    const bool showing = currentViewMode() == ModeGetStream2;
    ChangeViewMode(m_shown->isRunning() && !showing ? ModeGetStream2 : ModeGetStream);
}

void MainWindow::mnuEditStations_Click()
{
    ChangeViewMode(ModeStations);
}

void MainWindow::mnuEditRecordings_Click()
{
    ChangeViewMode(ModeRecordings);
}

void MainWindow::mnuEditScheduledTasks_Click()
{
    if (m_hooks.reloadScheduledTasks)
        m_hooks.reloadScheduledTasks();
    ChangeViewMode(ModeScheduler);
}

PreferencesDialog *MainWindow::preferencesDialog()
{
    if (!m_preferencesDialog)
        m_preferencesDialog = new PreferencesDialog(m_preferences, m_dialogs, this);
    return m_preferencesDialog;
}

void MainWindow::mnuEditPreferences_Click()
{
    preferencesDialog()->open();
}

void MainWindow::mnuHelpIndex_Click()
{
    m_help->showManual();
}

void MainWindow::mnuHelpTipsAndTricks_Click()
{
    m_help->showTips();
}

TipsDialog *MainWindow::tipsDialog() const
{
    return m_help->tipsDialog();
}

void MainWindow::mnuHelpAbout_Click()
{
    m_help->showAbout(webAddresses().productWebPage);
}

void MainWindow::mnuHelpShowLog_Click()
{
    m_help->showLog();
}

ListenControls *MainWindow::listenControls() const
{
    return m_getStream2->listenControls();
}

void MainWindow::btSave_Click()
{
    // The dialog opens where the output goes: the folder of the file in the
    // field, else the default folder, never the program's working folder.
    const QFileInfo current(m_form.outputPath().trimmed());
    const QString start = !m_form.outputPath().trimmed().isEmpty() && current.absoluteDir().exists()
                              ? current.absoluteFilePath()
                              : m_proposal.folder();
    QString file = m_dialogs.saveFileNameIn(tr("Save Stream As"), tr("MP3 File (*.mp3)|*.mp3"), start);
    if (file.isEmpty())
        return;
    // The chooser offers MP3 files only; a bare name becomes one.
    if (QFileInfo(file).suffix().isEmpty() && !file.endsWith(QLatin1Char('/')))
        file += QStringLiteral(".mp3");
    m_form.setOutputPath(file);
}

void MainWindow::lbStream_Click()
{
    const QString homePage = m_getStream2->homePage();
    if (homePage.isEmpty())
        return;
    // The address comes from the server: open it only as a web page, never
    // as a local file or program that the server names.
    const QUrl url = QUrl::fromUserInput(homePage);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        openOrTell(url.toString(), tr("Unable to open the station's home page!\n\n"
                                      "Please, make sure that a web browser is installed."));
}

void MainWindow::ListenNowButton_Click()
{
    const QString file = m_shown == &m_primary ? m_form.currentFile() : m_shown->recorder().currentFilePath();
    openOrTell(file, tr("Unable to open the output file!\n\nPlease, make sure "
                                                         "that a program that plays MP3 files is installed."));
}

void MainWindow::openOrTell(const QString &target, const QString &failure)
{
    OpenOrTell(m_shell, m_dialogs, target, failure);
}

void MainWindow::StationTabs_Click()
{
    if (m_stationTabs->currentWidget() == m_stationBrowser)
        m_stationBrowser->navigate(webAddresses().stationDirectory);
}

// ---------------------------------------------------------------------------
// Tray and closing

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

// Nobody sees the figures of a hidden, minimised or unexposed window: the
// statistics clock rests then, and the figures catch up when the window
// shows again.
void MainWindow::followVisibility()
{
    if (m_closed)
        return;
    if (!m_presence->canBeSeen()) {
        m_tmrStats->stop();
    } else if (!m_tmrStats->isActive()) {
        tmrStats_Timer();
        m_tmrStats->start();
    }
}

void MainWindow::buildTray()
{
    m_presence = new WindowPresence(*this, m_preferences, m_env.trayAvailable);
    connect(m_presence, &WindowPresence::visibilityChanged, this, &MainWindow::followVisibility);
    connect(m_presence, &WindowPresence::screenChanged, this, &MainWindow::fixWindowSize);
    TrayPresence *tray = &m_presence->tray();
    connect(tray, &TrayPresence::stopRequested, this, [this] {
        for (WindowRecording *recording : m_recordings.running())
            recording->stop();
        endRecordingView();
    });
    connect(tray, &TrayPresence::showRequested, this, [this](int index) {
        if (const QList<WindowRecording *> running = m_recordings.running(); index < running.size()) {
            showRecording(*running.at(index));
            ChangeViewMode(ModeGetStream2);
            restoreFromTray();
        }
    });
    connect(tray, &TrayPresence::exitRequested, this, &QWidget::close);
    updateRecordingCaption();
}

void MainWindow::updateRecordingCaption()
{
    const QString caption = recordingCaption();
    const QString title = caption.isEmpty() ? QStringLiteral("Plovet") : caption + QStringLiteral(" \u2014 Plovet");
    if (windowTitle() != title)
        setWindowTitle(title);
    QList<TrayPresence::Line> lines;
    for (const WindowRecording *recording : m_recordings.running())
        lines.append({recording->station(), recording->song()});
    m_presence->tray().showState(lines, m_shown->notice());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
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
    const QuitGuard::Choice choice =
        m_closed || !isRunning() ? QuitGuard::Choice::StopAndQuit : QuitGuard::ask(m_dialogs, m_presence->trayAvailable());
    m_askingToQuit = false;
    if (choice == QuitGuard::Choice::StopAndQuit) {
        m_quitConfirmed = true;
        close();
    } else if (choice == QuitGuard::Choice::KeepInTray) {
        putInTray();
    }
}

void MainWindow::interrupt(const QString &why)
{
    if (m_closeReason.isEmpty())
        m_closeReason = why;
    closingSequence();
}

void MainWindow::closingSequence()
{
    if (std::exchange(m_closed, true))
        return;
    m_tmrStats->stop();
    m_tmrLaunch->stop();
    // Everything received is written and the files closed before anything else.
    const QString why = m_closeReason.isEmpty() ? tr("the window was closed") : m_closeReason;
    for (const auto &recording : m_recordings.recordings())
        recording->interrupt(why, !m_closeReason.isEmpty());
    // A recorder the scheduler started changed neither list nor settings.
    if (!m_startedByScheduler) {
        if (m_hooks.saveFavorites)
            m_hooks.saveFavorites();
        m_settings.saveChanges();
    }
    m_presence->tray().hide();
    emit closed();
}

} // namespace plovet
