/*
 * The scheduler tab keeps a ListModel holding the rows of the task file in file order and shows
 * them through TaskDisplayModel, which formats the start, repetition and status columns and sorts
 * by the parsed start. Positions passed between the selection and the model are always source
 * rows, mapped through that proxy. Every change goes through changeFile, which rereads the file,
 * applies a small edit to the fresh rows and puts the result back into the model. New and edited
 * tasks come from NewTaskDialog, run by the replaceable m_runDialog, and a successful write of
 * either starts the scheduler agent.
 */
#include "scheduledtasksview.h"

#include "dialogs.h"
#include "programfolder.h"
#include "shellservices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace plovet {

namespace {

// Shows the stored next start in the user's locale and sorts by it; tasks
// whose start cannot be read come last.
class TaskDisplayModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Only DisplayRole text is rewritten: column 3 shows the parsed start in the short locale
    // form, columns 4 and 5 go through the display helpers, and a start that cannot be parsed is
    // shown exactly as stored.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QSortFilterProxyModel::data(index, role);
        if (role != Qt::DisplayRole)
            return value;
        if (index.column() == 3) {
            if (const auto moment = parseTaskDateTime(value.toString()))
                return QLocale().toString(*moment, QLocale::ShortFormat);
        } else if (index.column() == 4) {
            return repeatDisplayText(value.toString());
        } else if (index.column() == 5) {
            return statusDisplayText(value.toString());
        }
        return value;
    }

protected:
    // The start column is compared as parsed moments, not as text, so an older locale form such as
    // "15/12/2026 08:00" sorts by time, not by its characters. A readable start sorts before an
    // unreadable one; two unreadable starts are neither less nor greater than each other.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        if (left.column() != 3)
            return QSortFilterProxyModel::lessThan(left, right);
        // The source's raw text is read here because data() above has already turned column 3 into
        // locale text that parseTaskDateTime might not read back.
        const auto a = parseTaskDateTime(sourceModel()->data(left).toString());
        const auto b = parseTaskDateTime(sourceModel()->data(right).toString());
        if (a && b)
            return *a < *b;
        return a.has_value() && !b.has_value();
    }
};

} // namespace

// The defaults run the dialog modally and take the present moment; the setters below can swap
// both.
ScheduledTasksView::ScheduledTasksView(RecordingControl &control, Dialogs &dialogs,
                                       ShellServices &shell, const QString &programFolder,
                                       const QString &dataFolder, QWidget *parent)
    : QWidget(parent),
      m_control(control),
      m_dialogs(dialogs),
      m_shell(shell),
      m_programFolder(programFolder),
      m_dataFolder(dataFolder),
      m_model(scheduledTaskHeaders()),
      m_runDialog([](NewTaskDialog &dialog) { return dialog.exec(); }),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    auto *description = new QLabel(tr("View, create, or modify your scheduled tasks below..."), this);
    description->setObjectName(QStringLiteral("SchedulerDescriptionLabel"));

    m_list = makeReportList(m_model, QStringLiteral("ScheduledTasksList"), this);
    m_list->setAccessibleName(tr("Scheduled tasks"));
    m_sorted = new TaskDisplayModel(this);
    m_sorted->setSourceModel(&m_model);
    // Dynamic sorting keeps the order by start when changeFile replaces the model's rows.
    m_sorted->setDynamicSortFilter(true);
    m_sorted->sort(3, Qt::AscendingOrder);
    m_list->setModel(m_sorted);
    m_list->setSortingEnabled(true);
    // Sorting the view as well sets its header to column 3, so enabling header sorting does not
    // switch to another column.
    m_list->sortByColumn(3, Qt::AscendingOrder);
    connect(m_list, &QTreeView::doubleClicked, this, &ScheduledTasksView::editTask);
    // Room for each caption and the start of an address and a path; the
    // columns stay resizable.
    const QFontMetrics metrics(m_list->font());
    // Widths come from sample strings measured in the list's font, so they grow with the font
    // size.
    m_list->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("http://radio.exam")));
    m_list->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("/home/me/Music/r")));
    m_list->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Options  ")));
    // The status is mostly empty: it takes what it shows, and the address
    // the room that is left.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column ScheduledTaskColumns - 1 is the status, column 5.
    m_list->header()->setSectionResizeMode(ScheduledTaskColumns - 1, QHeaderView::ResizeToContents);

    auto *deleteButton = new QPushButton(tr("&Delete Task"), this);
    deleteButton->setObjectName(QStringLiteral("DeleteTaskButton"));
    connect(deleteButton, &QPushButton::clicked, this, &ScheduledTasksView::deleteTask);
    auto *editButton = new QPushButton(tr("&Edit Task"), this);
    editButton->setObjectName(QStringLiteral("EditTaskButton"));
    connect(editButton, &QPushButton::clicked, this, &ScheduledTasksView::editTask);
    auto *newButton = new QPushButton(tr("&New Task"), this);
    newButton->setObjectName(QStringLiteral("NewTaskButton"));
    connect(newButton, &QPushButton::clicked, this, &ScheduledTasksView::newTask);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(deleteButton);
    buttons->addWidget(editButton);
    buttons->addWidget(newButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

QString ScheduledTasksView::tasksFilePath() const
{
    return joinPath(m_dataFolder, QLatin1String(ScheduledTasksFileName));
}

int ScheduledTasksView::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Selected indexes belong to the proxy, so they are mapped back: the task shown first may be
    // row 2 of the file. Only the first selected row counts.
    return rows.isEmpty() ? -1 : m_sorted->mapToSource(rows.first()).row();
}

