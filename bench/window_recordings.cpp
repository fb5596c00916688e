// The Plovet window recording several stations at once, for the benchmark
// of several recordings (run-three.sh): the window as the program builds
// it, shown on the current platform, with one recording started from its
// form for each address given, each into its own file.
//
// Usage: bench_window_recordings DATA_FOLDER ADDRESS...

#include "desktopshellservices.h"
#include "mainwindow.h"
#include "qtdialogs.h"
#include "translations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        fprintf(stderr, "usage: bench_window_recordings DATA_FOLDER ADDRESS...\n");
        return 2;
    }
    const QString folder = arguments.first();
    QDir().mkpath(folder);
    plovet::QtDialogs dialogs(QStringLiteral("Plovet"));
    plovet::DesktopShellServices shell;
    plovet::MainWindowEnvironment environment;
    environment.programFolder = folder;
    environment.dataFolder = folder;
    environment.dialogs = &dialogs;
    environment.shell = &shell;
    plovet::MainWindow window(environment);
    window.load({});
    window.showAtStart();
    for (int i = 1; i < arguments.size(); ++i) {
        window.ChangeViewMode(QStringLiteral("GetStream"));
        window.setStreamAddress(arguments.at(i));
        window.setOutputPath(QDir(folder).filePath(QStringLiteral("rec%1.mp3").arg(i)));
        window.btStart_Click();
    }
    QObject::connect(&window, &plovet::MainWindow::closed, &app, &QCoreApplication::quit);
    return app.exec();
}
