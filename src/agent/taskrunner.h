#pragma once
// The agent's work at every tick: read "ScheduledTasks.plv", drop the tasks
// whose day is over, start the recorder for each task whose moment has
// passed, remove it, and tell the caller to end once no task is left.

#include "listfile.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace plovet {

class Autostart;
class Dialogs;
class ShellServices;

class TaskRunner {
public:
    enum class Outcome {
        Continue,   // tasks remain; tick again later
        Unreadable, // the task file could not be read; the user was told; end
        NoTasks,    // the list is empty; the autostart entry is removed; end
    };

    // `programFolder` holds "Plovet"; `dataFolder` holds the task file.
    // `clock` gives the local date and time of each tick.
    TaskRunner(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs,
               ShellServices &shell, Autostart &autostart, std::function<QDateTime()> clock);

    Outcome tick();
    QString tasksFilePath() const;

private:
    void dropUnsaved(ListRows &rows) const;
    void removeTask(ListRows &rows, const QStringList &task);

    QString m_programFolder;
    QString m_dataFolder;
    Dialogs &m_dialogs;
    ShellServices &m_shell;
    Autostart &m_autostart;
    std::function<QDateTime()> m_clock;
    // What the last tick held: a file without any line keeps it.
    ListRows m_rows;
    // Tasks removed (and, if due, started) whose removal could not be
    // written yet: without this, each tick would start them again.
    ListRows m_unsaved;
};

} // namespace plovet
