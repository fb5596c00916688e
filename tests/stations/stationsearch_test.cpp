// The "Find Stations" tab and the directory client against a directory
// served on 127.0.0.1 by the test.

#include "fakedirectoryserver.h"
#include "faviconcache.h"
#include "stationdirectory.h"
#include "stationresultsmodel.h"
#include "stationsearchview.h"
#include "testutil.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Reads column 0 through the model attached to the tree, so names come in the order shown on
// screen after sorting, not in the order the results model stores them.
QStringList viewNames(const StationSearchView &view)
{
    QStringList names;
    const QAbstractItemModel *model = view.resultsList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

// Each test gets its own temporary folder and fake server. SetUp fills the server with two
// stations that are already in vote order.
class StationSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The favicon and list caches live in this folder. If it cannot be made, the test stops
        // here.
        ASSERT_TRUE(cache.isValid());
        server.stations = QJsonArray{stationObject("Jazz One", "uuid-1", "MP3", 128, 50),
                                     stationObject("Blues Two", "uuid-2", "AAC", 64, 10)};
    }

    // Replaces and destroys any earlier view. The new one talks only to the fake server and keeps
    // its favicons under the temporary folder, so later views in the same test reuse what earlier
    // ones stored.
    StationSearchView &makeView()
    {
        view = std::make_unique<StationSearchView>(nullptr, cache.filePath("favicons"));
        view->directory().setServers({server.baseAddress()});
        view->resize(640, 420);
        return *view;
    }
    // Shows the view and waits for the first list (the best-voted stations).
    StationSearchView &shownView()
    {
        makeView().show();
        EXPECT_TRUE(waitUntil([&] { return server.searches().size() == 1 && !view->isBusy(); }));
        return *view;
    }
    // Finds a widget by its object name. A missing one is recorded as a failure naming it, but
    // null is still returned.
    template <typename T>
    T *control(const char *name)
    {
        T *found = view->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString statusText() { return control<QLabel>("SearchStatus")->text(); }

    // Members are destroyed in reverse order, so the view goes before the server it talks to and
    // before the folder its caches write to.
    QTemporaryDir cache;
    FakeDirectoryServer server;
    std::unique_ptr<StationSearchView> view;
};

} // namespace

TEST_F(StationSearchTest, NothingIsAskedUntilTheTabIsSeen)
{
    // Building the view alone sends nothing to the directory, not even the codec and country
    // lists.
    makeView();
    QTest::qWait(100);
    EXPECT_TRUE(server.requests.isEmpty());
    // Showing the view starts the first, unfiltered search.
    view->show();
    ASSERT_TRUE(waitUntil([&] { return view->results().rowCount() == 2; }));
    ASSERT_EQ(server.searches().size(), 1);
    const DirectoryRequest first = server.searches().first();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.headers.value("user-agent"), "Plovet/2.0");
    EXPECT_EQ(first.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(first.form.queryItemValue("order"), "votes");
    EXPECT_EQ(first.form.queryItemValue("reverse"), "true");
    EXPECT_EQ(first.form.queryItemValue("hidebroken"), "true");
    EXPECT_FALSE(first.form.hasQueryItem("name"));
    EXPECT_EQ(viewNames(*view), (QStringList{"Jazz One", "Blues Two"}));
    EXPECT_EQ(statusText(), "2 stations");
}

TEST_F(StationSearchTest, SearchesByNameOnceTypingPauses)
{
    shownView();
    server.stations = QJsonArray{stationObject("Jazz FM", "uuid-9", "OGG", 192, 7, "FR", "jazz")};
    // Seven keys are typed, but the search waits for typing to pause, so only one request follows
    // the first search.
    QTest::keyClicks(control<QLineEdit>("txtSearchName"), "jazz fm");
    ASSERT_TRUE(waitUntil([&] { return view->results().rowCount() == 1; }));
    // One request for the whole word, not one per key.
    ASSERT_EQ(server.searches().size(), 2);
    const DirectoryRequest search = server.searches().last();
    // The space travels encoded in the form, so the value is fully decoded before it is compared.
    EXPECT_EQ(search.form.queryItemValue("name", QUrl::FullyDecoded), "jazz fm");
    EXPECT_EQ(search.form.queryItemValue("limit"), "100");
    EXPECT_EQ(search.form.queryItemValue("offset"), "0");
    const QAbstractItemModel *model = view->resultsList()->model();
    // Columns 0 to 5 are name, country, tags, codec, bitrate and votes.
    const QStringList row{model->index(0, 0).data().toString(), model->index(0, 1).data().toString(),
                          model->index(0, 2).data().toString(), model->index(0, 3).data().toString(),
                          model->index(0, 4).data().toString(), model->index(0, 5).data().toString()};
    EXPECT_EQ(row, (QStringList{"Jazz FM", "France", "jazz", "OGG", "192", "7"}));
}

