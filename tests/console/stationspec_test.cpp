// What plovet-record accepts on its command line and in a stations file.

#include "stationspec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

// A loopback address that serves only as the station's text in these cases; parsing is checked,
// and nothing here connects to it.
const QString Url = QStringLiteral("http://127.0.0.1:8000/stream");

TEST(RecordCommandLine, GoodArgumentsGiveTheStation)
{
    const auto parsed = ParseRecordCommandLine({Url, "-o", "/srv/a.mp3", "--minutes", "1.5", "--no-tags",
                                                "--no-reconnect", "--json"});
    // get_if yields null when the parse produced an ArgumentError, and ASSERT_TRUE then ends the
    // test before the pointer is used.
    const auto *request = std::get_if<RecordRequest>(&parsed);
    ASSERT_TRUE(request);
    // One address on the command line gives exactly one station.
    ASSERT_EQ(request->stations.size(), 1);
    const StationSpec &s = request->stations.first();
    EXPECT_EQ(s.address, Url);
    EXPECT_EQ(s.file, "/srv/a.mp3");
    // -o and --per-song are the two ways to name the output; giving -o leaves the per-song folder
    // empty.
    EXPECT_TRUE(s.perSongFolder.isEmpty());
    EXPECT_EQ(s.minutes, 1.5);
    EXPECT_FALSE(s.megabytes);
    EXPECT_FALSE(s.tags);
    EXPECT_FALSE(s.reconnect);
    EXPECT_EQ(request->form, OutputForm::Json);

    // Options may come before the address; the order of arguments does not matter.
    const auto perSong = ParseRecordCommandLine({"--per-song", "/srv/songs", "--megabytes", "700", "--quiet", Url});
    ASSERT_TRUE(std::holds_alternative<RecordRequest>(perSong));
    const StationSpec &p = std::get<RecordRequest>(perSong).stations.first();
    EXPECT_EQ(p.perSongFolder, "/srv/songs");
    EXPECT_EQ(p.megabytes, 700.0);
    // With no --no-tags, --no-reconnect or --give-up, tags and reconnecting are on and giving up
    // waits 10 minutes.
    EXPECT_TRUE(p.tags);
    EXPECT_TRUE(p.reconnect);
    EXPECT_EQ(p.giveUpMinutes, 10.0);

    // A give-up of 0 is accepted, where -1 is rejected in the cases below.
    const auto patient = ParseRecordCommandLine({Url, "-o", "a.mp3", "--give-up", "0"});
    ASSERT_TRUE(std::holds_alternative<RecordRequest>(patient));
    EXPECT_EQ(std::get<RecordRequest>(patient).stations.first().giveUpMinutes, 0.0);
    // --quiet picks the Quiet form; it is checked on the second parse, which carried that flag.
    EXPECT_EQ(std::get<RecordRequest>(perSong).form, OutputForm::Quiet);
}

TEST(RecordCommandLine, BadArgumentsGiveOneLineSayingWhat)
{
    struct Case {
        QStringList arguments;
        QString says;
    };
    // --minutes must be a positive number, so both 0 and "ten" fail; an empty -o value, a second
    // address, a repeated -o and the clashing pairs --give-up/--no-reconnect and --quiet/--json
    // each fail. With --config, an address or --minutes must give a message naming that clash,
    // even though the file cannot be read.
    const QList<Case> cases = {
        {{}, "No stream address"},
        {{"-o", "a.mp3"}, "No stream address"},
        {{Url}, "Give one output"},
        {{Url, "-o", "a.mp3", "--per-song", "d"}, "Give one output"},
        {{Url, "-o", ""}, "empty"},
        {{Url, Url, "-o", "a.mp3"}, "one too many"},
        {{Url, "-o", "a.mp3", "--minutes", "0"}, "--minutes"},
        {{Url, "-o", "a.mp3", "--minutes", "ten"}, "--minutes"},
        {{Url, "-o", "a.mp3", "--megabytes", "-3"}, "--megabytes"},
        {{Url, "-o", "a.mp3", "--minutes"}, "Missing value"},
        {{Url, "-o", "a.mp3", "--give-up", "-1"}, "--give-up"},
        {{Url, "-o", "a.mp3", "--give-up", "5", "--no-reconnect"}, "exclude each other"},
        {{Url, "-o", "a.mp3", "-o", "b.mp3"}, "more than once"},
        {{Url, "-o", "a.mp3", "--bogus"}, "Unknown option"},
        {{Url, "-o", "a.mp3", "--quiet", "--json"}, "exclude"},
        {{"--config", "/nonexistent/stations.ini"}, "cannot read"},
        {{"--config", "/nonexistent/stations.ini", Url}, "no URL"},
        {{"--config", "/nonexistent/stations.ini", "--minutes", "3"}, "--minutes"},
    };
    for (const Case &c : cases) {
        const auto parsed = ParseRecordCommandLine(c.arguments);
        const auto *error = std::get_if<ArgumentError>(&parsed);
        ASSERT_TRUE(error) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(error->message.contains(c.says)) << error->message.toStdString();
        // Every error message must fit on a single line, with no line break anywhere in it.
        EXPECT_FALSE(error->message.contains('\n')) << error->message.toStdString();
    }
}

