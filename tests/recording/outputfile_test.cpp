#include "fakeicyserver.h"
#include "outputfile.h"
#include "testutil.h"

#include <QFileInfo>
#include <QTemporaryDir>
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

TEST(OutputFile, SongFileNames)
{
    struct Case {
        QString title;
        QString name;
    } cases[] = {
        {"AC/DC - T.N.T.", "ACDC - T.N.T..mp3"},
        {"Artist: Song <Live>", "Artist Song Live.mp3"},
        {"a\\b*c|d\"e", "abcde.mp3"},
        {"", ".mp3"},
        {"/<>", ".mp3"},
        {"../../etc/passwd", "....etcpasswd.mp3"},
        {QString("nul") + QChar(0) + "byte", "nulbyte.mp3"},
        {"Beyonc\u00e9", "Beyonc\u00e9.mp3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SongFilePath("/music", c.title), "/music/" + c.name) << c.title.toStdString();

    // Cut to 255 bytes with ".mp3", never inside a character.
    const QString longTitle = QString(300, QChar(u'\u00e9'));
    const QString name = GetFileNameFromPath(SongFilePath("/music", longTitle));
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_GE(name.toUtf8().size(), 254);
    EXPECT_TRUE(name.endsWith(".mp3"));
    EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
}
