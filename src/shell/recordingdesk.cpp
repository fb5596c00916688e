#include "recordingdesk.h"

#include "outputproposal.h"
#include "preferences.h"
#include "recordingform.h"

namespace plovet {

RecordingDesk::RecordingDesk(const QString &dataFolder, Dialogs &dialogs, RecordingJournal &journal,
                             Preferences &preferences, RecordingForm &form, OutputProposal &proposal,
                             QObject *parent)
    : QObject(parent), m_preferences(preferences), m_form(form), m_proposal(proposal),
      m_recordings(dataFolder, dialogs, journal), m_shown(&m_recordings.primary())
{
    m_launch.setObjectName(QStringLiteral("tmrLaunch"));
    m_launch.setInterval(1500);
    m_launch.setSingleShot(true);
    connect(&m_launch, &QTimer::timeout, this, &RecordingDesk::launch);
    for (const auto &recording : m_recordings.recordings())
        connectRecording(recording.get());
    connect(&m_recordings, &RecordingsModel::recordingAdded, this, &RecordingDesk::connectRecording);
    connectPrimary();
}

void RecordingDesk::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
    for (const auto &recording : m_recordings.recordings())
        recording->session().setClock(m_clock);
}

// The form is the first recording's: what the address view shows and the
// command line fills. Its recorder keeps a copy of the address and the
// output path while it is free (the listening controls read them).
void RecordingDesk::connectPrimary()
{
    WindowRecording &primary = this->primary();
    Recorder &recorder = primary.recorder();
    connect(&m_form, &RecordingForm::streamAddressChanged, this, [&primary](const QString &address) {
        if (!primary.isActive())
            primary.recorder().setStreamAddress(address);
    });
    connect(&m_form, &RecordingForm::outputPathChanged, this, [&primary](const QString &path) {
        if (!primary.isActive() && primary.recorder().outputPath() != path)
            primary.recorder().setOutputPath(path);
    });
    connect(&recorder, &Recorder::outputPathChanged, &m_form, &RecordingForm::setOutputPath);
    connect(&recorder, &Recorder::currentFileChanged, &m_form, &RecordingForm::setCurrentFile);
    connect(&recorder, &Recorder::stationChanged, this, [this, &recorder] { m_form.setStationName(recorder.station().name); });
    connect(&primary.session(), &RecordingSession::starting, this, [this] {
        m_form.setStationName(QStringLiteral("[Unknown]"));
        m_form.setCurrentFile(m_form.outputPath());
    });
    // "Already connecting" was answered Yes: the window starts anew.
    connect(&recorder, &Recorder::restartRequested, this, [this] { startFromForm(false); }, Qt::QueuedConnection);
    connect(&m_preferences, &Preferences::locationForOutputFilesChanged, this, [&primary](const QString &folder) {
        if (!primary.isActive())
            primary.recorder().setLocationForOutputFiles(folder);
    });
    connect(&m_preferences, &Preferences::makeANewFileForEachSongChanged, this, [&primary](bool on) {
        if (!primary.isActive())
            primary.recorder().setMakeANewFileForEachSong(on);
    });
    connect(&primary, &WindowRecording::unattendedRunEnded, this, &RecordingDesk::commandLineRunOver);
}

void RecordingDesk::connectRecording(WindowRecording *recording)
{
    if (m_clock)
        recording->session().setClock(m_clock);
    recording->setKeepScheduledRun([this](const RecordingRequest &request, const QDateTime &at, const QString &status) {
        if (m_keepScheduledRun)
            m_keepScheduledRun(request, at, status);
    });
    connect(recording, &WindowRecording::ended, this,
            [this, recording](const RecordingSession::End &end, const RecordingEnding &ending) {
                onEnded(recording, end, ending);
            });
    connect(recording, &WindowRecording::statusLine, this, [this, recording](const QString &text) {
        if (recording == m_shown)
            emit statusLine(text);
    });
    connect(recording, &WindowRecording::changed, this, &RecordingDesk::changed);
}

void RecordingDesk::show(WindowRecording &recording)
{
    if (m_shown == &recording)
        return;
    m_shown = &recording;
    emit shownChanged();
}

RecorderSettings RecordingDesk::settings() const
{
    return m_preferences.recorderSettings(m_cutAdjustFor ? m_cutAdjustFor(m_form.streamAddress()) : 0);
}

