#pragma once
// What a recording started from the command line needs so that it never
// waits for a person: questions get the answer that loses nothing, messages
// go where they can be read later, and an existing output file is kept.

#include "dialogs.h"

#include <functional>

namespace plovet {

// The dialogs of the recording: while a command-line recording runs,
// message boxes are not shown but handed to a report function (status line,
// log, notification), and questions are answered No (never overwrite, never
// drop a connection) or Cancel. Otherwise, and for input boxes and file
// choosers (which only a person's click opens), the interactive dialogs.
class UnattendedDialogs : public Dialogs {
public:
    using Report = std::function<void(const QString &text, MessageIcon icon)>;

    explicit UnattendedDialogs(Dialogs &interactive) : m_interactive(interactive) {}

    void setUnattended(bool on) { m_unattended = on; }
    bool isUnattended() const { return m_unattended; }
    void setReport(Report report) { m_report = std::move(report); }

    Answer message(const QString &text, MessageIcon icon, MessageButtons buttons,
                   const QString &caption = QString()) override;
    int choose(const QString &text, const QStringList &choices, MessageIcon icon = MessageIcon::Question) override
    {
        return m_unattended ? int(choices.size()) - 1 : m_interactive.choose(text, choices, icon);
    }
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &proposed) override
    {
        return m_interactive.input(prompt, title, proposed);
    }
    QString saveFileName(const QString &title, const QString &filter) override
    {
        return m_interactive.saveFileName(title, filter);
    }
    QString saveFileNameIn(const QString &title, const QString &filter, const QString &start) override
    {
        return m_interactive.saveFileNameIn(title, filter, start);
    }
    QString openFileName(const QString &title, const QString &filter) override
    {
        return m_interactive.openFileName(title, filter);
    }
    QString folder(const QString &title, const QString &start) override
    {
        return m_interactive.folder(title, start);
    }

private:
    Dialogs &m_interactive;
    Report m_report;
    bool m_unattended = false;
};

} // namespace plovet
