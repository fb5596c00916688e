#pragma once
// The main window's menus, toolbar and status bar: built once on the
// window, with the actions the window connects to its handlers.

#include <QCoreApplication>

class QAction;
class QLabel;
class QMainWindow;
class QToolBar;

namespace plovet {

class MainWindow;

struct WindowCommands {
    Q_DECLARE_TR_FUNCTIONS(plovet::WindowCommands)
public:
    void build(QMainWindow &window);
    // Each action to the window's handler.
    void connectTo(MainWindow &window);
    // Toolbar buttons by their place, from 1.
    QAction *toolbarButton(int index) const;

    QAction *getStream = nullptr;
    QAction *importPlaylist = nullptr;
    QAction *exit = nullptr;
    QAction *addToFavorites = nullptr;
    QAction *stations = nullptr;
    QAction *scheduledTasks = nullptr;
    QAction *recordings = nullptr;
    QAction *preferences = nullptr;
    QAction *helpIndex = nullptr;
    QAction *tipsAndTricks = nullptr;
    QAction *about = nullptr;
    QAction *showLog = nullptr;

    QToolBar *toolbar = nullptr;
    QAction *toolbarGetStream = nullptr;
    QAction *toolbarStations = nullptr;
    QAction *toolbarScheduler = nullptr;
    QAction *toolbarRecordings = nullptr;
    QAction *toolbarSettings = nullptr;
    QAction *toolbarHelp = nullptr;
    QAction *toolbarExit = nullptr;

    QLabel *statusVersion = nullptr;
    QLabel *statusText = nullptr;

private:
    void buildMenus(QMainWindow &window);
    void buildToolbar(QMainWindow &window);
    void buildStatusBar(QMainWindow &window);
};

} // namespace plovet
