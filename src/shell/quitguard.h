#pragma once
// Closing the window while a recording runs: the question that keeps a
// recording from ending without a word.

#include <QCoreApplication>
#include <QStringList>

namespace plovet {

class Dialogs;

class QuitGuard {
public:
    enum class Choice {
        StopAndQuit,
        KeepInTray, // offered only where the desktop has a notification area
        Stay,
    };

    static QString question()
    {
        return QCoreApplication::translate("plovet::QuitGuard", "A recording is running. Stop it and quit?");
    }
    // The answers in the order they are offered.
    static QStringList choices(bool trayOffered);
    // Asks, and tells what was chosen (closing the box stays).
    static Choice ask(Dialogs &dialogs, bool trayOffered);
};

} // namespace plovet
