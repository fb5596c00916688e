// The directory client against a test server that speaks as the directory's
// own server does: what a search sends and what the server reads of it,
// clicks, finding the servers, the codec and country lists.

#include "fakedirectoryserver.h"
#include "stationdirectory.h"
#include "stationjson.h"
#include "testutil.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// Starts one search and waits until exactly one of searchFinished or searchFailed has fired; a
// failure yields an empty list. From the finished signal, argument 1 is read as the station list,
// and argument 2 as the entry count written to *entries when it is given.
QList<Station> searchOnce(StationDirectory &directory, const StationQuery &query, int *entries = nullptr)
{
    QSignalSpy finished(&directory, &StationDirectory::searchFinished);
    QSignalSpy failed(&directory, &StationDirectory::searchFailed);
    directory.search(query);
    EXPECT_TRUE(waitUntil([&] { return finished.size() + failed.size() == 1; }));
    if (finished.isEmpty())
        return {};
    if (entries)
        *entries = finished[0][2].toInt();
    return finished[0][1].value<QList<Station>>();
}

// Keeps the stations' order, so comparing these lists also checks the server's ordering.
QStringList names(const QList<Station> &stations)
{
    QStringList found;
    for (const Station &s : stations)
        found.append(s.name);
    return found;
}

} // namespace

// --- the form as the server reads it ----------------------------------------

