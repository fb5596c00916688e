#pragma once
// The preferences while the program runs. The preferences dialog shows and
// edits them; the main window and the recorder react to their changes. A
// change signal runs only when a value really changes, as a click would.

#include <QObject>
#include <QString>

namespace plovet {

struct RecorderSettings;

class Preferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // What a recording started now takes of them; `cutAdjustSeconds` is
    // its favourite's.
    RecorderSettings recorderSettings(double cutAdjustSeconds) const;

    bool rememberLastUsedStreamAddress() const { return m_remember; }
    bool makeANewFileForEachSong() const { return m_perSong; }
    QString locationForOutputFiles() const { return m_location; }
    bool alwaysOnTop() const { return m_onTop; }
    bool minimizeToSystemTray() const { return m_toTray; }
    bool writeTagsToSongFiles() const { return m_writeTags; }
    bool skipPartialFirstSong() const { return m_skipFirst; }
    bool reconnectWhenTheStreamDrops() const { return m_reconnect; }
    int giveUpReconnectingAfterMinutes() const { return m_giveUpMinutes; }
    int reconnectAfterSilenceSeconds() const { return m_silenceSeconds; }
    int shortestSongSeconds() const { return m_shortestSongSeconds; }
    // The highest HLS variant bandwidth recorded, kbit/s; 0: the highest
    // there is. Set in Settings.ini only.
    int hlsMaxBandwidthKbps() const { return m_hlsMaxBandwidthKbps; }
    // The volume of the stream played, 0 to 100 as the slider shows it.
    int listenVolume() const { return m_listenVolume; }
    void setListenVolume(int percent);
    static constexpr int DefaultListenVolume = 80;
    void setHlsMaxBandwidthKbps(int kbps) { m_hlsMaxBandwidthKbps = std::max(0, kbps); }

    void setRememberLastUsedStreamAddress(bool on);
    void setMakeANewFileForEachSong(bool on);
    void setLocationForOutputFiles(const QString &folder);
    void setAlwaysOnTop(bool on);
    void setMinimizeToSystemTray(bool on);
    void setWriteTagsToSongFiles(bool on);
    void setSkipPartialFirstSong(bool on);
    void setReconnectWhenTheStreamDrops(bool on);
    void setGiveUpReconnectingAfterMinutes(int minutes);
    void setReconnectAfterSilenceSeconds(int seconds);
    void setShortestSongSeconds(int seconds);

    // The range of the give-up time, in minutes.
    static constexpr int MinGiveUpMinutes = 1;
    static constexpr int MaxGiveUpMinutes = 24 * 60;
    // The range of the silence after which a connection counts as dropped.
    static constexpr int MinSilenceSeconds = 2;
    static constexpr int MaxSilenceSeconds = 3600;
    static constexpr int DefaultSilenceSeconds = 20;
    // Per song: a song shorter than this gets no file of its own (a title
    // storm makes no files); its audio stays in the current file.
    static constexpr int MinShortestSongSeconds = 0;
    static constexpr int MaxShortestSongSeconds = 600;
    static constexpr int DefaultShortestSongSeconds = 2;

signals:
    void rememberLastUsedStreamAddressChanged(bool on);
    void makeANewFileForEachSongChanged(bool on);
    void locationForOutputFilesChanged(const QString &folder);
    void alwaysOnTopChanged(bool on);
    void minimizeToSystemTrayChanged(bool on);
    void writeTagsToSongFilesChanged(bool on);
    void skipPartialFirstSongChanged(bool on);
    void reconnectWhenTheStreamDropsChanged(bool on);
    void giveUpReconnectingAfterMinutesChanged(int minutes);
    void reconnectAfterSilenceSecondsChanged(int seconds);
    void shortestSongSecondsChanged(int seconds);
    void listenVolumeChanged(int percent);

private:
    // The values before the settings are loaded (and kept where a stored
    // value cannot be used): all off but reconnecting, no folder.
    bool m_remember = false;
    bool m_perSong = false;
    QString m_location;
    bool m_onTop = false;
    bool m_toTray = false;
    bool m_writeTags = false;
    bool m_skipFirst = false;
    bool m_reconnect = true;
    int m_giveUpMinutes = 10;
    int m_silenceSeconds = DefaultSilenceSeconds;
    int m_shortestSongSeconds = DefaultShortestSongSeconds;
    int m_hlsMaxBandwidthKbps = 0;
    int m_listenVolume = DefaultListenVolume;
};

} // namespace plovet
