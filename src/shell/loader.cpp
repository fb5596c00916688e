#include "loader.h"

#include "artwork.h"
#include "headerband.h"
#include "inifile.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "qtdialogs.h"
#include "settingsstore.h"
#include "desktopshellservices.h"
#include "signalwatcher.h"

#ifdef PLOVET_HAVE_LISTS
#include "listswiring.h"
#endif

#include <QApplication>
#include <memory>

namespace plovet {

int RunPlovet(QApplication &app, const QString &programFolder, const QStringList &arguments)
{
    app.setApplicationName(QStringLiteral("Plovet"));
    app.setWindowIcon(artwork::programIcon());
    // The program ends through the main window's closing sequence only; a
    // tips window left open must not keep it running or be closed first.
    app.setQuitOnLastWindowClosed(false);

    // Installed first: a termination signal during start-up then waits in
    // the watcher's pipe for the closing sequence instead of killing the
    // program half-loaded.
    SignalWatcher watcher;

    const QString dataFolder = dataFolderFor(programFolder);
    QtDialogs dialogs(QStringLiteral("Plovet"));
    dialogs.setFont(programFont());
    DesktopShellServices shell;

    MainWindowEnvironment environment;
    environment.programFolder = programFolder;
    environment.dataFolder = dataFolder;
    environment.dialogs = &dialogs;
    environment.shell = &shell;
    MainWindow window(environment);
    dialogs.setOwner(&window);

#ifdef PLOVET_HAVE_LISTS
    ListsWiring lists(window, dialogs, shell, programFolder, dataFolder);
#endif

    QObject::connect(&watcher, &SignalWatcher::terminationRequested, &window,
                     [&window] { window.closingSequence(); });
    QObject::connect(&window, &MainWindow::closed, &app, [] { QCoreApplication::exit(0); });

    window.load(arguments);
    window.showAtStart();

    const IniFile settings(settingsFilePath(dataFolder));
    if (LeadingNumber(settings.value(QStringLiteral("Preferences"), QStringLiteral("ShowTipsAtStartup"),
                                     QStringLiteral("1")))
        == 1)
        window.mnuHelpTipsAndTricks_Click();

    // A signal that came while a message box of the loading was open has
    // already closed the program.
    if (window.isClosed())
        return 0;
    return app.exec();
}

} // namespace plovet
