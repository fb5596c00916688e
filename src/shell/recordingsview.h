#pragma once
// The recordings view ("Recordings"): every recording of this run and the
// recent ones, a row each, with the buttons that act on the selected row:
// Stop and Record again ask the desk; Open folder and Listen! are the
// window's (the signals). A double click on a recording that is going
// shows it in the recording view. Each recording that is going has a
// play/pause button of its own: it shows that recording and listens to it
// (one at a time, as the recording view's own button does); the volume
// slider is the same setting as the recording view's.

#include <QFrame>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QTreeView;

namespace plovet {

class Listener;
class RecordingDesk;
class RecordingsModel;
class WindowRecording;

class RecordingsView : public QFrame {
    Q_OBJECT
public:
    RecordingsView(RecordingDesk &desk, Listener &listener, QWidget *parent);

    QTreeView *list() const { return m_list; }
    // The selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *openFolderButton() const { return m_openFolder; }
    QPushButton *listenButton() const { return m_listen; }
    QPushButton *recordAgainButton() const { return m_recordAgain; }
    // The play/pause button of a row that is going; null for an ended one.
    QToolButton *playButton(int row) const;
    QSlider *volumeSlider() const { return m_volume; }
    void setVolumePercent(int percent);

signals:
    // The folder or the file of the selected recording.
    void openFolderClicked(const QString &folder);
    void openFileClicked(const QString &file);
    // A recording was chosen to be shown in the recording view.
    void shown();
    void volumePercentChanged(int percent);

private:
    void updateButtons();
    void placePlayButtons();
    void showPlayStates();
    void togglePlay(WindowRecording &recording);
    void showListenProblem(const QString &reason);

    RecordingDesk &m_desk;
    RecordingsModel &m_model;
    Listener &m_listener;
    QTreeView *m_list = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_openFolder = nullptr;
    QPushButton *m_listen = nullptr;
    QPushButton *m_recordAgain = nullptr;
    QSlider *m_volume = nullptr;
    QLabel *m_listenProblem = nullptr;
};

} // namespace plovet
