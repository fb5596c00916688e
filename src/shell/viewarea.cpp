#include "viewarea.h"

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
