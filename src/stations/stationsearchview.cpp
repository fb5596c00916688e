/*
 * Implements the "Find Stations" tab, which builds its filter controls on first use and turns them
 * into a StationQuery for StationDirectory. Answers go into a StationResultsModel, shown through a
 * sorting proxy. Typing restarts a pause timer, while box changes and Enter search at once.
 * searchFinished reaches showResults, which replaces the rows or appends a further page by offset,
 * and searchFailed shows an error row with Try again. m_lastQuery serves retry, m_shownQuery
 * serves paging, m_playingAddress switches Play and Stop, and m_waitingForRecording reports a
 * click once a recording starts. The selected station's address leaves only through signals, and
 * logos for rows in view come from FaviconCache.
 */
#include "stationsearchview.h"

#include "countrynames.h"
#include "faviconcache.h"
#include "logoimage.h"
#include "stationdirectory.h"
#include "stationjson.h"
#include "stationresultsmodel.h"
#include "elidedlabel.h"
#include "themecolors.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace plovet {

namespace {

// The logos beside the stations' names, in pixels.
constexpr int LogoSide = 16;

// A country's name as Qt knows it for its ISO code; empty when unknown.
QString territoryName(const QString &code)
{
    return LocalizedCountryName(code);
}

// Fills the country box, keeping its choice: every country Qt knows, or
// those the directory has stations for, with their numbers.
void fillCountries(QComboBox *box, const QList<DirectoryCount> &counts)
{
    // The choice is kept by country code, the item data, not by the text, which changes with
    // counts and language.
    const QString chosen = box->currentData().toString();
    struct Entry {
        QString name;
        QString code;
        // A count of -1 marks the item to be shown as the bare name without a number.
        qint64 stations = -1; // unknown
    };
    QList<Entry> countries;
    // With no directory counts (the first fill), every Qt territory with a two-character code
    // beginning with a letter is listed.
    if (counts.isEmpty()) {
        for (int t = 1; t <= int(QLocale::LastTerritory); ++t) {
            const auto territory = QLocale::Territory(t);
            const QString code = QLocale::territoryToCode(territory);
            if (code.size() == 2 && code.at(0).isLetter()) {
                const QString name = territoryName(code);
                // Falls back to Qt's own territory name when no localized name is known.
                countries.append({name.isEmpty() ? QLocale::territoryToString(territory) : name, code});
            }
        }
    } else {
        for (const DirectoryCount &c : counts) {
            // Countries the directory reports with no stations are left out.
            if (c.stations <= 0)
                continue;
            const QString known = territoryName(c.code);
            // The localized name wins over the directory's English one.
            countries.append({known.isEmpty() ? c.name : known, c.code, c.stations});
        }
    }
    // Sorted by the user's locale, so accented names fall where a reader expects them.
    std::sort(countries.begin(), countries.end(),
              [](const Entry &a, const Entry &b) { return a.name.localeAwareCompare(b.name) < 0; });

    // currentIndexChanged starts a search; while the blocker lives, clear, addItem and
    // setCurrentIndex emit nothing.
    const QSignalBlocker quiet(box); // the choice stays; no new search
    box->clear();
    // Empty data means no country filter in query().
    box->addItem(QObject::tr("Any country"), QString());
    const QLocale locale;
    for (const Entry &c : std::as_const(countries)) {
        // With counts, an item reads like "Austria (1,234)", grouped by the current locale.
        box->addItem(c.stations < 0 ? c.name : QStringLiteral("%1 (%2)").arg(c.name, locale.toString(c.stations)),
                     c.code);
    }
    int index = box->findData(chosen);
    // A chosen country missing from the new list is appended, so the current filter stays visible
    // and selected.
    if (index < 0 && !chosen.isEmpty()) {
        const QString known = territoryName(chosen);
        box->addItem(known.isEmpty() ? chosen : known, chosen);
        index = box->count() - 1;
    }
    // Nothing chosen falls back to index 0, "Any country".
    box->setCurrentIndex(qMax(0, index));
}

QString codecText(const QString &codec)
{
    // Only the label changes; the item data stays "OGG" for the query.
    return codec == QLatin1String("OGG") ? QStringLiteral("OGG (Vorbis, Opus)") : codec;
}

} // namespace

