#pragma once
// The "Find Stations" tab: searches the community station directory as the
// user types (a short pause first; a search under way is cancelled by the
// next key), lists the stations found and hands a chosen station's stream
// address on: to record it, to add it to the favourites or the scheduled
// tasks, or to open its home page. The station's click is counted when its
// recording starts (recordingStarted()), not when its address is taken.
// Errors show as a line in the tab with "Try again"; nothing here opens a
// message box.

#include "station.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTimer;
class QTreeView;

namespace plovet {

class FaviconCache;
class StationDirectory;
class StationResultsModel;

class StationSearchView : public QWidget {
    Q_OBJECT
public:
    // How long typing must pause before the search starts.
    static constexpr int TypingPauseMs = 300;

    // The codecs offered: those the recorder writes. The directory stores
    // Ogg Vorbis and Opus alike as "OGG"; FLAC is not offered.
    static QStringList recordableCodecs();

    // Logos are cached in `faviconFolder` (default: the per-user cache), the
    // directory's codec and country lists in the folder that holds it.
    explicit StationSearchView(QWidget *parent = nullptr, const QString &faviconFolder = QString());

    StationDirectory &directory() { return *m_directory; }
    StationResultsModel &results() { return *m_model; }
    QTreeView *resultsList() const;

    // The query the controls describe (first page).
    StationQuery query() const;
    // The station of the selected row.
    std::optional<Station> selectedStation() const;
    void selectRow(int viewRow);
    bool isBusy() const;
    QString errorText() const; // empty while there is no error

public slots:
    // Searches at once with what the controls say.
    void searchNow();
    void retry();       // "Try again": the last request again
    void moreResults(); // the next page, added below
    void recordSelected();
    // Play: plays the selected station (or stops the one playing).
    void playSelected();
    // What plays now (empty: nothing) and the line to show beside Play.
    void showPlayback(const QString &playingAddress, const QString &line);
    void addSelectedToFavorites();
    void addSelectedToScheduler();
    void openSelectedHomepage();
    // A recording of `address` started: the station recorded from here last
    // is counted, when it is that address.
    void recordingStarted(const QString &address);

signals:
    // The station to record now (Record, Enter or a double click): its
    // address, and its name and codec for the name of the file.
    void recordRequested(const QString &address, const QString &name, const QString &codec);
    void playRequested(const QString &address, const QString &name, const QString &codec);
    void stopPlayingRequested();
    void addToFavoritesRequested(const QString &address, const QString &name);
    void addToSchedulerRequested(const QString &address);
    void openHomepageRequested(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ensureControls() const;
    void buildControls();
    void typed();
    void startSearch(const StationQuery &query);
    void showResults(const StationQuery &query, const QList<Station> &stations, int entries);
    void showError(const QString &reason);
    void setBusy(bool busy);
    void updateButtons();
    void fetchVisibleIcons();
    void showCodecs(const QList<DirectoryCount> &codecs);
    void showCountries(const QList<DirectoryCount> &countries);
    // The one place where a station's address leaves the tab.
    static QString addressToHandOver(const Station &station);

    StationDirectory *m_directory;
    FaviconCache *m_favicons;
    StationResultsModel *m_model;
    QSortFilterProxyModel *m_sorted;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_tag = nullptr;
    QComboBox *m_country = nullptr;
    QComboBox *m_codec = nullptr;
    QComboBox *m_bitrate = nullptr;
    QComboBox *m_order = nullptr;
    QTreeView *m_list = nullptr;
    QPushButton *m_record = nullptr;
    QPushButton *m_play = nullptr;
    QLabel *m_playing = nullptr;
    QString m_playingAddress;
    QPushButton *m_addToFavorites = nullptr;
    QPushButton *m_addToScheduler = nullptr;
    QPushButton *m_openHomepage = nullptr;
    QPushButton *m_more = nullptr;
    QProgressBar *m_busy = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_errorRow = nullptr;
    QLabel *m_errorLabel = nullptr;
    QTimer *m_typingPause;

    bool m_searchedOnce = false;
    StationQuery m_lastQuery; // the request last sent (for "Try again")
    StationQuery m_shownQuery; // the query whose results are listed
    bool m_morePossible = false;
    // The station whose address went to the recorder last: its click waits
    // for the recording to start.
    std::optional<Station> m_waitingForRecording;
};

} // namespace plovet
