#include "settingsstore.h"

#include "inifile.h"
#include "number.h"
#include "preferences.h"
#include "programfolder.h"
#include "songfilenamer.h"

#include <QRegularExpression>

namespace plovet {

namespace {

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
    if (const auto value = CheckBoxValue(file.value(Prefs, key, defaultValue)))
        (preferences.*set)(*value);
}

std::optional<QString> positiveNumberText(const QString &text)
{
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
    const auto n = parseNumber(text);
    if (n && *n == 1)
        return true;
    if (n && *n == 0)
        return false;
    return std::nullopt;
}

std::optional<bool> TruthValue(const QString &text)
{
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
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    return match.captured(0).trimmed().toDouble();
}

void LoadPreferences(const IniFile &file, Preferences &preferences, const QString & /*dataFolder*/)
{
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
}

void SavePreferences(IniFile &file, const Preferences &preferences)
{
    file.setValue(Prefs, QStringLiteral("RememberLastUsedStreamAddress"),
                  checkBoxText(preferences.rememberLastUsedStreamAddress()));
    file.setValue(Prefs, QStringLiteral("MakeANewFileForEachSong"),
                  checkBoxText(preferences.makeANewFileForEachSong()));
    file.setValue(Prefs, QStringLiteral("LocationForOutputFiles"), preferences.locationForOutputFiles());
    file.setValue(Prefs, QStringLiteral("AlwaysOnTop"), checkBoxText(preferences.alwaysOnTop()));
    file.setValue(Prefs, QStringLiteral("MinimizeToSysTray"),
                  checkBoxText(preferences.minimizeToSystemTray()));
    file.setValue(Prefs, QStringLiteral("WriteTagsToSongFiles"), checkBoxText(preferences.writeTagsToSongFiles()));
    file.setValue(Prefs, QStringLiteral("SkipPartialFirstSong"), checkBoxText(preferences.skipPartialFirstSong()));
}

StoredStreamSettings LoadStreamSettings(const IniFile &file, bool rememberLastUsedStreamAddress)
{
    StoredStreamSettings s;
    if (rememberLastUsedStreamAddress)
        s.lastUsedStreamAddress = file.value(Stream, QStringLiteral("LastUsedStreamAddress"), QString());
    s.stopAfterXMinutes = TruthValue(file.value(Stream, QStringLiteral("StopAfterXMinutes"),
                                                QStringLiteral("False")));
    s.xMinutes = positiveNumberText(file.value(Stream, QStringLiteral("xMinutes"), QStringLiteral("x")));
    s.stopAfterXMB = TruthValue(file.value(Stream, QStringLiteral("StopAfterXMB"), QStringLiteral("False")));
    s.xMB = positiveNumberText(file.value(Stream, QStringLiteral("xMB"), QStringLiteral("x")));
    s.neverStop = TruthValue(file.value(Stream, QStringLiteral("NeverStop"), QStringLiteral("True")));
    return s;
}

void SaveStreamSettings(IniFile &file, const StreamSettings &settings, bool rememberLastUsedStreamAddress)
{
    if (rememberLastUsedStreamAddress)
        file.setValue(Stream, QStringLiteral("LastUsedStreamAddress"), settings.streamAddress);
    file.setValue(Stream, QStringLiteral("StopAfterXMinutes"), truthText(settings.stopAfterXMinutes));
    file.setValue(Stream, QStringLiteral("xMinutes"), settings.xMinutes);
    file.setValue(Stream, QStringLiteral("StopAfterXMB"), truthText(settings.stopAfterXMB));
    file.setValue(Stream, QStringLiteral("xMB"), settings.xMB);
    file.setValue(Stream, QStringLiteral("NeverStop"), truthText(settings.neverStop));
}

bool LoadTipsSetting(const IniFile &file)
{
    return LeadingNumber(file.value(Prefs, QStringLiteral("ShowTipsAtStartup"), QStringLiteral("1"))) == 1;
}

void SaveTipsSetting(IniFile &file, bool showAtStartup)
{
    file.setValue(Prefs, QStringLiteral("ShowTipsAtStartup"), checkBoxText(showAtStartup));
}

WebAddresses LoadWebAddresses(const IniFile &file)
{
    WebAddresses a;
    a.stationDirectory = file.value(Web, QStringLiteral("StationDirectory"),
                                    QStringLiteral("https://directory.shoutcast.com/"));
    a.productWebPage = file.value(Web, QStringLiteral("ProductWebPage"),
                                  QStringLiteral("https://plovet.example.org/"));
    a.stationDirectoryApi = file.value(Web, QStringLiteral("StationDirectoryApi"), QString());
    return a;
}

void SaveWebAddresses(IniFile &file, const WebAddresses &addresses)
{
    file.setValue(Web, QStringLiteral("StationDirectory"), addresses.stationDirectory);
    file.setValue(Web, QStringLiteral("ProductWebPage"), addresses.productWebPage);
    file.setValue(Web, QStringLiteral("StationDirectoryApi"), addresses.stationDirectoryApi);
}

} // namespace plovet