bool RecordingDesk::startFromForm(bool unattended)
{
    const QString output = m_form.outputPath();
    // A station found or typed records at once, into a file named after it
    // (a command line names its file: an empty one stays an error); so does
    // a recording whose field still names the file of one that runs.
    bool inUse = false;
    for (WindowRecording *running : m_recordings.running())
        inUse = inUse || (output != Recorder::automaticallyGenerated() && running->recorder().outputPath() == output);
    if (!unattended && !m_form.streamAddress().trimmed().isEmpty() && (inUse || m_proposal.mayPropose(output))) {
        if (const QString proposed = m_proposal.propose(m_form.streamAddress(), QDateTime::currentDateTime());
            !proposed.isEmpty())
            m_form.setOutputPath(proposed);
    }
    // Get Stream! records what the first recording plays.
    WindowRecording &recording = m_recordings.freeRecording(true);
    // A person's recording; the first one may be a command line's.
    if (&recording != &primary() || !primary().isUnattended())
        recording.setOrigin({});
    WindowRecording *before = m_shown;
    show(recording);
    if (!recording.start(m_form.request(), settings())) {
        if (!recording.isActive() && before->isActive())
            show(*before);
        return false;
    }
    emit started(&recording);
    return true;
}

std::optional<RecordingRequest> RecordingDesk::applyCommandLine(const QStringList &arguments)
{
    const std::optional<RecordingRequest> request = RecordingRequest::fromArguments(arguments);
    if (!request)
        return request;
    // The preference's reaction resets the output field, which the request
    // then fills.
    m_preferences.setMakeANewFileForEachSong(request->makesANewFileForEachSong(m_preferences.makeANewFileForEachSong()));
    m_form.applyRequest(*request, m_preferences.makeANewFileForEachSong());
    primary().setOrigin({true, request->startedByScheduler, request, QDateTime::currentDateTime()});
    m_launch.start();
    return request;
}

void RecordingDesk::launch()
{
    m_launch.stop();
    startFromForm(primary().isUnattended());
    if (primary().isUnattended() && !primary().isRunning())
        primary().tellStartFailure();
}

bool RecordingDesk::takeCommandLine(const QStringList &arguments)
{
    const std::optional<RecordingRequest> request = RecordingRequest::fromArguments(arguments);
    // The window's own command line waits for its start: the next one
    // records in a recorder of its own.
    if (!request || !request->address || m_launch.isActive())
        return false;
    // Recorded beside what records, after the call that brought it.
    QMetaObject::invokeMethod(this, [this, request] {
        WindowRecording &recording = m_recordings.freeRecording();
        recording.setOrigin({true, request->startedByScheduler, request, QDateTime::currentDateTime()});
        RecorderSettings settings = this->settings();
        settings.makeANewFileForEachSong = request->makesANewFileForEachSong(settings.makeANewFileForEachSong);
        RecordingRequest asked = *request;
        if (settings.makeANewFileForEachSong)
            asked.outputFile = Recorder::automaticallyGenerated();
        if (!isRunning())
            show(recording);
        if (recording.start(asked, settings))
            emit started(&recording);
        else
            recording.tellStartFailure();
    }, Qt::QueuedConnection);
    return true;
}

void RecordingDesk::recordAgain(int row)
{
    const QString address = m_recordings.addressAt(row);
    if (address.isEmpty())
        return;
    // Into a new file named after the station, never over the old one.
    m_proposal.offerStation(address, m_recordings.stationAt(row), QString());
    m_form.setStreamAddress(address);
    if (!m_preferences.makeANewFileForEachSong())
        m_form.setOutputPath(QString());
    startFromForm(false);
}

void RecordingDesk::onEnded(WindowRecording *recording, const RecordingSession::End &end,
                            const RecordingEnding &ending)
{
    using Reason = Recorder::StopReason;
    const bool connecting = end.reason == Reason::ConnectionFailed || end.reason == Reason::Refused
                            || end.reason == Reason::NoStream || end.reason == Reason::NotAStream;
    // A recording that had its stream ends as a whole; a start that never
    // got one leaves the form, with its limit armed until Cancel; a song
    // file that could not be opened ends what records.
    Aftermath aftermath = end.kind == RecordingSession::End::Kind::Finished ? Aftermath::EndsRecording
                                                                            : Aftermath::AsAsked;
    if (connecting)
        aftermath = recording->recorder().hasStreamed() ? Aftermath::EndsRecording : Aftermath::BackToForm;
    else if (end.reason == Reason::InvalidAddress)
        aftermath = Aftermath::BackToForm;
    else if (end.reason == Reason::OpenFailed)
        aftermath = ending.started ? Aftermath::EndsRecording : Aftermath::AsAsked;
    else if (end.reason)
        aftermath = Aftermath::EndsRecording;
    if (aftermath == Aftermath::EndsRecording || recording != m_shown)
        recording->session().stop();
    emit ended(recording, end, ending, aftermath);
}

void RecordingDesk::stopAll()
{
    for (WindowRecording *recording : m_recordings.running())
        recording->stop();
}

void RecordingDesk::closeAll(const QString &why, bool bySignal)
{
    m_launch.stop();
    for (const auto &recording : m_recordings.recordings())
        recording->interrupt(why, bySignal);
}

} // namespace plovet
