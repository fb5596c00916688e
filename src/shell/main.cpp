// Plovet, the internet radio recorder.

#include "loader.h"

#include <QApplication>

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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(qtArgc, qtArgv);
    return plovet::RunPlovet(app, QCoreApplication::applicationDirPath(), arguments);
}
