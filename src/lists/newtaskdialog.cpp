#include "newtaskdialog.h"

#include "dialogs.h"
#include "headerband.h"
#include "number.h"
#include "recordingcontrol.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace plovet {

namespace {

// An option button that reports the release of any mouse button over it,
// after the click (if any) has selected it.
class PromptingOption : public QRadioButton {
public:
    PromptingOption(const QString &text, QWidget *parent, std::function<void()> onRelease)
        : QRadioButton(text, parent), m_onRelease(std::move(onRelease))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool over = rect().contains(event->position().toPoint());
        QRadioButton::mouseReleaseEvent(event);
        if (over)
            m_onRelease();
    }

private:
    std::function<void()> m_onRelease;
};

QGroupBox *frame(const QString &title, const char *name, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

NewTaskDialog::NewTaskDialog(RecordingControl &control, Dialogs &dialogs, NewTaskLimits &limits,
                             const QDateTime &now, QWidget *parent)
    : QDialog(parent), m_control(control), m_dialogs(dialogs), m_limits(limits)
{
    setObjectName(QStringLiteral("frmNewTask"));
    setWindowTitle(tr("Plovet - New Task"));

    const QIcon picture = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    auto *header = new HeaderBand(picture.pixmap(32, 32), tr("New Task"),
                                  tr("Schedule a new task..."), this);

    auto *stream = frame(tr("Stream Information"), "StreamInformationFrame", this);
    m_address = new QLineEdit(QStringLiteral("http://"), stream);
    m_address->setObjectName(QStringLiteral("txtStreamAddress"));
    m_address->setMinimumWidth(320);
    m_outputFile = new QLineEdit(stream);
    m_outputFile->setObjectName(QStringLiteral("txtOutputFile"));
    auto *streamLayout = new QFormLayout(stream);
    streamLayout->addRow(label(tr("Stream Address:"), "StreamAddressLabel", stream), m_address);
    streamLayout->addRow(label(tr("Output File:"), "OutputFileLabel", stream), m_outputFile);

    auto *settings = frame(tr("Additional Settings"), "AdditionalSettingsFrame", this);
    m_minutes = new PromptingOption(tr("(x) Minutes"), settings, [this] { promptMinutes(); });
    m_minutes->setObjectName(QStringLiteral("stopAfterXMinutes"));
    m_megabytes = new PromptingOption(tr("(x) Megabytes"), settings, [this] { promptMegabytes(); });
    m_megabytes->setObjectName(QStringLiteral("stopAfterXMB"));
    m_never = new QRadioButton(tr("Never Stop"), settings);
    m_never->setObjectName(QStringLiteral("NeverStop"));
    m_never->setChecked(true);
    m_startMinimized = new QCheckBox(tr("&Start Minimized"), settings);
    m_startMinimized->setObjectName(QStringLiteral("StartMinimized"));
    m_startMinimized->setChecked(true);
    m_ignorePerSong =
        new QCheckBox(tr("&Ignore \"Make a new file for each song\" setting"), settings);
    m_ignorePerSong->setObjectName(QStringLiteral("MakeANewFileForEachSong"));
    auto *options = new QHBoxLayout;
    options->addWidget(m_minutes);
    options->addWidget(m_megabytes);
    options->addWidget(m_never);
    options->addStretch();
    auto *settingsLayout = new QFormLayout(settings);
    settingsLayout->addRow(label(tr("Stop After:"), "StopAfterLabel", settings), options);
    settingsLayout->addRow(m_startMinimized);
    settingsLayout->addRow(m_ignorePerSong);

    auto *schedule = frame(tr("Date/Time"), "ScheduleTaskFrame", this);
    m_date = new QLineEdit(taskDateText(now.date()), schedule);
    m_date->setObjectName(QStringLiteral("txtDate"));
    m_time = new QLineEdit(taskTimeText(now.time()), schedule);
    m_time->setObjectName(QStringLiteral("txtTime"));
    auto *scheduleLayout = new QHBoxLayout(schedule);
    scheduleLayout->addWidget(label(tr("Date:"), "DateLabel", schedule));
    scheduleLayout->addWidget(m_date);
    scheduleLayout->addWidget(label(tr("Time:"), "TimeLabel", schedule));
    scheduleLayout->addWidget(m_time);

    auto *cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &NewTaskDialog::cancel);
    auto *addButton = new QPushButton(tr("&New Task"), this);
    addButton->setObjectName(QStringLiteral("NewTaskButton"));
    addButton->setDefault(true);
    connect(addButton, &QPushButton::clicked, this, &NewTaskDialog::addTask);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(addButton);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(stream);
    bodyLayout->addWidget(settings);
    bodyLayout->addWidget(schedule);
    bodyLayout->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(body);
    makeFixedDialog(this);

    updateCaptions();
    if (m_control.isRunning())
        m_address->setText(m_control.streamAddress());
    m_address->setCursorPosition(int(m_address->text().size()));
    m_address->setFocus();
}

