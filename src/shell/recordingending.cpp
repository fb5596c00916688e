/*
 * Turns a RecordingEnding into the texts shown for it: a one-line status, a short summary, a state
 * for the list, a notification body and the file's folder. The file name, size and duration are
 * formatted once by a local helper and shared by the finished, stopped and kept-audio lines.
 */
#include "recordingending.h"

#include "desktopnotifications.h"
#include "outputfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace plovet {

namespace {

// Size is shown with one decimal in 1024-based units, then the file name and the duration text
// joined by commas.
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
        return QCoreApplication::translate("plovet::RecordingEnding", "Finished: %1").arg(figures(*this));
    case Kind::Stopped:
        return QCoreApplication::translate("plovet::RecordingEnding", "Stopped: %1").arg(figures(*this));
    case Kind::Failed:
    // Failed and interrupted endings both fall through to the reason, so they read the same on the
    // status line.
    case Kind::Interrupted:
        break;
    }
    // What arrived before the failure is in the file: say where.
    if (bytes > 0 && !file.isEmpty())
        return QCoreApplication::translate("plovet::RecordingEnding", "%1 Kept: %2").arg(reason, figures(*this));
    return reason;
}

QString RecordingEnding::summary() const
{
    switch (kind) {
    case Kind::Finished:
        return QCoreApplication::translate("plovet::RecordingEnding", "Recording finished");
    case Kind::Stopped:
        return QCoreApplication::translate("plovet::RecordingEnding", "Recording stopped");
    case Kind::Interrupted:
        return QCoreApplication::translate("plovet::RecordingEnding", "Recording interrupted");
    case Kind::Failed:
        break;
    }
    return QCoreApplication::translate("plovet::RecordingEnding", "Recording failed");
}

QString RecordingEnding::stateText() const
{
    switch (kind) {
    case Kind::Finished:
        return QCoreApplication::translate("plovet::RecordingEnding", "finished");
    case Kind::Stopped:
        return QCoreApplication::translate("plovet::RecordingEnding", "stopped");
    case Kind::Interrupted:
        return QCoreApplication::translate("plovet::RecordingEnding", "interrupted: %1").arg(reason);
    case Kind::Failed:
        break;
    }
    return QCoreApplication::translate("plovet::RecordingEnding", "failed: %1").arg(reason);
}

QString RecordingEnding::body() const
{
    // Without a station name the body is the status text alone, with no empty first line.
    return station.isEmpty() ? statusText() : station + QLatin1Char('\n') + statusText();
}

QString RecordingEnding::folder() const
{
    // absolutePath drops the file name and resolves a relative path against the working directory.
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

} // namespace plovet
