#include "mainwindow.h"
#include "translations.h"

#include "aboutdialog.h"
#include "artwork.h"
#include "headerband.h"
#include "dialogs.h"
#include "desktopnotifications.h"
#include "diskspace.h"
#include "inifile.h"
#include "limitchooser.h"
#include "linklabel.h"
#include "outputfile.h"
#include "preferencesdialog.h"
#include "programfolder.h"
#include "quitguard.h"
#include "shellservices.h"
#include "statistics.h"
#include "tipsdialog.h"
#include "recordingjournal.h"
#include "schedulerpage.h"
#include "stationspage.h"
#include "recordingview.h"
#include "addressview.h"
#include "traypresence.h"
#include "windowsettings.h"

#include <QAction>
#include <QAbstractSocket>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>

namespace plovet {

namespace {

const QString ModeGetStream = QStringLiteral("GetStream");
const QString ModeGetStream2 = QStringLiteral("GetStream2");
const QString ModeStations = QStringLiteral("Stations");
const QString ModeScheduler = QStringLiteral("Scheduler");

qint64 monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}


} // namespace

namespace {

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
      m_env(environment),
      m_dialogs(*environment.dialogs),
      m_shell(*environment.shell),
      m_recordingDialogs(*environment.dialogs),
      m_session(environment.dataFolder, m_recordingDialogs),
      m_recorder(m_session.recorder()),
      m_proposal(environment.recordingFolder),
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
    m_getStream2 = new RecordingView(m_recorder, m_viewArea->views());
    connect(m_getStream2, &RecordingView::stationClicked, this, &MainWindow::lbStream_Click);
    connect(m_getStream2, &RecordingView::listenClicked, this, &MainWindow::ListenNowButton_Click);
    connect(m_getStream2, &RecordingView::stopClicked, this, &MainWindow::btStop_Click);
    m_stations = new StationsPage(m_env.programFolder, m_shell, m_viewArea->views());
    m_scheduler = new SchedulerPage(m_viewArea->views());
    for (LazyPage *page : std::initializer_list<LazyPage *>{m_stations, m_scheduler}) {
        // The window fits itself before the pages' contents exist and again
        // once a page has made them: the stations need more room than the
        // address view, so the window grows the first time they show.
        connect(page, &LazyPage::built, this, &MainWindow::fixWindowSize, Qt::QueuedConnection);
    }
    for (QFrame *view : std::initializer_list<QFrame *>{m_getStream1, m_getStream2, m_stations, m_scheduler})
        views->addWidget(view, 0, 0);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(m_viewArea);
    setCentralWidget(central);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    m_journal = new RecordingJournal(m_env.log, m_env.notifications, this);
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
    if (m_env.clock)
        m_session.setClock(m_env.clock);

    connectListening();
    connect(&m_preferences, &Preferences::makeANewFileForEachSongChanged, this,
            &MainWindow::onMakeANewFileForEachSongChanged);
    connect(&m_preferences, &Preferences::locationForOutputFilesChanged, this,
            [this](const QString &folder) { m_recorder.setLocationForOutputFiles(folder); });
    connect(&m_preferences, &Preferences::alwaysOnTopChanged, this,
            [this](bool on) { SetAlwaysOnTop(this, on); });

