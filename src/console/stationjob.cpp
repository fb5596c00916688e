/*
 * Runs one station's recordings. It sets up a ConsoleSession from the StationSpec and turns the
 * session's signals into event() reports. It also decides when a recording starts and stops.
 * tick(), the minute-limit timer and the split timer check the window end, the minute and megabyte
 * limits and clock-boundary splits. A failed first connection is tried again on m_retryTimer until
 * a deadline. A running recording ends through stopRecording, which only notes why, and then
 * through the session's ended signal into onEnded, which picks the Outcome. A station still
 * waiting to retry goes straight to report, the only place recordingEnded is emitted.
 */
#include "stationjob.h"

#include "statistics.h"
#include "timedfilename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace plovet {

namespace {

// "could not connect: connection refused" after "the last attempt:" reads
// as "connection refused".
QString failureWords(const QString &reason)
{
    // The prefix is translated in this class's context, so with a translation loaded it strips
    // only a message worded the same way; any other reason comes back whole.
    const QString prefix = QCoreApplication::translate("plovet::StationJob", "could not connect: ");
    return reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
}

} // namespace

// m_session is built from m_clock; this works because m_clock is declared before m_session in the
// class and so is moved in first.
StationJob::StationJob(const StationSpec &spec, std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent), m_spec(spec), m_clock(std::move(clock)), m_session(m_clock)
{
    m_session.setAddress(spec.address);
    // A station has either a file or a per-song folder; an empty folder name means recording into
    // one file.
    if (spec.perSongFolder.isEmpty())
        m_session.setOutputFile(spec.file);
    else
        m_session.setPerSongFolder(spec.perSongFolder);
    m_session.setWriteTags(spec.tags);
    // Spec values in minutes and seconds become seconds and milliseconds here, truncated:
    // give-up=2.5 becomes 150 s and stall=1.5 becomes 1500 ms.
    m_session.setReconnect(spec.reconnect, int(spec.giveUpMinutes * 60));
    m_session.setStallTimeout(int(spec.stallSeconds * 1000));
    m_session.setMinimumSongSeconds(spec.minSongSeconds);
    m_session.setHlsMaxBandwidth(qint64(spec.hlsMaxKbps * 1000));
    m_session.setCutAdjustSeconds(spec.cutAdjustSeconds);
    if (spec.megabytes)
        m_session.setAudioByteLimit(qint64(*spec.megabytes * 1024 * 1024));
    // All three timers are single-shot and precise: each is started for one due moment and armed
    // again by the code that handles it, never left to repeat.
    m_minuteLimit.setSingleShot(true);
    m_minuteLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_minuteLimit, &QTimer::timeout, this, &StationJob::tick);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_retryTimer, &QTimer::timeout, this, &StationJob::retryNow);
    m_splitTimer.setSingleShot(true);
    m_splitTimer.setTimerType(Qt::PreciseTimer);
    // The split timer wakes tick, not splitIfDue, so a split at a boundary runs together with the
    // limit and window checks of the same moment.
    connect(&m_splitTimer, &QTimer::timeout, this, &StationJob::tick);

    connect(&m_session, &ConsoleSession::existingFileKept, this, [this](const QString &wanted, const QString &used) {
        emit event(QStringLiteral("kept"), QCoreApplication::translate("plovet::StationJob", "%1 exists and is kept; recording into %2").arg(wanted, used),
                   {{QStringLiteral("existing"), wanted}, {QStringLiteral("file"), used}});
    });
    connect(&m_session, &ConsoleSession::started, this, [this](const QString &file) {
        // Told once per recording, not at every attempt of a first connection.
        if (m_retryAttempts > 0)
            return;
        emit event(QStringLiteral("start"), QStringLiteral("%1 -> %2").arg(m_spec.address, file),
                   {{QStringLiteral("url"), m_spec.address}, {QStringLiteral("file"), file}});
    });
    // A file change reported once the session is no longer active is not told.
    connect(&m_session, &ConsoleSession::fileChanged, this, [this](const QString &file) {
        if (m_session.isActive())
            emit event(QStringLiteral("file"), file, {{QStringLiteral("file"), file}});
    });
    connect(&m_session, &ConsoleSession::stationChanged, this, [this](const QString &name) {
        emit event(QStringLiteral("station"), name, {{QStringLiteral("name"), name}});
    });
    connect(&m_session, &ConsoleSession::titleChanged, this, [this](const QString &title) {
        // Counted for titleChanges().
        ++m_titleChanges;
        emit event(QStringLiteral("title"), title, {{QStringLiteral("title"), title}});
    });
    connect(&m_session, &ConsoleSession::reconnecting, this, [this](int attempt) {
        // Broken streams counted here and retries counted in retryNow make up reconnects().
        ++m_reconnects;
        emit event(QStringLiteral("reconnect"), QCoreApplication::translate("plovet::StationJob", "the stream broke; reconnecting (attempt %1)").arg(attempt),
                   {{QStringLiteral("attempt"), attempt}});
    });
    connect(&m_session, &ConsoleSession::warning, this, [this](const QString &text) {
        emit event(QStringLiteral("warning"), text, {});
    });
    connect(&m_session, &ConsoleSession::ended, this, &StationJob::onEnded);
}

