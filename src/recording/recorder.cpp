#include "recorder.h"

#include "audioframes.h"
#include "decodermodule.h"
#include "songboundary.h"
#include "dialogs.h"
#include "programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace plovet {

Recorder::Recorder(const QString &dataFolder, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_dataFolder(dataFolder),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    m_capture.setListener(this);
    // The capture tells a lost connection from inside its own handlers: the
    // loss is recorded there and acted on once they have returned.
    connect(&m_capture, &StreamCapture::connectionError, this, [this](int number, const QString &description) {
        wishConnectionLost(StopReason::ConnectionFailed, QStringLiteral("(%1) %2").arg(number).arg(description), true);
    });
    connect(&m_capture, &StreamCapture::closedByServer, this,
            [this] { wishConnectionLost(StopReason::ServerClosed, QString(), true); });
    connect(&m_capture, &StreamCapture::wentSilent, this,
            [this](const QString &how) { wishConnectionLost(StopReason::WentSilent, how, true); });
    // Once a stream has begun, an error answer on a new attempt is a server
    // that is restarting (icecast answers 404 while its source is away):
    // tried again until the give-up time. A redirection that cannot be
    // followed stays.
    connect(&m_capture, &StreamCapture::noStream, this,
            [this] { wishConnectionLost(StopReason::NoStream, QString(), true); });
    // An answer that is not audio is a failed attempt like a refusal: at the
    // first connection it ends the recording, after a drop it is tried
    // again until the give-up time.
    connect(&m_capture, &StreamCapture::notAStream, this,
            [this](const QString &reason) { wishConnectionLost(StopReason::NotAStream, reason, true); });
    connect(&m_capture, &StreamCapture::refused, this, [this](const QString &reason) {
        wishConnectionLost(StopReason::Refused, reason, m_capture.refusedStatus() > 0);
    });
    m_reconnectTimer.setSingleShot(true);
    m_syncTimer.setSingleShot(true);
    m_syncTimer.setInterval(0);
    connect(&m_syncTimer, &QTimer::timeout, this, [this] {
        if (m_pendingSyncs.syncOne() && !m_pendingSyncs.isEmpty())
            m_syncTimer.start();
    });
    connect(&m_reconnectTimer, &QTimer::timeout, this, &Recorder::reconnectNow);
    connect(&m_capture, &StreamCapture::stationChanged, this, &Recorder::stationChanged);
    connect(&m_capture, &StreamCapture::warning, this, &Recorder::warning);
}

Recorder::~Recorder()
{
    m_capture.setListener(nullptr);
    // What is held still goes to the file it belongs to.
    m_stopping = true;
    if (m_running) {
        const QByteArray held = std::exchange(m_cutHeld, QByteArray());
        writeAudio(held.constData(), held.size());
        writePreroll(0);
    }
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
    // A station that plays goes on with its fields and titles.
    if (!m_playing) {
        m_titles = SongTitles();
        m_capture.station() = StationInfo();
    }
    m_currentFilePath = m_outputPath;
    emit stationChanged();
    emit titleChanged();
}

qint64 Recorder::totalAudioBytes() const
{
    return m_bytesReceivedSoFar + m_fileBytes + m_cutHeld.size() + m_preroll.size();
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

bool Recorder::StartPlaying()
{
    if (m_running || m_playing)
        return false;
    m_streamed = false;
    m_tail.clear();
    m_overlap = Overlap::Off;
    m_overlapProbe.clear();
    m_awaitingBlock = false;
    m_blockHeld.clear();
    m_songStart->clear();
    m_playTail.clear();
    m_recordingAddress = m_streamAddress;
    endReconnecting();
    m_titles = SongTitles();
    m_capture.station() = StationInfo();
    emit stationChanged();
    emit titleChanged();
    if (m_capture.StartStream(m_streamAddress) != StreamCapture::StartResult::Started)
        return false;
    m_playing = true;
    return true;
}

void Recorder::StopPlaying()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_songStart->clear();
    m_playTail = QByteArray();
    if (m_running)
        return; // the recording keeps the connection
    endReconnecting();
    m_capture.EndStream();
    m_overlap = Overlap::Off;
    m_overlapProbe.clear();
    m_tail.clear();
}

