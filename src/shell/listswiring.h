#pragma once
// Puts the favourites and scheduled tasks views into the main window and
// connects the window's list commands to them: loading and saving
// "Favorites.plv", "&Add to Favorites", "&Import PlayList" and reloading
// the task list before the scheduler view shows. The favourites list itself
// is loaded at start; its view and the task view are made with the window's
// pages, when first shown or asked for. Create it before the window's
// load(); it must live as long as the window.

#include "favorites.h"

#include <QString>

namespace plovet {

class Dialogs;
class FavoritesView;
class MainWindow;
class ScheduledTasksView;
class ShellServices;
class StationPlayer;

class ListsWiring {
public:
    ListsWiring(MainWindow &window, Dialogs &dialogs, ShellServices &shell, const QString &programFolder,
                const QString &dataFolder);

    FavoritesModel &favorites() { return m_favorites; }
    // These make the window's page that holds the view, when not yet made.
    FavoritesView *favoritesView();
    ScheduledTasksView *scheduledTasksView();
    StationPlayer *stationPlayer() const { return m_player; }

private:
    static void seedEmptyLists(const QString &dataFolder);
    // The stations page has just been made.
    void connectStationsPage(Dialogs &dialogs, ShellServices &shell);
    // Record, Add to Favorites, Add to Scheduler and Open Homepage of the
    // "Find Stations" tab.
    void connectStationSearch(Dialogs &dialogs, ShellServices &shell);
    // Play of "Find Stations" and "Favorites": one player for both.
    void connectPlayer();

    MainWindow &m_window;
    FavoritesModel m_favorites;
    QString m_favoritesFile;
    FavoritesView *m_favoritesView = nullptr;
    ScheduledTasksView *m_tasksView = nullptr;
    StationPlayer *m_player = nullptr;
};

} // namespace plovet
