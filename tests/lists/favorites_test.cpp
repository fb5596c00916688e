// The Favorites tab: adding, moving, removing and taking an address back,
// and the favourites surviving a restart through "Favorites.plv".

#include "favorites.h"
#include "favoritesview.h"
#include "scripteddialogs.h"
#include "fakerecordingcontrol.h"
#include "testutil.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <functional>

using namespace plovet;
using plovet::test::FakeRecordingControl;
using plovet::test::ScriptedDialogs;

namespace {

// Exercises the favourites list through a model, its view and two test doubles.
// FakeRecordingControl stands in for the recorder's address, station and running state and logs
// the calls it receives. ScriptedDialogs answers prompts from queued inputs and records every
// prompt and message shown. The fixture tests drive the view and then check the model's rows and
// the recorded dialogs. The later tests cover persistence: a list saved and loaded again, a
// journal of this process's changes replayed onto a file that was changed elsewhere, and the
// per-station cut adjust kept as a third field.
struct FavoritesFixture : ::testing::Test {
    FavoritesModel model;
    FakeRecordingControl control;
    ScriptedDialogs dialogs;
    // Declared after the model, control and dialogs, so the language initialises it last and the
    // view receives three objects that are already constructed.
    FavoritesView view{model, control, dialogs};

    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            model.addFavorite(QStringLiteral("S%1").arg(i), QStringLiteral("http://s%1/").arg(i));
    }
    // Collects each row's name in model order, so an order can be compared as one plain string
    // list.
    QStringList names() const
    {
        QStringList n;
        for (int i = 0; i < model.rowCount(); ++i)
            n << model.name(i);
        return n;
    }
};

