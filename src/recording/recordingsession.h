#pragma once
// One recording from its request to its end, as the window and the console
// recorder both drive it: the checks before a start (the address, the
// fields, the free space, a dated name beside an existing file when nobody
// can be asked), the recorder's settings, the limits, a first connection
// tried again while a scheduled recording's time lasts, and the end with
// its reason as data. The texts that tell an end are composed here, in one
// place (describe()); the window, the console and the notifications show
// them. QtCore only: no widget, no bus.

#include "recorder.h"
#include "recordingrequest.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace plovet {

class Dialogs;

// "(111) Connection refused" in plain words: "The server refused the
// connection".
QString PlainConnectionError(const QString &detail);

// The recorder's settings for one recording (the window takes them from
// its preferences, the console from a station's section).
struct RecorderSettings {
    bool makeANewFileForEachSong = false;
    QString locationForOutputFiles;
    bool writeTags = true;
    bool skipPartialFirstSong = false;
    double minimumSongSeconds = Recorder::DefaultMinimumSongSeconds;
    double cutAdjustSeconds = 0;
    bool reconnect = false;
    int giveUpSeconds = 600;
    std::vector<int> reconnectPauses; // empty: the recorder's own
    int connectTimeoutMs = StreamSocket::DefaultConnectMs;
    int stallTimeoutMs = StreamSocket::DefaultStallMs;
    qint64 hlsMaxBandwidth = 0; // bit/s; 0: the highest variant
};

class RecordingSession : public QObject {
    Q_OBJECT
public:
    // Who reads the texts: a person at the window (sentences with their
    // stops, "Reason: …") or a console line ("could not connect: …").
    enum class Wording { Window, Console };

    // How a recording ended, as data.
    struct End {
        enum class Kind {
            Finished, // its limit was reached
            Stopped,  // it was asked to stop
            Failed,
        };
        Kind kind = Kind::Stopped;
        // The recorder's reason; none when it was asked to stop (or a
        // minute limit ended it).
        std::optional<Recorder::StopReason> reason;
        QString detail;  // the failure's own words, as the recorder gave them
        QString message; // describe() with the attempts: the window's words
        int attempts = 0; // first connections tried, when they were tried again
    };

    RecordingSession(const QString &dataFolder, Dialogs &dialogs, QObject *parent = nullptr);
    ~RecordingSession() override;

    Recorder &recorder() { return m_recorder; }
    const Recorder &recorder() const { return m_recorder; }

    // A monotonic clock in milliseconds for the minute limit and the time
    // a first connection is tried (tests move it); empty: the system's.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    void setSettings(const RecorderSettings &settings) { m_settings = settings; }
    const RecorderSettings &settings() const { return m_settings; }
    // The checks before a start: on for a window, off for a caller that
    // checked its own request (the console's stations file).
    void setStartChecks(bool on) { m_startChecks = on; }
    // Nobody answers questions: an existing output file stays and the
    // recording goes into the dated name beside it.
    void setUnattended(bool on) { m_unattended = on; }
    bool isUnattended() const { return m_unattended; }
    // A scheduled recording whose first connection fails in a way that may
    // pass is tried again while its time lasts (its minutes, at most the
    // give-up time).
    void setRetryFirstConnection(bool on) { m_retryFirstConnection = on; }
    // An exact audio limit over the request's megabytes (the console counts
    // its own way); 0: the request's.
    void setAudioByteLimit(qint64 bytes) { m_audioByteLimitOverride = bytes; }

    // Starts the recording the request asks for: its address, file and
    // limit. A check that fails is told through the dialogs, and nothing
    // starts. starting() comes once the checks passed, before the
    // connection; false when the recording does not run (a failure the
    // recorder reports comes as ended()).
    bool start(const RecordingRequest &request);
    // Ends the recording as asked: everything received is written and the
    // file closed; ended(Stopped), or Finished when its minutes are over.
    void stop();
    // The limit tick: whole seconds since the start by the clock, or the
    // recording's audio bytes; ends it as finished when its limit is
    // reached.
    void checkLimits(qint64 totalAudioBytes);
    // A termination or the window's closing ends the recording: everything
    // received is written, no end is told (the caller tells it).
    void abandon();

    const RecordingRequest &request() const { return m_request; }
    bool isRunning() const { return m_recorder.isRunning(); }
    // From a successful start until its end has been told.
    bool isActive() const { return m_active; }
    bool isWaitingToConnect() const { return m_connectAgain.isActive(); }
    QTimer *limitTimer() { return &m_limitTimer; }
    qint64 secondsSinceStart() const { return m_secondsReceived; }
    qint64 startedAtMs() const { return m_startMs; }
    qint64 now() const;
    // Milliseconds of its minutes left; nullopt without a minute limit.
    std::optional<qint64> minutesLeftMs() const;
    // First connections that failed and were tried again, the last failure.
    int connectAttempts() const { return m_connectAttempts; }
    QString connectFailure() const { return m_connectFailure; }
    // The time ran out while a first connection was tried again: nothing
    // was recorded, which is a failure, never a finished recording.
    bool gaveUpConnecting() const;
    // Its words: "Plovet was unable to connect … Plovet tried 3 times."
    QString gaveUpText() const;

    // The words for an end (without the attempts): the window's
    // "Plovet was unable to connect to this stream!\n\nReason: …", or the
    // console's "could not connect: …".
    static QString describe(Recorder::StopReason reason, const QString &detail, Wording wording = Wording::Window);
    // Why a start was refused, in the window's words.
    static QString startRefusal(const QString &reason);

signals:
    // The checks passed; the connection is about to be made.
    void starting();
    // The output file exists: it is kept, `used` is recorded instead.
    void existingFileKept(const QString &wanted, const QString &used);
    // The recording runs (connecting counts).
    void started();
    // A first connection failed: attempt `attempt` follows after `pauseMs`.
    void waitingToConnect(int attempt, const QString &failure, int pauseMs);
    // The recording ended (once per start; not after abandon()).
    void ended(const plovet::RecordingSession::End &end);

private:
    QString checkStart(const RecordingRequest &request) const;
    void onRecorderStopped(Recorder::StopReason reason, const QString &detail);
    bool retryFirstConnection(Recorder::StopReason reason, const QString &failure);
    void connectAgain();
    // Ends the recording here (the user's stop or a limit) and tells it.
    void endNow(End::Kind kind);
    void finish(End end);

    Dialogs &m_dialogs;
    Recorder m_recorder;
    RecorderSettings m_settings;
    RecordingRequest m_request;
    std::function<qint64()> m_clock;
    bool m_startChecks = true;
    bool m_unattended = false;
    bool m_retryFirstConnection = false;
    qint64 m_audioByteLimitOverride = 0;
    bool m_active = false;
    qint64 m_startMs = 0;
    qint64 m_secondsReceived = 0;
    QTimer m_limitTimer;
    QTimer m_connectAgain;
    int m_connectAttempts = 0;
    qint64 m_connectDeadlineMs = 0;
    QString m_connectFailure;
};

} // namespace plovet

Q_DECLARE_METATYPE(plovet::RecordingSession::End)
