#include "stationplayer.h"

#include "listener.h"
#include "mainwindow.h"

namespace plovet {

StationPlayer::StationPlayer(MainWindow &window, Listener &listener, QObject *parent)
    : QObject(parent), m_window(window), m_listener(listener)
{
    Recorder &recorder = window.recorder();
    // The line changes with the connection (connecting, reconnecting,
    // playing): looked at twice a second while a station plays.
    m_refresh.setInterval(500);
    connect(&m_refresh, &QTimer::timeout, this, &StationPlayer::refresh);
    connect(&recorder, &Recorder::titleChanged, this, &StationPlayer::refresh);
    connect(&recorder, &Recorder::stationChanged, this, &StationPlayer::refresh);
    // Reported from inside the recorder's own handling: acted on after it.
    connect(&recorder, &Recorder::playingStopped, this, &StationPlayer::playingStopped, Qt::QueuedConnection);
    connect(&listener, &Listener::failed, this, [this](const QString &reason) {
        // Nothing to hear: the connection of a station that only plays ends.
        if (m_window.recorder().isPlaying() && !m_window.recorder().isRunning())
            m_window.recorder().StopPlaying();
        showProblem(reason);
    }, Qt::QueuedConnection);
    connect(&listener, &Listener::listeningChanged, this, [this] {
        // Paused in the recording view: a station that only plays has no
        // use for its connection. (Queued: the listener may have started
        // again since.)
        if (!m_listener.isListening() && m_window.recorder().isPlaying() && !m_window.recorder().isRunning())
            m_window.recorder().StopPlaying();
        refresh();
    }, Qt::QueuedConnection);
    // A recording of another address started from the address view: that
    // is not the station that was heard.
    connect(&window, &MainWindow::streamRecordingStarted, this, [this](const QString &address) {
        if (!m_address.isEmpty() && address.trimmed() != m_address.trimmed() && m_listener.isListening())
            m_listener.stop();
        m_address.clear();
        refresh();
    });
}

void StationPlayer::play(const QString &address, const QString &name, const QString &codec)
{
    Recorder &recorder = m_window.recorder();
    m_problem.clear();
    // The recording view may show another recording: the listener hears
    // the one a station plays on.
    m_listener.follow(recorder);
    if (recorder.isRunning()) {
        // One connection at a time: the station being recorded may be
        // heard, no other.
        if (recorder.streamAddress().trimmed() != address.trimmed()) {
            showProblem(tr("A recording is running: stop it to play another station"));
            return;
        }
        if (const QString reason = m_listener.start(); !reason.isEmpty())
            showProblem(reason);
        refresh();
        return;
    }
    if (recorder.isPlaying() && recorder.playingAddress() == address && m_listener.isListening()) {
        refresh();
        return;
    }
    m_listener.stop();
    recorder.StopPlaying();
    // No sound device: nothing is connected.
    if (const QString reason = m_listener.start(); !reason.isEmpty()) {
        showProblem(reason);
        return;
    }
    const Preferences &preferences = m_window.preferences();
    recorder.setStreamAddress(address);
    recorder.setReconnect(preferences.reconnectWhenTheStreamDrops(),
                          preferences.giveUpReconnectingAfterMinutes() * 60);
    recorder.capture().setTimeouts(StreamSocket::DefaultConnectMs,
                                   preferences.reconnectAfterSilenceSeconds() * 1000);
    recorder.capture().setHlsMaxBandwidth(qint64(preferences.hlsMaxBandwidthKbps()) * 1000);
    if (!recorder.StartPlaying()) {
        m_listener.stop();
        showProblem(tr("The stream address is not valid"));
        return;
    }
    m_address = address;
    m_name = name;
    // Get Stream! records what plays, into a file named after it.
    m_window.setStreamAddress(address);
    m_window.outputProposal().offerStation(address, name, codec);
    m_refresh.start();
    refresh();
}

void StationPlayer::stop()
{
    m_problem.clear();
    m_listener.stop();
    // A recording started on the connection goes on.
    m_window.recorder().StopPlaying();
    refresh();
}

QString StationPlayer::playingAddress() const
{
    const Recorder &recorder = m_window.recorder();
    if (recorder.isPlaying() && !recorder.isRunning())
        return recorder.playingAddress();
    if (recorder.isRunning() && m_listener.isListening())
        return recorder.streamAddress();
    return QString();
}

QString StationPlayer::stationName() const
{
    const QString fromStation = m_window.recorder().station().name;
    if (!fromStation.isEmpty() && fromStation != QLatin1String("[Unknown]"))
        return fromStation;
    return m_name.isEmpty() ? m_window.recorder().streamAddress() : m_name;
}

QString StationPlayer::line() const
{
    if (!m_problem.isEmpty())
        return m_problem;
    const Recorder &recorder = m_window.recorder();
    if (playingAddress().isEmpty())
        return QString();
    if (recorder.isReconnecting())
        return tr("Reconnecting to %1\u2026").arg(stationName());
    if (recorder.capture().audioBytesReceived() == 0 || !m_listener.isListening())
        return tr("Connecting to %1\u2026").arg(stationName());
    const QString title = recorder.titles().current;
    if (title.isEmpty() || title == QLatin1String("[Unknown]"))
        return tr("Playing %1").arg(stationName());
    return tr("Playing %1: %2").arg(stationName(), title);
}

void StationPlayer::showProblem(const QString &problem)
{
    m_problem = problem;
    refresh();
}

void StationPlayer::playingStopped(Recorder::StopReason reason, const QString &detail)
{
    using Reason = Recorder::StopReason;
    QString why;
    switch (reason) {
    case Reason::ConnectionFailed:
    case Reason::Refused:
        why = PlainConnectionError(detail);
        break;
    case Reason::NoStream:
        why = tr("There is no stream available on this address");
        break;
    case Reason::InvalidAddress:
        why = tr("The stream address is not valid");
        break;
    case Reason::ServerClosed:
        why = tr("The server closed the connection");
        break;
    default:
        why = detail;
        break;
    }
    m_listener.stop();
    showProblem(tr("%1 stopped playing: %2").arg(stationName(), why));
}

void StationPlayer::refresh()
{
    if (playingAddress().isEmpty())
        m_refresh.stop();
    const QString shown = line() + QLatin1Char('\n') + playingAddress();
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit changed();
}

} // namespace plovet
