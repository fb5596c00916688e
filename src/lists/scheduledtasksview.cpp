#include "scheduledtasksview.h"

#include "programfolder.h"
#include "shellservices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plovet {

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
    // Room for each caption and the start of an address and a path; the
    // columns stay resizable.
    const QFontMetrics metrics(m_list->font());
    m_list->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("http://radio.exam")));
    m_list->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("/home/me/Music/r")));
    m_list->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Options  ")));

    auto *deleteButton = new QPushButton(tr("&Delete Task"), this);
    deleteButton->setObjectName(QStringLiteral("DeleteTaskButton"));
    connect(deleteButton, &QPushButton::clicked, this, &ScheduledTasksView::deleteTask);
    auto *newButton = new QPushButton(tr("&New Task"), this);
    newButton->setObjectName(QStringLiteral("NewTaskButton"));
    connect(newButton, &QPushButton::clicked, this, &ScheduledTasksView::newTask);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(deleteButton);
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
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ScheduledTasksView::selectRow(int position)
{
    m_list->selectionModel()->setCurrentIndex(
        m_model.index(position, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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

void ScheduledTasksView::changeFile(const std::function<void(ListRows &)> &change)
{
    m_model.setRows(changeTaskFile(tasksFilePath(), m_model.rows(), change));
}

void ScheduledTasksView::deleteTask()
{
    const int position = selectedRow();
    const QStringList row = m_model.row(position);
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
        NewTaskDialog dialog(m_control, m_dialogs, m_limits, m_clock(), window());
        if (!address.isEmpty())
            dialog.setStreamAddress(address);
        m_runDialog(dialog);
        task = dialog.task();
    }
    changeFile([&](ListRows &rows) {
        if (task)
            rows.append(task->toRow());
    });
    m_shell.startProgram(joinPath(m_programFolder, QLatin1String(SchedulerProgramName)), {},
                         m_programFolder);
}

} // namespace plovet
