// The listening controls in the window's recording view, beside Listen!.

#include "../shell/shelltestsupport.h"

#include <QPushButton>
#include <QSlider>

namespace plovet::test {
namespace {

class ListenWindowTest : public WindowTest {};

TEST_F(ListenWindowTest, TheRecordingViewHasPlayAndVolumeBesideListen)
{
    makeWindow();
    auto *view = child<QWidget>("GetStream_2");
    auto *play = child<QPushButton>("PlayButton");
    auto *volume = child<QSlider>("VolumeSlider");
    auto *listen = child<QPushButton>("ListenNowButton");
    ASSERT_TRUE(view && play && volume && listen);
    EXPECT_TRUE(view->isAncestorOf(play));
    EXPECT_TRUE(view->isAncestorOf(volume));
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(listen->text(), "&Listen!");
}

TEST_F(ListenWindowTest, WithoutASoundServerPlaySaysWhyAndTheWindowGoesOn)
{
    qputenv("PULSE_SERVER", "unix:" + path("no-such-server").toUtf8());
    makeWindow();
    auto *play = child<QPushButton>("PlayButton");
    ASSERT_TRUE(play);
    play->click();
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(text("ListenProblem"), "No sound device was found");
    EXPECT_EQ(play->toolTip(), "No sound device was found");
    qunsetenv("PULSE_SERVER");
}

} // namespace
} // namespace plovet::test
