/*
 * Converts between the settings file's texts and the program's preferences, stream form, tips
 * choice and web addresses. Each loader reads a key with a default text; where a text cannot be
 * used, it keeps the value that was already there or uses a fallback. Each ...Values function
 * lists section, key and text in write order, and the Save functions pass that list to
 * writeValues. SaveChangedSettings compares three such lists (as loaded, after the command line,
 * and now) so that only values the user changed reach the file. Check boxes are written as 1/0 and
 * stream limit options as True/False, matching what CheckBoxValue and TruthValue read.
 */
#include "settingsstore.h"

#include "diskspace.h"
#include "inifile.h"
#include "number.h"
#include "preferences.h"
#include "programfolder.h"
#include "recordingform.h"
#include "songfilenamer.h"

#include <cmath>

namespace plovet {

namespace {

// Section names shared by the loaders and the savers.
const QString Stream = QStringLiteral("Stream");
const QString Prefs = QStringLiteral("Preferences");
const QString Web = QStringLiteral("Web");

QString checkBoxText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString truthText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

void readCheckBox(const IniFile &file, const QString &key, const QString &defaultValue,
                  void (Preferences::*set)(bool), Preferences &preferences)
{
    // A text that is not a usable check box value makes no call, so the preference is not set to
    // false; for example, "2" leaves it unchanged.
    if (const auto value = CheckBoxValue(file.value(Prefs, key, defaultValue)))
        (preferences.*set)(*value);
}

// A whole number of the preferences between `min` and `max`; anything else
// (missing, unreadable, fractional, out of range) is `fallback`.
int readWholeNumber(const IniFile &file, const QString &key, int min, int max, int fallback)
{
    // The fallback's own text is the default, so a missing key gives the fallback. For example,
    // "7.5" is fractional and gives the fallback, while "12" within range gives 12.
    const auto value = parseNumber(file.value(Prefs, key, QString::number(fallback)));
    return value && *value >= min && *value <= max && *value == std::floor(*value) ? static_cast<int>(*value)
                                                                                   : fallback;
}

void writeValues(IniFile &file, const SettingValues &values)
{
    // Writes every value in list order, whether or not the file already holds it;
    // SaveChangedSettings is the path that writes only changes.
    for (const SettingValue &v : values)
        file.setValue(v.section, v.key, v.text);
}

std::optional<QString> positiveNumberText(const QString &text)
{
    // The text is returned as given, not rebuilt from a number.
    if (isPositiveNumber(text))
        return text;
    return std::nullopt;
}

} // namespace

QString settingsFilePath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("Settings.ini"));
}

QString defaultLocationForOutputFiles()
{
    return DefaultSongFolder();
}

std::optional<bool> CheckBoxValue(const QString &text)
{
    // Any text that parseNumber reads as exactly 1 or 0 counts; "2", or text it cannot read, gives
    // no value.
    const auto n = parseNumber(text);
    if (n && *n == 1)
        return true;
    if (n && *n == 0)
        return false;
    return std::nullopt;
}

std::optional<bool> TruthValue(const QString &text)
{
    // Surrounding spaces are ignored, and a number counts as true when it is not zero, so "2" is
    // true and "0" is false.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto n = parseNumber(t))
        return *n != 0;
    return std::nullopt;
}

double LeadingNumber(const QString &text)
{
    // White space is skipped before the length of the leading number is measured.
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    const QStringView rest = QStringView(text).mid(start);
    const qsizetype length = leadingNumberLength(rest, false);
    // A text with no leading number, such as "abc" or an empty text, gives 0.
    return length > 0 ? rest.first(length).toDouble() : 0;
}

