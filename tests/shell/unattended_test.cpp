// Recordings that run while nobody watches: a command-line recording asks
// nothing and keeps an existing file, tells its failures in the status line
// and the log, a scheduled recorder ends with its recording and leaves the
// user's files alone, settings and favourites keep what other processes and
// the user chose, and the free-space guard stops cleanly.

#include "recordingrequest.h"
#include "desktopnotifications.h"
#include "fakenotificationservice.h"
#include "privatebus.h"
#include "diskspace.h"
#include "eventlog.h"
#include "fakeicyserver.h"
#include "inifile.h"
#include "listswiring.h"
#include "favoritesview.h"
#include "settingsstore.h"
#include "shelltestsupport.h"
#include "testutil.h"
#include "unattended.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <limits>

using namespace plovet;
using namespace plovet::test;

namespace {

TEST(CommandLineWalk, DashXMarksARecorderTheSchedulerStarted)
{
    // value() assumes that the arguments parse; each list here is a valid request.
    auto read = [](const QStringList &arguments) { return RecordingRequest::fromArguments(arguments).value(); };
    const RecordingRequest scheduled = read({"-u", "A", "-f", "B", "-m", "5", "-x"});
    EXPECT_TRUE(scheduled.startedByScheduler);
    EXPECT_EQ(scheduled.address, "A");
    EXPECT_FALSE(read({"-u", "A", "-X"}).startedByScheduler); // case-sensitive
    EXPECT_FALSE(read({"-u", "A"}).startedByScheduler);
}

TEST(UnattendedDialogs, QuestionsGetTheAnswerThatLosesNothing)
{
    ScriptedDialogs interactive;
    UnattendedDialogs dialogs(interactive);
    QStringList reported;
    // The report callback collects every text that unattended mode answers on its own, so the test
    // can check that nothing is lost silently.
    dialogs.setReport([&](const QString &text, MessageIcon) { reported << text; });

    // Attended: everything is the interactive dialogs'.
    interactive.answers.push_back(Answer::Yes);
    EXPECT_EQ(dialogs.message("Overwrite?", MessageIcon::Question, MessageButtons::YesNo), Answer::Yes);
    EXPECT_EQ(interactive.messages.size(), 1);
    EXPECT_TRUE(reported.isEmpty());

    dialogs.setUnattended(true);
    // With nobody present, a Yes/No question gets No, an Ok notice gets Ok and an Ok/Cancel
    // question gets Cancel; no interactive box is shown and each text is reported in order.
    EXPECT_EQ(dialogs.message("Overwrite?", MessageIcon::Question, MessageButtons::YesNo), Answer::No);
    EXPECT_EQ(dialogs.message("Failed", MessageIcon::Critical, MessageButtons::Ok), Answer::Ok);
    EXPECT_EQ(dialogs.message("Go on?", MessageIcon::Question, MessageButtons::OkCancel), Answer::Cancel);
    EXPECT_EQ(interactive.messages.size(), 1); // no box
    EXPECT_EQ(reported, (QStringList{"Overwrite?", "Failed", "Go on?"}));
    // A person's own click still gets its input box.
    interactive.inputs.push_back(QStringLiteral("Jazz"));
    // Input boxes are not answered for the user: the queued interactive answer comes back even in
    // unattended mode.
    EXPECT_EQ(dialogs.input("Name?", "Add To Favorites", ""), std::optional<QString>("Jazz"));
}

TEST(SaveChangedSettings, WritesOnlyWhatThisProcessChanged)
{
    // These are the values read when the process started; the command line and later user changes
    // are layered over them in the cases below.
    const SettingValues loaded = {{"Stream", "StopAfterXMinutes", "False"},
                                  {"Stream", "xMinutes", "30"},
                                  {"Stream", "StopAfterXMB", "False"},
                                  {"Stream", "xMB", ""},
                                  {"Stream", "NeverStop", "True"},
                                  {"Preferences", "AlwaysOnTop", "0"},
                                  {"Preferences", "MakeANewFileForEachSong", "1"}};
    struct Case {
        const char *name;
        QByteArray file;                        // before the write
        SettingValues commandLine;               // changes the command line made
        SettingValues current;                   // changes made since
        QMap<QString, QString> expected;         // key -> value after the write
        bool wrote;
    };
    // Entries are matched by key alone, not by section, which holds here because every key is used
    // only once.
    auto with = [&](SettingValues values, const SettingValues &changes) {
        for (const SettingValue &c : changes)
            for (SettingValue &v : values)
                if (v.key == c.key)
                    v.text = c.text;
        return values;
    };
    const QByteArray full = "[Stream]\nStopAfterXMinutes=False\nxMinutes=30\nStopAfterXMB=False\nxMB=\nNeverStop=True\n"
                            "[Preferences]\nAlwaysOnTop=0\nMakeANewFileForEachSong=1\n";
    // Another process changed AlwaysOnTop and the limit meanwhile.
    const QByteArray othersChanged = "[Stream]\nStopAfterXMinutes=True\nxMinutes=45\nStopAfterXMB=False\nxMB=\n"
                                     "NeverStop=False\n[Preferences]\nAlwaysOnTop=1\nMakeANewFileForEachSong=1\n";
    const SettingValues minutesFromCommandLine = {
        {"Stream", "StopAfterXMinutes", "True"}, {"Stream", "xMinutes", "0.5"}, {"Stream", "NeverStop", "False"},
        {"Preferences", "MakeANewFileForEachSong", "0"}};
    // The rule the cases follow: a value is written only where it differs from what the command
    // line left it at, and where the file lacks a key, the value loaded at start is written, never
    // the command line's. The return value says whether anything was written.
    const Case cases[] = {
        {"nothing changed: nothing written", full, {}, {}, {}, false},
        {"nothing changed keeps another process's values", othersChanged, {}, {},
         {{"AlwaysOnTop", "1"}, {"xMinutes", "45"}, {"NeverStop", "False"}}, false},
        {"a command-line limit is not the user's default", full, minutesFromCommandLine, minutesFromCommandLine,
         {{"StopAfterXMinutes", "False"}, {"xMinutes", "30"}, {"NeverStop", "True"}, {"MakeANewFileForEachSong", "1"}},
         false},
        {"a value changed by hand is written, the rest kept", othersChanged, {},
         {{"Preferences", "MakeANewFileForEachSong", "0"}},
         {{"MakeANewFileForEachSong", "0"}, {"AlwaysOnTop", "1"}, {"xMinutes", "45"}}, true},
        {"a limit chosen by hand writes all three options", othersChanged, {},
         {{"Stream", "StopAfterXMB", "True"}, {"Stream", "xMB", "5"}, {"Stream", "NeverStop", "False"}},
         {{"StopAfterXMinutes", "False"}, {"StopAfterXMB", "True"}, {"xMB", "5"}, {"NeverStop", "False"},
          {"xMinutes", "45"}},
         true},
        {"missing keys get the user's values, not the command line's", "", minutesFromCommandLine,
         minutesFromCommandLine,
         {{"StopAfterXMinutes", "False"}, {"xMinutes", "30"}, {"NeverStop", "True"}, {"AlwaysOnTop", "0"}},
         true},
        {"changed after the command line: the user's choice", full, minutesFromCommandLine,
         {{"Stream", "StopAfterXMinutes", "False"}, {"Stream", "xMinutes", "90"}, {"Stream", "NeverStop", "True"}},
         {{"xMinutes", "90"}, {"NeverStop", "True"}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        IniFile file(path);
        // commandLine is the loaded values with the command line's changes, and the current values
        // build on top of that, so any change the user makes later is measured from the
        // command-line state.
        const SettingValues commandLine = with(loaded, c.commandLine);
        EXPECT_EQ(SaveChangedSettings(file, loaded, commandLine, with(commandLine, c.current)), c.wrote);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            // Only AlwaysOnTop and MakeANewFileForEachSong are in Preferences; every other
            // expected key is in Stream.
            const QString section = it.key() == "AlwaysOnTop" || it.key() == "MakeANewFileForEachSong"
                                        ? QStringLiteral("Preferences")
                                        : QStringLiteral("Stream");
            EXPECT_EQ(file.value(section, it.key(), "<missing>"), it.value()) << it.key().toStdString();
        }
    }
}

class UnattendedWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(server.listen());
        // eventLog is the fixture's hook for the windows made later, so each window in these tests
        // logs into this file and the test reads it back.
        log = std::make_unique<EventLog>("Plovet", path("state/plovet.log"));
        eventLog = log.get();
        // With tips turned off, no startup tip box adds to the dialog messages that the tests
        // count.
        WriteIniValue("Preferences", "ShowTipsAtStartup", "0", path("Settings.ini"));
    }
    // A test sets the free-space floor to the maximum; resetting it here keeps that setting from
    // carrying over to later tests.
    void TearDown() override { SetMinimumFreeBytes(0); }

