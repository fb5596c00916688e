// Several recordings at once in the window: each its own connection, file,
// limit and end; the recordings list with its history across a restart;
// the tray naming what runs; a command line handed to the open window.

#include "fakeicyserver.h"
#include "listencontrols.h"
#include "listener.h"
#include "recordingsview.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "traypresence.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTreeView>

namespace plovet::test {
namespace {

class RecordingsTest : public WindowTest {
protected:
    struct Station {
        std::unique_ptr<FakeIcyServer> server = std::make_unique<FakeIcyServer>();
        QByteArray audio;
        QString file;
    };

    // A station that sends its audio in small packets and keeps the
    // connection open.
    void addStation(const QString &name, quint32 seed)
    {
        Station s;
        s.audio = icy::audio(120000, seed);
        ServerScript script;
        script.header = icy::header(8192, name);
        script.body = icy::interleave(s.audio, 8192, {{0, icy::titleBlock(name.toUtf8() + " - Song")}});
        script.packets = {4000};
        script.pauseMs = 5;
        script.closeWhenDone = false;
        s.server->setScript(script);
        EXPECT_TRUE(s.server->listen());
        s.file = path(name + QStringLiteral(".mp3"));
        stations.push_back(std::move(s));
    }

    void startFromForm(const Station &s)
    {
        window->ChangeViewMode(QStringLiteral("GetStream"));
        window->setStreamAddress(s.server->address("/live"));
        window->setOutputPath(s.file);
        window->btStart_Click();
    }

    bool allArrived(const Station &s, WindowRecording &recording)
    {
        return QTest::qWaitFor([&] { return recording.recorder().totalAudioBytes() >= s.audio.size(); }, 15000);
    }

    QString cell(int row, int column) const
    {
        return window->recordings().index(row, column).data().toString();
    }

    std::vector<Station> stations;
};

// The audio of a file, without the tags Plovet writes into it.
QByteArray contents(const QString &path)
{
    return readAudio(path);
}

TEST_F(RecordingsTest, ThreeRecordingsRunAtOnceEachByteExactAndEachStoppedOnItsOwn)
{
    addStation(QStringLiteral("North"), 1);
    addStation(QStringLiteral("South"), 2);
    addStation(QStringLiteral("West"), 3);
    makeWindow();
    QList<WindowRecording *> recordings;
    for (const Station &s : stations) {
        startFromForm(s);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.first().text.toStdString();
        recordings.append(&window->shownRecording());
        EXPECT_EQ(window->currentViewMode(), "GetStream2");
    }
    ASSERT_EQ(window->recordings().running().size(), 3);
    // Three recordings, each with its own recorder.
    EXPECT_NE(recordings[0], recordings[1]);
    EXPECT_NE(recordings[1], recordings[2]);
    EXPECT_EQ(recordings[0], &window->recordings().primary());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(allArrived(stations[i], *recordings[i])) << i;
        EXPECT_EQ(stations[i].server->connections, 1) << i;
    }

    // The list has a row each, with station, song and state.
    ASSERT_EQ(window->recordings().rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QString name = QStringList{"North", "South", "West"}.at(row);
        EXPECT_EQ(cell(row, RecordingsModel::Station), name);
        EXPECT_EQ(cell(row, RecordingsModel::Song), name + " - Song");
        EXPECT_EQ(cell(row, RecordingsModel::File), name + ".mp3");
        EXPECT_EQ(cell(row, RecordingsModel::State), "recording");
    }
    // The tray names all three and offers each.
    window->tmrStats_Timer();
    const QString tip = window->trayIcon()->toolTip();
    for (const char *name : {"North", "South", "West"})
        EXPECT_TRUE(tip.contains(QLatin1String(name))) << tip.toStdString();
    EXPECT_NE(window->trayMenu()->findChild<QAction *>("mnuTrayRecording3"), nullptr);

    // The middle one is stopped from the list; the others go on.
    window->mnuEditRecordings_Click();
    RecordingsView *view = window->recordingsView();
    view->selectRow(1);
    ASSERT_TRUE(view->stopButton()->isEnabled());
    view->stopButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordings[1]->isActive(); }, 5000));
    EXPECT_TRUE(recordings[0]->isRunning());
    EXPECT_TRUE(recordings[2]->isRunning());
    EXPECT_EQ(contents(stations[1].file), stations[1].audio);
    // Stopped recordings move to the history part of the list.
    ASSERT_EQ(window->recordings().rowCount(), 3);
    EXPECT_EQ(cell(2, RecordingsModel::Station), "South");
    EXPECT_EQ(cell(2, RecordingsModel::State), "stopped");

    // The one shown in the recording view is stopped by its button.
    window->showRecording(*recordings[2]);
    window->btStop_Click();
    EXPECT_TRUE(recordings[0]->isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordings[2]->isActive(); }, 5000));
    window->showRecording(*recordings[0]);
    window->btStop_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isRunning(); }, 5000));
    for (const Station &s : stations)
        EXPECT_EQ(contents(s.file), s.audio) << s.file.toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RecordingsTest, ASecondStartWithTheFileOfOneThatRunsGetsANewName)
{
    addStation(QStringLiteral("North"), 1);
    addStation(QStringLiteral("South"), 2);
    makeWindow();
    startFromForm(stations[0]);
    ASSERT_TRUE(window->isRunning());
    // Only the address changes: the field still names North's file.
    window->ChangeViewMode(QStringLiteral("GetStream"));
    window->setStreamAddress(stations[1].server->address("/live"));
    window->btStart_Click();
    ASSERT_EQ(window->recordings().running().size(), 2);
    WindowRecording &second = window->shownRecording();
    EXPECT_NE(second.recorder().outputPath(), stations[0].file);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(allArrived(stations[0], window->recordings().primary()));
    ASSERT_TRUE(allArrived(stations[1], second));
    const QString secondFile = second.recorder().outputPath();
    window->closingSequence();
    EXPECT_EQ(contents(stations[0].file), stations[0].audio);
    EXPECT_EQ(contents(secondFile), stations[1].audio);
}

