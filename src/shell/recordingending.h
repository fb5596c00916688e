#pragma once
// How a recording ended, in the words the status line, the tray's tooltip and
// a desktop notification share: "Finished: jazz.mp3, 12.4 MB, 0:13:02", or
// the reason it failed (with what was kept of it).

#include <QDateTime>
#include <QString>

namespace plovet {

struct RecordingEnding {
    enum class Kind {
        Finished, // its limit was reached
        Stopped,  // the user stopped it
        Failed,
        Interrupted, // the program closed before its limit
    };
    Kind kind = Kind::Stopped;
    QString station; // the station's name; empty when it never told one
    QString file;    // the file written last; empty when none was
    qint64 bytes = 0;
    qint64 seconds = 0;
    bool started = false; // it ran: the figures are its own
    QString reason; // why it failed or was interrupted, on one line
    QString address;   // the station's address
    QDateTime endedAt; // when it ended

    // One line: "Finished: jazz.mp3, 12.4 MB, 0:13:02", "Stopped: …", or the
    // reason, followed by "Kept: …" when audio was written before it.
    QString statusText() const;
    // For the recordings list: "finished", "stopped", "failed: reason",
    // "interrupted: reason".
    QString stateText() const;
    // "Recording finished", "Recording stopped", "Recording failed".
    QString summary() const;
    // The station's name (when known) above the status text.
    QString body() const;
    // The folder of the file, for "Open folder"; empty without a file.
    QString folder() const;
};

} // namespace plovet
