// The "Find Stations" tab in the main window: Record, Add to Favorites, Add
// to Scheduler and Open Homepage reach the address view, the favourites, the
// New Task dialog and the desktop.

#include "fakedirectoryserver.h"
#include "favoritesview.h"
#include "listfile.h"
#include "listswiring.h"
#include "newtaskdialog.h"
#include "scheduledtasksview.h"
#include "shelltestsupport.h"
#include "stationdirectory.h"
#include "stationsearchview.h"
#include "stationresultsmodel.h"
#include "fakeicyserver.h"
#include "testutil.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

#include <QTabWidget>
#include <QPushButton>

using namespace plovet;
using namespace plovet::test;

namespace {

class StationWiringTest : public WindowTest {
protected:
    // Builds the window, wires the lists, has the fake directory list one station ("Jazz One",
    // "uuid-1"), switches to the Stations view, waits for the single result and selects it. The
    // buttons pressed afterwards act on that selection.
    StationSearchView &openSearch()
    {
        makeWindow();
        // The wiring is kept for the whole test, so the favourites and scheduler the buttons reach
        // stay alive.
        lists = std::make_unique<ListsWiring>(*window, dialogs, shell, dir.path(), dir.path());
        server.stations = QJsonArray{stationObject("Jazz One", "uuid-1")};
        search = window->stationSearch();
        search->directory().setServers({server.baseAddress()});
        window->show();
        window->ChangeViewMode("Stations");
        EXPECT_EQ(child<QTabWidget>("StationTabs")->currentWidget(), search);
        // The search answers asynchronously from the fake server; waitUntil polls until the single
        // row has arrived.
        EXPECT_TRUE(waitUntil([&] { return search->results().rowCount() == 1; }));
        search->selectRow(0);
        return *search;
    }
    void press(const char *name) { child<QPushButton>(name)->click(); }

    FakeDirectoryServer server;
    std::unique_ptr<ListsWiring> lists;
    StationSearchView *search = nullptr;
};

} // namespace

