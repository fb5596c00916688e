// The listening controls in the window's recording view, beside Listen!.

#include "../shell/shelltestsupport.h"
#include "../stations/fakedirectoryserver.h"
#include "fakeicyserver.h"
#include "favoritesview.h"
#include "inifile.h"
#include "listswiring.h"
#include "stationresultsmodel.h"
#include "stationsearchview.h"
#include "testutil.h"

#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QLabel>

namespace plovet::test {
namespace {

// Uses WindowTest's window, dialogs and settings folder without adding anything.
class ListenWindowTest : public WindowTest {};

TEST_F(ListenWindowTest, TheRecordingViewHasPlayAndVolumeBesideListen)
{
    makeWindow();
    // The recording view; Play and the volume slider must sit inside it.
    auto *view = child<QWidget>("GetStream_2");
    auto *play = child<QPushButton>("PlayButton");
    auto *volume = child<QSlider>("VolumeSlider");
    auto *listen = child<QPushButton>("ListenNowButton");
    ASSERT_TRUE(view && play && volume && listen);
    EXPECT_TRUE(view->isAncestorOf(play));
    EXPECT_TRUE(view->isAncestorOf(volume));
    EXPECT_EQ(play->text(), "Play");
    // The ampersand marks the button's keyboard mnemonic.
    EXPECT_EQ(listen->text(), "&Listen!");
}

TEST_F(ListenWindowTest, WithoutASoundServerPlaySaysWhyAndTheWindowGoesOn)
{
    // Points PulseAudio at a socket path in the test folder where no server listens, so opening
    // the sound output fails. It is unset at the end so that later tests are unaffected.
    qputenv("PULSE_SERVER", "unix:" + path("no-such-server").toUtf8());
    makeWindow();
    auto *play = child<QPushButton>("PlayButton");
    ASSERT_TRUE(play);
    play->click();
    // The failed start leaves the button reading Play and shows the reason in both the label and
    // the tooltip.
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(text("ListenProblem"), "No sound device was found");
    EXPECT_EQ(play->toolTip(), "No sound device was found");
    qunsetenv("PULSE_SERVER");
}

TEST_F(ListenWindowTest, WithoutASoundServerPlayingAStationSaysWhyAndConnectsNothing)
{
    qputenv("PULSE_SERVER", "unix:" + path("no-such-server").toUtf8());
    FakeIcyServer station;
    ASSERT_TRUE(station.listen());
    station.setScript(endlessScript(8192, 4096, 50));
    FakeDirectoryServer directory;
    // A directory result that resolves to the same live station, so playing from search is tried
    // too.
    QJsonObject found = stationObject("Live One", "uuid-live");
    found["url_resolved"] = station.address("/live");
    directory.stations = QJsonArray{found};
    makeWindow();
    ListsWiring lists(*window, dialogs, shell, dir.path(), dir.path());
    lists.favorites().addFavorite("Live One", station.address("/live"));

    FavoritesView *favorites = lists.favoritesView();
    favorites->selectRow(0);
    auto *play = favorites->findChild<QToolButton *>("PlayFavoriteButton");
    ASSERT_TRUE(play);
    play->click();
    EXPECT_EQ(favorites->findChild<QLabel *>("PlayingLine")->text(), "No sound device was found");
    EXPECT_EQ(play->toolTip(), "No sound device was found");

    StationSearchView *search = window->stationSearch();
    search->directory().setServers({directory.baseAddress()});
    search->searchNow();
    // Waits for the directory's single result before selecting it.
    ASSERT_TRUE(waitUntil([&] { return search->results().rowCount() == 1; }));
    search->selectRow(0);
    auto *searchPlay = search->findChild<QPushButton *>("PlayStationButton");
    ASSERT_TRUE(searchPlay);
    searchPlay->click();
    EXPECT_EQ(search->findChild<QLabel *>("PlayingLine")->text(), "No sound device was found");
    EXPECT_EQ(searchPlay->toolTip(), "No sound device was found");
    // The search's Play button keeps its mnemonic text, since nothing started.
    EXPECT_EQ(searchPlay->text(), "&Play");

    // Allows time for any delayed connection attempt to reach the station before connections are
    // counted.
    QTest::qWait(300);
    // Without sound output, neither play path may connect to the station.
    EXPECT_EQ(station.connections, 0);
    EXPECT_FALSE(window->recorder().isPlaying());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    qunsetenv("PULSE_SERVER");
}

TEST_F(ListenWindowTest, TheVolumeIsKeptInTheSettings)
{
    {
        makeWindow();
        auto *volume = child<QSlider>("VolumeSlider");
        ASSERT_TRUE(volume);
        EXPECT_EQ(volume->value(), Preferences::DefaultListenVolume);
        volume->setValue(35);
        EXPECT_EQ(window->preferences().listenVolume(), 35);
        window->closingSequence();
    }
    EXPECT_EQ(IniFile(path("Settings.ini")).value("Preferences", "ListenVolume", ""), "35");
    makeWindow();
    EXPECT_EQ(child<QSlider>("VolumeSlider")->value(), 35);
    // A hand-edited value out of range keeps the default.
    window->closingSequence();
    IniFile ini(path("Settings.ini"));
    // A value the preferences reject; the next window must fall back to DefaultListenVolume.
    ini.setValue("Preferences", "ListenVolume", "250");
    ASSERT_TRUE(ini.save());
    makeWindow();
    EXPECT_EQ(child<QSlider>("VolumeSlider")->value(), Preferences::DefaultListenVolume);
}

} // namespace
} // namespace plovet::test
