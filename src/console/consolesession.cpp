#include "consolesession.h"

#include "outputfile.h"
#include "programfolder.h"
#include "recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plovet {

ConsoleSession::ConsoleSession(std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock))
{
    m_dialogs.setOnQuestion([this](const QString &question, Answer answer) {
        static const char *const names[] = {"Ok", "Yes", "No", "Cancel"};
        emit questionAnswered(OneLine(question), QString::fromLatin1(names[int(answer)]));
    });
}

ConsoleSession::~ConsoleSession()
{
    // The Recorder closes its file when it goes.
    if (m_session) {
        m_session->disconnect(this);
        m_recorder->disconnect(this);
    }
}

void ConsoleSession::setOutputFile(const QString &path)
{
    m_outputFile = path;
    m_perSongFolder.clear();
}

void ConsoleSession::setPerSongFolder(const QString &folder)
{
    m_perSongFolder = folder;
    m_outputFile.clear();
}

void ConsoleSession::setReconnect(bool on, int giveUpSeconds)
{
    m_reconnect = on;
    m_giveUpSeconds = giveUpSeconds;
}

void ConsoleSession::setTimeouts(int connectMs, int stallMs)
{
    m_connectTimeoutMs = connectMs;
    m_stallTimeoutMs = stallMs;
}

void ConsoleSession::start()
{
    if (m_active)
        return;
    const bool perSong = !m_perSongFolder.isEmpty();
    const QString dataFolder = perSong ? m_perSongFolder : QFileInfo(m_outputFile).absolutePath();
    if (!m_session) {
        m_session = std::make_unique<RecordingSession>(dataFolder, m_dialogs);
        // The console checked its stations file and chooses its own file
        // beside an existing one (a device or a pipe is written into).
        m_session->setStartChecks(false);
        m_recorder = &m_session->recorder();
        m_recorder->setClock(m_clock);
        Recorder *r = m_recorder;
        connect(r, &Recorder::currentFileChanged, this, [this](const QString &path) {
            if (m_active)
                emit fileChanged(path);
        });
        // A new recording resets the fields to "[Unknown]": not news.
        connect(r, &Recorder::stationChanged, this, [this] {
            const QString name = stationName();
            if (name != m_reportedStation && name != QLatin1String("[Unknown]"))
                emit stationChanged(m_reportedStation = name);
        });
        connect(r, &Recorder::titleChanged, this, [this] {
            const QString current = title();
            if (current != m_reportedTitle && current != QLatin1String("[Unknown]"))
                emit titleChanged(m_reportedTitle = current);
        });
        connect(r, &Recorder::reconnecting, this, [this](int attempt) {
            m_reconnectAttempts = attempt;
            emit reconnecting(attempt);
        });
        connect(r, &Recorder::warning, this, &ConsoleSession::warning);
        connect(m_session.get(), &RecordingSession::ended, this, &ConsoleSession::onEnded);
    }

    RecorderSettings settings;
    settings.makeANewFileForEachSong = perSong;
    settings.locationForOutputFiles = m_perSongFolder;
    settings.writeTags = m_writeTags;
    settings.reconnect = m_reconnect;
    settings.giveUpSeconds = m_giveUpSeconds;
    settings.reconnectPauses = m_reconnectPauses;
    settings.minimumSongSeconds = m_minimumSongSeconds;
    settings.cutAdjustSeconds = m_cutAdjustSeconds;
    settings.connectTimeoutMs = m_connectTimeoutMs > 0 ? m_connectTimeoutMs : StreamSocket::DefaultConnectMs;
    settings.stallTimeoutMs = m_stallTimeoutMs;
    settings.hlsMaxBandwidth = m_hlsMaxBandwidth;
    m_session->setSettings(settings);
    m_session->setAudioByteLimit(m_audioByteLimit);
    m_reconnectAttempts = 0;
    m_active = true;
    m_failureMayPass = false;
    m_createdFile.clear();
    if (perSong) {
        CreateFolderPath(m_perSongFolder);
        keepEarlierBuffer();
        m_recorder->setOutputPath(Recorder::automaticallyGenerated());
        m_createdFile = m_recorder->bufferFilePath();
    } else if (!chooseOutputFile()) {
        return;
    }
    m_reportedStation.clear();
    m_reportedTitle.clear();
    RecordingRequest request;
    request.address = m_address;
    request.outputFile = m_recorder->outputPath();
    const bool running = m_session->start(request);
    m_dialogs.setYesNoAnswer(Answer::No);
    if (!m_active)
        return; // ended already, reported by a signal
    if (!running) {
        finish(Ending::CouldNotConnect, QCoreApplication::translate("plovet::ConsoleSession", "could not start the recording"));
        return;
    }
    emit started(currentFile());
}

bool ConsoleSession::continueInNewFile(const QString &wanted)
{
    if (!m_active || !m_recorder || !m_perSongFolder.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(wanted).absolutePath());
    const QString path = FreeFileName(wanted, m_clock(), OutputFileExists);
    if (path.isEmpty()) {
        finish(Ending::CouldNotWrite, QCoreApplication::translate("plovet::ConsoleSession", "%1 and the %2 names beside it exist already; none is overwritten")
                                          .arg(wanted)
                                          .arg(MaxFreeNameAttempts - 1));
        return false;
    }
    if (path != wanted)
        emit existingFileKept(wanted, path);
    m_outputFile = path;
    return m_recorder->continueInNewFile(path);
}

qint64 ConsoleSession::msSinceAudio() const
{
    return m_recorder ? m_recorder->msSinceAudio() : -1;
}