// Gives each test case a fresh stations.ini in a temporary folder that QTemporaryDir removes when
// the fixture is destroyed.
class StationsFile : public ::testing::Test {
protected:
    // Each text in a folder of its own: QSettings keeps what it read of a
    // path, and two texts of one size written within a second look alike.
    QString write(const QByteArray &text)
    {
        // The counter is raised before use, so the first text lands in folder "1" and no two calls
        // share a folder.
        QDir(dir.path()).mkpath(QString::number(++written));
        // The file is always named stations.ini, which is why every error message must begin with
        // "stations.ini: ".
        const QString path = dir.filePath(QString::number(written) + "/stations.ini");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path;
    }
    QTemporaryDir dir;
    int written = 0;
};

TEST_F(StationsFile, ListsEveryStationWithPathsFromTheFilesFolder)
{
    // Three sections cover a relative file=, a per-song folder with a daily window and every
    // tuning key, and a quoted value holding a comma.
    const QString path = write("[Jazz One]\n"
                               "url=http://127.0.0.1:8000/jazz\n"
                               "file=recordings/jazz.mp3\n"
                               "megabytes=100\n"
                               "\n"
                               "[Night Talk]\n"
                               "url=http://127.0.0.1:8001/talk\n"
                               "per-song=/srv/talk\n"
                               "at=23:30\n"
                               "for=90\n"
                               "tags=no\n"
                               "reconnect=yes\n"
                               "give-up=2.5\n"
                               "stall=7.5\n"
                               "min-song=0\n"
                               "cut-adjust=-0.8\n"
                               "\n"
                               "[Comma]\n"
                               "url=http://127.0.0.1:8002/a\n"
                               "file=\"Artist, Song.mp3\"\n");
    const auto read = ReadStationsFile(path);
    // The streamed message is built only when the assertion fails, so std::get<ArgumentError> runs
    // only when the variant does hold an error.
    ASSERT_TRUE(std::holds_alternative<QList<StationSpec>>(read)) << std::get<ArgumentError>(read).message.toStdString();
    const auto stations = std::get<QList<StationSpec>>(read);
    ASSERT_EQ(stations.size(), 3);
    // A name that is not found gives a default StationSpec, so the checks below fail instead of
    // reading past the list.
    auto byName = [&](const QString &name) {
        for (const StationSpec &s : stations)
            if (s.name == name)
                return s;
        return StationSpec();
    };
    const StationSpec jazz = byName("Jazz One");
    EXPECT_EQ(jazz.address, "http://127.0.0.1:8000/jazz");
    // A relative file= is resolved against the folder of the stations file, not the working
    // directory.
    EXPECT_EQ(jazz.file, QFileInfo(path).dir().filePath("recordings/jazz.mp3"));
    EXPECT_EQ(jazz.megabytes, 100.0);
    // Without at= and for= a station has no time window.
    EXPECT_FALSE(jazz.window);
    const StationSpec talk = byName("Night Talk");
    EXPECT_EQ(talk.perSongFolder, "/srv/talk");
    ASSERT_TRUE(talk.window);
    // at=23:30 with for=90 gives a window opening at 23:30 and lasting 90 minutes.
    EXPECT_EQ(talk.window->at, QTime(23, 30));
    EXPECT_EQ(talk.window->minutes, 90.0);
    EXPECT_FALSE(talk.tags);
    EXPECT_TRUE(talk.reconnect);
    EXPECT_EQ(talk.giveUpMinutes, 2.5);
    // Each tuning key left out of a section takes a default: give-up 10 minutes, stall 20 s,
    // min-song 2 s, cut-adjust 0.
    EXPECT_EQ(jazz.giveUpMinutes, 10.0);
    EXPECT_EQ(talk.stallSeconds, 7.5);
    EXPECT_EQ(jazz.stallSeconds, 20.0);
    EXPECT_EQ(talk.minSongSeconds, 0.0);
    EXPECT_EQ(jazz.minSongSeconds, 2.0);
    // A negative cut-adjust is accepted, and so is a min-song of 0.
    EXPECT_EQ(talk.cutAdjustSeconds, -0.8);
    EXPECT_EQ(jazz.cutAdjustSeconds, 0.0);
    // QSettings would split an unquoted value at the comma; the quotes keep it as one file name.
    EXPECT_EQ(byName("Comma").file, QFileInfo(path).dir().filePath("Artist, Song.mp3"));
}

