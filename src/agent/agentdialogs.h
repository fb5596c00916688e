#pragma once
// The agent's message boxes: Qt's standard dialogs with the agent's title.

#include "dialogs.h"

namespace plovet {

class AgentDialogs : public Dialogs {
public:
    Answer message(const QString &text, MessageIcon icon, MessageButtons buttons,
                   const QString &caption = QString()) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &proposed) override;
    QString saveFileName(const QString &title, const QString &filter) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;
};

} // namespace plovet
