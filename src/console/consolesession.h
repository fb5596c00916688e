#pragma once
// One recording of the console recorder, and the only class here that drives
// the engine's RecordingSession: it turns the session's end into one
// `ended(Ending, detail)` in the console's words and answers the recorder's
// questions without a person (an existing file is kept and the recording
// goes to the dated name beside it). Everything else in the console program
// sees only this class.

#include "consoledialogs.h"
#include "recorder.h"
#include "recordingsession.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace plovet {

class ConsoleSession : public QObject {
    Q_OBJECT
public:
    enum class Ending {
        Stopped,        // stop() was called: everything received is written
        StreamEnded,    // the server ended the stream after sending audio
        CouldNotConnect,// no connection, a refusal, no stream, nothing sent
        CouldNotWrite,  // the file could not be created or written
        LimitReached,   // the audio limit is reached exactly
        GaveUp,         // the stream broke and did not come back in time
        WentSilent,     // after audio, the server kept the connection open and stopped sending
    };
    Q_ENUM(Ending)

    explicit ConsoleSession(std::function<QDateTime()> clock, QObject *parent = nullptr);
    ~ConsoleSession() override;

    // Set before start().
    void setAddress(const QString &address) { m_address = address; }
    QString address() const { return m_address; }
    // One file, or a new file named after each song in `folder`.
    void setOutputFile(const QString &path);
    void setPerSongFolder(const QString &folder);
    // Tags in front of each file's audio (on unless --no-tags).
    void setWriteTags(bool on) { m_writeTags = on; }
    // The recording stops by itself when it holds exactly this many audio
    // bytes (0: no limit).
    void setAudioByteLimit(qint64 bytes) { m_audioByteLimit = bytes; }
    // A stream that breaks after its audio has begun is connected again
    // (into the same file) until `giveUpSeconds` pass without audio.
    void setReconnect(bool on, int giveUpSeconds);
    // The pauses before the attempts, in milliseconds (the last repeats).
    void setReconnectPauses(std::vector<int> pausesMs) { m_reconnectPauses = std::move(pausesMs); }
    void setTimeouts(int connectMs, int stallMs);
    // Only the time without a byte after which a connection counts as dropped.
    void setStallTimeout(int stallMs) { m_stallTimeoutMs = stallMs; }
    void setMinimumSongSeconds(double seconds) { m_minimumSongSeconds = seconds; }
    // bit/s; 0: an HLS stream's highest variant.
    void setHlsMaxBandwidth(qint64 bitsPerSecond) { m_hlsMaxBandwidth = bitsPerSecond; }
    void setCutAdjustSeconds(double seconds) { m_cutAdjustSeconds = seconds; }

    // Opens the file and connects. The outcome comes as signals, which may
    // arrive before start() returns (a refused connection); `ended` comes
    // exactly once per start.
    void start();
    // Writes everything received, closes the connection and the file, and
    // emits ended(Stopped) unless the recording had ended already.
    void stop();

    // One file: the recording goes on in `wanted` (or the free name beside
    // it, FreeFileName) without a gap; its folder is made. False when there
    // is no running recording or the file cannot be made (which ends the
    // recording with CouldNotWrite).
    bool continueInNewFile(const QString &wanted);
    // Milliseconds since audio last arrived; -1 before any.
    qint64 msSinceAudio() const;

    bool isActive() const { return m_active; }
    // The stream broke and is being connected again.
    bool isReconnecting() const { return m_session && m_session->recorder().isReconnecting(); }
    // Whether the last ending was a first connection that failed in a way
    // that may pass (refused or timed out, a server error, a close before
    // any audio); a refusal of the request or the address does not.
    bool failureMayPass() const { return m_failureMayPass; }
    QString stationName() const;
    QString title() const;
    QString currentFile() const;
    qint64 audioBytes() const;
    qint32 bitRate() const;

signals:
    // The output file exists: it is kept and `used` is written instead.
    void existingFileKept(const QString &wanted, const QString &used);
    // A question the engine asked and the fixed answer it got.
    void questionAnswered(const QString &question, const QString &answer);
    void started(const QString &file);
    void fileChanged(const QString &file);
    void stationChanged(const QString &name);
    void titleChanged(const QString &title);
    // The stream broke; attempt number `attempt` (from 1) follows its pause.
    void reconnecting(int attempt);
    void warning(const QString &text);
    void ended(plovet::ConsoleSession::Ending ending, const QString &detail);

private:
    bool chooseOutputFile();
    void keepEarlierBuffer();
    void onEnded(const RecordingSession::End &end);
    void finish(Ending ending, const QString &detail);

    std::function<QDateTime()> m_clock;
    ConsoleDialogs m_dialogs;
    std::unique_ptr<RecordingSession> m_session;
    Recorder *m_recorder = nullptr; // the session's
    QString m_address;
    QString m_outputFile;
    QString m_perSongFolder;
    bool m_writeTags = true;
    bool m_reconnect = true;
    int m_giveUpSeconds = 600;
    int m_reconnectAttempts = 0; // of this recording
    std::vector<int> m_reconnectPauses;
    qint64 m_audioByteLimit = 0;
    bool m_active = false;
    bool m_failureMayPass = false;
    int m_connectTimeoutMs = 0;
    int m_stallTimeoutMs = StreamSocket::DefaultStallMs;
    qint64 m_hlsMaxBandwidth = 0;
    double m_minimumSongSeconds = Recorder::DefaultMinimumSongSeconds;
    double m_cutAdjustSeconds = 0;
    QString m_createdFile; // the file this start created, if it did
    QString m_reportedStation;
    QString m_reportedTitle;
};

} // namespace plovet
