#pragma once
// One recording: the output file and the stream connection it is fed from,
// started and stopped as a whole, with a new file for each song when asked.
// The window drives it through StartGettingStream and StopGettingStream and
// shows what its signals report; it never shows anything itself except the
// two questions a start may have to ask (through the dialogs seam).

#include "icytext.h"
#include "outputfile.h"
#include "songfiles.h"
#include "songstartkeeper.h"
#include "streamcapture.h"
#include "streamsocket.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plovet {

class Dialogs;

class Recorder : public QObject, private CaptureListener {
    Q_OBJECT
public:
    // Why a recording ended by itself. The window turns these into its
    // messages; `detail` of stopped() carries the failure's own words.
    enum class StopReason {
        ConnectionFailed, // detail: "(number) description" from the socket
        NoStream,         // the server answered "ICY 404"
        Refused,          // detail: the server's refusal or redirection, a sentence without a stop
        InvalidAddress,   // the stream address cannot be used
        ServerClosed,     // the server ended the stream
        WentSilent,       // detail: how the open connection stopped bringing a stream, a sentence without a stop
        WriteFailed,      // detail: the file system's reason
        OpenFailed,       // detail: the file system's reason; nothing was started
        LimitReached,     // the megabyte limit was reached exactly
        NotAStream,       // detail: what came instead of audio (a web page, ...), a sentence without a stop
    };
    Q_ENUM(StopReason)

    // The output field's value while per-song files are on and no title has
    // come yet: the audio then goes to the buffer file.
    static QString automaticallyGenerated() { return QStringLiteral("<Automatically Generated>"); }

    Recorder(const QString &dataFolder, Dialogs &dialogs, QObject *parent = nullptr);
    ~Recorder() override;

    // The address and output fields a start reads.
    void setStreamAddress(const QString &address) { m_streamAddress = address; }
    QString streamAddress() const { return m_streamAddress; }
    void setOutputPath(const QString &path);
    QString outputPath() const { return m_outputPath; }

    // Preferences, read live when a title arrives and when a recording ends.
    void setMakeANewFileForEachSong(bool on) { m_makeANewFileForEachSong = on; }
    bool makeANewFileForEachSong() const { return m_makeANewFileForEachSong; }
    void setLocationForOutputFiles(const QString &folder) { m_locationForOutputFiles = folder; }
    QString locationForOutputFiles() const { return m_locationForOutputFiles; }
    void setWriteTags(bool on) { m_songFiles.setWriteTags(on); }
    bool writeTags() const { return m_songFiles.writeTags(); }
    void setSkipPartialFirstSong(bool on) { m_songFiles.setSkipPartialFirstSong(on); }
    // A song shorter than this (at the station's bit rate, 128 kbit/s when
    // unknown) gets no file of its own: its audio stays in the current file.
    void setMinimumSongSeconds(double seconds) { m_minimumSongSeconds = std::max(0.0, seconds); }
    double minimumSongSeconds() const { return m_minimumSongSeconds; }
    static constexpr double DefaultMinimumSongSeconds = 2;

    // Per-song files: the audio of one metadata interval and PrerollSeconds
    // more is held back before it is written, so that at a title change the
    // cut can move back to where the song really changed (SongBoundary),
    // anywhere from the previous metadata point less a tenth of a second to
    // the block (the rest is where the decoder starts). Held audio is written on every way a recording ends.
    static constexpr double PrerollSeconds = 0.25;
    // Audio decoded before the earliest cut, for the decoder to settle.
    static constexpr double DecoderStartSeconds = 0.15;
    // The audio after the block decoded with it: the new song's sound, for
    // the window's loudness (SongBoundary::LoudShare of the window).
    static constexpr double BoundaryLookAfterSeconds = 0.4;
    // A station whose titles run early (positive) or late (negative) by a
    // known amount: the window searched moves by that much.
    void setCutAdjustSeconds(double seconds)
    {
        m_cutAdjustSeconds = std::clamp(seconds, -MaxCutAdjustSeconds, MaxCutAdjustSeconds);
    }
    double cutAdjustSeconds() const { return m_cutAdjustSeconds; }
    static constexpr double MaxCutAdjustSeconds = 30;
    // Off: the cut stays at the first frame after the title, nothing is
    // held back (for comparing the cost).
    void setFindSongBoundaries(bool on) { m_findSongBoundaries = on; }

