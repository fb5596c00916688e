// Shards, dated file names, files cut at clock boundaries, the clearing of
// old files, the [general] section and the metrics' label escaping, in the
// test process (with the clock in the test's hand where time matters).

#include "fakeicyserver.h"
#include "metricsserver.h"
#include "shard.h"
#include "stationjob.h"
#include "stationspec.h"
#include "testutil.h"
#include "timedfilename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;
using namespace plovet::test;

namespace {

// The empty name must hash to the FNV-1a 64 offset basis.
TEST(Shards, TheHashIsFnv1aOfTheUtf8Name)
{
    // The published FNV-1a 64 test vectors, and a name beyond ASCII.
    EXPECT_EQ(StationNameHash(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(StationNameHash("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(StationNameHash("foobar"), 0x85944171f73967e8ULL);
    EXPECT_EQ(StationNameHash(QString::fromUtf8("Радио")), StationNameHash(QString::fromUtf8("Радио")));
    // The two names look alike but differ in one code point, so the hashes must differ.
    EXPECT_NE(StationNameHash(QString::fromUtf8("Радио")), StationNameHash(QString::fromUtf8("Радиo")));
}

// For 1, 2, 3 and 7 shards, each of 300 names must be held by exactly one shard.
TEST(Shards, EveryStationFallsToExactlyOneShard)
{
    for (const int count : {1, 2, 3, 7}) {
        QList<int> sizes(count, 0);
        for (int i = 0; i < 300; ++i) {
            const QString name = QStringLiteral("Station %1").arg(i);
            int holders = 0;
            for (int k = 0; k < count; ++k) {
                if (Shard{k, count}.holds(name)) {
                    ++holders;
                    ++sizes[k];
                }
            }
            EXPECT_EQ(holders, 1) << name.toStdString() << " of " << count;
        }
        // Each shard needs over half its fair share: for 7 shards 300 / 7 / 2 is 21 in integer
        // division, so each must hold at least 22.
        for (const int size : sizes)
            EXPECT_GT(size, 300 / count / 2) << "the stations are spread, not heaped on one shard";
    }
}

TEST(Shards, TextsAndHostNames)
{
    struct Case {
        QString text;
        std::optional<Shard> shard;
    };
    // K/N is accepted with blanks around the numbers only when 0 <= K < N; K equal to N, a
    // negative K, N of 0, no slash, words, three parts and a count of 10001 are all refused.
    const QList<Case> cases = {
        {"0/3", Shard{0, 3}}, {" 2 / 3 ", Shard{2, 3}}, {"0/1", Shard{0, 1}}, {"3/3", {}},
        {"-1/3", {}},         {"1/0", {}},              {"1", {}},           {"a/b", {}},
        {"1/3/4", {}},        {"0/10001", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseShard(c.text), c.shard) << c.text.toStdString();

    struct Host {
        QString name;
        int count;
        std::optional<Shard> shard;
    };
    // The number is taken from the end of the first dot-separated label and must be below the
    // count; a number in a later label, a label with no number, and K equal to the count give
    // nothing.
    const QList<Host> hosts = {
        {"plovet-record-0", 3, Shard{0, 3}},
        {"plovet-record-2", 3, Shard{2, 3}},
        {"plovet-record-2.plovet-record.radio.svc.cluster.local", 3, Shard{2, 3}},
        {"plovet-record-3", 3, {}},
        {"plovet-record", 3, {}},
        {"web.node1.example.org", 3, {}}, // the number is not the pod's own label's
        {"node12", 20, Shard{12, 20}},
    };
    for (const Host &h : hosts)
        EXPECT_EQ(ShardFromHostName(h.name, h.count), h.shard) << h.name.toStdString();
}

TEST(TimedFileNames, FieldsAreFilledAndNeverLeaveTheFolder)
{
    const QDateTime when(QDate(2026, 3, 5), QTime(7, 4, 9), Qt::UTC);
    struct Case {
        QString pattern;
        QString filled;
    };
    // %j is the day of the year, zero-padded to three digits: 31 + 28 + 5 = 64 for March 5, so
    // "064"; %% gives a single percent sign.
    const QList<Case> cases = {
        {"/srv/archive/%Y-%m-%d/jazz-%H%M.mp3", "/srv/archive/2026-03-05/jazz-0704.mp3"},
        {"/srv/a/%F/%y%j-%S.mp3", "/srv/a/2026-03-05/26064-09.mp3"},
        {"/srv/a/100%%-%H.mp3", "/srv/a/100%-07.mp3"},
        {"/srv/a/plain.mp3", "/srv/a/plain.mp3"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(TimeFieldProblem(c.pattern).isEmpty()) << c.pattern.toStdString();
        const QString filled = FillTimeFields(c.pattern, when);
        EXPECT_EQ(filled, c.filled);
        // cleanPath leaving the name unchanged shows no field produced a ".." or a "//".
        EXPECT_EQ(QDir::cleanPath(filled), filled) << "no field makes a \"..\" or a \"//\"";
        // The fixed folder is the path before the first folder holding a field, and every filled
        // name must lie below it.
        EXPECT_TRUE(filled.startsWith(FixedFolderOf(c.pattern) + "/")) << filled.toStdString();
    }
    EXPECT_EQ(FixedFolderOf("/srv/archive/%Y-%m-%d/jazz-%H%M.mp3"), "/srv/archive");
    EXPECT_EQ(FixedFolderOf("/srv/archive/jazz-%H.mp3"), "/srv/archive");
    EXPECT_EQ(FixedFolderOf("/%Y/jazz.mp3"), "/");
    // The patterns of the parts below the fixed folder.
    struct Parts {
        QString pattern;
        QStringList matching;
        QStringList other;
    };
    // One expression per path part below the fixed folder; they must also match names carrying a "
    // (DD-MM-YYYY @ HH-MM)" suffix and a " (2)" counter, but not values missing their zero
    // padding, a counter without the date suffix, or a ".part" ending.
    const QList<Parts> parts = {
        {"/srv/a/%Y-%m-%d/jazz-%H%M.mp3", {"2026-03-05", "jazz-0704.mp3"}, {"2026-3-05", "jazz-074.mp3"}},
        {"/%Y/jazz.mp3", {"2026", "jazz (05-03-2026 @ 07-04) (2).mp3"}, {"26", "jazz (2).mp3"}},
        {"/srv/a/jazz.mp3", {"jazz (05-03-2026 @ 07-04).mp3"}, {"jazz.mp3.part"}},
    };
    for (const Parts &p : parts) {
        const QList<QRegularExpression> patterns = RecordingNamePatterns(p.pattern);
        ASSERT_EQ(patterns.size(), p.matching.size()) << p.pattern.toStdString();
        for (qsizetype i = 0; i < patterns.size(); ++i) {
            EXPECT_TRUE(patterns.at(i).match(p.matching.at(i)).hasMatch()) << p.matching.at(i).toStdString();
            EXPECT_FALSE(patterns.at(i).match(p.other.at(i)).hasMatch()) << p.other.at(i).toStdString();
        }
    }
    // Fields whose values could hold a "/" or a name (%c, %x, %Z, %n ...) are refused.
    for (const QString bad : {"/a/%c.mp3", "/a/%x.mp3", "/a/%Z.mp3", "/a/%n.mp3", "/a/x%", "/a/%/b.mp3"})
        EXPECT_FALSE(TimeFieldProblem(bad).isEmpty()) << bad.toStdString();
}

TEST(TimedFileNames, ClockBoundaries)
{
    struct Case {
        QDateTime now;
        int minutes;
        QDateTime next;
    };
    const QDate day(2026, 6, 10);
    // The boundary is always after now: at exactly 11:00 with 60 minutes the next is 12:00, not
    // 11:00.
    const QList<Case> cases = {
        {QDateTime(day, QTime(10, 59, 59), Qt::UTC), 60, QDateTime(day, QTime(11, 0), Qt::UTC)},
        {QDateTime(day, QTime(11, 0, 0), Qt::UTC), 60, QDateTime(day, QTime(12, 0), Qt::UTC)},
        {QDateTime(day, QTime(11, 7, 0), Qt::UTC), 15, QDateTime(day, QTime(11, 15), Qt::UTC)},
        {QDateTime(day, QTime(23, 59, 0), Qt::UTC), 60, QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC)},
        // Pieces counted from midnight: the day's last piece of 7 minutes is shorter.
        {QDateTime(day, QTime(23, 57, 0), Qt::UTC), 7, QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC)},
        {QDateTime(day, QTime(5, 0, 0), Qt::UTC), 1440, QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextClockBoundary(c.now, c.minutes), c.next) << c.now.toString(Qt::ISODate).toStdString();
}

class StationsFileKeys : public ::testing::Test {
protected:
    QString write(const QByteArray &text)
    {
        // Each call writes a new numbered file, so rows in one test never overwrite each other.
        const QString path = dir.filePath(QStringLiteral("stations%1.ini").arg(++written));
        writeFile(path, text);
        return path;
    }
    QTemporaryDir dir;
    int written = 0;
};

TEST_F(StationsFileKeys, ArchiveKeysAndTheGeneralSection)
{
    StationsFileSettings settings;
    // The settings pointer receives the [general] values while the stations come back in the
    // result.
    const auto read = ReadStationsFile(write("[general]\nshard=1/3\n"
                                             "[Jazz]\nurl=http://127.0.0.1:1/\nfile=archive/%Y-%m-%d/jazz-%H%M.mp3\n"
                                             "utc=yes\nsplit-every=60\nkeep-days=30\n"
                                             "[Talk]\nurl=http://127.0.0.1:2/\nfile=talk.mp3\n"),
                                       &settings);
    // On failure the reader's own message is printed.
    ASSERT_TRUE(std::holds_alternative<QList<StationSpec>>(read)) << std::get<ArgumentError>(read).message.toStdString();
    const auto stations = std::get<QList<StationSpec>>(read);
    ASSERT_EQ(stations.size(), 2);
    EXPECT_EQ(settings.shard, (Shard{1, 3}));
    const StationSpec &jazz = stations.at(0);
    // A relative file= name is taken relative to the stations file's folder.
    EXPECT_EQ(jazz.file, dir.filePath("archive/%Y-%m-%d/jazz-%H%M.mp3"));
    // timeFields is set because the name holds % fields; Talk's plain name leaves it off.
    EXPECT_TRUE(jazz.timeFields);
    EXPECT_TRUE(jazz.utc);
    EXPECT_EQ(jazz.splitMinutes, 60);
    EXPECT_EQ(jazz.keepDays, 30);
    const StationSpec &talk = stations.at(1);
    EXPECT_FALSE(talk.timeFields);
    EXPECT_EQ(talk.splitMinutes, 0);
    // Zero means no cutting and no clearing.
    EXPECT_EQ(talk.keepDays, 0);
    EXPECT_FALSE(jazz == talk);
    EXPECT_TRUE(talk == talk);
    // Reading must not create a folder named literally after its fields.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("archive/%Y-%m-%d"))) << "no folder is named after a field";
}

TEST_F(StationsFileKeys, MistakesOfTheNewKeys)
{
    const QByteArray station = "url=http://127.0.0.1:1/\n";
    struct Case {
        QByteArray text;
        QString says;
    };
    // Each row holds one mistake; the check is only that the message contains the given words.
    const QList<Case> cases = {
        {"[general]\nshard=3/3\n[A]\n" + station + "file=a.mp3\n", "[general]: shard= wants K/N"},
        {"[general]\ncolour=red\n[A]\n" + station + "file=a.mp3\n", "[general]: a station cannot be named [General]"},
        {"[A]\n" + station + "file=a-%q.mp3\n", "[A]: file=: \"%q\" is no date or time field"},
        {"[A]\n" + station + "file=a.mp3\nsplit-every=0\n", "[A]: split-every= wants whole minutes"},
        {"[A]\n" + station + "file=a.mp3\nsplit-every=1441\n", "[A]: split-every= wants whole minutes"},
        {"[A]\n" + station + "per-song=songs\nsplit-every=60\n", "[A]: split-every= cuts one file="},
        {"[A]\n" + station + "file=a.mp3\nkeep-days=-1\n", "[A]: keep-days= wants whole days"},
        {"[A]\n" + station + "per-song=songs\nkeep-days=3\n", "[A]: keep-days= deletes the files of a file= name"},
        {"[A]\n" + station + "file=a.mp3\nutc=maybe\n", "[A]: utc= wants yes or no."},
    };
    for (const Case &c : cases) {
        const auto read = ReadStationsFile(write(c.text));
        ASSERT_TRUE(std::holds_alternative<ArgumentError>(read)) << c.text.toStdString();
        EXPECT_TRUE(std::get<ArgumentError>(read).message.contains(c.says))
            << std::get<ArgumentError>(read).message.toStdString() << " / " << c.says.toStdString();
    }
}

// Without a shard all 60 come back; with three shards the union, sorted, must equal all names,
// which catches both a lost and a doubled station.
TEST(StationsOfShardTest, TheShardsOfAFileAreItsStations)
{
    QList<StationSpec> all;
    for (int i = 0; i < 60; ++i) {
        StationSpec s;
        s.name = QStringLiteral("S%1").arg(i);
        all.append(s);
    }
    EXPECT_EQ(StationsOfShard(all, std::nullopt).size(), 60);
    QStringList seen;
    for (int k = 0; k < 3; ++k)
        for (const StationSpec &s : StationsOfShard(all, Shard{k, 3}))
            seen << s.name;
    seen.sort();
    QStringList names;
    for (const StationSpec &s : all)
        names << s.name;
    names.sort();
    EXPECT_EQ(seen, names);
}

// Backslash, double quote and line feed are escaped as in the Prometheus text format; other text,
// non-ASCII included, passes unchanged.
TEST(PrometheusLabels, QuotesBackslashesAndLineFeedsAreEscaped)
{
    EXPECT_EQ(PrometheusLabelValue("plain"), "plain");
    EXPECT_EQ(PrometheusLabelValue("a\"b"), "a\\\"b");
    EXPECT_EQ(PrometheusLabelValue("C:\\x"), "C:\\\\x");
    EXPECT_EQ(PrometheusLabelValue("two\nlines"), "two\\nlines");
    EXPECT_EQ(PrometheusLabelValue(QString::fromUtf8("Радио")), QString::fromUtf8("Радио"));
}

class ArchiveJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
    }

    std::unique_ptr<StationJob> makeJob(const StationSpec &spec)
    {
        // The job reads the time through the lambda, so setting now and calling tick() moves its
        // clock.
        auto job = std::make_unique<StationJob>(spec, [this] { return now; });
        // Events are kept as "kind: text" so the tests can count, for example, the delete events.
        QObject::connect(job.get(), &StationJob::event,
                         [this](const QString &kind, const QString &text, const QJsonObject &) {
                             texts.append(kind + ": " + text);
                         });
        return job;
    }

    QTemporaryDir dir;
    FakeIcyServer server;
    QDateTime now;
    QStringList texts;
};

// The archive form: a file per hour, cut at the hour on the same
// connection; the parts laid end to end are the stream.
TEST_F(ArchiveJob, SplitEveryCutsAtEachBoundaryWithoutLosingOrRepeatingAByte)
{
    // One round in local time and one in UTC, each with its own server so connection counts and
    // sent audio start fresh.
    for (const bool utc : {false, true}) {
        FakeIcyServer server;
        ASSERT_TRUE(server.listen());
        server.setScript(endlessScript(8000, 4000, 5));
        // Half a minute before 23:00 on Dec 15, so the hourly cuts fall at 23:00 and at midnight,
        // where the date folder changes too.
        now = QDateTime(QDate(2026, 12, 15), QTime(22, 59, 30), utc ? Qt::UTC : Qt::LocalTime);
        const QString folder = dir.filePath(utc ? "utc" : "local");
        StationSpec spec;
        spec.name = "Archive";
        spec.address = server.address();
        spec.file = folder + "/%Y-%m-%d/archive-%H%M.mp3";
        spec.timeFields = true;
        spec.utc = utc;
        spec.makeFolder = true;
        // Each part gets its own tag in front of its audio (in one round).
        spec.tags = utc;
        spec.splitMinutes = 60;
        auto job = makeJob(spec);
        job->start();
        ASSERT_TRUE(job->isRecording());
        qint64 atLeast = 0;
        // The two boundaries: 23:00:00 and 00:00:00 the next day.
        const QList<QDateTime> moments = {now.addSecs(30), now.addSecs(30 + 3600)};
        for (const QDateTime &moment : moments) {
            // Another 150000 bytes before each cut, so every part is well over the 100000 checked
            // below.
            atLeast += 150000;
            ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > atLeast; }, 20000));
            // One tick a second before the boundary and one at it.
            now = moment.addSecs(-1);
            job->tick();
            now = moment;
            job->tick();
        }
        atLeast += 150000;
        ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > atLeast; }, 20000));
        job->end("done");
        ASSERT_FALSE(job->isRecording());

        // The first name comes from the starting time 22:59, the others from the boundaries, the
        // last in the new day's folder.
        const QStringList parts = {folder + "/2026-12-15/archive-2259.mp3", folder + "/2026-12-15/archive-2300.mp3",
                                   folder + "/2026-12-16/archive-0000.mp3"};
        QByteArray joined;
        for (const QString &part : parts) {
            const QByteArray bytes = readAudio(part);
            EXPECT_GT(bytes.size(), 100000) << part.toStdString();
            // A file starts with an ID3 tag exactly when tags are on.
            EXPECT_EQ(readFile(part).startsWith("ID3"), spec.tags) << part.toStdString();
            joined += bytes;
        }
        // The parts add up to the session's audio count, and below they match the start of what
        // the server sent, so nothing was lost or repeated at a cut.
        EXPECT_EQ(joined.size(), job->session().audioBytes());
        ASSERT_GT(joined.size(), 450000);
        EXPECT_TRUE(joined == server.sentAudio.left(joined.size())) << "the parts end to end are the stream";
        EXPECT_EQ(server.connections, 1) << "the cuts need no new connection";
    }
}