TEST_F(StationSearchTest, FiltersGoIntoTheRequest)
{
    shownView();
    auto *country = control<QComboBox>("cboSearchCountry");
    auto *codec = control<QComboBox>("cboSearchCodec");
    auto *bitrate = control<QComboBox>("cboSearchBitrate");
    // Four changes are made in a row. The wait below looks for the request that carries
    // bitrateMin, the last filter set, and that request must hold all four filters and no name.
    QTest::keyClicks(control<QLineEdit>("txtSearchTag"), "rock");
    country->setCurrentIndex(country->findData("DE"));
    codec->setCurrentIndex(codec->findData("MP3"));
    bitrate->setCurrentIndex(bitrate->findData(128));
    ASSERT_TRUE(waitUntil([&] {
        return !view->isBusy() && server.searches().last().form.hasQueryItem("bitrateMin");
    }));
    QTest::qWait(StationSearchView::TypingPauseMs + 100); // nothing further is sent
    const DirectoryRequest search = server.searches().last();
    EXPECT_EQ(search.form.queryItemValue("tag"), "rock");
    EXPECT_EQ(search.form.queryItemValue("countrycode"), "DE");
    EXPECT_EQ(search.form.queryItemValue("codec"), "MP3");
    EXPECT_EQ(search.form.queryItemValue("bitrateMin"), "128");
    EXPECT_FALSE(search.form.hasQueryItem("name"));
}

TEST_F(StationSearchTest, TheNextKeyCancelsASlowSearch)
{
    // Only the exact text "slow" is held open by the server. Any other name, "slowe" included,
    // gets an answer with one station at once.
    server.handler = [&](const DirectoryRequest &request) {
        DirectoryReply reply;
        if (request.form.queryItemValue("name") == "slow")
            reply.hold = true;
        else
            reply.body = json(QJsonArray{stationObject("Quick", "uuid-q")});
        return reply;
    };
    shownView();
    auto *name = control<QLineEdit>("txtSearchName");
    QTest::keyClicks(name, "slow");
    ASSERT_TRUE(waitUntil([&] { return server.searches().last().form.queryItemValue("name") == "slow"; }));
    EXPECT_TRUE(view->isBusy());
    EXPECT_TRUE(control<QWidget>("SearchBusy")->isVisible());
    // The number of searches so far, so the test can tell whether the cancelling key has already
    // sent a new request.
    const qsizetype sent = server.searches().size();

    // The view answers keys while the server keeps silent; the key ends the
    // request at once, before the next one is sent.
    QTest::keyClick(name, 'e');
    // isBusy turns false during the key press itself, not once the server notices the closed
    // connection.
    EXPECT_FALSE(view->isBusy());
    ASSERT_TRUE(waitUntil([&] { return server.heldClosedByClient == 1; }, 3000));
    // The held request is closed, but no new search has been sent yet; that one waits for the
    // typing pause.
    EXPECT_EQ(server.searches().size(), sent);
    ASSERT_TRUE(waitUntil([&] { return server.searches().size() == sent + 1 && !view->isBusy(); }));
    EXPECT_EQ(server.searches().last().form.queryItemValue("name"), "slowe");
    EXPECT_EQ(viewNames(*view), QStringList{"Quick"});
    // A request cancelled by the view is not shown as an error.
    EXPECT_TRUE(view->errorText().isEmpty());
}

TEST_F(StationSearchTest, ColumnsSort)
{
    // The server sends these in vote order, 900, 30 and 5, which is the order the view shows
    // first.
    server.stations = QJsonArray{stationObject("beta", "u1", "MP3", 128, 5), stationObject("Alpha", "u2", "AAC", 320, 900),
                                 stationObject("gamma", "u3", "OGG", 64, 30)};
    shownView();
    QTreeView *list = view->resultsList();
    EXPECT_EQ(viewNames(*view), (QStringList{"Alpha", "gamma", "beta"})); // as the directory sent them: by votes
    const struct {
        int column;
        Qt::SortOrder order;
        QStringList names;
    } cases[] = {
        {StationResultsModel::Name, Qt::AscendingOrder, {"Alpha", "beta", "gamma"}},
        {StationResultsModel::Bitrate, Qt::AscendingOrder, {"gamma", "beta", "Alpha"}},
        {StationResultsModel::Bitrate, Qt::DescendingOrder, {"Alpha", "beta", "gamma"}},
        {StationResultsModel::Votes, Qt::DescendingOrder, {"Alpha", "gamma", "beta"}},
        {StationResultsModel::Codec, Qt::AscendingOrder, {"Alpha", "beta", "gamma"}},
    };
    for (const auto &c : cases) {
        list->sortByColumn(c.column, c.order);
        EXPECT_EQ(viewNames(*view), c.names) << c.column;
    }
    // The selected station is the one shown in the selected row.
    view->selectRow(0);
    EXPECT_EQ(view->selectedStation()->uuid, "u2");
}

