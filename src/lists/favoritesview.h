#pragma once
// The content of the "Favorites" tab: the list of favourite stations with
// the buttons to move, remove and take an entry back into the address field,
// and the "Add to Favorites" command of the main window's Edit menu.

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeView;

namespace plovet {

class Dialogs;
class FavoritesModel;
class RecordingControl;

class FavoritesView : public QWidget {
    Q_OBJECT
public:
    // The model, the main window and the dialogs must outlive the view.
    FavoritesView(FavoritesModel &model, RecordingControl &control, Dialogs &dialogs,
                  QWidget *parent = nullptr);

    QTreeView *list() const { return m_list; }
    // The selected row (from 0), or -1 when none is selected.
    int selectedRow() const;
    void selectRow(int position);

public slots:
    // Edit > "&Add to Favorites" (Ctrl+D): asks for a name and appends the
    // address field's text under it.
    void addToFavorites();
    // Adds a station found elsewhere (the station search): asks for a name,
    // proposing `proposedName`, under the same rules.
    void addStation(const QString &address, const QString &proposedName);
    void moveUp();     // UpButton
    void moveDown();   // DownButton
    void removeItem(); // DeleteButton
    // Asks for the selected station's cut adjust (CutAdjustButton).
    void editCutAdjust();
    // GetStreamButton: puts the selected address into the address field and
    // shows the address view; refused while a recording runs.
    void getStream();
    // PlayFavoriteButton: plays the selected station without recording it,
    // or stops the one playing.
    void play();
    // What plays now (empty: nothing) and the line to show below the list.
    void showPlayback(const QString &playingAddress, const QString &line);

signals:
    void playRequested(const QString &address, const QString &name, const QString &codec);
    void stopPlayingRequested();

private:
    void askNameAndAdd(const QString &address, const QString &proposedName);
    void updatePlayButton();
    bool selectedPlays() const;

    FavoritesModel &m_model;
    RecordingControl &m_control;
    Dialogs &m_dialogs;
    QLabel *m_label;
    QTreeView *m_list;
    QToolButton *m_play = nullptr;
    QLabel *m_playing = nullptr;
    QString m_playingAddress;
};

} // namespace plovet
