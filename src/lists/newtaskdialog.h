#pragma once
// "Plovet - New Task": schedules a recording (and, as "Plovet - Edit Task",
// changes one). The address, the output file and the start are checked when
// "&New Task" is pressed; the task is then built from the dialog's fields and
// the owner writes it to the task file after the dialog has closed.

#include "scheduledtask.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace plovet {

class Dialogs;
class LimitChooser;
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
    // Proposes the date of `now` and the next full quarter hour after it;
    // while a recording runs it proposes the recording's address. With
    // `editing` it shows that task instead. Everything passed in must outlive
    // the dialog.
    NewTaskDialog(RecordingControl &control, Dialogs &dialogs, NewTaskLimits &limits,
                  const QDateTime &now, QWidget *parent = nullptr,
                  const ScheduledTask *editing = nullptr);

    // Where "now" comes from while the dialog is open (default: `now` as
    // given, then the clock running on from it).
    void setClock(std::function<QDateTime()> clock);
    // The start as chosen, and the text "Starts in 2 h 05 min" shown for it.
    QDateTime chosenMoment() const;
    QString startsInText() const;

    // The task built by "&New Task"; empty when the dialog was cancelled.
    const std::optional<ScheduledTask> &task() const { return m_task; }
    // The "Additional Settings" as the switches of a recording.
    RecordingRequest choices() const;
    // Proposes another stream address (a station found by the search).
    void setStreamAddress(const QString &address);

public slots:
    // The stop-after prompts, run when a mouse button is released over
    // "(x) Minutes" or "(x) Megabytes".
    void promptMinutes();
    void promptMegabytes();
    // "&New Task": builds the task and closes the dialog.
    void addTask();
    // The "..." beside the output file: a file chooser.
    void browseOutputFile();
    // "&Cancel" and Esc: asks first. The close box closes without asking.
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateStartsIn();
    void refuse(const QString &reason);
    // The output file's folder exists, or the user had it made; false
    // (after telling why) otherwise.
    bool outputFolderReady();
    TaskRepeat chosenRepeat() const;
    // The first start at or after the chosen moment on which the chosen
    // repetition runs.
    QDateTime firstStart() const;

    RecordingControl &m_control;
    Dialogs &m_dialogs;
    NewTaskLimits &m_limits;
    std::optional<ScheduledTask> m_task;

    QLineEdit *m_address;
    QLineEdit *m_outputFile;
    LimitChooser *m_limit;
    QCheckBox *m_startMinimized;
    QCheckBox *m_ignorePerSong;
    QDateEdit *m_date;
    QTimeEdit *m_time;
    QLabel *m_startsIn;
    QComboBox *m_repeat;
    QList<QCheckBox *> m_days; // Monday … Sunday
    std::function<QDateTime()> m_clock;
    bool m_editing = false;
    QString m_initialState; // stateText() as the dialog opened
    QString stateText() const;
};

} // namespace plovet
