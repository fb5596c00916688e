// Plovet, the internet radio recorder.

#include "loader.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The station directory's web view shares the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    return plovet::RunPlovet(app, QCoreApplication::applicationDirPath(), arguments);
}
