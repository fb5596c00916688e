#pragma once
// Where the main window is for a person: shown, minimised, hidden, covered
// or in the notification area. It watches the window's exposure (the
// desktop tells through it when the window is unmapped without the program
// hiding it: another virtual desktop, a window manager's own minimising),
// keeps the tray icon (TrayPresence), minimises into it when the preference
// says so and brings the window back from it.

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QMainWindow;
class QWindow;

namespace plovet {

class Preferences;
class TrayPresence;

class WindowPresence : public QObject {
    Q_OBJECT
public:
    // `trayAvailable`: whether the desktop has a notification area; empty:
    // as Qt finds it.
    WindowPresence(QMainWindow &window, const Preferences &preferences, std::function<bool()> trayAvailable);

    TrayPresence &tray() const { return *m_tray; }
    // Shown, not minimised and exposed.
    bool canBeSeen() const;
    // Out of a person's sight, after it was shown once (before, a window
    // is not yet hidden: it has not been seen).
    bool isOutOfSight() const { return m_shownOnce && !canBeSeen(); }
    bool trayAvailable() const;
    bool isInTray() const;
    // Into the notification area when the preference says so.
    void hideToTray();
    // Into the notification area whatever the preference says (closing the
    // window, keeping the recordings); nothing without one.
    void putInTray();
    void restoreFromTray();

    // The window's own events, given by the window after it handled them.
    void windowShown();
    void windowHidden();
    void windowStateChanged();

signals:
    // The window may have come into sight or gone out of it.
    void visibilityChanged();
    // The window was put on another screen than it last fitted itself to.
    void screenChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMainWindow &m_window;
    const Preferences &m_preferences;
    TrayPresence *m_tray = nullptr;
    QPointer<QWindow> m_watched; // whose exposure is followed
    bool m_shownOnce = false;
    bool m_maximizedBeforeTray = false;
};

} // namespace plovet