// Empty faviconFolder selects FaviconCache's default folder; every helper object is parented to
// the view.
StationSearchView::StationSearchView(QWidget *parent, const QString &faviconFolder)
    : QWidget(parent),
      m_directory(new StationDirectory(this)),
      m_favicons(new FaviconCache(faviconFolder.isEmpty() ? FaviconCache::defaultFolder() : faviconFolder,
                                  this)),
      m_model(new StationResultsModel(this)),
      m_sorted(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("FindStationsTab"));

    m_typingPause = new QTimer(this);
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(TypingPauseMs);
    connect(m_typingPause, &QTimer::timeout, this, &StationSearchView::searchNow);
    // The counts cache lives in the parent folder of the favicon folder.
    m_directory->setCountsCacheFolder(QFileInfo(m_favicons->folder()).path());
    connect(m_directory, &StationDirectory::searchFinished, this, &StationSearchView::showResults);
    connect(m_directory, &StationDirectory::searchFailed, this,
            [this](const StationQuery &, const QString &reason) { showError(reason); });
    connect(m_directory, &StationDirectory::codecsReady, this, &StationSearchView::showCodecs);
    connect(m_directory, &StationDirectory::countriesReady, this, &StationSearchView::showCountries);
    connect(m_favicons, &FaviconCache::iconReady, this, [this](const QString &address, const QByteArray &data) {
        // Logos are decoded to LogoSide pixels; data that does not decode leaves the row without a
        // logo.
        const QImage picture = DecodeLogo(data, LogoSide);
        if (!picture.isNull())
            m_model->setIcon(address, QIcon(QPixmap::fromImage(picture)));
    });
}

QStringList StationSearchView::recordableCodecs()
{
    // These codes are both the codec box's choices and the item data that showCodecs later
    // annotates with counts.
    return {QStringLiteral("MP3"), QStringLiteral("AAC"), QStringLiteral("AAC+"), QStringLiteral("OGG")};
}

// The controls are built when the view is first shown or used: most starts
// never open the tab, and a list of every country is not free.
void StationSearchView::ensureControls() const
{
    // m_name is the marker that the controls exist; const_cast lets const accessors such as
    // query() build them.
    if (!m_name)
        const_cast<StationSearchView *>(this)->buildControls();
}