void Recorder::endPlaying(StopReason reason, const QString &detail)
{
    StopPlaying();
    emit playingStopped(reason, detail);
}

bool Recorder::recordWhatPlays()
{
    m_songFiles.recordingStarted();
    if (CheckIfOutputFileExists())
        return false;
    if (!OpenFile())
        return false;
    m_running = true;
    const bool titleKnown = m_titles.current != QLatin1String("[Unknown]") && !m_titles.current.isEmpty();
    // The song heard, from its start: as a new connection's first title
    // names the song its burst began with. Skipped, it stays out (per song:
    // in the buffer file, as a new connection's first song).
    const bool fromSongStart = titleKnown && !skipPartialFirstSong();
    if (m_makeANewFileForEachSong && titleKnown && m_songFiles.titleStartsSongFile()) {
        m_nextTitle = m_titles.current;
        if (!openNextSongFile())
            return false;
        takeNextSongFile();
    }
    m_startHeld.clear();
    m_startAtFrame = true;
    // Taken out first: a recording that ends while the song is handed on
    // (a limit, a full disk) clears what plays.
    const auto kept = std::exchange(m_songStart, std::make_unique<SongStartKeeper>());
    m_playTail = QByteArray();
    if (fromSongStart && kept->isCutPending()) {
        // The title came a moment ago: its song starts at the next frame.
        m_startHeld = kept->pendingAudio();
    } else if (fromSongStart && kept->hasSongStart()) {
        m_startAtFrame = false;
        if (!kept->readAll([this](const char *data, qsizetype size) {
                deliverAudio(data, size);
                return m_running;
            })
            && m_running) {
            // The temporary file failed: what was handed on stays, the
            // rest of the recording starts at a frame.
            m_startAtFrame = true;
            emit warning(QStringLiteral("The start of the song heard could not be read back; the recording "
                                        "begins at the next frame"));
        }
    }
    emit stationChanged();
    emit titleChanged();
    return m_running;
}

void Recorder::releaseStartHeld(bool final)
{
    if (!m_startAtFrame)
        return;
    const auto cut = FrameAlignedCut(m_startHeld, final);
    if (!cut)
        return;
    m_startAtFrame = false;
    const QByteArray held = std::exchange(m_startHeld, QByteArray());
    deliverAudio(held.constData() + *cut, held.size() - *cut);
}

bool Recorder::StartGettingStream()
{
    if (m_playing && !m_running) {
        if (m_streamAddress == m_recordingAddress)
            return recordWhatPlays();
        StopPlaying(); // another station: a connection of its own
    }
    if (!m_running) {
        m_songFiles.recordingStarted();
        m_streamed = false;
        m_tail.clear();
        m_overlap = Overlap::Off;
        m_overlapProbe.clear();
        m_awaitingBlock = false;
        m_blockHeld.clear();
        m_recordingAddress = m_streamAddress;
        endReconnecting();
        // What the last recording wished and did not get to is its own.
        m_stopWish.reset();
    }
    m_lostWish.reset();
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
        tr("Plovet is already connecting to a stream!\n\n"
           "Would you like to cancel the connection, and connect to this stream:\n%1")
            .arg(m_streamAddress),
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
    m_lostWish.reset(); // the connection it was about ends here
    endReconnecting();
    m_capture.EndStream(); // hands on what was received and not yet separated
    releaseConnectionHolds();
    releaseStartHeld(true);
    if (m_cutPending)
        settleCut(true);
    writePreroll(0);
    closeCurrentFile();
    m_nextFile->close();
    // An ended recording is on the disk, the earlier songs' files too.
    m_syncTimer.stop();
    m_pendingSyncs.syncAll();
    // The buffer file goes when it holds only the skipped first song, or
    // nothing (the first song's file began with the connection's audio).
    if (!keepRunning
        && (m_songFiles.dropBufferFile()
            || (m_songFiles.songFilesOpened() > 0 && QFileInfo(bufferFilePath()).size() == 0)))
        QFile::remove(bufferFilePath());
    m_stopping = wasStopping;
    m_running = keepRunning;
    if (!keepRunning) {
        // The connection ended with the recording.
        m_playing = false;
        m_songStart->clear();
        m_startAtFrame = false;
        m_startHeld.clear();
    }
    if (!keepRunning && m_makeANewFileForEachSong)
        setOutputPath(automaticallyGenerated());
}

