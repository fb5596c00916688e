#pragma once
// Runs the stations of one plovet-record process on one event loop: starts
// them, ticks their limits and windows once a second, shows the status,
// ends every recording cleanly on a termination signal and tells the exit
// status once all is over.

#include "stationjob.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace plovet {

class Reporter;

// The exit statuses that scripts rely on.
namespace ExitCode {
constexpr int Finished = 0;
constexpr int CouldNotConnect = 1;
constexpr int BadArguments = 2;
constexpr int CouldNotWrite = 3;
} // namespace ExitCode

class RecordRunner : public QObject {
    Q_OBJECT
public:
    RecordRunner(const QList<StationSpec> &stations, Reporter &reporter,
                 std::function<QDateTime()> clock, QObject *parent = nullptr);
    ~RecordRunner() override;

    void start();
    // The stations file was read again: stations that are new start, those
    // gone end and close their files, changed ones start anew; the others
    // go on untouched.
    void reload(const QList<StationSpec> &stations);
    // Stay (for a reload or a signal) while no station is there at all,
    // as a shard of a stations file may be.
    void setStayWhenEmpty(bool on) { m_stayWhenEmpty = on; }
    const std::vector<std::unique_ptr<StationJob>> &jobs() const { return m_jobs; }
    // Ends every recording cleanly; finished() then carries 128 + signal.
    void terminate(int signalNumber);
    // What the one-second timer does; tests call it with a moved clock.
    void tick();

    // The exit status of what has ended so far: the worst ending wins.
    int exitCode() const;
    QString statusLine() const;

signals:
    // Every station is done (or a signal ended them); the program ends with `code`.
    void finished(int code);

private:
    void checkDone();
    StationJob *addJob(const StationSpec &spec);
    void startTicking();

    Reporter &m_reporter;
    std::function<QDateTime()> m_clock;
    std::vector<std::unique_ptr<StationJob>> m_jobs;
    QTimer m_ticker;
    int m_signal = 0;
    int m_worst = ExitCode::Finished;
    bool m_finishing = false;
    bool m_started = false;
    bool m_stayWhenEmpty = false;
    bool m_reloading = false;
};

} // namespace plovet
