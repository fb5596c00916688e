// Reading and saving whole files: what is read, what is refused without
// blocking, and that a save replaces a file only whole.

#include "fileio.h"
#include "filesizelimit.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plovet;
using plovet::test::HangGuard;
using plovet::test::readFile;
using plovet::test::writeFile;

namespace {

// Gives each test a fresh temporary folder, which is removed with its contents when the test ends;
// path() names an entry inside it.
class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Every case reads with a 100-byte limit, so the 100-byte file is read and the 101-byte one is
// refused. Only regular files, or links that resolve to one, count as readable.
TEST_F(FileIoTest, ReadsOnlyRegularFilesUpToTheirLimit)
{
    using Status = FileRead::Status;
    ASSERT_TRUE(writeFile(path("list.plv"), "PLV File v2\nabc\n"));
    ASSERT_TRUE(writeFile(path("empty"), ""));
    ASSERT_TRUE(writeFile(path("exact"), QByteArray(100, 'x')));
    ASSERT_TRUE(writeFile(path("large"), QByteArray(101, 'x')));
    // Under POSIX, opening a pipe that has no writer for reading waits for a writer, so a reader
    // that simply opened it would hang on this case.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path("folder")));
    ASSERT_TRUE(QFile::link(path("list.plv"), path("link")));
    // This link resolves to the pipe, so following links must still end in NotAFile.
    ASSERT_TRUE(QFile::link(path("pipe"), path("link to pipe")));

    const struct Case {
        const char *what;
        QString path;
        Status status;
        QByteArray bytes;
    } cases[] = {
        {"a regular file", path("list.plv"), Status::Read, "PLV File v2\nabc\n"},
        {"an empty file", path("empty"), Status::Read, ""},
        {"exactly the limit", path("exact"), Status::Read, QByteArray(100, 'x')},
        {"a link to a file", path("link"), Status::Read, "PLV File v2\nabc\n"},
        {"missing", path("none"), Status::Missing, {}},
        {"in a missing folder", path("none/list.plv"), Status::Missing, {}},
        {"an empty path", QString(), Status::Missing, {}},
        {"one byte too large", path("large"), Status::TooLarge, {}},
        {"a pipe without a writer", path("pipe"), Status::NotAFile, {}},
        {"a link to a pipe", path("link to pipe"), Status::NotAFile, {}},
        {"a folder", path("folder"), Status::NotAFile, {}},
        {"a device that never ends", "/dev/zero", Status::NotAFile, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so each read is guarded on its own.
        const HangGuard guard(20);
        const FileRead read = readRegularFile(c.path, 100);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
        // ok() holds for Read and for no other status.
        EXPECT_EQ(read.ok(), c.status == Status::Read);
        // An error text is present exactly when the read failed.
        EXPECT_EQ(read.error.isEmpty(), read.ok()) << read.error.toStdString();
    }
}

TEST_F(FileIoTest, TheReasonsSayWhatIsWrong)
{
    ASSERT_TRUE(writeFile(path("large"), QByteArray(101, 'x')));
    EXPECT_EQ(readRegularFile(path("none"), 100).error, "No such file or directory");
    // The reason states the limit that was passed, here 100.
    EXPECT_EQ(readRegularFile(path("large"), 100).error, "larger than 100 bytes");
    // The temporary folder itself serves as the entry that is not a regular file.
    EXPECT_EQ(readRegularFile(dir.path(), 100).error, "not a regular file");
}

TEST_F(FileIoTest, AFileWithoutASizeIsReadToItsEndAndStillCapped)
{
    // Files in /proc say they are empty and are not.
    const FileRead status = readRegularFile("/proc/self/status", 1024 * 1024);
    ASSERT_TRUE(status.ok()) << status.error.toStdString();
    EXPECT_TRUE(status.bytes.startsWith("Name:"));
    // The same file read with a 10-byte cap goes past the cap and is reported as TooLarge rather
    // than cut short.
    EXPECT_EQ(readRegularFile("/proc/self/status", 10).status, FileRead::Status::TooLarge);
}

TEST_F(FileIoTest, ASaveReplacesTheFileWhole)
{
    const QString file = path("Settings.ini");
    // An empty QString means the save succeeded; a failure returns its reason.
    EXPECT_EQ(saveAtomically(file, "first\n"), QString());
    EXPECT_EQ(readFile(file), "first\n");

    // A second name for the old file still shows the old bytes: the save
    // wrote a new file and renamed it over the old one instead of
    // rewriting the old one in place, where a reader could see half of it.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("old")).constData()), 0);
    EXPECT_EQ(saveAtomically(file, "second\n"), QString());
    EXPECT_EQ(readFile(file), "second\n");
    EXPECT_EQ(readFile(path("old")), "first\n");
    // Hidden entries are listed too, so no temporary file from the save is left next to the
    // result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"old", "Settings.ini"}));
}

TEST_F(FileIoTest, AFailedSaveSaysWhyAndLeavesTheOldFile)
{
    const QString file = path("Favorites.plv");
    ASSERT_TRUE(writeFile(file, "old\n"));
    ASSERT_TRUE(QDir().mkdir(path("folder")));

    const struct Case {
        const char *what;
        QString path;
    } cases[] = {
        {"a missing folder", path("missing/Favorites.plv")},
        {"a folder where nothing may be created", "/proc/Favorites.plv"},
        {"a folder in the file's place", path("folder")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each path fails for a different reason, and none of them may end up as a regular file;
        // in the folder case the folder stays a folder.
        EXPECT_FALSE(saveAtomically(c.path, "new\n").isEmpty());
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }

    // A write cut short, as on a full disk.
    QString reason;
    {
        // Held in its own scope, so the limit ends before the checks below read the file.
        test::FileSizeLimit limit(2);
        reason = saveAtomically(file, "new and longer\n");
    }
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readFile(file), "old\n");
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    // After the cut-short save, the folder holds only the original file and no leftover temporary
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Favorites.plv"});
}

} // namespace
