#include "loader.h"

#include "artwork.h"
#include "cursorblinktimeout.h"
#include "deferredstandardicons.h"
#include "desktopnotifications.h"
#include "eventlog.h"
#include "headerband.h"
#include "inifile.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "qtdialogs.h"
#include "recordinginbox.h"
#include "recordingrequest.h"
#include "settingsstore.h"
#include "desktopshellservices.h"
#include "signalwatcher.h"

#include "listswiring.h"
#include "scheduledtasksview.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>
#include <memory>

#include <csignal>

namespace plovet {

int RunPlovet(QApplication &app, const QString &programFolder, const QStringList &arguments)
{
    app.setApplicationName(QStringLiteral("Plovet"));
    app.setStyle(new DeferredIconStyle);
    app.setWindowIcon(artwork::programIcon());
    // The program ends through the main window's closing sequence only; a
    // tips window left open must not keep it running or be closed first.
    app.setQuitOnLastWindowClosed(false);

    // Installed first: a termination signal that comes while the lists and
    // settings load must still run the closing sequence, not kill the program.
    SignalWatcher watcher;

    const QString dataFolder = dataFolderFor(programFolder);
    // The scheduler's recorder hands its recording to the window a person
    // has open on the same lists, and ends at once when that window took
    // it: no second window, neither settings nor lists read or written.
    if (const std::optional<RecordingRequest> request = RecordingRequest::fromArguments(arguments);
        request && request->startedByScheduler
        && HandToRunningWindow(QDBusConnection::sessionBus(), dataFolder, arguments))
        return 0;
    QtDialogs dialogs(QStringLiteral("Plovet"));
    dialogs.setFont(programFont());
    DesktopShellServices shell;
    EventLog log(QStringLiteral("Plovet"));
    DesktopNotifications notifications(QStringLiteral("Plovet"));
    CursorBlinkTimeout blinkTimeout;

    MainWindowEnvironment environment;
    environment.programFolder = programFolder;
    environment.dataFolder = dataFolder;
    environment.dialogs = &dialogs;
    environment.shell = &shell;
    environment.log = &log;
    environment.notifications = &notifications;
    MainWindow window(environment);
    dialogs.setOwner(&window);
    // Without a notification service: the tray balloon, while there is one.
    notifications.setFallback([&window](const QString &summary, const QString &body) {
        return window.showTrayMessage(summary, body);
    });

    QObject::connect(&watcher, &SignalWatcher::terminationRequested, &window, [&window](int signalNumber) {
        const char *name = signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGHUP ? "SIGHUP"
                           : signalNumber == SIGINT                                    ? "SIGINT"
                                                                                       : nullptr;
        window.interrupt(QCoreApplication::translate("plovet::Loader", "the session ended (%1)")
                             .arg(name ? QString::fromLatin1(name) : QCoreApplication::translate("plovet::Loader", "signal %1").arg(signalNumber)));
    });

    // The lists' messages (an unreadable favourites file) must not wait for
    // a person either while a command-line recording runs.
    ListsWiring lists(window, window.recordingDialogs(), shell, programFolder, dataFolder);
    QObject::connect(&window, &MainWindow::closed, &app, [&notifications] {
        // A notification still on its way gets a moment to reach the bus.
        if (!notifications.hasPending()) {
            QCoreApplication::exit(0);
            return;
        }
        QObject::connect(&notifications, &DesktopNotifications::allDelivered, qApp,
                         [] { QCoreApplication::exit(0); });
        QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(0); });
    });

    window.load(arguments);
    window.showAtStart();

    // Nobody watches a recorder the scheduler started: no tips for it.
    const IniFile settings(settingsFilePath(dataFolder));
    if (!window.startedByScheduler()
        && LeadingNumber(settings.value(QStringLiteral("Preferences"), QStringLiteral("ShowTipsAtStartup"),
                                        QStringLiteral("1")))
               == 1)
        window.mnuHelpTipsAndTricks_Click();

    // Scheduled recordings that did not run are told at the next start that
    // the user sees, never to a recording started by the scheduler.
    if (!window.startedViaCommandline())
        QTimer::singleShot(0, &window, [&window, dataFolder] {
            ScheduledTasksView::reportMissedTasks(dataFolder, window.recordingDialogs());
        });

    // A signal that came while a message box of the loading was open has
    // already closed the program.
    if (window.isClosed())
        return 0;
    // A window a person started takes the scheduler's recordings while it
    // is open; one the scheduler started ends with its own recording.
    RecordingInbox inbox([&window](const QStringList &handed) { return window.takeCommandLine(handed); });
    if (!window.startedByScheduler())
        inbox.open(QDBusConnection::sessionBus(), dataFolder);
    QObject::connect(&window, &MainWindow::closed, &inbox, &RecordingInbox::close);
    return app.exec();
}

} // namespace plovet
