#pragma once
// The window's icon in the notification area: its menu (Restore, Stop
// recording while one runs, Exit), its tooltip saying what records or how
// the last recording ended, and its balloons. It only shows; what a choice
// does is the window's (the signals).

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace plovet {

class TrayPresence : public QObject {
    Q_OBJECT
public:
    // `available`: whether the desktop has a notification area; empty: as
    // Qt finds it.
    TrayPresence(const QIcon &icon, std::function<bool()> available, QWidget *parent);

    bool isAvailable() const;
    bool isShown() const { return m_icon->isVisible(); }
    void show() { m_icon->show(); }
    void hide() { m_icon->hide(); }
    // What the tooltip says: "Plovet", then "Recording: station" and the
    // song while one runs, else how the last one ended and "<Click to
    // Restore>". Empty texts are left out.
    void showState(bool recording, const QString &station, const QString &song, const QString &notice);
    // A balloon while the icon is shown; false otherwise.
    bool showMessage(const QString &summary, const QString &body);

    QSystemTrayIcon *icon() const { return m_icon; }
    QMenu *menu() const { return m_menu; }

signals:
    void restoreRequested();
    void stopRequested();
    void exitRequested();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    std::function<bool()> m_available;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_stopRecording = nullptr;
    bool m_recording = false;
};

} // namespace plovet