void StationSearchView::buildControls()
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtSearchName"));
    m_name->setPlaceholderText(tr("Station name"));
    m_name->setAccessibleName(tr("Station name"));
    m_name->setClearButtonEnabled(true);
    m_tag = new QLineEdit(this);
    m_tag->setObjectName(QStringLiteral("txtSearchTag"));
    m_tag->setPlaceholderText(tr("Genre or tag"));
    m_tag->setAccessibleName(tr("Genre or tag"));
    m_tag->setClearButtonEnabled(true);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("cboSearchCountry"));
    // First filled with every Qt territory; showCountries refills it once the directory answers.
    fillCountries(m_country, {});
    // The longest country name must not widen the fixed main window.
    m_country->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_country->setMinimumContentsLength(14);
    m_codec = new QComboBox(this);
    m_codec->setObjectName(QStringLiteral("cboSearchCodec"));
    m_codec->addItem(tr("Any codec"), QString());
    for (const QString &codec : recordableCodecs())
        m_codec->addItem(codecText(codec), codec);
    m_bitrate = new QComboBox(this);
    m_bitrate->setObjectName(QStringLiteral("cboSearchBitrate"));
    // 0 means no minimum; query() reads the data with toInt.
    m_bitrate->addItem(tr("Any bit rate"), 0);
    for (int rate : {64, 96, 128, 192, 256, 320})
        m_bitrate->addItem(tr("%1+ kbit/s").arg(rate), rate);
    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("cboSearchOrder"));
    // The order is stored as an int and cast back to StationQuery::Order in query().
    m_order->addItem(tr("Sort by votes"), int(StationQuery::Order::Votes));
    m_order->addItem(tr("Sort by popularity (clicks)"), int(StationQuery::Order::Clicks));
    // Counts and long texts must not widen the fixed main window either.
    for (QComboBox *box : {m_codec, m_order}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(9);
    }

    m_sorted->setSourceModel(m_model);
    // The proxy sorts on SortRole, so numeric columns sort by value.
    m_sorted->setSortRole(StationResultsModel::SortRole);
    m_list = new QTreeView(this);
    m_list->setAccessibleName(tr("Stations found"));
    m_list->setObjectName(QStringLiteral("StationResultsList"));
    m_list->setModel(m_sorted);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(true);
    // Section -1 means no sorted column, so rows keep the model's order until a header is clicked.
    m_list->header()->setSortIndicator(-1, Qt::AscendingOrder); // the directory's order
    m_list->header()->setStretchLastSection(false);
    m_list->setIconSize(QSize(16, 16));
    const QFontMetrics metrics(m_list->font());
    // The name takes the room the other columns leave.
    m_list->header()->setSectionResizeMode(StationResultsModel::Name, QHeaderView::Stretch);
    // Widths are measured from sample strings in the list's own font, so they follow the font
    // size.
    m_list->header()->setMinimumSectionSize(metrics.horizontalAdvance(QStringLiteral("Votes")));
    m_list->setColumnWidth(StationResultsModel::Country, metrics.horizontalAdvance(QStringLiteral("United Kingd")));
    m_list->setColumnWidth(StationResultsModel::Tags, metrics.horizontalAdvance(QStringLiteral("jazz, smooth jazz, ch")));
    m_list->setColumnWidth(StationResultsModel::Codec, metrics.horizontalAdvance(QStringLiteral("Codec  ")));
    m_list->setColumnWidth(StationResultsModel::Bitrate, metrics.horizontalAdvance(QStringLiteral("kbit/s  ")));
    // The counts run to six digits and more: those columns fit what they show.
    for (int column : {StationResultsModel::Votes, StationResultsModel::Clicks, StationResultsModel::Hls})
        m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_record = button(tr("&Record"), "RecordStationButton");
    m_play = button(tr("&Play"), "PlayStationButton");
    m_play->setToolTip(tr("Listen to the station without recording it"));
    m_playing = new ElidedLabel(QString(), this);
    m_playing->setObjectName(QStringLiteral("PlayingLine"));
    m_playing->setTextFormat(Qt::PlainText);
    m_addToFavorites = button(tr("Add to Fa&vorites"), "AddStationToFavoritesButton");
    m_addToScheduler = button(tr("Add to &Scheduler"), "AddStationToSchedulerButton");
    m_openHomepage = button(tr("&Open Homepage"), "OpenStationHomepageButton");
    m_more = button(tr("&More results"), "MoreResultsButton");

    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("SearchBusy"));
    m_busy->setRange(0, 0); // moving bar: the directory is being asked
    m_busy->setTextVisible(false);
    m_busy->setFixedWidth(80);
    m_busy->setMaximumHeight(metrics.height());
    // Hidden until startSearch shows it.
    m_busy->setVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("SearchStatus"));
    m_status->setTextFormat(Qt::PlainText);

    m_errorRow = new QWidget(this);
    m_errorLabel = new QLabel(m_errorRow);
    m_errorLabel->setObjectName(QStringLiteral("SearchError"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    useThemeColor(m_errorLabel, ThemeColor::Error);
    auto *tryAgain = button(tr("&Try again"), "TryAgainButton");
    // Reparented into the error row, so it hides and shows with that row.
    tryAgain->setParent(m_errorRow);
    auto *errorLayout = new QHBoxLayout(m_errorRow);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->addWidget(m_errorLabel, 1);
    errorLayout->addWidget(tryAgain);
    m_errorRow->setVisible(false);

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_tag, 1);
    filters->addWidget(m_country, 1);
    filters->addWidget(m_codec);
    filters->addWidget(m_bitrate);
    filters->addWidget(m_order);

    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_busy);
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_more);

    auto *actions = new QHBoxLayout;
    actions->addWidget(m_record);
    actions->addWidget(m_play);
    actions->addWidget(m_addToFavorites);
    actions->addWidget(m_addToScheduler);
    actions->addWidget(m_openHomepage);
    actions->addWidget(m_playing, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_errorRow);
    layout->addLayout(statusRow);
    layout->addLayout(actions);

    for (QLineEdit *box : {m_name, m_tag}) {
        // textEdited comes only from the user, so filling a box in code starts no search.
        connect(box, &QLineEdit::textEdited, this, &StationSearchView::typed);
        // The clear button changes the text without an edit.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString &text) {
            // Only an empty text counts here; other user changes already came through textEdited.
            if (text.isEmpty())
                typed();
        });
        // Enter skips the typing pause.
        connect(box, &QLineEdit::returnPressed, this, &StationSearchView::searchNow);
    }
    for (QComboBox *box : {m_country, m_codec, m_bitrate, m_order})
        connect(box, &QComboBox::currentIndexChanged, this, &StationSearchView::searchNow);

    connect(tryAgain, &QPushButton::clicked, this, &StationSearchView::retry);
    connect(m_more, &QPushButton::clicked, this, &StationSearchView::moreResults);
    connect(m_record, &QPushButton::clicked, this, [this] { recordSelected(); });
    connect(m_play, &QPushButton::clicked, this, [this] { playSelected(); });
    connect(m_addToFavorites, &QPushButton::clicked, this, &StationSearchView::addSelectedToFavorites);
    connect(m_addToScheduler, &QPushButton::clicked, this, &StationSearchView::addSelectedToScheduler);
    connect(m_openHomepage, &QPushButton::clicked, this, &StationSearchView::openSelectedHomepage);
    // Enter or a double click records at once.
    connect(m_list, &QTreeView::activated, this, [this] { recordSelected(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StationSearchView::updateButtons);
    // Scrolling and re-sorting change which rows are in view, so logos are fetched for the new
    // ones.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &StationSearchView::fetchVisibleIcons);
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this, &StationSearchView::fetchVisibleIcons);

    // Enabled only after a full page has been shown.
    m_more->setEnabled(false);
    updateButtons();
}

