// The yardstick for Plovet's idle memory: a bare Qt Widgets window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("A bare Qt Widgets window")));
    window.resize(540, 413);
    window.show();
    return app.exec();
}
