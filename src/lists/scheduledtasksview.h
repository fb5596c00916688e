#pragma once
// The scheduler view of the main window: the list of scheduled tasks with
// "&Delete Task", "&Edit Task" and "&New Task", sorted by next start, which
// is shown in the user's locale. Every change is written to
// "ScheduledTasks.plv" at once (never over a file that cannot be read), and
// the scheduler agent is started after "&New Task" and "&Edit Task" so that
// it runs the tasks.

#include "listmodel.h"
#include "newtaskdialog.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QSortFilterProxyModel;
class QTreeView;

namespace plovet {

class Dialogs;
class RecordingControl;
class ShellServices;

class ScheduledTasksView : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds "PLV Scheduler"; `dataFolder` holds
    // "ScheduledTasks.plv". The main window, dialogs and shell services must
    // outlive the view.
    ScheduledTasksView(RecordingControl &control, Dialogs &dialogs, ShellServices &shell,
                       const QString &programFolder, const QString &dataFolder,
                       QWidget *parent = nullptr);

    ListModel &model() { return m_model; }
    QTreeView *list() const { return m_list; }
    QString tasksFilePath() const;
    // Tells the user about the tasks in `dataFolder`'s task file marked
    // missed or failed, if any; for the start of an interactive session,
    // which needs no view for it. True when a message was shown.
    static bool reportMissedTasks(const QString &dataFolder, Dialogs &dialogs);
    // Positions in model(), the file's order (the list shows them sorted).
    int selectedRow() const; // -1 when none
    void selectRow(int position);

    // Seams for tests: how the New Task dialog is run (default: exec()) and
    // where the proposed date and time come from (default: now).
    void setNewTaskDialogRunner(std::function<int(NewTaskDialog &)> runner);
    void setClock(std::function<QDateTime()> clock);

public slots:
    // Reads the task file into the list; a file that cannot be read is
    // reported and the list keeps its rows. The main window calls this each
    // time it opens the scheduler view, before showing it.
    void loadTasks();
    // "&Delete Task": removes the selected task from the file as it now is.
    void deleteTask();
    // "&New Task": runs the dialog, adds its task (if any) to the file as it
    // now is, and starts the agent, also when the dialog was cancelled.
    void newTask();
    // "&New Task" with the dialog proposing `address` (a station found by
    // the search).
    void newTaskFor(const QString &address);
    // "&Edit Task" or a double-click: the same dialog for the selected task,
    // which is replaced by the changed one (its missed/failed mark cleared).
    void editTask();

private:
    // The file is read again first, so tasks that the agent has started or
    // dropped meanwhile are not written back.
    // False (and the reason shown) when the file could not be read.
    bool changeFile(const std::function<void(ListRows &)> &change);
    void startAgent();

    RecordingControl &m_control;
    Dialogs &m_dialogs;
    ShellServices &m_shell;
    QString m_programFolder;
    QString m_dataFolder;
    ListModel m_model;
    NewTaskLimits m_limits;
    QSortFilterProxyModel *m_sorted;
    QTreeView *m_list;
    std::function<int(NewTaskDialog &)> m_runDialog;
    std::function<QDateTime()> m_clock;
};

} // namespace plovet