TEST_F(StationSearchTest, MoreResultsAddsTheNextPage)
{
    // Offset 0 gets a full page of 100. Any later offset gets 30 new stations plus a repeat of
    // Station 5.
    server.handler = [&](const DirectoryRequest &request) {
        const int offset = request.form.queryItemValue("offset").toInt();
        QJsonArray page;
        const int count = offset == 0 ? 100 : 30;
        for (int i = 0; i < count; ++i)
            page.append(stationObject(QString("Station %1").arg(offset + i), QString("u%1").arg(offset + i)));
        if (offset > 0)
            page.append(stationObject("Station 5", "u5")); // already listed
        return DirectoryReply{200, json(page)};
    };
    shownView();
    auto *more = control<QPushButton>("MoreResultsButton");
    ASSERT_EQ(view->results().rowCount(), 100);
    // A full page of 100 means the directory may hold more.
    EXPECT_TRUE(more->isEnabled());
    QTest::keyClicks(control<QLineEdit>("txtSearchTag"), "news");
    // Typing a tag starts a new search from offset 0, and the page fetched next must carry that
    // tag.
    ASSERT_TRUE(waitUntil([&] { return server.searches().size() == 2 && !view->isBusy(); }));
    more->click();
    // 100 rows plus 30 new ones gives 130; the repeated Station 5 is not listed again.
    ASSERT_TRUE(waitUntil([&] { return view->results().rowCount() == 130; }));
    const DirectoryRequest page = server.searches().last();
    EXPECT_EQ(page.form.queryItemValue("offset"), "100");
    EXPECT_EQ(page.form.queryItemValue("limit"), "100");
    EXPECT_EQ(page.form.queryItemValue("tag"), "news");
    EXPECT_EQ(view->results().station(129).uuid, "u129");
    // The second answer had 31 entries, fewer than the limit of 100, so no further page is
    // offered.
    EXPECT_FALSE(more->isEnabled()); // a short page is the last
    EXPECT_EQ(statusText(), "130 stations");
}

