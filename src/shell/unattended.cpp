/*
 * Answers a message box in place of the interactive dialogs while unattended: it reports the text,
 * then gives Ok, No or Cancel by the buttons offered.
 */
#include "unattended.h"

namespace plovet {

Answer UnattendedDialogs::message(const QString &text, MessageIcon icon, MessageButtons buttons,
                                  const QString &caption)
{
    if (!m_unattended)
        return m_interactive.message(text, icon, buttons, caption);
    if (m_report)
        m_report(text, icon);
    switch (buttons) {
    case MessageButtons::Ok:
        return Answer::Ok;
    case MessageButtons::YesNo:
        return Answer::No;
    case MessageButtons::OkCancel:
        break;
    }
    return Answer::Cancel;
}

} // namespace plovet
