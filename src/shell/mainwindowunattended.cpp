// The main window's part in recordings that run while nobody watches: the
// log, the status line and desktop notifications that tell how a recording
// went, the end of a run the command line asked for, the free-space check
// before a start and the settings this process changed.

#include "mainwindow.h"

#include "desktopnotifications.h"
#include "diskspace.h"
#include "eventlog.h"
#include "number.h"
#include "shellservices.h"
#include "recordingjournal.h"
#include "traypresence.h"

#include <QFileInfo>
#include <QLabel>
#include <cmath>
#include <utility>
#include <QSystemTrayIcon>
#include <QTimer>

namespace plovet {

void MainWindow::logEvent(const QString &event, const QString &details)
{
    m_journal->log(event, details);
}

void MainWindow::recordingStarted()
{
    m_recordingActive = true;
    m_recordingStartMs = now();
    m_journal->started(m_recorder.streamAddress(), m_recorder.currentFilePath(), isUnattended());
    updateRecordingCaption();
    emit streamRecordingStarted(m_recorder.streamAddress());
}

void MainWindow::recordingEnded(const QString &reported)
{
    const bool unattended = isUnattended();
    // The time ran out while a first connection was being tried again:
    // nothing was recorded, which is no finished recording.
    const QString failure = reported.isEmpty() && m_session.gaveUpConnecting() ? m_session.gaveUpText() : reported;
    if (!failure.isEmpty() && runsScheduledRecording() && m_request && !m_failureKept
        && m_hooks.keepScheduledRun) {
        // The task stays in the list, marked, so that it is seen and can be
        // run again.
        m_failureKept = true;
        m_hooks.keepScheduledRun(*m_request, m_launchedAt, QStringLiteral("failed: ") + OneLine(failure));
    }
    RecordingEnding ending;
    const bool atLimit = std::exchange(m_endingAtLimit, false);
    ending.kind = !failure.isEmpty() ? RecordingEnding::Kind::Failed
                  : atLimit          ? RecordingEnding::Kind::Finished
                                     : RecordingEnding::Kind::Stopped;
    if (const QString station = m_form.stationName().trimmed(); station != QLatin1String("[Unknown]"))
        ending.station = station;
    ending.reason = OneLine(failure);
    const bool hadStarted = std::exchange(m_recordingActive, false);
    if (hadStarted) {
        ending.file = m_recorder.currentFilePath();
        ending.bytes = m_recorder.totalAudioBytes();
        ending.seconds = (now() - m_recordingStartMs) / 1000;
    }
    if (hadStarted || !failure.isEmpty()) {
        tellEnding(ending, unattended);
        m_journal->ended(ending, hadStarted, failure, recordingSubject(), unattended);
    }
    if (unattended)
        endUnattendedRun();
}

void MainWindow::tellEnding(const RecordingEnding &ending, bool unattended)
{
    m_statusNotice = ending.statusText();
    m_statusText->setText(tr("Status: Idle - %1").arg(m_statusNotice));
    updateRecordingCaption();
    // An unattended recording has its own notifications.
    if (!unattended && m_shownOnce && !canBeSeen())
        m_journal->endedOutOfSight(ending);
}

void MainWindow::recordingInterrupted(const QString &why)
{
    // A recording that reached nothing, or whose minutes are over anyway,
    // is not interrupted: it ends as it would have.
    const std::optional<qint64> left = m_session.minutesLeftMs();
    const bool minutes = left.has_value();
    const qint64 leftMs = left.value_or(0);
    if (m_session.gaveUpConnecting()) {
        recordingEnded(QString()); // told as the failure it is
        return;
    }
    // Without a limit a person's closing is the recording's end.
    if ((minutes && leftMs <= 0) || (m_form.limit() != RecordingForm::Limit::Megabytes && !minutes && m_closeReason.isEmpty())) {
        recordingEnded(QString());
        return;
    }
    const bool unattended = isUnattended();
    m_recordingActive = false;
    const QString file = m_recorder.currentFilePath();
    const qint64 bytes = m_recorder.totalAudioBytes();
    const qint64 seconds = (now() - m_recordingStartMs) / 1000;
    QString told = tr("ended early after %1: %2").arg(DesktopNotifications::durationText(seconds), why);
    // Interrupted by the session's end within its minutes: the task runs
    // again at the next start of the scheduler for the minutes left, into a
    // dated file beside this one.
    const bool resumes = runsScheduledRecording() && minutes && !m_closeReason.isEmpty() && m_request
                         && m_hooks.keepScheduledRun;
    if (resumes) {
        // A new one-off run from now for what is left of the minutes (to the
        // hundredth of a minute, rounded up).
        RecordingRequest rest = *m_request;
        rest.minutes = QString::number(std::ceil(leftMs / 600.0) / 100.0, 'f', 2);
        m_hooks.keepScheduledRun(rest, QDateTime::currentDateTime(), QString());
        told += tr("; it resumes for the %1 min left when the scheduler next starts").arg(rest.minutes);
    }
    m_journal->interrupted(file, bytes, seconds, told, recordingSubject(), unattended);
    if (unattended)
        endUnattendedRun();
}

void MainWindow::endUnattendedRun()
{
    // From now on the window is the user's again, with its questions.
    m_recordingDialogs.setUnattended(false);
    m_session.setUnattended(false);
    m_session.setRetryFirstConnection(false);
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

QString MainWindow::recordingSubject() const
{
    const QString file = m_request && m_request->outputFile ? *m_request->outputFile : m_recorder.currentFilePath();
    const QString address = m_request && m_request->address ? *m_request->address : m_recorder.streamAddress();
    const QString what = address + QStringLiteral(" \u2192 ") + file;
    return runsScheduledRecording() ? tr("Scheduled recording %1").arg(what) : what;
}

void MainWindow::onWaitingToConnect(int attempt, const QString &failure, int pauseMs)
{
    m_statusText->setText(tr("Status: Waiting to connect again (attempt %1)\u2026").arg(attempt));
    m_journal->waitingToConnect(attempt, m_recorder.streamAddress(), failure, pauseMs, recordingSubject());
}

void MainWindow::reportUnattendedMessage(const QString &text, MessageIcon icon)
{
    Q_UNUSED(icon);
    m_statusNotice = OneLine(text);
    m_statusText->setText(tr("Status: %1").arg(m_statusNotice));
    logEvent(QStringLiteral("message"), m_statusNotice);
}

void MainWindow::reportReconnecting(int attempt)
{
    m_statusText->setText(tr("Reconnecting (attempt %1)\u2026").arg(attempt));
    m_journal->reconnecting(attempt, m_recorder.streamAddress(), recordingSubject(), isUnattended());
}

bool MainWindow::showTrayMessage(const QString &summary, const QString &body)
{
    return m_tray->showMessage(summary, body);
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
        m_dialogs.message(tr("%1 is not a regular file: Plovet neither writes its log there nor opens it.")
                              .arg(path),
                          MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    // Before anything was logged there is no file yet; an empty one opens.
    m_env.log->ensureExists();
    openOrTell(path, tr("Unable to open the log %1!\n\nThe desktop has no program for text files.").arg(path));
}

} // namespace plovet