// keep-days: only files this station's name made, only the old ones, never
// the file being written; other files in the same folders stay.
TEST_F(ArchiveJob, KeepDaysDeletesOnlyItsOwnOldFiles)
{
    server.setScript(endlessScript(8000, 4000, 20));
    now = QDateTime::currentDateTime();
    const QString root = dir.filePath("archive");
    // Ten days against keep-days of 7 is old; two days is recent.
    const QDateTime old = now.addDays(-10);
    const QDateTime recent = now.addDays(-2);
    struct File {
        QString path;
        QDateTime written;
        bool goes;
    };
    // Only the old jazz files of the template's shape in dated folders go: four of them, one alone
    // in its folder.
    const QList<File> files = {
        {root + "/2026-01-01/jazz-1000.mp3", old, true},
        {root + "/2026-01-01/jazz-1100 (01-01-2026 @ 11-00).mp3", old, true},
        {root + "/2026-01-01/jazz-1100 (01-01-2026 @ 11-00) (2).mp3", old, true},
        {root + "/2026-01-01/jazz-1200.mp3", recent, false},
        {root + "/2026-01-01/talk-1000.mp3", old, false},     // another station's
        {root + "/2026-01-01/jazz-10.mp3", old, false},       // not the template's shape
        {root + "/2026-01-01/jazz-1000.mp3.txt", old, false}, // a note beside it
        {root + "/notes/jazz-1000.mp3", old, false},          // not a dated folder
        {root + "/jazz-1000.mp3", old, false},                // not in a dated folder
        {root + "/2026-01-02/jazz-0900.mp3", old, true},       // its folder goes with it
    };
    for (const File &f : files) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f.path).absolutePath()));
        ASSERT_TRUE(writeFile(f.path, "audio"));
        QFile file(f.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is set after writing, so it holds the age the clearing sees.
        ASSERT_TRUE(file.setFileTime(f.written, QFileDevice::FileModificationTime));
    }
    // A link that matches is neither followed nor deleted.
    ASSERT_TRUE(QFile::link(files.at(4).path, root + "/2026-01-01/jazz-1300.mp3"));

    StationSpec spec;
    spec.name = "Jazz";
    spec.address = server.address();
    spec.file = root + "/%Y-%m-%d/jazz-%H%M.mp3";
    spec.timeFields = true;
    spec.makeFolder = true;
    spec.keepDays = 7;
    auto job = makeJob(spec);
    // The clearing runs at start, so the checks follow right after it.
    job->start();
    ASSERT_TRUE(job->isRecording());
    for (const File &f : files)
        EXPECT_EQ(QFileInfo::exists(f.path), !f.goes) << f.path.toStdString();
    EXPECT_TRUE(QFileInfo(root + "/2026-01-01/jazz-1300.mp3").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root + "/2026-01-02")) << "an emptied dated folder goes";
    // Four deletes: three old jazz files in the first folder and one in the second; the link is
    // not counted.
    EXPECT_EQ(texts.filter("delete: ").size(), 4) << texts.join("\n").toStdString();

    // The file being written stays however old it looks.
    const QString current = job->session().currentFile();
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(current).size() > 0; }, 20000));
    // Thirty days on, the recent file is 32 days old, and the next tick clears again.
    now = now.addDays(30);
    job->tick();
    EXPECT_TRUE(QFileInfo::exists(current));
    EXPECT_FALSE(QFileInfo::exists(root + "/2026-01-01/jazz-1200.mp3")) << "now it is old too";
    job->end("done");
}

} // namespace