    ServerScript endlessScript(qint64 audioLimit = -1)
    {
        ServerScript s = test::endlessScript(8192, 8192, 5, audioLimit);
        // With closeWhenDone off, the server does not close when its audio runs out, so only the
        // test's Stop or a limit ends the run.
        s.closeWhenDone = false; // the test ends the recording
        return s;
    }
    QStringList logLines() const
    {
        return QString::fromUtf8(readFile(log->path())).split('\n', Qt::SkipEmptyParts);
    }
    // The port was just bound and then released, so nothing listens on it and a connection to it
    // fails.
    static QString refusedAddress()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/").arg(port);
    }

    FakeIcyServer server;
    std::unique_ptr<EventLog> log;
};

TEST_F(UnattendedWindowTest, AnExistingFileIsKeptAndTheRecordingGoesBesideIt)
{
    server.setScript(endlessScript(200000));
    const QString output = path("weekly.mp3");
    {
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last week's show");
    }
    MainWindow &w = makeWindow({"-u", server.address("/live"), "-f", output});
    EXPECT_TRUE(w.isUnattended());
    // The launch tick starts the command-line recording directly instead of waiting for the real
    // timer.
    w.tmrLaunch_Timer();
    ASSERT_TRUE(w.isRunning());
    const QString dated = w.recorder().currentFilePath();
    EXPECT_NE(dated, output);
    EXPECT_TRUE(GetFileNameFromPath(dated).startsWith("weekly (")) << dated.toStdString();
    // Waiting until all 200000 bytes have been sent before stopping makes sure the dated file has
    // real audio to compare.
    ASSERT_TRUE(waitUntil([&] { return server.endlessAudioSent == 200000; }, 20000));
    w.btStop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(readFile(output), "last week's show");
    EXPECT_EQ(readAudio(dated), server.sentAudio.left(readAudio(dated).size()));
    EXPECT_GT(readAudio(dated).size(), 0);
    // The run is over: the window asks its questions again.
    EXPECT_FALSE(w.isUnattended());
    const QStringList lines = logLines();
    // Exactly three lines are expected: the notice about the kept file, which a person would
    // otherwise have seen as a question, then the start, then the stop.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("message: " + output + " exists and is kept; recording into " + dated));
    EXPECT_TRUE(lines[1].contains(" start: " + server.address("/live") + " into " + dated));
    EXPECT_TRUE(lines[2].contains(" stop: " + dated + ", "));
}

