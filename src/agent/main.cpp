// PLV Scheduler: starts the recorder for scheduled tasks.

#include "autostart.h"
#include "programfolder.h"
#include "qtdialogs.h"
#include "scheduleragent.h"
#include "desktopshellservices.h"
#include "unloadsignals.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLV Scheduler"));
    QApplication::setQuitOnLastWindowClosed(false);

    const QString programFolder = QCoreApplication::applicationDirPath();
    plovet::QtDialogs dialogs(QLatin1String(plovet::AgentTitle));
    plovet::DesktopShellServices shell;
    plovet::SchedulerAgent agent(programFolder, plovet::dataFolderFor(programFolder), dialogs,
                                 shell);
    QObject::connect(&agent, &plovet::SchedulerAgent::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    plovet::UnloadSignals unloadSignals;
    unloadSignals.install();
    QObject::connect(&unloadSignals, &plovet::UnloadSignals::received, &agent,
                     &plovet::SchedulerAgent::unload);

    if (!agent.start())
        return 0;
    return app.exec();
}
