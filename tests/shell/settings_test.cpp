// "Settings.ini" through the main window: first start, closing, restarting,
// and hand-edited files.

#include "inifile.h"
#include "preferencesdialog.h"
#include "settingsstore.h"
#include "shelltestsupport.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

using namespace plovet;
using namespace plovet::test;

namespace {

// Each test runs against Settings.ini in the test's temporary folder, which is the same folder
// makeWindow hands the window. A test either writes the file before makeWindow or reads it back
// after close().
class SettingsTest : public WindowTest {
protected:
    QString settingsFile() const { return path(QStringLiteral("Settings.ini")); }
    // The file is replaced with exactly these bytes. It is closed when the QFile goes out of
    // scope, so the next makeWindow reads the whole content. If the open fails, ASSERT_TRUE
    // returns from this helper only, and the calling test goes on.
    void writeSettings(const QByteArray &content)
    {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

// No Settings.ini exists in a fresh temporary folder, so every value shown must be the window's
// own default.
TEST_F(SettingsTest, FirstStartWithoutAFileGivesTheDefaults)
{
    MainWindow &w = makeWindow();
    EXPECT_EQ(text("txtStream"), "");
    EXPECT_EQ(text("txtSave"), "");
    EXPECT_TRUE(checked("NeverStop"));
    EXPECT_FALSE(checked("stopAfterXMinutes"));
    EXPECT_FALSE(checked("stopAfterXMB"));
    // "(?)" in the option's label stands for a limit with no value yet; a loaded value replaces
    // it, as "(2.5) &Minutes" after a restart shows.
    EXPECT_EQ(text("stopAfterXMinutes"), "(?) &Minutes");
    EXPECT_EQ(text("stopAfterXMB"), "(?) Mega&bytes");
    EXPECT_EQ(w.xMinutes(), "");
    EXPECT_EQ(w.xMB(), "");
    const Preferences &p = w.preferences();
    EXPECT_FALSE(p.rememberLastUsedStreamAddress());
    EXPECT_FALSE(p.makeANewFileForEachSong());
    EXPECT_EQ(p.locationForOutputFiles(), QDir::homePath() + "/Music/Plovet");
    EXPECT_EQ(p.locationForOutputFiles(), defaultLocationForOutputFiles());
    EXPECT_FALSE(p.alwaysOnTop());
    EXPECT_TRUE(p.minimizeToSystemTray());
    EXPECT_TRUE(p.writeTagsToSongFiles());
    EXPECT_FALSE(p.skipPartialFirstSong());
    // The tips setting is read straight from the file, which does not exist yet, so true is the
    // reader's default for a missing key.
    EXPECT_TRUE(LoadTipsSetting(IniFile(settingsFile())));
    EXPECT_FALSE(w.startedViaCommandline());
    // makeWindow passed no arguments, so nothing was started from a command line and no launch is
    // pending.
    EXPECT_FALSE(w.launchTimer()->isActive());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The preferences dialog shows the same values.
    auto *prefs = w.preferencesDialog();
    EXPECT_TRUE(prefs->findChild<QAbstractButton *>("MinimizeToSystemTray")->isChecked());
    EXPECT_EQ(prefs->findChild<QLineEdit *>("LocationForOutputFiles")->text(), p.locationForOutputFiles());
}

TEST_F(SettingsTest, ClosingWritesBothSections)
{
    MainWindow &w = makeWindow();
    // The spy counts emissions of closed, so the second close below can be checked to do nothing.
    QSignalSpy closed(&w, &MainWindow::closed);
    w.close();
    EXPECT_EQ(closed.count(), 1);
    // The two sections write booleans differently: [Stream] uses True/False and [Preferences] uses
    // 1/0. Only the start of the file is compared because more sections follow, such as [Web],
    // which is checked separately below.
    const QByteArray expected = "[Stream]\nStopAfterXMinutes=False\nxMinutes=\nStopAfterXMB=False\nxMB=\n"
                                "NeverStop=True\n\n[Preferences]\nRememberLastUsedStreamAddress=0\n"
                                "MakeANewFileForEachSong=0\nLocationForOutputFiles="
                                + defaultLocationForOutputFiles().toUtf8()
                                + "\nAlwaysOnTop=0\nMinimizeToSysTray=1\nWriteTagsToSongFiles=1\n"
                                  "SkipPartialFirstSong=0\n";
    EXPECT_TRUE(readFile(settingsFile()).startsWith(expected)) << readFile(settingsFile()).constData();
    const IniFile ini(settingsFile());
    EXPECT_EQ(ini.value("Web", "StationDirectory", ""), w.webAddresses().stationDirectory);
    EXPECT_FALSE(w.webAddresses().stationDirectory.isEmpty());
    // Closing twice does the work once.
    w.closingSequence();
    EXPECT_EQ(closed.count(), 1);
}

// The first window is set up and closed inside the block. The second makeWindow then loads only
// what that close wrote.
TEST_F(SettingsTest, ARestartRestoresWhatWasClosed)
{
    const QString songs = path("Songs");
    ASSERT_TRUE(QDir().mkpath(songs));
    {
        MainWindow &w = makeWindow();
        Preferences &p = w.preferences();
        p.setRememberLastUsedStreamAddress(true);
        p.setMakeANewFileForEachSong(true);
        p.setLocationForOutputFiles(songs);
        p.setAlwaysOnTop(true);
        p.setMinimizeToSystemTray(false);
        w.setStreamAddress("http://radio.example:8000/live");
        // The scripted dialog answers input prompts in queue order. "2.5" must be queued before
        // the MouseUp handler asks for the minutes.
        dialogs.inputs.push_back(QStringLiteral("2.5"));
        child<QRadioButton>("stopAfterXMinutes")->setChecked(true);
        // The radio button is checked first so that the saved file selects the minutes option and
        // clears NeverStop.
        w.stopAfterXMinutes_MouseUp();
        dialogs.inputs.push_back(QStringLiteral("40"));
        w.stopAfterXMB_MouseUp(); // a value without selecting the option
        w.close();
    }
    // makeWindow drops the old window and builds a new one on the same folder, as a restart would.
    MainWindow &w = makeWindow();
    EXPECT_EQ(text("txtStream"), "http://radio.example:8000/live");
    EXPECT_TRUE(checked("stopAfterXMinutes"));
    EXPECT_FALSE(checked("NeverStop"));
    EXPECT_EQ(text("stopAfterXMinutes"), "(2.5) &Minutes");
    EXPECT_EQ(text("stopAfterXMB"), "(40) Mega&bytes");
    EXPECT_EQ(w.xMinutes(), "2.5");
    EXPECT_EQ(w.xMB(), "40");
    const Preferences &p = w.preferences();
    EXPECT_TRUE(p.rememberLastUsedStreamAddress());
    EXPECT_TRUE(p.makeANewFileForEachSong());
    EXPECT_EQ(p.locationForOutputFiles(), songs);
    EXPECT_TRUE(p.alwaysOnTop());
    EXPECT_FALSE(p.minimizeToSystemTray());
    // Their reactions ran: per-song files fill the output field, on top is set.
    EXPECT_EQ(text("txtSave"), "<Automatically Generated>");
    EXPECT_FALSE(child<QLineEdit>("txtSave")->isEnabled());
    EXPECT_FALSE(child<QWidget>("btSave")->isEnabled());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(SettingsTest, SongFilePreferencesRoundTripAndAnOlderFileReads)
{
    // A file written before the two song file preferences existed.
    writeSettings("[Preferences]\nRememberLastUsedStreamAddress=0\nMakeANewFileForEachSong=1\n"
                  "LocationForOutputFiles=/srv/songs\nAlwaysOnTop=0\nMinimizeToSysTray=0\n");
    {
        MainWindow &w = makeWindow();
        Preferences &p = w.preferences();
        // Keys missing from an older file take their defaults: tags are written and the partial
        // first song is kept.
        EXPECT_TRUE(p.makeANewFileForEachSong());
        EXPECT_EQ(p.locationForOutputFiles(), "/srv/songs");
        EXPECT_FALSE(p.minimizeToSystemTray());
        EXPECT_TRUE(p.writeTagsToSongFiles());
        EXPECT_FALSE(p.skipPartialFirstSong());
        p.setWriteTagsToSongFiles(false);
        p.setSkipPartialFirstSong(true);
        w.close();
    }
    // The file itself is checked as well as the restored window, so the keys and their 1/0 form
    // are proven to be written.
    const IniFile ini(settingsFile());
    EXPECT_EQ(ini.value("Preferences", "WriteTagsToSongFiles", ""), "0");
    EXPECT_EQ(ini.value("Preferences", "SkipPartialFirstSong", ""), "1");
    MainWindow &w = makeWindow();
    EXPECT_FALSE(w.preferences().writeTagsToSongFiles());
    EXPECT_TRUE(w.preferences().skipPartialFirstSong());
    auto *prefs = w.preferencesDialog();
    EXPECT_FALSE(prefs->findChild<QAbstractButton *>("WriteTagsToSongFiles")->isChecked());
    EXPECT_TRUE(prefs->findChild<QAbstractButton *>("SkipPartialFirstSong")->isChecked());
}

TEST_F(SettingsTest, ReconnectPreferencesRoundTripAndOlderOrOddFilesRead)
{
    // A file written before the reconnect preferences existed: on, 10 minutes.
    writeSettings("[Preferences]\nMakeANewFileForEachSong=0\nMinimizeToSysTray=0\n");
    {
        MainWindow &w = makeWindow();
        Preferences &p = w.preferences();
        // The reconnect keys are absent from the file, so reconnecting is on with 10 minutes, 20
        // seconds of silence and 2-second shortest songs. The dialog shows the same numbers.
        EXPECT_TRUE(p.reconnectWhenTheStreamDrops());
        EXPECT_EQ(p.giveUpReconnectingAfterMinutes(), 10);
        auto *prefs = w.preferencesDialog();
        EXPECT_TRUE(prefs->findChild<QAbstractButton *>("ReconnectWhenTheStreamDrops")->isChecked());
        EXPECT_EQ(prefs->findChild<QSpinBox *>("GiveUpReconnectingAfterMinutes")->value(), 10);
        EXPECT_EQ(p.reconnectAfterSilenceSeconds(), 20);
        EXPECT_EQ(prefs->findChild<QSpinBox *>("ReconnectAfterSilenceSeconds")->value(), 20);
        EXPECT_EQ(p.shortestSongSeconds(), 2);
        EXPECT_EQ(prefs->findChild<QSpinBox *>("ShortestSongSeconds")->value(), 2);
        // The dialog edits them.
        prefs->findChild<QAbstractButton *>("ReconnectWhenTheStreamDrops")->click();
        prefs->findChild<QSpinBox *>("GiveUpReconnectingAfterMinutes")->setValue(25);
        prefs->findChild<QSpinBox *>("ReconnectAfterSilenceSeconds")->setValue(45);
        prefs->findChild<QSpinBox *>("ShortestSongSeconds")->setValue(0);
        EXPECT_EQ(p.shortestSongSeconds(), 0);
        EXPECT_FALSE(p.reconnectWhenTheStreamDrops());
        EXPECT_EQ(p.giveUpReconnectingAfterMinutes(), 25);
        EXPECT_EQ(p.reconnectAfterSilenceSeconds(), 45);
        w.close();
    }
    {
        const IniFile ini(settingsFile());
        EXPECT_EQ(ini.value("Preferences", "ReconnectWhenTheStreamDrops", ""), "0");
        EXPECT_EQ(ini.value("Preferences", "GiveUpReconnectingAfterMinutes", ""), "25");
        EXPECT_EQ(ini.value("Preferences", "ReconnectAfterSilenceSeconds", ""), "45");
        EXPECT_EQ(ini.value("Preferences", "ShortestSongSeconds", ""), "0");
        MainWindow &w = makeWindow();
        EXPECT_FALSE(w.preferences().reconnectWhenTheStreamDrops());
        EXPECT_EQ(w.preferences().giveUpReconnectingAfterMinutes(), 25);
        EXPECT_EQ(w.preferences().reconnectAfterSilenceSeconds(), 45);
        EXPECT_EQ(w.preferences().shortestSongSeconds(), 0);
        // With reconnecting off, the give-up minutes spin box is disabled.
        EXPECT_FALSE(w.preferencesDialog()->findChild<QSpinBox *>("GiveUpReconnectingAfterMinutes")->isEnabled());
        // The window is dropped before the next file is written. Anything it does as it goes
        // therefore happens before writeSettings, and cannot touch the bytes the next window must
        // read.
        window.reset();
    }
    // Hand-edited values the program cannot use keep the defaults.
    for (const QByteArray &minutes : {"0", "-5", "2.5", "abc", "", "99999999"}) {
        writeSettings("[Preferences]\nReconnectWhenTheStreamDrops=maybe\nGiveUpReconnectingAfterMinutes=" + minutes
                      + "\nReconnectAfterSilenceSeconds=" + minutes + "\nShortestSongSeconds=" + minutes
                      + "\n");
        MainWindow &w = makeWindow();
        EXPECT_TRUE(w.preferences().reconnectWhenTheStreamDrops()) << minutes.constData();
        EXPECT_EQ(w.preferences().giveUpReconnectingAfterMinutes(), 10) << minutes.constData();
        EXPECT_EQ(w.preferences().reconnectAfterSilenceSeconds(), 20) << minutes.constData();
        // Zero (a file for every song, however short) is a choice of its own.
        EXPECT_EQ(w.preferences().shortestSongSeconds(), minutes == "0" ? 0 : 2) << minutes.constData();
        window.reset();
    }
}

TEST_F(SettingsTest, TheAddressIsKeptOnlyWhileRemembered)
{
    // RememberLastUsedStreamAddress is absent, so it defaults to off. The stored address is then
    // neither shown nor overwritten on close.
    writeSettings("[Stream]\nLastUsedStreamAddress=http://old.example/\n");
    MainWindow &w = makeWindow();
    EXPECT_EQ(text("txtStream"), "");
    w.setStreamAddress("http://new.example/");
    w.close();
    EXPECT_EQ(IniFile(settingsFile()).value("Stream", "LastUsedStreamAddress", ""), "http://old.example/");
}

TEST_F(SettingsTest, AHandEditedFileWithOddValuesLoads)
{
    // This 2000-character address comes back cut to 999 characters in the field. The lowercase
    // [stream] and uppercase [PREFERENCES] headers are still read as the two sections.
    const QByteArray longValue(2000, '7');
    writeSettings("[stream]\nLastUsedStreamAddress=" + longValue
                  + "\nStopAfterXMinutes=maybe\nxMinutes=abc\nStopAfterXMB=True\nxMB=-3\nNeverStop=perhaps\n"
                    "[PREFERENCES]\nMakeANewFileForEachSong=maybe\nMinimizeToSysTray=2\n"
                    "AlwaysOnTop=\nRememberLastUsedStreamAddress=1\n");
    MainWindow &w = makeWindow();
    // Unusable values change nothing; usable ones apply. The megabyte limit
    // has no usable number, so "Never Stop" is selected instead.
    EXPECT_FALSE(checked("stopAfterXMB"));
    EXPECT_TRUE(checked("NeverStop"));
    EXPECT_EQ(w.xMB(), "");
    EXPECT_EQ(text("stopAfterXMB"), "(?) Mega&bytes");
    EXPECT_EQ(w.xMinutes(), "");
    EXPECT_FALSE(checked("stopAfterXMinutes"));
    // The address is loaded at all only because RememberLastUsedStreamAddress=1 is usable and
    // applies.
    EXPECT_EQ(text("txtStream"), QString(999, QLatin1Char('7')));
    EXPECT_FALSE(w.preferences().makeANewFileForEachSong());
    // An empty AlwaysOnTop leaves the option off.
    EXPECT_FALSE(w.preferences().alwaysOnTop());
    EXPECT_EQ(w.preferences().minimizeToSystemTray(), false); // design value, the file's 2 is unusable
    EXPECT_TRUE(w.preferences().rememberLastUsedStreamAddress());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SettingsTest, AFileThatClearsEveryOptionLoadsAndRecordsWithoutALimit)
{
    // All three stop options are false, so no radio button starts selected and none is forced on.
    writeSettings("[Stream]\nStopAfterXMinutes=False\nStopAfterXMB=False\nNeverStop=False\n");
    MainWindow &w = makeWindow();
    EXPECT_FALSE(checked("stopAfterXMinutes"));
    EXPECT_FALSE(checked("stopAfterXMB"));
    EXPECT_FALSE(checked("NeverStop"));
    // 1LL << 40 is 1099511627776 bytes. Even that size reaches no limit, so the view stays on
    // GetStream.
    w.checkLimits(1LL << 40); // no option: nothing to reach
    EXPECT_EQ(w.currentViewMode(), "GetStream");
    w.close();
    // The all-false state is written back as it was, not turned into NeverStop=True.
    EXPECT_EQ(IniFile(settingsFile()).value("Stream", "NeverStop", ""), "False");
}

TEST_F(SettingsTest, AMissingSectionGivesItsDefaultsAndOtherLinesSurvive)
{
    // The file has no [Preferences] section, but it does have a comment line, an unknown key and
    // an unknown section.
    writeSettings("# written by hand\n[Stream]\nxMinutes=10\nStopAfterXMinutes=True\nNeverStop=False\n"
                  "Comment=keep me\n\n[Extra]\nvalue=1\n");
    MainWindow &w = makeWindow();
    EXPECT_TRUE(checked("stopAfterXMinutes"));
    EXPECT_EQ(text("stopAfterXMinutes"), "(10) &Minutes");
    // Minimize to tray takes its default of on because its section is missing.
    EXPECT_TRUE(w.preferences().minimizeToSystemTray());
    w.close();
    const QByteArray content = readFile(settingsFile());
    // The existing lines keep their order. The missing Stream keys StopAfterXMB and xMB are added
    // at the end of [Stream], [Extra] stays, and [Preferences] is appended after it.
    EXPECT_TRUE(content.startsWith("# written by hand\n[Stream]\nxMinutes=10\nStopAfterXMinutes=True\n"
                                   "NeverStop=False\nComment=keep me\nStopAfterXMB=False\nxMB=\n\n"
                                   "[Extra]\nvalue=1\n\n[Preferences]\n"))
        << content.constData();
}

TEST_F(SettingsTest, ALineBreakInTheAddressDoesNotMakeKeys)
{
    MainWindow &w = makeWindow();
    w.preferences().setRememberLastUsedStreamAddress(true);
    // The address holds line breaks followed by text shaped like keys and a section header.
    w.setStreamAddress("http://a.example/\nNeverStop=False\n[Preferences]\nAlwaysOnTop=1");
    w.close();
    makeWindow();
    // The embedded NeverStop=False and AlwaysOnTop=1 did not become settings. The breaks come back
    // as spaces inside the one address.
    EXPECT_TRUE(checked("NeverStop"));
    EXPECT_FALSE(window->preferences().alwaysOnTop());
    EXPECT_EQ(text("txtStream"), "http://a.example/ NeverStop=False [Preferences] AlwaysOnTop=1");
}

TEST(SettingsConversions, TruthAndCheckBoxValues)
{
    // An empty optional in a case means the text is unusable for that conversion.
    struct Case {
        const char *text;
        std::optional<bool> truth;
        std::optional<bool> checkBox;
    };
    // TruthValue accepts True/False in any case as well as 1, 0 and -1, while CheckBoxValue
    // accepts only 1 and 0. Both trim surrounding spaces, as " 1 " shows.
    const Case cases[] = {
        {"True", true, std::nullopt}, {"false", false, std::nullopt}, {"TRUE", true, std::nullopt},
        {"1", true, true},            {"0", false, false},            {"-1", true, std::nullopt},
        {"maybe", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {" 1 ", true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TruthValue(QString::fromUtf8(c.text)), c.truth) << c.text;
        EXPECT_EQ(CheckBoxValue(QString::fromUtf8(c.text)), c.checkBox) << c.text;
    }
    // LeadingNumber takes the digits up to the first other character, so "1abc" gives 1. Text with
    // no leading number gives 0, and " 0" also gives 0.
    EXPECT_EQ(LeadingNumber("1"), 1);
    EXPECT_EQ(LeadingNumber("1abc"), 1);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber(" 0"), 0);
}

} // namespace