TEST_F(UnattendedWindowTest, AFailedStartIsToldInTheStatusLineAndTheLogNotInABox)
{
    MainWindow &w = makeWindow({"-u", refusedAddress(), "-f", path("never.mp3")});
    QSignalSpy closed(&w, &MainWindow::closed);
    w.tmrLaunch_Timer();
    // Unattended mode ends when the failed start has been dealt with; waiting for that makes the
    // later checks come after it.
    ASSERT_TRUE(waitUntil([&] { return !w.isUnattended(); }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The stats tick is what writes the failure into the status line, so it is run by hand here.
    w.tmrStats_Timer();
    EXPECT_TRUE(w.statusText().startsWith("Status: Idle - Plovet was unable to connect to this stream! Reason: "))
        << w.statusText().toStdString();
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(" failure: Plovet was unable to connect to this stream! Reason: "))
        << lines.join('\n').toStdString();
    // Without "-x" the window stays for the user, and asks again.
    QTest::qWait(50);
    EXPECT_EQ(closed.count(), 0);
    // An empty address makes Start fail again, and this time the box appears, which proves that
    // unattended mode ended with the run.
    w.setStreamAddress(QString());
    w.btStart_Click();
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(UnattendedWindowTest, AScheduledRecorderEndsWithItsRecordingAndWritesNothing)
{
    QFile::remove(path("Settings.ini"));
    // CRLF line ends make the byte comparison at the end strict: any rewrite of these files by
    // this code would show.
    const QByteArray settings = "[Stream]\r\nNeverStop=True\r\n[Preferences]\r\nShowTipsAtStartup=0\r\n";
    const QByteArray favorites = "PLV File v2\r\nJazz|http://jazz.example/\r\n";
    for (const auto &[name, content] : {std::pair{"Settings.ini", settings}, std::pair{"Favorites.plv", favorites}}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The empty address field is the failure here: told, not asked.
    MainWindow &w = makeWindow({"-f", path("x.mp3"), "-m", "5", "-x"});
    ListsHooks hooks;
    bool favoritesSaved = false;
    hooks.saveFavorites = [&] { favoritesSaved = true; };
    w.setListsHooks(hooks);
    EXPECT_TRUE(w.startedByScheduler());
    QSignalSpy closed(&w, &MainWindow::closed);
    w.tmrLaunch_Timer();
    // The closed signal firing once is the sign that the scheduled run ended together with its
    // failed recording.
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(favoritesSaved);
    EXPECT_EQ(readFile(path("Settings.ini")), settings);
    EXPECT_EQ(readFile(path("Favorites.plv")), favorites);
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(" failure: Plovet was unable to rip this stream! Please, make sure"))
        << lines.join('\n').toStdString();
}

TEST_F(UnattendedWindowTest, TooLittleFreeSpaceRefusesTheStartWithTheReason)
{
    // 99999999 MB cannot be free on any test disk, so the guard refuses before anything else
    // happens.
    WriteIniValue("Preferences", "MinimumFreeMegabytes", "99999999", path("Settings.ini"));
    MainWindow &w = makeWindow();
    w.setStreamAddress(server.address());
    w.setOutputPath(path("sub/folder/show.mp3"));
    w.btStart_Click();
    EXPECT_FALSE(w.isRunning());
    // The refusal comes before connecting and before making sub/folder, so the server sees no
    // connection and no file or folder is left behind.
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(QFileInfo::exists(path("sub/folder/show.mp3")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Plovet was unable to rip this stream!\n\nReason: Only "))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.endsWith("less than the 99999999 MB that must stay free."));
    // The setting is only read: closing does not write it back changed.
    w.close();
    EXPECT_EQ(IniFile(path("Settings.ini")).value("Preferences", "MinimumFreeMegabytes", ""), "99999999");
}

TEST_F(UnattendedWindowTest, TheGuardStopsARunningRecordingWithEverythingWritten)
{
    server.setScript(endlessScript());
    MainWindow &w = makeWindow();
    const QString output = path("guarded.mp3");
    w.setStreamAddress(server.address());
    w.setOutputPath(output);
    w.btStart_Click();
    ASSERT_TRUE(w.isRunning());
    ASSERT_TRUE(waitUntil([&] { return w.recorder().audioBytesReceived() > 100000; }, 20000));
    // The disk fills up (as far as the guard can tell).
    SetMinimumFreeBytes(std::numeric_limits<qint64>::max());
    ASSERT_TRUE(waitUntil([&] { return !w.isRunning() && !dialogs.messages.isEmpty(); }, 20000));
    const QByteArray file = readAudio(output);
    // The stop writes out every byte received before it, and those bytes match the start of what
    // the server sent.
    EXPECT_EQ(file.size(), w.recorder().totalAudioBytes()); // nothing received is lost
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_EQ(w.currentViewMode(), "GetStream");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains("Reason: Only ")) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(logLines().last().contains(" failure: ")) << logLines().last().toStdString();
}

TEST_F(UnattendedWindowTest, AReconnectionIsToldInTheStatusLineTheLogAndTheDesktop)
{
    // A private bus keeps the notification from reaching the real desktop, and the fake service
    // records what it receives.
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address()));
    // A connection with its own name can be dropped after the test without touching the default
    // session connection.
    const QString connection = QStringLiteral("window-notifications");
    {
        DesktopNotifications desktop("Plovet", QDBusConnection::connectToBus(bus.address(), connection));
        notifications = &desktop;
        MainWindow &w = makeWindow({"-u", "http://radio.example:8000/live", "-f", path("r.mp3")});
        // Stopping the launch timer keeps the window from trying the example address; the
        // reconnect signal is raised directly instead.
        w.launchTimer()->stop();
        emit w.recorder().reconnecting(3);
        EXPECT_EQ(w.statusText(), QStringLiteral("Reconnecting (attempt 3)\u2026"));
        EXPECT_TRUE(logLines().value(0).contains(" reconnect: attempt 3 to http://radio.example:8000/live"));
        ASSERT_TRUE(waitUntil([&] { return service.received.size() == 1; }));
        EXPECT_EQ(service.received[0].summary, "Reconnecting");
        EXPECT_TRUE(service.received[0].body.startsWith("http://radio.example:8000/live \u2192 "))
            << service.received[0].body.toStdString();
        EXPECT_TRUE(service.received[0].body.endsWith("\nThe stream broke; reconnecting (attempt 3)"))
            << service.received[0].body.toStdString();
        // The window is destroyed while the desktop object it points to is still alive, and the
        // pointer is cleared before that object leaves scope.
        window.reset();
        notifications = nullptr;
    }
    QDBusConnection::disconnectFromBus(connection);
}

TEST_F(UnattendedWindowTest, ShowLogOpensTheLogFile)
{
    MainWindow &w = makeWindow();
    w.findChild<QAction *>("mnuHelpShowLog")->trigger();
    // The shell fake records what it was asked to open; the log file exists by now, so there is a
    // real file to hand over.
    EXPECT_EQ(shell.opened, QStringList{log->path()});
    EXPECT_TRUE(QFileInfo(log->path()).isFile()); // there is something to open
    // Without a log there is nothing to show.
    eventLog = nullptr;
    // A window made without a log disables Show Log instead of offering a path that has nothing
    // behind it.
    makeWindow();
    EXPECT_FALSE(window->findChild<QAction *>("mnuHelpShowLog")->isEnabled());
}

TEST_F(UnattendedWindowTest, ShowLogSaysWhenTheDesktopCannotOpenIt)
{
    MainWindow &w = makeWindow();
    // canOpen set to false makes the recorded open fail, and the failure must be explained to the
    // user with the log's path.
    shell.canOpen = false;
    w.findChild<QAction *>("mnuHelpShowLog")->trigger();
    EXPECT_EQ(shell.opened, QStringList{log->path()});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Unable to open the log " + log->path()))
        << dialogs.messages[0].text.toStdString();
}

TEST_F(UnattendedWindowTest, ShowLogHandsOnNoLinkInTheLogsPlace)
{
    const QString target = path("elsewhere.txt");
    ASSERT_TRUE(writeFile(target, "not the log\n"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log->path()).absolutePath()));
    // A symbolic link is put where the log file belongs; Show Log must refuse it without opening
    // it, name the log path in its message, and leave the target unchanged.
    ASSERT_TRUE(QFile::link(target, log->path()));
    MainWindow &w = makeWindow();
    w.findChild<QAction *>("mnuHelpShowLog")->trigger();
    EXPECT_TRUE(shell.opened.isEmpty()) << shell.opened.join(", ").toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(log->path())) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("not the log\n"));
}

