/*
 * Implements the Dialogs calls with modal Qt boxes and file dialogs, each parented to owner(): the
 * set owner while it is visible, else the application's active window. message and choose build a
 * QMessageBox with plain text and map its result to an Answer or an index; input wraps
 * QInputDialog and yields nullopt unless accepted. The file methods pass their filters through
 * qtFilter, which turns pipe-separated description and pattern pairs into Qt's ";;" list. The font
 * from setFont applies to the message, choice and input boxes, not the file dialogs.
 */
#include "qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace plovet {

QWidget *QtDialogs::owner() const
{
    // m_owner is a QPointer, so a deleted owner reads as null; a hidden one is passed over too.
    if (m_owner && m_owner->isVisible())
        return m_owner;
    // activeWindow may be null, leaving the box without a parent.
    return QApplication::activeWindow();
}

Answer QtDialogs::message(const QString &text, MessageIcon icon, MessageButtons buttons,
                          const QString &caption)
{
    QMessageBox box(owner());
    // An empty caption falls back to the program title.
    box.setWindowTitle(caption.isEmpty() ? m_title : caption);
    // Messages quote station names, titles and server answers: as plain
    // text they can neither load a local file as a picture nor hold a
    // link that opens one.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (m_font)
        box.setFont(*m_font);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Closing a Yes/No box with its close button counts as No.
        return buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> QtDialogs::input(const QString &prompt, const QString &title,
                                        const QString &proposed)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(title.isEmpty() ? m_title : title);
    // The label is the field's buddy, so a lone "&" (an address's query)
    // would read as a mnemonic and vanish.
    dialog.setLabelText(QString(prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Every QLabel the dialog has made is switched to plain text, so a prompt that looks like
    // markup shows literally.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(proposed);
    if (m_font)
        dialog.setFont(*m_font);
    // Cancel or closing gives nullopt, while an accepted empty field gives an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

int QtDialogs::choose(const QString &text, const QStringList &choices, MessageIcon icon)
{
    QMessageBox box(owner());
    box.setWindowTitle(m_title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (m_font)
        box.setFont(*m_font);
    box.setIcon(icon == MessageIcon::Question      ? QMessageBox::Question
                : icon == MessageIcon::Exclamation ? QMessageBox::Warning
                : icon == MessageIcon::Critical    ? QMessageBox::Critical
                : icon == MessageIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon);
    QList<QPushButton *> buttons;
    // With {"Save", "Discard", "Cancel"}, Save and Discard take AcceptRole and Cancel RejectRole;
    // Save becomes the default for Enter and Cancel answers Escape.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const bool last = i == choices.size() - 1;
        buttons << box.addButton(choices[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    }
    if (!buttons.isEmpty()) {
        box.setDefaultButton(buttons.first());
        box.setEscapeButton(buttons.last());
    }
    box.exec();
    // When no listed button was clicked, indexOf gives -1 and the last choice is returned; with no
    // choices at all that is -1.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return int(chosen < 0 ? choices.size() - 1 : chosen);
}

// Example: "MP3 files|*.mp3;*.mp2|All|*" gives "MP3 files (*.mp3 *.mp2);;All (*)". A description
// left without a pattern after it is dropped by the i + 1 bound.
QString QtDialogs::qtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the description.
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        // A description that already holds parentheses is kept as it is, its pattern part unused.
        entries << description;
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtDialogs::saveFileName(const QString &title, const QString &filter)
{
    // The caller asks about an existing file when it is about to write it;
    // asking here too would put the same question twice.
    return QFileDialog::getSaveFileName(owner(), title, QString(), qtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

// start is the folder, or file name, the dialog opens with.
QString QtDialogs::saveFileNameIn(const QString &title, const QString &filter, const QString &start)
{
    return QFileDialog::getSaveFileName(owner(), title, start, qtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::openFileName(const QString &title, const QString &filter)
{
    // The open dialog only offers existing files; an empty string means it was cancelled.
    return QFileDialog::getOpenFileName(owner(), title, QString(), qtFilter(filter));
}

QString QtDialogs::folder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(owner(), title, start);
}

} // namespace plovet
