/*
 * Builds the Stop After row of three radio buttons and asks for the number behind the minutes or
 * megabytes option through the Dialogs seam. Selecting any option emits limitChanged from the
 * toggled handler. Whether and when a prompt follows depends on the Asking mode, through the
 * release callback of LimitOption and, in AfterEverySelection mode, the clicked signal queued
 * through askLater. ask() stores an accepted number with setMinutes or setMegabytes, which rewrite
 * the captions and emit their own signals; a refused answer selects Never through setLimit, and a
 * cancelled prompt restores m_settled.
 */
#include "limitchooser.h"

#include "dialogs.h"
#include "number.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>

namespace plovet {

namespace {

// An option that reports the release of a mouse button over it, after its
// own handling (the click that selects it) has run.
class LimitOption : public QRadioButton {
public:
    LimitOption(const QString &text, QWidget *parent, std::function<void(Qt::MouseButton)> onRelease)
        : QRadioButton(text, parent), m_onRelease(std::move(onRelease))
    {
    }

protected:
    // Position and button are read first; the base handler then emits clicked and toggled, so
    // after a left click the option is already selected when m_onRelease runs. A release outside
    // the option's rectangle, such as after dragging off it, asks nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool over = rect().contains(event->position().toPoint());
        const Qt::MouseButton button = event->button();
        QRadioButton::mouseReleaseEvent(event);
        if (over)
            m_onRelease(button);
    }

private:
    // Set by makeOption, which decides from the Asking mode and the button whether to prompt now,
    // later or not at all.
    std::function<void(Qt::MouseButton)> m_onRelease;
};

} // namespace

LimitChooser::LimitChooser(Dialogs &dialogs, const Captions &captions, Asking asking, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs), m_captions(captions), m_asking(asking)
{
    setObjectName(QStringLiteral("StopAfter"));
    m_minutesOption = makeOption(QStringLiteral("stopAfterXMinutes"), captions.minutes, true);
    m_megabytesOption = makeOption(QStringLiteral("stopAfterXMB"), captions.megabytes, false);
    // Never Stop is a plain radio button without a release callback: it has no number to ask for.
    m_neverOption = new QRadioButton(captions.neverStop, this);
    m_neverOption->setObjectName(QStringLiteral("NeverStop"));
    // Checked from the start, matching the initial m_settled of Never.
    m_neverOption->setChecked(true);
    for (QRadioButton *option : {m_minutesOption, m_megabytesOption, m_neverOption}) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Each switch toggles two buttons, one off and one on; only the one turned on reports,
            // so limitChanged fires once per switch.
            if (!on)
                return;
            if (limit() == Limit::Never)
                m_settled = Limit::Never; // needs no number
            // Minutes and Megabytes are reported as soon as they are selected, before any prompt;
            // m_settled follows them only once ask() accepts a number.
            emit limitChanged(limit());
        });
    }

    auto *layout = new QHBoxLayout(this);
    // No margins, so the row lines up with whatever layout holds the chooser.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_minutesOption);
    layout->addWidget(m_megabytesOption);
    layout->addWidget(m_neverOption);
    // The stretch keeps the three options packed to the left.
    layout->addStretch();
}

QRadioButton *LimitChooser::makeOption(const QString &name, const QString &caption, bool minutes)
{
    // In AfterEverySelection a left click selects, clicked queues the prompt, and this callback
    // does nothing more; a right-button release selects nothing, so it queues its own prompt. In
    // OnMouseRelease every release over the option asks at once.
    auto *option = new LimitOption(caption, this, [this, minutes](Qt::MouseButton button) {
        if (m_asking == Asking::OnMouseRelease)
            ask(minutes);
        else if (button != Qt::LeftButton)
            askLater(minutes); // the left button asks through its click
    });
    option->setObjectName(name);
    // clicked also comes from keyboard selection such as Space or the mnemonic, so in this mode
    // those ask too; askLater lets the selection finish before the modal prompt opens.
    if (m_asking == Asking::AfterEverySelection)
        connect(option, &QRadioButton::clicked, this, [this, minutes] { askLater(minutes); });
    return option;
}

LimitChooser::Limit LimitChooser::limit() const
{
    if (m_minutesOption->isChecked())
        return Limit::Minutes;
    if (m_megabytesOption->isChecked())
        return Limit::Megabytes;
    if (m_neverOption->isChecked())
        return Limit::Never;
    // None only when no option is checked, which setLimit(None) brings about.
    return Limit::None;
}

