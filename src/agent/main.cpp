// PLV Scheduler: starts the recorder for scheduled tasks.

#include "autostart.h"
#include "desktopnotifications.h"
#include "eventlog.h"
#include "programfolder.h"
#include "qtdialogs.h"
#include "scheduleragent.h"
#include "desktopshellservices.h"
#include "signalwatcher.h"
#include "translations.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLV Scheduler"));
    QApplication::setQuitOnLastWindowClosed(false);
    plovet::InstallTranslations(app);

    const QString programFolder = QCoreApplication::applicationDirPath();
    plovet::QtDialogs dialogs(QLatin1String(plovet::AgentTitle));
    plovet::DesktopShellServices shell;
    plovet::SchedulerAgent agent(programFolder, plovet::dataFolderFor(programFolder), dialogs,
                                 shell);

    // Missed and failed tasks are told on the desktop; every decision goes
    // to the log that Plovet shows.
    plovet::EventLog log(QStringLiteral("PLV Scheduler"));
    plovet::DesktopNotifications notifications(QStringLiteral("PLV Scheduler"));
    notifications.setFallback([&agent](const QString &summary, const QString &body) {
        return agent.showTrayMessage(summary, body);
    });
    agent.runner().setDecisionLog([&log](const QString &event, const QString &details) {
        log.write(event, details);
    });
    QObject::connect(&agent, &plovet::SchedulerAgent::taskReported, &notifications,
                     [&notifications](const QString &summary, const QString &body) {
                         notifications.notify(summary, body);
                     });
    QObject::connect(&agent, &plovet::SchedulerAgent::finished, &app, [&notifications] {
        // A notification still on its way gets a moment to reach the bus.
        if (!notifications.hasPending()) {
            QCoreApplication::quit();
            return;
        }
        QObject::connect(&notifications, &plovet::DesktopNotifications::allDelivered, qApp,
                         &QCoreApplication::quit);
        QTimer::singleShot(2000, qApp, &QCoreApplication::quit);
    }, Qt::QueuedConnection);

    // Logging out, shutting down or a kill unloads the agent as its tray
    // menu would.
    plovet::SignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &plovet::SignalWatcher::terminationRequested, &agent,
                     &plovet::SchedulerAgent::unload);

    if (!agent.start())
        return 0;
    return app.exec();
}
