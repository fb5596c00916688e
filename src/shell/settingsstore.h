#pragma once
// Moving groups of values between "Settings.ini" and the program: the
// preferences, the last used stream settings, the tips choice and the two
// web addresses. Values that a hand-edited file holds and the program cannot
// use are passed over; the value keeps what it had.

#include <QList>
#include <QString>
#include <optional>

namespace plovet {

class IniFile;
class Preferences;
class RecordingForm;

QString settingsFilePath(const QString &dataFolder);

// The default folder for per-song files: "Plovet" in the user's music folder.
QString defaultLocationForOutputFiles();

// Reads the preferences in their fixed order into `preferences`; each
// change runs its reaction at once. A file written before a preference
// existed gives that preference its default.
void LoadPreferences(const IniFile &file, Preferences &preferences, const QString &dataFolder);
void SavePreferences(IniFile &file, const Preferences &preferences);

// The stream settings of the address view: the last used address (only
// while remembered), the three limit options and the two numbers. Read into
// the form in the file's order: an option set to true selects it, one set
// to false clears it when it is the one selected (a hand-edited file can
// clear all three). An option with no usable truth value, and a number
// that is not above 0, leave the form as it was.
void LoadStreamSettings(const IniFile &file, bool rememberLastUsedStreamAddress, RecordingForm &form);
void SaveStreamSettings(IniFile &file, const RecordingForm &form, bool rememberLastUsedStreamAddress);

// "&Show at startup" of the tips window.
bool LoadTipsSetting(const IniFile &file);
void SaveTipsSetting(IniFile &file, bool showAtStartup);

// Addresses the program opens; kept in the file so that they can be changed.
struct WebAddresses {
    QString stationDirectory;
    QString productWebPage;
    QString stationDirectoryApi; // the station search's server; empty: found by DNS
};
WebAddresses LoadWebAddresses(const IniFile &file);
void SaveWebAddresses(IniFile &file, const WebAddresses &addresses);

// One key of the file with the text the program would write for it.
struct SettingValue {
    QString section;
    QString key;
    QString text;
    bool operator==(const SettingValue &) const = default;
};
using SettingValues = QList<SettingValue>;

// The keys SaveStreamSettings, SavePreferences and SaveWebAddresses write,
// in their order, with their texts.
SettingValues StreamSettingValues(const RecordingForm &form, bool rememberLastUsedStreamAddress);
SettingValues PreferenceValues(const Preferences &preferences);
SettingValues WebAddressValues(const WebAddresses &addresses);

// Writes into `file` only what this process changed, so that another
// Plovet's changes and the user's defaults survive:
// - `loaded`: the values as read at start-up;
// - `commandLine`: the values right after the command line was applied
//   (the same as `loaded` without one);
// - `current`: the values now.
// A value still as the command line set it counts as unchanged: a limit or
// address given for one run does not become the user's default. A changed
// value is written; a key the file lacks is written with the user's value
// (its loaded one when only the command line changed it). The three limit
// options are one choice: when one of them is written, all three are.
// True when anything was set (and the file needs saving).
bool SaveChangedSettings(IniFile &file, const SettingValues &loaded, const SettingValues &commandLine,
                         const SettingValues &current);

// The "MinimumFreeMegabytes" preference, read only (the user sets it by hand):
// a number of at least 0, DefaultMinimumFreeMegabytes when missing or unusable.
double LoadMinimumFreeMegabytes(const IniFile &file);

// Value conversions of the file's texts.
// A check box: "1" checked, "0" unchecked, anything else unusable.
std::optional<bool> CheckBoxValue(const QString &text);
// A truth value: "True"/"False" in any letter case, or a number (0 is false).
std::optional<bool> TruthValue(const QString &text);
// The leading number of a text, 0 when it starts with none ("1abc" is 1).
double LeadingNumber(const QString &text);

} // namespace plovet
