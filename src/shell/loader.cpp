#include "loader.h"

#include "artwork.h"
#include "headerband.h"
#include "inifile.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "qtdialogs.h"
#include "settingsstore.h"
#include "shellservices.h"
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

    // Watching before the lists are set up: the first start creates the list
    // files there, and a termination asked for from then on must end the
    // program through its closing sequence, not by the default action.
    SignalWatcher watcher;
    QObject::connect(&watcher, &SignalWatcher::terminationRequested, &window,
                     [&window] { window.closingSequence(); });

#ifdef PLOVET_HAVE_LISTS
    ListsWiring lists(window, dialogs, shell, programFolder, dataFolder);
#endif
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