bool Recorder::continueInNewFile(const QString &path)
{
    if (!m_running || m_stopping || m_makeANewFileForEachSong || !m_file->isOpen())
        return false;
    closeCurrentFile(true);
    m_createdFile = true;
    if (!m_file->openNew(path)) {
        stopWith(StopReason::OpenFailed, m_file->errorString());
        return false;
    }
    m_songFiles.fileOpened(SongFiles::FileKind::Single, m_titles.current);
    m_outputPath = path;
    m_currentFilePath = path;
    emit outputPathChanged(path);
    emit currentFileChanged(path);
    return true;
}

void Recorder::closeCurrentFile(bool syncLater)
{
    if (!m_file->isOpen())
        return;
    if (syncLater) {
        m_pendingSyncs.add(m_file->closeLeavingSync());
        m_syncTimer.start();
    } else {
        m_file->close();
    }
    countUnwritten();
    m_bytesReceivedSoFar += m_fileBytes;
    m_fileBytes = 0;
}

// Only what reached the file counts as recorded.
void Recorder::countUnwritten()
{
    m_fileBytes = std::max<qint64>(0, m_fileBytes - m_file->takeDroppedBytes());
}

void Recorder::stopWith(StopReason reason, const QString &detail)
{
    StopGettingStream(false);
    if (reason != StopReason::LimitReached)
        removeEmptyFileOfItsOwn();
    emit stopped(reason, detail);
}

void Recorder::removeEmptyFileOfItsOwn()
{
    // A start that failed leaves no empty file of its own behind.
    if (m_running || !m_createdFile || totalAudioBytes() != 0)
        return;
    const QFileInfo info(m_currentFilePath);
    if (info.isFile() && info.size() == 0)
        QFile::remove(m_currentFilePath);
}

void Recorder::wishToStop(StopReason reason, const QString &detail)
{
    if (m_stopWish)
        return; // the first reason stands
    m_stopWish = Wish{reason, detail, false};
    QMetaObject::invokeMethod(this, &Recorder::actOnWishes, Qt::QueuedConnection);
}

void Recorder::wishConnectionLost(StopReason reason, const QString &detail, bool retryable)
{
    if (m_lostWish)
        return;
    m_lostWish = Wish{reason, detail, retryable};
    QMetaObject::invokeMethod(this, &Recorder::actOnWishes, Qt::QueuedConnection);
}

void Recorder::actOnWishes()
{
    if (const std::optional<Wish> stop = std::exchange(m_stopWish, std::nullopt)) {
        m_lostWish.reset();
        if (m_running)
            stopWith(stop->reason, stop->detail);
        else
            emit stopped(stop->reason, stop->detail); // wished while it was being stopped
        return;
    }
    if (const std::optional<Wish> lost = std::exchange(m_lostWish, std::nullopt))
        connectionLost(lost->reason, lost->detail, lost->retryable);
}