void LoadPreferences(const IniFile &file, Preferences &preferences, const QString & /*dataFolder*/)
{
    // Each default text is what a file without that key yields; PreferenceValues writes the same
    // keys back.
    readCheckBox(file, QStringLiteral("RememberLastUsedStreamAddress"), QStringLiteral("0"),
                 &Preferences::setRememberLastUsedStreamAddress, preferences);
    readCheckBox(file, QStringLiteral("MakeANewFileForEachSong"), QStringLiteral("0"),
                 &Preferences::setMakeANewFileForEachSong, preferences);
    preferences.setLocationForOutputFiles(file.value(Prefs, QStringLiteral("LocationForOutputFiles"),
                                                     defaultLocationForOutputFiles()));
    readCheckBox(file, QStringLiteral("AlwaysOnTop"), QStringLiteral("0"), &Preferences::setAlwaysOnTop,
                 preferences);
    readCheckBox(file, QStringLiteral("MinimizeToSysTray"), QStringLiteral("1"),
                 &Preferences::setMinimizeToSystemTray, preferences);
    readCheckBox(file, QStringLiteral("WriteTagsToSongFiles"), QStringLiteral("1"),
                 &Preferences::setWriteTagsToSongFiles, preferences);
    readCheckBox(file, QStringLiteral("SkipPartialFirstSong"), QStringLiteral("0"),
                 &Preferences::setSkipPartialFirstSong, preferences);
    readCheckBox(file, QStringLiteral("ReconnectWhenTheStreamDrops"), QStringLiteral("1"),
                 &Preferences::setReconnectWhenTheStreamDrops, preferences);
    // A missing, unreadable or out-of-range value keeps the default.
    preferences.setGiveUpReconnectingAfterMinutes(
        readWholeNumber(file, QStringLiteral("GiveUpReconnectingAfterMinutes"), Preferences::MinGiveUpMinutes,
                        Preferences::MaxGiveUpMinutes, 10));
    preferences.setReconnectAfterSilenceSeconds(
        readWholeNumber(file, QStringLiteral("ReconnectAfterSilenceSeconds"), Preferences::MinSilenceSeconds,
                        Preferences::MaxSilenceSeconds, Preferences::DefaultSilenceSeconds));
    preferences.setShortestSongSeconds(
        readWholeNumber(file, QStringLiteral("ShortestSongSeconds"), Preferences::MinShortestSongSeconds,
                        Preferences::MaxShortestSongSeconds, Preferences::DefaultShortestSongSeconds));
    // 0 is both the lowest allowed value and the default for this bandwidth limit.
    preferences.setHlsMaxBandwidthKbps(readWholeNumber(file, QStringLiteral("HlsMaxBandwidthKbps"), 0, 1000000, 0));
    preferences.setListenVolume(
        readWholeNumber(file, QStringLiteral("ListenVolume"), 0, 100, Preferences::DefaultListenVolume));
}

SettingValues PreferenceValues(const Preferences &preferences)
{
    // The list order is the order the keys are written. ShowTipsAtStartup and MinimumFreeMegabytes
    // are not in this list.
    SettingValues values = {
        {Prefs, QStringLiteral("RememberLastUsedStreamAddress"),
         checkBoxText(preferences.rememberLastUsedStreamAddress())},
        {Prefs, QStringLiteral("MakeANewFileForEachSong"), checkBoxText(preferences.makeANewFileForEachSong())},
        {Prefs, QStringLiteral("LocationForOutputFiles"), preferences.locationForOutputFiles()},
        {Prefs, QStringLiteral("AlwaysOnTop"), checkBoxText(preferences.alwaysOnTop())},
        {Prefs, QStringLiteral("MinimizeToSysTray"), checkBoxText(preferences.minimizeToSystemTray())},
        {Prefs, QStringLiteral("WriteTagsToSongFiles"), checkBoxText(preferences.writeTagsToSongFiles())},
        {Prefs, QStringLiteral("SkipPartialFirstSong"), checkBoxText(preferences.skipPartialFirstSong())},
        {Prefs, QStringLiteral("ReconnectWhenTheStreamDrops"),
         checkBoxText(preferences.reconnectWhenTheStreamDrops())},
        {Prefs, QStringLiteral("GiveUpReconnectingAfterMinutes"),
         QString::number(preferences.giveUpReconnectingAfterMinutes())},
        {Prefs, QStringLiteral("ReconnectAfterSilenceSeconds"),
         QString::number(preferences.reconnectAfterSilenceSeconds())},
        {Prefs, QStringLiteral("ShortestSongSeconds"), QString::number(preferences.shortestSongSeconds())},
        {Prefs, QStringLiteral("ListenVolume"), QString::number(preferences.listenVolume())},
    };
    // Written only where it was set, so that it stays a setting for those who look for it.
    if (preferences.hlsMaxBandwidthKbps() > 0)
        values.push_back({Prefs, QStringLiteral("HlsMaxBandwidthKbps"), QString::number(preferences.hlsMaxBandwidthKbps())});
    return values;
}

