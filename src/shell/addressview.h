#pragma once
// The address view ("GetStream"): the stream address, the output location
// and the limit of the next recording, and "Get Stream!". Its fields show
// the recording form and write back what the user changes; what the buttons
// do is the window's (the signals).

#include <QFrame>

class QLineEdit;
class QPushButton;

namespace plovet {

class Dialogs;
class LimitChooser;
class RecordingForm;

class AddressView : public QFrame {
    Q_OBJECT
public:
    AddressView(RecordingForm &form, Dialogs &dialogs, QWidget *parent);

    // Per-song files name themselves: the output field and its button rest.
    void setOutputEditable(bool editable);
    void askMinutes();
    void askMegabytes();
    // "Save Stream As": where the field's file lies, else in `defaultFolder`.
    void chooseOutputFile(const QString &defaultFolder);
    QPushButton *startButton() const { return m_btStart; }

signals:
    void startClicked();
    void browseClicked();
    // Enter in either field.
    void returnPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindForm(RecordingForm &form);

    RecordingForm &m_form;
    Dialogs &m_dialogs;
    QLineEdit *m_txtStream = nullptr;
    QLineEdit *m_txtSave = nullptr;
    QPushButton *m_btSave = nullptr;
    LimitChooser *m_limitChooser = nullptr;
    QPushButton *m_btStart = nullptr;
};

} // namespace plovet