void Recorder::connectionLost(StopReason reason, const QString &detail, bool retryable)
{
    // Only a recording whose stream has begun reconnects: a first connection
    // that fails has recorded nothing and reports why at once.
    m_streamed = m_streamed || m_capture.audioBytesReceived() > 0;
    const bool playingOnly = m_playing && !m_running;
    const bool firstFailure = !isReconnecting();
    if (!retryable || !m_reconnect || !isStreaming() || m_stopping || !m_streamed
        || (!firstFailure && m_reconnectClock.elapsed() >= qint64(m_giveUpSeconds) * 1000)) {
        if (playingOnly)
            endPlaying(reason, detail);
        else
            stopWith(reason, detail);
        return;
    }
    // Everything of the lost connection goes to the file before the next
    // one starts. A song change still waiting for its song to be long
    // enough goes on waiting across the reconnection.
    m_capture.EndStream();
    if (m_running)
        releaseConnectionHolds();
    if (m_running)
        releaseStartHeld(true);
    if (m_running && !m_cutPending)
        writePreroll(0);
    if (!m_running && !playingOnly)
        return; // the limit was reached or the file failed meanwhile
    if (m_running) {
        m_file->flush();
        countUnwritten();
    }
    if (firstFailure)
        m_reconnectClock.start();
    const int pause = m_reconnectPauses[std::min<size_t>(m_reconnectAttempt, m_reconnectPauses.size() - 1)];
    ++m_reconnectAttempt;
    m_reconnectTimer.start(pause);
    emit reconnecting(m_reconnectAttempt);
}

void Recorder::reconnectNow()
{
    if (!isStreaming())
        return;
    const bool playingOnly = !m_running;
    // The address the recording was started with (the field may have been
    // edited since): a redirection is followed again from there. The new
    // connection starts with its header; its connect burst is matched
    // against what was written last, and per song its audio waits for the
    // first block.
    m_tail = playingOnly ? m_playTail.right(OverlapTail) : recordedTail();
    m_overlap = m_tail.size() >= MinOverlapMatch ? Overlap::Probing : Overlap::Off;
    m_overlapProbe.clear();
    m_awaitingBlock = m_makeANewFileForEachSong && !playingOnly;
    m_blockHeld.clear();
    if (m_capture.StartStream(m_recordingAddress, StreamCapture::Continuation::SameRecording)
        != StreamCapture::StartResult::Started) {
        if (playingOnly)
            endPlaying(StopReason::InvalidAddress);
        else
            stopWith(StopReason::InvalidAddress);
    }
}

// The last OverlapTail bytes recorded, read back from the current file
// (nothing is kept in memory for it while a stream flows), and the audio a
// song change still holds.
QByteArray Recorder::recordedTail()
{
    QByteArray tail;
    const QByteArray held = m_preroll + m_cutHeld;
    const qint64 fromFile = OverlapTail - std::min<qint64>(held.size(), OverlapTail);
    if (fromFile > 0 && m_file->isOpen() && m_file->flush()) {
        QFile file(m_currentFilePath);
        if (file.open(QIODevice::ReadOnly)) {
            const qint64 take = std::min({fromFile, file.size(), m_fileBytes});
            if (file.seek(file.size() - take))
                tail = file.read(take);
        }
    }
    countUnwritten();
    tail.append(held.right(OverlapTail - tail.size()));
    return tail;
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
        tr("Output File already exists!\n\nWould you like to overwrite the existing file?"),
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
    m_preroll.clear();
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
    if (!isStreaming())
        return;
    m_sinceAudio.start();
    if (isReconnecting()) {
        // The stream flows again: a later drop starts counting anew.
        m_reconnectClock.invalidate();
        m_reconnectAttempt = 0;
    }
    // An HLS stream says by its sequence numbers which segments are new:
    // nothing of it repeats what was recorded.
    if (m_overlap == Overlap::Probing && m_capture.isHls())
        m_overlap = Overlap::Off;
    QByteArray probe;
    if (m_overlap == Overlap::Probing) {
        // A new connection's first audio (the server's connect burst) may
        // repeat what was written last: look for its start in that tail.
        m_overlapProbe.append(data, size);
        if (m_overlapProbe.size() < MinOverlapMatch)
            return;
        probe = std::exchange(m_overlapProbe, QByteArray());
        const qsizetype at = QByteArrayView(m_tail).indexOf(QByteArrayView(probe).first(MinOverlapMatch));
        m_overlap = at >= 0 ? Overlap::Skipping : Overlap::Off;
        m_overlapAt = at;
        data = probe.constData();
        size = probe.size();
    }
    if (m_overlap == Overlap::Skipping) {
        // Skip what equals the tail's continuation, no more.
        qsizetype same = 0;
        const qsizetype left = m_tail.size() - m_overlapAt;
        while (same < size && same < left && data[same] == m_tail[m_overlapAt + same])
            ++same;
        m_overlapAt += same;
        data += same;
        size -= same;
        if (size > 0 || m_overlapAt == m_tail.size())
            m_overlap = Overlap::Off;
    }
    if (m_overlap == Overlap::Off)
        m_tail = QByteArray(); // only a new connection's start needs it
    takeAudio(data, size);
}

