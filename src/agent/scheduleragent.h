#pragma once
// "PLV Scheduler": one copy per user, an icon in the notification area
// where there is one, an autostart entry while tasks exist, and a tick
// every ten seconds that runs the due tasks.

#include "autostart.h"
#include "singleinstance.h"
#include "taskrunner.h"

#include <QObject>
#include <QTimer>

class QSystemTrayIcon;

namespace plovet {

class Dialogs;
class ShellServices;

class SchedulerAgent : public QObject {
    Q_OBJECT
public:
    static constexpr int TickInterval = 10000; // ms

    // `programFolder` holds both programs; `dataFolder` the task file.
    SchedulerAgent(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs,
                   ShellServices &shell, std::function<QDateTime()> clock = {},
                   QObject *parent = nullptr);
    ~SchedulerAgent() override;

    // Starts the agent: false (and nothing done) when another copy runs.
    // False also when there is no task file: the autostart entry is then
    // removed, so a logon start ends quietly. Otherwise shows the icon,
    // writes the autostart entry and starts the timer; the first tick comes
    // one interval later.
    bool start();
    // A balloon of the tray icon, where there is one: for when the desktop
    // has no notification service.
    bool showTrayMessage(const QString &summary, const QString &body);
    TaskRunner &runner() { return m_runner; }

signals:
    // The agent is done; the program should end.
    void finished();
    // A task was missed, failed or started late: for a desktop notification.
    void taskReported(const QString &summary, const QString &body);

public slots:
    void tick();
    // The session is ending or the agent was told to stop: remove the icon
    // and end; the autostart entry stays for the next logon.
    void unload();

private:
    void end();

    QString m_programFolder;
    SingleInstance m_instance;
    Autostart m_autostart;
    TaskRunner m_runner;
    QTimer m_timer;
    QSystemTrayIcon *m_tray = nullptr;
    bool m_ticking = false;
    bool m_ended = false;
};

} // namespace plovet
