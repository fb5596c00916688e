// Building the main window's widgets: views, menus, toolbar and status bar.

#include "artwork.h"
#include "elidedlabel.h"
#include "headerband.h"
#include "limitchooser.h"
#include "listencontrols.h"
#include "linklabel.h"
#include "mainwindow.h"
#include "shellservices.h"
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
#include <QToolBar>
#include <QVBoxLayout>

namespace plovet {

namespace {

QAction *makeAction(QObject *parent, const QString &name, const QString &text,
                    const QKeySequence &shortcut = QKeySequence())
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_mnuFileGetStream = makeAction(this, QStringLiteral("mnuFileGetStream"), tr("&Get Stream"),
                                    QKeySequence(Qt::CTRL | Qt::Key_G));
    m_mnuFileImportPlaylist = makeAction(this, QStringLiteral("mnuFileImportPlaylist"),
                                         tr("&Import PlayList"), QKeySequence(Qt::CTRL | Qt::Key_I));
    m_mnuFileExit = makeAction(this, QStringLiteral("mnuFileExit"), tr("&Exit"));
    file->addAction(m_mnuFileGetStream);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator1"));
    file->addAction(m_mnuFileImportPlaylist);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator2"));
    file->addAction(m_mnuFileExit);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_mnuEditAddToFavorites = makeAction(this, QStringLiteral("mnuEditAddToFavorites"),
                                         tr("&Add to Favorites"), QKeySequence(Qt::CTRL | Qt::Key_D));
    m_mnuEditStations = makeAction(this, QStringLiteral("mnuEditStations"), tr("&Stations"),
                                   QKeySequence(Qt::CTRL | Qt::Key_B));
    m_mnuEditScheduledTasks = makeAction(this, QStringLiteral("mnuEditScheduledTasks"),
                                         tr("Scheduled &Tasks"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_mnuEditPreferences = makeAction(this, QStringLiteral("mnuEditPreferences"), tr("&Preferences"));
    edit->addAction(m_mnuEditAddToFavorites);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSeparator1"));
    edit->addAction(m_mnuEditStations);
    edit->addAction(m_mnuEditScheduledTasks);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSeparator2"));
    edit->addAction(m_mnuEditPreferences);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuHelpIndex = makeAction(this, QStringLiteral("mnuHelpIndex"), tr("&Index"),
                                QKeySequence(Qt::Key_F1));
    m_mnuHelpTipsAndTricks = makeAction(this, QStringLiteral("mnuHelpTipsAndTricks"),
                                        tr("&Tips and Tricks"), QKeySequence(Qt::Key_F2));
    m_mnuHelpAbout = makeAction(this, QStringLiteral("mnuHelpAbout"), tr("&About"));
    m_mnuHelpShowLog = makeAction(this, QStringLiteral("mnuHelpShowLog"), tr("Show &Log"));
    help->addAction(m_mnuHelpIndex);
    help->addAction(m_mnuHelpTipsAndTricks);
    help->addAction(m_mnuHelpShowLog);
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSeparator1"));
    help->addAction(m_mnuHelpAbout);

    // Without the lists part these two have nothing to do yet.
    m_mnuFileImportPlaylist->setEnabled(false);
    m_mnuEditAddToFavorites->setEnabled(false);

    connect(m_mnuFileGetStream, &QAction::triggered, this, &MainWindow::mnuFileGetStream_Click);
    connect(m_mnuFileImportPlaylist, &QAction::triggered, this, [this] {
        if (m_hooks.importPlaylist)
            m_hooks.importPlaylist();
    });
    connect(m_mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(m_mnuEditAddToFavorites, &QAction::triggered, this, [this] {
        if (m_hooks.addToFavorites)
            m_hooks.addToFavorites();
    });
    connect(m_mnuEditStations, &QAction::triggered, this, &MainWindow::mnuEditStations_Click);
    connect(m_mnuEditScheduledTasks, &QAction::triggered, this, &MainWindow::mnuEditScheduledTasks_Click);
    connect(m_mnuEditPreferences, &QAction::triggered, this, &MainWindow::mnuEditPreferences_Click);
    connect(m_mnuHelpIndex, &QAction::triggered, this, &MainWindow::mnuHelpIndex_Click);
    connect(m_mnuHelpTipsAndTricks, &QAction::triggered, this, &MainWindow::mnuHelpTipsAndTricks_Click);
    connect(m_mnuHelpAbout, &QAction::triggered, this, &MainWindow::mnuHelpAbout_Click);
    connect(m_mnuHelpShowLog, &QAction::triggered, this, &MainWindow::mnuHelpShowLog_Click);
}

void MainWindow::buildToolbar()
{
    m_toolbar = new QToolBar(tr("Toolbar"), this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    auto button = [this](const char *name, const char *caption, artwork::Picture picture) {
        QAction *action = m_toolbar->addAction(artwork::icon(picture), tr(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_toolbarGetStream = button("ToolbarGetStream", QT_TR_NOOP("Get Stream"), artwork::Picture::GetStream);
    m_toolbarStations = button("ToolbarStations", QT_TR_NOOP("Stations"), artwork::Picture::Stations);
    m_toolbarScheduler = button("ToolbarScheduler", QT_TR_NOOP("Scheduler"), artwork::Picture::Scheduler);
    m_toolbarSettings = button("ToolbarSettings", QT_TR_NOOP("Settings"), artwork::Picture::Settings);
    m_toolbarHelp = button("ToolbarHelp", QT_TR_NOOP("Help"), artwork::Picture::Help);
    m_toolbarExit = button("ToolbarExit", QT_TR_NOOP("Exit"), artwork::Picture::Exit);
    connect(m_toolbarGetStream, &QAction::triggered, this, &MainWindow::mnuFileGetStream_Click);
    connect(m_toolbarStations, &QAction::triggered, this, &MainWindow::mnuEditStations_Click);
    connect(m_toolbarScheduler, &QAction::triggered, this, &MainWindow::mnuEditScheduledTasks_Click);
    connect(m_toolbarSettings, &QAction::triggered, this, &MainWindow::mnuEditPreferences_Click);
    connect(m_toolbarHelp, &QAction::triggered, this, &MainWindow::mnuHelpIndex_Click);
    connect(m_toolbarExit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    m_statusVersion = new QLabel(tr("Version: 2.0"), bar);
    m_statusVersion->setObjectName(QStringLiteral("StatusBarVersion"));
    m_statusText = new QLabel(tr("Status: Idle"), bar);
    m_statusText->setObjectName(QStringLiteral("StatusBarStatus"));
    for (QLabel *panel : {m_statusVersion, m_statusText}) {
        // The status quotes what servers answer: never markup, which could
        // load a local file (or a pipe that never ends) as a picture.
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMargin(1);
        panel->setIndent(4);
    }
    m_statusVersion->setMinimumWidth(m_statusVersion->sizeHint().width() + 16);
    bar->addWidget(m_statusVersion);
    bar->addWidget(m_statusText, 1);
}

QAction *MainWindow::toolbarButton(int index) const
{
    return m_toolbar->actions().value(index - 1);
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
