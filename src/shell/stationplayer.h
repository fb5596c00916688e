#pragma once
// Plays a station from "Find Stations" or "Favorites" without recording it,
// the way a radio player does: the window's recorder connects to it once
// (Recorder::StartPlaying) and the recording view's listener plays what
// arrives, so that Get Stream! records on that same connection. One station
// plays at a time; playing another ends the first. The views show line()
// beside their Play button: what plays and its title, or why nothing does.

#include "recorder.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace plovet {

class Listener;
class MainWindow;

class StationPlayer : public QObject {
    Q_OBJECT
public:
    StationPlayer(MainWindow &window, Listener &listener, QObject *parent = nullptr);

    // Plays the station (its name and codec name a later recording's file).
    void play(const QString &address, const QString &name, const QString &codec);
    void stop();

    // The address playing (or connecting), empty when none.
    QString playingAddress() const;
    // "Playing Jazz One: Artist - Song", "Connecting to Jazz One…", the
    // reason playing ended or could not start; empty when nothing plays.
    QString line() const;

signals:
    void changed();

private:
    void refresh();
    void showProblem(const QString &problem);
    void playingStopped(Recorder::StopReason reason, const QString &detail);
    QString stationName() const;

    MainWindow &m_window;
    Listener &m_listener;
    QString m_address; // what this player started
    QString m_name;
    QString m_problem;
    QString m_shown;
    QTimer m_refresh;
};

} // namespace plovet