TEST_F(StationSearchTest, BadAnswersShowALineWithTryAgain)
{
    // Nine MiB of spaces inside brackets would read as an empty list; the view must refuse it by
    // its size.
    const QByteArray huge = "[" + QByteArray(9 * 1024 * 1024, ' ') + "]";
    const struct {
        const char *what;
        DirectoryReply reply;
        const char *error;
    } cases[] = {
        {"not JSON", {200, "<html>busy</html>"}, "The station directory sent an answer that cannot be read \u2014"},
        {"an object", {200, R"({"name":"x"})"}, "The station directory sent an answer that cannot be read \u2014"},
        {"empty", {200, ""}, "The station directory sent an answer that cannot be read \u2014"},
        {"9 MiB with length", {200, huge}, "The station directory sent an answer that is too large \u2014"},
        {"9 MiB without length", {200, huge, false, false}, "The station directory sent an answer that is too large \u2014"},
        {"server error", {500, "[]"}, "No connection to the station directory \u2014"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a new view. It cannot use shownView, because that waits for a search
        // that succeeds.
        server.requests.clear();
        server.handler = [&](const DirectoryRequest &) { return c.reply; };
        makeView().show();
        ASSERT_TRUE(waitUntil([&] { return !view->errorText().isEmpty(); }, 20000));
        EXPECT_EQ(view->errorText(), QString::fromUtf8(c.error));
        EXPECT_TRUE(control<QPushButton>("TryAgainButton")->isVisible());
        EXPECT_FALSE(view->isBusy());
        EXPECT_EQ(view->results().rowCount(), 0);

        // With no handler, the server sends its two stations again, so Try again must fill the
        // list and clear the error.
        server.handler = nullptr;
        control<QPushButton>("TryAgainButton")->click();
        ASSERT_TRUE(waitUntil([&] { return view->results().rowCount() == 2; }));
        EXPECT_TRUE(view->errorText().isEmpty());
    }
}

TEST_F(StationSearchTest, AnswersWithoutUsableStationsListNothing)
{
    // An empty array, and an array whose elements are none of them a usable station, both give the
    // same empty list with no error.
    for (const QJsonArray &answer : {QJsonArray{}, QJsonArray{1, "x", QJsonArray{}, QJsonObject{{"name", 5}}}}) {
        server.stations = answer;
        server.requests.clear();
        shownView();
        EXPECT_EQ(view->results().rowCount(), 0);
        EXPECT_EQ(statusText(), "No stations found.");
        EXPECT_TRUE(view->errorText().isEmpty());
    }
}

TEST_F(StationSearchTest, RecordHandsTheAddressOnAndCountsTheClickWhenTheRecordingStarts)
{
    shownView();
    // The first spy gets the address, name and codec of the station to record. The second counts
    // clicks reported to the directory.
    QSignalSpy record(view.get(), &StationSearchView::recordRequested);
    QSignalSpy clicked(&view->directory(), &StationDirectory::clickFinished);
    auto *button = control<QPushButton>("RecordStationButton");
    // Without a selected row the button is disabled.
    EXPECT_FALSE(button->isEnabled()); // nothing selected
    view->selectRow(1);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_EQ(record.size(), 1);
    EXPECT_EQ(record[0][0].toString(), "http://127.0.0.1:1/uuid-2");
    EXPECT_EQ(record[0][1].toString(), "Blues Two"); // the name and codec name the file
    EXPECT_EQ(record[0][2].toString(), "AAC");
    // Taking the address counts nothing; a recording of another address
    // neither.
    view->recordingStarted("http://127.0.0.1:1/other");
    // A short wait lets a stray click request arrive if one were sent.
    QTest::qWait(200);
    EXPECT_EQ(server.requestsTo("/json/url/"), 0);

    // Enter records too; the start counts the station once.
    view->resultsList()->setFocus();
    view->selectRow(0);
    QTest::keyClick(view->resultsList(), Qt::Key_Return);
    ASSERT_EQ(record.size(), 2);
    EXPECT_EQ(record[1][0].toString(), "http://127.0.0.1:1/uuid-1");
    view->recordingStarted("http://127.0.0.1:1/uuid-1");
    // Starting the same address a second time must not count the station again.
    view->recordingStarted("http://127.0.0.1:1/uuid-1"); // a restart of the same recording
    ASSERT_TRUE(waitUntil([&] { return clicked.size() == 1; }));
    // Waits after the first click so that a second click, if one came late, would still be
    // counted.
    QTest::qWait(200);
    EXPECT_EQ(server.requestsTo("/json/url/"), 1);
    EXPECT_EQ(server.requests.last().path, "/json/url/uuid-1");
    EXPECT_EQ(server.requests.last().headers.value("user-agent"), "Plovet/2.0");
    EXPECT_EQ(server.clicks.value("uuid-1"), 1);
}

TEST_F(StationSearchTest, FavoritesSchedulerAndHomepageGetTheStation)
{
    shownView();
    QSignalSpy favorites(view.get(), &StationSearchView::addToFavoritesRequested);
    QSignalSpy scheduler(view.get(), &StationSearchView::addToSchedulerRequested);
    QSignalSpy homepage(view.get(), &StationSearchView::openHomepageRequested);
    view->selectRow(0);
    control<QPushButton>("AddStationToFavoritesButton")->click();
    control<QPushButton>("AddStationToSchedulerButton")->click();
    control<QPushButton>("OpenStationHomepageButton")->click();
    ASSERT_EQ(favorites.size(), 1);
    EXPECT_EQ(favorites[0][0].toString(), "http://127.0.0.1:1/uuid-1");
    EXPECT_EQ(favorites[0][1].toString(), "Jazz One");
    ASSERT_EQ(scheduler.size(), 1);
    EXPECT_EQ(scheduler[0][0].toString(), "http://127.0.0.1:1/uuid-1");
    ASSERT_EQ(homepage.size(), 1);
    EXPECT_EQ(homepage[0][0].toString(), "https://uuid-1.example/");
    // Nothing goes to the directory for these (beyond the first search and
    // the codec and country lists).
    EXPECT_EQ(server.requests.size() - server.requestsTo("/json/codecs") - server.requestsTo("/json/countries"), 1);
}

TEST_F(StationSearchTest, AHomepageThatIsNoWebAddressIsNotOffered)
{
    QJsonObject local = stationObject("Local", "uuid-l");
    local["homepage"] = "file:///etc/passwd";
    server.stations = QJsonArray{local};
    shownView();
    view->selectRow(0);
    EXPECT_FALSE(control<QPushButton>("OpenStationHomepageButton")->isEnabled());
    QSignalSpy homepage(view.get(), &StationSearchView::openHomepageRequested);
    // Calling the slot directly, not just through the disabled button, must still emit nothing.
    view->openSelectedHomepage();
    EXPECT_TRUE(homepage.isEmpty());
}

// --- servers -------------------------------------------------------------

namespace {

// One row of the server table. kinds gives each server's behaviour, first is the index the picker
// returns, asked holds the request count each server saw, and found says whether the searches
// succeed.
struct ServerCase {
    const char *name;
    QStringList kinds; // "dead", "500", "bad", "good"
    int first;         // the server picked first
    QList<int> asked;  // requests each server saw after two searches
    bool found;
};

} // namespace

// A search starts at the server the picker chose and moves on, wrapping round, when one fails. The
// server that answers is used first by the next search. For good, 500, bad with a start at 2:
// search one asks bad, then good; search two asks good alone. That gives the counts 2, 0 and 1.
TEST(StationDirectoryServers, AFailingServerGivesWayToTheNext)
{
    const ServerCase cases[] = {
        {"dead, then an error, then good", {"dead", "500", "good"}, 0, {0, 1, 2}, true},
        {"bad answer first, wrapping round", {"good", "500", "bad"}, 2, {2, 0, 1}, true},
        {"good first: the others are not asked", {"500", "good", "dead"}, 1, {0, 2, 0}, true},
        {"all fail: each asked once per search", {"dead", "500", "bad"}, 1, {0, 2, 2}, false},
    };
    for (const ServerCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FakeDirectoryServer>> servers;
        QStringList addresses;
        for (const QString &kind : c.kinds) {
            auto server = std::make_unique<FakeDirectoryServer>();
            server->stations = QJsonArray{stationObject("One", "uuid-1")};
            if (kind == "500")
                server->handler = [](const DirectoryRequest &) { return DirectoryReply{500, "[]"}; };
            else if (kind == "bad")
                server->handler = [](const DirectoryRequest &) { return DirectoryReply{200, "[{"}; };
            // The dead kind still gets a server so the indexes line up, but its address is a fixed
            // local one, so that server sees no request.
            addresses.append(kind == "dead" ? QStringLiteral("http://127.0.0.1:9") : server->baseAddress());
            servers.push_back(std::move(server));
        }
        StationDirectory directory;
        directory.setServers(addresses);
        // A fixed start index makes the order of servers asked the same every run. The picker gets
        // the number of servers.
        directory.setPicker([&](int count) {
            EXPECT_EQ(count, c.kinds.size());
            return c.first;
        });
        QSignalSpy finished(&directory, &StationDirectory::searchFinished);
        QSignalSpy failed(&directory, &StationDirectory::searchFailed);
        for (int search = 1; search <= 2; ++search) {
            directory.search(StationQuery{});
            ASSERT_TRUE(waitUntil([&] { return finished.size() + failed.size() == search; }));
        }
        EXPECT_EQ(finished.size(), c.found ? 2 : 0);
        if (!c.found)
            EXPECT_EQ(failed[0][1].toString(), "No connection to the station directory"); // the last one asked
        QList<int> asked;
        for (const auto &server : servers)
            asked.append(int(server->requests.size()));
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(StationDirectoryServers, TheSettingNamesTheOnlyServer)
{
    FakeDirectoryServer server;
    server.stations = QJsonArray{stationObject("One", "uuid-1")};
    StationDirectory directory;
    // The trailing slash is dropped, and this address becomes the only server.
    directory.setBaseAddress(server.baseAddress() + "/");
    EXPECT_EQ(directory.servers(), QStringList{server.baseAddress()});
    QSignalSpy finished(&directory, &StationDirectory::searchFinished);
    directory.search(StationQuery{});
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(server.searches().size(), 1);
}

// --- logos -----------------------------------------------------------------

namespace {

// Encodes a 16×16 image of one colour as PNG bytes in memory, used as a logo body.
QByteArray png(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(StationSearchTest, LogosComeAFewAtATimeAndStayInTheCache)
{
    const QByteArray logo = png(Qt::red);
    // Captured by reference, so setting it to false later changes the replies sent to the
    // following views.
    bool holdLogos = true;
    server.handler = [&](const DirectoryRequest &request) {
        DirectoryReply reply;
        if (request.path.startsWith("/logo")) {
            reply.hold = holdLogos;
            reply.body = logo;
            return reply;
        }
        QJsonArray stations;
        for (int i = 0; i < 10; ++i) {
            QJsonObject s = stationObject(QString("S%1").arg(i), QString("u%1").arg(i));
            // Each of the ten stations points its logo at the fake server, so logo requests can be
            // counted by path.
            s["favicon"] = server.baseAddress() + QString("/logo%1.png").arg(i);
            stations.append(s);
        }
        reply.body = json(stations);
        return reply;
    };
    auto logoRequests = [&] {
        int n = 0;
        for (const DirectoryRequest &r : server.requests)
            n += r.path.startsWith("/logo");
        return n;
    };
    shownView();
    // With replies held, exactly four logo requests are sent; the next three lines check that no
    // fifth follows while those four are still open.
    ASSERT_TRUE(waitUntil([&] { return logoRequests() == 4; }));
    QTest::qWait(300);
    EXPECT_EQ(logoRequests(), 4); // no more while those four are under way

    // A new view: the logos arrive, are shown and are kept on disk.
    holdLogos = false;
    // Old requests are cleared so the next shownView can count exactly one search again.
    server.requests.clear();
    shownView();
    auto shownLogos = [&] {
        const QAbstractItemModel *model = view->resultsList()->model();
        int n = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            n += !model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull();
        return n;
    };
    ASSERT_TRUE(waitUntil([&] { return shownLogos() == 10; }));
    const QDir folder(cache.filePath("favicons"));
    // One file on disk for each of the ten logos.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 10);

    // Next time they come from the cache without a request.
    server.requests.clear();
    shownView();
    ASSERT_TRUE(waitUntil([&] { return shownLogos() == 10; }));
    EXPECT_EQ(logoRequests(), 0);
}

TEST(FaviconCacheLimits, TheFolderStaysWithinItsSize)
{
    QTemporaryDir dir;
    FakeDirectoryServer server;
    const QByteArray logo = png(Qt::blue);
    // This body is 300 KiB, more than the 256 KiB passed to setLimits; the test expects it is not
    // stored.
    QByteArray tooBig(300 * 1024, 'x');
    server.handler = [&](const DirectoryRequest &request) {
        return DirectoryReply{200, request.path == "/big.png" ? tooBig : logo};
    };
    FaviconCache cache(dir.filePath("icons"));
    // The last limit allows five logos' worth of bytes, though twelve are downloaded, so some
    // stored files must go for the folder to stay within it.
    cache.setLimits(2, 256 * 1024, logo.size() * 5);
    QSignalSpy ready(&cache, &FaviconCache::iconReady);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(cache.icon(server.baseAddress() + QString("/l%1.png").arg(i)).isEmpty());
    cache.icon(server.baseAddress() + "/big.png");
    cache.icon("file:///etc/passwd"); // never fetched
    // Only the twelve small logos signal ready; the large body and the file address do not.
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 12 && cache.downloadsUnderWay() == 0; }));
    qint64 total = 0;
    for (const QFileInfo &f : QDir(dir.filePath("icons")).entryInfoList(QDir::Files))
        total += f.size();
    EXPECT_GT(total, 0);
    EXPECT_LE(total, logo.size() * 5);
    EXPECT_FALSE(QFile::exists(cache.fileFor(server.baseAddress() + "/big.png")));
    // Twelve small logos plus the large one make 13 requests; the file address is never sent.
    EXPECT_EQ(server.requests.size(), 13);
}

// --- what the directory sends, as the list shows it ------------------------------

TEST_F(StationSearchTest, MoreIsDecidedByTheLengthOfThePage)
{
    // A full page of which some stations cannot be listed (broken, no web
    // address) and some are one stream: the directory may still hold more.
    server.handler = [&](const DirectoryRequest &request) {
        const int offset = request.parameter("offset").toInt();
        QJsonArray page;
        // In every ten stations, the ones at positions 1, 2 and 3 are dropped: one failed its last
        // check, one has an ftp address, and one repeats Station 0's stream. Position 4 is kept.
        // So 100 entries give 70 rows, and the 10 on the next page give 7 more.
        for (int i = 0; i < (offset == 0 ? 100 : 10); ++i) {
            QJsonObject s = stationObject(QString("Station %1").arg(offset + i), QString("u%1").arg(offset + i));
            if (i % 10 == 1)
                s["lastcheckok"] = 0;
            if (i % 10 == 2)
                s["url"] = s["url_resolved"] = "ftp://127.0.0.1/x";
            if (i % 10 == 3)
                s["url_resolved"] = "http://127.0.0.1:1/u0"; // the stream of Station 0
            if (i % 10 == 4)
                s["url_resolved"] = QString("http://127.0.0.1:1/live|backup%1").arg(offset + i); // kept as stored
            page.append(s);
        }
        return DirectoryReply{200, json(page)};
    };
    shownView();
    auto *more = control<QPushButton>("MoreResultsButton");
    // More stays on because the page held 100 entries, even though only 70 rows were listed.
    EXPECT_EQ(view->results().rowCount(), 70);
    EXPECT_TRUE(more->isEnabled());
    bool listed = false;
    for (int row = 0; row < view->results().rowCount(); ++row)
        listed |= view->results().station(row).streamAddress() == "http://127.0.0.1:1/live|backup4";
    EXPECT_TRUE(listed);
    more->click();
    ASSERT_TRUE(waitUntil([&] { return server.searches().size() == 2 && !view->isBusy(); }));
    // 70 plus 7 gives 77. The page of 10 was short, so the button goes off.
    EXPECT_EQ(view->results().rowCount(), 77);
    EXPECT_FALSE(more->isEnabled());
}

TEST_F(StationSearchTest, OneStreamUnderManyStationsIsOneRowTheMostVoted)
{
    auto copy = [](const QString &name, const QString &uuid, int votes, const QString &stream) {
        QJsonObject s = stationObject(name, uuid, "MP3", 128, votes);
        s["url_resolved"] = stream;
        return s;
    };
    server.handler = [&](const DirectoryRequest &request) {
        // Ordered by clicks, so the most voted copy comes second, and a
        // further page brings one with still more votes.
        if (request.parameter("offset") == "0") {
            // Spam 1 and Jazz Radio share one stream, so 100 entries give 99 rows. The copy with
            // 40 votes takes the row that the copy with 3 votes had.
            QJsonArray page{copy("Spam 1", "s1", 3, "http://127.0.0.1:1/same"),
                            copy("Jazz Radio", "s2", 40, "http://127.0.0.1:1/same"),
                            copy("Other", "o1", 7, "http://127.0.0.1:1/other")};
            for (int i = 0; i < 97; ++i)
                page.append(copy("Filler", QString("f%1").arg(i), 1, QString("http://127.0.0.1:1/f%1").arg(i)));
            return DirectoryReply{200, json(page)};
        }
        // The second page brings two more copies of the same stream. The one with 90 votes
        // replaces Jazz Radio in row 0, the one with 2 votes is dropped, and the count stays at
        // 99.
        return DirectoryReply{200, json({copy("Jazz Radio HD", "s3", 90, "http://127.0.0.1:1/same"),
                                          copy("Spam 2", "s4", 2, "http://127.0.0.1:1/same")})};
    };
    shownView();
    ASSERT_EQ(view->results().rowCount(), 99);
    EXPECT_EQ(view->results().station(0).uuid, "s2");
    EXPECT_EQ(view->results().station(1).uuid, "o1");
    control<QPushButton>("MoreResultsButton")->click();
    ASSERT_TRUE(waitUntil([&] { return server.searches().size() == 2 && !view->isBusy(); }));
    EXPECT_EQ(view->results().rowCount(), 99);
    EXPECT_EQ(view->results().station(0).uuid, "s3");
    EXPECT_EQ(view->resultsList()->model()->index(0, StationResultsModel::Votes).data().toString(), "90");
}

TEST_F(StationSearchTest, SortByPopularityAsksForTheClickOrder)
{
    QJsonObject popular = stationObject("Popular", "u-p", "MP3", 128, 1);
    popular["clickcount"] = 5000;
    QJsonObject voted = stationObject("Voted", "u-v", "MP3", 128, 900);
    voted["clickcount"] = 3;
    // The stations are sent in vote order. Showing them by clicks needs a new request, not a
    // resort of the rows already listed.
    server.stations = QJsonArray{voted, popular};
    shownView();
    EXPECT_EQ(viewNames(*view), (QStringList{"Voted", "Popular"}));
    auto *order = control<QComboBox>("cboSearchOrder");
    EXPECT_EQ(order->itemText(1), "Sort by popularity (clicks)");
    order->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return server.searches().size() == 2 && !view->isBusy(); }));
    EXPECT_EQ(server.searches().last().parameter("order"), "clickcount");
    EXPECT_EQ(server.searches().last().parameter("reverse"), "true");
    // The list keeps the order the server sent for clickcount.
    EXPECT_EQ(viewNames(*view), (QStringList{"Popular", "Voted"}));
    EXPECT_EQ(view->resultsList()->model()->index(0, StationResultsModel::Clicks).data().toString(), "5000");
}