TEST_F(UnattendedWindowTest, ACommandLineRunDoesNotChangeTheUsersDefaults)
{
    WriteIniValue("Preferences", "MakeANewFileForEachSong", "1", path("Settings.ini"));
    WriteIniValue("Stream", "xMinutes", "30", path("Settings.ini"));
    server.setScript(endlessScript());
    MainWindow &w = makeWindow({"-u", server.address(), "-f", path("run.mp3"), "-m", "0.5", "-i"});
    w.tmrLaunch_Timer();
    ASSERT_TRUE(w.isRunning());
    // Closing in the middle of the recording saves settings while the command-line values are
    // still in force; none of them may become the user's defaults.
    w.close(); // while recording: the per-song preference is still off for the run
    ASSERT_TRUE(waitUntil([&] { return w.isClosed(); }));
    const IniFile settings(path("Settings.ini"));
    EXPECT_EQ(settings.value("Preferences", "MakeANewFileForEachSong", ""), "1");
    EXPECT_EQ(settings.value("Stream", "xMinutes", ""), "30");
    EXPECT_EQ(settings.value("Stream", "StopAfterXMinutes", ""), "False");
    // The -m limit stays out of the file: the minutes option is still off, NeverStop still on and
    // xMinutes still the user's 30.
    EXPECT_EQ(settings.value("Stream", "NeverStop", ""), "True");
}

