/*
 * Fills the scheduler page when it is first built: a vertical layout that holds the task view made
 * by the installed maker, or a placeholder label when there is no maker or it gives nothing. A
 * maker installed after the page is built runs at once. setTasksView() swaps in a new view and
 * deletes the one it replaces.
 */
#include "schedulerpage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace plovet {

SchedulerPage::SchedulerPage(QWidget *parent) : LazyPage(QStringLiteral("Scheduler"), parent) {}

void SchedulerPage::setTasksViewMaker(std::function<QWidget *()> make)
{
    m_makeTasksView = std::move(make);
    if (isBuilt() && m_makeTasksView)
        setTasksView(m_makeTasksView());
}

void SchedulerPage::setTasksView(QWidget *view)
{
    // A null view leaves the current view in place.
    if (!view)
        return;
    build();
    m_layout->removeWidget(m_tasksView);
    delete m_tasksView;
    m_tasksView = view;
    m_layout->addWidget(view, 1);
}

void SchedulerPage::buildContents()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 10, 12, 10);
    if (m_makeTasksView)
        m_tasksView = m_makeTasksView();
    if (!m_tasksView) {
        auto *placeholder = new QLabel(tr("View, create, or modify your scheduled tasks below..."));
        placeholder->setObjectName(QStringLiteral("SchedulerPlaceholder"));
        placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_tasksView = placeholder;
    }
    m_layout->addWidget(m_tasksView, 1);
}

} // namespace plovet
