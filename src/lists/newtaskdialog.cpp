/*
 * Collects one scheduled recording: its address, output file, stop limit, start options, first
 * moment and repetition. The first moment is proposed as the next quarter hour. When editing, the
 * fields are filled from an existing ScheduledTask instead. A clock started from `now` feeds the
 * "Starts in" label, refreshed on every date, time or repeat change and by a timer. addTask checks
 * the fields in order and stops at the first failure with a message. It may also create the output
 * folder, then builds the task in m_task and accepts. cancel compares a text snapshot of the
 * fields with the one taken at construction and asks only when something changed.
 */
#include "newtaskdialog.h"

#include "dialogs.h"
#include "headerband.h"
#include "limitchooser.h"
#include "number.h"
#include "recordingcontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace plovet {

namespace {

// Builds a group box whose object name comes from a Latin-1 C string.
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

// The next full quarter hour after `now`.
static QDateTime proposedStart(const QDateTime &now)
{
    // From 10:07:30: 36450 s / 900 = 40, +1 gives 41 × 900 = 36900 s, i.e. 10:15. An exact
    // 10:15:00 gives 10:30, so the proposal always lies ahead. From 23:50 the sum reaches 86400
    // and the next day's 00:00 is used.
    const int quarter = 15 * 60;
    const int next = (now.time().msecsSinceStartOfDay() / 1000 / quarter + 1) * quarter;
    if (next >= 24 * 3600)
        return localMoment(now.date().addDays(1), QTime(0, 0));
    return localMoment(now.date(), QTime::fromMSecsSinceStartOfDay(next * 1000));
}

NewTaskDialog::NewTaskDialog(RecordingControl &control, Dialogs &dialogs, NewTaskLimits &limits,
                             const QDateTime &now, QWidget *parent, const ScheduledTask *editing)
    : QDialog(parent), m_control(control), m_dialogs(dialogs), m_limits(limits),
      m_editing(editing != nullptr)
{
    // The clock runs on from `now` while the dialog is open.
    QElapsedTimer sinceOpening;
    sinceOpening.start();
    // The lambda holds a copy of the started timer, and the copy keeps measuring from the same
    // start.
    m_clock = [now, sinceOpening] { return now.addMSecs(sinceOpening.elapsed()); };

    setObjectName(QStringLiteral("frmNewTask"));
    setWindowTitle(m_editing ? tr("Plovet - Edit Task") : tr("Plovet - New Task"));

    const QIcon picture = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    auto *header = new HeaderBand(picture.pixmap(32, 32), m_editing ? tr("Edit Task") : tr("New Task"),
                                  m_editing ? tr("Change a scheduled task...")
                                            : tr("Schedule a new task..."),
                                  this);

    auto *stream = frame(tr("Stream Information"), "StreamInformationFrame", this);
    m_address = new QLineEdit(QStringLiteral("http://"), stream);
    m_address->setObjectName(QStringLiteral("txtStreamAddress"));
    m_address->setMinimumWidth(320);
    m_outputFile = new QLineEdit(stream);
    m_outputFile->setObjectName(QStringLiteral("txtOutputFile"));
    auto *browse = new QPushButton(tr("..."), stream);
    browse->setObjectName(QStringLiteral("btBrowseOutputFile"));
    browse->setToolTip(tr("Choose the output file"));
    connect(browse, &QPushButton::clicked, this, &NewTaskDialog::browseOutputFile);
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(m_outputFile, 1);
    outputRow->addWidget(browse);
    auto *streamLayout = new QFormLayout(stream);
    streamLayout->addRow(label(tr("Stream Address:"), "StreamAddressLabel", stream), m_address);
    streamLayout->addRow(label(tr("Output File:"), "OutputFileLabel", stream), outputRow);

    auto *settings = frame(tr("Additional Settings"), "AdditionalSettingsFrame", this);
    m_limit = new LimitChooser(m_dialogs, {tr("(x) Minutes"), tr("(x) Megabytes"), tr("Never Stop")},
                               LimitChooser::Asking::AfterEverySelection, settings);
    // The numbers outlive the dialog: one accepted in an earlier opening is
    // proposed again, and the caption shows it. A keyboard selection asks as
    // a click does.
    m_limit->setMinutes(m_limits.xMinutes);
    // The remembered numbers are set before the change signals are connected.
    m_limit->setMegabytes(m_limits.xMB);
    connect(m_limit, &LimitChooser::minutesChanged, this, [this](const QString &v) { m_limits.xMinutes = v; });
    connect(m_limit, &LimitChooser::megabytesChanged, this, [this](const QString &v) { m_limits.xMB = v; });
    m_startMinimized = new QCheckBox(tr("&Start Minimized"), settings);
    m_startMinimized->setObjectName(QStringLiteral("StartMinimized"));
    m_startMinimized->setChecked(true);
    m_ignorePerSong =
        new QCheckBox(tr("&Ignore \"Make a new file for each song\" setting"), settings);
    m_ignorePerSong->setObjectName(QStringLiteral("MakeANewFileForEachSong"));
    auto *settingsLayout = new QFormLayout(settings);
    settingsLayout->addRow(label(tr("Stop After:"), "StopAfterLabel", settings), m_limit);
    settingsLayout->addRow(m_startMinimized);
    settingsLayout->addRow(m_ignorePerSong);

    auto *schedule = frame(tr("Date/Time"), "ScheduleTaskFrame", this);
    // The initial date and time come from `now`, not from the running clock.
    const QDateTime proposed = proposedStart(now);
    m_date = new QDateEdit(proposed.date(), schedule);
    m_date->setObjectName(QStringLiteral("txtDate"));
    m_date->setCalendarPopup(true);
    // The user's own date form, with the whole year so it is never guessed.
    m_date->setDisplayFormat(taskDateFormat(locale()));
    m_time = new QTimeEdit(proposed.time(), schedule);
    m_time->setObjectName(QStringLiteral("txtTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_startsIn = new QLabel(schedule);
    m_startsIn->setObjectName(QStringLiteral("lbStartsIn"));
    m_repeat = new QComboBox(schedule);
    m_repeat->setObjectName(QStringLiteral("cmbRepeat"));
    m_repeat->addItem(tr("Once"), int(RepeatKind::Once));
    m_repeat->addItem(tr("Daily"), int(RepeatKind::Daily));
    m_repeat->addItem(tr("On weekdays"), int(RepeatKind::Weekdays));
    m_repeat->addItem(tr("Weekly on"), int(RepeatKind::Weekly));
    auto *days = new QHBoxLayout;
    // Qt numbers days from 1 (Monday) to 7 (Sunday); the box for day d sits at m_days[d - 1]. The
    // boxes stay disabled until Weekly is chosen.
    for (int d = 1; d <= 7; ++d) {
        auto *day = new QCheckBox(locale().dayName(d, QLocale::ShortFormat), schedule);
        day->setObjectName(QStringLiteral("chkDay%1").arg(d));
        day->setEnabled(false);
        connect(day, &QCheckBox::toggled, this, &NewTaskDialog::updateStartsIn);
        days->addWidget(day);
        m_days.append(day);
    }
    days->addStretch();
    auto *when = new QHBoxLayout;
    when->addWidget(label(tr("Date:"), "DateLabel", schedule));
    when->addWidget(m_date);
    when->addWidget(label(tr("Time:"), "TimeLabel", schedule));
    when->addWidget(m_time);
    when->addWidget(m_startsIn, 1);
    auto *repeatRow = new QHBoxLayout;
    repeatRow->addWidget(label(tr("Repeat:"), "RepeatLabel", schedule));
    repeatRow->addWidget(m_repeat);
    repeatRow->addLayout(days);
    auto *scheduleLayout = new QVBoxLayout(schedule);
    scheduleLayout->addLayout(when);
    scheduleLayout->addLayout(repeatRow);
    connect(m_date, &QDateEdit::dateChanged, this, &NewTaskDialog::updateStartsIn);
    connect(m_time, &QTimeEdit::timeChanged, this, &NewTaskDialog::updateStartsIn);
    connect(m_repeat, &QComboBox::currentIndexChanged, this, [this] {
        // A weekly task proposes the chosen date's weekday.
        const bool weekly = chosenRepeat().kind == RepeatKind::Weekly;
        bool any = false;
        for (QCheckBox *day : m_days) {
            day->setEnabled(weekly);
            any = any || day->isChecked();
        }
        // For a chosen Wednesday, dayOfWeek is 3 and m_days[2] gets checked. Boxes already checked
        // are kept.
        if (weekly && !any)
            m_days[m_date->date().dayOfWeek() - 1]->setChecked(true);
        updateStartsIn();
    });

    auto *cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &NewTaskDialog::cancel);
    auto *addButton = new QPushButton(m_editing ? tr("&Save Task") : tr("&New Task"), this);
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

    if (editing) {
        m_address->setText(editing->ServerAddress);
        m_outputFile->setText(editing->OutputFile);
        const RecordingRequest c = RecordingRequest::fromOptionsText(editing->Options);
        m_limit->setLimit(c.limit);
        if (!c.minutes.isEmpty())
            m_limit->setMinutes(c.minutes);
        if (!c.megabytes.isEmpty())
            m_limit->setMegabytes(c.megabytes);
        m_ignorePerSong->setChecked(c.ignorePerSongSetting);
        m_startMinimized->setChecked(c.minimized);
        // If the stored moment does not parse, the proposed date and time stay.
        if (const auto moment = parseTaskDateTime(editing->DateTime)) {
            m_date->setDate(moment->date());
            // Seconds are dropped, as the editor only shows hours and minutes.
            m_time->setTime(QTime(moment->time().hour(), moment->time().minute()));
        }
        if (const auto repeat = parseRepeat(editing->Repeat)) {
            // The days are checked before the combo index changes, so the repeat handler sees a
            // checked day and does not add the date's weekday.
            for (int d : repeat->days)
                m_days[d - 1]->setChecked(true);
            m_repeat->setCurrentIndex(m_repeat->findData(int(repeat->kind)));
        }
    } else if (m_control.isRunning()) {
        m_address->setText(m_control.streamAddress());
    }
    updateStartsIn();
    // Taken after all prefilling, so opening and cancelling without changes asks nothing.
    m_initialState = stateText();
    // "Starts in" counts down while the dialog stays open.
    auto *refresh = new QTimer(this);
    // Every 15 seconds, often enough for the minute-rounded text.
    refresh->setInterval(15000);
    connect(refresh, &QTimer::timeout, this, &NewTaskDialog::updateStartsIn);
    refresh->start();
    m_address->setCursorPosition(int(m_address->text().size()));
    m_address->setFocus();
}

void NewTaskDialog::setStreamAddress(const QString &address)
{
    m_address->setText(address);
    m_address->setCursorPosition(int(m_address->text().size()));
}

RecordingRequest NewTaskDialog::choices() const
{
    RecordingRequest c;
    c.limit = m_limit->limit();
    c.minutes = m_limit->minutes();
    c.megabytes = m_limit->megabytes();
    c.ignorePerSongSetting = m_ignorePerSong->isChecked();
    c.minimized = m_startMinimized->isChecked();
    return c;
}

void NewTaskDialog::setClock(std::function<QDateTime()> clock)
{
    // The new clock takes effect at once in the label; addTask also compares against it.
    m_clock = std::move(clock);
    updateStartsIn();
}

TaskRepeat NewTaskDialog::chosenRepeat() const
{
    TaskRepeat repeat;
    // The repeat kind is stored as an int in each combo item's data.
    repeat.kind = RepeatKind(m_repeat->currentData().toInt());
    if (repeat.kind == RepeatKind::Weekly) {
        for (int d = 1; d <= 7; ++d) {
            if (m_days[d - 1]->isChecked())
                repeat.days.append(d);
        }
    }
    return repeat;
}

QDateTime NewTaskDialog::chosenMoment() const
{
    // Seconds are cut to zero, so the moment matches what the editors show.
    return localMoment(m_date->date(), QTime(m_time->time().hour(), m_time->time().minute()));
}

QDateTime NewTaskDialog::firstStart() const
{
    const TaskRepeat repeat = chosenRepeat();
    const QDateTime chosen = chosenMoment();
    // A one-time task, or a chosen date the repetition includes, starts at the chosen moment.
    // Otherwise the start is nextOccurrence of the chosen time from that moment.
    if (repeat.kind == RepeatKind::Once || repeatsOn(repeat, chosen.date()))
        return chosen;
    return nextOccurrence(repeat, chosen.time(), chosen);
}

QString NewTaskDialog::startsInText() const
{
    const QDateTime start = firstStart();
    QDateTime now = m_clock();
    if (!start.isValid())
        return QString();
    const qint64 seconds = now.secsTo(start);
    // A start equal to now also counts as passed, as in addTask.
    if (seconds <= 0)
        return tr("This moment has passed");
    // Whole minutes, rounded up: a start 30 s away is "in 1 min".
    const qint64 minutes = (seconds + 59) / 60;
    // From 90061 s: minutes = 1502, days = 1, hours = 25 % 24 = 1, mins = 22. The text reads
    // "Starts in 1 day 1 h 22 min".
    const qint64 days = minutes / (24 * 60);
    const qint64 hours = minutes / 60 % 24;
    const qint64 mins = minutes % 60;
    QString span;
    if (days > 0)
        span = (days == 1 ? tr("1 day") : tr("%n days", nullptr, int(days))) + QLatin1Char(' ');
    if (days > 0 || hours > 0)
        span += tr("%1 h %2 min").arg(hours).arg(mins, 2, 10, QLatin1Char('0'));
    else
        span += tr("%1 min").arg(mins);
    return tr("Starts in %1").arg(span);
}

void NewTaskDialog::updateStartsIn()
{
    if (m_startsIn)
        m_startsIn->setText(startsInText());
}

void NewTaskDialog::refuse(const QString &reason)
{
    // Every refusal starts with the same line and leaves the dialog open.
    m_dialogs.message(tr("Unable to create the task!\n\n") + reason, MessageIcon::Exclamation,
                      MessageButtons::Ok);
}

void NewTaskDialog::promptMinutes()
{
    m_limit->askMinutes();
}

void NewTaskDialog::promptMegabytes()
{
    m_limit->askMegabytes();
}

void NewTaskDialog::addTask()
{
    // The task file has no escaping; such a field would split the task.
    for (const QString &field : {m_address->text(), m_outputFile->text()}) {
        if (!fitsListField(field)) {
            refuse(tr("The stream address and the output file must not contain \"|\" or a line "
                      "break."));
            return;
        }
    }
    // The recorder is started with these as its arguments: only a web
    // address and a file path, never something that reads as an option.
    if (!isStreamAddress(m_address->text().trimmed())) {
        refuse(tr("The stream address must be a web address beginning with http:// or "
                  "https://."));
        return;
    }
    if (!isOutputPath(m_outputFile->text())) {
        refuse(tr("The output file must be a file path, such as /home/you/Music/show.mp3; it "
                  "must not begin with \"-\"."));
        return;
    }
    // May ask to create the folder; a No or a failed creation keeps the dialog open.
    if (!outputFolderReady())
        return;
    // A limit without its number would record without any limit.
    const RecordingRequest limits = choices();
    if ((limits.limit == RecordingRequest::Limit::Minutes && !isPositiveNumber(limits.minutes))
        || (limits.limit == RecordingRequest::Limit::Megabytes && !isPositiveNumber(limits.megabytes))) {
        refuse(tr("Please, specify how long to record (a number above 0), or choose \"Never Stop\"."));
        return;
    }
    const TaskRepeat repeat = chosenRepeat();
    if (repeat.kind == RepeatKind::Weekly && repeat.days.isEmpty()) {
        refuse(tr("Please choose at least one day of the week."));
        return;
    }
    const QDateTime start = firstStart();
    // An invalid start, or one not after the running clock, is refused.
    if (!start.isValid() || start <= m_clock()) {
        refuse(tr("The start lies in the past. Please choose a later date or time."));
        return;
    }
    ScheduledTask task;
    task.ServerAddress = m_address->text().trimmed();
    task.OutputFile = m_outputFile->text();
    task.Options = choices().optionsText();
    // The wall-clock time chosen, also on a day whose clock change skips it.
    task.DateTime = taskMomentText(start.date(), QTime(m_time->time().hour(), m_time->time().minute()));
    task.Repeat = repeatText(repeat);
    // m_task is filled only here, just before accepting.
    m_task = task;
    accept();
}

void NewTaskDialog::browseOutputFile()
{
    const QString chosen = m_dialogs.saveFileName(tr("Output File"), tr("MP3 Files (*.mp3);;All Files (*)"));
    // An empty result means the save dialog was cancelled, and the field keeps its text.
    if (!chosen.isEmpty())
        m_outputFile->setText(chosen);
}

// A recording into a folder that does not exist would only fail when the
// task is due, with nobody watching.
bool NewTaskDialog::outputFolderReady()
{
    const QFileInfo file(m_outputFile->text());
    // A relative path is the recorder's business (its own folder).
    if (file.isRelative())
        return true;
    // The folder of the absolute file path; for "/a/b/show.mp3" it is "/a/b".
    const QString folder = file.absolutePath();
    if (QFileInfo(folder).isDir())
        return true;
    const Answer answer = m_dialogs.message(tr("The folder %1 does not exist.\n\nWould you like to create it?").arg(folder),
                                            MessageIcon::Question, MessageButtons::YesNo);
    if (answer != Answer::Yes)
        return false;
    // mkpath also creates any missing parent folders.
    if (!QDir().mkpath(folder)) {
        refuse(tr("The folder %1 could not be created.").arg(folder));
        return false;
    }
    return true;
}

QString NewTaskDialog::stateText() const
{
    // Each field's text, joined by line breaks into one snapshot. The date and time are included
    // as an ISO moment, so any change to them alters the text.
    return QStringList{m_address->text(), m_outputFile->text(), choices().optionsText(),
                       chosenMoment().toString(Qt::ISODate), repeatText(chosenRepeat())}
        .join(QLatin1Char('\n'));
}

void NewTaskDialog::cancel()
{
    // Nothing changed: nothing to lose, nothing to ask.
    if (stateText() == m_initialState) {
        reject();
        return;
    }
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
    // Plain Escape goes through cancel, so it asks like the Cancel button instead of rejecting at
    // once. Escape with modifiers gets QDialog's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace plovet
