#include "viewarea.h"

#include <QGridLayout>
#include <QLayout>

#include <QScreen>
#include <QScrollBar>
#include <QWindow>

namespace plovet {

ViewArea::ViewArea(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ViewScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Not a stop of its own for the keyboard: moving the focus between the
    // views' controls scrolls the one reached into sight.
    setFocusPolicy(Qt::NoFocus);
    auto *views = new QWidget;
    views->setObjectName(QStringLiteral("ViewArea"));
    (new QGridLayout(views))->setContentsMargins(0, 0, 0, 0);
    setWidget(views);
}

void ViewArea::setRoom(QSize needed, QSize shortfall)
{
    views()->setMinimumSize(needed);
    // A scrolled place still shows a useful part of a view.
    const QSize least(160, 120);
    QSize shown = (needed - shortfall).expandedTo(least).boundedTo(needed);
    // Scrolling up and down, the bar takes its width beside the views
    // rather than hiding their right edge behind a second bar.
    if (shown.height() < needed.height())
        shown.rwidth() += verticalScrollBar()->sizeHint().width();
    setMinimumSize(shown);
    updateGeometry();
}

void ViewArea::addView(const QString &mode, QWidget *view)
{
    static_cast<QGridLayout *>(views()->layout())->addWidget(view, 0, 0);
    m_views.append({mode, view});
}

void ViewArea::showView(const QString &mode)
{
    for (const auto &[name, view] : std::as_const(m_views))
        view->hide();
    for (const auto &[name, view] : std::as_const(m_views)) {
        if (name == mode)
            view->show();
    }
}

QString ViewArea::currentView() const
{
    for (const auto &[name, view] : m_views) {
        if (!view->isHidden())
            return name;
    }
    return QString();
}

QList<QWidget *> ViewArea::allViews() const
{
    QList<QWidget *> list;
    for (const auto &[name, view] : m_views)
        list.append(view);
    return list;
}

void ViewArea::fitWindow(QWidget &window, const QList<QWidget *> &views)
{
    // The views share one place; it is at least as large as the largest of
    // them, and the window may be made larger (the lists use the room).
    QSize area;
    for (QWidget *view : views)
        area = area.expandedTo(view->sizeHint());
    area = area.expandedTo(QSize(540, 300));
    const auto leastWindowFor = [&](QSize shortfall) {
        setRoom(area, shortfall);
        for (QWidget *w = parentWidget(); w; w = w == &window ? nullptr : w->parentWidget()) {
            if (QLayout *l = w->layout()) {
                l->invalidate();
                l->activate();
            }
        }
        return window.sizeHint().expandedTo(window.minimumSizeHint());
    };
    QSize least = leastWindowFor(QSize(0, 0));
    // A window larger than the screen could neither shrink to fit nor show
    // its title bar: the views scroll by what the screen lacks.
    const QSize room = RoomOnScreen(&window);
    if (room.isValid() && (least.width() > room.width() || least.height() > room.height())) {
        QSize shortfall = (least - room).expandedTo(QSize(0, 0));
        least = leastWindowFor(shortfall);
        // The scroll bar that comes with scrolling takes room of its own.
        shortfall += (least - room).expandedTo(QSize(0, 0));
        least = leastWindowFor(shortfall);
    }
    window.setMinimumSize(least);
    QSize wanted = window.isVisible() ? window.size().expandedTo(least) : least;
    if (room.isValid())
        wanted = wanted.boundedTo(room.expandedTo(least));
    window.resize(wanted);
}

QSize RoomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize();
    QSize frame;
    if (window->isVisible() && window->frameGeometry() != window->geometry())
        frame = window->frameGeometry().size() - window->geometry().size();
    else
        // Before the window manager has framed the window: room for a
        // title bar and thin borders.
        frame = QSize(8, 32);
    return (screen->availableGeometry().size() - frame).expandedTo(QSize(1, 1));
}

} // namespace plovet