TEST_F(StationSearchTest, HlsStationsAreMarkedAndUncheckedOnesHandOnTheirAddress)
{
    QJsonObject hls = stationObject("Pieces", "u-hls");
    // An hls value of 1 shows "HLS" in its column. A station without it shows an empty cell.
    hls["hls"] = 1;
    hls["url_resolved"] = "http://127.0.0.1:1/live/master.m3u8";
    QJsonObject unchecked = stationObject("Unchecked", "u-new");
    // An empty resolved address falls back to the registered one, ending in .pls, both for
    // recording and for favourites.
    unchecked["url_resolved"] = "";
    server.stations = QJsonArray{hls, unchecked};
    shownView();
    const QAbstractItemModel *model = view->resultsList()->model();
    EXPECT_EQ(model->headerData(StationResultsModel::Hls, Qt::Horizontal).toString(), "HLS");
    EXPECT_EQ(model->index(0, StationResultsModel::Hls).data().toString(), "HLS");
    EXPECT_EQ(model->index(1, StationResultsModel::Hls).data().toString(), "");
    QSignalSpy record(view.get(), &StationSearchView::recordRequested);
    QSignalSpy favorites(view.get(), &StationSearchView::addToFavoritesRequested);
    view->selectRow(1);
    view->recordSelected();
    view->addSelectedToFavorites();
    ASSERT_EQ(record.size(), 1);
    EXPECT_EQ(record[0][0].toString(), "http://127.0.0.1:1/u-new.pls");
    EXPECT_EQ(favorites[0][0].toString(), "http://127.0.0.1:1/u-new.pls");
}

