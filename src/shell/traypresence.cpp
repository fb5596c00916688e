/*
 * Wraps the system tray icon and its menu: Restore, Stop recording, one entry per running
 * recording, and Exit, each turned into a signal for the window. showState() is where the window
 * reports what records. It rewrites the tooltip, shows and renames the Stop entry, and rebuilds
 * the recording entries above the separator only when the list changed. Clicks on the icon ask for
 * the window to be restored.
 */
#include "traypresence.h"

#include "plaintooltip.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace plovet {

TrayPresence::TrayPresence(const QIcon &icon, std::function<bool()> available, QWidget *parent)
    : QObject(parent), m_available(std::move(available))
{
    m_icon = new QSystemTrayIcon(icon, this);
    m_icon->setObjectName(QStringLiteral("TrayIcon"));
    // A menu is a widget, so it takes the parent widget rather than this object.
    m_menu = new QMenu(parent);
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    QAction *restore = m_menu->addAction(tr("&Restore"), this, &TrayPresence::restoreRequested);
    restore->setObjectName(QStringLiteral("mnuTrayRestore"));
    m_stopRecording = m_menu->addAction(tr("&Stop recording"), this, &TrayPresence::stopRequested);
    m_stopRecording->setObjectName(QStringLiteral("mnuTrayStopRecording"));
    // Kept so the per-recording entries can be inserted above it, between Stop recording and Exit.
    m_runningSeparator = m_menu->addSeparator();
    QAction *exit = m_menu->addAction(tr("E&xit"), this, &TrayPresence::exitRequested);
    exit->setObjectName(QStringLiteral("mnuTrayExit"));
    m_icon->setContextMenu(m_menu);
    // Offered only while there is something to stop.
    m_stopRecording->setVisible(false);
    // Re-checked on each opening against the last list showState() was given.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { m_stopRecording->setVisible(!m_running.isEmpty()); });
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayPresence::onActivated);
}

bool TrayPresence::isAvailable() const
{
    // An injected check wins; without one Qt's own tray test decides.
    return m_available ? m_available() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayPresence::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // StatusNotifierItem trays report every click as Trigger and never a
    // double click; the menu (Context) opens by itself.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick
        || reason == QSystemTrayIcon::MiddleClick)
        emit restoreRequested();
}

void TrayPresence::showState(const QList<Line> &running, const QString &notice)
{
    QString tip = QStringLiteral("Plovet");
    for (const Line &line : running) {
        tip += QStringLiteral("\n") + tr("Recording");
        if (!line.station.isEmpty())
            tip += QStringLiteral(": ") + line.station;
        if (!line.song.isEmpty())
            tip += QStringLiteral("\n") + line.song;
    }
    if (running.isEmpty()) {
        if (!notice.isEmpty())
            tip += QStringLiteral("\n") + notice;
        // The restore hint and notice appear only when nothing records; otherwise the tip lists
        // each recording's station and song.
        tip += QStringLiteral("\n") + tr("<Click to Restore>");
    }
    tip = PlainToolTip(tip);
    if (m_icon->toolTip() != tip)
        m_icon->setToolTip(tip);
    m_stopRecording->setVisible(!running.isEmpty());
    // Two or more recordings make the entry stop all of them.
    m_stopRecording->setText(running.size() > 1 ? tr("&Stop all recordings") : tr("&Stop recording"));
    // The tooltip and Stop entry are refreshed on every call, but an unchanged list keeps its
    // existing entries.
    if (running == m_running)
        return;
    m_running = running;
    // One entry a recording, above Exit: it shows that recording. Menu
    // texts take "&" for a mnemonic; a server's "&" stays a character.
    qDeleteAll(m_runningEntries);
    m_runningEntries.clear();
    for (int i = 0; i < running.size(); ++i) {
        const Line &line = running.at(i);
        QString text = line.station.isEmpty() ? tr("Recording") : line.station;
        if (!line.song.isEmpty())
            text += QStringLiteral(" \u2014 ") + line.song;
        // A station named "A&B" becomes "A&&B" and shows as A&B with no mnemonic.
        auto *entry = new QAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")), m_menu);
        entry->setObjectName(QStringLiteral("mnuTrayRecording%1").arg(i + 1));
        // The index is fixed when the entry is made; entries are rebuilt whenever the list
        // changes, so it follows the current list's order.
        connect(entry, &QAction::triggered, this, [this, i] { emit showRequested(i); });
        m_menu->insertAction(m_runningSeparator, entry);
        m_runningEntries.append(entry);
    }
}

bool TrayPresence::showMessage(const QString &summary, const QString &body)
{
    // Nothing is shown while the icon is hidden, and the caller learns so from false.
    if (!m_icon->isVisible())
        return false;
    m_icon->showMessage(summary, body, m_icon->icon());
    return true;
}

} // namespace plovet
