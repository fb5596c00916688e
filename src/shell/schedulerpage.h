#pragma once
// The scheduler view: the list of scheduled tasks, made when the view is
// first shown (LazyPage). The list comes from the lists part through a
// maker; until one is given the view shows a line of text.

#include "lazypage.h"

#include <functional>

class QVBoxLayout;

namespace plovet {

class SchedulerPage : public LazyPage {
    Q_OBJECT
public:
    explicit SchedulerPage(QWidget *parent);

    // Makes the task list when the page is made (at once when it is there
    // already); the page takes ownership of what it returns.
    void setTasksViewMaker(std::function<QWidget *()> make);
    // Puts `view` into the page now, in place of what was there.
    void setTasksView(QWidget *view);

protected:
    void buildContents() override;

private:
    std::function<QWidget *()> m_makeTasksView;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_tasksView = nullptr; // the line of text until a list is put there
};

} // namespace plovet
