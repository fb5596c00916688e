// The list file format: reading edge cases, writing, and the message the
// recorder shows for a file it cannot read.

#include "filesizelimit.h"
#include "listfile.h"
#include "listmodel.h"
#include "scripteddialogs.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

// Tests the list file reader, the writer and the warning shown for a file that cannot be read.
// LoadListFile takes rows, a column count and a path. It replaces the rows only when the first
// line is exactly "PLV File v2"; otherwise it returns false and leaves them as they were. A
// zero-byte file returns true and also leaves them. SaveListFile writes the header and then each
// row padded to the column count, with LF line ends, and it either replaces the whole file or
// leaves it untouched. Previous is the list held before a load, so expecting it afterwards proves
// the load kept it.
const ListRows Previous{{QStringLiteral("old"), QStringLiteral("http://old/")}};

struct LoadCase {
    const char *name;
    QByteArray content;
    bool result;
    ListRows rows; // what the list holds afterwards
};

// Each LoadCase below runs as its own parameterised test instance.
class ListFileLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ListFileLoad, ReadsAsTheFormatSays)
{
    const LoadCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.plv"));
    ASSERT_TRUE(test::writeFile(path, c.content));
    ListRows rows = Previous;
    // Read with two columns, so fields after the second are dropped, for example "A|a|extra|more"
    // becomes {"A", "a"}.
    EXPECT_EQ(LoadListFile(rows, 2, path), c.result);
    EXPECT_EQ(rows, c.rows);
}

// Two-field rows, matching the column count of 2 used by the loads.
const ListRows AB{{"A", "a"}, {"B", "b"}};

