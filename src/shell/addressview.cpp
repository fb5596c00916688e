/*
 * Lays out the address view in three headed sections and binds each field both ways to the
 * RecordingForm: form signals set a field only when its text differs, and field edits go back
 * through the form's setters. Clicks and Enter are passed on as signals for the window to act on.
 * chooseOutputFile asks Dialogs for a file and stores it in the form, whose change the output
 * field then follows.
 */
#include "addressview.h"

#include <QDir>
#include <QFileInfo>

#include "dialogs.h"
#include "limitchooser.h"
#include "recordingform.h"
#include "viewparts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace plovet {

AddressView::AddressView(RecordingForm &form, Dialogs &dialogs, QWidget *parent)
    : QFrame(parent), m_form(form), m_dialogs(dialogs)
{
    QFrame *view = this;
    setObjectName(QStringLiteral("GetStream_1"));
    setFrameShape(QFrame::NoFrame);

    m_txtStream = new QLineEdit(view);
    m_txtStream->setObjectName(QStringLiteral("txtStream"));
    // The sections' headings stand above the fields as pictures and text,
    // not as labels a screen reader pairs with them: the fields name
    // themselves.
    m_txtStream->setAccessibleName(tr("Stream Address"));
    // Lets eventFilter see the field's focus events, to select the whole address when the field is
    // entered.
    m_txtStream->installEventFilter(this);

    m_txtSave = new QLineEdit(view);
    m_txtSave->setObjectName(QStringLiteral("txtSave"));
    m_txtSave->setAccessibleName(tr("Output Location"));
    m_btSave = new QPushButton(QStringLiteral("..."), view);
    m_btSave->setObjectName(QStringLiteral("btSave"));
    m_btSave->setToolTip(tr("Select Output Location"));
    m_btSave->setAccessibleName(tr("Select Output Location"));
    // Four dots' width plus 18 pixels, so "..." fits with room for the button's frame at whatever
    // font is in use.
    m_btSave->setFixedWidth(m_btSave->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 18);

    m_limitChooser = new LimitChooser(dialogs,
                                      {tr("(?) &Minutes"), tr("(?) Mega&bytes"),
                                       tr("&Never Stop")},
                                      LimitChooser::Asking::AfterEverySelection, view);
    // 12 pixels more between the choices than the chooser's own layout gives.
    m_limitChooser->layout()->setSpacing(m_limitChooser->layout()->spacing() + 12);

    m_btStart = new QPushButton(tr("&Get Stream!"), view);
    m_btStart->setObjectName(QStringLiteral("btStart"));
    m_btStart->setDefault(true);
    // Enter in either field presses the default button, as in a dialog.
    for (QLineEdit *field : {m_txtStream, m_txtSave})
        connect(field, &QLineEdit::returnPressed, this, &AddressView::returnPressed);

    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(m_txtSave, 1);
    saveRow->addWidget(m_btSave);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btStart);

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(makeSection(artwork::Picture::StreamAddress, tr("Stream Address"),
                                  tr("Please, enter a stream address..."), view));
    layout->addWidget(m_txtStream);
    layout->addSpacing(8);
    layout->addLayout(makeSection(artwork::Picture::OutputLocation, tr("Output Location"),
                                  tr("Please, enter a path for your output file(s)..."), view));
    layout->addLayout(saveRow);
    layout->addSpacing(8);
    layout->addLayout(makeSection(artwork::Picture::AdditionalSettings, tr("Additional Settings"),
                                  tr("When would you like to stop recording? After..."), view));
    layout->addWidget(m_limitChooser);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_btSave, &QPushButton::clicked, this, &AddressView::browseClicked);
    connect(m_btStart, &QPushButton::clicked, this, &AddressView::startClicked);
    // Last, so every field and the limit chooser exist before they are connected.
    bindForm(form);
}

void AddressView::bindForm(RecordingForm &form)
{
    connect(&form, &RecordingForm::streamAddressChanged, this, [this](const QString &address) {
        // setText emits textChanged, which calls setStreamAddress; skipping equal text ends the
        // echo and keeps the cursor where the user left it.
        if (m_txtStream->text() != address)
            m_txtStream->setText(address);
    });
    // Every keystroke reaches the form, not only finished edits.
    connect(m_txtStream, &QLineEdit::textChanged, &form, &RecordingForm::setStreamAddress);
    connect(&form, &RecordingForm::outputPathChanged, this, [this](const QString &path) {
        if (m_txtSave->text() != path)
            m_txtSave->setText(path);
    });
    connect(m_txtSave, &QLineEdit::textChanged, &form, &RecordingForm::setOutputPath);
    // Limit, minutes and megabytes are bound in both directions like the text fields above.
    connect(&form, &RecordingForm::limitChanged, m_limitChooser, &LimitChooser::setLimit);
    connect(m_limitChooser, &LimitChooser::limitChanged, &form, &RecordingForm::setLimit);
    connect(&form, &RecordingForm::minutesChanged, m_limitChooser, &LimitChooser::setMinutes);
    connect(m_limitChooser, &LimitChooser::minutesChanged, &form, &RecordingForm::setMinutes);
    connect(&form, &RecordingForm::megabytesChanged, m_limitChooser, &LimitChooser::setMegabytes);
    connect(m_limitChooser, &LimitChooser::megabytesChanged, &form, &RecordingForm::setMegabytes);
}

void AddressView::setOutputEditable(bool editable)
{
    // Only the output field and its button; the address field and the start button stay usable.
    m_txtSave->setEnabled(editable);
    m_btSave->setEnabled(editable);
}

void AddressView::askMinutes()
{
    m_limitChooser->askMinutes();
}

void AddressView::askMegabytes()
{
    m_limitChooser->askMegabytes();
}

bool AddressView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtStream && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus, or it would undo the selection.
        QTimer::singleShot(0, m_txtStream, &QLineEdit::selectAll);
    }
    // The base answer lets the focus event go on to the field, so it still gets the focus and the
    // caret.
    return QFrame::eventFilter(watched, event);
}

void AddressView::chooseOutputFile(const QString &defaultFolder)
{
    // The dialog opens where the output goes: the folder of the file in the
    // field, else the default folder, never the program's working folder.
    const QString field = m_form.outputPath().trimmed();
    const QFileInfo current(field);
    // A field holding a path whose folder exists starts the dialog at that file itself; an empty
    // field or a missing folder starts it in defaultFolder.
    const QString start = !field.isEmpty() && current.absoluteDir().exists() ? current.absoluteFilePath() : defaultFolder;
    QString file = m_dialogs.saveFileNameIn(tr("Save Stream As"), tr("MP3 File (*.mp3)|*.mp3"), start);
    // An empty answer is a cancelled dialog: the form and the field keep their path.
    if (file.isEmpty())
        return;
    // The chooser offers MP3 files only; a bare name becomes one.
    if (QFileInfo(file).suffix().isEmpty() && !file.endsWith(QLatin1Char('/')))
        file += QStringLiteral(".mp3");
    // Written to the form, not the field; the field follows through the outputPathChanged
    // connection made in bindForm.
    m_form.setOutputPath(file);
}

} // namespace plovet
