#include "windowpresence.h"

#include "preferences.h"
#include "traypresence.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace plovet {

WindowPresence::WindowPresence(QMainWindow &window, const Preferences &preferences,
                               std::function<bool()> trayAvailable)
    : QObject(&window), m_window(window), m_preferences(preferences)
{
    m_tray = new TrayPresence(window.windowIcon(), std::move(trayAvailable), &window);
    connect(m_tray, &TrayPresence::restoreRequested, this, &WindowPresence::restoreFromTray);
}

bool WindowPresence::canBeSeen() const
{
    const QWindow *handle = m_window.windowHandle();
    return m_window.isVisible() && !m_window.isMinimized() && (!handle || handle->isExposed());
}

bool WindowPresence::trayAvailable() const
{
    return m_tray->isAvailable();
}

bool WindowPresence::isInTray() const
{
    return m_tray->isShown();
}

void WindowPresence::windowShown()
{
    m_shownOnce = true;
    if (QWindow *handle = m_window.windowHandle(); handle && handle != m_watched) {
        handle->installEventFilter(this);
        m_watched = handle;
        // Moved to a smaller screen (or one at another scale), the window
        // fits itself to that screen.
        connect(handle, &QWindow::screenChanged, this, &WindowPresence::screenChanged, Qt::QueuedConnection);
    }
    emit visibilityChanged();
}

void WindowPresence::windowHidden()
{
    emit visibilityChanged();
}

void WindowPresence::windowStateChanged()
{
    emit visibilityChanged();
    if (m_window.isMinimized() && m_preferences.minimizeToSystemTray() && trayAvailable()) {
        // Hiding from inside the state change confuses some window managers;
        // a restore that came meanwhile keeps the window.
        QTimer::singleShot(0, this, [this] {
            if (m_window.isMinimized() && m_window.isVisible())
                hideToTray();
        });
    }
}

bool WindowPresence::eventFilter(QObject *watched, QEvent *event)
{
    // After the window has taken the new exposure in.
    if (watched == m_watched && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(this, &WindowPresence::visibilityChanged, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void WindowPresence::hideToTray()
{
    if (m_preferences.minimizeToSystemTray())
        putInTray();
}

void WindowPresence::putInTray()
{
    // Without a notification area the window stays on the task bar: hiding
    // it would leave no way back.
    if (!trayAvailable())
        return;
    if (!isInTray())
        m_maximizedBeforeTray = m_window.windowState().testFlag(Qt::WindowMaximized);
    m_tray->show();
    m_window.hide();
}

void WindowPresence::restoreFromTray()
{
    // The tray is left first: the state changes of showing must not read as
    // a minimising into the tray again.
    m_tray->hide();
    const Qt::WindowStates state = m_window.windowState();
    const bool maximized = std::exchange(m_maximizedBeforeTray, false) || state.testFlag(Qt::WindowMaximized);
    m_window.setWindowState((state & ~Qt::WindowMinimized) | (maximized ? Qt::WindowMaximized : Qt::WindowNoState));
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

} // namespace plovet