StationQuery StationSearchView::query() const
{
    ensureControls();
    StationQuery q;
    q.name = m_name->text();
    q.tag = m_tag->text();
    q.countryCode = m_country->currentData().toString();
    q.codec = m_codec->currentData().toString();
    q.bitrateMin = m_bitrate->currentData().toInt();
    // Cast back from the int stored by buildControls.
    q.order = StationQuery::Order(m_order->currentData().toInt());
    return q;
}

QTreeView *StationSearchView::resultsList() const
{
    ensureControls();
    return m_list;
}

void StationSearchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_name) {
        buildControls();
        // Made after the view became visible: they show only when told,
        // except those hidden on purpose (the busy bar, the error line).
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Widgets made after their parent is shown stay hidden; those with
            // WA_WState_ExplicitShowHide had setVisible called and keep their state.
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        }
    }
    // The directory is asked only once the tab is seen: a first list of the
    // best-voted stations.
    if (!m_searchedOnce) {
        // m_searchedOnce is set by startSearch, so the first list, codec counts and country counts
        // are requested once; they run again only if nothing has searched yet.
        m_name->setFocus();
        searchNow();
        m_directory->fetchCodecs();
        m_directory->fetchCountries();
    }
}

void StationSearchView::typed()
{
    ensureControls();
    // The answer to the last request no longer fits what is typed.
    m_directory->cancelSearch();
    setBusy(false);
    // Each keystroke restarts the timer, so the search runs TypingPauseMs after the last one.
    m_typingPause->start();
}

void StationSearchView::searchNow()
{
    ensureControls();
    // Stopping the timer keeps a pending pause from searching a second time.
    m_typingPause->stop();
    startSearch(query());
}

void StationSearchView::retry()
{
    ensureControls();
    // m_lastQuery is whatever was last started, including a further page, so retry repeats exactly
    // that request.
    startSearch(m_lastQuery);
}

void StationSearchView::moreResults()
{
    ensureControls();
    if (!m_morePossible)
        return;
    // The next page keeps the filters of the shown results, not whatever the boxes hold now.
    StationQuery next = m_shownQuery;
    // With offset 0 and limit 100, the next request asks from offset 100.
    next.offset = m_shownQuery.offset + m_shownQuery.limit;
    startSearch(next);
}

void StationSearchView::startSearch(const StationQuery &q)
{
    ensureControls();
    m_searchedOnce = true;
    m_lastQuery = q;
    m_errorRow->setVisible(false);
    setBusy(true);
    m_status->setText(tr("Searching..."));
    m_directory->search(q);
}