// The instances are named after each case's name field; gtest accepts only letters, digits and
// underscores there, and the names keep to them. After the header, no trimming is done, and a
// second header line is just a row whose name is the header text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFileLoad,
    ::testing::Values(
        LoadCase{"CrLf", "PLV File v2\r\nA|a\r\nB|b\r\n", true, AB},
        LoadCase{"Lf", "PLV File v2\nA|a\nB|b\n", true, AB},
        LoadCase{"Cr", "PLV File v2\rA|a\rB|b\r", true, AB},
        LoadCase{"NoFinalLineEnd", "PLV File v2\r\nA|a\r\nB|b", true, AB},
        LoadCase{"HeaderOnlyEmptiesTheList", "PLV File v2\r\n", true, {}},
        LoadCase{"HeaderWithoutLineEnd", "PLV File v2", true, {}},
        LoadCase{"TrailingBlankInHeader", "PLV File v2 \r\nA|a\r\n", false, Previous},
        LoadCase{"HeaderInLowerCase", "plv file v2\r\nA|a\r\n", false, Previous},
        LoadCase{"OtherVersion", "PLV File v3\r\nA|a\r\n", false, Previous},
        LoadCase{"EmptyFirstLine", "\r\nPLV File v2\r\nA|a\r\n", false, Previous},
        LoadCase{"NoHeaderAtAll", "A|a\r\n", false, Previous},
        LoadCase{"ZeroBytesKeepsTheList", "", true, Previous},
        LoadCase{"EmptyLinesAddNothing", "PLV File v2\r\nA|a\r\n\r\n\nB|b\r\n\r\n", true, AB},
        LoadCase{"NoSeparatorGivesEmptyAddress", "PLV File v2\r\nJust a name\r\n", true,
                 {{"Just a name", ""}}},
        LoadCase{"SurplusFieldsDropped", "PLV File v2\r\nA|a|extra|more\r\n", true, {{"A", "a"}}},
        LoadCase{"EmptyAddressField", "PLV File v2\r\nA|\r\n", true, {{"A", ""}}},
        LoadCase{"LaterHeaderIsARow", "PLV File v2\r\nPLV File v2\r\n", true,
                 {{"PLV File v2", ""}}},
        LoadCase{"BlanksKept", "PLV File v2\r\n  A |  a \r\n", true, {{"  A ", "  a "}}},
        LoadCase{"Utf8Text", "PLV File v2\r\nRadio K\xc3\xb6ln|http://k/\r\n", true,
                 {{QStringLiteral("Radio K\u00f6ln"), "http://k/"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ListFile, MissingFileIsRefusedAndKeepsTheList)
{
    QTemporaryDir dir;
    ListRows rows = Previous;
    // A missing file returns false and keeps the list, here with four columns.
    EXPECT_FALSE(LoadListFile(rows, 4, dir.filePath(QStringLiteral("ScheduledTasks.plv"))));
    EXPECT_EQ(rows, Previous);
    // A folder where the file should be is no list file either.
    EXPECT_FALSE(LoadListFile(rows, 4, dir.path()));
    EXPECT_EQ(rows, Previous);
}

// A row shorter than the column count is padded with empty fields, so "short" with four columns is
// written as "short|||". Leading blanks such as " -v" are written as they are.
TEST(ListFile, WritesHeaderAndEveryColumn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ScheduledTasks.plv"));
    const ListRows rows{{"http://a/", "/music/a.mp3", " -v", "01/02/2030 10:00"},
                        {"http://b/", "", "", "01/02/2030 11:00"},
                        {"short"}};
    ASSERT_TRUE(SaveListFile(rows, 4, path));
    EXPECT_EQ(test::readFile(path), QByteArray("PLV File v2\n"
                                               "http://a/|/music/a.mp3| -v|01/02/2030 10:00\n"
                                               "http://b/|||01/02/2030 11:00\n"
                                               "short|||\n"));
}

TEST(ListFile, EmptyListIsTheHeaderAloneAndReadsBackEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.plv"));
    // The empty list is written as the header line alone. Reading that back empties a non-empty
    // list, unlike a zero-byte file, which keeps it.
    ASSERT_TRUE(SaveListFile({}, 2, path));
    EXPECT_EQ(test::readFile(path), QByteArray("PLV File v2\n"));
    ListRows rows = Previous;
    EXPECT_TRUE(LoadListFile(rows, 2, path));
    EXPECT_TRUE(rows.isEmpty());
}

TEST(ListFile, WriteThenReadGivesTheSameList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.plv"));
    // The round trip keeps blanks, non-ASCII text, an empty address and a duplicate row, all in
    // their order.
    const ListRows rows{{"Jazz", "http://jazz.example:8000/"},
                        {"No address", ""},
                        {" blanks ", " x "},
                        {QStringLiteral("\u00c4rger \u6771\u4eac"), "http://u/"},
                        {"Jazz", "http://jazz.example:8000/"}};
    ASSERT_TRUE(SaveListFile(rows, 2, path));
    ListRows back;
    ASSERT_TRUE(LoadListFile(back, 2, path));
    EXPECT_EQ(back, rows);
}

TEST(ListFile, SeparatorInsideATextSplitsItOnReading)
{
    // Why the dialogs refuse such texts: the format has no escaping.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.plv"));
    // The name is written unescaped, so on reading it splits into name "Rock" and address "Pop",
    // and the real address is dropped as a surplus field.
    ASSERT_TRUE(SaveListFile({{"Rock|Pop", "http://r/"}}, 2, path));
    ListRows back;
    ASSERT_TRUE(LoadListFile(back, 2, path));
    EXPECT_EQ(back, ListRows({{"Rock", "Pop"}}));
    // fitsListField refuses "|", LF and CR, and accepts other punctuation and quotes.
    EXPECT_FALSE(fitsListField(QStringLiteral("Rock|Pop")));
    EXPECT_FALSE(fitsListField(QStringLiteral("two\nlines")));
    EXPECT_FALSE(fitsListField(QStringLiteral("two\rlines")));
    EXPECT_TRUE(fitsListField(QStringLiteral("Rock & Pop: \"live\"")));
}

TEST(ListFile, WritingReplacesTheWholeFileOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Favorites.plv"));
    // The old file holds a row of 5000+ bytes, far longer than the new content, so any leftover
    // tail of it would show in the bytes read back.
    ASSERT_TRUE(test::writeFile(path, QByteArray("PLV File v2\r\n") + QByteArray(5000, 'x') + "|y\r\n"));
    ASSERT_TRUE(SaveListFile({{"A", "a"}}, 2, path));
    EXPECT_EQ(test::readFile(path), QByteArray("PLV File v2\nA|a\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Favorites.plv"});

    // A folder that does not exist: false, and nothing is created.
    const QString nowhere = dir.filePath(QStringLiteral("missing/Favorites.plv"));
    // The parent folder does not exist, so the save fails and no file appears.
    EXPECT_FALSE(SaveListFile({{"A", "a"}}, 2, nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(ListFile, WriteCutShortLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ScheduledTasks.plv"));
    const QByteArray old("PLV File v2\nA|a\n");
    ASSERT_TRUE(test::writeFile(path, old));
    bool saved = true;
    {
        // The header is 12 bytes, so no complete list fits within 8; the save must fail with the
        // old bytes kept and no second file left in the folder.
        test::FileSizeLimit limit(8); // the header alone is longer
        saved = SaveListFile({{"B", "b"}, {"C", "c"}}, 2, path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ScheduledTasks.plv"});
}

// The expected warning depends only on the file name, which selects the wording.
struct WarnCase {
    const char *file;
    QString message;
};

TEST(ListFile, RecorderNamesTheListItCouldNotRead)
{
    const WarnCase cases[] = {
        {"Favorites.plv", QStringLiteral("Unable to import your favorites.\nReason: Invalid File!")},
        {"ScheduledTasks.plv",
         QStringLiteral("Unable to import your scheduled tasks.\nReason: Invalid File!")},
    };
    for (const WarnCase &c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        // A two-column model holding Previous, so the checks can show that failed loads keep it.
        ListModel model({QStringLiteral("Name"), QStringLiteral("Address")});
        model.setRows(Previous);
        test::ScriptedDialogs dialogs;

        // Missing file.
        const QString path = dir.filePath(QLatin1String(c.file));
        EXPECT_FALSE(loadListFileOrWarn(model, path, dialogs));
        // Wrong header.
        ASSERT_TRUE(test::writeFile(path, "PLV File v1\r\nA|a\r\n"));
        EXPECT_FALSE(loadListFileOrWarn(model, path, dialogs));
        // One message for the missing file and one for the wrong header, both with the same
        // wording.
        ASSERT_EQ(dialogs.messages.size(), 2);
        for (const test::ShownMessage &m : dialogs.messages) {
            EXPECT_EQ(m.text, c.message);
            EXPECT_EQ(m.icon, MessageIcon::Exclamation);
            EXPECT_EQ(m.buttons, MessageButtons::Ok);
        }
        EXPECT_EQ(model.rows(), Previous);

        // Zero bytes: no message, the list stays.
        ASSERT_TRUE(test::writeFile(path, ""));
        // Zero bytes count as a successful load: no third message, and the rows stay.
        EXPECT_TRUE(loadListFileOrWarn(model, path, dialogs));
        EXPECT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(model.rows(), Previous);
    }
}

} // namespace
