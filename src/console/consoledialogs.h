#pragma once
// The dialogs seam without anybody to ask: the recorder's questions get a
// fixed, safe answer (never overwrite a file, never abandon a connection),
// and each question is handed to a callback so that it can be reported.

#include "dialogs.h"

#include <functional>

namespace plovet {

class ConsoleDialogs : public Dialogs {
public:
    // Called with the question's text and the answer given.
    void setOnQuestion(std::function<void(const QString &, Answer)> callback)
    {
        m_onQuestion = std::move(callback);
    }
    // The answer to a Yes/No question; No unless changed for one start
    // (writing into a device such as /dev/null is not overwriting a file).
    void setYesNoAnswer(Answer answer) { m_yesNoAnswer = answer; }

    Answer message(const QString &text, MessageIcon icon, MessageButtons buttons,
                   const QString &caption = QString()) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &proposed) override;
    QString saveFileName(const QString &title, const QString &filter) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;

private:
    std::function<void(const QString &, Answer)> m_onQuestion;
    Answer m_yesNoAnswer = Answer::No;
};

} // namespace plovet
