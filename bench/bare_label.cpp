// The smallest Qt Widgets program that shows a text: a QApplication and one
// QLabel, no main window, menus or layouts. The second yardstick for
// Plovet's idle memory, beside the bare main window.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("A bare QLabel"));
    label.show();
    return app.exec();
}