TEST(DirectoryForm, TheServerDecodesTheBodyAsAnHtmlForm)
{
    // Each body is decoded and compared pair by pair, in order. In "a&&b=1&=2", the empty piece is
    // skipped, "a" gets an empty value and "=2" an empty name.
    const struct {
        QByteArray body;
        QList<QPair<QString, QString>> pairs;
    } cases[] = {
        {"codec=AAC+", {{"codec", "AAC "}}}, // '+' unencoded is a space
        {"codec=AAC%2B", {{"codec", "AAC+"}}},
        {"name=100%+jazz", {{"name", "100% jazz"}}}, // a lone '%' stays
        {"name=%zz%4", {{"name", "%zz%4"}}},
        {"name=Caf%C3%A9", {{"name", QString::fromUtf8("Caf\u00e9")}}},
        {"name=%FF", {{"name", QString(QChar(0xfffd))}}},
        {"a&&b=1&=2", {{"a", ""}, {"b", "1"}, {"", "2"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeHtmlForm(c.body), c.pairs) << c.body.constData();
}

TEST(DirectoryForm, SearchTextsArriveAsTyped)
{
    FakeDirectoryServer server;
    StationDirectory directory;
    directory.setServers({server.baseAddress()});
    // Each value holds characters that mean something in a form body ('+', '&', '=', '%'),
    // characters outside ASCII, or surrounding spaces.
    const QString values[] = {"AAC+", "R&B = soul+funk", "100% jazz", QString::fromUtf8("Caf\u00e9 M\u00fcller \u2013 \u6771\u4eac"),
                              "a=b&c=d", "  spaced  "};
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        StationQuery query;
        query.name = value;
        query.tag = value;
        query.codec = value;
        // The result is not used; only what the server read of the request is checked.
        searchOnce(directory, query);
        const DirectoryRequest request = server.searches().last();
        // The fake reads parameters from a POST body only for this content type or JSON, so this
        // also shows where the fields travelled.
        EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
        // name and tag are expected trimmed while codec arrives unchanged, which "  spaced  "
        // brings out. "votes" and "true" are what a default query is expected to send.
        EXPECT_EQ(request.parameter("name"), value.trimmed());
        EXPECT_EQ(request.parameter("tag"), value.trimmed());
        EXPECT_EQ(request.parameter("codec"), value);
        EXPECT_EQ(request.parameter("order"), "votes");
        EXPECT_EQ(request.parameter("hidebroken"), "true");
    }
}

TEST(DirectoryForm, TheServerFiltersOrdersAndPagesAsAsked)
{
    FakeDirectoryServer server;
    auto station = [](const char *name, const char *codec, int bitrate, int votes, const char *country,
                      const char *tags, int clicks) {
        // The uuid is derived from the name: "Jazz Plus" gives "jazz-plus".
        QJsonObject s = stationObject(name, QString(name).toLower().replace(' ', '-'), codec, bitrate, votes, country, tags);
        s["clickcount"] = clicks;
        return s;
    };
    // With 999 votes the broken station would head every list ordered by votes, so its absence
    // from the results shows hidebroken at work.
    QJsonObject broken = station("Broken Jazz", "MP3", 128, 999, "DE", "jazz", 0);
    broken["lastcheckok"] = 0;
    server.stations = QJsonArray{station("Jazz Plus", "AAC+", 64, 50, "DE", "jazz,soul", 10),
                                 station("Jazz Plain", "AAC", 128, 70, "FR", "jazz", 300),
                                 station("R&B Soul+Funk", "MP3", 192, 30, "de", "r&b,soul+funk", 20),
                                 station("100 Best Jazz", "MP3", 320, 90, "US", "jazz", 5),
                                 station("Caf\u00e9 M\u00fcller", "OGG", 96, 10, "AT", "chanson", 1),
                                 broken};
    StationDirectory directory;
    directory.setServers({server.baseAddress()});
    // Builds a default StationQuery and applies one change, so each case states only what differs.
    const auto query = [](auto change) {
        StationQuery q;
        change(q);
        return q;
    };
    // Traces: by votes, the expected order runs 90, 70, 50, 30, 10. bitrateMin 192 keeps 320 and
    // 192. "de" matches "DE" and "de" but not the broken station. The jazz tag ordered by clicks
    // gives 300, 10, 5. Page offset 1 with limit 2 takes the second and third by votes. "100%
    // jazz" becomes LIKE '%100% jazz%'.
    const struct {
        const char *what;
        StationQuery query;
        QStringList found;
    } cases[] = {
        {"all, by votes", {}, {"100 Best Jazz", "Jazz Plain", "Jazz Plus", "R&B Soul+Funk", "Caf\u00e9 M\u00fcller"}},
        {"AAC+ is not AAC", query([](StationQuery &q) { q.codec = "AAC+"; }), {"Jazz Plus"}},
        {"codec in any case", query([](StationQuery &q) { q.codec = "aac"; }), {"Jazz Plain"}},
        {"a name with + & =", query([](StationQuery &q) { q.name = "r&b soul+funk"; }), {"R&B Soul+Funk"}},
        {"a tag with +", query([](StationQuery &q) { q.tag = "soul+funk"; }), {"R&B Soul+Funk"}},
        {"'%' is a wildcard to the server", query([](StationQuery &q) { q.name = "100% jazz"; }), {"100 Best Jazz"}},
        {"non-ASCII", query([](StationQuery &q) { q.name = "caf\u00e9 m\u00fc"; }), {"Caf\u00e9 M\u00fcller"}},
        {"country code", query([](StationQuery &q) { q.countryCode = "de"; }), {"Jazz Plus", "R&B Soul+Funk"}},
        {"bit rate", query([](StationQuery &q) { q.bitrateMin = 192; }), {"100 Best Jazz", "R&B Soul+Funk"}},
        {"by clicks", query([](StationQuery &q) { q.order = StationQuery::Order::Clicks; q.tag = "jazz"; }),
         {"Jazz Plain", "Jazz Plus", "100 Best Jazz"}},
        {"a page", query([](StationQuery &q) { q.offset = 1; q.limit = 2; }), {"Jazz Plain", "Jazz Plus"}},
    };
    // A case whose expected list does not match also fails when the server mis-decodes or the
    // client mis-encodes a value.
    for (const auto &c : cases)
        EXPECT_EQ(names(searchOnce(directory, c.query)), c.found) << c.what;
    // The last search is the page case, so both numbers must arrive as plain digits.
    EXPECT_EQ(server.searches().last().parameter("offset"), "1");
    EXPECT_EQ(server.searches().last().parameter("limit"), "2");
}

// --- stations as the directory stores them -------------------------------------

TEST(DirectoryStations, AddressesAreTakenAsStoredAndHlsIsMarked)
{
    QJsonObject piped = stationObject("Piped", "u-piped");
    // A '|' inside url_resolved must come through unchanged.
    piped["url_resolved"] = "http://127.0.0.1:1/stream?a=1|2";
    QJsonObject unchecked = stationObject("Unchecked", "u-unchecked");
    // With an empty url_resolved, the expected stream address is the station's url, the ".pls"
    // one.
    unchecked["url_resolved"] = "";
    QJsonObject hls = stationObject("Pieces", "u-hls");
    hls["hls"] = 1;
    hls["url_resolved"] = "http://127.0.0.1:1/live/master.m3u8";
    int entries = 0;
    // entries is expected to count all three objects.
    const auto stations = parseStationList(json({piped, unchecked, hls}), &entries);
    ASSERT_TRUE(stations.has_value());
    ASSERT_EQ(stations->size(), 3);
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(stations->at(0).streamAddress(), "http://127.0.0.1:1/stream?a=1|2");
    EXPECT_EQ(stations->at(1).streamAddress(), "http://127.0.0.1:1/u-unchecked.pls");
    EXPECT_FALSE(stations->at(1).hls);
    EXPECT_TRUE(stations->at(2).hls);
    // 5 is stationObject's fixed clickcount.
    EXPECT_EQ(stations->at(2).clicks, 5);
}

// --- clicks --------------------------------------------------------------------

TEST(DirectoryClicks, AnAnswerEndsTheClickOnlyFailuresGoToTheNextServer)
{
    struct Case {
        const char *what;
        QString uuid;       // the station clicked
        // "dead" replaces only the first server's address, by one where no fake server listens.
        // "500" and "silent" give every one of the three servers the same handler.
        const char *first;  // how the first server answers: "directory", "500", "silent", "dead"
        QList<int> asked;   // requests each of three servers saw
        bool answered;
    };
    // Any answer from a server, a 404 included, ends the click; only a 500, a time-out or a failed
    // connection moves on to the next server.
    const Case cases[] = {
        {"ok true", "u-ok", "directory", {1, 0, 0}, true},
        {"ok false: last check failed", "u-failed", "directory", {1, 0, 0}, true},
        {"empty url: never checked", "u-unchecked", "directory", {1, 0, 0}, true},
        {"404: unknown station", "u-unknown", "directory", {1, 0, 0}, true},
        {"500 on every server", "u-ok", "500", {1, 1, 1}, false},
        {"time-out on every server", "u-ok", "silent", {1, 1, 1}, false},
        {"no connection, then an answer", "u-ok", "dead", {0, 1, 0}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<FakeDirectoryServer>> servers;
        QStringList addresses;
        const QString kind = QString::fromLatin1(c.first);
        // All three servers hold the same three stations, so whichever one is reached can answer.
        for (int i = 0; i < 3; ++i) {
            auto server = std::make_unique<FakeDirectoryServer>();
            QJsonObject failed = stationObject("Failed", "u-failed");
            failed["lastcheckok"] = 0;
            QJsonObject unchecked = stationObject("Unchecked", "u-unchecked");
            unchecked["url_resolved"] = "";
            server->stations = QJsonArray{stationObject("Ok", "u-ok"), failed, unchecked};
            if (kind == "500")
                server->handler = [](const DirectoryRequest &) { return DirectoryReply{500, "{}"}; };
            else if (kind == "silent")
                server->handler = [](const DirectoryRequest &) { return DirectoryReply{200, "", true}; };
            addresses.append(kind == "dead" && i == 0 ? QStringLiteral("http://127.0.0.1:9") : server->baseAddress());
            servers.push_back(std::move(server));
        }
        StationDirectory directory;
        directory.setServers(addresses);
        // The picker always returns 0, and the cases expect the servers to be asked in list order.
        directory.setPicker([](int) { return 0; });
        // The silent case relies on three held requests ending in turn within the 10000 ms wait
        // below.
        directory.setTimeouts(15000, 300);
        QSignalSpy finished(&directory, &StationDirectory::clickFinished);
        Station station;
        station.uuid = c.uuid;
        station.url = "http://127.0.0.1:1/x";
        directory.click(station);
        ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10000));
        // The short wait lets any late second signal or further request show up before counting.
        QTest::qWait(100); // nothing further is asked
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0][0].toString(), c.uuid);
        EXPECT_EQ(finished[0][1].toBool(), c.answered);
        QList<int> asked;
        for (const auto &server : servers)
            asked.append(server->requestsTo("/json/url/"));
        EXPECT_EQ(asked, c.asked);
        if (kind == "directory" || kind == "dead") {
            // In the dead case, the second server is the one that answered and counted the click.
            const int counted = servers[kind == "dead" ? 1 : 0]->clicks.value(c.uuid);
            EXPECT_EQ(counted, c.uuid == "u-unknown" ? 0 : 1);
        }
    }
}