TEST_F(StationWiringTest, AFoundStationRecordsIntoAFileNamedAfterIt)
{
    FakeIcyServer station;
    ASSERT_TRUE(station.listen());
    // No metadata interval, 4096-byte packets every 50 ms, with no end, so the stream lasts until
    // it is stopped.
    station.setScript(endlessScript(0, 4096, 50));
    // A name that could climb out of the folder, in AAC.
    QJsonObject live = stationObject("../Jazz: One/Two", "uuid-live", "AAC+");
    // The resolved URL points the recording at the local ICY server.
    live["url_resolved"] = station.address("/live");
    openSearch();
    server.stations = QJsonArray{live};
    search->searchNow();
    // The uuid is checked because the row shown just before still held uuid-1.
    ASSERT_TRUE(waitUntil([&] { return !search->isBusy() && search->results().station(0).uuid == "uuid-live"; }));
    // The output box starts empty, so the proposed file name must come from the station.
    ASSERT_TRUE(text("txtSave").isEmpty());
    const QString folder = path("Music/Plovet");
    // "../", ':' and '/' must be dropped from "../Jazz: One/Two", a date and time follow in
    // brackets, and AAC+ gives the ".aac" extension.
    const QRegularExpression named("^" + QRegularExpression::escape(folder + "/Jazz OneTwo (")
                                   + R"(\d{4}-\d\d-\d\d \d\d-\d\d\)\.aac$)");

    // A double click on the row records at once.
    QTreeView *list = search->resultsList();
    const QRect row = list->visualRect(list->model()->index(0, 0));
    // The single click selects the row before the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // If recording did not start, the first message shown explains why.
    ASSERT_TRUE(window->isRunning()) << (dialogs.messages.isEmpty() ? "" : dialogs.messages[0].text.toStdString());
    const QString first = text("txtSave");
    EXPECT_TRUE(named.match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(window->form().currentFile(), first);
    // Waits until bytes from the fake station reach the file, then stops.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(first).size() > 0; }));
    window->btStop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Record again: the proposal left alone gives way to a new file, never
    // the one just written.
    search->selectRow(0);
    press("RecordStationButton");
    ASSERT_TRUE(window->isRunning());
    const QString second = text("txtSave");
    // The first file now holds data, so the second proposal must be a different name.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.startsWith(folder + "/Jazz OneTwo (")) << second.toStdString();
    window->btStop_Click();

    // A name the user chose stays.
    window->setOutputPath(path("mine.mp3"));
    press("RecordStationButton");
    ASSERT_TRUE(window->isRunning());
    EXPECT_EQ(text("txtSave"), path("mine.mp3"));
    window->btStop_Click();
}

TEST_F(StationWiringTest, TheClickIsCountedWhenTheRecordingStarts)
{
    FakeIcyServer station;
    ASSERT_TRUE(station.listen());
    station.setScript(endlessScript(0, 4096, 50));
    QJsonObject live = stationObject("Live One", "uuid-live");
    live["url_resolved"] = station.address("/live");
    openSearch();
    server.stations = QJsonArray{live};
    search->searchNow();
    ASSERT_TRUE(waitUntil([&] { return !search->isBusy() && search->results().station(0).uuid == "uuid-live"; }));
    search->selectRow(0);
    search->resultsList()->setFocus();
    // Return on the focused list starts recording, as a double click does.
    QTest::keyClick(search->resultsList(), Qt::Key_Return); // records at once
    ASSERT_TRUE(window->isRunning());
    // The directory counts clicks per uuid; exactly one must arrive for this station.
    ASSERT_TRUE(waitUntil([&] { return server.clicks.value("uuid-live") == 1; }));
    window->btStop_Click();
    QTest::qWait(200);
    // After the stop and a short wait, exactly one request to /json/url/ must have been made.
    EXPECT_EQ(server.requestsTo("/json/url/"), 1);
}

TEST_F(StationWiringTest, AddToFavoritesAsksForTheNameProposingTheStations)
{
    openSearch();
    // Queues the text the fake input dialog will return.
    dialogs.inputs.push_back(QString("My jazz"));
    press("AddStationToFavoritesButton");
    ASSERT_EQ(dialogs.inputPrompts.size(), 1);
    EXPECT_EQ(dialogs.inputPrompts[0].proposed, "Jazz One");
    EXPECT_EQ(dialogs.inputPrompts[0].prompt,
              "Please, enter a name for your favorite:\n\nhttp://127.0.0.1:1/uuid-1");
    ASSERT_EQ(lists->favorites().rowCount(), 1);
    EXPECT_EQ(lists->favorites().name(0), "My jazz");
    EXPECT_EQ(lists->favorites().address(0), "http://127.0.0.1:1/uuid-1");
    EXPECT_EQ(dialogs.messages.last().text, "\"My jazz\" has been added to your favorites!");

    // A name the list file cannot hold is refused.
    dialogs.inputs.push_back(QString("Jazz | Blues"));
    press("AddStationToFavoritesButton");
    // The count stays at one, and an error message is shown instead.
    EXPECT_EQ(lists->favorites().rowCount(), 1);
    EXPECT_TRUE(dialogs.messages.last().text.startsWith("Unable to add Favorite!"));
}

TEST_F(StationWiringTest, AddToSchedulerOpensNewTaskWithTheAddress)
{
    openSearch();
    QString proposed;
    // The runner replaces the modal dialog: it reads the proposed address, fills in an output
    // file, adds the task and returns the dialog's result code.
    lists->scheduledTasksView()->setNewTaskDialogRunner([&](NewTaskDialog &dialog) {
        proposed = dialog.findChild<QLineEdit *>("txtStreamAddress")->text();
        dialog.findChild<QLineEdit *>("txtOutputFile")->setText(path("jazz.mp3"));
        dialog.addTask();
        return int(dialog.result());
    });
    press("AddStationToSchedulerButton");
    EXPECT_EQ(proposed, "http://127.0.0.1:1/uuid-1");
    ListRows rows;
    // Each row has four columns; the first holds the stream address.
    ASSERT_TRUE(LoadListFile(rows, 4, path("ScheduledTasks.plv")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0), "http://127.0.0.1:1/uuid-1");
    EXPECT_EQ(shell.started.size(), 1); // the agent, as after every New Task
}

TEST_F(StationWiringTest, OpenHomepageOpensItInTheBrowser)
{
    openSearch();
    press("OpenStationHomepageButton");
    // The homepage is handed to the shell and recorded, not opened in a real browser.
    EXPECT_EQ(shell.opened, QStringList{"https://uuid-1.example/"});
}