// Decides the file of a one-file recording: an existing file is never
// overwritten; the recording goes to the dated name beside it instead, or
// to a numbered one when that exists too (FreeFileName).
// Writing into a device (/dev/null, /dev/full) or a pipe is no overwrite.
bool ConsoleSession::chooseOutputFile()
{
    QString path = m_outputFile;
    if (OutputFileExists(path) && !QFileInfo(path).isFile()) {
        m_dialogs.setYesNoAnswer(Answer::Yes);
    } else {
        path = FreeFileName(m_outputFile, m_clock(), OutputFileExists);
        if (path.isEmpty()) {
            finish(Ending::CouldNotWrite,
                   QCoreApplication::translate("plovet::ConsoleSession", "%1 and the %2 names beside it exist already; none is overwritten")
                       .arg(m_outputFile)
                       .arg(MaxFreeNameAttempts - 1));
            return false;
        }
        if (path != m_outputFile)
            emit existingFileKept(m_outputFile, path);
    }
    if (!OutputFileExists(path))
        m_createdFile = path;
    m_recorder->setOutputPath(path);
    return true;
}

// The engine restarts its buffer file for the audio before the first title
// empty; what an earlier run left there is kept under a dated name.
void ConsoleSession::keepEarlierBuffer()
{
    const QString buffer = m_recorder->bufferFilePath();
    if (QFileInfo(buffer).size() <= 0)
        return;
    // The buffer itself is taken: the dated name, or a numbered one when an
    // earlier run kept a buffer in the same minute.
    const QString kept = FreeFileName(buffer, m_clock(), OutputFileExists);
    if (!kept.isEmpty() && QFile::rename(buffer, kept))
        emit existingFileKept(buffer, kept);
}

void ConsoleSession::onEnded(const RecordingSession::End &end)
{
    if (!m_active || !end.reason)
        return; // asked for: finish() tells it
    using Reason = Recorder::StopReason;
    const Reason reason = *end.reason;
    Ending ending = Ending::CouldNotConnect;
    QString message = RecordingSession::describe(reason, end.detail, RecordingSession::Wording::Console);
    bool mayPass = false;
    switch (reason) {
    case Reason::ConnectionFailed:
        // Refused, timed out, host not found: a server that is down now may
        // be up in a moment.
        mayPass = true;
        break;
    case Reason::Refused: {
        // A server error may pass; a refusal of the request or the address stays.
        const int status = m_recorder->capture().refusedStatus();
        mayPass = status >= 500 && status <= 599;
        break;
    }
    case Reason::NoStream:
    case Reason::InvalidAddress:
    case Reason::NotAStream:
        // A web page or a document at the address stays one.
        break;
    case Reason::ServerClosed:
        // A server that closes before any audio gave no recording (it may be
        // starting up).
        if (audioBytes() == 0) {
            mayPass = true;
            message = QCoreApplication::translate("plovet::ConsoleSession", "the server closed the connection before sending any audio");
        } else {
            ending = Ending::StreamEnded;
        }
        break;
    case Reason::WentSilent:
        // A server that keeps the connection open and sends nothing has not
        // ended its stream: the recording failed, whatever it holds.
        mayPass = true;
        if (audioBytes() > 0)
            ending = Ending::WentSilent;
        break;
    case Reason::WriteFailed:
    case Reason::OpenFailed:
        ending = Ending::CouldNotWrite;
        break;
    case Reason::LimitReached:
        ending = Ending::LimitReached;
        break;
    }
    // A broken stream was tried again until the give-up time: the last
    // attempt's failure says why it did not come back.
    const bool connectionEnding = ending == Ending::CouldNotConnect || ending == Ending::StreamEnded
                                  || ending == Ending::WentSilent;
    if (connectionEnding && m_reconnectAttempts > 0) {
        ending = Ending::GaveUp;
        mayPass = false;
        message = QCoreApplication::translate("plovet::ConsoleSession", "gave up reconnecting after %1 attempt(s); the last: %2").arg(m_reconnectAttempts).arg(message);
    }
    m_failureMayPass = ending == Ending::CouldNotConnect && mayPass;
    finish(ending, message);
}

void ConsoleSession::stop()
{
    if (!m_active)
        return;
    finish(Ending::Stopped, QString());
}

void ConsoleSession::finish(Ending ending, const QString &detail)
{
    if (!m_active)
        return;
    m_active = false;
    if (m_session)
        m_session->stop(); // a second stop changes nothing
    // A recording that never got through leaves no empty file behind (only
    // one this start created: an existing file is never chosen).
    const QFileInfo created(m_createdFile);
    if (ending == Ending::CouldNotConnect && created.isFile() && created.size() == 0)
        QFile::remove(m_createdFile);
    m_createdFile.clear();
    emit ended(ending, detail);
}

QString ConsoleSession::stationName() const
{
    return m_recorder ? m_recorder->station().name : QStringLiteral("[Unknown]");
}

QString ConsoleSession::title() const
{
    return m_recorder ? m_recorder->titles().current : QStringLiteral("[Unknown]");
}

QString ConsoleSession::currentFile() const
{
    if (!m_recorder)
        return m_outputFile;
    return m_recorder->currentFilePath();
}

qint64 ConsoleSession::audioBytes() const
{
    return m_recorder ? m_recorder->totalAudioBytes() : 0;
}

qint32 ConsoleSession::bitRate() const
{
    return m_recorder ? m_recorder->station().bitRate : 0;
}

} // namespace plovet