    bindForm();
    connectRecorder();
    m_recordingDialogs.setReport(
        [this](const QString &text, MessageIcon icon) { reportUnattendedMessage(text, icon); });
    m_mnuHelpShowLog->setEnabled(m_env.log != nullptr);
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

void MainWindow::bindForm()
{
    // The views show the form (the address view writes back what the user
    // changes); the recorder keeps a copy of the address and the output
    // path, which the listening controls read.
    connect(&m_form, &RecordingForm::streamAddressChanged, this,
            [this](const QString &address) { m_recorder.setStreamAddress(address); });
    connect(&m_form, &RecordingForm::outputPathChanged, this, [this](const QString &path) {
        if (m_recorder.outputPath() != path)
            m_recorder.setOutputPath(path);
    });
    connect(&m_form, &RecordingForm::stationNameChanged, m_getStream2, &RecordingView::showStationName);
    connect(&m_form, &RecordingForm::currentFileChanged, m_getStream2, &RecordingView::showFile);
}

void MainWindow::connectRecorder()
{
    connect(&m_recorder, &Recorder::outputPathChanged, &m_form, &RecordingForm::setOutputPath);
    connect(&m_recorder, &Recorder::currentFileChanged, &m_form, &RecordingForm::setCurrentFile);
    connect(&m_recorder, &Recorder::stationChanged, this, [this] {
        const StationInfo &station = m_recorder.station();
        m_form.setStationName(station.name);
        m_getStream2->showStation(station);
    });
    connect(&m_recorder, &Recorder::titleChanged, this, [this] {
        m_getStream2->showTitles(m_recorder.titles());
    });
    connect(&m_session, &RecordingSession::ended, this, &MainWindow::onSessionEnded);
    connect(&m_session, &RecordingSession::waitingToConnect, this, &MainWindow::onWaitingToConnect);
    connect(&m_session, &RecordingSession::existingFileKept, this, [this](const QString &wanted, const QString &used) {
        logEvent(QStringLiteral("message"), QStringLiteral("%1 exists and is kept; recording into %2").arg(wanted, used));
        m_form.setOutputPath(used);
    });
    // The checks passed: the views start from nothing known.
    connect(&m_session, &RecordingSession::starting, this, [this] {
        m_statusNotice.clear();
        m_getStream2->reset();
        m_form.setStationName(QStringLiteral("[Unknown]"));
        m_form.setCurrentFile(m_form.outputPath());
    });
    connect(&m_recorder, &Recorder::restartRequested, this, &MainWindow::btStart_Click, Qt::QueuedConnection);
    connect(&m_recorder, &Recorder::reconnecting, this, &MainWindow::reportReconnecting);
    // What the recording goes on through (a station without its metadata, a
    // removed song file) is kept in the log.
    connect(&m_recorder, &Recorder::warning, this,
            [this](const QString &text) { logEvent(QStringLiteral("warning"), text); });
}

void MainWindow::onSessionEnded(const RecordingSession::End &end)
{
    if (end.reason) {
        // The recorder ended it: the message waits for the event loop so
        // that no box opens in the middle of the byte path.
        QMetaObject::invokeMethod(this, [this, end] { onRecordingFailed(end); }, Qt::QueuedConnection);
        return;
    }
    // Asked to stop, or its minutes are over.
    m_endingAtLimit = end.kind == RecordingSession::End::Kind::Finished;
    if (m_endingAtLimit)
        endRecordingView();
    recordingEnded(end.message);
}

void MainWindow::onRecordingFailed(const RecordingSession::End &end)
{
    using Reason = Recorder::StopReason;
    switch (*end.reason) {
    case Reason::ConnectionFailed:
    case Reason::Refused:
    case Reason::NoStream:
    case Reason::NotAStream:
        endConnectingView();
        break;
    case Reason::InvalidAddress:
        ChangeViewMode(ModeGetStream);
        break;
    case Reason::ServerClosed:
    case Reason::WentSilent:
    case Reason::WriteFailed:
        endRecordingView();
        break;
    case Reason::OpenFailed:
        if (currentViewMode() == ModeGetStream2)
            endRecordingView(); // a song file could not be opened mid-recording
        break;
    case Reason::LimitReached:
        m_endingAtLimit = true;
        endRecordingView();
        recordingEnded(QString());
        return;
    }
    showFailure(end.message);
}

void MainWindow::endConnectingView()
{
    // A recording that had its stream (and gave up reconnecting) ends as a
    // whole; a start that never got a stream leaves the limit timer armed.
    if (m_recorder.hasStreamed()) {
        endRecordingView();
        return;
    }
    ChangeViewMode(ModeGetStream);
    setRecordingControlsEnabled(true);
}

void MainWindow::showFailure(const QString &message)
{
    if (m_closed)
        return;
    const bool unattended = isUnattended();
    const bool unseen = m_shownOnce && !canBeSeen();
    recordingEnded(message);
    if (unattended) {
        // Nobody to click a box away: the status line keeps the reason.
        m_statusNotice = OneLine(message);
        return;
    }
    // Out of sight the desktop's notification told it, and the status line
    // keeps it: no box waits behind a hidden window.
    if (unseen && m_env.notifications)
        return;
    m_dialogs.message(message, MessageIcon::Critical, MessageButtons::Ok);
}

void MainWindow::fixWindowSize()
{
    // The style's measures, as the window will be shown with them.
    ensurePolished();
    // The views share one place; it is at least as large as the largest of
    // them, and the window may be made larger (the station lists and the
    // online directory use the room).
    QSize area;
    for (QFrame *view : std::initializer_list<QFrame *>{m_getStream1, m_getStream2, m_stations, m_scheduler})
        area = area.expandedTo(view->sizeHint());
    area = area.expandedTo(QSize(540, 300));
    const auto leastWindowFor = [&](QSize shortfall) {
        m_viewArea->setRoom(area, shortfall);
        for (QLayout *l : {centralWidget()->layout(), layout()}) {
            l->invalidate();
            l->activate();
        }
        return sizeHint().expandedTo(minimumSizeHint());
    };
    QSize least = leastWindowFor(QSize(0, 0));
    // A window larger than the screen could neither shrink to fit nor show
    // its title bar: the views scroll by what the screen lacks.
    const QSize room = RoomOnScreen(this);
    m_fittedScreen = screen();
    if (room.isValid() && (least.width() > room.width() || least.height() > room.height())) {
        QSize shortfall = (least - room).expandedTo(QSize(0, 0));
        least = leastWindowFor(shortfall);
        // The scroll bar that comes with scrolling takes room of its own.
        shortfall += (least - room).expandedTo(QSize(0, 0));
        least = leastWindowFor(shortfall);
    }
    setMinimumSize(least);
    QSize wanted = isVisible() ? size().expandedTo(least) : least;
    if (room.isValid())
        wanted = wanted.boundedTo(room.expandedTo(least));
    resize(wanted);
}

void MainWindow::setListsHooks(const ListsHooks &hooks)
{
    m_hooks = hooks;
    m_mnuFileImportPlaylist->setEnabled(bool(m_hooks.importPlaylist));
    m_mnuEditAddToFavorites->setEnabled(bool(m_hooks.addToFavorites));
}

// ---------------------------------------------------------------------------
// Start-up

void MainWindow::load(const QStringList &arguments)
{
    if (m_hooks.loadFavorites)
        m_hooks.loadFavorites();
    m_settings.load();
    m_stations->setDirectoryAddresses(webAddresses().stationDirectoryApi, webAddresses().stationDirectory);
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
    m_request = request;
    m_launchedAt = QDateTime::currentDateTime();
    m_startedViaCommandline = true;
    m_recordingDialogs.setUnattended(true);
    m_tmrLaunch->start();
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

// ---------------------------------------------------------------------------
// Limit options

void MainWindow::fieldReturnPressed()
{
    if (!isRunning())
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

// ---------------------------------------------------------------------------
// Starting and stopping

void MainWindow::btStart_Click()
{
    if (m_closed)
        return;
    if (!m_tmrStats->isActive() && !(m_shownOnce && !canBeSeen()))
        m_tmrStats->start();
    if (!isUnattended() && !m_form.streamAddress().trimmed().isEmpty() && m_proposal.mayPropose(m_form.outputPath())) {
        // A station found or typed records at once, into a file named after
        // it. (A command line names its file: an empty one stays an error.)
        if (const QString proposed = m_proposal.propose(m_form.streamAddress(), QDateTime::currentDateTime());
            !proposed.isEmpty())
            m_form.setOutputPath(proposed);
    }
    m_session.setSettings(recorderSettings());
    m_session.setUnattended(isUnattended());
    m_session.setRetryFirstConnection(isUnattended() && m_startedByScheduler);
    if (!m_session.start(requestFromForm()) || !m_recorder.isRunning() || m_closed)
        return;
    recordingStarted();
    ChangeViewMode(ModeGetStream2);
    setRecordingControlsEnabled(false);
    // The button that was pressed is gone with its view: the focus goes to
    // the one that ends the recording.
    m_getStream2->stopButton()->setFocus();
    showStatistics(currentFigures()); // "Connecting...", not the idle text
}

RecordingRequest MainWindow::requestFromForm() const
{
    RecordingRequest request;
    request.address = m_form.streamAddress();
    request.outputFile = m_form.outputPath();
    request.limit = m_form.limit();
    request.minutes = m_form.minutes();
    request.megabytes = m_form.megabytes();
    return request;
}

RecorderSettings MainWindow::recorderSettings() const
{
    RecorderSettings settings;
    settings.makeANewFileForEachSong = m_preferences.makeANewFileForEachSong();
    settings.locationForOutputFiles = m_preferences.locationForOutputFiles();
    settings.writeTags = m_preferences.writeTagsToSongFiles();
    settings.skipPartialFirstSong = m_preferences.skipPartialFirstSong();
    settings.minimumSongSeconds = m_preferences.shortestSongSeconds();
    settings.cutAdjustSeconds = m_hooks.cutAdjustFor ? m_hooks.cutAdjustFor(m_form.streamAddress()) : 0;
    settings.reconnect = m_preferences.reconnectWhenTheStreamDrops();
    settings.giveUpSeconds = m_preferences.giveUpReconnectingAfterMinutes() * 60;
    settings.stallTimeoutMs = m_preferences.reconnectAfterSilenceSeconds() * 1000;
    settings.hlsMaxBandwidth = qint64(m_preferences.hlsMaxBandwidthKbps()) * 1000;
    return settings;
}

void MainWindow::btStop_Click()
{
    // An active recording tells its end through the session; otherwise the
    // end of an unattended start that never ran is told here.
    const bool active = m_session.isActive();
    endRecordingView();
    if (!active)
        recordingEnded(QString());
}

void MainWindow::endRecordingView()
{
    m_session.stop();
    const bool focusWasInView = m_getStream2->isAncestorOf(QApplication::focusWidget());
    ChangeViewMode(ModeGetStream);
    setRecordingControlsEnabled(true);
    if (focusWasInView || !QApplication::focusWidget())
        m_getStream1->startButton()->setFocus();
    if (m_startedViaCommandline)
        m_preferences.setMakeANewFileForEachSong(m_makeANewFileForEachSongSetting);
}

void MainWindow::tmrLaunch_Timer()
{
    m_tmrLaunch->stop();
    btStart_Click();
    if (isUnattended() && !isRunning()) {
        // The start failed. A failure the recorder reports is on its way
        // and tells its own reason first; otherwise the last message does.
        QMetaObject::invokeMethod(this, [this] {
            if (isUnattended())
                recordingEnded(m_statusNotice.isEmpty() ? tr("Plovet did not start the recording.")
                                                        : m_statusNotice);
        }, Qt::QueuedConnection);
    }
}

void MainWindow::setRecordingControlsEnabled(bool enabled)
{
    m_mnuEditPreferences->setEnabled(enabled);
    m_toolbarSettings->setEnabled(enabled);
}

void MainWindow::onMakeANewFileForEachSongChanged(bool on)
{
    m_recorder.setMakeANewFileForEachSong(on);
    m_form.setOutputPath(on ? Recorder::automaticallyGenerated() : QString());
    m_getStream1->setOutputEditable(!on);
}

// ---------------------------------------------------------------------------
// Timers

qint64 MainWindow::now() const
{
    return m_env.clock ? m_env.clock() : monotonicMs();
}

RecordingFigures MainWindow::currentFigures() const
{
    RecordingFigures f;
    f.socketState = m_recorder.socketState();
    f.audioBytes = static_cast<double>(m_recorder.audioBytesReceived());
    f.bitRate = m_recorder.station().bitRate;
    return f;
}

void MainWindow::tmrStats_Timer()
{
    showStatistics(currentFigures());
    updateRecordingCaption();
    // Without a recording nothing moves: the clock rests until the next start.
    if (!m_recorder.isRunning() && m_recorder.socketState() == StreamSocket::Closed)
        m_tmrStats->stop();
}

void MainWindow::showStatistics(const RecordingFigures &f)
{
    // While reconnecting the status line keeps saying so; the other states
    // (looking up the host, the server closing, an error) leave it as it is:
    // a closed connection is reported by the recorder itself.
    if (!m_recorder.isReconnecting()) {
        switch (f.socketState) {
        case StreamSocket::Closed:
            showText(m_statusText, m_statusNotice.isEmpty() ? tr("Status: Idle")
                                                            : tr("Status: Idle - %1").arg(m_statusNotice));
            break;
        case StreamSocket::Connecting:
            showText(m_statusText, tr("Status: Connecting..."));
            break;
        case StreamSocket::Connected:
            showText(m_statusText, tr("Status: Connected"));
            break;
        default:
            break;
        }
    }
    m_getStream2->showFigures(f.audioBytes, f.bitRate);
}

void MainWindow::StopRecordingAfter_Timer()
{
    m_session.checkLimits(m_recorder.totalAudioBytes());
}

void MainWindow::checkLimits(qint64 totalAudioBytes)
{
    m_session.checkLimits(totalAudioBytes);
}

// ---------------------------------------------------------------------------
// Views, menus and small handlers

void MainWindow::ChangeViewMode(const QString &mode)
{
    const std::pair<QFrame *, const QString *> views[] = {
        {m_getStream1, &ModeGetStream},
        {m_getStream2, &ModeGetStream2},
        {m_stations, &ModeStations},
        {m_scheduler, &ModeScheduler},
    };
    for (const auto &[view, name] : views)
        view->hide();
    for (const auto &[view, name] : views) {
        if (*name == mode)
            view->show();
    }
}

QString MainWindow::currentViewMode() const
{
    if (!m_getStream1->isHidden())
        return ModeGetStream;
    if (!m_getStream2->isHidden())
        return ModeGetStream2;
    if (!m_stations->isHidden())
        return ModeStations;
    if (!m_scheduler->isHidden())
        return ModeScheduler;
    return QString();
}

QString MainWindow::statusText() const
{
    return m_statusText->text();
}

void MainWindow::mnuFileGetStream_Click()
{
    ChangeViewMode(isRunning() ? ModeGetStream2 : ModeGetStream);
}

void MainWindow::mnuEditStations_Click()
{
    ChangeViewMode(ModeStations);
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
    const QString manual = LocalizedFilePath(m_env.programFolder, QStringLiteral("Plovet.html"));
    const QFileInfo info(manual);
    if (info.exists() && !info.isDir()) {
        openOrTell(manual, tr("Unable to open the Help Manual!\n\n"
                                          "Please, make sure that a web browser is installed."));
        return;
    }
    m_dialogs.message(tr("Unable to find Help Manual!\n\nPlease, re-install Plovet."),
                      MessageIcon::Exclamation, MessageButtons::Ok);
}

void MainWindow::mnuHelpTipsAndTricks_Click()
{
    if (!m_tips) {
        m_tips = new TipsDialog(m_env.programFolder, m_env.dataFolder, this);
        m_tips->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_tips->show();
    m_tips->raise();
    m_tips->activateWindow();
}

TipsDialog *MainWindow::tipsDialog() const
{
    return m_tips;
}

void MainWindow::mnuHelpAbout_Click()
{
    auto *about = new AboutDialog(webAddresses().productWebPage, m_shell, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

void MainWindow::btSave_Click()
{
    // The dialog opens where the output goes: the folder of the file in the
    // field, else the default folder, never the program's working folder.
    const QFileInfo current(m_form.outputPath().trimmed());
    const QString start = !m_form.outputPath().trimmed().isEmpty() && current.absoluteDir().exists()
                              ? current.absoluteFilePath()
                              : m_proposal.folder();
    QString file = m_dialogs.saveFileNameIn(tr("Save Stream As"),
                                            tr("MP3 File (*.mp3)|*.mp3"), start);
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
    openOrTell(m_form.currentFile(), tr("Unable to open the output file!\n\n"
                                                       "Please, make sure that a program that plays "
                                                       "MP3 files is installed."));
}

void MainWindow::openOrTell(const QString &target, const QString &failure)
{
    // The desktop may have no program for it: say so rather than do nothing.
    if (!m_shell.openWithDefaultHandler(target))
        m_dialogs.message(failure, MessageIcon::Exclamation, MessageButtons::Ok);
}

StationBrowser *MainWindow::stationBrowser() const
{
    return m_stations->stationBrowser();
}

StationSearchView *MainWindow::stationSearch() const
{
    return m_stations->stationSearch();
}

// ---------------------------------------------------------------------------
// Tray and closing

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_shownOnce = true;
    // The desktop tells through the window's exposure when it is unmapped
    // without being hidden or minimised by the program (another virtual
    // desktop, a window manager's own minimising).
    if (QWindow *handle = windowHandle(); handle && handle != m_watchedWindow) {
        handle->installEventFilter(this);
        m_watchedWindow = handle;
        // Moved to a smaller screen (or one at another scale), the window
        // fits itself to that screen.
        connect(handle, &QWindow::screenChanged, this, &MainWindow::fixWindowSize, Qt::QueuedConnection);
    }
    // Put on another screen before it was first shown.
    if (screen() != m_fittedScreen)
        fixWindowSize();
    followVisibility();
}

void MainWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    followVisibility();
}

bool MainWindow::canBeSeen() const
{
    const QWindow *handle = windowHandle();
    return isVisible() && !isMinimized() && (!handle || handle->isExposed());
}

// Nobody sees the figures of a hidden, minimised or unexposed window: the
// statistics clock rests then, and the figures catch up when the window
// shows again.
void MainWindow::followVisibility()
{
    if (m_closed)
        return;
    if (canBeSeen()) {
        if (!m_tmrStats->isActive()) {
            tmrStats_Timer();
            m_tmrStats->start();
        }
    } else {
        m_tmrStats->stop();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followVisibility();
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_preferences.minimizeToSystemTray()
        && trayAvailable()) {
        // Hiding from inside the state change confuses some window managers;
        // a restore that came meanwhile keeps the window.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && isVisible())
                hideToTray();
        });
    }
}

void MainWindow::buildTray()
{
    m_tray = new TrayPresence(windowIcon(), m_env.trayAvailable, this);
    connect(m_tray, &TrayPresence::restoreRequested, this, &MainWindow::restoreFromTray);
    connect(m_tray, &TrayPresence::stopRequested, this, &MainWindow::btStop_Click);
    connect(m_tray, &TrayPresence::exitRequested, this, &QWidget::close);
    connect(&m_recorder, &Recorder::titleChanged, this, &MainWindow::updateRecordingCaption);
    connect(&m_recorder, &Recorder::stationChanged, this, &MainWindow::updateRecordingCaption);
    updateRecordingCaption();
}

namespace {

// A server text worth showing: not empty and not the "[Unknown]" of a new
// recording.
QString known(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("[Unknown]") ? QString() : t;
}

} // namespace

QString MainWindow::recordingCaption() const
{
    if (!isRunning())
        return QString();
    const QString song = known(m_recorder.titles().current);
    return song.isEmpty() ? known(m_recorder.station().name) : song;
}

void MainWindow::updateRecordingCaption()
{
    const QString caption = recordingCaption();
    const QString title = caption.isEmpty() ? QStringLiteral("Plovet")
                                            : caption + QStringLiteral(" \u2014 Plovet");
    if (windowTitle() != title)
        setWindowTitle(title);
    m_tray->showState(isRunning(), known(m_recorder.station().name), known(m_recorder.titles().current),
                      m_statusNotice);
}

bool MainWindow::trayAvailable() const
{
    return m_tray->isAvailable();
}

void MainWindow::hideToTray()
{
    if (!m_preferences.minimizeToSystemTray())
        return;
    putInTray();
}

void MainWindow::putInTray()
{
    // Without a notification area the window stays on the task bar: hiding
    // it would leave no way back.
    if (!trayAvailable())
        return;
    if (!isInTray())
        m_maximizedBeforeTray = windowState().testFlag(Qt::WindowMaximized);
    updateRecordingCaption();
    m_tray->show();
    hide();
}

void MainWindow::restoreFromTray()
{
    // The tray is left first: the state changes of showing must not read as
    // a minimising into the tray again.
    m_tray->hide();
    const bool maximized = m_maximizedBeforeTray || windowState().testFlag(Qt::WindowMaximized);
    m_maximizedBeforeTray = false;
    setWindowState((windowState() & ~Qt::WindowMinimized) | (maximized ? Qt::WindowMaximized : Qt::WindowNoState));
    show();
    raise();
    activateWindow();
}

QSystemTrayIcon *MainWindow::trayIcon() const
{
    return m_tray->icon();
}

QMenu *MainWindow::trayMenu() const
{
    return m_tray->menu();
}

bool MainWindow::isInTray() const
{
    return m_tray->isShown();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !m_quitConfirmed && isRunning()) {
        event->ignore();
        if (!m_askingToQuit) {
            m_askingToQuit = true;
            QMetaObject::invokeMethod(this, &MainWindow::askToQuit, Qt::QueuedConnection);
        }
        return;
    }
    closingSequence();
    event->accept();
}

void MainWindow::askToQuit()
{
    const QuitGuard::Choice choice =
        m_closed || !isRunning() ? QuitGuard::Choice::StopAndQuit : QuitGuard::ask(m_dialogs, trayAvailable());
    m_askingToQuit = false;
    switch (choice) {
    case QuitGuard::Choice::StopAndQuit:
        m_quitConfirmed = true;
        close();
        break;
    case QuitGuard::Choice::KeepInTray:
        putInTray();
        break;
    case QuitGuard::Choice::Stay:
        break;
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
    if (m_closed)
        return;
    m_closed = true;
    m_tmrStats->stop();
    m_tmrLaunch->stop();
    // Everything received is written and the file closed before anything else.
    m_session.abandon();
    if (m_recordingActive)
        recordingInterrupted(m_closeReason.isEmpty() ? tr("the window was closed") : m_closeReason);
    // A recorder the scheduler started changed neither list nor settings.
    if (!m_startedByScheduler) {
        if (m_hooks.saveFavorites)
            m_hooks.saveFavorites();
        m_settings.saveChanges();
    }
    m_tray->hide();
    emit closed();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Expose) {
        // After the window has taken the new exposure in.
        QMetaObject::invokeMethod(this, &MainWindow::followVisibility, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace plovet
