// The window on a 1366×768 screen at 200 %: it fits the screen with its
// title bar, and its views scroll where the screen lacks room. A larger
// screen stands beside it.

#include "shelltestsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace plovet::test {
namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

class SmallScreenTest : public WindowTest {
protected:
    // The window shown on `screen`, once it has fitted itself to it.
    MainWindow &showOn(QScreen *screen)
    {
        MainWindow &w = makeWindow();
        w.createWinId();
        w.windowHandle()->setScreen(screen);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    static bool fits(const QWidget &w, const QScreen *screen)
    {
        const QSize room = screen->availableGeometry().size();
        return w.minimumSize().height() <= room.height() && w.height() <= room.height()
               && w.minimumSize().width() <= room.width() && w.width() <= room.width();
    }
};

TEST_F(SmallScreenTest, TheWindowFitsAndItsViewsScroll)
{
    QScreen *laptop = screenNamed(QStringLiteral("laptop"));
    ASSERT_NE(laptop, nullptr);
    ASSERT_EQ(laptop->geometry().size(), QSize(683, 384)) << "1366×768 at 200 %";
    MainWindow &w = showOn(laptop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fits(w, laptop); }))
        << w.width() << "×" << w.height() << ", least " << w.minimumSize().width() << "×"
        << w.minimumSize().height();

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

    // The stations, made when first shown, need more room: the window
    // still fits, and they scroll.
    w.mnuEditStations_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fits(w, laptop)) << w.width() << "×" << w.height();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// Moved between a large screen and the small one, the window fits each.
TEST_F(SmallScreenTest, MovedToAnotherScreenTheWindowFitsIt)
{
    QScreen *laptop = screenNamed(QStringLiteral("laptop"));
    QScreen *desktop = screenNamed(QStringLiteral("desktop"));
    ASSERT_TRUE(laptop && desktop);
    MainWindow &w = showOn(desktop);
    auto *scroll = child<ViewArea>("ViewScroll");
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() == 0; }))
        << "on the large screen the views show whole";
    EXPECT_GT(w.minimumSize().height(), laptop->availableGeometry().height());

    w.windowHandle()->setScreen(laptop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fits(w, laptop); }));
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);

    w.windowHandle()->setScreen(desktop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() == 0; }))
        << "and back on the large screen whole again";
}

} // namespace
} // namespace plovet::test
