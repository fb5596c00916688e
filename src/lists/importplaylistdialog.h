#pragma once
// "Plovet - Import Playlist": opens a .pls or .m3u playlist, lists its
// stream addresses and hands the chosen one to the main window. The main
// window opens it modally (exec()) from "&Import PlayList".

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace plovet {

class Dialogs;
class RecordingControl;

class ImportPlaylistDialog : public QDialog {
    Q_OBJECT
public:
    // The main window and the dialogs must outlive the dialog.
    ImportPlaylistDialog(RecordingControl &control, Dialogs &dialogs, QWidget *parent = nullptr);

    QStringList entries() const;
    QString playlistPath() const;
    // The selected entry (from 0), or -1.
    int selectedEntry() const;
    void selectEntry(int position);

public slots:
    // "&Open": asks for a file and reads it.
    void openPlaylist();
    // Reads the playlist at `path` in place of the current entries.
    void readPlaylist(const QString &path);
    // "&Get Stream": hands the selected address to the main window.
    void getStream();

private:
    RecordingControl &m_control;
    Dialogs &m_dialogs;
    QLineEdit *m_path;
    QListWidget *m_entries;
    QPushButton *m_getStream;
};

} // namespace plovet
