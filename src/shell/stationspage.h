#pragma once
// The stations view: the tabs "Find Stations", "Favorites" and "Online
// Stations", made when the view is first shown (LazyPage). The favourites
// list comes from the lists part through a maker; until one is given the
// "Favorites" tab shows a line of text. Choosing "Online Stations" loads the
// station directory's page.

#include "lazypage.h"

#include <functional>

class QTabWidget;
class QVBoxLayout;

namespace plovet {

class ShellServices;
class StationBrowser;
class StationSearchView;

class StationsPage : public LazyPage {
    Q_OBJECT
public:
    // The web view's plugin is looked for in `programFolder`; "Open in
    // browser" goes to the desktop through `shell`, which must outlive the
    // page.
    StationsPage(const QString &programFolder, ShellServices &shell, QWidget *parent);

    // The station search's server (empty: found by DNS) and the page the
    // "Online Stations" tab shows.
    void setDirectoryAddresses(const QString &searchServer, const QString &onlinePage);
    // Makes the favourites list when the tabs are made (at once when they
    // are there already); the page takes ownership of what it returns.
    void setFavoritesViewMaker(std::function<QWidget *()> make);
    // Puts `view` into the "Favorites" tab now, in place of what was there.
    void setFavoritesView(QWidget *view);

    // These make the tabs first, when they are not there yet.
    QTabWidget *tabs();
    StationSearchView *stationSearch();
    StationBrowser *stationBrowser();

protected:
    void buildContents() override;

private:
    void tabChosen();

    QString m_programFolder;
    ShellServices &m_shell;
    QString m_searchServer;
    QString m_onlinePage;
    std::function<QWidget *()> m_makeFavoritesView;
    QTabWidget *m_tabs = nullptr;
    StationSearchView *m_search = nullptr;
    QVBoxLayout *m_favoritesLayout = nullptr;
    QWidget *m_favoritesView = nullptr; // the line of text until a list is put there
    StationBrowser *m_browser = nullptr;
};

} // namespace plovet