    // After a reconnection the new connection's first audio is matched
    // against the last OverlapTail bytes recorded; from a match of at least
    // MinOverlapMatch bytes on, what repeats them is skipped.
    static constexpr qsizetype OverlapTail = 128 * 1024;
    static constexpr qsizetype MinOverlapMatch = 4096;
    // The most audio held after a reconnection while waiting for the first
    // block (never more than one interval).
    static constexpr qint64 MaxBlockWait = 1024 * 1024;
    bool skipPartialFirstSong() const { return m_songFiles.skipPartialFirstSong(); }

    // The clock for dated file names; tests pin it.
    void setClock(std::function<QDateTime()> clock)
    {
        m_clock = clock;
        m_songFiles.setClock(std::move(clock));
    }

    // The file a recording writes while the output field says
    // "<Automatically Generated>".
    QString bufferFilePath() const;

    // Clears the counters and the station and song fields for a new
    // recording.
    void resetForNewRecording();

    // Stops the recording once it holds exactly this many audio bytes (the
    // last write is cut); 0: no limit.
    void setAudioByteLimit(qint64 bytes) { m_byteLimit = bytes; }

    // Decides and opens the output file and starts connecting; the request
    // is sent once the connection is up. True when the recording runs
    // (connecting counts); false when it was declined or could not start.
    // A connection that fails later ends it with stopped().
    bool StartGettingStream();

    // Reconnecting after a drop. A recording whose stream has begun and then
    // breaks (closed by the server, a socket error, a stall, a server error
    // on a new attempt) connects again to the address it was started with
    // and goes on writing into the same file, after the pauses below. Once
    // `giveUpSeconds` have passed since the drop without audio coming again,
    // the next failure ends the recording with its own reason. An error
    // answer (4xx, 5xx, "ICY 404") on a new attempt is tried again like a
    // drop; a redirection that cannot be followed ends it. Off until set.
    void setReconnect(bool on, int giveUpSeconds);
    // The pauses before the attempts after a drop, in milliseconds; the
    // last one repeats.
    void setReconnectPauses(std::vector<int> pausesMs);
    static std::vector<int> defaultReconnectPauses();
    // Whether a connection of this (or the last) recording got to its audio.
    bool hasStreamed() const { return m_streamed; }
    // From a drop until audio flows again.
    bool isReconnecting() const { return m_reconnectClock.isValid(); }

    // Writes everything received, closes the connection and the file
    // (synced to the disk) and counts its audio. `keepRunning` leaves the
    // recording counted as running.
    void StopGettingStream(bool keepRunning);
    // Once stopped: the file this recording made is removed when nothing
    // was written into it (a start that never got its stream).
    void removeEmptyFileOfItsOwn();

    bool isRunning() const { return m_running; }

