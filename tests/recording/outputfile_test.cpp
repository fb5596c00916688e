#include "fakeicyserver.h"
#include "outputfile.h"
#include "testutil.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>

using namespace plovet;

TEST(OutputFile, WritesInBatchesOfMoreThan64000Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("batch.mp3");
    OutputFile file;
    ASSERT_TRUE(file.open(path));
    const QByteArray data = test::icy::audio(64001, 1);
    file.write(data.constData(), 63999);
    file.write(data.constData() + 63999, 1);
    EXPECT_EQ(QFileInfo(path).size(), 0); // 64000 bytes wait
    file.write(data.constData() + 64000, 1);
    EXPECT_EQ(QFileInfo(path).size(), 64001);
    file.write("abc", 3);
    file.close();
    EXPECT_EQ(test::readFile(path), data + "abc");
}

TEST(OutputFile, OpenTruncates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.mp3");
    {
        OutputFile f;
        ASSERT_TRUE(f.open(path));
        f.write("old content", 11);
    }
    OutputFile f;
    ASSERT_TRUE(f.open(path));
    f.close();
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_FALSE(f.open(dir.filePath("no/such/folder/x.mp3")));
    EXPECT_FALSE(f.open(dir.path())); // a folder
}

TEST(OutputFile, PathUtilities)
{
    EXPECT_EQ(GetFileNameFromPath("/music/Song.mp3"), "Song.mp3");
    EXPECT_EQ(GetFileNameFromPath("Song.mp3"), "Song.mp3");

    const QDateTime when(QDate(2006, 3, 5), QTime(14, 7));
    EXPECT_EQ(DatedFileName("/Music/Song.mp3", when), "/Music/Song (05-03-2006 @ 14-07).mp3");
    EXPECT_EQ(DatedFileName("/Song.x/Song.mp3", when), "/Song.x/Song (05-03-2006 @ 14-07).mp3");
    EXPECT_EQ(DatedFileName("/Music/Song", when), "/Music/Song (05-03-2006 @ 14-07)");
    EXPECT_EQ(DatedFileName("/Music/a.b.mp3", QDateTime(QDate(2026, 12, 31), QTime(9, 5))),
              "/Music/a.b (31-12-2026 @ 09-05).mp3");
}

TEST(OutputFile, AFreeNameBesideWhatIsTaken)
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2006, 3, 5), QTime(14, 7));
    const QString show = dir.filePath("show.mp3");
    const QString dated = dir.filePath("show (05-03-2006 @ 14-07).mp3");
    auto touch = [](const QString &path) { ASSERT_TRUE(test::writeFile(path, "old")); };
    auto free = [&](const QString &path) { return FreeFileName(path, when, OutputFileExists); };
    EXPECT_EQ(free(show), show); // nothing there yet
    touch(show);
    EXPECT_EQ(free(show), dated);
    touch(dated);
    EXPECT_EQ(free(show), dir.filePath("show (05-03-2006 @ 14-07) (2).mp3"));
    touch(dir.filePath("show (05-03-2006 @ 14-07) (2).mp3"));
    EXPECT_EQ(free(show), dir.filePath("show (05-03-2006 @ 14-07) (3).mp3"));
    EXPECT_EQ(test::readFile(show), "old");
    // Without an extension the stamp goes at the end.
    const QString plain = dir.filePath("recording");
    touch(plain);
    EXPECT_EQ(free(plain), dir.filePath("recording (05-03-2006 @ 14-07)"));
    // What counts as taken is the caller's: a folder is no file to keep for
    // OutputFileExists, but it is taken for PathTaken.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.mp3")));
    EXPECT_EQ(free(dir.filePath("folder.mp3")), dir.filePath("folder.mp3"));
    EXPECT_EQ(FreeFileName(dir.filePath("folder.mp3"), when, PathTaken),
              dir.filePath("folder (05-03-2006 @ 14-07).mp3"));
    // All taken: no name rather than an existing one.
    int asked = 0;
    EXPECT_EQ(FreeFileName(show, when, [&](const QString &) { return ++asked > 0; }), QString());
    EXPECT_EQ(asked, MaxFreeNameAttempts);
}

