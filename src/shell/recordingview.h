#pragma once
// The recording view ("GetStream2"): what one recording tells of its station,
// its song and its file, its figures, and the buttons to open the station's
// page, listen to the file and end the recording. It only shows; the window
// says what to show and acts on the buttons (the signals).

#include "statistics.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace plovet {

class LinkLabel;
class ListenControls;
class Recorder;
class RecordingForm;
class WindowRecording;
struct SongTitles;
struct StationInfo;

class RecordingView : public QFrame {
    Q_OBJECT
public:
    // `recorder`: what the listening controls play.
    RecordingView(Recorder &recorder, QWidget *parent);

    // Shows this recording from now on: its station, song, file and, in
    // the listening controls, its sound. `form` (the first recording's)
    // names its station and file.
    void follow(WindowRecording &recording, const RecordingForm *form);
    // A new recording: nothing known yet ("[Unknown]", no figures).
    void reset();
    void showStationName(const QString &name);
    void showStation(const StationInfo &station);
    void showTitles(const SongTitles &titles);
    void showFile(const QString &path);
    // The statistics tick: audio bytes, and the bit rate when known.
    void showFigures(double audioBytes, qint32 bitRate);
    // The home page as a web page to open; empty unless it is one (the
    // server names it: never a local file or a program).
    QString webHomePage() const;
    QPushButton *stopButton() const { return m_btStop; }
    // Play/pause and volume; their listener plays a station too.
    ListenControls *listenControls() const { return m_listenControls; }

signals:
    void stationClicked();
    void listenClicked();
    void stopClicked();

private:
    LinkLabel *m_lbStream = nullptr;
    QLabel *m_lbSong = nullptr;
    QLabel *m_lbGenre = nullptr;
    QLabel *m_lbBitrate = nullptr;
    QLabel *m_qualityIndicator = nullptr;
    QLabel *m_label7 = nullptr;
    QLabel *m_lbLocation = nullptr;
    QLabel *m_lbStore = nullptr;
    QPushButton *m_listenNow = nullptr;
    ListenControls *m_listenControls = nullptr;
    QPushButton *m_btStop = nullptr;
    Quality m_shownQuality = Quality::Unknown; // the indicator's picture
    qint64 m_secondsReceived = 0;              // the playing time shown
    QString m_homePage;
    QList<QMetaObject::Connection> m_followed; // of the recording shown
};

} // namespace plovet