TEST(DirectoryClicks, TheServerAnswersAsTheDirectoryDoes)
{
    FakeDirectoryServer server;
    QJsonObject failed = stationObject("Failed", "u-failed");
    failed["lastcheckok"] = 0;
    server.stations = QJsonArray{stationObject("Ok", "u-ok"), failed};
    DirectoryRequest request;
    request.method = "GET";
    const struct {
        const char *path;
        int status;
        const char *address; // what Plovet reads of the answer
    } cases[] = {
        {"/json/url/u-ok", 200, "http://127.0.0.1:1/u-ok"},
        {"/json/url/u-failed", 200, ""},
        {"/json/url/nobody", 404, ""},
    };
    for (const auto &c : cases) {
        request.path = c.path;
        const DirectoryReply reply = server.directoryReply(request);
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(parseClickAnswer(reply.body), QString::fromLatin1(c.address)) << c.path;
    }
}

// --- finding the servers -------------------------------------------------------

namespace {

// Answers the DNS questions from tables, later, as a name server would.
class TableResolver : public QObject, public DirectoryResolver {
public:
    QList<Service> services;
    QList<QHostAddress> addresses;
    QMap<QString, QString> names; // address -> name
    QStringList asked;

    // Each lookup records its question and answers through a queued call, so the callback runs
    // only after the call has returned.
    void lookupService(const QString &name, std::function<void(const QList<Service> &)> done) override
    {
        asked.append("SRV " + name);
        // Reads `services` when the queued call runs, not when the question was asked.
        QMetaObject::invokeMethod(this, [this, done] { done(services); }, Qt::QueuedConnection);
    }
    void lookupAddresses(const QString &host, std::function<void(const QList<QHostAddress> &)> done) override
    {
        asked.append("A " + host);
        QMetaObject::invokeMethod(this, [this, done] { done(addresses); }, Qt::QueuedConnection);
    }
    void lookupName(const QHostAddress &address, std::function<void(const QString &)> done) override
    {
        asked.append("PTR " + address.toString());
        const QString name = names.value(address.toString());
        // The name is looked up at call time; an address missing from `names` answers with an
        // empty name.
        QMetaObject::invokeMethod(this, [name, done] { done(name); }, Qt::QueuedConnection);
    }
};

} // namespace

