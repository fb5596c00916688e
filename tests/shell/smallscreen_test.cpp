// The window on a 1366×768 screen at 200 %: it fits the screen with its
// title bar, and its views scroll where the screen lacks room.

#include "shelltestsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace plovet::test {
namespace {

using SmallScreenTest = WindowTest;

TEST_F(SmallScreenTest, TheWindowFitsAndItsViewsScroll)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size(), QSize(683, 384)) << "1366×768 at 200 %";
    MainWindow &w = makeWindow();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QSize room = screen->availableGeometry().size();
    EXPECT_LE(w.minimumSize().height(), room.height());
    EXPECT_LE(w.minimumSize().width(), room.width());
    EXPECT_LE(w.height(), room.height());
    EXPECT_LE(w.width(), room.width());

    // Every view can still be reached whole: what does not fit scrolls.
    auto *scroll = child<ViewArea>("ViewScroll");
    QWidget *views = scroll->views();
    EXPECT_GT(views->height(), scroll->viewport()->height());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the width is there";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_EQ(scroll->viewport()->height() - views->y(), views->height()) << "the bottom comes into sight";

    // The user may make it no smaller than its least size, and that fits.
    w.resize(100, 100);
    EXPECT_EQ(w.size(), w.minimumSize());
}

} // namespace
} // namespace plovet::test