void SavePreferences(IniFile &file, const Preferences &preferences)
{
    writeValues(file, PreferenceValues(preferences));
}

void LoadStreamSettings(const IniFile &file, bool rememberLastUsedStreamAddress, RecordingForm &form)
{
    using Limit = RecordingForm::Limit;
    // When the address is not remembered, the form keeps the address it already has.
    if (rememberLastUsedStreamAddress)
        form.setStreamAddress(file.value(Stream, QStringLiteral("LastUsedStreamAddress"), QString()));
    // True selects the limit, False clears it only when it is the selected one, and an unreadable
    // text does nothing. For example, StopAfterXMinutes=False while Megabytes is selected leaves
    // Megabytes.
    auto option = [&](const char *key, const char *missing, Limit limit) {
        const std::optional<bool> on = TruthValue(file.value(Stream, QLatin1String(key), QLatin1String(missing)));
        if (on && *on)
            form.setLimit(limit);
        else if (on && form.limit() == limit)
            form.setLimit(Limit::None);
    };
    // The default "x" is not a positive number, so a missing key leaves the form's number
    // unchanged.
    auto number = [&](const char *key) {
        return positiveNumberText(file.value(Stream, QLatin1String(key), QStringLiteral("x")));
    };
    // A later true option overrides an earlier one: when StopAfterXMB and NeverStop are both True,
    // the form ends at Never.
    option("StopAfterXMinutes", "False", Limit::Minutes);
    if (const auto minutes = number("xMinutes"))
        form.setMinutes(*minutes);
    option("StopAfterXMB", "False", Limit::Megabytes);
    if (const auto megabytes = number("xMB"))
        form.setMegabytes(*megabytes);
    // NeverStop defaults to True, so a file without this key leaves the form set to Never.
    option("NeverStop", "True", Limit::Never);
}

SettingValues StreamSettingValues(const RecordingForm &form, bool rememberLastUsedStreamAddress)
{
    using Limit = RecordingForm::Limit;
    SettingValues values;
    if (rememberLastUsedStreamAddress)
        values.append({Stream, QStringLiteral("LastUsedStreamAddress"), form.streamAddress()});
    // At most one of the three options is written as True, and none when the form's limit is None;
    // the two numbers are saved whatever the limit is.
    values.append({Stream, QStringLiteral("StopAfterXMinutes"), truthText(form.limit() == Limit::Minutes)});
    values.append({Stream, QStringLiteral("xMinutes"), form.minutes()});
    values.append({Stream, QStringLiteral("StopAfterXMB"), truthText(form.limit() == Limit::Megabytes)});
    values.append({Stream, QStringLiteral("xMB"), form.megabytes()});
    values.append({Stream, QStringLiteral("NeverStop"), truthText(form.limit() == Limit::Never)});
    return values;
}

void SaveStreamSettings(IniFile &file, const RecordingForm &form, bool rememberLastUsedStreamAddress)
{
    writeValues(file, StreamSettingValues(form, rememberLastUsedStreamAddress));
}

bool LoadTipsSetting(const IniFile &file)
{
    // Only a text whose leading number is 1 shows the tips: "1abc" shows them, while "True" reads
    // as 0 and does not.
    return LeadingNumber(file.value(Prefs, QStringLiteral("ShowTipsAtStartup"), QStringLiteral("1"))) == 1;
}

