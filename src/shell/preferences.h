#pragma once
// The preferences while the program runs. The preferences dialog shows and
// edits them; the main window and the recorder react to their changes. A
// change signal runs only when a value really changes, as a click would.

#include <QObject>
#include <QString>

namespace plovet {

class Preferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool rememberLastUsedStreamAddress() const { return m_remember; }
    bool makeANewFileForEachSong() const { return m_perSong; }
    QString locationForOutputFiles() const { return m_location; }
    bool alwaysOnTop() const { return m_onTop; }
    bool minimizeToSystemTray() const { return m_toTray; }
    bool writeTagsToSongFiles() const { return m_writeTags; }
    bool skipPartialFirstSong() const { return m_skipFirst; }

    void setRememberLastUsedStreamAddress(bool on);
    void setMakeANewFileForEachSong(bool on);
    void setLocationForOutputFiles(const QString &folder);
    void setAlwaysOnTop(bool on);
    void setMinimizeToSystemTray(bool on);
    void setWriteTagsToSongFiles(bool on);
    void setSkipPartialFirstSong(bool on);

signals:
    void rememberLastUsedStreamAddressChanged(bool on);
    void makeANewFileForEachSongChanged(bool on);
    void locationForOutputFilesChanged(const QString &folder);
    void alwaysOnTopChanged(bool on);
    void minimizeToSystemTrayChanged(bool on);
    void writeTagsToSongFilesChanged(bool on);
    void skipPartialFirstSongChanged(bool on);

private:
    // The values before the settings are loaded: all off, no folder.
    bool m_remember = false;
    bool m_perSong = false;
    QString m_location;
    bool m_onTop = false;
    bool m_toTray = false;
    bool m_writeTags = false;
    bool m_skipFirst = false;
};

} // namespace plovet
