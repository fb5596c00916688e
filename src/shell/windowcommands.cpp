/*
 * Builds the main window's File, Edit and Help menus, a fixed toolbar of seven buttons and a
 * status bar of two panels, keeping each action and label in WindowCommands' public fields.
 * connectTo() then joins those actions to MainWindow's handlers, so build() must run first: until
 * then every field is null. A menu entry and its toolbar button are separate QAction objects, and
 * connectTo() links both to the same handler.
 */
#include "windowcommands.h"

#include "artwork.h"
#include "mainwindow.h"

#include <QCoreApplication>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace plovet {

namespace {

// The action is owned by `parent`, which deletes it. The default empty key sequence leaves the
// action without a shortcut.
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

void WindowCommands::build(QMainWindow &window)
{
    // Menus come first, then the toolbar, then the status bar. QMainWindow::menuBar() and
    // statusBar() create those bars on their first call.
    buildMenus(window);
    buildToolbar(window);
    buildStatusBar(window);
}

QAction *WindowCommands::toolbarButton(int index) const
{
    // Places count from 1, while actions() counts from 0. Index 1 gives the Get Stream button and
    // 7 gives the Exit button; QList::value() yields nullptr for 0, for negative numbers and for 8
    // and above.
    return toolbar->actions().value(index - 1);
}

void WindowCommands::buildMenus(QMainWindow &window)
{
    // The ampersands mark the access keys of the menu and its entries. The object names let other
    // code find the menus, entries and separators by name.
    QMenu *file = window.menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Each action is owned by the window rather than by its menu, and the window reaches it
    // through these fields.
    getStream = makeAction(&window, QStringLiteral("mnuFileGetStream"), tr("&Get Stream"),
                                    QKeySequence(Qt::CTRL | Qt::Key_G));
    importPlaylist = makeAction(&window, QStringLiteral("mnuFileImportPlaylist"),
                                         tr("&Import PlayList"), QKeySequence(Qt::CTRL | Qt::Key_I));
    exit = makeAction(&window, QStringLiteral("mnuFileExit"), tr("&Exit"));
    file->addAction(getStream);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator1"));
    file->addAction(importPlaylist);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator2"));
    file->addAction(exit);

    QMenu *edit = window.menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    addToFavorites = makeAction(&window, QStringLiteral("mnuEditAddToFavorites"),
                                         tr("&Add to Favorites"), QKeySequence(Qt::CTRL | Qt::Key_D));
    stations = makeAction(&window, QStringLiteral("mnuEditStations"), tr("&Stations"),
                                   QKeySequence(Qt::CTRL | Qt::Key_B));
    scheduledTasks = makeAction(&window, QStringLiteral("mnuEditScheduledTasks"),
                                         tr("Scheduled &Tasks"), QKeySequence(Qt::CTRL | Qt::Key_S));
    recordings = makeAction(&window, QStringLiteral("mnuEditRecordings"), tr("&Recordings"),
                            QKeySequence(Qt::CTRL | Qt::Key_R));
    // Preferences, like Exit, About and Show Log, gets no shortcut, so makeAction leaves it
    // without one.
    preferences = makeAction(&window, QStringLiteral("mnuEditPreferences"), tr("&Preferences"));
    edit->addAction(addToFavorites);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSeparator1"));
    edit->addAction(stations);
    edit->addAction(scheduledTasks);
    edit->addAction(recordings);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSeparator2"));
    edit->addAction(preferences);

    QMenu *help = window.menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    helpIndex = makeAction(&window, QStringLiteral("mnuHelpIndex"), tr("&Index"),
                                QKeySequence(Qt::Key_F1));
    tipsAndTricks = makeAction(&window, QStringLiteral("mnuHelpTipsAndTricks"),
                                        tr("&Tips and Tricks"), QKeySequence(Qt::Key_F2));
    about = makeAction(&window, QStringLiteral("mnuHelpAbout"), tr("&About"));
    showLog = makeAction(&window, QStringLiteral("mnuHelpShowLog"), tr("Show &Log"));
    help->addAction(helpIndex);
    help->addAction(tipsAndTricks);
    help->addAction(showLog);
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSeparator1"));
    help->addAction(about);

    // Without the lists part these two have nothing to do yet.
    importPlaylist->setEnabled(false);
    addToFavorites->setEnabled(false);
}

void WindowCommands::buildToolbar(QMainWindow &window)
{
    // The toolbar stays docked at the top: it can be neither moved nor floated. Its toggle action
    // is disabled, so no menu can hide it.
    toolbar = new QToolBar(tr("Toolbar"), &window);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->toggleViewAction()->setEnabled(false);
    // The window has no context menu, so a right click on its bars does not offer QMainWindow's
    // default popup for showing or hiding toolbars.
    window.setContextMenuPolicy(Qt::NoContextMenu);
    window.addToolBar(Qt::TopToolBarArea, toolbar);

    // QT_TR_NOOP marks the captions so the translation tools collect them; tr() translates them
    // here, in the WindowCommands context.
    auto button = [this](const char *name, const char *caption, artwork::Picture picture) {
        QAction *action = toolbar->addAction(artwork::icon(picture), tr(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // The buttons are added in this order, and toolbarButton() counts its places from 1 in this
    // same order.
    toolbarGetStream = button("ToolbarGetStream", QT_TR_NOOP("Get Stream"), artwork::Picture::GetStream);
    toolbarStations = button("ToolbarStations", QT_TR_NOOP("Stations"), artwork::Picture::Stations);
    toolbarScheduler = button("ToolbarScheduler", QT_TR_NOOP("Scheduler"), artwork::Picture::Scheduler);
    toolbarRecordings = button("ToolbarRecordings", QT_TR_NOOP("Recordings"), artwork::Picture::FileInformation);
    toolbarSettings = button("ToolbarSettings", QT_TR_NOOP("Settings"), artwork::Picture::Settings);
    toolbarHelp = button("ToolbarHelp", QT_TR_NOOP("Help"), artwork::Picture::Help);
    toolbarExit = button("ToolbarExit", QT_TR_NOOP("Exit"), artwork::Picture::Exit);
}

void WindowCommands::buildStatusBar(QMainWindow &window)
{
    QStatusBar *bar = window.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    statusVersion = new QLabel(tr("Version: 2.0"), bar);
    statusVersion->setObjectName(QStringLiteral("StatusBarVersion"));
    statusText = new QLabel(tr("Status: Idle"), bar);
    statusText->setObjectName(QStringLiteral("StatusBarStatus"));
    for (QLabel *panel : {statusVersion, statusText}) {
        // The status quotes what servers answer: never markup, which could
        // load a local file (or a pipe that never ends) as a picture.
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMargin(1);
        panel->setIndent(4);
    }
    // The version panel keeps the width of its translated text plus 16 pixels. The status panel
    // takes stretch 1, so it gets all the width that is left.
    statusVersion->setMinimumWidth(statusVersion->sizeHint().width() + 16);
    bar->addWidget(statusVersion);
    bar->addWidget(statusText, 1);
}

void WindowCommands::connectTo(MainWindow &window)
{
    // The fields are read through a const reference, because connecting only reads what build()
    // filled in.
    const WindowCommands &c = *this;
    QObject::connect(c.getStream, &QAction::triggered, &window, &MainWindow::mnuFileGetStream_Click);
    QObject::connect(c.importPlaylist, &QAction::triggered, &window, &MainWindow::mnuFileImportPlaylist_Click);
    // File > Exit and the toolbar's Exit button close the window through QWidget::close, so the
    // window's close handling decides what happens next.
    QObject::connect(c.exit, &QAction::triggered, &window, &QWidget::close);
    QObject::connect(c.addToFavorites, &QAction::triggered, &window, &MainWindow::mnuEditAddToFavorites_Click);
    // Each pair joins a menu entry and its toolbar button to one handler: Stations, Scheduler,
    // Recordings, Settings with Preferences, and Help with Index.
    for (QAction *stations : {c.stations, c.toolbarStations})
        QObject::connect(stations, &QAction::triggered, &window, &MainWindow::mnuEditStations_Click);
    for (QAction *tasks : {c.scheduledTasks, c.toolbarScheduler})
        QObject::connect(tasks, &QAction::triggered, &window, &MainWindow::mnuEditScheduledTasks_Click);
    for (QAction *recordings : {c.recordings, c.toolbarRecordings})
        QObject::connect(recordings, &QAction::triggered, &window, &MainWindow::mnuEditRecordings_Click);
    for (QAction *settings : {c.preferences, c.toolbarSettings})
        QObject::connect(settings, &QAction::triggered, &window, &MainWindow::mnuEditPreferences_Click);
    for (QAction *help : {c.helpIndex, c.toolbarHelp})
        QObject::connect(help, &QAction::triggered, &window, &MainWindow::mnuHelpIndex_Click);
    QObject::connect(c.tipsAndTricks, &QAction::triggered, &window, &MainWindow::mnuHelpTipsAndTricks_Click);
    QObject::connect(c.about, &QAction::triggered, &window, &MainWindow::mnuHelpAbout_Click);
    QObject::connect(c.showLog, &QAction::triggered, &window, &MainWindow::mnuHelpShowLog_Click);
    // The toolbar's Get Stream button is connected outside the loops, to the same handler as File
    // > Get Stream.
    QObject::connect(c.toolbarGetStream, &QAction::triggered, &window, &MainWindow::mnuFileGetStream_Click);
    QObject::connect(c.toolbarExit, &QAction::triggered, &window, &QWidget::close);
}

} // namespace plovet
