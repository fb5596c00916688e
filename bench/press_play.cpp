// Loaded into Plovet with LD_PRELOAD by run-listen.sh: presses the
// recording view's play button PLOVET_BENCH_PLAY_AFTER_MS (3000) after the
// program starts, as a user would, so that the window's cost with listening
// on can be measured on the offscreen platform.

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void pressPlay()
{
    int pressed = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (button && button->objectName() == QLatin1String("PlayButton") && pressed == 0) {
            button->click();
            ++pressed;
        }
    }
    std::fprintf(stderr, pressed ? "play pressed\n" : "no play button\n");
}

void pressPlayLater()
{
    // Called while QApplication is being made: the timer starts from the
    // event loop.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            const int ms = qEnvironmentVariableIsSet("PLOVET_BENCH_PLAY_AFTER_MS")
                               ? qEnvironmentVariableIntValue("PLOVET_BENCH_PLAY_AFTER_MS")
                               : 3000;
            QTimer::singleShot(ms, qApp, pressPlay);
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(pressPlayLater)