    // Playing a station without recording it: the connection to the stream
    // address runs as a recording's does (the connection burst, a reconnection
    // after a drop as set with setReconnect), its audio goes only to
    // audioTaken, and the song being heard is kept (SongStartKeeper).
    // StartGettingStream for the same address then records on this very
    // connection: from the next frame, or, with the partial first song not
    // skipped, from the start of the song heard. False when the address
    // cannot be used or a recording runs.
    bool StartPlaying();
    // Ends playing; a recording started on the connection goes on.
    void StopPlaying();
    bool isPlaying() const { return m_playing; }
    // A connection is wanted: a recording runs or a station plays.
    bool isStreaming() const { return m_running || m_playing; }
    QString playingAddress() const { return m_playing ? m_recordingAddress : QString(); }
    const SongStartKeeper &songStart() const { return *m_songStart; }
    // One file: from here on the audio goes into `path`, a new file; the
    // current one is closed. The switch falls between two arrivals, so the
    // files laid end to end hold the stream without a gap or a repeat.
    // False when it cannot be made (the recording then ends with OpenFailed)
    // or when there is no running one-file recording.
    bool continueInNewFile(const QString &path);
    // Milliseconds since audio last arrived; -1 before any.
    qint64 msSinceAudio() const { return m_sinceAudio.isValid() ? m_sinceAudio.elapsed() : -1; }
    StreamSocket::State socketState() const { return StreamSocket::State(m_capture.state()); }
    // Audio bytes of the current (or last) file: the current song file when
    // per-song files are on.
    qint64 audioBytesReceived() const { return m_fileBytes + m_cutHeld.size() + m_preroll.size(); }
    // Audio bytes of the whole recording across its files.
    qint64 totalAudioBytes() const;
    // Audio bytes of the files finished so far in this recording.
    qint64 bytesReceivedSoFar() const { return m_bytesReceivedSoFar; }

    const StationInfo &station() const { return m_capture.station(); }
    const SongTitles &titles() const { return m_titles; }
    QString currentFilePath() const { return m_currentFilePath; }
    StreamCapture &capture() { return m_capture; }
    const StreamCapture &capture() const { return m_capture; }

signals:
    // The output field was changed by the recorder (per-song names, the
    // dated name, "<Automatically Generated>" at the end).
    void outputPathChanged(const QString &path);
    // The file being written changed: its name and full path.
    void currentFileChanged(const QString &path);
    void stationChanged();
    void titleChanged();
    // The recording ended by itself (or, for OpenFailed, could not start):
    // everything received is written and the file is closed. An end found
    // inside the byte path comes from a queued step after it returned, so a
    // receiver may act on the recorder at once.
    void stopped(plovet::Recorder::StopReason reason, const QString &detail);
    // "Already connecting" was answered Yes: the window starts anew.
    void restartRequested();
    // The stream dropped and attempt number `attempt` (from 1) is under way
    // after its pause.
    void reconnecting(int attempt);
    // Something the user should know while the recording goes on: a
    // sentence without a stop.
    void warning(const QString &text);
    // Audio of the stream as it goes on towards the file (a new
    // connection's repeated start already skipped). For a listener that
    // copies it and returns at once; direct connections only.
    void audioTaken(const char *data, qsizetype size);
    // Playing without a recording ended by itself (the reasons of
    // stopped()); nothing was written.
    void playingStopped(plovet::Recorder::StopReason reason, const QString &detail);

private:
    bool CheckIfOutputFileExists();
    bool OpenFile();
    void MakeANewFileForEachSong();
    void audioReceived(const char *data, qsizetype size) override;
    void titleReceived(const QString &title) override;
    void blockReceived() override;
    void takeAudio(const char *data, qsizetype size);
    void deliverAudio(const char *data, qsizetype size);
    void releaseBlockHeld();
    void releaseConnectionHolds();
    bool writeAudio(const char *data, qsizetype size);
    qsizetype minimumSongBytes() const;
    qint64 bytesPerSecond() const;
    qsizetype prerollCapacity() const;
    // Writes the held audio beyond `keep` bytes; false when the recording
    // stopped meanwhile.
    bool writePreroll(qsizetype keep);
    void settleCut(bool final);
    std::optional<qsizetype> songCut(bool final) const;
    bool openNextSongFile();
    QByteArray recordedTail();
    // A song change leaves the closed file's sync to the sync timer.
    void closeCurrentFile(bool syncLater = false);
    void countUnwritten();
    void stopWith(StopReason reason, const QString &detail = QString());
    // Inside the capture's handlers nothing is ended: the wish is recorded
    // and acted on by a queued step once they have returned (the first
    // reason stands).
    void wishToStop(StopReason reason, const QString &detail = QString());
    void wishConnectionLost(StopReason reason, const QString &detail, bool retryable);
    void actOnWishes();
    // The connection broke or was refused: reconnects or ends the recording.
    void connectionLost(StopReason reason, const QString &detail, bool retryable);
    void reconnectNow();
    void endReconnecting();
    // Get Stream! while the same address plays.
    bool recordWhatPlays();
    void endPlaying(StopReason reason, const QString &detail = QString());
    // The audio held for the recording's first frame goes on from there.
    void releaseStartHeld(bool final);
    // The next song's file (open) becomes the current one.
    void takeNextSongFile();

