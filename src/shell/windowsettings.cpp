/*
 * Loads the settings file into the preferences, the form and the web addresses, and keeps the
 * resulting values as two snapshots. On save, SaveChangedSettings is given both snapshots and the
 * current values, and the file is written only when it returns true.
 */
#include "windowsettings.h"

#include "diskspace.h"
#include "inifile.h"
#include "preferences.h"
#include "recordingform.h"

namespace plovet {

WindowSettings::WindowSettings(const QString &dataFolder, Preferences &preferences, RecordingForm &form)
    : m_dataFolder(dataFolder), m_preferences(preferences), m_form(form)
{
}

void WindowSettings::load()
{
    const IniFile settings(settingsFilePath(m_dataFolder));
    LoadPreferences(settings, m_preferences, m_dataFolder);
    LoadStreamSettings(settings, m_preferences.rememberLastUsedStreamAddress(), m_form);
    m_webAddresses = LoadWebAddresses(settings);
    // The file gives megabytes, and 1024 * 1024 turns them into bytes: 50 becomes 52428800.
    SetMinimumFreeBytes(qint64(LoadMinimumFreeMegabytes(settings) * 1024 * 1024));
    m_form.dropLimitWithoutNumber();
    // The snapshot is taken after dropLimitWithoutNumber, so it holds the form as shown. Both
    // snapshots are equal until noteCommandLine replaces the second.
    m_loaded = values();
    m_commandLine = m_loaded;
}

void WindowSettings::saveChanges()
{
    IniFile settings(settingsFilePath(m_dataFolder));
    if (SaveChangedSettings(settings, m_loaded, m_commandLine, values()))
        settings.save();
}

SettingValues WindowSettings::values() const
{
    return StreamSettingValues(m_form, m_preferences.rememberLastUsedStreamAddress())
           + PreferenceValues(m_preferences) + WebAddressValues(m_webAddresses);
}

} // namespace plovet