namespace {

// The station's audio counter goes on across the recordings of a window
// station (one a day), as a Prometheus counter should.
TEST_F(ArchiveJob, TheAudioCounterSpansEveryRecordingOfTheStation)
{
    server.setScript(endlessScript(8000, 4000, 5));
    now = QDateTime(QDate(2026, 12, 15), QTime(22, 59, 0));
    StationSpec spec;
    spec.name = "Night";
    spec.address = server.address();
    spec.file = dir.filePath("night.mp3");
    // At 23:02 the job is no longer recording, so the window here lasts two minutes.
    spec.window = DailyWindow{QTime(23, 0), 2};
    auto job = makeJob(spec);
    job->start();
    // Before the window opens nothing has been counted.
    EXPECT_EQ(job->audioBytesTotal(), 0);
    now = QDateTime(QDate(2026, 12, 15), QTime(23, 0, 0));
    job->tick();
    ASSERT_TRUE(job->isRecording());
    ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > 100000; }, 20000));
    now = now.addSecs(120);
    job->tick();
    ASSERT_FALSE(job->isRecording());
    const qint64 first = job->session().audioBytes();
    EXPECT_EQ(job->audioBytesTotal(), first);

    // The next day's window starts a new recording; session() then refers to it.
    now = QDateTime(QDate(2026, 12, 16), QTime(23, 0, 0));
    job->tick();
    ASSERT_TRUE(job->isRecording());
    ASSERT_TRUE(waitUntil([&] { return job->session().audioBytes() > 100000; }, 20000));
    job->end("done");
    // The total is the first window's bytes plus the second's, so it never goes back to zero
    // between recordings.
    EXPECT_EQ(job->audioBytesTotal(), first + job->session().audioBytes());
    EXPECT_GT(job->audioBytesTotal(), first + 100000);
}

} // namespace
