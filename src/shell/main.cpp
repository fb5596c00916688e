// Plovet, the internet radio recorder.

#include "loader.h"
#include "stationbrowser.h"
#include "translations.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    // The recording switches are Plovet's alone. Qt would take its own
    // options ("-platform", "-stylesheet", ...) from any argument, also from
    // a scheduled task's address or file name, so Qt is given none of them:
    // only the program's name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};

    // The station directory's web view shares the window's graphics context.
    // A shared context is made at start and costs tens of megabytes on X, so
    // it is asked for only where the web view is installed beside Plovet.
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (QFileInfo::exists(programFolder + QLatin1Char('/') + plovet::StationBrowser::pluginFileName()))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // On X, every repaint through shared memory brings an event back that
    // wakes the program; the window repaints a few small labels a second,
    // which go as well without it. Only Plovet's own connection is meant:
    // programs it opens do not inherit the choice.
    const bool shmChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!shmChosen)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(qtArgc, qtArgv);
    if (!shmChosen)
        qunsetenv("QT_XCB_NO_MITSHM");
    plovet::InstallTranslations(app);
    return plovet::RunPlovet(app, QCoreApplication::applicationDirPath(), arguments);
}