void Recorder::takeAudio(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    emit audioTaken(data, size);
    if (m_awaitingBlock) {
        // After a reconnection, per song: held until the first block says
        // which song this audio belongs to (a stream without blocks, or one
        // whose block does not come within an interval, goes on at once).
        const qint64 interval = m_capture.metaInterval();
        m_blockHeld.append(data, size);
        if (interval > 0 && m_blockHeld.size() <= std::min<qint64>(interval, MaxBlockWait))
            return;
        releaseBlockHeld();
        return;
    }
    deliverAudio(data, size);
}

void Recorder::releaseBlockHeld()
{
    m_awaitingBlock = false;
    const QByteArray held = std::exchange(m_blockHeld, QByteArray());
    deliverAudio(held.constData(), held.size());
}

// What a new connection held back (the probe for the overlap, the audio
// before its first block) goes on as it is when the connection ends.
void Recorder::releaseConnectionHolds()
{
    m_overlap = Overlap::Off;
    if (!m_overlapProbe.isEmpty()) {
        const QByteArray probe = std::exchange(m_overlapProbe, QByteArray());
        takeAudio(probe.constData(), probe.size());
    }
    if (m_awaitingBlock)
        releaseBlockHeld();
}

void Recorder::blockReceived()
{
    if (m_awaitingBlock)
        releaseBlockHeld();
}

void Recorder::deliverAudio(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    if (!m_running) {
        if (!m_playing)
            return;
        m_songStart->append(data, size);
        // The last audio heard, for a reconnection's overlap (trimmed now
        // and then, not at every piece).
        m_playTail.append(data, size);
        if (m_playTail.size() > 2 * OverlapTail)
            m_playTail.remove(0, m_playTail.size() - OverlapTail);
        return;
    }
    if (m_startAtFrame) {
        m_startHeld.append(data, size);
        releaseStartHeld(false);
        return;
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
    } else if (m_preroll.isEmpty() && prerollCapacity() == 0) {
        if (!writeAudio(data, size))
            return;
    } else {
        m_preroll.append(data, size);
        if (!writePreroll(prerollCapacity()))
            return;
    }
    if (m_byteLimit > 0 && totalAudioBytes() >= m_byteLimit && !m_stopping && m_running)
        wishToStop(StopReason::LimitReached);
}

bool Recorder::writeAudio(const char *data, qsizetype size)
{
    if (size <= 0)
        return true;
    // The current song's file was removed: its audio has nowhere to go
    // until the next title opens the next file.
    if (!m_file->isOpen())
        return true;
    // The tag goes in front of the file's first audio; the station's fields
    // are known by then. It is not counted as audio.
    if (m_fileBytes == 0) {
        if (const QByteArray tag = m_songFiles.takeTag(station(), m_streamAddress); !tag.isEmpty())
            m_file->write(tag.constData(), tag.size());
    }
    m_fileBytes += size;
    const bool written = m_file->write(data, size);
    countUnwritten();
    if (written || m_stopping)
        return true;
    if (m_makeANewFileForEachSong && m_file->wasRemoved()
        && QFileInfo(QFileInfo(m_currentFilePath).absolutePath()).isDir()) {
        // Only this song's file is gone: the song ends, the recording goes on.
        const QString gone = m_currentFilePath;
        closeCurrentFile();
        emit warning(tr("The file of the current song was removed (%1); the next song goes into a new file")
                         .arg(gone));
        return true;
    }
    // The disk refused the audio (full, removed, no right): end the
    // recording instead of losing the stream unseen.
    wishToStop(StopReason::WriteFailed, m_file->errorString());
    return false;
}