// Two Plovet windows on one data folder, each with its own list.
TEST(TwoInstances, KeepBothFavouritesChanges)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Favorites.plv");
    WriteIniValue("Preferences", "ShowTipsAtStartup", "0", dir.filePath("Settings.ini"));
    ASSERT_TRUE(SaveListFile({{"A", "http://a/"}, {"B", "http://b/"}, {"C", "http://c/"}}, 2, file));

    struct Instance {
        ScriptedDialogs dialogs;
        RecordingShellServices shell;
        std::unique_ptr<MainWindow> window;
        std::unique_ptr<ListsWiring> lists;
        // Each instance has its own dialogs, shell and window over the same folder, so both read
        // one favourites file and each keeps its own list in memory.
        Instance(const QString &folder)
        {
            MainWindowEnvironment env;
            env.programFolder = folder;
            env.dataFolder = folder;
            env.dialogs = &dialogs;
            env.shell = &shell;
            window = std::make_unique<MainWindow>(env);
            lists = std::make_unique<ListsWiring>(*window, window->recordingDialogs(), shell, folder, folder);
            window->load({});
        }
        void select(int row) { lists->favoritesView()->selectRow(row); }
    };
    Instance first(dir.path());
    Instance second(dir.path());

    // The first adds a station and moves C to the top.
    first.window->setStreamAddress("http://d/");
    first.dialogs.inputs.push_back(QStringLiteral("D"));
    first.lists->favoritesView()->addToFavorites();
    // Two moves up take C from row 2 to row 0.
    first.select(2);
    first.lists->favoritesView()->moveUp();
    first.lists->favoritesView()->moveUp();
    // The second removes B and adds another.
    second.select(1);
    second.lists->favoritesView()->removeItem();
    second.window->setStreamAddress("http://e/");
    second.dialogs.inputs.push_back(QStringLiteral("E"));
    second.lists->favoritesView()->addToFavorites();

    first.window->close();
    // The first close writes that window's whole list, because the file has not changed since it
    // was loaded.
    EXPECT_EQ(readFile(file), "PLV File v2\nC|http://c/\nA|http://a/\nB|http://b/\nD|http://d/\n");
    second.window->close();
    // The second close merges instead of overwriting: the first window's order and D stay, B is
    // removed and E is added at the end.
    EXPECT_EQ(readFile(file), "PLV File v2\nC|http://c/\nA|http://a/\nD|http://d/\nE|http://e/\n");
}

