/*
 * Each method first logs its arguments to a public list, then takes the oldest queued reply of its
 * kind, or a default when that queue is empty. A test fills the queues, runs the code, then checks
 * the logs and what is left queued. All three file dialogs draw from the one fileNames queue, in
 * call order.
 */
#include "scripteddialogs.h"

namespace plovet::test {

Answer ScriptedDialogs::message(const QString &text, MessageIcon icon, MessageButtons buttons,
                                const QString &caption)
{
    messages.append({text, icon, buttons, caption});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Unscripted boxes answer affirmatively: Yes for yes/no questions, Ok for the rest.
    return buttons == MessageButtons::YesNo ? Answer::Yes : Answer::Ok;
}

int ScriptedDialogs::choose(const QString &text, const QStringList &offered, MessageIcon)
{
    choiceQuestions.append({text, offered});
    if (!choices.empty()) {
        const int chosen = choices.front();
        choices.pop_front();
        return chosen;
    }
    return 0;
}

std::optional<QString> ScriptedDialogs::input(const QString &prompt, const QString &title,
                                              const QString &proposed)
{
    inputPrompts.append({prompt, title, proposed});
    if (!inputs.empty()) {
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }
    // nullopt reads as a cancelled input; queuing nullopt cancels on purpose.
    return std::nullopt;
}

static QString nextFileName(std::deque<QString> &names)
{
    // An empty queue gives an empty name.
    if (names.empty())
        return QString();
    QString name = names.front();
    names.pop_front();
    return name;
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &filter)
{
    fileDialogTitles.append(title);
    fileDialogFilters.append(filter);
    return nextFileName(fileNames);
}

QString ScriptedDialogs::openFileName(const QString &title, const QString &filter)
{
    fileDialogTitles.append(title);
    fileDialogFilters.append(filter);
    return nextFileName(fileNames);
}

// The start folder is ignored and no filter is logged here.
QString ScriptedDialogs::folder(const QString &title, const QString &)
{
    fileDialogTitles.append(title);
    return nextFileName(fileNames);
}

} // namespace plovet::test