// A window station goes through tick, which starts a recording only if now lies inside an
// occurrence; any other station records at once.
void StationJob::start()
{
    if (m_spec.window)
        tick();
    else
        startRecording();
}

void StationJob::tick()
{
    // The clock is read once, so every check in this tick compares against the same instant.
    const QDateTime now = m_clock();
    // Between retry attempts no session is active: tick only checks the retry deadline, so a
    // window or minute limit that runs out during a pause ends the trying.
    if (isRetrying()) {
        if (now >= m_retryDeadline)
            endRetrying(m_retryDeadlineWhy, m_retryAttempts);
        return;
    }
    if (m_session.isActive()) {
        splitIfDue(now);
        removeOldFiles(now);
    }
    if (m_session.isActive()) {
        // Only the first limit that applies stops the recording. For example, minutes=1.5 is
        // reached once 90000 ms lie between m_startedAt and now. The megabyte limit is handed to
        // MegabyteLimitReached as text with up to 15 significant digits.
        if (m_windowEnd.isValid() && now >= m_windowEnd) {
            stopRecording(Outcome::Finished, QCoreApplication::translate("plovet::StationJob", "the time window is over"));
            // A window that opens again as it closes (at=00:00 for=1440)
            // goes on into its next file in this same tick, not a tick later.
            if (m_session.isActive())
                return;
        } else if (m_spec.minutes && m_startedAt.msecsTo(now) >= qint64(*m_spec.minutes * 60000.0))
            stopRecording(Outcome::Finished, QCoreApplication::translate("plovet::StationJob", "the minute limit is reached"));
        else if (m_spec.megabytes
                 && MegabyteLimitReached(m_session.audioBytes(), QString::number(*m_spec.megabytes, 'g', 15)))
            stopRecording(Outcome::Finished, QCoreApplication::translate("plovet::StationJob", "the megabyte limit is reached"));
        else
            armMinuteLimit(now);
        // Falls through only for a window station whose session is no longer active and whose
        // window end report has cleared, so it can look for the next occurrence in this same tick.
        if (m_session.isActive() || m_windowEnd.isValid() || !m_spec.window)
            return;
    }
    // A station without a window is never started again by tick once its recording is over.
    if (!m_spec.window)
        return;
    // Invalid when now lies outside every occurrence.
    const QDateTime occurrence = m_spec.window->occurrenceAt(now);
    // Outside an occurrence, or inside the one already recorded, the station only waits; the wait
    // is told once, until startRecording resets m_waitReported.
    if (!occurrence.isValid() || occurrence == m_lastOccurrence) {
        if (!m_waitReported) {
            m_waitReported = true;
            emit event(QStringLiteral("wait"),
                       QCoreApplication::translate("plovet::StationJob", "waiting for %1 (%2 minutes)")
                           .arg(m_spec.window->at.toString(QStringLiteral("HH:mm")))
                           .arg(m_spec.window->minutes),
                       {{QStringLiteral("at"), m_spec.window->at.toString(QStringLiteral("HH:mm"))},
                        {QStringLiteral("for"), m_spec.window->minutes}});
        }
        return;
    }
    // One recording per window occurrence, also when it ended early.
    m_lastOccurrence = occurrence;
    // The end is fixed from the occurrence's start, not from now: at=23:00 for=120 entered at
    // 23:30 still ends at 01:00.
    m_windowEnd = occurrence.addMSecs(qint64(m_spec.window->minutes * 60000.0));
    startRecording();
}