qsizetype Recorder::minimumSongBytes() const
{
    const qint64 kbits = station().bitRate > 0 ? station().bitRate : 128;
    return static_cast<qsizetype>(std::min<double>(m_minimumSongSeconds * kbits * 1000 / 8, 64.0 * 1024 * 1024));
}

qint64 Recorder::bytesPerSecond() const
{
    return (station().bitRate > 0 ? station().bitRate : 128) * 1000 / 8;
}

qsizetype Recorder::prerollCapacity() const
{
    const qint64 interval = m_capture.metaInterval();
    if (!m_makeANewFileForEachSong || !m_findSongBoundaries || interval <= 0)
        return 0;
    const double seconds = PrerollSeconds + std::max(0.0, -m_cutAdjustSeconds);
    return static_cast<qsizetype>(std::min<qint64>(interval, MaxBlockWait) + seconds * bytesPerSecond());
}

bool Recorder::writePreroll(qsizetype keep)
{
    // Written in pieces of some size, so that the held audio is not moved
    // for every packet.
    constexpr qsizetype Slack = 32 * 1024;
    if (m_preroll.size() <= keep || (keep > 0 && m_preroll.size() < keep + Slack))
        return true;
    // Taken out before writing: a failed write stops the recording, which
    // writes the rest.
    const QByteArray front = m_preroll.first(m_preroll.size() - keep);
    m_preroll.remove(0, front.size());
    return writeAudio(front.constData(), front.size());
}

void Recorder::settleCut(bool final)
{
    // A song that ends before it is long enough (a title storm, a stop)
    // gets no file of its own: its audio stays in the current file.
    if (m_cutHeld.size() - m_cutBlockAt < minimumSongBytes()) {
        if (!final)
            return;
        QByteArray held = std::exchange(m_cutHeld, QByteArray());
        m_cutPending = false;
        m_preroll = std::move(held);
        writePreroll(0);
        return;
    }
    const auto cut = songCut(final);
    if (!cut)
        return;
    QByteArray held = std::exchange(m_cutHeld, QByteArray());
    m_cutPending = false;
    if (!writeAudio(held.constData(), *cut))
        return;
    if (!openNextSongFile())
        return;
    takeNextSongFile();
    // The new song's audio is held back again for the next change (taken
    // off the front in place, not copied).
    held.remove(0, *cut);
    m_preroll = std::move(held);
    writePreroll(final ? 0 : prerollCapacity());
}

// Where the held audio is cut: both files end and begin with whole frames.
// std::nullopt while more audio is needed to tell.
std::optional<qsizetype> Recorder::songCut(bool final) const
{
    // The first frame after the title: where songs were cut before the
    // boundary was looked for, and still where audio that does not decode
    // is cut.
    const auto atBlock = FrameAlignedCut(QByteArrayView(m_cutHeld).sliced(m_cutBlockAt), final);
    if (!atBlock)
        return std::nullopt;
    const qint64 perSecond = bytesPerSecond();
    const qint64 tenth = perSecond / 10;
    const qint64 adjust = std::llround(m_cutAdjustSeconds * perSecond);
    const qint64 held = m_cutHeld.size();
    const qint64 block = m_cutBlockAt + adjust;
    // The previous metadata point; for the title that names the song
    // playing when the recording began, the connection's first audio.
    const qint64 point = m_cutFromStart ? 0 : block - m_cutInterval;
    // (A change heard in a connection's first tenths is the decoder
    // starting, not the song.)
    const qint64 earliest = m_cutFromStart ? 2 * tenth : point - tenth;
    const qint64 from = std::clamp<qint64>(earliest - qint64(DecoderStartSeconds * perSecond), 0, held);
    const qint64 to = std::clamp<qint64>(block + qint64(BoundaryLookAfterSeconds * perSecond), 0, held);
    if (m_findSongBoundaries && m_cutBlockAt > 0 && to > from) {
        auto inWindow = [&](qint64 at) { return static_cast<qsizetype>(std::clamp<qint64>(at, from, to) - from); };
        const auto found = SongBoundary::find(QByteArrayView(m_cutHeld).sliced(from, to - from),
                                              AudioFormatFromContentType(station().contentType),
                                              inWindow(earliest), inWindow(point), inWindow(block));
        // Where no change is heard in the connect burst, it is the start of
        // the song playing when the recording began.
        if (found && m_cutFromStart && found->found == SongBoundary::Found::MetadataPoint)
            return 0;
        if (found)
            return from + found->offset;
    }
    return m_cutBlockAt + *atBlock;
}

