// The stations and scheduler views are made when first shown: a window that
// is only used to record never holds their tabs and lists, and yet the
// lists load at start, the list commands work, and the views show whole.

#include "favoritesview.h"
#include "recordingsview.h"
#include "listfile.h"
#include "listswiring.h"
#include "scheduledtask.h"
#include "scheduledtasksview.h"
#include "schedulerpage.h"
#include "shelltestsupport.h"
#include "stationbrowser.h"
#include "translations.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace plovet;
using namespace plovet::test;

namespace {

class PagesTest : public WindowTest {
protected:
    // The window with the lists part put in before load(), as the program
    // makes it.
    MainWindow &makeWindowWithLists()
    {
        return makeWindow({}, [this](MainWindow &w) {
            lists = std::make_unique<ListsWiring>(w, dialogs, shell, dir.path(), dir.path());
        });
    }
    // What exists of the two pages' contents, by kind.
    QStringList contentsMade() const
    {
        QStringList made;
        if (window->findChild<QTabWidget *>())
            made << "tabs";
        if (window->findChild<StationSearchView *>())
            made << "search";
        if (window->findChild<FavoritesView *>())
            made << "favorites";
        if (window->findChild<StationBrowser *>())
            made << "browser";
        if (window->findChild<ScheduledTasksView *>())
            made << "tasks";
        return made;
    }

    std::unique_ptr<ListsWiring> lists;
};

TEST_F(PagesTest, TheStationsAndSchedulerPagesAreMadeWhenFirstShown)
{
    ASSERT_TRUE(SaveListFile({{"Jazz", "http://jazz.example/", "0"}}, 3, path("Favorites.plv")));
    ASSERT_TRUE(SaveListFile({{"http://news.example/", "/tmp/news.mp3", "", "2031-03-01 08:00", "", ""}},
                             ScheduledTaskColumns, path("ScheduledTasks.plv")));
    makeWindowWithLists();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(contentsMade(), QStringList());
    EXPECT_FALSE(window->stationsPage()->isBuilt());
    EXPECT_FALSE(window->schedulerPage()->isBuilt());
    // The favourites are loaded all the same: a recording's cut adjust and
    // Get Stream! use them.
    EXPECT_EQ(lists->favorites().rowCount(), 1);

    window->mnuEditStations_Click();
    EXPECT_EQ(contentsMade(), (QStringList{"tabs", "search", "favorites", "browser"}));
    auto *tabs = child<QTabWidget>("StationTabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(1), "Favorites");
    EXPECT_EQ(lists->favoritesView()->parentWidget()->objectName(), "FavoritesTab");
    EXPECT_EQ(lists->favoritesView()->list()->model()->rowCount(), 1);
    EXPECT_FALSE(window->stationBrowser()->pluginLoaded()) << "the web view waits for its tab";

    window->mnuEditScheduledTasks_Click();
    EXPECT_EQ(window->currentViewMode(), "Scheduler");
    EXPECT_TRUE(contentsMade().contains("tasks"));
    EXPECT_TRUE(lists->scheduledTasksView()->isVisible());
    EXPECT_EQ(lists->scheduledTasksView()->model().rowCount(), 1) << "the tasks were read before it showed";
}

// The recordings list is made the first time it shows; it needs no more
// room than the views made at start, so the window keeps its size.
TEST_F(PagesTest, TheRecordingsListIsMadeWhenFirstShownAndTheWindowKeepsItsSize)
{
    makeWindowWithLists();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->recordingsView()->isBuilt());
    EXPECT_EQ(window->findChild<QTreeView *>("RecordingsList"), nullptr);
    const QSize before = window->size();

    window->mnuEditRecordings_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->recordingsView()->isBuilt());
    auto *list = window->findChild<QTreeView *>("RecordingsList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model(), &window->recordings());
    EXPECT_EQ(window->size(), before);
}

// Edit > Add to Favorites before the stations were ever shown: the
// favourites view is made for it, and the station is in the list.
TEST_F(PagesTest, AListCommandMakesTheViewItNeeds)
{
    makeWindowWithLists();
    window->setStreamAddress("http://new.example/");
    dialogs.inputs.push_back(QStringLiteral("New One"));
    window->findChild<QAction *>("mnuEditAddToFavorites")->trigger();
    EXPECT_TRUE(window->stationsPage()->isBuilt());
    ASSERT_EQ(lists->favorites().rowCount(), 1);
    EXPECT_EQ(lists->favorites().address(0), "http://new.example/");
    EXPECT_EQ(lists->favoritesView()->list()->model()->rowCount(), 1);
    EXPECT_FALSE(window->schedulerPage()->isBuilt());
}

// The window fits itself at start without the pages' contents; the first
// time the stations show, it grows once so that they show whole (the search
// asks for more room than the address view) and keeps that size.
TEST_F(PagesTest, TheWindowGrowsOnceToShowTheStationsWhole)
{
    const struct {
        QLocale locale;
        const char *language;
    } cases[] = {
        {QLocale::c(), ""},
        {QLocale(QLocale::German, QLocale::Germany), "de"},
        {QLocale(QLocale::French, QLocale::France), "fr"},
    };
    const auto whole = [](QWidget *view) {
        return view->width() >= view->minimumSizeHint().width() && view->height() >= view->minimumSizeHint().height();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        QLocale::setDefault(c.locale);
        ASSERT_EQ(InstallTranslations(*qApp), QLatin1String(c.language));
        makeWindowWithLists();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QSize atStart = window->size();
        ASSERT_FALSE(window->stationsPage()->isBuilt());

        window->mnuEditStations_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(whole(window->stationsPage()))
            << window->stationsPage()->width() << " wide, needs " << window->stationsPage()->minimumSizeHint().width();
        const QSize withStations = window->size();
        EXPECT_EQ(withStations, withStations.expandedTo(atStart)) << "it never shrinks";
        EXPECT_EQ(window->minimumSize(), withStations);

        window->mnuEditScheduledTasks_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(whole(window->schedulerPage()));
        window->mnuFileGetStream_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), withStations);

        window.reset();
        lists.reset();
        RemoveTranslations(*qApp);
    }
    QLocale::setDefault(QLocale::c());
}

} // namespace