// The minute limit needs no ticking: a timer wakes the station when it is
// due (to the millisecond, and without a wake-up every second).
void StationJob::armMinuteLimit(const QDateTime &now)
{
    // Not started again while running, and not at all without a minute limit or an active session.
    if (!m_spec.minutes || m_minuteLimit.isActive() || !m_session.isActive())
        return;
    const qint64 left = qint64(*m_spec.minutes * 60000.0) - m_startedAt.msecsTo(now);
    // Clamped to 0 ms..24 h: an overdue limit fires at once, and a longer one wakes tick after a
    // day, which arms the timer again for the rest.
    m_minuteLimit.start(int(std::clamp<qint64>(left, 0, 24 * 3600 * 1000)));
}

void StationJob::startRecording()
{
    // Everything left by the last recording or by retrying is reset, so the next occurrence of a
    // window station starts afresh.
    m_outcome = Outcome::None;
    m_stopOutcome = Outcome::None;
    m_stopReason.clear();
    m_waitReported = false;
    m_startedAt = m_clock();
    m_retryAttempts = 0;
    m_retryReason.clear();
    m_retryDeadline = QDateTime();
    // With a file= name, the name is worked out anew from each recording's start time.
    if (!m_spec.file.isEmpty()) {
        const QString file = fileFor(m_startedAt);
        m_session.setOutputFile(file);
        // As a per-song folder is: the order of the stations decides nothing.
        if (m_spec.makeFolder)
            QDir().mkpath(QFileInfo(file).absolutePath());
    }
    // The first part ends at the next boundary of splitMinutes on the clock of the station's zone,
    // UTC or local.
    if (m_spec.splitMinutes > 0)
        m_nextSplit = NextClockBoundary(inZone(m_startedAt), m_spec.splitMinutes);
    // The last recording's audio is counted before the session starts anew.
    m_earlierAudioBytes += m_session.audioBytes();
    // The timers are armed only after the start because armMinuteLimit and armSplit both return
    // early while the session is not active.
    m_session.start();
    armMinuteLimit(m_startedAt);
    armSplit(m_startedAt);
    removeOldFiles(m_startedAt);
}

QDateTime StationJob::inZone(const QDateTime &when) const
{
    return m_spec.utc ? when.toUTC() : when.toLocalTime();
}

QString StationJob::fileFor(const QDateTime &when) const
{
    // Without time fields every recording and every part uses the same name.
    return m_spec.timeFields ? FillTimeFields(m_spec.file, inZone(when)) : m_spec.file;
}

void StationJob::armSplit(const QDateTime &now)
{
    // An invalid m_nextSplit means no boundary is pending.
    if (m_spec.splitMinutes <= 0 || !m_session.isActive() || !m_nextSplit.isValid())
        return;
    // At least 1 ms and at most a day, so a boundary already passed still fires on a later turn of
    // the event loop.
    m_splitTimer.start(int(std::clamp<qint64>(now.msecsTo(m_nextSplit), 1, 24 * 3600 * 1000)));
}

// At a clock boundary the recording goes on in the next file, on the same
// connection: nothing is lost or written twice.
void StationJob::splitIfDue(const QDateTime &now)
{
    if (m_spec.splitMinutes <= 0 || !m_nextSplit.isValid() || !m_session.isActive())
        return;
    if (now < m_nextSplit) {
        // Woken a moment early (the timer runs on another clock than the
        // date): wait for the boundary once more.
        if (!m_splitTimer.isActive())
            armSplit(now);
        return;
    }
    // The new part is named from the boundary, not from now, so a wake-up a moment late still gets
    // the boundary's name.
    const QDateTime boundary = m_nextSplit;
    // The next boundary is worked out before the switch, so if the switch fails that boundary is
    // not tried again; the next tick arms the timer through the early branch above.
    m_nextSplit = NextClockBoundary(inZone(now), m_spec.splitMinutes);
    if (!m_session.continueInNewFile(fileFor(boundary)))
        return;
    // Stopped first so the start below always sets a fresh due time.
    m_splitTimer.stop();
    armSplit(now);
    removeOldFiles(now);
}

