#include "listswiring.h"

#include "favoritesview.h"
#include "importplaylistdialog.h"
#include "listmodel.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "scheduledtask.h"
#include "scheduledtasksview.h"
#include "dialogs.h"
#include "shellservices.h"
#include "listencontrols.h"
#include "stationplayer.h"
#include "stationsearchview.h"
#include "schedulerpage.h"
#include "stationspage.h"

#include <QFileInfo>
#include <QTimer>

namespace plovet {

ListsWiring::ListsWiring(MainWindow &window, Dialogs &dialogs, ShellServices &shell,
                         const QString &programFolder, const QString &dataFolder)
    : m_window(window), m_favoritesFile(joinPath(dataFolder, QString::fromLatin1(FavoritesFileName)))
{
    seedEmptyLists(dataFolder);

    window.stationsPage()->setFavoritesViewMaker([this, &window, &dialogs] {
        m_favoritesView = new FavoritesView(m_favorites, window, dialogs);
        return m_favoritesView;
    });
    window.schedulerPage()->setTasksViewMaker([this, &window, &dialogs, &shell, programFolder, dataFolder] {
        m_tasksView = new ScheduledTasksView(window, dialogs, shell, programFolder, dataFolder);
        return m_tasksView;
    });

    ListsHooks hooks;
    hooks.loadFavorites = [this, &dialogs, &window] {
        // A list that cannot be read is reported once loading is over, so
        // that a recording asked for on the command line still starts.
        if (m_favorites.load(m_favoritesFile))
            return;
        QTimer::singleShot(0, &window, [this, &dialogs, &window] {
            // A run for the scheduler has no use for the favourites: one
            // never saved is no error in its log.
            if (window.startedByScheduler() && !QFileInfo::exists(m_favoritesFile))
                return;
            loadListFileOrWarn(m_favorites, m_favoritesFile, dialogs);
        });
    };
    hooks.saveFavorites = [this] {
        // Only this process's own changes go into the file as it is now, so
        // another Plovet's changes survive; an unchanged list (also one that
        // could not be read) leaves the file alone; a missing file is made.
        m_favorites.saveMerged(m_favoritesFile);
    };
    hooks.addToFavorites = [this] { favoritesView()->addToFavorites(); };
    hooks.importPlaylist = [&window, &dialogs] {
        ImportPlaylistDialog dialog(window, dialogs, &window);
        dialog.exec();
    };
    hooks.reloadScheduledTasks = [this] { scheduledTasksView()->loadTasks(); };
    hooks.cutAdjustFor = [this](const QString &address) { return m_favorites.cutAdjustFor(address); };
    hooks.keepScheduledRun = [dataFolder](const RecordingRequest &request, const QDateTime &startedAt,
                                          const QString &status) {
        KeepScheduledRun(joinPath(dataFolder, QLatin1String(ScheduledTasksFileName)), request, startedAt, status);
    };
    window.setListsHooks(hooks);

    m_player = new StationPlayer(window, window.listenControls()->listener(), &window);
    StationsPage *stations = window.stationsPage();
    if (stations->isBuilt())
        connectStationsPage(dialogs, shell);
    else
        QObject::connect(stations, &LazyPage::built, &window,
                         [this, &dialogs, &shell] { connectStationsPage(dialogs, shell); });
}

FavoritesView *ListsWiring::favoritesView()
{
    m_window.stationsPage()->build();
    return m_favoritesView;
}

ScheduledTasksView *ListsWiring::scheduledTasksView()
{
    m_window.schedulerPage()->build();
    return m_tasksView;
}

void ListsWiring::connectStationsPage(Dialogs &dialogs, ShellServices &shell)
{
    connectStationSearch(dialogs, shell);
    connectPlayer();
}

void ListsWiring::connectPlayer()
{
    StationSearchView *search = m_window.stationSearch();
    QObject::connect(search, &StationSearchView::playRequested, m_player, &StationPlayer::play);
    QObject::connect(search, &StationSearchView::stopPlayingRequested, m_player, &StationPlayer::stop);
    QObject::connect(m_favoritesView, &FavoritesView::playRequested, m_player, &StationPlayer::play);
    QObject::connect(m_favoritesView, &FavoritesView::stopPlayingRequested, m_player, &StationPlayer::stop);
    QObject::connect(m_player, &StationPlayer::changed, search, [player = m_player, search, view = m_favoritesView] {
        search->showPlayback(player->playingAddress(), player->line());
        view->showPlayback(player->playingAddress(), player->line());
    });
}

void ListsWiring::connectStationSearch(Dialogs &dialogs, ShellServices &shell)
{
    MainWindow &window = m_window;
    StationSearchView *search = window.stationSearch();
    QObject::connect(search, &StationSearchView::recordRequested, &window,
                     [&window, &dialogs](const QString &address, const QString &name, const QString &codec) {
                         // As taking a favourite: the address of a running
                         // recording is not replaced.
                         if (window.isRunning()) {
                             dialogs.message(QObject::tr("You are already connected to a stream!\n\nClick "
                                                         "the \"Get Stream\" button for more information."),
                                             MessageIcon::Exclamation, MessageButtons::Ok);
                             return;
                         }
                         window.setStreamAddress(address);
                         window.outputProposal().offerStation(address, name, codec);
                         window.ChangeViewMode(QStringLiteral("GetStream"));
                         window.btStart_Click();
                     });
    // The directory counts a station when its recording starts; told after
    // the start has run its course.
    QObject::connect(&window, &MainWindow::streamRecordingStarted, search, &StationSearchView::recordingStarted,
                     Qt::QueuedConnection);
    QObject::connect(search, &StationSearchView::addToFavoritesRequested, m_favoritesView,
                     &FavoritesView::addStation);
    QObject::connect(search, &StationSearchView::addToSchedulerRequested, &window,
                     [this](const QString &address) { scheduledTasksView()->newTaskFor(address); });
    QObject::connect(search, &StationSearchView::openHomepageRequested, &window,
                     [&shell, &dialogs](const QString &address) {
                         if (!shell.openWithDefaultHandler(address))
                             dialogs.message(QObject::tr("Unable to open the station's home page!\n\n"
                                                         "Please, make sure that a web browser is installed."),
                                             MessageIcon::Exclamation, MessageButtons::Ok);
                     });
}

void ListsWiring::seedEmptyLists(const QString &dataFolder)
{
    // A first start (no settings yet) finds the two lists empty, as an
    // installation would have left them, instead of reporting them missing.
    if (QFileInfo::exists(joinPath(dataFolder, QStringLiteral("Settings.ini"))))
        return;
    for (const QString &name : {QStringLiteral("Favorites.plv"), QStringLiteral("ScheduledTasks.plv")}) {
        const QString path = joinPath(dataFolder, name);
        if (!QFileInfo::exists(path))
            SaveListFile({}, 1, path);
    }
}

} // namespace plovet