TEST_F(StationsFile, MistakesNameTheStation)
{
    struct Case {
        QByteArray text;
        QString says;
    };
    // Each message must name the section at fault, such as [B] when two stations write to the same
    // file. at= without for=, an hour of 25, for=2000, stall=0, min-song=-1 and cut-adjust=40 are
    // each rejected. A duplicated section reports the lines where it starts.
    const QList<Case> cases = {
        {"", "no station"},
        {"url=http://a/\n", "outside"},
        {"[A]\nfile=a.mp3\n", "[A]: url= is missing"},
        {"[A]\nurl=http://a/\n", "[A]: give one of"},
        {"[A]\nurl=http://a/\nfile=a.mp3\nper-song=d\n", "[A]: give one of"},
        {"[A]\nurl=http://a/\nfile=a.mp3\n[B]\nurl=http://b/\nfile=a.mp3\n", "[B]: "},
        {"[A]\nurl=http://a/\nfile=a.mp3\nminutes=0\n", "[A]: minutes="},
        {"[A]\nurl=http://a/\nfile=a.mp3\nat=23:00\n", "[A]: a time window"},
        {"[A]\nurl=http://a/\nfile=a.mp3\nat=25:00\nfor=10\n", "[A]: at="},
        {"[A]\nurl=http://a/\nfile=a.mp3\nat=23:00\nfor=2000\n", "[A]: for="},
        {"[A]\nurl=http://a/\nfile=a.mp3\ntags=maybe\n", "[A]: tags="},
        {"[A]\nurl=http://a/\nfile=a.mp3\ngive-up=soon\n", "[A]: give-up="},
        {"[A]\nurl=http://a/\nfile=a.mp3\nstall=0\n", "[A]: stall="},
        {"[A]\nurl=http://a/\nfile=a.mp3\nmin-song=-1\n", "[A]: min-song="},
        {"[A]\nurl=http://a/\nfile=a.mp3\ncut-adjust=40\n", "[A]: cut-adjust="},
        {"[A]\nurl=http://a/\nfile=a.mp3\ncut-adjust=late\n", "[A]: cut-adjust="},
        {"[A]\nurl=http://a/\nfile=a.mp3\nfiel=b.mp3\n", "[A]: unknown key \"fiel\""},
        {"[Talk/Night]\nurl=http://a/\nfile=a.mp3\n", "[Talk/Night]: a station name must not contain \"/\""},
        {"[A]\nurl=ftp://a/\nfile=a.mp3\n", "[A]: url= wants an http:// or https:// address, not \"ftp://a/\""},
        {"[A]\nurl=a.example:8000/live\nfile=a.mp3\n", "[A]: url= wants an http:// or https:// address"},
        {"[A]\nurl=http://a/\nfile=a.mp3\n[A]\nurl=http://b/\nfile=b.mp3\n",
         "[A]: the section is written more than once (lines 1, 4)"},
        {"[General]\nurl=http://a/\nfile=a.mp3\n", "[General]: a station cannot be named [General]"},
        {"[A]\nurl=http://a/\nfile=blocker/a.mp3\n", "[A]: the folder "},
    };
    for (const Case &c : cases) {
        const QString path = write(c.text);
        // A file where a folder should be made.
        QFile(QFileInfo(path).dir().filePath("blocker")).open(QIODevice::WriteOnly);
        const auto read = ReadStationsFile(path);
        const auto *error = std::get_if<ArgumentError>(&read);
        ASSERT_TRUE(error) << c.text.toStdString();
        EXPECT_TRUE(error->message.startsWith("stations.ini: ")) << error->message.toStdString();
        EXPECT_TRUE(error->message.contains(c.says)) << error->message.toStdString() << " / " << c.says.toStdString();
    }
}