// The station's own files older than keep-days go: at the start, after a
// split and once an hour.
void StationJob::removeOldFiles(const QDateTime &now)
{
    if (m_spec.keepDays <= 0 || m_spec.file.isEmpty())
        return;
    // Runs at most once an hour; if the clock went back and the last cleaning lies after now, it
    // runs again at once.
    if (m_lastCleaning.isValid() && m_lastCleaning.secsTo(now) < 3600 && m_lastCleaning <= now)
        return;
    m_lastCleaning = now;
    // The cutoff is keep-days before now, and the session's current file is handed along with it.
    const QStringList removed =
        RemoveRecordingsBefore(m_spec.file, now.addDays(-m_spec.keepDays), m_session.currentFile());
    for (const QString &path : removed)
        emit event(QStringLiteral("delete"),
                   QCoreApplication::translate("plovet::StationJob", "%1 is older than %2 day(s) and is deleted").arg(path).arg(m_spec.keepDays),
                   {{QStringLiteral("file"), path}, {QStringLiteral("days"), m_spec.keepDays}});
}

void StationJob::end(const QString &reason)
{
    // Between retries there is no active session to wait for, so the end is reported at once.
    if (isRetrying()) {
        m_retryTimer.stop();
        report(Outcome::Finished, reason);
        return;
    }
    // A window station between occurrences ends without a report.
    if (m_session.isActive())
        stopRecording(Outcome::Finished, reason);
}

QString StationJob::state() const
{
    if (isRetrying())
        return QStringLiteral("retrying");
    if (m_session.isActive()) {
        if (m_session.isReconnecting())
            return QStringLiteral("reconnecting");
        // A negative time since audio is read as no audio yet.
        return m_session.msSinceAudio() < 0 ? QStringLiteral("connecting") : QStringLiteral("recording");
    }
    // A window station between occurrences is waiting, unless its last recording could not write,
    // which shows as ended.
    if (m_spec.window && m_outcome != Outcome::CouldNotWrite)
        return QStringLiteral("waiting");
    // A station that has not been started, or whose recording has not ended, reads as connecting.
    return m_outcome == Outcome::None ? QStringLiteral("connecting") : QStringLiteral("ended");
}

void StationJob::interrupt(const QString &why)
{
    if (isRetrying()) {
        m_retryTimer.stop();
        report(Outcome::Interrupted, QCoreApplication::translate("plovet::StationJob", "interrupted (%1) while waiting to connect again; the last attempt: %2")
                                         .arg(why, failureWords(m_retryReason)));
        return;
    }
    // With nothing running, a window station between occurrences is left without a report.
    if (!m_session.isActive())
        return;
    // A recording with a limit or a window ended before it: said so, with
    // how much of its time it had.
    QString reason = QCoreApplication::translate("plovet::StationJob", "interrupted (%1)").arg(why);
    const QDateTime now = m_clock();
    // The time left or recorded is given in seconds to MakeTime: a window ending at 01:00
    // interrupted at 00:15 hands it 2700.
    if (m_windowEnd.isValid())
        reason += QCoreApplication::translate("plovet::StationJob", "; ended early: %1 of the window left").arg(MakeTime(now.secsTo(m_windowEnd)));
    else if (m_spec.minutes)
        reason += QCoreApplication::translate("plovet::StationJob", "; ended early: %1 of %2 min recorded")
                      .arg(MakeTime(m_startedAt.secsTo(now)))
                      .arg(*m_spec.minutes);
    stopRecording(Outcome::Interrupted, reason);
}

