#pragma once
// What the main window is built from and the hooks it calls: its folders,
// dialogs and desktop seams, the lists' parts, and the figures its
// statistics tick shows.

#include "streamsocket.h"
#include "windowrecording.h"

#include <QString>
#include <functional>

namespace plovet {

class DesktopNotifications;
class Dialogs;
class EventLog;
class ShellServices;

// What the window is built from: folders, the dialogs and desktop seams, and
// a monotonic clock in milliseconds for the minute limit.
struct MainWindowEnvironment {
    QString programFolder; // "Tips.ini" and the manual
    QString dataFolder;    // "Settings.ini", the list files and the history
    Dialogs *dialogs = nullptr;
    ShellServices *shell = nullptr;
    std::function<qint64()> clock; // empty: the system's monotonic clock
    // Whether the desktop has a notification area; empty: as Qt finds it.
    std::function<bool()> trayAvailable;
    // Where a recording goes when its output field is empty; empty: "Plovet"
    // in the user's music folder.
    QString recordingFolder;
    // Where starts, stops and failures are told; either may be missing.
    EventLog *log = nullptr;
    DesktopNotifications *notifications = nullptr;
};

// The favourites, playlist import and scheduled tasks live elsewhere; the
// window calls these where the lists must act. Each may stay empty.
struct ListsHooks {
    std::function<void()> loadFavorites;        // first step of loading
    std::function<void()> saveFavorites;        // closing, after the recordings stopped
    std::function<void()> addToFavorites;       // Edit > Add to Favorites
    std::function<void()> importPlaylist;       // File > Import PlayList
    std::function<void()> reloadScheduledTasks; // before the scheduler view shows
    // The cut adjust of the favourite with this address (0 for none).
    std::function<double(const QString &address)> cutAdjustFor;
    // A scheduled run failed or was cut short: see WindowRecording.
    WindowRecording::KeepScheduledRun keepScheduledRun;
};

// The figures the statistics tick shows.
struct RecordingFigures {
    StreamSocket::State socketState = StreamSocket::Closed;
    double audioBytes = 0;
    qint32 bitRate = 0;
};

} // namespace plovet