TEST_F(FavoritesFixture, AddsTheAddressUnderTheTypedName)
{
    control.address = QStringLiteral("http://jazz.example:8000/");
    // The answer has a blank on both sides; the stored row and the confirmation keep both blanks,
    // so the view does not trim the typed name.
    dialogs.inputs.push_back(QStringLiteral(" Jazz "));
    view.addToFavorites();

    ASSERT_EQ(dialogs.inputPrompts.size(), 1);
    EXPECT_EQ(dialogs.inputPrompts[0].prompt,
              QStringLiteral("Please, enter a name for your favorite:\n\nhttp://jazz.example:8000/"));
    EXPECT_EQ(dialogs.inputPrompts[0].title, QStringLiteral("Add To Favorites"));
    // Not recording, so no name is proposed and the prompt starts empty.
    EXPECT_EQ(dialogs.inputPrompts[0].proposed, QString());
    ASSERT_EQ(model.rowCount(), 1);
    // The third field stays empty because no cut adjust has been set.
    EXPECT_EQ(model.row(0), QStringList({" Jazz ", "http://jazz.example:8000/", ""}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("\" Jazz \" has been added to your favorites!"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);

    // The same station again gives a second row.
    dialogs.inputs.push_back(QStringLiteral(" Jazz "));
    view.addToFavorites();
    EXPECT_EQ(model.rowCount(), 2);
    // Whole rows are compared, so the name, the address and the empty third field all match;
    // adding does not check for duplicates.
    EXPECT_EQ(model.row(1), model.row(0));
}

TEST_F(FavoritesFixture, WhileRecordingProposesTheStationEvenWithAnEmptyAddress)
{
    // Running with an empty address: the station name is proposed, and the empty address does not
    // stop the addition the way it does when idle.
    control.running = true;
    control.address.clear();
    control.station = QStringLiteral("Smooth FM");
    dialogs.inputs.push_back(QStringLiteral("Smooth FM"));
    view.addToFavorites();
    ASSERT_EQ(dialogs.inputPrompts.size(), 1);
    EXPECT_EQ(dialogs.inputPrompts[0].proposed, QStringLiteral("Smooth FM"));
    ASSERT_EQ(model.rowCount(), 1);
    // The empty address is stored as it is.
    EXPECT_EQ(model.row(0), QStringList({"Smooth FM", "", ""}));
}

TEST_F(FavoritesFixture, RefusalsAddNothing)
{
    const QString noAddress =
        QStringLiteral("Unable to add Favorite!\n\nPlease, enter a stream address first.");
    const QString noName =
        QStringLiteral("Unable to add Favorite!\n\nPlease, enter a name for your favorite.");
    const QString separator = QStringLiteral(
        "Unable to add Favorite!\n\nThe name and the address must not contain \"|\" or a line "
        "break.");
    // answer is a std::optional: nullopt stands for a cancelled input dialog, while an empty
    // QString is an empty name that was confirmed. asked is false only where the empty address is
    // refused before any prompt.
    struct Case {
        const char *name;
        QString address;
        std::optional<QString> answer;
        QString message;
        bool asked;
    } cases[] = {
        {"EmptyAddressNotRecording", QString(), QStringLiteral("X"), noAddress, false},
        {"Cancelled", QStringLiteral("http://a/"), std::nullopt, QString(), true}, // says nothing
        {"EmptyName", QStringLiteral("http://a/"), QString(), noName, true},
        {"SeparatorInName", QStringLiteral("http://a/"), QStringLiteral("Rock|Pop"), separator, true},
        {"LineBreakInName", QStringLiteral("http://a/"), QStringLiteral("Rock\nPop"), separator, true},
        {"SeparatorInAddress", QStringLiteral("http://a/|b"), QStringLiteral("A"), separator, true},
    };
    // Each case builds its own dialogs, model, control and view, so prompts and messages from one
    // case cannot add to another case's counts.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs d;
        FavoritesModel m;
        FakeRecordingControl rc;
        FavoritesView v(m, rc, d);
        rc.address = c.address;
        // Queued even in the case that is never prompted; the unused answer simply stays in the
        // queue.
        d.inputs.push_back(c.answer);
        v.addToFavorites();
        EXPECT_EQ(m.rowCount(), 0);
        EXPECT_EQ(d.inputPrompts.size(), c.asked ? 1 : 0);
        // Only the cancelled case has no expected message: cancelling must show nothing at all.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(d.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_EQ(d.messages[0].text, c.message);
        // Every refusal uses the exclamation icon with a single OK button.
        EXPECT_EQ(d.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(d.messages[0].buttons, MessageButtons::Ok);
    }
}

TEST_F(FavoritesFixture, MovesRowsUpAndDownAndKeepsThemSelected)
{
    // The view is shown and activated, with up to 5000 ms to become active, so the focus check
    // after each move has meaning.
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 5000));
    // First-up and last-down leave both the order and the selection unchanged. For MiddleUp, row 1
    // (S1) swaps with S0, giving S1, S0, S2, and the selection follows it to row 0.
    struct Case {
        const char *name;
        int selected;
        bool up;
        QStringList order;
        int selectedAfter;
    } cases[] = {
        {"FirstUp", 0, true, {"S0", "S1", "S2"}, 0},
        {"MiddleUp", 1, true, {"S1", "S0", "S2"}, 0},
        {"LastUp", 2, true, {"S0", "S2", "S1"}, 1},
        {"FirstDown", 0, false, {"S1", "S0", "S2"}, 1},
        {"MiddleDown", 1, false, {"S0", "S2", "S1"}, 2},
        {"LastDown", 2, false, {"S0", "S1", "S2"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are reset and refilled for each case because the previous case's move changed
        // their order.
        model.setRows({});
        fill(3);
        view.selectRow(c.selected);
        // Focus is taken off the list first, so the hasFocus check below shows that a move puts
        // the focus back on the list.
        view.list()->clearFocus();
        c.up ? view.moveUp() : view.moveDown();
        EXPECT_EQ(names(), c.order);
        EXPECT_EQ(view.selectedRow(), c.selectedAfter);
        // Addresses travel with their names.
        for (int i = 0; i < model.rowCount(); ++i)
            EXPECT_EQ(model.address(i), QStringLiteral("http://s%1/").arg(model.name(i).mid(1)));
        EXPECT_TRUE(view.list()->hasFocus());
    }

    // Down then up restores the order.
    model.setRows({});
    fill(4);
    // S1 moves down to row 2 and back up to row 1, and the selection follows it both ways.
    view.selectRow(1);
    view.moveDown();
    view.moveUp();
    EXPECT_EQ(names(), QStringList({"S0", "S1", "S2", "S3"}));
    EXPECT_EQ(view.selectedRow(), 1);
}

TEST_F(FavoritesFixture, ButtonsAreWiredAndDoNothingWithoutASelection)
{
    fill(3);
    view.list()->clearSelection();
    // The buttons are found by object name. With nothing selected, none of the three clicks may
    // change the order.
    for (const char *name : {"UpButton", "DownButton", "DeleteButton"}) {
        auto *button = view.findChild<QToolButton *>(QLatin1String(name));
        // Streaming the name adds it to the failure message, so a failed assertion shows which
        // button was missing.
        ASSERT_NE(button, nullptr) << name;
        button->click();
        EXPECT_EQ(names(), QStringList({"S0", "S1", "S2"})) << name;
    }
    view.selectRow(2);
    // With the last row selected, Up moves S2 above S1.
    view.findChild<QToolButton *>(QStringLiteral("UpButton"))->click();
    EXPECT_EQ(names(), QStringList({"S0", "S2", "S1"}));
    EXPECT_EQ(view.findChild<QToolButton *>(QStringLiteral("DownButton"))->toolTip(),
              QStringLiteral("Move Item Down"));
}

TEST_F(FavoritesFixture, RemovesTheSelectedRowOnly)
{
    // With a single row, Up and Down are both at an end and change nothing.
    fill(1);
    view.selectRow(0);
    view.moveUp();
    view.moveDown();
    EXPECT_EQ(names(), QStringList({"S0"}));
    view.removeItem();
    EXPECT_EQ(model.rowCount(), 0);

    fill(3);
    view.selectRow(2);
    // Only the selected last row goes; the rows before it keep their order.
    view.removeItem();
    EXPECT_EQ(names(), QStringList({"S0", "S1"}));
    // No confirmation is asked for a removal, so no message is recorded.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FavoritesFixture, TakesAnAddressBackIntoTheAddressField)
{
    fill(3);
    control.address = QStringLiteral("http://typed/");

    // Without a selection the field stays, the address view opens.
    view.list()->clearSelection();
    view.getStream();
    EXPECT_EQ(control.calls, QStringList({"view:GetStream"}));
    EXPECT_EQ(control.address, QStringLiteral("http://typed/"));

    control.calls.clear();
    view.selectRow(1);
    view.getStream();
    // The stored address of the selected row is written into the field before the address view is
    // requested.
    EXPECT_EQ(control.calls, QStringList({"address:http://s1/", "view:GetStream"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // While recording: the message, nothing else.
    control.calls.clear();
    // While running, the selected address is not taken, and the address view is not opened either.
    control.running = true;
    view.selectRow(2);
    view.getStream();
    EXPECT_TRUE(control.calls.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("You are already connected to a stream!\n\nClick the \"Get Stream\" "
                             "button for more information."));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
}

// The first block starts without a file, adds One, Two and Three, moves Three up (One, Three, Two)
// and removes row 0, leaving Three, Two, which it saves. The second block uses a fresh model that
// learns the list only from the file.
TEST(Favorites, SurviveARestartThroughTheirFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(FavoritesFileName));
    {
        // First run: no file yet, the user adds and orders.
        FavoritesModel model;
        FakeRecordingControl control;
        ScriptedDialogs dialogs;
        FavoritesView view(model, control, dialogs);
        EXPECT_FALSE(loadListFileOrWarn(model, path, dialogs));
        for (const char *station : {"One", "Two", "Three"}) {
            control.address = QStringLiteral("http://%1.example/").arg(QLatin1String(station));
            dialogs.inputs.push_back(QLatin1String(station));
            view.addToFavorites();
        }
        view.selectRow(2);
        view.moveUp();
        view.selectRow(0);
        view.removeItem();
        ASSERT_TRUE(model.save(path));
    }
    {
        FavoritesModel model;
        ScriptedDialogs dialogs;
        // A fresh model and dialogs, so only the saved file can supply these rows.
        EXPECT_TRUE(loadListFileOrWarn(model, path, dialogs));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(model.rows(), ListRows({{"Three", "http://Three.example/", ""},
                                          {"Two", "http://Two.example/", ""}}));
    }
}

} // namespace

// The tooltip is turned into a text document the way its content suggests: as HTML when
// Qt::mightBeRichText says it might be rich text, and as plain text otherwise. Its plain text must
// equal the display text, so any markup in a name or address has to come out as literal
// characters. Every row and every column is checked, including the plain row.
TEST(Favorites, TooltipsShowTheTextsAsTheyAre)
{
    // An address taken from a downloaded playlist may hold markup; its
    // tooltip must show it literally and load no local file.
    const QString markup = QStringLiteral("http://x.example/<img src=\"/dev/zero\"><b>bold</b>");
    FavoritesModel model;
    model.addFavorite(QStringLiteral("<h1>Name</h1>"), markup);
    model.addFavorite(QStringLiteral("Plain"), QStringLiteral("http://plain.example/"));
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            const QString tip = model.data(index, Qt::ToolTipRole).toString();
            QTextDocument shown;
            if (Qt::mightBeRichText(tip))
                shown.setHtml(tip);
            else
                shown.setPlainText(tip);
            EXPECT_EQ(shown.toPlainText(), model.data(index, Qt::DisplayRole).toString());
        }
    }
}

namespace {

ListRows rowsOf(const QStringList &names)
{
    ListRows rows;
    for (const QString &n : names)
        rows.append({n, QStringLiteral("http://%1/").arg(n), QString()});
    return rows;
}

// QList::value gives an empty string for a row with no fields instead of reading out of range.
QStringList namesOf(const ListRows &rows)
{
    QStringList names;
    for (const QStringList &r : rows)
        names << r.value(0);
    return names;
}

} // namespace

// The journal a model keeps, replayed onto the list as another Plovet left
// it in the file.
TEST(FavoritesMerge, OwnChangesAreAppliedToTheListOnDisk)
{
    // Tracing "several steps in order": D is added (A B C D), moved up twice (A D B C), then A is
    // removed (D B C). Replayed on A B C Y, D is appended, goes before C and then before B, and A
    // is removed, which gives D B C Y.
    struct Case {
        const char *name;
        QStringList loaded;                               // what this process read
        std::function<void(FavoritesModel &)> change;     // what it did
        QStringList onDisk;                               // the file at exit
        QStringList merged;
    };
    const Case cases[] = {
        {"an addition goes to the end", {"A", "B"}, [](FavoritesModel &m) { m.addFavorite("C", "http://C/"); },
         {"A", "B", "X"}, {"A", "B", "X", "C"}},
        {"a removal removes only that row", {"A", "B", "C"}, [](FavoritesModel &m) { m.removeRowAt(1); },
         {"X", "A", "B", "C"}, {"X", "A", "C"}},
        {"a row removed elsewhere already stays removed", {"A", "B"}, [](FavoritesModel &m) { m.removeRowAt(0); },
         {"B"}, {"B"}},
        {"moving up puts it before the row it passed", {"A", "B", "C"}, [](FavoritesModel &m) { m.moveRowUp(2); },
         {"A", "X", "B", "C"}, {"A", "X", "C", "B"}},
        {"moving down puts it after the row it passed", {"A", "B", "C"}, [](FavoritesModel &m) { m.moveRowDown(0); },
         {"A", "B", "C", "X"}, {"B", "A", "C", "X"}},
        {"a move next to a row removed elsewhere does nothing", {"A", "B"}, [](FavoritesModel &m) { m.moveRowUp(1); },
         {"B", "X"}, {"B", "X"}},
        {"several steps in order", {"A", "B", "C"},
         [](FavoritesModel &m) {
             m.addFavorite("D", "http://D/");
             m.moveRowUp(3);
             m.moveRowUp(2);
             m.removeRowAt(0);
         },
         {"A", "B", "C", "Y"}, {"D", "B", "C", "Y"}},
        {"a cut adjust set here", {"A", "B"}, [](FavoritesModel &m) { m.setCutAdjust(1, -0.5); },
         {"X", "A", "B"}, {"X", "A", "B"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FavoritesModel model;
        // setRows starts the journal empty, as loading does, so hasChanges only becomes true
        // through c.change.
        model.setRows(rowsOf(c.loaded)); // as loading does: the journal starts empty
        EXPECT_FALSE(model.hasChanges());
        c.change(model);
        EXPECT_TRUE(model.hasChanges());
        // The merge result is compared by names only; the next check compares full rows, third
        // field included.
        EXPECT_EQ(namesOf(ApplyFavoriteChanges(rowsOf(c.onDisk), model.changes())), c.merged);
        // Applied to the list it started from, the journal gives this list.
        EXPECT_EQ(ApplyFavoriteChanges(rowsOf(c.loaded), model.changes()), model.rows());
    }
}

TEST(FavoritesMerge, SavingMergesLeavesAnUnchangedFileAndCreatesAMissingOne)
{
    QTemporaryDir dir;
    // The model is empty and has no journal, yet saving has to create the missing file with the
    // header alone.
    const QString path = dir.filePath("Favorites.plv");
    FavoritesModel mine;
    ASSERT_TRUE(mine.saveMerged(path)); // missing: created, even empty
    EXPECT_EQ(plovet::test::readFile(path), "PLV File v2\n");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PLV File v2\r\nA|http://A/\r\n");
    f.close();
    // The file uses CRLF line ends; loading reads it and leaves the journal empty.
    ASSERT_TRUE(mine.load(path));
    ASSERT_TRUE(mine.saveMerged(path)); // nothing changed: untouched
    // The bytes are identical, CRLF included, so a merge with no changes does not rewrite the
    // file.
    EXPECT_EQ(plovet::test::readFile(path), "PLV File v2\r\nA|http://A/\r\n");

    // Someone else adds B; this process adds C.
    ASSERT_TRUE(SaveListFile(rowsOf({"A", "B"}), 2, path));
    mine.addFavorite("C", "http://C/");
    ASSERT_TRUE(mine.saveMerged(path));
    // The rewrite uses LF line ends and appends this process's C after the rows found on disk.
    EXPECT_EQ(plovet::test::readFile(path), "PLV File v2\nA|http://A/\nB|http://B/\nC|http://C/\n");
    EXPECT_EQ(namesOf(mine.rows()), (QStringList{"A", "B", "C"}));
    // After the merge the model holds the merged rows and its journal is empty again.
    EXPECT_FALSE(mine.hasChanges());
}

// A station's cut adjust is asked for by its button, written as a third
// field only where one is set, and read from lists written before it.
TEST(Favorites, CutAdjustIsAskedStoredAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(FavoritesFileName));
    // Both rows are written without a third field, the form used before cut adjusts existed.
    ASSERT_TRUE(plovet::test::writeFile(path, "PLV File v2\nA|http://A/\nB|http://B/\n"));
    {
        FavoritesModel model;
        FakeRecordingControl control;
        ScriptedDialogs dialogs;
        FavoritesView view(model, control, dialogs);
        ASSERT_TRUE(loadListFileOrWarn(model, path, dialogs));
        EXPECT_EQ(model.cutAdjust(0), 0.0);
        // cutAdjustFor looks a station up by address; a row read without a third field gives 0.0.
        EXPECT_EQ(model.cutAdjustFor("http://B/"), 0.0);
        view.selectRow(1);
        dialogs.inputs.push_back(QStringLiteral("soon"));
        // The click prompts for the selected row, which here is B, and reads the queued answer.
        view.findChild<QToolButton *>(QStringLiteral("CutAdjustButton"))->click();
        // A non-numeric answer gives one message and records nothing in the journal.
        ASSERT_EQ(dialogs.messages.size(), 1); // not a number: refused
        EXPECT_FALSE(model.hasChanges());
        dialogs.inputs.push_back(QStringLiteral("-1.5"));
        view.findChild<QToolButton *>(QStringLiteral("CutAdjustButton"))->click();
        EXPECT_EQ(model.cutAdjustFor("http://B/"), -1.5);
        ASSERT_TRUE(model.saveMerged(path));
    }
    // Only B gets a third field; A keeps its two fields unchanged.
    EXPECT_EQ(plovet::test::readFile(path), "PLV File v2\nA|http://A/\nB|http://B/|-1.5\n");
    FavoritesModel again;
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(again.cutAdjustFor("http://B/"), -1.5);
    EXPECT_EQ(again.cutAdjustFor("http://A/"), 0.0);
    // An address that is not in the list also gives 0.0.
    EXPECT_EQ(again.cutAdjustFor("http://elsewhere/"), 0.0);
}