void NewTaskDialog::setStreamAddress(const QString &address)
{
    m_address->setText(address);
    m_address->setCursorPosition(int(m_address->text().size()));
}

TaskChoices NewTaskDialog::choices() const
{
    TaskChoices c;
    c.stopAfter = m_minutes->isChecked()     ? StopAfter::Minutes
                  : m_megabytes->isChecked() ? StopAfter::Megabytes
                                             : StopAfter::Never;
    c.xMinutes = m_limits.xMinutes;
    c.xMB = m_limits.xMB;
    c.ignorePerSongSetting = m_ignorePerSong->isChecked();
    c.startMinimized = m_startMinimized->isChecked();
    return c;
}

void NewTaskDialog::updateCaptions()
{
    // A value accepted in an earlier opening is what a keyboard selection
    // would store, so the caption shows it.
    m_minutes->setText(m_limits.xMinutes.isEmpty()
                           ? tr("(x) Minutes")
                           : QLatin1Char('(') + m_limits.xMinutes + tr(") Minutes"));
    m_megabytes->setText(m_limits.xMB.isEmpty()
                             ? tr("(x) Megabytes")
                             : QLatin1Char('(') + m_limits.xMB + tr(") Megabytes"));
}

bool NewTaskDialog::promptLimit(const QString &prompt, QString &value)
{
    const QString answer = m_dialogs.input(prompt, tr("Plovet"), value).value_or(QString());
    if (isPositiveNumber(answer)) {
        value = answer;
        updateCaptions();
        return true;
    }
    m_dialogs.message(tr("Incorrect value entered; only numeric values are allowed!\n\n"
                         "\"Never Stop\" setting will be selected."),
                      MessageIcon::Exclamation, MessageButtons::Ok, tr("Plovet"));
    m_never->setChecked(true);
    return false;
}

void NewTaskDialog::promptMinutes()
{
    promptLimit(tr("Please, specify how many minutes you would like to record:"),
                m_limits.xMinutes);
}

void NewTaskDialog::promptMegabytes()
{
    promptLimit(tr("Please, specify how many megabytes you would like to record:"),
                m_limits.xMB);
}

void NewTaskDialog::addTask()
{
    // The task file has no escaping; such a field would split the task.
    const QStringList fields{m_address->text(), m_outputFile->text(), m_date->text(),
                             m_time->text()};
    for (const QString &field : fields) {
        if (!fitsListField(field)) {
            m_dialogs.message(tr("Unable to create the task!\n\nThe stream address, the output "
                                 "file, the date and the time must not contain \"|\" or a line "
                                 "break."),
                              MessageIcon::Exclamation, MessageButtons::Ok);
            return;
        }
    }
    ScheduledTask task;
    task.ServerAddress = m_address->text();
    task.OutputFile = m_outputFile->text();
    task.Options = buildTaskOptions(choices());
    task.DateTime = m_date->text() + QLatin1Char(' ') + m_time->text();
    m_task = task;
    accept();
}

void NewTaskDialog::cancel()
{
    const Answer answer =
        m_dialogs.message(tr("Are you sure you would like to cancel?"), MessageIcon::Question,
                          MessageButtons::YesNo, tr("Plovet"));
    if (answer == Answer::Yes)
        reject();
}

void NewTaskDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing gives the address box the focus as if tabbed to, which selects
    // its whole text; the caret goes behind it instead, ready for the rest.
    QTimer::singleShot(0, m_address, [address = m_address] {
        address->deselect();
        address->setCursorPosition(int(address->text().size()));
    });
}

void NewTaskDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace plovet