void StationSearchView::showResults(const StationQuery &q, const QList<Station> &stations, int entries)
{
    ensureControls();
    setBusy(false);
    m_errorRow->setVisible(false);
    // A further page is folded into the rows already there; a first page replaces them and drops
    // queued logo fetches for the old rows.
    if (q.offset > 0) {
        m_model->appendStations(stations);
    } else {
        m_favicons->clearQueue();
        m_model->setStations(stations);
    }
    m_shownQuery = q;
    // A full page says that the directory may hold more, also when some of
    // its stations could not be listed or were folded into others.
    m_morePossible = entries >= q.limit;
    // entries is the raw array length: with limit 100, 100 entries and only 90 new rows, More
    // stays enabled.
    m_more->setEnabled(m_morePossible);
    const int count = m_model->rowCount();
    m_status->setText(count == 0 ? tr("No stations found.")
                                 : count == 1 ? tr("1 station") : tr("%1 stations").arg(count));
    updateButtons();
    // Deferred so the view has laid out the new rows before indexAt looks for visible ones.
    QTimer::singleShot(0, this, &StationSearchView::fetchVisibleIcons);
}

void StationSearchView::showError(const QString &reason)
{
    ensureControls();
    setBusy(false);
    m_status->clear();
    // The dash leads on to the Try again button beside the label.
    m_errorLabel->setText(reason + QStringLiteral(" \u2014"));
    m_errorRow->setVisible(true);
}

void StationSearchView::setBusy(bool busy)
{
    ensureControls();
    m_busy->setVisible(busy);
    // Only the "Searching..." text is cleared, so a result count stays.
    if (!busy && m_status->text() == tr("Searching..."))
        m_status->clear();
}

bool StationSearchView::isBusy() const
{
    ensureControls();
    // Reports the directory's state, not the visibility of the bar.
    return m_directory->isSearching();
}

QString StationSearchView::errorText() const
{
    ensureControls();
    // isVisibleTo(this) tells whether the row was shown, even while the view itself is hidden.
    return m_errorRow->isVisibleTo(this) ? m_errorLabel->text() : QString();
}

std::optional<Station> StationSearchView::selectedStation() const
{
    ensureControls();
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // The view shows proxy rows; sorting reorders them, so the row is mapped back to the model.
    const QModelIndex source = m_sorted->mapToSource(rows.first());
    if (!source.isValid())
        return std::nullopt;
    return m_model->station(source.row());
}

