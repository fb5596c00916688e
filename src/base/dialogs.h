#pragma once
// Every message box, input box and file dialog of the programs goes through
// this interface: the Qt implementation shows the real thing, tests use a
// scripted double that records what was shown and returns planned answers.

#include <QString>
#include <QStringList>
#include <optional>

namespace plovet {

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a message box; an empty caption means the program's title.
    virtual Answer message(const QString &text, MessageIcon icon, MessageButtons buttons,
                           const QString &caption = QString()) = 0;

    // An input box; std::nullopt when the user cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &proposed) = 0;

    // A question whose answers are the buttons named by `choices` (the last
    // one changes nothing); the index of the one chosen, the last when the
    // box was closed. Where nobody can be asked, nothing changes.
    virtual int choose(const QString &text, const QStringList &choices, MessageIcon icon = MessageIcon::Question)
    {
        Q_UNUSED(text);
        Q_UNUSED(icon);
        return int(choices.size()) - 1;
    }

    // File and folder choosers; an empty text when the user cancelled.
    virtual QString saveFileName(const QString &title, const QString &filter) = 0;
    // The same, opening in `start` (a folder, or a file to propose).
    virtual QString saveFileNameIn(const QString &title, const QString &filter, const QString &start)
    {
        Q_UNUSED(start);
        return saveFileName(title, filter);
    }
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;
};

// A message box's text on one line, for a status line, a log or a console.
inline QString OneLine(const QString &text)
{
    return text.simplified();
}

} // namespace plovet
