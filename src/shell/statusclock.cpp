#include "statusclock.h"

#include "recordingdesk.h"
#include "recordingview.h"

#include <QLabel>
#include <QTimer>

namespace plovet {

StatusClock::StatusClock(RecordingDesk &desk, RecordingView &view, QLabel &statusLine, QWidget &list, QWidget &window)
    : QObject(&window), m_desk(desk), m_view(view), m_statusLine(statusLine), m_list(list), m_timer(new QTimer(&window))
{
    m_timer->setObjectName(QStringLiteral("tmrStats"));
    // Once a second is as often as the figures change for a person (the
    // playing time counts seconds); a faster clock only wakes the machine.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &StatusClock::tick);
}

RecordingFigures StatusClock::figures() const
{
    const Recorder &recorder = m_desk.shown().recorder();
    return {recorder.socketState(), double(recorder.audioBytesReceived()), recorder.station().bitRate};
}

void StatusClock::tick()
{
    show(figures());
    if (!m_list.isHidden())
        m_desk.recordings().refreshFigures();
    emit ticked();
    // Without a recording nothing moves: the clock rests until the next start.
    if (!m_desk.isRunning() && m_desk.shown().recorder().socketState() == StreamSocket::Closed)
        m_timer->stop();
}

void StatusClock::show(const RecordingFigures &f)
{
    // A label repaints (and lays out its row again) only for a new text.
    const auto say = [this](const QString &text) {
        if (m_statusLine.text() != text)
            m_statusLine.setText(text);
    };
    // While reconnecting the status line keeps saying so; the other states
    // (looking up the host, the server closing, an error) leave it as it is:
    // a closed connection is reported by the recorder itself.
    if (!m_desk.shown().recorder().isReconnecting()) {
        const QString notice = m_desk.shown().notice();
        if (f.socketState == StreamSocket::Closed)
            say(notice.isEmpty() ? tr("Status: Idle") : tr("Status: Idle - %1").arg(notice));
        else if (f.socketState == StreamSocket::Connecting)
            say(tr("Status: Connecting..."));
        else if (f.socketState == StreamSocket::Connected)
            say(tr("Status: Connected"));
    }
    m_view.showFigures(f.audioBytes, f.bitRate);
}

void StatusClock::follow(bool seen)
{
    if (!seen) {
        m_timer->stop();
    } else if (!m_timer->isActive()) {
        tick();
        m_timer->start();
    }
}

void StatusClock::wake(bool outOfSight)
{
    if (!m_timer->isActive() && !outOfSight)
        m_timer->start();
}

} // namespace plovet