TEST(TwoInstances, AnUnchangedListLeavesTheFileAndAMissingOneIsCreated)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Favorites.plv");
    WriteIniValue("Preferences", "ShowTipsAtStartup", "0", dir.filePath("Settings.ini"));
    const QByteArray windowsLineEnds = "PLV File v2\r\nJazz|http://jazz/\r\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(windowsLineEnds);
    }
    ScriptedDialogs dialogs;
    RecordingShellServices shell;
    MainWindowEnvironment env{dir.path(), dir.path(), &dialogs, &shell};
    {
        MainWindow window(env);
        ListsWiring lists(window, window.recordingDialogs(), shell, dir.path(), dir.path());
        window.load({});
        window.close();
    }
    // A list that did not change is not saved, so the CRLF bytes stay as they were rather than
    // being rewritten with LF.
    EXPECT_EQ(readFile(file), windowsLineEnds);

    ASSERT_TRUE(QFile::remove(file));
    {
        MainWindow window(env);
        ListsWiring lists(window, window.recordingDialogs(), shell, dir.path(), dir.path());
        window.load({});
        // The message about the missing list is queued, not shown at once; processing events
        // delivers it before the close.
        QCoreApplication::processEvents(); // the message about the missing list
        window.close();
    }
    // Closing creates the missing file with only its header line, since the list is empty.
    EXPECT_EQ(readFile(file), "PLV File v2\n");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Unable to import your favorites"));
}

} // namespace
