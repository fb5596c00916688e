#include "taskrunner.h"

#include "autostart.h"
#include "dialogs.h"
#include "programfolder.h"
#include "scheduledtask.h"
#include "shellservices.h"

namespace plovet {

TaskRunner::TaskRunner(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs,
                       ShellServices &shell, Autostart &autostart,
                       std::function<QDateTime()> clock)
    : m_programFolder(programFolder),
      m_dataFolder(dataFolder),
      m_dialogs(dialogs),
      m_shell(shell),
      m_autostart(autostart),
      m_clock(std::move(clock))
{
}

QString TaskRunner::tasksFilePath() const
{
    return joinPath(m_dataFolder, QLatin1String(ScheduledTasksFileName));
}

void TaskRunner::dropUnsaved(ListRows &rows) const
{
    for (const QStringList &task : m_unsaved)
        removeFirstRow(rows, task);
}

void TaskRunner::removeTask(ListRows &rows, const QStringList &task)
{
    bool saved = false;
    rows = changeTaskFile(
        tasksFilePath(), rows,
        [&](ListRows &current) {
            dropUnsaved(current);
            removeFirstRow(current, task);
        },
        &saved);
    if (saved)
        m_unsaved.clear();
    else
        m_unsaved.append(task);
}

TaskRunner::Outcome TaskRunner::tick()
{
    ListRows rows = m_rows;
    if (!LoadListFile(rows, ScheduledTaskColumns, tasksFilePath())) {
        m_dialogs.message(QStringLiteral("Unexpected Error Occured!\n\n"
                                         "Your scheduled tasks cannot be executed."),
                          MessageIcon::Critical, MessageButtons::Ok, QLatin1String(AgentTitle));
        return Outcome::Unreadable;
    }
    dropUnsaved(rows);
    if (!m_unsaved.isEmpty()) {
        bool saved = false;
        rows = changeTaskFile(tasksFilePath(), rows, [this](ListRows &r) { dropUnsaved(r); },
                              &saved);
        if (saved)
            m_unsaved.clear();
    }

    QDateTime now = m_clock();
    now = now.addMSecs(-now.time().msec());

    // From the last task to the first, so several tasks due at one tick start
    // in reverse list order.
    const ListRows snapshot = rows;
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        const ScheduledTask task = ScheduledTask::fromRow(snapshot[i]);
        const std::optional<QDateTime> moment = parseTaskDateTime(task.DateTime);
        if (!moment) {
            // Nothing can ever make such a task due; dropped so that it
            // keeps the agent neither busy nor alive.
            removeTask(rows, snapshot[i]);
        } else if (moment->date().daysTo(now.date()) >= 1) {
            removeTask(rows, snapshot[i]);
        } else if (moment->secsTo(now) > 0) {
            m_shell.startProgram(joinPath(m_programFolder, QLatin1String(RecorderProgramName)),
                                 recorderArguments(task), m_programFolder);
            removeTask(rows, snapshot[i]);
        }
    }
    m_rows = rows;

    if (rows.isEmpty()) {
        m_autostart.remove();
        return Outcome::NoTasks;
    }
    return Outcome::Continue;
}

} // namespace plovet
