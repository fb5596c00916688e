#pragma once
// The recordings view ("Recordings"): every recording of this run and the
// recent ones, a row each, with the buttons that act on the selected row:
// Stop and Record again ask the desk; Open folder and Listen! are the
// window's (the signals). A double click on a recording that is going
// shows it in the recording view. Each recording that is going has a
// play/pause button of its own: it shows that recording and listens to it
// (one at a time, as the recording view's own button does); the volume
// slider is the same setting as the recording view's. Its contents are
// made when the view is first shown or asked for (LazyPage): a list view
// costs more than a megabyte of the idle window's memory, and most runs
// never open it.

#include "lazypage.h"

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

class RecordingsView : public LazyPage {
    Q_OBJECT
public:
    RecordingsView(RecordingDesk &desk, Listener &listener, QWidget *parent);

    // The parts below are made when first asked for.
    QTreeView *list();
    // The selected row, -1 for none (and before the list is made).
    int selectedRow() const;
    void selectRow(int row);
    QPushButton *stopButton();
    QPushButton *openFolderButton();
    QPushButton *listenButton();
    QPushButton *recordAgainButton();
    // The play/pause button of a row that is going; null for an ended one.
    QToolButton *playButton(int row);
    QSlider *volumeSlider();
    // Kept until the slider is made.
    void setVolumePercent(int percent);

signals:
    // The folder or the file of the selected recording.
    void openFolderClicked(const QString &folder);
    void openFileClicked(const QString &file);
    // A recording was chosen to be shown in the recording view.
    void shown();
    void volumePercentChanged(int percent);

protected:
    void buildContents() override;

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
    int m_volumePercent = 100;
};

} // namespace plovet
