#pragma once
// "Plovet - New Task": schedules a recording. The task is built from the
// dialog's fields when "&New Task" is pressed; the owner writes it to the
// task file after the dialog has closed.

#include "scheduledtask.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace plovet {

class Dialogs;
class RecordingControl;

// The last minute and megabyte values accepted in the dialog; they outlive
// one opening for as long as the recorder runs, and are never stored.
struct NewTaskLimits {
    QString xMinutes;
    QString xMB;
};

class NewTaskDialog : public QDialog {
    Q_OBJECT
public:
    // Proposes the date and time of `now`; while a recording runs it
    // proposes the recording's address. Everything passed in must outlive
    // the dialog.
    NewTaskDialog(RecordingControl &control, Dialogs &dialogs, NewTaskLimits &limits,
                  const QDateTime &now, QWidget *parent = nullptr);

    // The task built by "&New Task"; empty when the dialog was cancelled.
    const std::optional<ScheduledTask> &task() const { return m_task; }
    TaskChoices choices() const;
    // Proposes another stream address (a station found by the search).
    void setStreamAddress(const QString &address);

public slots:
    // The stop-after prompts, run when a mouse button is released over
    // "(x) Minutes" or "(x) Megabytes".
    void promptMinutes();
    void promptMegabytes();
    // "&New Task": builds the task and closes the dialog.
    void addTask();
    // "&Cancel" and Esc: asks first. The close box closes without asking.
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool promptLimit(const QString &prompt, QString &value);
    void updateCaptions();

    RecordingControl &m_control;
    Dialogs &m_dialogs;
    NewTaskLimits &m_limits;
    std::optional<ScheduledTask> m_task;

    QLineEdit *m_address;
    QLineEdit *m_outputFile;
    QRadioButton *m_minutes;
    QRadioButton *m_megabytes;
    QRadioButton *m_never;
    QCheckBox *m_startMinimized;
    QCheckBox *m_ignorePerSong;
    QLineEdit *m_date;
    QLineEdit *m_time;
};

} // namespace plovet
