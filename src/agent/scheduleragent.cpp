/*
 * Joins the single-instance lock, the autostart entry and the TaskRunner into the long-running
 * agent. The constructor derives both the lock name and the entry from the scheduler program's
 * path in the program folder, and forwards the runner's reports as taskReported. start must
 * succeed before the timer ever fires. Each tick stops the timer while the runner works and
 * restarts it only on Continue. end runs at most once, hiding the icon and emitting finished.
 */
#include "scheduleragent.h"

#include "programfolder.h"
#include "scheduledtask.h"
#include "svgpicture.h"

#include <QFileInfo>
#include <QIcon>
#include <QSystemTrayIcon>

namespace plovet {

namespace {

// A red recording dot, compiled into the program.
QIcon agentIcon()
{
    return QIcon(svgPicture(QStringLiteral(":/artwork/scheduler-tray.svg"), QSize(32, 32)));
}

} // namespace

SchedulerAgent::SchedulerAgent(const QString &programFolder, const QString &dataFolder,
                               Dialogs &dialogs, ShellServices &shell,
                               std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent),
      m_programFolder(programFolder),
      m_instance(agentInstanceName(joinPath(programFolder, QLatin1String(SchedulerProgramName)))),
      m_autostart(joinPath(programFolder, QLatin1String(SchedulerProgramName))),
      m_runner(programFolder, dataFolder, dialogs, shell, m_autostart,
               clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); })
{
    m_runner.setReporter([this](const QString &summary, const QString &body) {
        emit taskReported(summary, body);
    });
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, this, &SchedulerAgent::tick);
}

bool SchedulerAgent::showTrayMessage(const QString &summary, const QString &body)
{
    if (!m_tray)
        return false;
    m_tray->showMessage(summary, body, QSystemTrayIcon::Warning);
    return true;
}

SchedulerAgent::~SchedulerAgent()
{
    if (m_tray)
        m_tray->hide();
}

bool SchedulerAgent::start()
{
    // The lock is taken before anything else, so a second copy changes neither the autostart entry
    // nor the tray.
    if (!m_instance.tryAcquire())
        return false;
    if (!QFileInfo::exists(m_runner.tasksFilePath())) {
        m_autostart.remove();
        return false;
    }
    // Without a notification area the agent runs unseen.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(agentIcon(), this);
        m_tray->setToolTip(QLatin1String(AgentTitle));
        m_tray->show();
    }
    m_autostart.set();
    m_timer.start();
    return true;
}

void SchedulerAgent::tick()
{
    // A message box opened by the tick runs the event loop; no second tick
    // may start underneath it.
    if (m_ticking || m_ended)
        return;
    m_ticking = true;
    // Stopping the timer here makes the next interval count from the end of this tick.
    m_timer.stop();
    const TaskRunner::Outcome outcome = m_runner.tick();
    m_ticking = false;
    // m_ended is checked again because unload can run while a message box of this tick holds the
    // event loop.
    if (outcome == TaskRunner::Outcome::Continue && !m_ended)
        m_timer.start();
    else
        end();
}

void SchedulerAgent::unload()
{
    end();
}

void SchedulerAgent::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer.stop();
    if (m_tray)
        m_tray->hide();
    emit finished();
}

} // namespace plovet
