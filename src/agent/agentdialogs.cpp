/*
 * Puts the agent's Dialogs behind Qt's modal standard dialogs, each shown without a parent window.
 * message turns the interface's icon and button choices into a QMessageBox, then turns the pressed
 * button back into an Answer. input tells a cancel apart from an empty text. The file and folder
 * pickers hand back Qt's result, which is an empty string when the user cancels.
 */
#include "agentdialogs.h"

#include "autostart.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace plovet {

Answer AgentDialogs::message(const QString &text, MessageIcon icon, MessageButtons buttons,
                             const QString &caption)
{
    QMessageBox box;
    // An empty caption falls back to the agent's title.
    box.setWindowTitle(caption.isEmpty() ? QLatin1String(AgentTitle) : caption);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Ok, and any result that names no listed button, becomes No for a Yes/No box and Ok
    // otherwise, so a Yes/No question is never taken as Yes by default.
    default: return buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> AgentDialogs::input(const QString &prompt, const QString &title,
                                           const QString &proposed)
{
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal,
                                               proposed, &ok);
    // ok is false only on cancel; an accepted empty text still comes back as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

QString AgentDialogs::saveFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getSaveFileName(nullptr, title, QString(), filter);
}

QString AgentDialogs::openFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(nullptr, title, QString(), filter);
}

QString AgentDialogs::folder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(nullptr, title, start);
}

} // namespace plovet
