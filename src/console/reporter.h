#pragma once
// What the console recorder prints. On a terminal: one status line,
// rewritten in place, with events printed above it. Without a terminal
// (cron, systemd, a pipe): one line per event. With --json: one JSON object
// per line. Failures also go to the error output in every form, --quiet
// included. Every text printed is cleaned of control characters
// (CleanOutsideText) first, JSON values included.

#include <QJsonObject>
#include <QString>
#include <cstdio>

namespace plovet {

// The columns `text` takes on a terminal: two for each wide (East Asian)
// character, none for a combining mark.
int TerminalColumns(const QString &text);
// `text` cut to at most `columns` columns, with "…" where it was cut.
QString FitToColumns(const QString &text, int columns);

class Reporter {
public:
    enum class Form { Terminal, Lines, Json, Quiet };

    Reporter(Form form, std::FILE *out, std::FILE *err);
    ~Reporter();

    // The form for the standard output as it is: Terminal when it is one.
    static Form automaticForm();

    Form form() const { return m_form; }

    // Under systemd's journal each line starts with its syslog priority
    // ("<3>" errors, "<4>" warnings, "<6>" the rest), which the journal
    // takes off and keeps as the line's priority. Lines form and errors only.
    void setPriorityPrefixes(bool on) { m_priorities = on; }
    // Whether the standard output or error is the journal's stream
    // ($JOURNAL_STREAM names its device and inode).
    static bool writesToJournal();

    // An event of a station (`station` empty on the command line).
    void event(const QString &station, const QString &kind, const QString &text,
               const QJsonObject &fields);
    // The status line (shown on a terminal only).
    void status(const QString &line);
    // Ends the status line so that the shell's prompt starts on a new one.
    void finish();

private:
    void clearStatus();
    int terminalWidth() const;

    Form m_form;
    std::FILE *m_out;
    std::FILE *m_err;
    QString m_status;
    bool m_priorities = false;
};

} // namespace plovet
