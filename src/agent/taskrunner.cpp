#include "taskrunner.h"

#include "autostart.h"
#include "dialogs.h"
#include "programfolder.h"
#include "scheduledtask.h"
#include "shellservices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace plovet {

namespace {

QString describe(const ScheduledTask &task)
{
    return task.ServerAddress + QStringLiteral(" → ") + task.OutputFile;
}

QString shownMoment(const QDateTime &moment)
{
    return QLocale().toString(moment, QLocale::ShortFormat);
}

// A task's wall-clock moment in the zone the clock is in now. The clock
// normally gives local time; one that gives a fixed offset or a zone (a
// moved machine, a test) reads the task's time there.
QDateTime inZoneOf(const QDateTime &moment, const QDateTime &now)
{
    switch (now.timeSpec()) {
    case Qt::OffsetFromUTC:
        return QDateTime(moment.date(), moment.time(), Qt::OffsetFromUTC, now.offsetFromUtc());
    case Qt::TimeZone:
        return QDateTime(moment.date(), moment.time(), now.timeZone());
    case Qt::UTC:
        return QDateTime(moment.date(), moment.time(), Qt::UTC);
    case Qt::LocalTime:
        break;
    }
    return moment;
}

// The date and time as a clock on the wall shows them, for comparing
// moments read in different zones.
QDateTime wallClock(const QDateTime &moment)
{
    return QDateTime(moment.date(), moment.time(), Qt::UTC);
}

QString offsetText(int offsetSeconds)
{
    const int minutes = offsetSeconds / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

// Whether a task in the file waits for a later tick: unmarked tasks do (a
// task the recorder just added is looked at next tick), and so does a
// repeating task that can run.
bool stillWaits(const QStringList &row)
{
    const ScheduledTask task = ScheduledTask::fromRow(row);
    if (task.Status.isEmpty())
        return true;
    const std::optional<TaskRepeat> repeat = parseRepeat(task.Repeat);
    return repeat && repeat->kind != RepeatKind::Once && parseTaskDateTime(task.DateTime)
           && taskArgumentProblem(task).isEmpty();
}

} // namespace

TaskRunner::TaskRunner(const QString &programFolder, const QString &dataFolder, Dialogs &dialogs,
                       ShellServices &shell, Autostart &autostart,
                       std::function<QDateTime()> clock)
    : m_programFolder(programFolder),
      m_dataFolder(dataFolder),
      m_dialogs(dialogs),
      m_shell(shell),
      m_autostart(autostart),
      m_clock(std::move(clock))
{
}

void TaskRunner::setReporter(std::function<void(const QString &, const QString &)> reporter)
{
    m_reporter = std::move(reporter);
}

QString TaskRunner::tasksFilePath() const
{
    return joinPath(m_dataFolder, QLatin1String(ScheduledTasksFileName));
}

void TaskRunner::report(const QString &summary, const QString &body)
{
    if (m_decisionLog)
        m_decisionLog(summary, body);
    if (m_reporter)
        m_reporter(summary, body);
}

void TaskRunner::applyPending(ListRows &rows) const
{
    for (const Change &change : m_unsaved) {
        const qsizetype at = rows.indexOf(change.from);
        if (at < 0)
            continue;
        if (change.to)
            rows[at] = *change.to;
        else
            rows.removeAt(at);
    }
}

void TaskRunner::replaceTask(ListRows &rows, const QStringList &from,
                             const std::optional<QStringList> &to)
{
    m_unsaved.append({from, to});
    bool saved = false;
    rows = changeTaskFile(tasksFilePath(), rows, [&](ListRows &current) { applyPending(current); },
                          &saved);
    if (saved)
        m_unsaved.clear();
    else
        applyPending(rows);
}

std::optional<QStringList> TaskRunner::handle(const ScheduledTask &task, const QDateTime &now)
{
    const std::optional<TaskRepeat> repeat = parseRepeat(task.Repeat);
    const bool repeating = repeat && repeat->kind != RepeatKind::Once;
    // A one-off task marked missed or failed waits for the user to edit or
    // delete it.
    if (!task.Status.isEmpty() && !repeating)
        return std::nullopt;

    auto marked = [&](const QString &status) {
        ScheduledTask changed = task;
        changed.Status = status;
        return changed.toRow();
    };

    std::optional<QDateTime> moment = parseTaskDateTime(task.DateTime);
    if (moment)
        moment = inZoneOf(*moment, now);
    QString problem;
    if (!repeat)
        problem = QCoreApplication::translate("plovet::TaskRunner", "its repetition \"%1\" cannot be read").arg(task.Repeat);
    else if (!moment)
        problem = QCoreApplication::translate("plovet::TaskRunner", "its date and time \"%1\" cannot be read").arg(task.DateTime);
    else
        problem = taskArgumentProblem(task);
    if (!problem.isEmpty()) {
        const QString status = QStringLiteral("failed: ") + problem;
        if (task.Status == status)
            return std::nullopt; // already reported
        report(QCoreApplication::translate("plovet::TaskRunner", "Scheduled recording failed"), QCoreApplication::translate("plovet::TaskRunner", "%1: %2.").arg(describe(task), problem));
        return marked(status);
    }

    if (moment->secsTo(now) <= 0)
        return std::nullopt;

    // Due. Started late, or not at all, when the agent was not running at
    // the moment.
    const qint64 late = moment->secsTo(now);
    std::optional<int> minutesLeft;
    QString status;
    bool start = true;
    if (late > LateAfterSeconds) {
        const std::optional<double> limit = taskMinuteLimit(task);
        const QDateTime end = limit ? moment->addSecs(qint64(*limit * 60)) : QDateTime();
        if (limit && end > now) {
            minutesLeft = int(std::ceil(now.secsTo(end) / 60.0));
            report(QCoreApplication::translate("plovet::TaskRunner", "Scheduled recording started late"),
                   QCoreApplication::translate("plovet::TaskRunner", "%1 was due at %2; it records the remaining %n min.", nullptr, *minutesLeft)
                       .arg(describe(task), shownMoment(*moment)));
        } else {
            start = false;
            const QString why = whyMissed(*moment, now);
            status = QStringLiteral("missed: ") + QCoreApplication::translate("plovet::TaskRunner", "it was due at %1, %2").arg(taskMomentText(*moment), why);
            report(QCoreApplication::translate("plovet::TaskRunner", "Scheduled recording missed"),
                   QCoreApplication::translate("plovet::TaskRunner", "%1 was due at %2, %3.").arg(describe(task), shownMoment(*moment), why));
        }
    }
    if (start) {
        const QString output =
            repeating ? datedOutputFile(task.OutputFile, moment->date()) : task.OutputFile;
        if (!m_shell.startProgram(joinPath(m_programFolder, QLatin1String(RecorderProgramName)),
                                  recorderArguments(task, output, minutesLeft), m_programFolder)) {
            status = QStringLiteral("failed: ") + QCoreApplication::translate("plovet::TaskRunner", "the recorder \"%1\" could not be started")
                         .arg(joinPath(m_programFolder, QLatin1String(RecorderProgramName)));
            report(QCoreApplication::translate("plovet::TaskRunner", "Scheduled recording failed"),
                   QCoreApplication::translate("plovet::TaskRunner", "%1: the recorder could not be started.").arg(describe(task)));
        } else {
            if (m_decisionLog)
                m_decisionLog(QStringLiteral("Scheduled recording started"), describe(task));
            const std::optional<double> limit = taskMinuteLimit(task);
            if (limit) {
                const QDateTime until = now.addSecs(minutesLeft ? qint64(*minutesLeft) * 60 : qint64(*limit * 60));
                if (!m_recordingUntil.isValid() || until > m_recordingUntil)
                    m_recordingUntil = until;
            }
        }
    }

    if (!repeating) {
        if (status.isEmpty())
            return QStringList(); // started: removed
        return marked(status);
    }
    // A repeating task moves on to its next time; the status tells what
    // happened to the last one.
    const QTime wallClock = parseTaskDateAndTime(task.DateTime)->second;
    ScheduledTask next = task;
    next.DateTime = taskMomentText(nextOccurrence(*repeat, wallClock, now).date(), wallClock);
    next.Status = status;
    return next.toRow();
}

QString TaskRunner::whyMissed(const QDateTime &moment, const QDateTime &now) const
{
    // The agent ticked a moment ago, before the task's time on the wall
    // clock, in another time zone: the change of zone moved the wall clock
    // over the task's time while the agent was running.
    const qint64 sinceLastTick = m_lastTick.utc.isValid() ? m_lastTick.utc.secsTo(now.toUTC()) : -1;
    const bool ranJustBefore = sinceLastTick >= 0 && sinceLastTick <= LateAfterSeconds;
    if (!ranJustBefore || wallClock(moment) <= m_lastTick.wallClock
        || m_lastTick.offsetSeconds == now.offsetFromUtc())
        return QCoreApplication::translate("plovet::TaskRunner", "when the scheduler was not running");
    return QCoreApplication::translate("plovet::TaskRunner", "which the clock passed over when the time zone changed from %1 to %2")
        .arg(offsetText(m_lastTick.offsetSeconds), offsetText(now.offsetFromUtc()));
}

TaskRunner::Outcome TaskRunner::tick()
{
    // No task file at all: nothing was ever scheduled here (or the list was
    // removed); end quietly and do not come back at the next logon.
    if (!QFileInfo::exists(tasksFilePath())) {
        m_autostart.remove();
        return Outcome::NoTasks;
    }
    ListRows rows = m_rows;
    if (!LoadListFile(rows, ScheduledTaskColumns, tasksFilePath())) {
        m_dialogs.message(QCoreApplication::translate("plovet::TaskRunner", "Unexpected Error Occured!\n\n"
                                         "Your scheduled tasks cannot be executed."),
                          MessageIcon::Critical, MessageButtons::Ok, QLatin1String(AgentTitle));
        return Outcome::Unreadable;
    }
    applyPending(rows);
    if (!m_unsaved.isEmpty()) {
        bool saved = false;
        rows = changeTaskFile(tasksFilePath(), rows, [this](ListRows &r) { applyPending(r); },
                              &saved);
        if (saved)
            m_unsaved.clear();
    }

    QDateTime now = m_clock();
    now = now.addMSecs(-now.time().msec());

    // From the last task to the first, so several tasks due at one tick start
    // in reverse list order.
    const ListRows snapshot = rows;
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        const std::optional<QStringList> changed = handle(ScheduledTask::fromRow(snapshot[i]), now);
        if (!changed)
            continue;
        if (changed->isEmpty())
            replaceTask(rows, snapshot[i], std::nullopt);
        else
            replaceTask(rows, snapshot[i], *changed);
    }
    m_rows = rows;
    m_lastTick = {now.toUTC(), wallClock(now), now.offsetFromUtc()};

    const bool recording = m_recordingUntil.isValid() && now < m_recordingUntil;
    if (!recording && std::none_of(rows.cbegin(), rows.cend(), stillWaits)) {
        m_autostart.remove();
        return Outcome::NoTasks;
    }
    return Outcome::Continue;
}

} // namespace plovet
