#pragma once
// The Dialogs seam shown with Qt's message box, input dialog and file
// dialogs, owned by a window and titled with the program's title. Both
// programs use it, each with its own title.

#include "dialogs.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace plovet {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(const QString &programTitle, QWidget *owner = nullptr)
        : m_title(programTitle), m_owner(owner) {}

    // Without a visible owner the boxes belong to the active window, if any.
    void setOwner(QWidget *owner) { m_owner = owner; }
    // The font of the message and input boxes; unset, they keep the desktop's.
    void setFont(const QFont &font) { m_font = font; }

    Answer message(const QString &text, MessageIcon icon, MessageButtons buttons,
                   const QString &caption = QString()) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &proposed) override;
    int choose(const QString &text, const QStringList &choices, MessageIcon icon = MessageIcon::Question) override;
    // Does not ask about overwriting an existing file: the recording asks.
    QString saveFileName(const QString &title, const QString &filter) override;
    QString saveFileNameIn(const QString &title, const QString &filter, const QString &start) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString folder(const QString &title, const QString &start) override;

    // "Text (*.mp3)|*.mp3|..." as Qt writes it: "Text (*.mp3);;...". A filter
    // without "|" is already in Qt's form.
    static QString qtFilter(const QString &filter);

private:
    QWidget *owner() const;

    QString m_title;
    QPointer<QWidget> m_owner;
    std::optional<QFont> m_font;
};

} // namespace plovet