TEST_F(RecordingsTest, TheHistorySurvivesARestartAndRecordsAgain)
{
    addStation(QStringLiteral("North"), 1);
    makeWindow();
    startFromForm(stations[0]);
    ASSERT_TRUE(allArrived(stations[0], window->shownRecording()));
    window->btStop_Click();
    ASSERT_FALSE(window->isRunning());
    window->closingSequence();

    makeWindow();
    RecordingsModel &model = window->recordings();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(0, RecordingsModel::Station), "North");
    EXPECT_EQ(cell(0, RecordingsModel::File), "North.mp3");
    EXPECT_EQ(cell(0, RecordingsModel::State), "stopped");
    EXPECT_EQ(model.fileAt(0), stations[0].file);

    // Open folder and Listen! hand the file's place to the desktop.
    window->mnuEditRecordings_Click();
    RecordingsView *view = window->recordingsView();
    view->selectRow(0);
    EXPECT_FALSE(view->stopButton()->isEnabled());
    view->openFolderButton()->click();
    view->listenButton()->click();
    ASSERT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(shell.opened[0], dir.path());
    EXPECT_EQ(shell.opened[1], stations[0].file);

    // Record again: the same station into a new file, never over the old.
    view->recordAgainButton()->click();
    ASSERT_TRUE(window->isRunning());
    EXPECT_EQ(window->shownRecording().recorder().streamAddress(), stations[0].server->address("/live"));
    EXPECT_NE(window->shownRecording().recorder().outputPath(), stations[0].file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stations[0].server->connections == 2; }, 5000));
    window->btStop_Click();
    window->closingSequence();
    EXPECT_EQ(contents(stations[0].file), stations[0].audio);
}

TEST_F(RecordingsTest, ADamagedHistoryIsReadAsEmpty)
{
    for (const QByteArray &bad : {QByteArray("not json"), QByteArray("{\"state\":1}"),
                                  QByteArray("[{\"state\":\"exploded\"}, 7, null]")}) {
        QFile file(path("Recordings.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad);
        file.close();
        makeWindow();
        EXPECT_EQ(window->recordings().rowCount(), 0) << bad.constData();
    }
}

TEST_F(RecordingsTest, ACommandLineHandedToTheOpenWindowRecordsBesideItAndKeepsTheWindow)
{
    addStation(QStringLiteral("North"), 1);
    addStation(QStringLiteral("South"), 2);
    QList<QString> kept;
    makeWindow();
    ListsHooks hooks;
    hooks.keepScheduledRun = [&](const RecordingRequest &, const QDateTime &, const QString &status) {
        kept.append(status);
    };
    window->setListsHooks(hooks);
    startFromForm(stations[0]);
    ASSERT_TRUE(window->isRunning());

    const QString handed = path("handed.mp3");
    EXPECT_FALSE(window->takeCommandLine({"-v"}));
    ASSERT_TRUE(window->takeCommandLine(
        {"-u", stations[1].server->address("/live"), "-f", handed, "-m", "1", "-x"}));
    // Started after the call that brought it.
    EXPECT_EQ(window->recordings().running().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->recordings().running().size() == 2; }, 5000));
    WindowRecording *taken = window->recordings().running().at(1);
    EXPECT_TRUE(taken->origin().scheduled);
    ASSERT_TRUE(allArrived(stations[1], *taken));
    // Its minute passes: it finishes; the window and the first recording stay.
    nowMs += 61000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taken->isActive(); }, 5000));
    EXPECT_EQ(taken->ending().kind, RecordingEnding::Kind::Finished);
    EXPECT_EQ(contents(handed), stations[1].audio);
    EXPECT_FALSE(window->isClosed());
    EXPECT_TRUE(window->recordings().primary().isRunning());
    EXPECT_TRUE(kept.isEmpty());

    // A handed-over scheduled run that cannot connect stays in the task list.
    const quint16 closed = FakeIcyServer::unusedPort();
    ASSERT_TRUE(window->takeCommandLine({"-u", QStringLiteral("http://127.0.0.1:%1/").arg(closed), "-f",
                                         path("never.mp3"), "-m", "1", "-x"}));
    // It is tried again while its minute lasts; the clock moves on.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        nowMs += 5000;
        return !kept.isEmpty();
    }, 15000));
    EXPECT_TRUE(kept.first().startsWith("failed: ")) << kept.first().toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(window->isClosed());
    window->closingSequence();
    EXPECT_EQ(contents(stations[0].file), stations[0].audio);
}

} // namespace
} // namespace plovet::test