TEST_F(StationSearchTest, CountColumnsShowTheirWholeNumbers)
{
    QJsonObject loved = stationObject("Loved", "u-l", "MP3", 128, 1234567);
    loved["clickcount"] = 7654321;
    server.stations = QJsonArray{loved};
    shownView();
    QTreeView *list = view->resultsList();
    for (int column : {int(StationResultsModel::Votes), int(StationResultsModel::Clicks)}) {
        const QString shown = list->model()->index(0, column).data().toString();
        const int needed = list->fontMetrics().horizontalAdvance(shown);
        // The column widths can change after the rows arrive, so the test waits for each count to
        // fit in full.
        EXPECT_TRUE(waitUntil([&] { return list->columnWidth(column) > needed; }, 2000))
            << shown.toStdString() << ": " << list->columnWidth(column) << " < " << needed;
    }
}

TEST_F(StationSearchTest, CodecsAndCountriesComeFromTheDirectory)
{
    // Two MP3, one OGG and one FLAC station, two of them in France.
    server.stations = QJsonArray{stationObject("A", "u1", "MP3"), stationObject("B", "u2", "MP3", 128, 1, "FR"),
                                 stationObject("C", "u3", "OGG", 96, 1, "FR"), stationObject("D", "u4", "FLAC")};
    shownView();
    auto *codec = control<QComboBox>("cboSearchCodec");
    auto *country = control<QComboBox>("cboSearchCountry");
    // Three entries: the first item, then France and Germany.
    ASSERT_TRUE(waitUntil([&] { return country->count() == 3; }));
    QStringList codecs;
    for (int i = 0; i < codec->count(); ++i)
        codecs.append(codec->itemText(i));
    // The codec box holds a fixed list with counts from the directory, zero included. FLAC is not
    // in the list, so it is not offered.
    EXPECT_EQ(codecs, (QStringList{"Any codec", "MP3 (2)", "AAC (0)", "AAC+ (0)", "OGG (Vorbis, Opus) (1)"}));
    EXPECT_EQ(codec->findData("FLAC"), -1);
    EXPECT_EQ(country->itemText(1), "France (2)");
    EXPECT_EQ(country->itemData(1).toString(), "FR");
    EXPECT_EQ(country->itemText(2), "Germany (2)");
    EXPECT_EQ(server.searches().size(), 1); // filling the boxes searches nothing

    // The next view takes them from the cache.
    const int asked = server.requestsTo("/json/co");
    EXPECT_EQ(asked, 2);
    server.requests.clear();
    shownView();
    country = control<QComboBox>("cboSearchCountry");
    ASSERT_TRUE(waitUntil([&] { return country->count() == 3; }));
    // The second view fills both boxes without asking the directory.
    EXPECT_EQ(server.requestsTo("/json/co"), 0);
}
