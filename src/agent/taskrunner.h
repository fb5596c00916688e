#pragma once
// The agent's work at every tick: read "ScheduledTasks.plv", start the
// recorder for each task whose moment has passed, then remove a one-off
// task or move a repeating one to its next time. Nothing is dropped in
// silence: a task that cannot be read or started, or that was missed while
// the agent was not running, stays in the file marked "missed" or "failed"
// with the reason, and is reported. The caller ends the agent once no task
// is waiting any more.

#include "listfile.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace plovet {

class Autostart;
class Dialogs;
class ShellServices;
struct ScheduledTask;

class TaskRunner {
public:
    enum class Outcome {
        Continue,   // tasks are waiting; tick again later
        Unreadable, // the task file could not be read; the user was told; end
        NoTasks,    // nothing waits (or no task file); the autostart entry is removed; end
    };

    // A task started later than this after its moment was missed: the agent
    // was not running (machine off, no session) rather than between ticks.
    static constexpr int LateAfterSeconds = 120;

    // `programFolder` holds "Plovet"; `dataFolder` holds the task file.
    // `clock` gives the local date and time of each tick.
    TaskRunner(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs,
               ShellServices &shell, Autostart &autostart, std::function<QDateTime()> clock);

    // Called with a one-line summary and a longer text for each task that
    // was missed, failed or started late.
    void setReporter(std::function<void(const QString &summary, const QString &body)> reporter);
    // Every decision about a task (started, started late, missed, failed),
    // for the log.
    void setDecisionLog(std::function<void(const QString &event, const QString &details)> log)
    {
        m_decisionLog = std::move(log);
    }

    Outcome tick();
    QString tasksFilePath() const;

private:
    struct Change {
        QStringList from;
        std::optional<QStringList> to; // nothing: removed
    };
    // What one tick does with one task: nothing, the changed row, or an
    // empty row for a task to remove.
    std::optional<QStringList> handle(const ScheduledTask &task, const QDateTime &now);
    void report(const QString &summary, const QString &body);
    // Why a task's moment passed without a start: the agent was not running,
    // or a change of time zone moved the clock over it.
    QString whyMissed(const QDateTime &moment, const QDateTime &now) const;
    void applyPending(ListRows &rows) const;
    void replaceTask(ListRows &rows, const QStringList &from, const std::optional<QStringList> &to);

    QString m_programFolder;
    QString m_dataFolder;
    Dialogs &m_dialogs;
    ShellServices &m_shell;
    Autostart &m_autostart;
    std::function<QDateTime()> m_clock;
    std::function<void(const QString &, const QString &)> m_reporter;
    std::function<void(const QString &, const QString &)> m_decisionLog;
    // What the last tick held: a file without any line keeps it.
    ListRows m_rows;
    // Changes (starts, moves, marks) that could not be written yet: without
    // them, each tick would start the same task again.
    QList<Change> m_unsaved;
    // A recording this agent started runs until then (its minute limit):
    // the agent stays, so that its autostart entry is still there should
    // the session end before, and the interrupted run be resumed.
    QDateTime m_recordingUntil;
    // The last tick as it was then: a change of the time zone later must not
    // move it.
    struct TickMoment {
        QDateTime utc;
        QDateTime wallClock;
        int offsetSeconds = 0;
    } m_lastTick;
};

} // namespace plovet