void Recorder::titleReceived(const QString &title)
{
    const bool first = m_titles.current == QLatin1String("[Unknown]");
    if (!m_titles.apply(title))
        return;
    // Playing: a title that follows another starts a new song; the first
    // one names the song the connection began with.
    if (m_playing && !m_running && !first)
        m_songStart->newSong();
    emit titleChanged();
    if (m_makeANewFileForEachSong && m_running && m_songFiles.titleStartsSongFile())
        MakeANewFileForEachSong();
    // Audio held after a reconnection belongs to the song just named.
    if (m_awaitingBlock)
        releaseBlockHeld();
}

void Recorder::MakeANewFileForEachSong()
{
    // One connection throughout: the audio before the title stays in the
    // current file, the audio after it starts the next one once it is
    // long enough to be a song. An earlier title still waiting for that was
    // a song too short for a file: its audio stays in the current file.
    // The pre-roll (the audio before the title, up to one interval and a
    // little more) is where the song may have changed: it waits with the
    // audio after the title until the cut is found.
    QByteArray held;
    if (m_cutPending) {
        held = std::exchange(m_cutHeld, QByteArray());
        m_cutPending = false;
    }
    held += std::exchange(m_preroll, QByteArray());
    const qsizetype keep = std::min(held.size(), prerollCapacity());
    if (!writeAudio(held.constData(), held.size() - keep))
        return;
    m_cutFromStart = m_songFiles.songFilesOpened() == 0 && m_fileBytes == 0 && keep > 0
                     && m_currentFilePath == bufferFilePath();
    if (m_findSongBoundaries && keep > 0 && !m_decodersChecked) {
        // Looked for once, at the first song change that would decode.
        m_decodersChecked = true;
        if (!DecoderModule::decoders())
            emit warning(tr("%1; song files are cut where the titles come").arg(DecoderModule::unavailableReason()));
    }
    m_nextTitle = m_titles.current;
    m_cutPending = true;
    held.remove(0, held.size() - keep);
    m_cutHeld = std::move(held);
    m_cutBlockAt = keep;
    m_cutInterval = m_capture.metaInterval();
}

void Recorder::takeNextSongFile()
{
    closeCurrentFile(true);
    std::swap(m_file, m_nextFile);
    m_songFiles.fileOpened(SongFiles::FileKind::Song, m_nextTitle);
    m_currentFilePath = m_nextFilePath;
    emit currentFileChanged(m_currentFilePath);
}

bool Recorder::openNextSongFile()
{
    const QString contentType = station().contentType;
    QString path = m_songFiles.nextSongPath(m_locationForOutputFiles, m_nextTitle, contentType);
    // A song file never replaces a file; a name the file system refuses
    // gives way to a plain one.
    if (path.isEmpty() || !m_nextFile->openNew(path)) {
        path = m_songFiles.fallbackSongPath(m_locationForOutputFiles, m_nextTitle, contentType);
        if (path.isEmpty() || !m_nextFile->openNew(path)) {
            // No file can be made for the song: end the recording instead
            // of letting it run on without storing anything.
            wishToStop(StopReason::OpenFailed, m_nextFile->errorString());
            return false;
        }
    }
    setOutputPath(path);
    m_nextFilePath = path;
    return true;
}

} // namespace plovet
