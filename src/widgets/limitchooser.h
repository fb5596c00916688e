#pragma once
// "Stop after": the three options "(x) Minutes", "(x) Megabytes" and
// "Never Stop", and the prompt that asks for the number. A number above 0
// is kept and shown in the option's caption ("(30) Minutes"); anything else
// is refused with a message and selects "Never Stop"; a cancelled prompt
// goes back to the choice made before, without a word. The recorder's main
// window and the New Task dialog both use it; each keeps its own captions
// and its own moment of asking.

#include "recordingrequest.h"

#include <QWidget>

class QRadioButton;

namespace plovet {

class Dialogs;

class LimitChooser : public QWidget {
    Q_OBJECT
public:
    using Limit = RecordingRequest::Limit;

    // The captions while no number is known (mnemonics included).
    struct Captions {
        QString minutes;
        QString megabytes;
        QString neverStop;
    };
    enum class Asking {
        // After every selection of a limit option (a click, Space, the
        // arrow keys or the mnemonic), and when another mouse button is
        // released over it; asked once the selection has happened.
        AfterEverySelection,
        // When any mouse button is released over a limit option, right
        // after the click; a keyboard selection keeps the known number.
        OnMouseRelease,
    };

    LimitChooser(Dialogs &dialogs, const Captions &captions, Asking asking, QWidget *parent = nullptr);

    Limit limit() const;
    // None clears all three options.
    void setLimit(Limit limit);
    QString minutes() const { return m_minutes; }
    QString megabytes() const { return m_megabytes; }
    void setMinutes(const QString &minutes);
    void setMegabytes(const QString &megabytes);

public slots:
    // The prompts, at once.
    void askMinutes();
    void askMegabytes();

signals:
    void limitChanged(plovet::RecordingRequest::Limit limit);
    void minutesChanged(const QString &minutes);
    void megabytesChanged(const QString &megabytes);

private:
    void ask(bool minutes);
    void askLater(bool minutes);
    void updateCaptions();
    QRadioButton *makeOption(const QString &name, const QString &caption, bool minutes);

    Dialogs &m_dialogs;
    Captions m_captions;
    Asking m_asking;
    QString m_minutes;
    QString m_megabytes;
    // The last choice that stands (a number given, Never Stop, or set from
    // outside): where a cancelled prompt returns.
    Limit m_settled = Limit::Never;
    QRadioButton *m_minutesOption = nullptr;
    QRadioButton *m_megabytesOption = nullptr;
    QRadioButton *m_neverOption = nullptr;
};

} // namespace plovet
