#pragma once
// One recording: the output file and the stream connection it is fed from,
// started and stopped as a whole, with a new file for each song when asked.
// The window drives it through StartGettingStream and StopGettingStream and
// shows what its signals report; it never shows anything itself except the
// two questions a start may have to ask (through the dialogs seam).

#include "icytext.h"
#include "outputfile.h"
#include "songfiles.h"
#include "streamcapture.h"

#include <QDateTime>
#include <QObject>
#include <functional>

namespace plovet {

class Dialogs;

class Recorder : public QObject, private CaptureListener {
    Q_OBJECT
public:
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
    // recording (per-song reconnections keep them).
    void resetForNewRecording();

    // Decides and opens the output file, connects and sends the request.
    // True when the recording runs; false when it was declined or failed
    // (the reason then came as a signal or a question).
    bool StartGettingStream();

    // Writes everything received, closes the connection and the file and
    // counts this connection's audio. `keepRunning` keeps the recording
    // counted as running across a per-song file change.
    void StopGettingStream(bool keepRunning);

    bool isRunning() const { return m_running; }
    int socketState() const { return m_capture.state(); }
    // Audio bytes of the current (or last) connection, which is the current
    // song file when per-song files are on.
    qint64 audioBytesReceived() const { return m_capture.audioBytesReceived(); }
    // Audio bytes of the whole recording across its connections.
    qint64 totalAudioBytes() const;
    qint64 bytesReceivedSoFar() const { return m_bytesReceivedSoFar; }

    const StationInfo &station() const { return m_capture.station(); }
    const SongTitles &titles() const { return m_titles; }
    QString currentFilePath() const { return m_currentFilePath; }
    StreamCapture &capture() { return m_capture; }

    // The texts the window shows for the ways a recording can end.
    static QString connectionErrorMessage(int number, const QString &description);
    static QString noStreamMessage();
    static QString serverClosedMessage();

signals:
    // The output field was changed by the recorder (per-song names, the
    // dated name, "<Automatically Generated>" at the end).
    void outputPathChanged(const QString &path);
    // The file being written changed: its name and full path.
    void currentFileChanged(const QString &path);
    void stationChanged();
    void titleChanged();
    // Each of these comes after the recording was stopped: everything
    // received is written and the file is closed.
    void connectionFailed(const QString &message);
    void noStream(const QString &message);
    void serverClosed(const QString &message);
    void writeFailed(const QString &message);
    // The output file could not be created; nothing was started.
    void openFailed(const QString &message);
    // "Already connecting" was answered Yes: the window starts anew.
    void restartRequested();

private:
    bool CheckIfOutputFileExists();
    bool OpenFile();
    void MakeANewFileForEachSong();
    void audioReceived(const char *data, qsizetype size) override;
    void titleReceived(const QString &title) override;
    void onConnectionError(int number, const QString &description);
    void onClosedByServer();
    void onNoStream();

    Dialogs &m_dialogs;
    QString m_dataFolder;
    StreamCapture m_capture;
    OutputFile m_file;
    SongTitles m_titles;
    SongFiles m_songFiles;
    std::function<QDateTime()> m_clock;

    QString m_streamAddress;
    QString m_outputPath;
    QString m_currentFilePath;
    QString m_locationForOutputFiles;
    bool m_makeANewFileForEachSong = false;

    bool m_running = false;
    bool m_connectionCounted = true; // this connection's audio is in the total
    bool m_stopping = false;
    qint64 m_bytesReceivedSoFar = 0;
};

} // namespace plovet
