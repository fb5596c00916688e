// Playlist parsing and the import dialog.

#include "importplaylistdialog.h"
#include "playlist.h"
#include "scripteddialogs.h"
#include "fakerecordingcontrol.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::FakeRecordingControl;
using plovet::test::ScriptedDialogs;

namespace {

QByteArray withLineEnds(const QByteArray &lfText, const QByteArray &lineEnd)
{
    QByteArray t = lfText;
    t.replace("\n", lineEnd);
    return t;
}

// Entry 1 has a title; Length, Version and NumberOfEntries lines are not entries.
const QByteArray Pls = "[playlist]\n"
                       "NumberOfEntries=3\n"
                       "File1=http://one.example:8000/\n"
                       "Title1=One\n"
                       "Length1=-1\n"
                       "\n"
                       "FILE2=http://two.example/?a=b&c=d\n"
                       "file3 http://no-equals/\n"
                       "Version=2\n";
const QStringList PlsEntries{"http://one.example:8000/", "http://two.example/?a=b&c=d",
                             "file3 http://no-equals/"};

// Dropped here: the comment lines, the blank line, the line with leading blanks, the rtsp address
// and the relative path.
const QByteArray M3u = "#EXTM3U\n"
                       "#EXTINF:-1,One\n"
                       "http://one.example:8000/\n"
                       "\n"
                       "  http://leading-blanks/\n"
                       "HTTP://CAPITALS.example/\n"
                       "https://secure.example/stream\n"
                       "rtsp://other.example/\n"
                       "relative/file.mp3\n"
                       "http://one.example:8000/\n";
const QStringList M3uEntries{"http://one.example:8000/", "HTTP://CAPITALS.example/",
                             "https://secure.example/stream", "http://one.example:8000/"};

// The samples are written with LF and rewritten with CRLF, LF and CR; each trace is labelled with
// the hex of its line end.
TEST(Playlist, LineEndsDoNotChangeTheEntries)
{
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(end.toHex().constData());
        EXPECT_EQ(playlistEntries(withLineEnds(Pls, end), PlaylistKind::Pls), PlsEntries);
        EXPECT_EQ(playlistEntries(withLineEnds(M3u, end), PlaylistKind::M3u), M3uEntries);
    }
}

TEST(Playlist, KindFollowsTheNameCaseSensitively)
{
    // Only a lowercase ".pls" selects PLS; ".PLS", ".m3u" and any other name are read as M3U.
    EXPECT_EQ(playlistKindFor(QStringLiteral("/x/radio.pls")), PlaylistKind::Pls);
    EXPECT_EQ(playlistKindFor(QStringLiteral("/x/radio.PLS")), PlaylistKind::M3u);
    EXPECT_EQ(playlistKindFor(QStringLiteral("/x/radio.m3u")), PlaylistKind::M3u);
    EXPECT_EQ(playlistKindFor(QStringLiteral("/x/radio.txt")), PlaylistKind::M3u);
    // A .pls read as .m3u finds no "File" lines.
    EXPECT_TRUE(playlistEntries(Pls, PlaylistKind::M3u).isEmpty());
}

TEST(Playlist, ValueStartsAfterTheFirstEquals)
{
    EXPECT_EQ(playlistEntries("File1=http://a/?x=1=2\n", PlaylistKind::Pls),
              QStringList{"http://a/?x=1=2"});
    // Blanks around the value are kept, not trimmed.
    EXPECT_EQ(playlistEntries("File1= http://a/ \n", PlaylistKind::Pls), QStringList{" http://a/ "});
}

// Empty content, blank lines only, and a PLS header with zero entries give no entries in either
// kind.
TEST(Playlist, EmptyPlaylistsHaveNoEntries)
{
    for (const QByteArray &content : {QByteArray(), QByteArray("\r\n\r\n"),
                                      QByteArray("[playlist]\nNumberOfEntries=0\n")}) {
        EXPECT_TRUE(playlistEntries(content, PlaylistKind::Pls).isEmpty());
        EXPECT_TRUE(playlistEntries(content, PlaylistKind::M3u).isEmpty());
    }
}

struct ImportFixture : ::testing::Test {
    QTemporaryDir dir;
    FakeRecordingControl control;
    ScriptedDialogs dialogs;
    ImportPlaylistDialog dialog{control, dialogs};

    // Writes content into the temporary folder and returns the path. QFile closes on destruction
    // at the end of this function, so the bytes are written out before the path is used.
    QString write(const char *name, const QByteArray &content)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QPushButton *getStreamButton()
    {
        return dialog.findChild<QPushButton *>(QStringLiteral("GetStreamButton"));
    }
};