// Every mistake of the checks made before anything runs is one line.
TEST_F(StationsFile, SeveralMistakesAreOneLineEach)
{
    const auto read = ReadStationsFile(write("[A]\nurl=http://a/\nfile=a.mp3\n"
                                             "[General]\nurl=http://g/\nfile=g.mp3\n"
                                             "[A]\nurl=http://b/\nfile=b.mp3\n"));
    const auto *error = std::get_if<ArgumentError>(&read);
    ASSERT_TRUE(error);
    // Both mistakes are reported together, one per line, with [A] first and [General] second.
    EXPECT_EQ(error->message.split('\n'),
              (QStringList{"stations.ini: [A]: the section is written more than once (lines 1, 7); each station "
                           "needs a name of its own.",
                           "stations.ini: [General]: a station cannot be named [General]: that name holds the "
                           "file's top-level keys; rename the section."}));
}

// A missing folder of file= is made at the start, as a per-song folder is.
TEST_F(StationsFile, AMissingFolderIsNoMistake)
{
    const QString path = write("[A]\nurl=http://a/\nfile=new/folder/a.mp3\n");
    // The folder new/folder does not exist, yet reading succeeds.
    const auto read = ReadStationsFile(path);
    ASSERT_TRUE(std::holds_alternative<QList<StationSpec>>(read)) << std::get<ArgumentError>(read).message.toStdString();
    const StationSpec a = std::get<QList<StationSpec>>(read).first();
    EXPECT_EQ(a.file, QFileInfo(path).dir().filePath("new/folder/a.mp3"));
    // The missing folder is marked to be made rather than reported as a mistake.
    EXPECT_TRUE(a.makeFolder);
}

// Run with TZ=Europe/Berlin (see CMakeLists.txt): on 30 March 2031 the
// clocks go from 02:00 to 03:00; a window at 02:30 opens at 03:00.
TEST(DailyWindowTest, AWindowInTheSkippedHourOpensAtTheNextMinute)
{
    const QDate day(2031, 3, 30);
    // In a zone with that clock change, 01:30 to 03:30 spans only 3600 seconds; any other gap
    // means the zone has no such change that night.
    if (QDateTime(day, QTime(1, 30)).secsTo(QDateTime(day, QTime(3, 30))) != 3600)
        GTEST_SKIP() << "the local time zone has no clock change that night";
    // Opens at 02:30 and lasts 60 minutes.
    const DailyWindow window{QTime(2, 30), 60};
    EXPECT_FALSE(window.occurrenceAt(QDateTime(day, QTime(1, 59, 59))).isValid());
    // The window opens at the first valid time after the skipped hour, 03:00, and that is the
    // start returned.
    EXPECT_EQ(window.occurrenceAt(QDateTime(day, QTime(3, 0))), QDateTime(day, QTime(3, 0)));
    EXPECT_EQ(window.occurrenceAt(QDateTime(day, QTime(3, 59, 59))), QDateTime(day, QTime(3, 0)));
    // The 60 minutes count from 03:00, so at 03:59:59 the window is still open and at 04:00 it has
    // closed.
    EXPECT_FALSE(window.occurrenceAt(QDateTime(day, QTime(4, 0))).isValid());
    // The day before and after, 02:30 as written.
    EXPECT_EQ(window.occurrenceAt(QDateTime(day.addDays(1), QTime(2, 45))), QDateTime(day.addDays(1), QTime(2, 30)));
}

TEST(DailyWindowTest, FindsTheOccurrenceAlsoPastMidnight)
{
    // Opens at 23:00 and lasts 90 minutes, so it runs until 00:30 the next day.
    const DailyWindow window{QTime(23, 0), 90};
    const QDate day(2026, 12, 15);
    struct Case {
        QDateTime now;
        QDateTime start;
    };
    // An invalid QDateTime means no window is open. After midnight the start returned is still
    // 23:00 of the day before, and 00:30 itself is already outside the window.
    const QList<Case> cases = {
        {QDateTime(day, QTime(22, 59, 59)), {}},
        {QDateTime(day, QTime(23, 0)), QDateTime(day, QTime(23, 0))},
        {QDateTime(day.addDays(1), QTime(0, 29, 59)), QDateTime(day, QTime(23, 0))},
        {QDateTime(day.addDays(1), QTime(0, 30)), {}},
        {QDateTime(day, QTime(12, 0)), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(window.occurrenceAt(c.now), c.start) << c.now.toString(Qt::ISODate).toStdString();
}

} // namespace