void LimitChooser::setLimit(Limit limit)
{
    // Setting the current limit again emits nothing and leaves m_settled as it is.
    if (limit == this->limit())
        return;
    // A limit set from outside stands as settled even for Minutes or Megabytes without a number,
    // so a later cancelled prompt returns here.
    m_settled = limit;
    switch (limit) {
    case Limit::Minutes:
        // setChecked emits toggled, so the constructor's handler emits limitChanged; clicked is
        // not emitted, so no prompt follows.
        m_minutesOption->setChecked(true);
        return;
    case Limit::Megabytes:
        m_megabytesOption->setChecked(true);
        return;
    case Limit::Never:
        m_neverOption->setChecked(true);
        return;
    case Limit::None:
        break;
    }
    // An exclusive group never unchecks its last option by itself.
    for (QRadioButton *option : {m_minutesOption, m_megabytesOption, m_neverOption}) {
        if (option->isChecked()) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            // With exclusivity back on, all three stay unchecked until the next selection.
            option->setAutoExclusive(true);
        }
    }
    // Emitted by hand: unchecking only emits toggled(false), which the handler ignores.
    emit limitChanged(Limit::None);
}

void LimitChooser::setMinutes(const QString &minutes)
{
    // Equal text rewrites no caption and emits nothing; an empty string clears the number and
    // brings back the plain caption.
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    updateCaptions();
    emit minutesChanged(minutes);
}

void LimitChooser::setMegabytes(const QString &megabytes)
{
    if (megabytes == m_megabytes)
        return;
    m_megabytes = megabytes;
    updateCaptions();
    emit megabytesChanged(megabytes);
}

namespace {

// "(?) &Minutes" with a number is "(30) &Minutes": the number takes the
// place of the mark, the mnemonic stays.
QString numbered(const QString &caption, const QString &number)
{
    // A caption without a space gives indexOf -1, so mid(0) keeps it whole after the number.
    return QStringLiteral("(%1) ").arg(number) + caption.mid(caption.indexOf(QLatin1Char(' ')) + 1);
}

} // namespace

void LimitChooser::updateCaptions()
{
    // Without a number the option shows the caption exactly as given in Captions.
    m_minutesOption->setText(m_minutes.isEmpty() ? m_captions.minutes : numbered(m_captions.minutes, m_minutes));
    m_megabytesOption->setText(m_megabytes.isEmpty() ? m_captions.megabytes
                                                     : numbered(m_captions.megabytes, m_megabytes));
}

void LimitChooser::askMinutes()
{
    ask(true);
}

void LimitChooser::askMegabytes()
{
    ask(false);
}

void LimitChooser::askLater(bool minutes)
{
    // Queued so the prompt opens after the current click and toggled handlers have returned, not
    // inside them.
    QMetaObject::invokeMethod(this, [this, minutes] { ask(minutes); }, Qt::QueuedConnection);
}

void LimitChooser::ask(bool minutes)
{
    const QString prompt = minutes ? tr("Please, specify how many minutes you would like to record:")
                                   : tr("Please, specify how many megabytes you would like to record:");
    // The known number is proposed for editing; the first time it is empty.
    const std::optional<QString> typed = m_dialogs.input(prompt, tr("Plovet"), minutes ? m_minutes : m_megabytes);
    if (!typed) {
        // Cancel is no wrong answer: the choice before stands.
        setLimit(m_settled);
        return;
    }
    const QString answer = *typed;
    // Only answers that isPositiveNumber accepts are stored.
    if (isPositiveNumber(answer)) {
        minutes ? setMinutes(answer) : setMegabytes(answer);
        // A right button asks without selecting: only a selected option settles.
        if (limit() == (minutes ? Limit::Minutes : Limit::Megabytes))
            m_settled = limit();
        return;
    }
    m_dialogs.message(tr("Incorrect value entered; only numeric values are allowed!\n\n"
                         "\"Never Stop\" setting will be selected."),
                      MessageIcon::Exclamation, MessageButtons::Ok, tr("Plovet"));
    // The refused text is not stored, so the previous number and caption stay; setLimit checks
    // Never Stop, whose toggled handler settles Never and emits limitChanged.
    setLimit(Limit::Never);
}

} // namespace plovet
