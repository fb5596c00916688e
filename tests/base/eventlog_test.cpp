// The log file: where it lies, what one line looks like, and the rotation
// at 1 MB that keeps one older file.

#include "eventlog.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace plovet;
using plovet::test::readFile;

namespace {

TEST(EventLog, LiesInTheStateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/state-here");
    EXPECT_EQ(EventLog::defaultPath(), "/var/tmp/state-here/plovet/plovet.log");
    // Unset or relative: the default under the home folder.
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(EventLog::defaultPath(), QDir::homePath() + "/.local/state/plovet/plovet.log");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(EventLog::defaultPath(), QDir::homePath() + "/.local/state/plovet/plovet.log");
    if (!saved.isNull())
        qputenv("XDG_STATE_HOME", saved);
}

TEST(EventLog, WritesOneLinePerEventAndCreatesTheFolder)
{
    QTemporaryDir dir;
    EventLog log("Plovet", dir.filePath("state/plovet/plovet.log"));
    ASSERT_TRUE(log.write("start", "http://radio.example/ into /music/show.mp3"));
    // A server's text cannot make a line of its own.
    ASSERT_TRUE(log.write("failure", "Reason: evil\n2026-01-01T00:00:00 Plovet[1] stop: forged\r"));
    const QList<QByteArray> lines = readFile(log.path()).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(?:Z|[+-]\\d\\d:\\d\\d) Plovet\\[%1\\] (\\w+): (.*)$")
                                       .arg(QCoreApplication::applicationPid()));
    const auto first = shape.match(QString::fromUtf8(lines[0]));
    ASSERT_TRUE(first.hasMatch()) << lines[0].constData();
    EXPECT_EQ(first.captured(1), "start");
    EXPECT_EQ(first.captured(2), "http://radio.example/ into /music/show.mp3");
    const auto second = shape.match(QString::fromUtf8(lines[1]));
    ASSERT_TRUE(second.hasMatch()) << lines[1].constData();
    EXPECT_EQ(second.captured(1), "failure");
    EXPECT_EQ(second.captured(2), "Reason: evil 2026-01-01T00:00:00 Plovet[1] stop: forged ");
}

TEST(EventLog, RotatesAtOneMegabyteKeepingOneOlderFile)
{
    QTemporaryDir dir;
    EventLog log("PLV Scheduler", dir.filePath("plovet.log"));
    const QString details(1000, QLatin1Char('x'));
    // Write until the first rotation happened.
    int lines = 0;
    while (!QFileInfo::exists(log.rotatedPath())) {
        ASSERT_TRUE(log.write("scheduler", details));
        ASSERT_LE(QFileInfo(log.path()).size(), EventLog::RotateAtBytes);
        ASSERT_LT(++lines, 2000);
    }
    const qint64 rotatedSize = QFileInfo(log.rotatedPath()).size();
    EXPECT_GT(rotatedSize, EventLog::RotateAtBytes - 1100);
    EXPECT_LE(rotatedSize, EventLog::RotateAtBytes);
    EXPECT_EQ(readFile(log.path()).count('\n'), 1); // the line that did not fit
    const QByteArray firstRotated = readFile(log.rotatedPath());

    // The next rotation replaces the older file: never more than two.
    // (Other text: within one second the lines would read the same.)
    const QString laterDetails(1000, QLatin1Char('y'));
    for (qint64 previous = 0;;) {
        ASSERT_TRUE(log.write("scheduler", laterDetails));
        const qint64 size = QFileInfo(log.path()).size();
        if (size < previous)
            break;
        previous = size;
    }
    EXPECT_NE(readFile(log.rotatedPath()), firstRotated);
    EXPECT_EQ(QDir(dir.path()).entryList({"plovet.log*"}, QDir::Files),
              (QStringList{"plovet.log", "plovet.log.1"}));
}

TEST(EventLog, EnsureExistsMakesAnEmptyFileOnce)
{
    QTemporaryDir dir;
    EventLog log("Plovet", dir.filePath("a/b/plovet.log"));
    ASSERT_TRUE(log.ensureExists());
    EXPECT_TRUE(QFileInfo(log.path()).isFile());
    EXPECT_EQ(QFileInfo(log.path()).size(), 0);
    ASSERT_TRUE(log.write("stop", "x"));
    ASSERT_TRUE(log.ensureExists());
    EXPECT_GT(QFileInfo(log.path()).size(), 0); // not emptied
}

TEST(EventLog, AnUnwritablePlaceFailsQuietly)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EventLog log("Plovet", dir.filePath("file/plovet.log")); // a file where a folder must be
    EXPECT_FALSE(log.write("start", "x"));
    EXPECT_FALSE(log.ensureExists());
}

TEST(EventLog, APipeInTheLogsPlaceIsNeitherWaitedForNorReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plovet.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EventLog log("Plovet", path);
    {
        const test::HangGuard guard(20); // opening it for writing would wait for a reader
        EXPECT_FALSE(log.write("start", "x"));
        EXPECT_FALSE(log.ensureExists());
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Somebody who may write where the log goes puts a link there: the
// programs would append to whatever it points at.
TEST(EventLog, ASymbolicLinkInTheLogsPlaceIsRefusedAndReportedOnce)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("precious.txt");
    ASSERT_TRUE(test::writeFile(target, "mine\n"));
    const QString path = dir.filePath("plovet.log");
    ASSERT_TRUE(QFile::link(target, path));

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    EventLog log("Plovet", path);
    const bool wrote = log.write("start", "x");
    const bool wroteAgain = log.write("stop", "y");
    const bool created = log.ensureExists();
    qInstallMessageHandler(previous);

    EXPECT_FALSE(wrote);
    EXPECT_FALSE(wroteAgain);
    EXPECT_FALSE(created);
    EXPECT_EQ(readFile(target), QByteArray("mine\n"));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(path)) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("symbolic link")) << warnings[0].toStdString();

    // A link to nowhere is no way in either: nothing is created at its end.
    const QString dangling = dir.filePath("dangling.log");
    ASSERT_TRUE(QFile::link(dir.filePath("created-through-link"), dangling));
    EventLog other("Plovet", dangling);
    EXPECT_FALSE(other.write("start", "x"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("created-through-link")));
}

} // namespace
