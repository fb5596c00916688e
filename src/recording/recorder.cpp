#include "recorder.h"

#include "audioframes.h"
#include "dialogs.h"
#include "programfolder.h"

#include <QFile>
#include <QFileInfo>

namespace plovet {

Recorder::Recorder(const QString &dataFolder, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_dataFolder(dataFolder),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    m_capture.setListener(this);
    connect(&m_capture, &StreamCapture::connectionError, this, [this](int number, const QString &description) {
        connectionLost(StopReason::ConnectionFailed, QStringLiteral("(%1) %2").arg(number).arg(description), true);
    });
    connect(&m_capture, &StreamCapture::closedByServer, this,
            [this] { connectionLost(StopReason::ServerClosed, QString(), true); });
    // Once a stream has begun, an error answer on a new attempt is a server
    // that is restarting (icecast answers 404 while its source is away):
    // tried again until the give-up time. A redirection that cannot be
    // followed stays.
    connect(&m_capture, &StreamCapture::noStream, this,
            [this] { connectionLost(StopReason::NoStream, QString(), true); });
    connect(&m_capture, &StreamCapture::refused, this, [this](const QString &reason) {
        connectionLost(StopReason::Refused, reason, m_capture.refusedStatus() > 0);
    });
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &Recorder::reconnectNow);
    connect(&m_capture, &StreamCapture::stationChanged, this, &Recorder::stationChanged);
    connect(&m_capture, &StreamCapture::warning, this, &Recorder::warning);
}

Recorder::~Recorder()
{
    m_capture.setListener(nullptr);
    m_file->close();
    m_nextFile->close();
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
    m_fileBytes = 0;
    m_titles = SongTitles();
    m_capture.station() = StationInfo();
    m_currentFilePath = m_outputPath;
    emit stationChanged();
    emit titleChanged();
}

qint64 Recorder::totalAudioBytes() const
{
    return m_bytesReceivedSoFar + m_fileBytes + m_cutHeld.size();
}

std::vector<int> Recorder::defaultReconnectPauses()
{
    return {1000, 2000, 4000, 8000, 16000, 30000};
}

void Recorder::setReconnect(bool on, int giveUpSeconds)
{
    m_reconnect = on;
    m_giveUpSeconds = std::max(0, giveUpSeconds);
}

void Recorder::setReconnectPauses(std::vector<int> pausesMs)
{
    m_reconnectPauses = pausesMs.empty() ? defaultReconnectPauses() : std::move(pausesMs);
}

