/*
 * Owns one StationJob per station spec, passes each job's events to the Reporter and folds each
 * job's ending into a worst exit code. start() starts the jobs and, when some setting needs it, a
 * one-second ticker that ticks every job and rewrites the status line. reload() swaps the job list
 * for a new list of specs, and terminate() interrupts every job once. checkDone() runs after each
 * of these and after every recording ends; it emits finished() a single time, from the event loop,
 * once no job records and none is left waiting (or a signal came).
 */
#include "recordrunner.h"

#include "reporter.h"
#include "statistics.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <csignal>

namespace plovet {

RecordRunner::RecordRunner(const QList<StationSpec> &stations, Reporter &reporter,
                           std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent), m_reporter(reporter), m_clock(std::move(clock))
{
    for (const StationSpec &spec : stations)
        addJob(spec);
    // One timer for all stations: limits, windows and the status line need
    // no finer steps than a second, and a server's process wakes up seldom.
    m_ticker.setInterval(1000);
    // Only connected here; startTicking() decides whether the timer runs at all.
    connect(&m_ticker, &QTimer::timeout, this, &RecordRunner::tick);
}

StationJob *RecordRunner::addJob(const StationSpec &spec)
{
    // m_jobs owns the job; the raw pointer is what the lambdas capture, so a job must be
    // disconnected before it is deleted (reload does this).
    auto job = std::make_unique<StationJob>(spec, m_clock);
    StationJob *j = job.get();
    connect(j, &StationJob::event, this, [this, j](const QString &kind, const QString &text, const QJsonObject &fields) {
        m_reporter.event(j->spec().name, kind, text, fields);
    });
    // The worst ending wins whatever the order: CouldNotWrite (3) is never replaced, and
    // CouldNotConnect (1) only replaces Finished. Example: one station cannot connect, another
    // cannot write, so the exit status is 3. Other outcomes leave m_worst as it is.
    connect(j, &StationJob::recordingEnded, this, [this](StationJob::Outcome outcome) {
        if (outcome == StationJob::Outcome::CouldNotWrite)
            m_worst = ExitCode::CouldNotWrite;
        else if (outcome == StationJob::Outcome::CouldNotConnect && m_worst != ExitCode::CouldNotWrite)
            m_worst = ExitCode::CouldNotConnect;
        m_reporter.status(statusLine());
        checkDone();
    });
    m_jobs.push_back(std::move(job));
    return j;
}

RecordRunner::~RecordRunner() = default;

void RecordRunner::startTicking()
{
    // The minute limits and splits keep their own time; the status line,
    // megabytes, windows and old files are looked at once a second.
    bool needsTicks = m_reporter.form() == Reporter::Form::Terminal;
    for (const auto &job : m_jobs)
        needsTicks = needsTicks || job->spec().megabytes || job->spec().window || job->spec().keepDays > 0;
    // The isActive() check keeps a running timer's phase when reload() calls this again, and a
    // finishing runner never starts it.
    if (needsTicks && !m_ticker.isActive() && !m_finishing)
        m_ticker.start();
}

void RecordRunner::start()
{
    // Set first, so that a later reload() starts the jobs it adds.
    m_started = true;
    startTicking();
    for (const auto &job : m_jobs) {
        // After terminate() the remaining jobs are not started; not recording, they count as done
        // for checkDone().
        if (m_signal)
            break;
        job->start();
    }
    m_reporter.status(statusLine());
    // With no jobs, and staying when empty not asked for, this finishes at once.
    checkDone();
}

void RecordRunner::reload(const QList<StationSpec> &stations)
{
    if (m_signal || m_finishing)
        return;
    // Pointers into `stations`, valid during this call only. With two specs of one name, the later
    // one is the one compared.
    QHash<QString, const StationSpec *> wanted;
    for (const StationSpec &spec : stations)
        wanted.insert(spec.name, &spec);
    // Gone or changed: ended here (their last events told), then let go
    // once their signals are over. Nothing counts as done meanwhile.
    m_reloading = true;
    QSet<QString> running;
    // A job is kept only when its name is still there and its spec compares equal; any difference
    // ends it with a reason naming which case it was.
    for (const auto &job : m_jobs) {
        const StationSpec *spec = wanted.value(job->spec().name);
        if (spec && *spec == job->spec())
            running.insert(spec->name);
        else
            job->end(spec ? QCoreApplication::translate("plovet::RecordRunner", "the station changed in the stations file; it starts anew")
                          : QCoreApplication::translate("plovet::RecordRunner", "the station left the stations file"));
    }
    std::vector<std::unique_ptr<StationJob>> kept;
    // end() may emit recordingEnded at once; m_reloading makes checkDone() skip it while the list
    // is half rebuilt.
    for (auto &job : m_jobs) {
        if (running.contains(job->spec().name)) {
            kept.push_back(std::move(job));
        } else {
            // Cut off first, so that signals the ended job still sends reach nothing here;
            // deleteLater() then frees it once control is back in the event loop.
            job->disconnect(this);
            job.release()->deleteLater();
        }
    }
    m_jobs = std::move(kept);
    m_reloading = false;
    // New and changed stations get a fresh job; before start() they wait for it to start them.
    for (const StationSpec &spec : stations) {
        if (running.contains(spec.name))
            continue;
        StationJob *job = addJob(spec);
        if (m_started)
            job->start();
    }
    // An empty station name: the event prints without a "[name]" prefix.
    m_reporter.event(QString(), QStringLiteral("reload"),
                     QCoreApplication::translate("plovet::RecordRunner", "the stations file is read again: %1 station(s)").arg(m_jobs.size()),
                     {{QStringLiteral("stations"), qint64(m_jobs.size())}});
    // A new station may need ticks the old ones did not; the timer is not stopped here.
    startTicking();
    m_reporter.status(statusLine());
    // A reload to an empty list finishes, unless the runner stays when empty.
    checkDone();
}

void RecordRunner::tick()
{
    for (const auto &job : m_jobs)
        job->tick();
    m_reporter.status(statusLine());
}

void RecordRunner::terminate(int signalNumber)
{
    // Only the first signal counts; a second one neither interrupts again nor changes the exit
    // status.
    if (m_signal)
        return;
    m_signal = signalNumber;
    const char *name = signalNumber == SIGINT ? "SIGINT" : signalNumber == SIGTERM ? "SIGTERM"
                       : signalNumber == SIGHUP                                 ? "SIGHUP"
                                                                                : nullptr;
    const QString why = name ? QString::fromLatin1(name) : QCoreApplication::translate("plovet::RecordRunner", "signal %1").arg(signalNumber);
    for (const auto &job : m_jobs)
        job->interrupt(why);
    checkDone();
}

int RecordRunner::exitCode() const
{
    // A signal overrides m_worst: SIGTERM (15) gives 143.
    return m_signal ? 128 + m_signal : m_worst;
}

QString RecordRunner::statusLine() const
{
    const QDateTime now = m_clock();
    // One station gets a detailed line, for example "name | title | size | time | 128 kbit/s |
    // recording"; any other count, zero included, gets totals.
    if (m_jobs.size() == 1) {
        const StationJob &job = *m_jobs.front();
        const ConsoleSession &s = job.session();
        // Checked in this order: recording, retrying, not yet ended (waiting when the station has
        // a window, else connecting), stopped.
        const QString state = job.isRecording()  ? QStringLiteral("recording")
                              : job.isRetrying() ? QCoreApplication::translate("plovet::RecordRunner", "waiting to connect again")
                              : job.outcome() == StationJob::Outcome::None
                                  ? (job.spec().window ? QStringLiteral("waiting") : QStringLiteral("connecting"))
                                  : QStringLiteral("stopped");
        const qint64 seconds = job.isRecording() ? job.startedAt().secsTo(now) : 0;
        return QCoreApplication::translate("plovet::RecordRunner", "%1 | %2 | %3 | %4 | %5 kbit/s | %6")
            .arg(s.stationName(), s.title(), FormatStoredSize(double(s.audioBytes())), MakeTime(seconds))
            .arg(s.bitRate())
            .arg(state);
    }
    // Each job counts in exactly one of the three; bytes are summed over all of them.
    int recording = 0, waiting = 0, ended = 0;
    qint64 bytes = 0;
    for (const auto &job : m_jobs) {
        bytes += job->session().audioBytes();
        if (job->isRecording())
            ++recording;
        else if (job->isDone())
            ++ended;
        else
            ++waiting;
    }
    return QCoreApplication::translate("plovet::RecordRunner", "%1 stations | %2 recording | %3 waiting | %4 ended | %5")
        .arg(m_jobs.size())
        .arg(recording)
        .arg(waiting)
        .arg(ended)
        .arg(FormatStoredSize(double(bytes)));
}

void RecordRunner::checkDone()
{
    if (m_finishing)
        return;
    // While reloading nothing is done; an empty runner that stays waits for a reload or a signal,
    // and a signal ends that wait.
    if (m_reloading || (m_jobs.empty() && m_stayWhenEmpty && !m_signal))
        return;
    bool done = true;
    for (const auto &job : m_jobs) {
        // A job still recording always blocks the end; without a signal a job that is not done
        // blocks it too.
        if (job->isRecording() || (!job->isDone() && !m_signal)) {
            done = false;
            break;
        }
    }
    if (!done)
        return;
    // Set before the deferred emit so later calls return early; exitCode() is read only when the
    // emit runs.
    m_finishing = true;
    m_ticker.stop();
    // Told from the event loop, never from inside a station's handler.
    QTimer::singleShot(0, this, [this] { emit finished(exitCode()); });
}

} // namespace plovet
