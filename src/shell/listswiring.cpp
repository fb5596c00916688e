#include "listswiring.h"

#include "favoritesview.h"
#include "importplaylistdialog.h"
#include "listmodel.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "scheduledtasksview.h"

namespace plovet {

ListsWiring::ListsWiring(MainWindow &window, Dialogs &dialogs, ShellServices &shell,
                         const QString &programFolder, const QString &dataFolder)
    : m_favoritesFile(joinPath(dataFolder, QString::fromLatin1(FavoritesFileName)))
{
    m_favoritesView = new FavoritesView(m_favorites, window, dialogs);
    window.setFavoritesView(m_favoritesView);
    m_tasksView = new ScheduledTasksView(window, dialogs, shell, programFolder, dataFolder);
    window.setScheduledTasksView(m_tasksView);

    ListsHooks hooks;
    hooks.loadFavorites = [this, &dialogs] { loadListFileOrWarn(m_favorites, m_favoritesFile, dialogs); };
    hooks.saveFavorites = [this] { m_favorites.save(m_favoritesFile); };
    hooks.addToFavorites = [view = m_favoritesView] { view->addToFavorites(); };
    hooks.importPlaylist = [&window, &dialogs] {
        ImportPlaylistDialog dialog(window, dialogs, &window);
        dialog.exec();
    };
    hooks.reloadScheduledTasks = [view = m_tasksView] { view->loadTasks(); };
    window.setListsHooks(hooks);
}

} // namespace plovet
