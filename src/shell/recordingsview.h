#pragma once
// The recordings view ("Recordings"): every recording of this run and the
// recent ones, a row each, with the buttons that act on the selected row:
// Stop and Record again ask the desk; Open folder and Listen! are the
// window's (the signals). A double click on a recording that is going
// shows it in the recording view.

#include <QFrame>

class QPushButton;
class QTreeView;

namespace plovet {

class RecordingDesk;
class RecordingsModel;

class RecordingsView : public QFrame {
    Q_OBJECT
public:
    RecordingsView(RecordingDesk &desk, QWidget *parent);

    QTreeView *list() const { return m_list; }
    // The selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *openFolderButton() const { return m_openFolder; }
    QPushButton *listenButton() const { return m_listen; }
    QPushButton *recordAgainButton() const { return m_recordAgain; }

signals:
    // The folder or the file of the selected recording.
    void openFolderClicked(const QString &folder);
    void openFileClicked(const QString &file);
    // A recording was chosen to be shown in the recording view.
    void shown();

private:
    void updateButtons();

    RecordingDesk &m_desk;
    RecordingsModel &m_model;
    QTreeView *m_list = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_openFolder = nullptr;
    QPushButton *m_listen = nullptr;
    QPushButton *m_recordAgain = nullptr;
};

} // namespace plovet