void ScheduledTasksView::selectRow(int position)
{
    // The reverse of selectedRow: a file position is mapped to where the sorted list shows it.
    m_list->selectionModel()->setCurrentIndex(
        m_sorted->mapFromSource(m_model.index(position, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ScheduledTasksView::setNewTaskDialogRunner(std::function<int(NewTaskDialog &)> runner)
{
    m_runDialog = std::move(runner);
}

void ScheduledTasksView::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

void ScheduledTasksView::loadTasks()
{
    loadListFileOrWarn(m_model, tasksFilePath(), m_dialogs);
}

bool ScheduledTasksView::changeFile(const std::function<void(ListRows &)> &change)
{
    // A file that cannot be read is never replaced: it may hold tasks that
    // this list does not.
    QString problem;
    // The model takes whatever changeTaskFile returns; when the file cannot be read that is the
    // unchanged current rows, so the list keeps its rows.
    m_model.setRows(changeTaskFile(tasksFilePath(), m_model.rows(), change, nullptr, &problem));
    if (problem.isEmpty())
        return true;
    m_dialogs.message(tr("Unable to save your scheduled tasks.\n\nThe task list %1\n\nNothing was "
                         "changed.")
                          .arg(problem),
                      MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

void ScheduledTasksView::startAgent()
{
    // No arguments are passed, and the agent starts in the program folder.
    m_shell.startProgram(joinPath(m_programFolder, QLatin1String(SchedulerProgramName)), {},
                         m_programFolder);
}

void ScheduledTasksView::deleteTask()
{
    const int position = selectedRow();
    if (position < 0)
        return;
    // The row is copied before the question is asked because the task is removed by content, not
    // by position: the reread file may hold other rows in another order. Of two identical rows
    // only the first goes, and a row already gone removes nothing.
    const QStringList row = m_model.row(position);
    // A task that goes is gone for good: ask, as cancelling a changed task does.
    if (m_dialogs.message(tr("Delete the scheduled task?\n\n%1").arg(row.value(0)), MessageIcon::Question,
                          MessageButtons::YesNo, tr("Plovet"))
        != Answer::Yes)
        return;
    changeFile([&](ListRows &rows) {
        if (position >= 0)
            removeFirstRow(rows, row);
    });
}

void ScheduledTasksView::newTask()
{
    newTaskFor(QString());
}

void ScheduledTasksView::newTaskFor(const QString &address)
{
    std::optional<ScheduledTask> task;
    {
        // The dialog lives in its own scope, so it is destroyed before the file is touched. It
        // gets the clock's present moment for the time it proposes.
        NewTaskDialog dialog(m_control, m_dialogs, m_limits, m_clock(), window());
        if (!address.isEmpty())
            dialog.setStreamAddress(address);
        m_runDialog(dialog);
        // The runner's return value is not used; whether a task exists is read from task() alone.
        task = dialog.task();
    }
    // With no task the change appends nothing, but the file still goes through changeTaskFile and
    // the agent is started when that succeeds.
    if (changeFile([&](ListRows &rows) {
            if (task)
                rows.append(task->toRow());
        }))
        startAgent();
}

void ScheduledTasksView::editTask()
{
    const int position = selectedRow();
    if (position < 0)
        return;
    const QStringList old = m_model.row(position);
    // The stored row is parsed so the dialog can start from the task as it is.
    const ScheduledTask current = ScheduledTask::fromRow(old);
    std::optional<ScheduledTask> task;
    {
        NewTaskDialog dialog(m_control, m_dialogs, m_limits, m_clock(), window(), &current);
        m_runDialog(dialog);
        task = dialog.task();
    }
    // Unlike newTask, nothing is written and the agent is not started when the dialog yields no
    // task.
    if (!task)
        return;
    const bool changed = changeFile([&](ListRows &rows) {
        // An exact match of the old row is tried first. Only when it fails, and the task repeats,
        // is a row sought that matches on address, output file, options and repetition, ignoring
        // start and status; the first such row is replaced.
        qsizetype at = rows.indexOf(old);
        // The agent may have moved a repeating task on meanwhile: the same
        // task at its next time.
        for (qsizetype i = 0; at < 0 && !current.Repeat.isEmpty() && i < rows.size(); ++i) {
            const ScheduledTask other = ScheduledTask::fromRow(rows[i]);
            if (other.ServerAddress == current.ServerAddress && other.OutputFile == current.OutputFile
                && other.Options == current.Options && other.Repeat == current.Repeat)
                at = i;
        }
        if (at >= 0)
            rows[at] = task->toRow();
        else
            rows.append(task->toRow()); // a one-off task the agent has started meanwhile
    });
    if (changed)
        startAgent();
}

// The task file is read straight from dataFolder, not from a view's model. False both when it
// cannot be loaded and when no row has a status.
bool ScheduledTasksView::reportMissedTasks(const QString &dataFolder, Dialogs &dialogs)
{
    ListRows rows;
    if (!LoadListFile(rows, ScheduledTaskColumns, joinPath(dataFolder, QLatin1String(ScheduledTasksFileName))))
        return false;
    QStringList lines;
    for (const QStringList &row : rows) {
        const ScheduledTask task = ScheduledTask::fromRow(row);
        // A row with a status gives a line such as "• address → file: " followed by the status
        // with its mark in the user's language.
        if (!task.Status.isEmpty())
            lines << QStringLiteral("• ") + task.ServerAddress + QStringLiteral(" → ")
                         + task.OutputFile + QStringLiteral(": ") + statusDisplayText(task.Status);
    }
    if (lines.isEmpty())
        return false;
    dialogs.message(tr("Some scheduled recordings did not run:\n\n%1\n\nEdit or delete them in "
                       "the Scheduler.")
                        .arg(lines.join(QLatin1Char('\n'))),
                    MessageIcon::Exclamation, MessageButtons::Ok);
    return true;
}

} // namespace plovet