TEST_F(ImportFixture, OpensAndListsAPlaylist)
{
    dialog.show();
    EXPECT_FALSE(getStreamButton()->isEnabled());

    // Cancelling the file dialog changes nothing.
    dialog.openPlaylist();
    EXPECT_EQ(dialogs.fileDialogTitles, QStringList{"Open Playlist"});
    EXPECT_FALSE(getStreamButton()->isEnabled());
    EXPECT_TRUE(dialog.playlistPath().isEmpty());

    // The queued path answers the next file dialog.
    dialogs.fileNames.push_back(write("radio.pls", withLineEnds(Pls, "\r\n")));
    dialog.openPlaylist();
    EXPECT_EQ(dialog.entries(), PlsEntries);
    EXPECT_TRUE(getStreamButton()->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A second playlist replaces the entries.
    dialog.readPlaylist(write("radio.m3u", M3u));
    EXPECT_EQ(dialog.entries(), M3uEntries);
    EXPECT_EQ(dialog.playlistPath(), dir.filePath(QStringLiteral("radio.m3u")));
}

TEST(Playlist, EachEntryHasItsTitle)
{
    // There is one title per entry, empty where none is given. The M3U title comes from #EXTINF
    // and goes to the next address.
    EXPECT_EQ(playlistTitles(Pls, PlaylistKind::Pls), (QStringList{"One", "", ""}));
    EXPECT_EQ(playlistTitles(M3u, PlaylistKind::M3u), (QStringList{"One", "", "", ""}));
    // A title may come before its entry.
    EXPECT_EQ(playlistTitles("[playlist]\nTitle2=Two\nFile1=http://a/\nFile2=http://b/\n", PlaylistKind::Pls),
              (QStringList{"", "Two"}));
}

TEST_F(ImportFixture, TheListShowsTheTitlesAndHandsOnTheAddress)
{
    dialog.readPlaylist(write("titled.pls", Pls));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("PlayListEntries"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    // A titled entry shows "title — address", and an untitled one shows the address alone;
    // entries() still gives addresses only.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("One \u2014 http://one.example:8000/"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("http://two.example/?a=b&c=d"));
    EXPECT_EQ(dialog.entries(), PlsEntries);
}

TEST_F(ImportFixture, UnreadableAndEmptyPlaylistsAreReported)
{
    dialog.show();
    dialog.readPlaylist(write("radio.m3u", M3u));
    ASSERT_FALSE(dialog.entries().isEmpty());

    // A failed read clears the earlier entries, shows one message and keeps the dialog open.
    dialog.readPlaylist(dir.filePath(QStringLiteral("missing.pls")));
    EXPECT_TRUE(dialog.entries().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Unable to read the Playlist File!\n\nPlease, make sure that the file "
                             "exists and that you may read it."));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(dialog.isVisible());

    // A folder or a device is no playlist either, and must not block.
    dialog.readPlaylist(dir.path());
    dialog.readPlaylist(QStringLiteral("/dev/zero"));
    // The folder and the device add one message each, which brings the count to three.
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialog.entries().isEmpty());

    // Capital extension: read as .m3u, nothing found.
    dialog.readPlaylist(write("RADIO.PLS", Pls));
    ASSERT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages[3].text,
              QStringLiteral("No Playlist Entries Found!\n\nPlease, make sure that the Playlist "
                             "File is valid."));
    EXPECT_EQ(dialogs.messages[3].icon, MessageIcon::Information);

    // Get Stream is enabled all the same, and asks for a selection.
    EXPECT_TRUE(getStreamButton()->isEnabled());
    // The list is empty, so nothing is selected: the click only warns, the dialog stays open and
    // the control gets no call.
    getStreamButton()->click();
    ASSERT_EQ(dialogs.messages.size(), 5);
    EXPECT_EQ(dialogs.messages[4].text, QStringLiteral("Please, select a stream address first!"));
    EXPECT_EQ(dialogs.messages[4].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(control.calls.isEmpty());
}

TEST_F(ImportFixture, TooLargeFileIsNotRead)
{
    const QString path = dir.filePath(QStringLiteral("big.m3u"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // resize sets the size to one byte over MaxPlaylistSize without writing any content.
    ASSERT_TRUE(f.resize(MaxPlaylistSize + 1));
    f.close();
    EXPECT_EQ(readPlaylistFile(path).status, PlaylistFile::TooLarge);
    dialog.readPlaylist(path);
    EXPECT_TRUE(dialog.entries().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Unable to read the Playlist File!")));
}

TEST(ImportPlaylist, GetStreamHandsTheAddressOver)
{
    const QString chosen = QStringLiteral("http://two.example/?a=b&c=d");
    // When idle, the address is set, and start follows only with perSong. When running, a Yes/No
    // question comes first: No changes nothing and keeps the dialog open, while Yes stops first,
    // then sets the address, then starts again if perSong.
    struct Case {
        const char *name;
        bool running;
        bool perSong;
        std::optional<Answer> answer; // to the "already connected" question
        QStringList calls;
        bool closed;
    } cases[] = {
        {"IdlePerSongOff", false, false, std::nullopt, {"address:" + chosen}, true},
        {"IdlePerSongOn", false, true, std::nullopt, {"address:" + chosen, "start"}, true},
        {"RecordingAnswerNo", true, true, Answer::No, {}, false},
        {"RecordingYesPerSongOn", true, true, Answer::Yes, {"stop", "address:" + chosen, "start"}, true},
        {"RecordingYesPerSongOff", true, false, Answer::Yes, {"stop", "address:" + chosen}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("radio.pls"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Pls);
        f.close();

        FakeRecordingControl control;
        control.running = c.running;
        control.perSong = c.perSong;
        control.address = QStringLiteral("http://before/");
        ScriptedDialogs dialogs;
        // An answer is queued only for the running cases, the only ones that ask.
        if (c.answer)
            dialogs.answers.push_back(*c.answer);
        ImportPlaylistDialog dialog(control, dialogs);
        dialog.show();
        dialog.readPlaylist(path);
        // Row 1 is the second PLS entry, which is the chosen address.
        dialog.selectEntry(1);
        dialog.getStream();

        EXPECT_EQ(control.calls, c.calls);
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        if (c.closed)
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The address changes only when the dialog closed after accepting.
        EXPECT_EQ(control.address, c.closed ? chosen : QStringLiteral("http://before/"));
        if (c.running) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text,
                      QStringLiteral("Plovet is already connected to a stream!\n\nWould you like "
                                     "to cancel, and start ripping this stream?"));
            EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
    }
}

} // namespace
