/*
 * Holds the program's preferences. Each setter stores a value and emits its change signal only
 * when the stored value actually changes. Numeric setters clamp to their range before comparing,
 * so a signal always carries the value that was kept. recorderSettings converts these values into
 * the units the recorder uses.
 */
#include "preferences.h"

#include "recordingsession.h"

#include <algorithm>

namespace plovet {

// The early return on an equal value is what ends the two-way bindings with the dialog and the
// listen controls. Without it, a control and this object could keep signalling each other.
void Preferences::setRememberLastUsedStreamAddress(bool on)
{
    if (m_remember == on)
        return;
    m_remember = on;
    emit rememberLastUsedStreamAddressChanged(on);
}

void Preferences::setMakeANewFileForEachSong(bool on)
{
    if (m_perSong == on)
        return;
    m_perSong = on;
    emit makeANewFileForEachSongChanged(on);
}

void Preferences::setLocationForOutputFiles(const QString &folder)
{
    if (m_location == folder)
        return;
    // The folder text is compared and stored exactly as given, with no trimming and no check that
    // it exists. The dialog and SongFolderFor deal with those.
    m_location = folder;
    emit locationForOutputFilesChanged(folder);
}

void Preferences::setAlwaysOnTop(bool on)
{
    if (m_onTop == on)
        return;
    m_onTop = on;
    emit alwaysOnTopChanged(on);
}

void Preferences::setMinimizeToSystemTray(bool on)
{
    if (m_toTray == on)
        return;
    m_toTray = on;
    emit minimizeToSystemTrayChanged(on);
}

void Preferences::setWriteTagsToSongFiles(bool on)
{
    if (m_writeTags == on)
        return;
    m_writeTags = on;
    emit writeTagsToSongFilesChanged(on);
}

void Preferences::setSkipPartialFirstSong(bool on)
{
    if (m_skipFirst == on)
        return;
    m_skipFirst = on;
    emit skipPartialFirstSongChanged(on);
}

void Preferences::setReconnectWhenTheStreamDrops(bool on)
{
    if (m_reconnect == on)
        return;
    m_reconnect = on;
    emit reconnectWhenTheStreamDropsChanged(on);
}

void Preferences::setGiveUpReconnectingAfterMinutes(int minutes)
{
    // Clamping happens before the comparison. For example, 0 becomes 1. If 1 is already stored,
    // nothing is emitted, so a control showing 0 is not corrected by this signal.
    minutes = std::clamp(minutes, MinGiveUpMinutes, MaxGiveUpMinutes);
    if (m_giveUpMinutes == minutes)
        return;
    m_giveUpMinutes = minutes;
    emit giveUpReconnectingAfterMinutesChanged(minutes);
}

void Preferences::setReconnectAfterSilenceSeconds(int seconds)
{
    seconds = std::clamp(seconds, MinSilenceSeconds, MaxSilenceSeconds);
    if (m_silenceSeconds == seconds)
        return;
    m_silenceSeconds = seconds;
    emit reconnectAfterSilenceSecondsChanged(seconds);
}

void Preferences::setShortestSongSeconds(int seconds)
{
    seconds = std::clamp(seconds, MinShortestSongSeconds, MaxShortestSongSeconds);
    if (m_shortestSongSeconds == seconds)
        return;
    m_shortestSongSeconds = seconds;
    emit shortestSongSecondsChanged(seconds);
}

void Preferences::setListenVolume(int percent)
{
    // Any value outside the range is pulled back into it: -5 is stored as 0, and 130 as 100.
    percent = std::clamp(percent, 0, 100);
    if (m_listenVolume == percent)
        return;
    m_listenVolume = percent;
    emit listenVolumeChanged(percent);
}

// Minutes become seconds and seconds become milliseconds. For example, 10 minutes gives 600 s, and
// 20 s of silence gives 20000 ms.
RecorderSettings Preferences::recorderSettings(double cutAdjustSeconds) const
{
    RecorderSettings settings;
    settings.makeANewFileForEachSong = makeANewFileForEachSong();
    settings.locationForOutputFiles = locationForOutputFiles();
    settings.writeTags = writeTagsToSongFiles();
    settings.skipPartialFirstSong = skipPartialFirstSong();
    settings.minimumSongSeconds = shortestSongSeconds();
    settings.cutAdjustSeconds = cutAdjustSeconds;
    settings.reconnect = reconnectWhenTheStreamDrops();
    settings.giveUpSeconds = giveUpReconnectingAfterMinutes() * 60;
    settings.stallTimeoutMs = reconnectAfterSilenceSeconds() * 1000;
    // The kbit/s value is widened to qint64 before multiplying, so a large setting cannot overflow
    // int. For example, 5000 gives 5000000. A value of 0 stays 0, which means the highest
    // bandwidth.
    settings.hlsMaxBandwidth = qint64(hlsMaxBandwidthKbps()) * 1000;
    return settings;
}

} // namespace plovet
