#pragma once
// The window's once-a-second look at the recording it shows: the status
// line, the recording view's figures, the recordings list while it shows.
// It rests while nobody can see the window (the figures catch up when it
// shows again) and while nothing records.

#include "windowenvironment.h"

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace plovet {

class RecordingDesk;
class RecordingView;

class StatusClock : public QObject {
    Q_OBJECT
public:
    // `list`: the recordings view, refreshed only while it shows. The
    // timer is the window's child "tmrStats".
    StatusClock(RecordingDesk &desk, RecordingView &view, QLabel &statusLine, QWidget &list, QWidget &window);

    QTimer *timer() const { return m_timer; }
    void tick();
    // The figures of the recording shown, and showing given ones.
    RecordingFigures figures() const;
    void show(const RecordingFigures &figures);
    // Ticks while `seen`; a tick at once when it starts again.
    void follow(bool seen);
    // A recording started: the clock runs unless nobody sees the window.
    void wake(bool outOfSight);

signals:
    void ticked();

private:
    RecordingDesk &m_desk;
    RecordingView &m_view;
    QLabel &m_statusLine;
    QWidget &m_list;
    QTimer *m_timer;
};

} // namespace plovet