TEST(OutputFile, AFreeNameCutToFitKeepsItsStampAndExtension)
{
    const QDateTime when(QDate(2006, 3, 5), QTime(14, 7));
    const QString longName = "/music/" + QString(300, QChar(u'\u00e9')) + ".mp3";
    int attempt = 0;
    const QString name = GetFileNameFromPath(FreeFileName(longName, when, [&](const QString &) {
        return attempt++ < 2; // the name and its dated name are taken
    }, 255));
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_GE(name.toUtf8().size(), 254); // cut by one character at most too many
    EXPECT_TRUE(name.endsWith(" (05-03-2006 @ 14-07) (2).mp3")) << name.toStdString();
    EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
}

TEST(OutputFile, AFullDiskIsToldAsSuchAndOnlyWhatWasWrittenCounts)
{
    // /dev/full answers every write with ENOSPC.
    OutputFile full;
    ASSERT_TRUE(full.open("/dev/full"));
    const QByteArray data = test::icy::audio(70000, 2);
    EXPECT_FALSE(full.write(data.constData(), data.size()));
    EXPECT_EQ(full.errorString(), "The disk is full");
    EXPECT_EQ(full.takeDroppedBytes(), data.size());
    EXPECT_EQ(full.takeDroppedBytes(), 0);
    full.close();

    // A write that stops half-way: what reached the file is all that counts.
    QTemporaryDir dir;
    const QString path = dir.filePath("half.mp3");
    OutputFile half;
    ASSERT_TRUE(half.open(path));
    {
        const test::FileSizeLimit limit(50000);
        EXPECT_FALSE(half.write(data.constData(), data.size()));
    }
    const qint64 dropped = half.takeDroppedBytes();
    half.close();
    EXPECT_EQ(QFileInfo(path).size(), 50000);
    EXPECT_EQ(dropped, data.size() - 50000);
    EXPECT_FALSE(half.errorString().isEmpty());
    EXPECT_NE(half.errorString(), "Unknown error");
}

TEST(OutputFile, ABatchIsWrittenAtLeastOnceASecond)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("slow.mp3");
    OutputFile file;
    ASSERT_TRUE(file.open(path));
    file.write("abc", 3);
    EXPECT_EQ(QFileInfo(path).size(), 0) << "a small write waits for its batch";
    QTest::qWait(int(OutputFile::WriteIntervalMs) + 100);
    file.write("def", 3);
    EXPECT_EQ(QFileInfo(path).size(), 6) << "a second later the batch goes to the file";
}

// A song change closes its file without waiting for the disk: the data is
// in the file at once, the sync is owed on a descriptor of its own, and
// every owed sync is paid one at a time or all at once.
TEST(OutputFile, ASongChangeLeavesTheSyncOwed)
{
    QTemporaryDir dir;
    PendingSyncs owed;
    const QByteArray data = test::icy::audio(1000, 2);
    for (const char *name : {"one.mp3", "two.mp3", "three.mp3"}) {
        OutputFile file;
        ASSERT_TRUE(file.open(dir.filePath(name)));
        file.write(data.constData(), data.size());
        const int descriptor = file.closeLeavingSync();
        ASSERT_GE(descriptor, 0);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(test::readFile(dir.filePath(name)), data) << name;
        EXPECT_NE(::fcntl(descriptor, F_GETFD), -1) << "the owed descriptor stays open";
        owed.add(descriptor);
    }
    EXPECT_EQ(owed.size(), 3);
    EXPECT_TRUE(owed.syncOne());
    EXPECT_EQ(owed.size(), 2);
    owed.syncAll();
    EXPECT_TRUE(owed.isEmpty());
    EXPECT_FALSE(owed.syncOne());

    // A file that was never opened owes nothing.
    OutputFile never;
    EXPECT_EQ(never.closeLeavingSync(), -1);
    owed.add(-1);
    EXPECT_TRUE(owed.isEmpty());
}
