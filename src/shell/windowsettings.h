#pragma once
// Settings.ini at the window's start and end: read into the preferences, the
// form and the web addresses at load; at exit only what the user changed is
// written (the command line's own values for this run are not).

#include "settingsstore.h"

#include <QString>

namespace plovet {

class Preferences;
class RecordingForm;

class WindowSettings {
public:
    WindowSettings(const QString &dataFolder, Preferences &preferences, RecordingForm &form);

    // Reads the file; sets the free-space minimum of this process.
    void load();
    // The command line has been applied: its values are not the user's.
    void noteCommandLine() { m_commandLine = values(); }
    // Writes what changed since load(), when anything did.
    void saveChanges();

    const WebAddresses &webAddresses() const { return m_webAddresses; }

private:
    SettingValues values() const;

    QString m_dataFolder;
    Preferences &m_preferences;
    RecordingForm &m_form;
    WebAddresses m_webAddresses;
    SettingValues m_loaded;
    SettingValues m_commandLine;
};

} // namespace plovet
