#include "windowrecording.h"

#include "desktopnotifications.h"
#include "recordingjournal.h"

#include <QDir>
#include <cmath>
#include <utility>

namespace plovet {

namespace {

// A server text worth showing: not the "[Unknown]" of a new recording.
QString known(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("[Unknown]") ? QString() : t;
}

} // namespace

WindowRecording::WindowRecording(const QString &bufferFolder, Dialogs &dialogs, RecordingJournal &journal,
                                 QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_session(bufferFolder, m_dialogs), m_journal(journal)
{
    QDir().mkpath(bufferFolder);
    Recorder &recorder = m_session.recorder();
    m_dialogs.setReport([this](const QString &text, MessageIcon) {
        m_notice = OneLine(text);
        m_journal.log(QStringLiteral("message"), m_notice);
        emit statusLine(tr("Status: %1").arg(m_notice));
    });
    connect(&m_session, &RecordingSession::ended, this, &WindowRecording::onSessionEnded);
    connect(&m_session, &RecordingSession::starting, this, [this] {
        m_notice.clear();
        m_station.clear();
        m_reconnectAttempt = 0;
    });
    connect(&m_session, &RecordingSession::existingFileKept, this, [this](const QString &wanted, const QString &used) {
        m_journal.log(QStringLiteral("message"), QStringLiteral("%1 exists and is kept; recording into %2").arg(wanted, used));
    });
    connect(&m_session, &RecordingSession::waitingToConnect, this, [this](int attempt, const QString &failure, int pauseMs) {
        emit statusLine(tr("Status: Waiting to connect again (attempt %1)\u2026").arg(attempt));
        m_journal.waitingToConnect(attempt, this->recorder().streamAddress(), failure, pauseMs, subject());
        emit changed();
    });
    connect(&recorder, &Recorder::reconnecting, this, [this](int attempt) {
        m_reconnectAttempt = attempt;
        emit statusLine(tr("Reconnecting (attempt %1)\u2026").arg(attempt));
        m_journal.reconnecting(attempt, this->recorder().streamAddress(), subject(), isUnattended());
        emit changed();
    });
    connect(&recorder, &Recorder::stationChanged, this, [this] {
        m_station = known(this->recorder().station().name);
        emit changed();
    });
    connect(&recorder, &Recorder::titleChanged, this, &WindowRecording::changed);
    // What the recording goes on through (a station without its metadata, a
    // removed song file) is kept in the log.
    connect(&recorder, &Recorder::warning, this,
            [this](const QString &text) { m_journal.log(QStringLiteral("warning"), text); });
}

WindowRecording::~WindowRecording() = default;

void WindowRecording::setOrigin(const Origin &origin)
{
    m_origin = origin;
    m_failureKept = false;
    m_dialogs.setUnattended(origin.unattended);
}

bool WindowRecording::start(const RecordingRequest &request, const RecorderSettings &settings)
{
    m_session.setSettings(settings);
    m_session.setUnattended(isUnattended());
    m_session.setRetryFirstConnection(isUnattended() && m_origin.scheduled);
    if (!m_session.start(request) || !m_session.isRunning())
        return false;
    m_active = true;
    m_closing = false;
    m_startMs = m_session.now();
    m_journal.started(recorder().streamAddress(), recorder().currentFilePath(), isUnattended());
    emit changed();
    return true;
}

void WindowRecording::stop()
{
    // An active recording tells its end through the session; otherwise the
    // end of an unattended start that never ran is told here.
    const bool active = m_session.isActive();
    m_session.stop();
    if (!active)
        tellEnd(RecordingSession::End(), QString());
}

void WindowRecording::tellStartFailure()
{
    // A failure the recorder reports is on its way and tells its own reason
    // first; otherwise the last message does.
    QMetaObject::invokeMethod(this, [this] {
        if (isUnattended() && !m_active)
            tellEnd(RecordingSession::End(), m_notice.isEmpty() ? tr("Plovet did not start the recording.") : m_notice);
    }, Qt::QueuedConnection);
}

void WindowRecording::onSessionEnded(const RecordingSession::End &end)
{
    if (!end.reason) {
        // Asked to stop, or its minutes are over.
        tellEnd(end, end.message);
        return;
    }
    // The recorder ended it: told after the event loop, so that nothing
    // acts in the middle of the byte path.
    QMetaObject::invokeMethod(this, [this, end] {
        if (m_closing)
            return;
        tellEnd(end, end.reason == Recorder::StopReason::LimitReached ? QString() : end.message);
    }, Qt::QueuedConnection);
}

void WindowRecording::tellEnd(const RecordingSession::End &end, const QString &reported)
{
    // The time ran out while a first connection was being tried again:
    // nothing was recorded, which is no finished recording.
    const QString failure = reported.isEmpty() && m_session.gaveUpConnecting() ? m_session.gaveUpText() : reported;
    if (!failure.isEmpty() && m_origin.scheduled && m_origin.commandLine && !m_failureKept && m_keepScheduledRun) {
        // The task stays in the list, marked, so that it is seen and can be
        // run again.
        m_failureKept = true;
        m_keepScheduledRun(*m_origin.commandLine, m_origin.launchedAt, QStringLiteral("failed: ") + OneLine(failure));
    }
    const bool atLimit = end.kind == RecordingSession::End::Kind::Finished
                         || end.reason == Recorder::StopReason::LimitReached;
    RecordingEnding ending;
    ending.kind = !failure.isEmpty() ? RecordingEnding::Kind::Failed
                  : atLimit          ? RecordingEnding::Kind::Finished
                                     : RecordingEnding::Kind::Stopped;
    ending.station = m_station;
    ending.address = recorder().streamAddress();
    ending.reason = OneLine(failure);
    ending.endedAt = QDateTime::currentDateTime();
    const bool hadStarted = std::exchange(m_active, false);
    if (hadStarted) {
        ending.started = true;
        ending.file = recorder().currentFilePath();
        ending.bytes = recorder().totalAudioBytes();
        ending.seconds = (m_session.now() - m_startMs) / 1000;
    }
    m_ending = ending;
    if (hadStarted || !failure.isEmpty()) {
        m_notice = ending.statusText();
        m_journal.ended(ending, hadStarted, failure, subject(), isUnattended());
        emit over(ending);
        emit ended(end, ending);
    }
    emit changed();
    if (isUnattended())
        endUnattendedRun();
}

void WindowRecording::interrupt(const QString &why, bool bySignal)
{
    m_closing = true;
    m_session.abandon();
    if (!m_active)
        return;
    // A recording that reached nothing, or whose minutes are over anyway,
    // is not interrupted: it ends as it would have.
    const std::optional<qint64> left = m_session.minutesLeftMs();
    const bool minutes = left.has_value();
    const qint64 leftMs = left.value_or(0);
    const bool megabytes = m_session.request().limit == RecordingRequest::Limit::Megabytes;
    // Without a limit a person's closing is the recording's end.
    if (m_session.gaveUpConnecting() || (minutes && leftMs <= 0) || (!megabytes && !minutes && !bySignal)) {
        tellEnd(RecordingSession::End(), QString());
        return;
    }
    const bool unattended = isUnattended();
    m_active = false;
    RecordingEnding ending;
    ending.kind = RecordingEnding::Kind::Interrupted;
    ending.station = m_station;
    ending.address = recorder().streamAddress();
    ending.file = recorder().currentFilePath();
    ending.bytes = recorder().totalAudioBytes();
    ending.seconds = (m_session.now() - m_startMs) / 1000;
    ending.endedAt = QDateTime::currentDateTime();
    ending.reason = why;
    QString told = tr("ended early after %1: %2").arg(DesktopNotifications::durationText(ending.seconds), why);
    // Interrupted by the session's end within its minutes: the task runs
    // again at the next start of the scheduler for the minutes left, into a
    // dated file beside this one.
    if (m_origin.scheduled && minutes && bySignal && m_origin.commandLine && m_keepScheduledRun) {
        // A new one-off run from now for what is left of the minutes (to the
        // hundredth of a minute, rounded up).
        RecordingRequest rest = *m_origin.commandLine;
        rest.minutes = QString::number(std::ceil(leftMs / 600.0) / 100.0, 'f', 2);
        m_keepScheduledRun(rest, QDateTime::currentDateTime(), QString());
        told += tr("; it resumes for the %1 min left when the scheduler next starts").arg(rest.minutes);
    }
    m_ending = ending;
    m_journal.interrupted(ending.file, ending.bytes, ending.seconds, told, subject(), unattended);
    emit over(ending);
    if (unattended)
        endUnattendedRun();
}

void WindowRecording::endUnattendedRun()
{
    // From now on its questions are the user's again.
    m_dialogs.setUnattended(false);
    m_session.setUnattended(false);
    m_session.setRetryFirstConnection(false);
    emit unattendedRunEnded();
}

QString WindowRecording::subject() const
{
    const std::optional<RecordingRequest> &asked = m_origin.commandLine;
    const QString file = asked && asked->outputFile ? *asked->outputFile : recorder().currentFilePath();
    const QString address = asked && asked->address ? *asked->address : recorder().streamAddress();
    const QString what = address + QStringLiteral(" \u2192 ") + file;
    return m_origin.scheduled ? tr("Scheduled recording %1").arg(what) : what;
}

QString WindowRecording::station() const
{
    return m_station;
}

QString WindowRecording::song() const
{
    return known(recorder().titles().current);
}

QString WindowRecording::caption() const
{
    if (!isRunning())
        return QString();
    const QString current = song();
    return current.isEmpty() ? m_station : current;
}

qint64 WindowRecording::secondsRecorded() const
{
    return m_active ? (m_session.now() - m_startMs) / 1000 : m_ending.seconds;
}

QString WindowRecording::stateText() const
{
    if (m_active) {
        if (m_session.isWaitingToConnect())
            return tr("waiting to connect (attempt %1)").arg(m_session.connectAttempts() + 1);
        if (recorder().isReconnecting())
            return tr("reconnecting %1").arg(m_reconnectAttempt);
        if (recorder().hasStreamed() || recorder().audioBytesReceived() > 0)
            return tr("recording");
        return tr("connecting");
    }
    return m_ending.stateText();
}

} // namespace plovet