bool StationJob::scheduleRetry(const QString &reason)
{
    // Only a first connection is retried here, and only when reconnecting is on and the session
    // judges that the failure may pass.
    if (!m_spec.reconnect || !m_session.failureMayPass())
        return false;
    const QDateTime now = m_clock();
    // The deadline is set at the first failure only and kept for every later attempt.
    if (m_retryAttempts == 0) {
        // The trying ends with the recording's time, and at the latest once
        // the give-up time has passed since the first failure.
        m_retryDeadline = now.addMSecs(qint64(m_spec.giveUpMinutes * 60000.0));
        m_retryDeadlineWhy = QCoreApplication::translate("plovet::StationJob", "within the give-up time of %1 min").arg(m_spec.giveUpMinutes);
        if (m_windowEnd.isValid() && m_windowEnd < m_retryDeadline) {
            m_retryDeadline = m_windowEnd;
            m_retryDeadlineWhy = QCoreApplication::translate("plovet::StationJob", "within the time window");
        }
        if (m_spec.minutes) {
            const QDateTime limit = m_startedAt.addMSecs(qint64(*m_spec.minutes * 60000.0));
            if (limit < m_retryDeadline) {
                m_retryDeadline = limit;
                m_retryDeadlineWhy = QCoreApplication::translate("plovet::StationJob", "within the minute limit");
            }
        }
    }
    // The pause grows with the number of attempts and stays at the list's last entry: with three
    // pauses, the fourth and every later attempt use the third.
    const std::vector<int> pauses = Recorder::defaultReconnectPauses();
    const int pause = pauses[std::min<size_t>(size_t(m_retryAttempts), pauses.size() - 1)];
    // An attempt that would come after the recording's time is not made.
    if (now.addMSecs(pause) >= m_retryDeadline) {
        // With no attempt made yet, false lets onEnded report this first failure as it is.
        if (m_retryAttempts == 0)
            return false;
        m_retryReason = reason;
        // The count includes the first connection: after two retries, three attempts have failed.
        endRetrying(m_retryDeadlineWhy, m_retryAttempts + 1);
        return true;
    }
    ++m_retryAttempts;
    m_retryReason = reason;
    // The running retry timer is what isRetrying() reports.
    m_retryTimer.start(pause);
    emit event(QStringLiteral("retry"),
               QCoreApplication::translate("plovet::StationJob", "%1; trying again in %2 s (attempt %3)").arg(reason).arg(pause / 1000.0).arg(m_retryAttempts),
               {{QStringLiteral("attempt"), m_retryAttempts},
                {QStringLiteral("reason"), reason},
                {QStringLiteral("pause"), pause / 1000.0}});
    return true;
}

void StationJob::retryNow()
{
    // Each retry counts as a reconnect.
    ++m_reconnects;
    // m_retryAttempts stays set once a retry succeeds, so the started handler stays quiet for this
    // recording, and onEnded can tell a stop with no audio from a finished recording.
    m_session.start();
    const QDateTime now = m_clock();
    // Already running, the minute-limit timer is left as it is; armMinuteLimit only starts it if
    // it is idle.
    armMinuteLimit(now);
    // The parts count from the start that came through.
    if (m_spec.splitMinutes > 0) {
        m_nextSplit = NextClockBoundary(inZone(now), m_spec.splitMinutes);
        m_splitTimer.stop();
        armSplit(now);
    }
}

void StationJob::endRetrying(const QString &why, int attempts)
{
    m_retryTimer.stop();
    // `why` is one of the deadline texts set in scheduleRetry, such as "within the time window".
    report(Outcome::CouldNotConnect, QCoreApplication::translate("plovet::StationJob", "could not connect %1 (%2 attempt(s)), the last: %3")
                                         .arg(why)
                                         .arg(attempts)
                                         .arg(failureWords(m_retryReason)));
}

void StationJob::stopRecording(Outcome outcome, const QString &reason)
{
    // Only noted here: the session's ended signal carries it to onEnded, which reports it.
    m_stopOutcome = outcome;
    m_stopReason = reason;
    m_session.stop();
}