    Dialogs &m_dialogs;
    QString m_dataFolder;
    StreamCapture m_capture;
    std::unique_ptr<OutputFile> m_file = std::make_unique<OutputFile>();
    // A title change: the next song's file, open and waiting for the cut,
    // and the audio after the title until the cut is found (a frame start).
    std::unique_ptr<OutputFile> m_nextFile = std::make_unique<OutputFile>();
    QString m_nextFilePath;
    QString m_nextTitle; // the title the next file is named and tagged after
    bool m_cutPending = false;
    QByteArray m_cutHeld;
    qsizetype m_cutBlockAt = 0;  // where in m_cutHeld the title's block came
    qint64 m_cutInterval = 0;    // the metadata interval then
    bool m_cutFromStart = false; // the first song starts with the connection's first audio
    // Audio of the current file not written yet (per song: the pre-roll).
    QByteArray m_preroll;
    double m_cutAdjustSeconds = 0;
    bool m_findSongBoundaries = true;
    bool m_decodersChecked = false; // whether the decoder module was looked for
    double m_minimumSongSeconds = DefaultMinimumSongSeconds;
    // The connect burst of a new connection: the recorded tail (only while
    // the new connection's start is matched), and how far the new audio has
    // been found to repeat it.
    enum class Overlap { Off, Probing, Skipping };
    Overlap m_overlap = Overlap::Off;
    QByteArray m_tail;
    QByteArray m_overlapProbe;
    qsizetype m_overlapAt = 0;
    // Per song after a reconnection: audio before the first block.
    bool m_awaitingBlock = false;
    QByteArray m_blockHeld;
    SongTitles m_titles;
    SongFiles m_songFiles;
    std::function<QDateTime()> m_clock;

    QString m_streamAddress;
    QString m_recordingAddress; // the address the running recording was started with
    QString m_outputPath;
    QString m_currentFilePath;
    QString m_locationForOutputFiles;
    bool m_makeANewFileForEachSong = false;

    bool m_running = false;
    bool m_playing = false;
    std::unique_ptr<SongStartKeeper> m_songStart = std::make_unique<SongStartKeeper>();
    QByteArray m_playTail; // playing only: the last audio heard
    // A recording started on a playing connection begins at a frame: the
    // audio until one is found.
    bool m_startAtFrame = false;
    QByteArray m_startHeld;
    bool m_stopping = false;
    struct Wish {
        StopReason reason;
        QString detail;
        bool retryable;
    };
    std::optional<Wish> m_stopWish; // the recording ends
    std::optional<Wish> m_lostWish; // the connection was lost
    bool m_createdFile = false;   // this start created the output file
    qint64 m_fileBytes = 0;       // audio written to the current file
    qint64 m_bytesReceivedSoFar = 0;
    qint64 m_byteLimit = 0;

    bool m_reconnect = false;
    int m_giveUpSeconds = 600;
    std::vector<int> m_reconnectPauses = defaultReconnectPauses();
    bool m_streamed = false;         // a connection of this recording got to the audio
    int m_reconnectAttempt = 0;
    QElapsedTimer m_reconnectClock;  // runs from a drop until audio comes again
    QElapsedTimer m_sinceAudio;      // runs from the last arrival of audio
    QTimer m_reconnectTimer;
    // Song files closed and not yet synced: one sync per pass of the event
    // loop, the rest where the recording ends.
    PendingSyncs m_pendingSyncs;
    QTimer m_syncTimer;
};

} // namespace plovet