bool Recorder::StartGettingStream()
{
    if (!m_running) {
        m_songFiles.recordingStarted();
        m_streamed = false;
        m_recordingAddress = m_streamAddress;
        endReconnecting();
    }
    if (CheckIfOutputFileExists())
        return false;
    if (!OpenFile())
        return false;

    switch (m_capture.StartStream(m_streamAddress)) {
    case StreamCapture::StartResult::Started:
        m_running = true;
        return true;
    case StreamCapture::StartResult::InvalidAddress:
        stopWith(StopReason::InvalidAddress);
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
    endReconnecting();
    m_capture.EndStream(); // hands on what was received and not yet separated
    if (m_cutPending)
        settleCut(true);
    closeCurrentFile();
    m_nextFile->close();
    if (!keepRunning && m_songFiles.dropBufferFile())
        QFile::remove(bufferFilePath());
    m_stopping = wasStopping;
    m_running = keepRunning;
    if (!keepRunning && m_makeANewFileForEachSong)
        setOutputPath(automaticallyGenerated());
}

void Recorder::closeCurrentFile()
{
    if (!m_file->isOpen())
        return;
    m_file->close();
    m_bytesReceivedSoFar += m_fileBytes;
    m_fileBytes = 0;
}

void Recorder::stopWith(StopReason reason, const QString &detail)
{
    StopGettingStream(false);
    // A start that failed leaves no empty file of its own behind.
    if (reason != StopReason::LimitReached && m_createdFile && totalAudioBytes() == 0) {
        const QFileInfo info(m_currentFilePath);
        if (info.isFile() && info.size() == 0)
            QFile::remove(m_currentFilePath);
    }
    emit stopped(reason, detail);
}

void Recorder::connectionLost(StopReason reason, const QString &detail, bool retryable)
{
    // Only a recording whose stream has begun reconnects: a first connection
    // that fails has recorded nothing and reports why at once.
    m_streamed = m_streamed || m_capture.phase() == StreamCapture::Phase::Streaming;
    if (!retryable || !m_reconnect || !m_running || m_stopping || !m_streamed) {
        stopWith(reason, detail);
        return;
    }
    const bool firstFailure = !isReconnecting();
    if (!firstFailure && m_reconnectClock.elapsed() >= qint64(m_giveUpSeconds) * 1000) {
        stopWith(reason, detail);
        return;
    }
    // Everything of the lost connection goes to the file before the next
    // one starts, and a song change it held is settled.
    m_capture.EndStream();
    if (m_running && m_cutPending)
        settleCut(true);
    if (!m_running)
        return; // the limit was reached or the file failed meanwhile
    m_file->flush();
    if (firstFailure)
        m_reconnectClock.start();
    const int pause = m_reconnectPauses[std::min<size_t>(m_reconnectAttempt, m_reconnectPauses.size() - 1)];
    ++m_reconnectAttempt;
    m_reconnectTimer.start(pause);
    emit reconnecting(m_reconnectAttempt);
}

void Recorder::reconnectNow()
{
    if (!m_running)
        return;
    // The address the recording was started with (the field may have been
    // edited since): a redirection is followed again from there. The new
    // connection starts with its header.
    if (m_capture.StartStream(m_recordingAddress) != StreamCapture::StartResult::Started)
        stopWith(StopReason::InvalidAddress);
}

void Recorder::endReconnecting()
{
    m_reconnectTimer.stop();
    m_reconnectClock.invalidate();
    m_reconnectAttempt = 0;
}

// Asked when a recording starts. Song files never come here: each is made
// new by MakeANewFileForEachSong, under a name nothing has.
bool Recorder::CheckIfOutputFileExists()
{
    if (!OutputFileExists(m_outputPath))
        return false;
    const Answer answer = m_dialogs.message(
        QStringLiteral("Output File already exists!\n\nWould you like to overwrite the existing file?"),
        MessageIcon::Question, MessageButtons::YesNo);
    return answer != Answer::Yes;
}

bool Recorder::OpenFile()
{
    QString path = m_outputPath;
    const bool buffer = path == automaticallyGenerated();
    if (buffer) {
        path = bufferFilePath();
        QFile::remove(path);
    }
    m_createdFile = !QFileInfo::exists(path);
    m_fileBytes = 0;
    m_cutPending = false;
    m_cutHeld.clear();
    if (!m_file->open(path)) {
        emit stopped(StopReason::OpenFailed, m_file->errorString());
        return false;
    }
    m_songFiles.fileOpened(buffer ? SongFiles::FileKind::Buffer : SongFiles::FileKind::Single,
                           m_titles.current);
    if (m_currentFilePath != path) {
        m_currentFilePath = path;
        emit currentFileChanged(path);
    }
    return true;
}

void Recorder::audioReceived(const char *data, qsizetype size)
{
    if (!m_file->isOpen())
        return;
    if (isReconnecting()) {
        // The stream flows again: a later drop starts counting anew.
        m_reconnectClock.invalidate();
        m_reconnectAttempt = 0;
    }
    if (m_byteLimit > 0) {
        // The last write is cut so that the recording ends exactly at the limit.
        const qint64 room = m_byteLimit - totalAudioBytes();
        if (room <= 0)
            return;
        size = static_cast<qsizetype>(std::min<qint64>(size, room));
    }
    if (m_cutPending) {
        m_cutHeld.append(data, size);
        settleCut(false);
    } else if (!writeAudio(data, size)) {
        return;
    }
    if (m_byteLimit > 0 && totalAudioBytes() >= m_byteLimit && !m_stopping && m_running)
        stopWith(StopReason::LimitReached);
}

bool Recorder::writeAudio(const char *data, qsizetype size)
{
    if (size <= 0)
        return true;
    // The tag goes in front of the file's first audio; the station's fields
    // are known by then. It is not counted as audio.
    if (m_fileBytes == 0) {
        if (const QByteArray tag = m_songFiles.takeTag(station(), m_streamAddress); !tag.isEmpty())
            m_file->write(tag.constData(), tag.size());
    }
    m_fileBytes += size;
    if (m_file->write(data, size) || m_stopping)
        return true;
    // The disk refused the audio (full, removed, no right): end the
    // recording instead of losing the stream unseen.
    stopWith(StopReason::WriteFailed, m_file->errorString());
    return false;
}

void Recorder::settleCut(bool final)
{
    // The next song starts at the first frame after its title, so that both
    // files end and begin with whole frames.
    const auto cut = FrameAlignedCut(m_cutHeld, final);
    if (!cut)
        return;
    const QByteArray held = std::exchange(m_cutHeld, QByteArray());
    m_cutPending = false;
    if (!writeAudio(held.constData(), *cut))
        return;
    closeCurrentFile();
    std::swap(m_file, m_nextFile);
    m_songFiles.fileOpened(SongFiles::FileKind::Song, m_nextTitle);
    m_currentFilePath = m_nextFilePath;
    emit currentFileChanged(m_currentFilePath);
    writeAudio(held.constData() + *cut, held.size() - *cut);
}

void Recorder::titleReceived(const QString &title)
{
    if (!m_titles.apply(title))
        return;
    emit titleChanged();
    if (m_makeANewFileForEachSong && m_running && m_file->isOpen() && m_songFiles.titleStartsSongFile())
        MakeANewFileForEachSong();
}

void Recorder::MakeANewFileForEachSong()
{
    // One connection throughout: the audio before the title stays in the
    // current file, the audio after it starts the next one.
    if (m_cutPending)
        settleCut(true); // titles in quick succession: settle the earlier cut first
    if (!m_file->isOpen())
        return;
    const QString contentType = station().contentType;
    QString path = m_songFiles.nextSongPath(m_locationForOutputFiles, m_titles.current, contentType);
    // A song file never replaces a file; a name the file system refuses
    // gives way to a plain one.
    if (path.isEmpty() || !m_nextFile->openNew(path)) {
        path = m_songFiles.fallbackSongPath(m_locationForOutputFiles, m_titles.current, contentType);
        if (path.isEmpty() || !m_nextFile->openNew(path)) {
            // No file can be made for the song: end the recording instead
            // of letting it run on without storing anything.
            stopWith(StopReason::OpenFailed, m_nextFile->errorString());
            return;
        }
    }
    setOutputPath(path);
    m_nextFilePath = path;
    m_nextTitle = m_titles.current;
    m_cutPending = true;
    m_cutHeld.clear();
}

} // namespace plovet