void SaveTipsSetting(IniFile &file, bool showAtStartup)
{
    file.setValue(Prefs, QStringLiteral("ShowTipsAtStartup"), checkBoxText(showAtStartup));
}

WebAddresses LoadWebAddresses(const IniFile &file)
{
    // Only the station directory has a default address; the other two stay empty when their keys
    // are missing.
    WebAddresses a;
    a.stationDirectory = file.value(Web, QStringLiteral("StationDirectory"),
                                    QStringLiteral("https://directory.shoutcast.com/"));
    a.productWebPage = file.value(Web, QStringLiteral("ProductWebPage"),
                                  QString()); // none until one is set: no made-up address
    a.stationDirectoryApi = file.value(Web, QStringLiteral("StationDirectoryApi"), QString());
    return a;
}

SettingValues WebAddressValues(const WebAddresses &addresses)
{
    return {
        {Web, QStringLiteral("StationDirectory"), addresses.stationDirectory},
        {Web, QStringLiteral("ProductWebPage"), addresses.productWebPage},
        {Web, QStringLiteral("StationDirectoryApi"), addresses.stationDirectoryApi},
    };
}

void SaveWebAddresses(IniFile &file, const WebAddresses &addresses)
{
    writeValues(file, WebAddressValues(addresses));
}

bool SaveChangedSettings(IniFile &file, const SettingValues &loaded, const SettingValues &commandLine,
                         const SettingValues &current)
{
    // Section and key match regardless of letter case, and the first match in the list is used.
    auto find = [](const SettingValues &values, const SettingValue &like) -> const SettingValue * {
        for (const SettingValue &v : values) {
            if (v.section.compare(like.section, Qt::CaseInsensitive) == 0
                && v.key.compare(like.key, Qt::CaseInsensitive) == 0)
                return &v;
        }
        return nullptr;
    };
    const QStringList limitOptions = {QStringLiteral("StopAfterXMinutes"), QStringLiteral("StopAfterXMB"),
                                      QStringLiteral("NeverStop")};
    auto isLimitOption = [&](const SettingValue &v) {
        // Unlike find, this compares section and key exactly.
        return v.section == Stream && limitOptions.contains(v.key);
    };

    // What the user's value is for each key, and whether it differs from
    // what this process read.
    SettingValues values;
    QList<bool> changed;
    bool limitOptionChanged = false;
    for (const SettingValue &now : current) {
        const SettingValue *atStart = find(loaded, now);
        const SettingValue *fromCommandLine = find(commandLine, now);
        SettingValue user = now;
        // A value still as the command line set it is replaced by the value read at start-up. For
        // example, with xMinutes loaded as 30 and 60 given on the command line and still current,
        // the user's text is 30, which counts as unchanged.
        if (fromCommandLine && fromCommandLine->text == now.text && atStart)
            user.text = atStart->text;
        // A key that was absent at start-up counts as changed.
        const bool differs = !atStart || atStart->text != user.text;
        values.append(user);
        changed.append(differs);
        if (differs && isLimitOption(user))
            limitOptionChanged = true;
    }
    bool wrote = false;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const SettingValue &v = values[i];
        // A key is written when it changed, when it is a limit option and any limit option
        // changed, or when the file lacks it. For example, switching from Minutes to Never changes
        // two options, and StopAfterXMB, still False, is written along with them.
        if (changed[i] || (limitOptionChanged && isLimitOption(v)) || !file.contains(v.section, v.key)) {
            file.setValue(v.section, v.key, v.text);
            wrote = true;
        }
    }
    return wrote;
}

double LoadMinimumFreeMegabytes(const IniFile &file)
{
    const auto n = parseNumber(file.value(Prefs, QStringLiteral("MinimumFreeMegabytes"), QString()));
    // A negative value, or text parseNumber cannot read, gives the default; 0 is accepted.
    if (!n || *n < 0)
        return double(DefaultMinimumFreeMegabytes);
    return *n;
}

} // namespace plovet
