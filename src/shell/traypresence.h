#pragma once
// The window's icon in the notification area: its menu (Restore, Stop
// recording while one runs, an entry for each recording, Exit), its tooltip saying what records or how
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
    // A recording that runs: its station and song (either may be empty).
    struct Line {
        QString station;
        QString song;
        bool operator==(const Line &other) const { return station == other.station && song == other.song; }
    };
    // What the tooltip and the menu say: "Plovet", then "Recording:
    // station" and the song of each recording that runs, else how the last
    // one ended and "<Click to Restore>". Empty texts are left out.
    void showState(const QList<Line> &running, const QString &notice);
    // A balloon while the icon is shown; false otherwise.
    bool showMessage(const QString &summary, const QString &body);

    QSystemTrayIcon *icon() const { return m_icon; }
    QMenu *menu() const { return m_menu; }

signals:
    void restoreRequested();
    void stopRequested();
    // The running recording at `index` (in the order showState() gave).
    void showRequested(int index);
    void exitRequested();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    std::function<bool()> m_available;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_stopRecording = nullptr;
    QAction *m_runningSeparator = nullptr;
    QList<Line> m_running;
    QList<QAction *> m_runningEntries;
};

} // namespace plovet
