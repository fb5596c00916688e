// The INI reader and writer behind "Settings.ini" and "Tips.ini".

#include "filesizelimit.h"
#include "inifile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace plovet;
using plovet::test::HangGuard;
using plovet::test::readFile;

namespace {

// Each test gets its own temporary folder, so Settings.ini starts out absent and no test can see
// what another one wrote.
class IniFileTest : public ::testing::Test {
protected:
    // If the folder could not be made, every path below would point nowhere, so the test stops
    // here.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file() const { return dir.filePath(QStringLiteral("Settings.ini")); }
    // Writes raw bytes, so a test can set up CR LF endings, control bytes or a header with no
    // closing bracket, none of which WriteIniValue would produce.
    void write(const QByteArray &content) { ASSERT_TRUE(test::writeFile(file(), content)); }
    QTemporaryDir dir;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    // Covers the three ways a lookup can miss: no file yet, a section that is not in the file, and
    // a key that is not in its section. Only the last call finds a value, "5".
    EXPECT_EQ(ReadIniValue("Stream", "xMB", "x", file()), "x");
    write("[Stream]\nxMinutes=5\n");
    EXPECT_EQ(ReadIniValue("Preferences", "xMinutes", "d", file()), "d");
    EXPECT_EQ(ReadIniValue("Stream", "xMB", "d", file()), "d");
    EXPECT_EQ(ReadIniValue("Stream", "xMinutes", "d", file()), "5");
}

TEST_F(IniFileTest, NamesMatchInAnyLetterCaseAndAnEmptyValueIsNotTheDefault)
{
    // The file spells the section and key in upper case and puts spaces around the value. The read
    // trims these and returns "2.5". "xMB=" returns an empty string, not the "x" default.
    write("[STREAM]\r\nXMINUTES = 2.5 \r\nxMB=\r\n");
    EXPECT_EQ(ReadIniValue("Stream", "xMinutes", "x", file()), "2.5");
    EXPECT_EQ(ReadIniValue("stream", "xmb", "x", file()), "");
}

TEST_F(IniFileTest, ALongValueReadsAsItsFirst999Characters)
{
    // All 2000 characters go into the file, and the read returns only the first 999 of them.
    const QString value(2000, QLatin1Char('a'));
    ASSERT_TRUE(WriteIniValue("Stream", "LastUsedStreamAddress", value, file()));
    const QString read = ReadIniValue("Stream", "LastUsedStreamAddress", "", file());
    EXPECT_EQ(read.size(), 999);
    EXPECT_EQ(read, value.left(999));
}

TEST_F(IniFileTest, AWriteKeepsEveryOtherLine)
{
    // The file holds a comment, blank lines, an unknown key and sections before and after
    // [Stream]. The expected text shows three things: the key's line is replaced in place using
    // the caller's spelling "XMB", a new key goes at the end of its section before the blank line,
    // and a section not yet in the file is added at the end after a blank line.
    write("; my notes\n[Other]\nkeep=1\n\n[Stream]\nUnknown=yes\nxMB=3\n\n[Tail]\nz=9\n");
    ASSERT_TRUE(WriteIniValue("stream", "XMB", "7", file()));
    ASSERT_TRUE(WriteIniValue("Stream", "NeverStop", "True", file()));
    ASSERT_TRUE(WriteIniValue("Preferences", "AlwaysOnTop", "1", file()));
    EXPECT_EQ(readFile(file()), QByteArray("; my notes\n[Other]\nkeep=1\n\n[Stream]\nUnknown=yes\nXMB=7\n"
                                           "NeverStop=True\n\n[Tail]\nz=9\n\n[Preferences]\nAlwaysOnTop=1\n"));
}

TEST_F(IniFileTest, ALineBreakInAValueMakesNoKeysOrSections)
{
    // Contains an LF, a CR LF and a lone CR. Each is followed by text that would read as a key or
    // a section header if it began a line of its own.
    const QString hostile = QStringLiteral("http://a/\nNeverStop=False\r\n[Evil]\rx=1");
    ASSERT_TRUE(WriteIniValue("Stream", "LastUsedStreamAddress", hostile, file()));
    ASSERT_TRUE(WriteIniValue("Stream", "NeverStop", "True", file()));
    const IniFile ini(file());
    // Each of the three breaks comes back as a single space, so the whole value stays on its one
    // line.
    EXPECT_EQ(ini.value("Stream", "LastUsedStreamAddress", ""),
              QStringLiteral("http://a/ NeverStop=False [Evil] x=1"));
    EXPECT_EQ(ini.value("Stream", "NeverStop", ""), "True");
    EXPECT_FALSE(ini.contains("Evil", "x"));
    // Three newlines means exactly three lines: the header, the address and NeverStop. A fourth
    // would mean one of the breaks reached the file.
    EXPECT_EQ(readFile(file()).count('\n'), 3);
}

TEST_F(IniFileTest, ValuesTheProgramWritesReadBackUnchanged)
{
    // Covers an empty value, spaces at both ends, quotes, '=' and ';', a path with a space, and
    // non-Latin text. Each has to come back unchanged from a write followed by a read.
    const QStringList values = {QString(), QStringLiteral(" leading and trailing "),
                                QStringLiteral("\"quoted\""), QStringLiteral("a=b;c"),
                                QStringLiteral("/home/me/My Music"), QStringLiteral("Grüße, 日本")};
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(WriteIniValue("Preferences", QStringLiteral("Key%1").arg(i), values[i], file()));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(ReadIniValue("Preferences", QStringLiteral("Key%1").arg(i), "default", file()), values[i])
            << i;
}

TEST_F(IniFileTest, BrokenLinesAreIgnored)
{
    // The junk includes a line with no '=', a header with no ']', a line with an empty key, and a
    // key made of control bytes whose value is a byte that is not UTF-8. Only NeverStop, under the
    // well-formed [Stream] header, can be found.
    write("garbage without equals\n[Stream\n=novalue\n[Stream]\n\x01\x02=\xff\nNeverStop=False\n");
    EXPECT_EQ(ReadIniValue("Stream", "NeverStop", "x", file()), "False");
    // An empty key name finds nothing and returns the default.
    EXPECT_EQ(ReadIniValue("Stream", "", "x", file()), "x");
}

TEST_F(IniFileTest, AWriteCutShortLeavesTheOldFile)
{
    const QByteArray old("[Preferences]\nShowTipsAtStartup=0\nAlwaysOnTop=1\n");
    write(old);
    IniFile settings(file());
    // This changes only the copy held in memory; nothing reaches the disk until save() runs.
    settings.setValue("Stream", "LastUsedStreamAddress", QString(4000, QLatin1Char('a')));
    bool saved = true;
    {
        // The limit holds only inside this block, so the checks below can read the file freely.
        test::FileSizeLimit limit(8); // far less than the file
        saved = settings.save();
    }
    EXPECT_FALSE(saved);
    // Both the content and the folder listing are checked: a failed save must leave neither a
    // changed Settings.ini nor any other file beside it.
    EXPECT_EQ(readFile(file()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Settings.ini"});
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsEmptyAndNeverReplaced)
{
    // One valid line followed by 16 MiB of ';', which is 16,777,216 + 28 bytes. The size alone has
    // to make the reader ignore the AlwaysOnTop=1 line at the top.
    const QByteArray large = "[Preferences]\nAlwaysOnTop=1\n" + QByteArray(16 * 1024 * 1024, ';');
    const struct Case {
        const char *what;
        std::function<void(const QString &)> make;
    } cases[] = {
        {"a pipe", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); }},
        {"over 16 MB", [&large](const QString &p) { ASSERT_TRUE(test::writeFile(p, large)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath("Settings.ini");
        c.make(path);
        // Taken before the IniFile exists, so the inode, mode and size can show afterwards that
        // the path was neither written nor replaced.
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        // A pipe with no writer would block a plain open for reading, so each case runs under this
        // guard.
        const HangGuard guard(20);
        IniFile settings(path);
        // Content that cannot be read counts as empty, so the default comes back.
        EXPECT_EQ(settings.value("Preferences", "AlwaysOnTop", "default"), "default");
        settings.setValue("Preferences", "AlwaysOnTop", "0");
        EXPECT_FALSE(settings.save());
        EXPECT_FALSE(WriteIniValue("Preferences", "AlwaysOnTop", "0", path));
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        // A new file renamed over the old one gets a new inode even when its size and mode match,
        // so the inode is compared too.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

} // namespace
