/*
 * Answers the dialog seam without a person: message() picks the answer by button set (Ok for Ok,
 * the stored Yes/No answer, Cancel for OkCancel), input() gives no text, and the file and folder
 * pickers return an empty path.
 */
#include "consoledialogs.h"

namespace plovet {

Answer ConsoleDialogs::message(const QString &text, MessageIcon, MessageButtons buttons,
                               const QString &)
{
    Answer answer = Answer::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        answer = Answer::Ok;
        break;
    case MessageButtons::YesNo:
        answer = m_yesNoAnswer;
        break;
    case MessageButtons::OkCancel:
        answer = Answer::Cancel;
        break;
    }
    if (m_onQuestion)
        m_onQuestion(text, answer);
    return answer;
}

std::optional<QString> ConsoleDialogs::input(const QString &prompt, const QString &, const QString &)
{
    // Reported as Cancel, matching the empty result returned.
    if (m_onQuestion)
        m_onQuestion(prompt, Answer::Cancel);
    return std::nullopt;
}

QString ConsoleDialogs::saveFileName(const QString &, const QString &)
{
    return {};
}

QString ConsoleDialogs::openFileName(const QString &, const QString &)
{
    return {};
}

QString ConsoleDialogs::folder(const QString &, const QString &)
{
    return {};
}

} // namespace plovet
