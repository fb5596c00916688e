#pragma once
// The agent's logon autostart: a per-user XDG autostart entry
// ($XDG_CONFIG_HOME/autostart, usually ~/.config/autostart) named
// "Plovet - Scheduler" that starts the agent by its full path. Every program
// folder has an entry (and a lock) of its own, so that two copies of Plovet
// of one user each run their own tasks.

#include <QString>

namespace plovet {

inline constexpr char AgentTitle[] = "Plovet - Scheduler";

class Autostart {
public:
    explicit Autostart(const QString &programPath);

    // Where the entry lives; follows XDG_CONFIG_HOME at the time of the call.
    QString entryPath() const;
    // The single entry earlier versions wrote for every folder; it counts as
    // this folder's while it starts this program.
    QString sharedEntryPath() const;
    bool isSet() const;
    // Writes or replaces the entry; false when it could not be written.
    bool set();
    // Deletes the entry; false when there was none or it stayed.
    bool remove();

private:
    bool sharedEntryIsOurs() const;

    QString m_programPath;
};

// The name the agent of the program folder holding `programPath` goes by
// for its lock and its autostart entry: "plovet-scheduler-" and eight hex
// digits of the folder's SHA-1.
QString agentInstanceName(const QString &programPath);

// One argument of a desktop entry's Exec key, quoted where it holds a
// reserved character and escaped for the key's string value.
QString desktopExecArgument(const QString &argument);

// The whole desktop entry that starts `programPath`.
QByteArray autostartEntryText(const QString &programPath);

} // namespace plovet
