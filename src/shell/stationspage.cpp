/*
 * Holds the Stations view's settings until LazyPage builds the tabs, then wires them together. The
 * search server goes to the search view's directory, and the favourites maker or a text
 * placeholder fills the Favorites tab. The browser's open requests go to the shell. The accessors
 * call build() first, so callers always get built widgets, and choosing the Online Stations tab
 * makes the browser navigate to the stored page.
 */
#include "stationspage.h"

#include "shellservices.h"
#include "stationbrowser.h"
#include "stationdirectory.h"
#include "stationsearchview.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plovet {

StationsPage::StationsPage(const QString &programFolder, ShellServices &shell, QWidget *parent)
    : LazyPage(QStringLiteral("Stations"), parent), m_programFolder(programFolder), m_shell(shell)
{
}

void StationsPage::setDirectoryAddresses(const QString &searchServer, const QString &onlinePage)
{
    m_searchServer = searchServer;
    m_onlinePage = onlinePage;
    // Before the tabs exist the address is only stored; buildContents() applies it.
    if (m_search)
        m_search->directory().setBaseAddress(m_searchServer);
}

void StationsPage::setFavoritesViewMaker(std::function<QWidget *()> make)
{
    m_makeFavoritesView = std::move(make);
    // Once built, a new maker takes effect at once, replacing whatever the Favorites tab shows.
    if (isBuilt() && m_makeFavoritesView)
        setFavoritesView(m_makeFavoritesView());
}

void StationsPage::setFavoritesView(QWidget *view)
{
    // A null view leaves the current one in place.
    if (!view)
        return;
    build();
    m_favoritesLayout->removeWidget(m_favoritesView);
    // The replaced widget is deleted here, whether it was the placeholder label or an earlier
    // list.
    delete m_favoritesView;
    m_favoritesView = view;
    m_favoritesLayout->addWidget(view, 1);
}

QTabWidget *StationsPage::tabs()
{
    build();
    return m_tabs;
}

StationSearchView *StationsPage::stationSearch()
{
    build();
    return m_search;
}

StationBrowser *StationsPage::stationBrowser()
{
    build();
    return m_browser;
}

void StationsPage::buildContents()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("StationTabs"));

    // The station search comes first; it asks the directory only once shown.
    m_search = new StationSearchView;
    m_search->directory().setBaseAddress(m_searchServer);
    m_tabs->addTab(m_search, tr("Find Stations"));

    auto *favorites = new QWidget;
    favorites->setObjectName(QStringLiteral("FavoritesTab"));
    m_favoritesLayout = new QVBoxLayout(favorites);
    if (m_makeFavoritesView)
        m_favoritesView = m_makeFavoritesView();
    if (!m_favoritesView) {
        auto *placeholder = new QLabel(tr("View or modify your favorites in the list below..."));
        placeholder->setObjectName(QStringLiteral("FavoritesPlaceholder"));
        placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_favoritesView = placeholder;
    }
    m_favoritesLayout->addWidget(m_favoritesView, 1);
    m_tabs->addTab(favorites, tr("Favorites"));

    m_browser = new StationBrowser(m_programFolder);
    m_tabs->addTab(m_browser, tr("Online Stations"));
    connect(m_browser, &StationBrowser::openInBrowserRequested, this,
            [this](const QString &address) { m_shell.openWithDefaultHandler(address); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tabs);

    connect(m_tabs, &QTabWidget::currentChanged, this, &StationsPage::tabChosen);
}

void StationsPage::tabChosen()
{
    // Runs on every switch to this tab, so each visit reloads the online page and retries a plugin
    // or page that failed before.
    if (m_tabs->currentWidget() == m_browser)
        m_browser->navigate(m_onlinePage);
}

} // namespace plovet
