// The main window's part in recordings that run while nobody watches: the
// log, the status line and desktop notifications that tell how a recording
// went, the end of a run the command line asked for, the free-space check
// before a start and the settings this process changed.

#include "mainwindow.h"

#include "desktopnotifications.h"
#include "diskspace.h"
#include "eventlog.h"
#include "shellservices.h"

#include <QFileInfo>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>

namespace plovet {

void MainWindow::logEvent(const QString &event, const QString &details)
{
    if (m_env.log)
        m_env.log->write(event, details);
}

void MainWindow::recordingStarted()
{
    m_recordingActive = true;
    m_recordingStartMs = now();
    const QString file = m_recorder.currentFilePath();
    logEvent(QStringLiteral("start"), QStringLiteral("%1 into %2").arg(m_recorder.streamAddress(), file));
    if (isUnattended() && m_env.notifications)
        m_env.notifications->recordingStarted(m_recorder.streamAddress(), file);
    emit streamRecordingStarted(m_recorder.streamAddress());
}

void MainWindow::recordingEnded(const QString &failure)
{
    const bool unattended = isUnattended();
    DesktopNotifications *notifications = unattended ? m_env.notifications : nullptr;
    if (m_recordingActive) {
        m_recordingActive = false;
        const QString file = m_recorder.currentFilePath();
        const qint64 bytes = m_recorder.totalAudioBytes();
        const qint64 seconds = (now() - m_recordingStartMs) / 1000;
        const QString figures = QStringLiteral("%1, %2 bytes of audio in %3 s").arg(file).arg(bytes).arg(seconds);
        if (failure.isEmpty()) {
            logEvent(QStringLiteral("stop"), figures);
            if (notifications)
                notifications->recordingFinished(file, bytes, seconds);
        } else {
            logEvent(QStringLiteral("failure"), OneLine(failure) + QStringLiteral(" (") + figures + QLatin1Char(')'));
            if (notifications)
                notifications->recordingFailed(OneLine(failure));
        }
    } else if (!failure.isEmpty()) {
        logEvent(QStringLiteral("failure"), OneLine(failure));
        if (notifications)
            notifications->recordingFailed(OneLine(failure));
    }
    if (unattended)
        endUnattendedRun();
}

void MainWindow::endUnattendedRun()
{
    // From now on the window is the user's again, with its questions.
    m_recordingDialogs.setUnattended(false);
    if (!m_startedByScheduler)
        return;
    // A recorder the scheduler started ends with its recording, once the
    // notifications are out (they go over the bus asynchronously).
    DesktopNotifications *notifications = m_env.notifications;
    if (notifications && notifications->hasPending()) {
        connect(notifications, &DesktopNotifications::allDelivered, this, &MainWindow::closingSequence,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QTimer::singleShot(5000, this, &MainWindow::closingSequence);
        return;
    }
    QTimer::singleShot(0, this, &MainWindow::closingSequence);
}

void MainWindow::reportUnattendedMessage(const QString &text, MessageIcon icon)
{
    Q_UNUSED(icon);
    m_statusNotice = OneLine(text);
    m_statusText->setText(QStringLiteral("Status: ") + m_statusNotice);
    logEvent(QStringLiteral("message"), m_statusNotice);
}

void MainWindow::reportReconnecting(int attempt)
{
    m_statusText->setText(QStringLiteral("Reconnecting (attempt %1)\u2026").arg(attempt));
    logEvent(QStringLiteral("reconnect"),
             QStringLiteral("attempt %1 to %2").arg(attempt).arg(m_recorder.streamAddress()));
    if (isUnattended() && m_env.notifications)
        m_env.notifications->reconnecting(attempt, m_recorder.streamAddress());
}

bool MainWindow::showTrayMessage(const QString &summary, const QString &body)
{
    if (!m_tray || !m_tray->isVisible())
        return false;
    m_tray->showMessage(summary, body, windowIcon());
    return true;
}

QString MainWindow::startLocationProblem() const
{
    const qint64 minimum = MinimumFreeBytes();
    const QString output = m_form.outputPath() == Recorder::automaticallyGenerated() ? m_recorder.bufferFilePath()
                                                                                      : m_form.outputPath();
    QString reason = LowDiskSpaceReason(output, minimum);
    if (reason.isEmpty() && m_preferences.makeANewFileForEachSong())
        reason = LowDiskSpaceReason(m_preferences.locationForOutputFiles(), minimum);
    return reason;
}

SettingValues MainWindow::settingValues() const
{
    return StreamSettingValues(m_form, m_preferences.rememberLastUsedStreamAddress())
           + PreferenceValues(m_preferences) + WebAddressValues(m_webAddresses);
}

void MainWindow::mnuHelpShowLog_Click()
{
    if (!m_env.log)
        return;
    // A link or a pipe in the log's place is not the log: it is neither
    // written (EventLog refuses it) nor handed to another program.
    const QString path = m_env.log->path();
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        m_dialogs.message(QStringLiteral("%1 is not a regular file: Plovet neither writes its log there nor opens it.")
                              .arg(path),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Before anything was logged there is no file yet; an empty one opens.
    m_env.log->ensureExists();
    m_shell.openWithDefaultHandler(path);
}

} // namespace plovet