void StationJob::onEnded(ConsoleSession::Ending ending, const QString &detail)
{
    Outcome outcome = Outcome::Finished;
    QString reason = detail;
    switch (ending) {
    case ConsoleSession::Ending::Stopped:
        // A stop this class asked for: the noted outcome and reason replace the session's detail.
        outcome = m_stopOutcome;
        reason = m_stopReason;
        // The time ran out during an attempt of a first connection: nothing
        // was recorded, which is no finished recording.
        if (outcome == Outcome::Finished && m_retryAttempts > 0 && m_session.audioBytes() == 0) {
            outcome = Outcome::CouldNotConnect;
            reason = QCoreApplication::translate("plovet::StationJob", "could not connect before %1 (%2 attempt(s)), the last: %3")
                         .arg(reason)
                         .arg(m_retryAttempts + 1)
                         .arg(failureWords(m_retryReason));
        }
        break;
    case ConsoleSession::Ending::StreamEnded:
        // Without a limit the stream's end is the recording's end; with one
        // the recording is short of what was asked.
        outcome = m_spec.hasLimit() ? Outcome::CouldNotConnect : Outcome::Finished;
        reason = m_spec.hasLimit() ? QCoreApplication::translate("plovet::StationJob", "the server ended the stream before the limit was reached")
                            : QCoreApplication::translate("plovet::StationJob", "the server ended the stream");
        break;
    // A failed connection, a give-up after reconnecting and a silent stream all count as
    // could-not-connect, with the session's detail as the reason.
    case ConsoleSession::Ending::CouldNotConnect:
    case ConsoleSession::Ending::GaveUp:
    case ConsoleSession::Ending::WentSilent:
        outcome = Outcome::CouldNotConnect;
        break;
    case ConsoleSession::Ending::LimitReached:
        outcome = Outcome::Finished;
        reason = QCoreApplication::translate("plovet::StationJob", "the megabyte limit is reached");
        break;
    case ConsoleSession::Ending::CouldNotWrite:
        outcome = Outcome::CouldNotWrite;
        break;
    }
    // Trailing full stops are dropped so the reason fits into the "%1; %2" lines of report and of
    // the retry event.
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // Only a failed connection is retried. true means either an attempt is now pending, or
    // endRetrying has already reported the end; either way nothing more is told here.
    if (ending == ConsoleSession::Ending::CouldNotConnect && scheduleRetry(reason))
        return;
    // When scheduleRetry declines after earlier retries, the report still names every attempt
    // made.
    if (m_retryAttempts > 0 && ending == ConsoleSession::Ending::CouldNotConnect)
        reason = QCoreApplication::translate("plovet::StationJob", "could not connect (%1 attempt(s)), the last: %2")
                     .arg(m_retryAttempts + 1)
                     .arg(failureWords(reason));
    report(outcome, reason);
}

void StationJob::report(Outcome outcome, QString reason)
{
    m_outcome = outcome;
    // Clearing the window end lets tick look for the next occurrence; stopping the minute limit
    // keeps it from firing into the next recording.
    m_windowEnd = QDateTime();
    m_minuteLimit.stop();
    const qint64 bytes = m_session.audioBytes();
    const bool failed = outcome == Outcome::CouldNotConnect || outcome == Outcome::CouldNotWrite;
    // Indexed by the Outcome's value, so its order must match the enum's: None, Finished,
    // CouldNotConnect, CouldNotWrite, Interrupted.
    static const char *const names[] = {"none", "finished", "could-not-connect", "could-not-write", "interrupted"};
    // Per song, the total of the recording's files in their folder (the
    // last song's file holds only a part).
    const QString where = !m_spec.perSongFolder.isEmpty()
                              ? (bytes > 0 ? QCoreApplication::translate("plovet::StationJob", "%1 of audio in total in %2")
                                                 .arg(FormatStoredSize(double(bytes)), m_spec.perSongFolder)
                                           : QCoreApplication::translate("plovet::StationJob", "no audio recorded"))
                          : QFileInfo::exists(m_session.currentFile())
                              ? QCoreApplication::translate("plovet::StationJob", "%1 of audio in %2").arg(FormatStoredSize(double(bytes)), m_session.currentFile())
                              : QCoreApplication::translate("plovet::StationJob", "no file written");
    // Both failure outcomes are told as "error", every other as "stop"; the file field holds the
    // session's current file in either output mode.
    emit event(failed ? QStringLiteral("error") : QStringLiteral("stop"), QStringLiteral("%1; %2").arg(reason, where),
               {{QStringLiteral("outcome"), QString::fromLatin1(names[int(outcome)])},
                {QStringLiteral("reason"), reason},
                {QStringLiteral("bytes"), bytes},
                {QStringLiteral("file"), m_session.currentFile()}});
    emit recordingEnded(outcome);
}

} // namespace plovet