void StationSearchView::selectRow(int viewRow)
{
    ensureControls();
    // viewRow counts in sorted order, as the view shows it.
    m_list->selectionModel()->setCurrentIndex(m_sorted->index(viewRow, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StationSearchView::updateButtons()
{
    ensureControls();
    const std::optional<Station> station = selectedStation();
    for (QPushButton *b : {m_record, m_addToFavorites, m_addToScheduler})
        b->setEnabled(station.has_value());
    // Stop while the selected station plays (or plays with none selected).
    const bool stops = !m_playingAddress.isEmpty()
                       && (!station || addressToHandOver(*station).trimmed() == m_playingAddress.trimmed());
    m_play->setText(stops ? tr("Sto&p") : tr("&Play"));
    m_play->setEnabled(stops || station.has_value());
    // A homepage that is not an http or https address leaves the button disabled.
    m_openHomepage->setEnabled(station && isWebAddress(station->homepage));
}

QString StationSearchView::addressToHandOver(const Station &station)
{
    // HLS stations and stations the directory never checked (their address
    // is often a .pls or .m3u) hand on a playlist as it is: the recorder
    // follows playlists and records HLS wherever an address comes from (the
    // window, a favourite, a task, plovet-record), and a favourite that keeps
    // the playlist's address still works after the station moves its stream.
    return station.streamAddress();
}

void StationSearchView::recordSelected()
{
    ensureControls();
    const std::optional<Station> station = selectedStation();
    if (!station)
        return;
    // Remembered so recordingStarted can report a click for this station.
    m_waitingForRecording = station;
    emit recordRequested(addressToHandOver(*station), station->name, station->codec);
}

void StationSearchView::playSelected()
{
    ensureControls();
    const std::optional<Station> station = selectedStation();
    // The same rule as the Stop label in updateButtons, so the button does what it says.
    if (!m_playingAddress.isEmpty()
        && (!station || addressToHandOver(*station).trimmed() == m_playingAddress.trimmed())) {
        emit stopPlayingRequested();
        return;
    }
    if (station)
        emit playRequested(addressToHandOver(*station), station->name, station->codec);
}

void StationSearchView::showPlayback(const QString &playingAddress, const QString &line)
{
    ensureControls();
    m_playingAddress = playingAddress;
    m_playing->setText(line);
    // A reason why nothing plays is the button's tooltip too.
    m_play->setToolTip(playingAddress.isEmpty() && !line.isEmpty() ? line
                                                                    : tr("Listen to the station without recording it"));
    updateButtons();
}

void StationSearchView::recordingStarted(const QString &address)
{
    // The waiting station is cleared in every case; a click is reported only if the recording is
    // of its address.
    const std::optional<Station> station = std::exchange(m_waitingForRecording, std::nullopt);
    if (station && addressToHandOver(*station).trimmed() == address.trimmed())
        m_directory->click(*station);
}

void StationSearchView::addSelectedToFavorites()
{
    ensureControls();
    if (const std::optional<Station> station = selectedStation())
        emit addToFavoritesRequested(addressToHandOver(*station), station->name);
}

void StationSearchView::addSelectedToScheduler()
{
    ensureControls();
    if (const std::optional<Station> station = selectedStation())
        emit addToSchedulerRequested(addressToHandOver(*station));
}

void StationSearchView::openSelectedHomepage()
{
    ensureControls();
    const std::optional<Station> station = selectedStation();
    // Checked again here, since the selection may change after the buttons were updated.
    if (station && isWebAddress(station->homepage))
        emit openHomepageRequested(station->homepage);
}

void StationSearchView::showCodecs(const QList<DirectoryCount> &codecs)
{
    ensureControls();
    const QLocale locale;
    // Starts at 1 to skip "Any codec".
    for (int i = 1; i < m_codec->count(); ++i) {
        const QString codec = m_codec->itemData(i).toString();
        qint64 stations = 0;
        // Matches case-insensitively and adds up: "MP3" with 1200 and "mp3" with 30 give "MP3
        // (1,230)"; a codec the directory did not list shows 0.
        for (const DirectoryCount &c : codecs)
            if (c.name.compare(codec, Qt::CaseInsensitive) == 0)
                stations += c.stations;
        m_codec->setItemText(i, QStringLiteral("%1 (%2)").arg(codecText(codec), locale.toString(stations)));
    }
}

void StationSearchView::showCountries(const QList<DirectoryCount> &countries)
{
    ensureControls();
    // An empty answer keeps the current list and choice.
    if (!countries.isEmpty())
        fillCountries(m_country, countries);
}

void StationSearchView::fetchVisibleIcons()
{
    ensureControls();
    // A hidden view or an empty list needs no logos.
    if (!isVisible() || m_sorted->rowCount() == 0)
        return;
    const QModelIndex first = m_list->indexAt(QPoint(1, 1));
    // Points just inside the viewport's top and bottom edges find the first and last visible rows.
    const QModelIndex last = m_list->indexAt(QPoint(1, m_list->viewport()->height() - 2));
    const int from = first.isValid() ? first.row() : 0;
    // No row at the bottom means the list ends inside the viewport, so every row down to the last
    // is fetched.
    const int to = last.isValid() ? last.row() : m_sorted->rowCount() - 1;
    for (int row = from; row <= to; ++row) {
        // Proxy row to model row, as sorting reorders them.
        const Station &s = m_model->station(m_sorted->mapToSource(m_sorted->index(row, 0)).row());
        if (s.favicon.isEmpty() || m_model->hasIcon(s.favicon))
            continue;
        // Only already-cached bytes are decoded here; an empty result leaves the row without a
        // logo for now.
        const QByteArray cached = m_favicons->icon(s.favicon);
        const QImage picture = cached.isEmpty() ? QImage() : DecodeLogo(cached, LogoSide);
        if (!picture.isNull())
            m_model->setIcon(s.favicon, QIcon(QPixmap::fromImage(picture)));
    }
}

} // namespace plovet
