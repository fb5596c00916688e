#pragma once
// The programs' log file: one line per recording start, stop, reconnection,
// failure and scheduler decision, so that a user can see afterwards what
// happened while nobody watched. Both programs append to the same file; it
// is rotated at 1 MB, keeping one older file beside it.

#include <QString>

namespace plovet {

class EventLog {
public:
    // The file grows to about this size before it becomes "plovet.log.1".
    static constexpr qint64 RotateAtBytes = 1024 * 1024;

    // "$XDG_STATE_HOME/plovet/plovet.log", or "~/.local/state/plovet/plovet.log"
    // when XDG_STATE_HOME is unset or not an absolute path.
    static QString defaultPath();

    // `program` names the writer in every line ("Plovet", "PLV Scheduler").
    explicit EventLog(const QString &program, const QString &path = defaultPath());

    QString path() const { return m_path; }
    QString rotatedPath() const { return m_path + QStringLiteral(".1"); }

    // Appends "<local time> <program>[<pid>] <event>: <details>" as one
    // line, creating the folder when missing. The texts are cleaned
    // (CleanOutsideText: line breaks and other control characters become
    // blanks), so text from a server cannot forge lines. The log is written
    // only as a regular file, never through a symbolic link nor into a pipe;
    // the first refusal is reported once as a warning. False when the line
    // could not be written.
    bool write(const QString &event, const QString &details);

    // Creates the folder and an empty file when there is none yet, so that
    // the file can be opened before anything was logged.
    bool ensureExists();

private:
    void rotateIfFull(qint64 incoming);
    // A descriptor open for appending to the log, or -1.
    int openForAppending();
    void reportRefusal(const QString &why);

    QString m_program;
    QString m_path;
    bool m_refusalReported = false;
};

} // namespace plovet
