#pragma once
// A Dialogs double: records every box that would have been shown and gives
// the answers a test has queued (Ok/Yes when none is queued).

#include "dialogs.h"

#include <QList>
#include <QString>
#include <deque>

namespace plovet::test {

struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    QString caption;
};

struct ShownInput {
    QString prompt;
    QString title;
    QString proposed;
};

class ScriptedDialogs : public Dialogs {
public:
    Answer message(const QString &text, MessageIcon icon, MessageButtons buttons,
                   const QString &caption = QString()) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &proposed) override;
    int choose(const QString &text, const QStringList &choices, MessageIcon icon = MessageIcon::Question) override;
    QString saveFileName(const QString &title, const QString &filter) override;
    QString saveFileNameIn(const QString &title, const QString &filter, const QString &start) override
    {
        fileDialogStarts << start;
        return saveFileName(title, filter);
    }
    QString openFileName(const QString &title, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;

    // Planned answers, taken first in first out.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> fileNames;
    std::deque<int> choices; // indexes; the first choice when none is queued

    QList<ShownMessage> messages;
    QList<ShownInput> inputPrompts;
    struct ShownChoice {
        QString text;
        QStringList choices;
    };
    QList<ShownChoice> choiceQuestions;
    QStringList fileDialogTitles;
    QStringList fileDialogStarts; // where the save dialogs that name one opened
    QStringList fileDialogFilters; // of the file choosers, not the folder browser
};

} // namespace plovet::test