TEST(DirectoryDiscovery, ServiceRecordThenAddressRecordsThenTheServerList)
{
    FakeDirectoryServer at1, de1, nl1;
    for (FakeDirectoryServer *s : {&at1, &de1, &nl1})
        s->stations = QJsonArray{stationObject("One", "uuid-1")};
    // at1 knows the others; its list also names a host outside the directory.
    at1.servers = QJsonArray{QJsonObject{{"ip", "10.0.0.2"}, {"name", "de1.api.radio-browser.info"}},
                             QJsonObject{{"ip", "10.0.0.3"}, {"name", "nl1.api.radio-browser.info"}},
                             QJsonObject{{"ip", "10.0.0.9"}, {"name", "evil.example"}}};
    // Maps directory host names to the fake servers. Any other host, through addressFor, goes to
    // port 9 on loopback, where no fake server listens.
    const QMap<QString, QString> hosts{{"at1.api.radio-browser.info", at1.baseAddress()},
                                       {"de1.api.radio-browser.info", de1.baseAddress()},
                                       {"nl1.api.radio-browser.info", nl1.baseAddress()},
                                       {"dead.api.radio-browser.info", "http://127.0.0.1:9"}};
    const auto addressFor = [&](const QString &host, quint16) { return hosts.value(host, "http://127.0.0.1:9"); };

    struct Case {
        const char *what;
        QList<DirectoryResolver::Service> services;
        QList<QHostAddress> addresses;
        QMap<QString, QString> names;
        QStringList servers; // what the directory uses in the end
        QStringList asked;   // DNS questions
        bool found;
    };
    const QHostAddress a1("10.0.0.1"), a2("10.0.0.2"), a4("10.0.0.4");
    const Case cases[] = {
        {"the SRV record names them",
         {{"de1.api.radio-browser.info", 443}, {"nl1.api.radio-browser.info", 443}, {"x.example", 443}},
         {},
         {},
         {de1.baseAddress(), nl1.baseAddress()},
         {"SRV _api._tcp.radio-browser.info"},
         true},
        {"no SRV: the A records, named, then the list of the first that answers",
         {},
         {a4, a1, a2},
         {{"10.0.0.4", "dead.api.radio-browser.info"}, {"10.0.0.1", "at1.api.radio-browser.info"}, {"10.0.0.2", ""}},
         {de1.baseAddress(), nl1.baseAddress()},
         {"SRV _api._tcp.radio-browser.info", "A all.api.radio-browser.info", "PTR 10.0.0.4", "PTR 10.0.0.1",
          "PTR 10.0.0.2"},
         true},
        {"no SRV, no A record", {}, {}, {}, {}, {"SRV _api._tcp.radio-browser.info", "A all.api.radio-browser.info"},
         false},
        {"addresses without names", {}, {a2}, {}, {}, {"SRV _api._tcp.radio-browser.info", "A all.api.radio-browser.info", "PTR 10.0.0.2"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fake servers are shared across cases, so their recorded requests are cleared first.
        for (FakeDirectoryServer *s : {&at1, &de1, &nl1})
            s->requests.clear();
        auto resolver = std::make_unique<TableResolver>();
        resolver->services = c.services;
        resolver->addresses = c.addresses;
        resolver->names = c.names;
        // The raw pointer is kept before ownership moves into the directory, so the questions can
        // be read afterwards.
        TableResolver *questions = resolver.get();
        StationDirectory directory;
        directory.setResolver(std::move(resolver));
        directory.setAddressForHost(addressFor);
        directory.setPicker([](int) { return 0; });
        QSignalSpy finished(&directory, &StationDirectory::searchFinished);
        QSignalSpy failed(&directory, &StationDirectory::searchFailed);
        directory.search(StationQuery{});
        // Each question appears once in `asked`, which shows that the search and fetchCodecs share
        // one discovery.
        directory.fetchCodecs(); // waits for the same discovery
        ASSERT_TRUE(waitUntil([&] { return finished.size() + failed.size() == 1; }));
        EXPECT_EQ(finished.size(), c.found ? 1 : 0);
        EXPECT_EQ(directory.servers(), c.servers);
        EXPECT_EQ(questions->asked, c.asked);
        if (c.found) {
            EXPECT_EQ(de1.searches().size(), 1); // the first of the list
            ASSERT_TRUE(waitUntil([&] { return de1.requestsTo("/json/codecs") == 1; }));
        }
        // Only the A-record path consults a server's list, and it is expected to ask at1 once.
        if (!c.addresses.isEmpty() && c.found)
            EXPECT_EQ(at1.requestsTo("/json/servers"), 1);
    }
}

TEST(DirectoryDiscovery, TheSettingMayNameSeveralServers)
{
    StationDirectory directory;
    directory.setBaseAddress(" https://a.example/ , https://b.example;http://127.0.0.1:8080  https://a.example");
    EXPECT_EQ(directory.servers(), (QStringList{"https://a.example", "https://b.example", "http://127.0.0.1:8080"}));
    directory.setBaseAddress("");
    EXPECT_TRUE(directory.servers().isEmpty());
}

// --- codecs and countries -----------------------------------------------------

TEST(DirectoryCounts, ListsComeFromTheDirectoryAndAreKeptForADay)
{
    QTemporaryDir cache;
    FakeDirectoryServer server;
    // FLAC appears only on this broken station, so it must be missing from the codec list when
    // hidebroken is sent.
    QJsonObject broken = stationObject("Broken", "u4", "FLAC", 900, 1, "FR");
    broken["lastcheckok"] = 0;
    // Counted with hidebroken: MP3 2 and OGG 1; DE 1 (One) and FR 2 (Two, Three). stationObject
    // supplies "Germany" and "France".
    server.stations = QJsonArray{stationObject("One", "u1", "MP3"), stationObject("Two", "u2", "MP3", 128, 1, "FR"),
                                 stationObject("Three", "u3", "OGG", 96, 1, "FR"), broken};
    // Each call builds a fresh directory on the same cache folder, so a later call can be answered
    // only by the files kept there.
    auto fetch = [&](QList<DirectoryCount> &codecs, QList<DirectoryCount> &countries) {
        StationDirectory directory;
        directory.setServers({server.baseAddress()});
        directory.setCountsCacheFolder(cache.path());
        QSignalSpy codecsReady(&directory, &StationDirectory::codecsReady);
        QSignalSpy countriesReady(&directory, &StationDirectory::countriesReady);
        directory.fetchCodecs();
        directory.fetchCountries();
        // An empty spy right after the calls shows that the ready signals are delivered later,
        // never inside fetchCodecs.
        EXPECT_TRUE(codecsReady.isEmpty()); // never inside the call
        ASSERT_TRUE(waitUntil([&] { return codecsReady.size() == 1 && countriesReady.size() == 1; }));
        codecs = codecsReady[0][0].value<QList<DirectoryCount>>();
        countries = countriesReady[0][0].value<QList<DirectoryCount>>();
    };
    const QList<DirectoryCount> expectedCodecs{{"MP3", "", 2}, {"OGG", "", 1}};
    const QList<DirectoryCount> expectedCountries{{"Germany", "DE", 1}, {"France", "FR", 2}};
    QList<DirectoryCount> codecs, countries;
    fetch(codecs, countries);
    EXPECT_EQ(codecs, expectedCodecs);
    EXPECT_EQ(countries, expectedCountries);
    // One request for codecs and one for countries.
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].parameter("hidebroken"), "true");

    // Within the day the kept lists answer.
    server.stations = QJsonArray{};
    // Were the server asked, the emptied stations would give empty lists; the same lists and an
    // unchanged request count show that the cache answered.
    fetch(codecs, countries);
    EXPECT_EQ(codecs, expectedCodecs);
    EXPECT_EQ(server.requests.size(), 2);

    // A day later they are asked anew; when that fails the old ones do.
    for (const char *name : {"codecs.json", "countries.json"}) {
        // Setting each file's modification time to CountsCacheSeconds plus 60 seconds ago makes
        // both kept lists expire.
        QFile file(cache.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-StationDirectory::CountsCacheSeconds - 60),
                                     QFileDevice::FileModificationTime));
    }
    // Every request now fails with a 500.
    server.handler = [](const DirectoryRequest &) { return DirectoryReply{500, ""}; };
    fetch(codecs, countries);
    // Both lists were asked anew (4 requests in total), and the expired files still supplied the
    // result.
    EXPECT_EQ(server.requests.size(), 4);
    EXPECT_EQ(codecs, expectedCodecs);
    // Without a handler the server answers from the now-empty stations, so the fresh empty lists
    // replace the kept ones.
    server.handler = nullptr;
    fetch(codecs, countries);
    EXPECT_EQ(server.requests.size(), 6);
    EXPECT_TRUE(codecs.isEmpty());
}
