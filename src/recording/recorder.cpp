#include "recorder.h"

#include "dialogs.h"
#include "programfolder.h"

#include <QFile>
#include <QFileInfo>

namespace plovet {

namespace {
const QString UnableToConnect = QStringLiteral("Plovet was unable to connect to this stream!\n\n");
}

Recorder::Recorder(const QString &dataFolder, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_dataFolder(dataFolder),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    m_capture.setListener(this);
    connect(&m_capture, &StreamCapture::connectionError, this, &Recorder::onConnectionError);
    connect(&m_capture, &StreamCapture::closedByServer, this, &Recorder::onClosedByServer);
    connect(&m_capture, &StreamCapture::noStream, this, &Recorder::onNoStream);
    connect(&m_capture, &StreamCapture::refused, this, [this](const QString &reason) {
        StopGettingStream(false);
        emit connectionFailed(UnableToConnect + QStringLiteral("Reason: %1.").arg(reason));
    });
    connect(&m_capture, &StreamCapture::stationChanged, this, &Recorder::stationChanged);
}

Recorder::~Recorder()
{
    m_capture.setListener(nullptr);
    m_file.close();
}

QString Recorder::connectionErrorMessage(int number, const QString &description)
{
    return UnableToConnect + QStringLiteral("Reason: (%1) %2.").arg(number).arg(description);
}

QString Recorder::noStreamMessage()
{
    return UnableToConnect + QStringLiteral("Reason: There is no stream available on this address.");
}

QString Recorder::serverClosedMessage()
{
    return UnableToConnect + QStringLiteral("Reason: Streaming Server closed the connection.");
}

QString Recorder::bufferFilePath() const
{
    return joinPath(m_dataFolder, QStringLiteral("Buffer.tmp"));
}

void Recorder::setOutputPath(const QString &path)
{
    if (path == m_outputPath)
        return;
    m_outputPath = path;
    emit outputPathChanged(path);
}

void Recorder::resetForNewRecording()
{
    m_bytesReceivedSoFar = 0;
    m_titles = SongTitles();
    StationInfo &station = m_capture.station();
    station.name = QStringLiteral("[Unknown]");
    station.genre = QStringLiteral("[Unknown]");
    m_currentFilePath = m_outputPath;
    emit stationChanged();
    emit titleChanged();
}

qint64 Recorder::totalAudioBytes() const
{
    return m_bytesReceivedSoFar + (m_connectionCounted ? 0 : m_capture.audioBytesReceived());
}

bool Recorder::StartGettingStream()
{
    if (!m_running)
        m_songFiles.recordingStarted();
    if (CheckIfOutputFileExists())
        return false;
    if (!OpenFile())
        return false;

    m_connectionCounted = false;
    switch (m_capture.StartStream(m_streamAddress)) {
    case StreamCapture::StartResult::Started:
        m_running = true;
        return true;
    case StreamCapture::StartResult::Failed:
        return false;
    case StreamCapture::StartResult::AlreadyConnecting:
        break;
    }

    const Answer answer = m_dialogs.message(
        QStringLiteral("Plovet is already connecting to a stream!\n\n"
                       "Would you like to cancel the connection, and connect to this stream:\n")
            + m_streamAddress,
        MessageIcon::Exclamation, MessageButtons::YesNo);
    if (answer == Answer::Yes) {
        StopGettingStream(false);
        emit restartRequested();
    }
    return false;
}

void Recorder::StopGettingStream(bool keepRunning)
{
    const bool wasStopping = m_stopping;
    m_stopping = true; // writes that fail from here on are ignored
    m_capture.EndStream();
    m_file.close();
    if (!keepRunning && m_songFiles.dropBufferFile())
        QFile::remove(bufferFilePath());
    if (!m_connectionCounted) {
        m_bytesReceivedSoFar += m_capture.audioBytesReceived();
        m_connectionCounted = true;
    }
    m_stopping = wasStopping;
    m_running = keepRunning;
    if (!keepRunning && m_makeANewFileForEachSong)
        setOutputPath(automaticallyGenerated());
}

bool Recorder::CheckIfOutputFileExists()
{
    if (!OutputFileExists(m_outputPath))
        return false;
    if (!m_running) {
        const Answer answer = m_dialogs.message(
            QStringLiteral("Output File already exists!\n\nWould you like to overwrite the existing file?"),
            MessageIcon::Question, MessageButtons::YesNo);
        return answer != Answer::Yes;
    }
    // A per-song change onto an existing file: keep that file and give the
    // new one a dated name, without asking.
    setOutputPath(DatedFileName(m_outputPath, m_clock()));
    return false;
}

bool Recorder::OpenFile()
{
    QString path = m_outputPath;
    const bool buffer = path == automaticallyGenerated();
    if (buffer) {
        path = bufferFilePath();
        QFile::remove(path);
    }
    // While running, this is a song file: it never replaces a file, and a
    // name the file system refuses gives way to a plain one.
    const bool songFile = m_running && !buffer;
    bool opened = songFile ? m_file.openNew(path) : m_file.open(path);
    if (!opened && songFile) {
        const QString fallback = m_songFiles.fallbackSongPath(m_locationForOutputFiles, m_titles.current,
                                                              station().contentType);
        if (!fallback.isEmpty() && m_file.openNew(fallback)) {
            path = fallback;
            setOutputPath(fallback);
            opened = true;
        }
    }
    if (!opened) {
        if (!songFile) // a song file's failure ends the recording (see MakeANewFileForEachSong)
            emit openFailed(QStringLiteral("Plovet was unable to create the output file!\n\nReason: %1.")
                                .arg(m_file.errorString()));
        return false;
    }
    m_songFiles.fileOpened(buffer ? SongFiles::FileKind::Buffer
                                  : songFile ? SongFiles::FileKind::Song : SongFiles::FileKind::Single,
                           m_titles.current);
    if (m_currentFilePath != path) {
        m_currentFilePath = path;
        emit currentFileChanged(path);
    }
    return true;
}

void Recorder::audioReceived(const char *data, qsizetype size)
{
    // The tag goes in front of the file's first audio; the station's fields
    // are known by then.
    if (const QByteArray tag = m_songFiles.takeTag(station(), m_streamAddress); !tag.isEmpty())
        m_file.write(tag.constData(), tag.size());
    if (m_file.write(data, size) || m_stopping)
        return;
    // The disk refused the audio (full, removed, no right): end the
    // recording instead of losing the stream unseen.
    const QString reason = m_file.errorString();
    StopGettingStream(false);
    emit writeFailed(QStringLiteral("Plovet was unable to write to the output file!\n\nReason: %1.").arg(reason));
}

void Recorder::titleReceived(const QString &title)
{
    if (!m_titles.apply(title))
        return;
    emit titleChanged();
    if (m_makeANewFileForEachSong && m_songFiles.titleStartsSongFile())
        MakeANewFileForEachSong();
}

void Recorder::MakeANewFileForEachSong()
{
    const QString path = m_songFiles.nextSongPath(m_locationForOutputFiles, m_titles.current,
                                                  station().contentType);
    setOutputPath(path.isEmpty() ? m_songFiles.fallbackSongPath(m_locationForOutputFiles, m_titles.current,
                                                                 station().contentType)
                                 : path);
    StopGettingStream(true);
    if (!StartGettingStream() && m_running && !m_file.isOpen()) {
        // No file could be made for the song: end the recording instead of
        // letting it run on without storing anything.
        const QString reason = m_file.errorString();
        StopGettingStream(false);
        emit writeFailed(QStringLiteral("Plovet was unable to create the output file!\n\nReason: %1.").arg(reason));
    }
}

void Recorder::onConnectionError(int number, const QString &description)
{
    StopGettingStream(false);
    emit connectionFailed(connectionErrorMessage(number, description));
}

void Recorder::onClosedByServer()
{
    StopGettingStream(false);
    emit serverClosed(serverClosedMessage());
}

void Recorder::onNoStream()
{
    StopGettingStream(false);
    emit noStream(noStreamMessage());
}

} // namespace plovet
