/*
 * Holds the recording form's values and emits a change signal only when a value really differs,
 * through one shared helper. applyRequest layers a command line over the loaded values in a fixed
 * order, and request gathers the current values back for a start.
 */
#include "recordingform.h"

#include "number.h"
#include "recorder.h"

#include <QtGlobal>

namespace plovet {

namespace {

// Returns early on an equal value, so setting the same text twice emits nothing; the signal
// carries the new value.
template <typename T, typename Signal>
void change(RecordingForm *form, T &member, const T &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(form->*signal)(value);
}

} // namespace

RecordingForm::RecordingForm(QObject *parent) : QObject(parent)
{
}

void RecordingForm::setStreamAddress(const QString &address)
{
    change(this, m_streamAddress, address, &RecordingForm::streamAddressChanged);
}

void RecordingForm::setOutputPath(const QString &path)
{
    change(this, m_outputPath, path, &RecordingForm::outputPathChanged);
}

void RecordingForm::setLimit(Limit limit)
{
    change(this, m_limit, limit, &RecordingForm::limitChanged);
}

void RecordingForm::setMinutes(const QString &minutes)
{
    change(this, m_minutes, minutes, &RecordingForm::minutesChanged);
}

void RecordingForm::setMegabytes(const QString &megabytes)
{
    change(this, m_megabytes, megabytes, &RecordingForm::megabytesChanged);
}

void RecordingForm::setStationName(const QString &name)
{
    change(this, m_stationName, name, &RecordingForm::stationNameChanged);
}

void RecordingForm::setCurrentFile(const QString &path)
{
    change(this, m_currentFile, path, &RecordingForm::currentFileChanged);
}

void RecordingForm::dropLimitWithoutNumber()
{
    // Only the chosen limit's field is checked: Minutes with a minutes field that isPositiveNumber
    // rejects becomes Never, whatever the megabytes field holds.
    if ((m_limit == Limit::Minutes && !isPositiveNumber(m_minutes))
        || (m_limit == Limit::Megabytes && !isPositiveNumber(m_megabytes)))
        setLimit(Limit::Never);
}

qint64 RecordingForm::audioByteLimit() const
{
    const std::optional<double> megabytes = parseNumber(m_megabytes);
    if (m_limit != Limit::Megabytes || !megabytes || *megabytes <= 0)
        return 0;
    // A megabyte is 1024 × 1024 bytes, rounded; e.g. 1.5 gives 1572864.
    return qRound64(*megabytes * 1024 * 1024);
}

void RecordingForm::applyRequest(const RecordingRequest &request, bool makeANewFileForEachSong)
{
    if (request.address)
        setStreamAddress(*request.address);
    // The requested file is also kept in the tag, so the ignore-per-song step below can show it
    // again.
    if (request.outputFile) {
        m_outputPathTag = *request.outputFile;
        setOutputPath(*request.outputFile);
    }
    if (!request.minutes.isEmpty())
        setMinutes(request.minutes);
    if (!request.megabytes.isEmpty())
        setMegabytes(request.megabytes);
    if (request.limit == Limit::Minutes || request.limit == Limit::Megabytes)
        setLimit(request.limit);
    if (request.ignorePerSongSetting)
        setOutputPath(m_outputPathTag);
    // Applied last, so the per-song placeholder wins over both the requested file and the tag.
    if (makeANewFileForEachSong)
        setOutputPath(Recorder::automaticallyGenerated());
}

RecordingRequest RecordingForm::request() const
{
    RecordingRequest request;
    request.address = streamAddress();
    request.outputFile = outputPath();
    request.limit = limit();
    request.minutes = minutes();
    request.megabytes = megabytes();
    return request;
}

} // namespace plovet
