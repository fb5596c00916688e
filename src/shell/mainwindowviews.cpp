// Building the main window's stations and scheduler views, and the
// listening volume's place in the settings.

#include "artwork.h"
#include "elidedlabel.h"
#include "headerband.h"
#include "limitchooser.h"
#include "listencontrols.h"
#include "linklabel.h"
#include "mainwindow.h"
#include "shellservices.h"
#include "stationbrowser.h"
#include "stationsearchview.h"
#include "themecolors.h"
#include "viewparts.h"

#include <QCoreApplication>
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace plovet {

QFrame *MainWindow::buildStationsView()
{
    QFrame *view = makeView(QStringLiteral("Stations"), m_viewArea->views());
    m_stationTabs = new QTabWidget(view);
    m_stationTabs->setObjectName(QStringLiteral("StationTabs"));

    // The station search comes first; it asks the directory only once shown.
    m_stationSearch = new StationSearchView;
    m_stationTabs->addTab(m_stationSearch, tr("Find Stations"));

    auto *favorites = new QWidget;
    favorites->setObjectName(QStringLiteral("FavoritesTab"));
    m_favoritesLayout = new QVBoxLayout(favorites);
    auto *placeholder = new QLabel(tr("View or modify your favorites in the list below..."), favorites);
    placeholder->setObjectName(QStringLiteral("FavoritesPlaceholder"));
    placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_favoritesPlaceholder = placeholder;
    m_favoritesLayout->addWidget(placeholder, 1);
    m_stationTabs->addTab(favorites, tr("Favorites"));

    m_stationBrowser = new StationBrowser(m_env.programFolder);
    m_stationTabs->addTab(m_stationBrowser, tr("Online Stations"));
    connect(m_stationBrowser, &StationBrowser::openInBrowserRequested, this,
            [this](const QString &address) { m_shell.openWithDefaultHandler(address); });

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_stationTabs);

    connect(m_stationTabs, &QTabWidget::currentChanged, this, &MainWindow::StationTabs_Click);
    return view;
}

QFrame *MainWindow::buildSchedulerView()
{
    QFrame *view = makeView(QStringLiteral("Scheduler"), m_viewArea->views());
    m_schedulerLayout = new QVBoxLayout(view);
    m_schedulerLayout->setContentsMargins(12, 10, 12, 10);
    auto *placeholder = new QLabel(tr("View, create, or modify your scheduled tasks below..."), view);
    placeholder->setObjectName(QStringLiteral("SchedulerPlaceholder"));
    placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_schedulerPlaceholder = placeholder;
    m_schedulerLayout->addWidget(placeholder, 1);
    return view;
}

void MainWindow::connectListening()
{
    listenControls()->setVolumePercent(m_preferences.listenVolume());
    connect(&m_preferences, &Preferences::listenVolumeChanged, listenControls(),
            &ListenControls::setVolumePercent);
    connect(listenControls(), &ListenControls::volumePercentChanged, &m_preferences,
            &Preferences::setListenVolume);
}

} // namespace plovet
