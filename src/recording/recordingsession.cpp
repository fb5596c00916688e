#include "recordingsession.h"

#include <QCoreApplication>

#include "dialogs.h"
#include "diskspace.h"
#include "number.h"
#include "outputfile.h"
#include "statistics.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QUrl>
#include <cmath>

namespace plovet {

namespace {

qint64 monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// The socket's words come as "(number) Description": the console says them
// in its own wording, "connection refused".
QString consoleWords(QString text)
{
    text = OneLine(text).trimmed();
    if (text.startsWith(QLatin1Char('('))) {
        const qsizetype close = text.indexOf(QLatin1String(") "));
        if (close > 0)
            text = text.mid(close + 2);
    }
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // "Connection refused" reads as part of a sentence; a word in capitals
    // ("ICY", "HTTP") stays as it is.
    if (text.size() > 1 && text.at(0).isUpper() && text.at(1).isLower())
        text[0] = text.at(0).toLower();
    return text;
}

bool isConnectionEnd(Recorder::StopReason reason)
{
    using Reason = Recorder::StopReason;
    return reason == Reason::ConnectionFailed || reason == Reason::Refused || reason == Reason::ServerClosed
           || reason == Reason::WentSilent;
}

} // namespace

// "(0) Connection refused" as a person says it. The socket's error number
// decides where it is one of Qt's (its text may be in the user's language);
// otherwise Qt's English texts of the common failures get plain words, and
// any other text loses only its error number.
QString PlainConnectionError(const QString &detail)
{
    QString words = detail.trimmed();
    std::optional<int> number;
    const qsizetype close = words.indexOf(QLatin1String(") "));
    if (words.startsWith(QLatin1Char('(')) && close > 0) {
        bool ok = false;
        const int n = words.mid(1, close - 1).toInt(&ok);
        if (ok)
            number = n;
        words = words.mid(close + 2);
    }
    const QString refused = RecordingSession::tr("The server refused the connection");
    const QString notFound = RecordingSession::tr("No server of this name was found");
    const QString noAnswer = RecordingSession::tr("The server did not answer in time");
    const QString closed = RecordingSession::tr("The server closed the connection");
    switch (number.value_or(-1)) {
    case QAbstractSocket::ConnectionRefusedError:
        return refused;
    case QAbstractSocket::RemoteHostClosedError:
        return closed;
    case QAbstractSocket::HostNotFoundError:
        return notFound;
    case QAbstractSocket::SocketTimeoutError:
        return noAnswer;
    default:
        break;
    }
    const QString lower = words.toLower();
    if (lower.contains(QLatin1String("connection refused")))
        return refused;
    if (lower.contains(QLatin1String("not found")) && lower.contains(QLatin1String("host")))
        return notFound;
    if (lower.contains(QLatin1String("timed out")) || lower.contains(QLatin1String("timeout")))
        return noAnswer;
    if (lower.contains(QLatin1String("unreachable")))
        return RecordingSession::tr("The network cannot reach the server");
    if (lower.contains(QLatin1String("remote host closed")))
        return closed;
    return words;
}

RecordingSession::RecordingSession(const QString &dataFolder, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_recorder(dataFolder, dialogs)
{
    // A coarse timer: it ticks in the same wake-up as the window's
    // statistics clock. The limit counts the time that passed by the clock,
    // so a tick a few milliseconds late ends the recording no later than
    // that.
    m_limitTimer.setObjectName(QStringLiteral("StopRecordingAfter"));
    m_limitTimer.setInterval(1000);
    m_limitTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_limitTimer, &QTimer::timeout, this, [this] { checkLimits(m_recorder.totalAudioBytes()); });
    m_connectAgain.setSingleShot(true);
    connect(&m_connectAgain, &QTimer::timeout, this, &RecordingSession::connectAgain);
    connect(&m_recorder, &Recorder::stopped, this, &RecordingSession::onRecorderStopped);
}

RecordingSession::~RecordingSession() = default;

qint64 RecordingSession::now() const
{
    return m_clock ? m_clock() : monotonicMs();
}

QString RecordingSession::startRefusal(const QString &reason)
{
    return tr("Plovet was unable to rip this stream!") + QStringLiteral("\n\n") + reason;
}

QString RecordingSession::checkStart(const RecordingRequest &request) const
{
    const QString address = request.address.value_or(QString());
    const QString output = request.outputFile.value_or(QString());
    if (const QString scheme = QUrl(address.trimmed()).scheme().toLower();
        address.contains(QLatin1String("://")) && scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // "htp://" would otherwise end as a host that was not found.
        return startRefusal(tr("The address must start with http:// or https://."));
    }
    if (output.isEmpty() || address.isEmpty())
        return startRefusal(tr("Please, make sure that all required fields are filled in."));
    const qint64 minimum = MinimumFreeBytes();
    QString lowSpace =
        LowDiskSpaceReason(output == Recorder::automaticallyGenerated() ? m_recorder.bufferFilePath() : output, minimum);
    if (lowSpace.isEmpty() && m_settings.makeANewFileForEachSong)
        lowSpace = LowDiskSpaceReason(m_settings.locationForOutputFiles, minimum);
    if (!lowSpace.isEmpty())
        return startRefusal(tr("Reason: %1.").arg(lowSpace));
    return QString();
}

bool RecordingSession::start(const RecordingRequest &request)
{
    if (m_startChecks) {
        if (const QString refusal = checkStart(request); !refusal.isEmpty()) {
            m_dialogs.message(refusal, MessageIcon::Exclamation, MessageButtons::Ok);
            return false;
        }
    }
    m_request = request;
    QString output = request.outputFile.value_or(QString());
    if (m_unattended && output != Recorder::automaticallyGenerated()) {
        // Nobody to ask about an existing file: it stays, and the recording
        // goes into a dated file beside it.
        const QString unused = FreeFileName(output, QDateTime::currentDateTime(), OutputFileExists);
        if (!unused.isEmpty() && unused != output) {
            emit existingFileKept(output, unused);
            output = unused;
        }
    }
    m_request.outputFile = output;
    m_startMs = now();
    m_secondsReceived = 0;
    m_connectAgain.stop();
    m_connectAttempts = 0;
    m_connectFailure.clear();

    m_recorder.setStreamAddress(m_request.address.value_or(QString()));
    m_recorder.setOutputPath(output);
    m_recorder.resetForNewRecording();
    emit starting();
    if (m_request.limit == RecordingRequest::Limit::Minutes || m_request.limit == RecordingRequest::Limit::Megabytes)
        m_limitTimer.start();
    else
        m_limitTimer.stop();
    qint64 byteLimit = m_audioByteLimitOverride;
    if (byteLimit <= 0 && m_request.limit == RecordingRequest::Limit::Megabytes) {
        if (const std::optional<double> megabytes = parseNumber(m_request.megabytes); megabytes && *megabytes > 0)
            byteLimit = qRound64(*megabytes * 1024 * 1024);
    }
    m_recorder.setMakeANewFileForEachSong(m_settings.makeANewFileForEachSong);
    m_recorder.setLocationForOutputFiles(m_settings.locationForOutputFiles);
    m_recorder.setAudioByteLimit(byteLimit);
    m_recorder.setWriteTags(m_settings.writeTags);
    m_recorder.setSkipPartialFirstSong(m_settings.skipPartialFirstSong);
    m_recorder.setMinimumSongSeconds(m_settings.minimumSongSeconds);
    m_recorder.setCutAdjustSeconds(m_settings.cutAdjustSeconds);
    m_recorder.setReconnect(m_settings.reconnect, m_settings.giveUpSeconds);
    if (!m_settings.reconnectPauses.empty())
        m_recorder.setReconnectPauses(m_settings.reconnectPauses);
    m_recorder.capture().setTimeouts(m_settings.connectTimeoutMs, m_settings.stallTimeoutMs);
    m_recorder.capture().setHlsMaxBandwidth(m_settings.hlsMaxBandwidth);
    // Active before the connection: a failure the recorder reports while
    // starting is this recording's end.
    m_active = true;
    const bool running = m_recorder.StartGettingStream();
    if (!running || !m_active) {
        m_active = false;
        return false;
    }
    emit started();
    return true;
}

void RecordingSession::stop()
{
    endNow(End::Kind::Stopped);
}

void RecordingSession::endNow(End::Kind kind)
{
    m_limitTimer.stop();
    m_connectAgain.stop();
    m_recorder.StopGettingStream(false);
    if (!m_active)
        return;
    End end;
    end.kind = kind;
    end.attempts = m_connectAttempts;
    // Stopped while still trying to connect: that is how it failed.
    if (kind == End::Kind::Stopped && gaveUpConnecting()) {
        end.kind = End::Kind::Failed;
        end.message = gaveUpText();
    }
    // Its time ran out while a first connection was tried again: nothing
    // was recorded, and no empty file stays.
    if (gaveUpConnecting())
        m_recorder.removeEmptyFileOfItsOwn();
    finish(end);
}

void RecordingSession::abandon()
{
    m_limitTimer.stop();
    m_connectAgain.stop();
    if (m_recorder.isRunning() || m_recorder.socketState() != StreamSocket::Closed)
        m_recorder.StopGettingStream(false);
    m_active = false;
}

bool RecordingSession::gaveUpConnecting() const
{
    return m_connectAttempts > 0 && !m_recorder.hasStreamed() && m_recorder.totalAudioBytes() == 0;
}

QString RecordingSession::gaveUpText() const
{
    return tr("Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n times.", nullptr,
              m_connectAttempts)
        .arg(m_connectFailure);
}

std::optional<qint64> RecordingSession::minutesLeftMs() const
{
    if (m_request.limit != RecordingRequest::Limit::Minutes)
        return std::nullopt;
    const std::optional<double> minutes = parseNumber(m_request.minutes);
    if (!minutes)
        return std::nullopt;
    return qint64(*minutes * 60000.0) - (now() - m_startMs);
}

void RecordingSession::checkLimits(qint64 totalAudioBytes)
{
    bool reached = false;
    if (m_request.limit == RecordingRequest::Limit::Minutes) {
        // Whole seconds since the start by the clock: a tick delayed by a
        // busy moment still counts the time that passed.
        m_secondsReceived = qRound64((now() - m_startMs) / 1000.0);
        reached = MinuteLimitReached(m_secondsReceived, m_request.minutes);
    } else if (m_request.limit == RecordingRequest::Limit::Megabytes) {
        reached = MegabyteLimitReached(totalAudioBytes, m_request.megabytes);
    }
    if (reached)
        endNow(End::Kind::Finished);
}

void RecordingSession::finish(End end)
{
    // The limit timer stays as it is: a failed start leaves it armed until
    // the window's Cancel (stop()), as the window has always done.
    m_active = false;
    m_connectAgain.stop();
    emit ended(end);
}

void RecordingSession::onRecorderStopped(Recorder::StopReason reason, const QString &detail)
{
    if (!m_active)
        return;
    using Reason = Recorder::StopReason;
    if (isConnectionEnd(reason)) {
        const QString failure =
            reason == Reason::ServerClosed ? tr("Streaming Server closed the connection") : detail;
        if (retryFirstConnection(reason, failure))
            return;
    }
    End end;
    end.reason = reason;
    end.detail = detail;
    end.attempts = m_connectAttempts;
    if (reason == Reason::LimitReached) {
        end.kind = End::Kind::Finished;
        finish(end);
        return;
    }
    end.kind = End::Kind::Failed;
    end.message = describe(reason, detail);
    if (isConnectionEnd(reason) && m_connectAttempts > 0 && !m_recorder.hasStreamed())
        end.message += tr(" Plovet tried %n times.", nullptr, m_connectAttempts + 1);
    finish(end);
}

QString RecordingSession::describe(Recorder::StopReason reason, const QString &detail, Wording wording)
{
    using Reason = Recorder::StopReason;
    if (wording == Wording::Console) {
        // The console's own catalogue entries: plovet-record says these.
        const QString couldNotConnect = QCoreApplication::translate("plovet::ConsoleSession", "could not connect: ");
        switch (reason) {
        case Reason::ConnectionFailed:
        case Reason::Refused:
        case Reason::NotAStream:
            return couldNotConnect + consoleWords(detail);
        case Reason::NoStream:
            return couldNotConnect + QCoreApplication::translate("plovet::ConsoleSession", "there is no stream available on this address");
        case Reason::InvalidAddress:
            return couldNotConnect + QCoreApplication::translate("plovet::ConsoleSession", "the stream address is not valid");
        case Reason::ServerClosed:
            return QCoreApplication::translate("plovet::ConsoleSession", "the server ended the stream");
        case Reason::WentSilent:
            return QCoreApplication::translate("plovet::ConsoleSession", "the stream stalled: ") + detail;
        case Reason::WriteFailed:
            return QCoreApplication::translate("plovet::ConsoleSession", "could not write to the output file: %1").arg(consoleWords(detail));
        case Reason::OpenFailed:
            return QCoreApplication::translate("plovet::ConsoleSession", "could not create the output file: %1").arg(consoleWords(detail));
        case Reason::LimitReached:
            return QCoreApplication::translate("plovet::ConsoleSession", "the megabyte limit is reached");
        }
        return QString();
    }
    const QString unableToConnect = tr("Plovet was unable to connect to this stream!") + QStringLiteral("\n\n");
    switch (reason) {
    case Reason::ConnectionFailed:
    case Reason::Refused:
        return unableToConnect + tr("Reason: %1.").arg(PlainConnectionError(detail));
    case Reason::NoStream:
        return unableToConnect + tr("Reason: There is no stream available on this address.");
    case Reason::InvalidAddress:
        return unableToConnect + tr("Reason: The stream address is not valid.");
    case Reason::NotAStream:
        return unableToConnect + tr("Reason: %1.").arg(detail);
    case Reason::ServerClosed:
        return unableToConnect + tr("Reason: Streaming Server closed the connection.");
    case Reason::WentSilent: {
        QString how = detail;
        if (!how.isEmpty())
            how[0] = how.at(0).toUpper();
        return unableToConnect + tr("Reason: %1.").arg(how);
    }
    case Reason::WriteFailed:
        return tr("Plovet was unable to write to the output file!") + QStringLiteral("\n\n")
               + tr("Reason: %1.").arg(detail);
    case Reason::OpenFailed:
        return tr("Plovet was unable to create the output file!") + QStringLiteral("\n\n")
               + tr("Reason: %1.").arg(detail);
    case Reason::LimitReached:
        break;
    }
    return QString();
}

bool RecordingSession::retryFirstConnection(Recorder::StopReason reason, const QString &failure)
{
    // Only a scheduled recording that never got its stream: a person (also
    // one who started Plovet with an address) starts again by hand, and a
    // broken stream has the recorder's own reconnecting.
    if (!m_retryFirstConnection || m_recorder.hasStreamed() || !m_settings.reconnect)
        return false;
    if (reason == Recorder::StopReason::Refused) {
        const int status = m_recorder.capture().refusedStatus();
        if (status < 500 || status > 599)
            return false; // a refusal of the request or the address stays
    }
    const QString words = PlainConnectionError(OneLine(failure)); // "(111) Connection refused" in plain words
    m_connectFailure = words;
    const qint64 t = now();
    if (m_connectAttempts == 0) {
        // The trying ends with the minute limit, and at the latest after the
        // give-up time.
        m_connectDeadlineMs = t + qint64(m_settings.giveUpSeconds) * 1000;
        if (m_request.limit == RecordingRequest::Limit::Minutes) {
            if (const auto minutes = parseNumber(m_request.minutes))
                m_connectDeadlineMs = std::min(m_connectDeadlineMs, m_startMs + qint64(*minutes * 60000.0));
        }
    }
    const std::vector<int> pauses =
        m_settings.reconnectPauses.empty() ? Recorder::defaultReconnectPauses() : m_settings.reconnectPauses;
    const int pause = pauses[std::min<size_t>(size_t(m_connectAttempts), pauses.size() - 1)];
    if (t + pause >= m_connectDeadlineMs)
        return false;
    ++m_connectAttempts;
    m_connectAgain.start(pause);
    emit waitingToConnect(m_connectAttempts, words, pause);
    return true;
}

void RecordingSession::connectAgain()
{
    if (!m_active || m_recorder.isRunning())
        return;
    // The same recording: its settings, its limit's start and its file name
    // stay; the recorder opens the file again and connects.
    m_recorder.StartGettingStream();
}

} // namespace plovet
