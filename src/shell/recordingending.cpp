#include "recordingending.h"

#include "desktopnotifications.h"
#include "outputfile.h"

#include <QFileInfo>
#include <QLocale>

namespace plovet {

namespace {

QString figures(const RecordingEnding &e)
{
    return QStringLiteral("%1, %2, %3")
        .arg(GetFileNameFromPath(e.file),
             QLocale::system().formattedDataSize(e.bytes, 1, QLocale::DataSizeTraditionalFormat),
             DesktopNotifications::durationText(e.seconds));
}

} // namespace

QString RecordingEnding::statusText() const
{
    switch (kind) {
    case Kind::Finished:
        return QStringLiteral("Finished: ") + figures(*this);
    case Kind::Stopped:
        return QStringLiteral("Stopped: ") + figures(*this);
    case Kind::Failed:
        break;
    }
    // What arrived before the failure is in the file: say where.
    if (bytes > 0 && !file.isEmpty())
        return reason + QStringLiteral(" Kept: ") + figures(*this);
    return reason;
}

QString RecordingEnding::summary() const
{
    switch (kind) {
    case Kind::Finished:
        return QStringLiteral("Recording finished");
    case Kind::Stopped:
        return QStringLiteral("Recording stopped");
    case Kind::Failed:
        break;
    }
    return QStringLiteral("Recording failed");
}

QString RecordingEnding::body() const
{
    return station.isEmpty() ? statusText() : station + QLatin1Char('\n') + statusText();
}

QString RecordingEnding::folder() const
{
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

} // namespace plovet
