// The real Plovet program: a recording started from the command line that
// ends at its megabyte limit (also across drops of the stream), SIGTERM ending a running recording with
// everything written, and recordings that run unattended (an existing file
// kept, a scheduled recorder that ends by itself and leaves the user's files
// alone, its notifications on a private session bus and its log lines).
// Each run uses a copy of the program in a temporary folder, so its
// "Settings.ini" and lists stay there, and its own state folder for the log.

#include "fakeicyserver.h"
#include "fakenotificationservice.h"
#include "inifile.h"
#include "privatebus.h"
#include "testutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

using namespace plovet;
using namespace plovet::test;

namespace {

class PlovetProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.listen());
        const QString built = QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("Plovet");
        ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
        program = dir.filePath("Plovet");
        ASSERT_TRUE(QFile::copy(built, program));
        // A favourites file with Windows line ends: written anew at exit, it
        // has the program's own line ends.
        QFile favorites(dir.filePath("Favorites.plv"));
        ASSERT_TRUE(favorites.open(QIODevice::WriteOnly));
        favorites.write("PLV File v2\r\nJazz Radio|http://jazz.example:8000/\r\n");
        favorites.close();
        // No tips window: nothing but the recording on screen.
        WriteIniValue("Preferences", "ShowTipsAtStartup", "0", dir.filePath("Settings.ini"));
    }

    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    void startPlovet(const QStringList &arguments, const QString &busAddress = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_STATE_HOME", dir.filePath("state"));
        // No desktop bus unless the test brings its own.
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        if (!busAddress.isEmpty())
            env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Whether the Plovet process holds `path` open.
    bool plovetHasOpen(const QString &path) const
    {
        const QString wanted = QFileInfo(path).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == wanted)
                return true;
        }
        return false;
    }

    static bool catchesSigterm(qint64 pid) { return handlesSignal(pid, SIGTERM); }

    void terminateAndExpectCleanExit()
    {
        ASSERT_TRUE(waitUntil([&] { return catchesSigterm(process.processId()); }, 30000));
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);
        ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    // The settings file got the keys it lacked; the favourites, which this
    // run did not change, are the user's file as it was.
    void expectSettingsCompletedAndFavoritesKept()
    {
        const IniFile settings(dir.filePath("Settings.ini"));
        EXPECT_TRUE(settings.contains("Stream", "NeverStop"));
        EXPECT_TRUE(settings.contains("Preferences", "MinimizeToSysTray"));
        EXPECT_EQ(readFile(dir.filePath("Favorites.plv")),
                  QByteArray("PLV File v2\r\nJazz Radio|http://jazz.example:8000/\r\n"));
    }

    QStringList logLines() const
    {
        return QString::fromUtf8(readFile(dir.filePath("state/plovet/plovet.log"))).split('\n', Qt::SkipEmptyParts);
    }

    bool endsByItself(int timeoutMs = 60000)
    {
        return waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)
               && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    static ServerScript limitScript() { return endlessScript(16000, 16384, 10, 24 * 1024 * 1024); }

    QTemporaryDir dir;
    FakeIcyServer server;
    QString program;
    QProcess process;
};

TEST_F(PlovetProcessTest, ACommandLineRecordingStopsAtItsMegabyteLimit)
{
    server.setScript(limitScript());
    const QString output = dir.filePath("My Music/limit.mp3");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("My Music")));

    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1"});
    // The recording starts by itself and ends by itself: the file is
    // complete and no longer open.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= 1043334 && !plovetHasOpen(output); }, 60000));
    const QByteArray file = readAudio(output);
    ASSERT_GE(file.size(), 1043334); // 0.995 MB rounds to 1.00
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_EQ(server.connections, 1);
    EXPECT_TRUE(server.requests.value(0).startsWith("GET /live HTTP/1.0\r\n"));

    // The program stays open after the limit; SIGTERM ends it cleanly.
    EXPECT_EQ(process.state(), QProcess::Running);
    terminateAndExpectCleanExit();
    // The limit was for this run: the user's default stays "Never Stop".
    const IniFile settings(dir.filePath("Settings.ini"));
    EXPECT_EQ(settings.value("Stream", "StopAfterXMB", ""), "False");
    EXPECT_EQ(settings.value("Stream", "xMB", ""), "");
    EXPECT_EQ(settings.value("Stream", "NeverStop", ""), "True");
    expectSettingsCompletedAndFavoritesKept();
    EXPECT_EQ(readAudio(output), file);
}

TEST_F(PlovetProcessTest, ACommandLineRecordingGoesOnAcrossDropsIntoOneFile)
{
    // The server drops the stream twice; the third connection streams on.
    QList<ServerScript> scripts;
    for (const qint64 dropAt : {300000, 650000, -1}) {
        ServerScript script = limitScript();
        script.endlessAudioLimit = dropAt;
        scripts.append(script);
    }
    server.setScripts(scripts);
    const QString output = dir.filePath("dropping.mp3");

    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1"});
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= 1043334 && !plovetHasOpen(output); }, 60000));
    EXPECT_EQ(server.connections, 3);
    const QByteArray file = readAudio(output);
    ASSERT_GE(file.size(), 1043334); // 0.995 MB rounds to 1.00
    EXPECT_TRUE(file == server.sentAudio.left(file.size())) << "the audio of the three connections in order";
    EXPECT_EQ(QDir(dir.path()).entryList({"*.mp3"}, QDir::Files), QStringList{"dropping.mp3"});
    for (const QByteArray &request : server.requests)
        EXPECT_TRUE(request.startsWith("GET /live HTTP/1.0\r\n"));
    const QStringList reconnects = logLines().filter(" reconnect: attempt 1 to " + server.address("/live"));
    EXPECT_EQ(reconnects.size(), 2) << logLines().join('\n').toStdString();
    terminateAndExpectCleanExit();
    EXPECT_EQ(readAudio(output), file);
}

TEST_F(PlovetProcessTest, ASettingsFileThatIsAPipeNeitherBlocksTheStartNorIsReplaced)
{
    // Opening a pipe for reading waits for a writer that never comes: a
    // program that did would never reach its event loop and could not
    // answer SIGTERM.
    const QString settings = dir.filePath("Settings.ini");
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    startPlovet({});
    terminateAndExpectCleanExit();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "what was not read is not replaced";
}

TEST_F(PlovetProcessTest, TheWindowLoadsNoImageFormatPluginsToShowItself)
{
    // Its own pictures are PNG files and Qt's standard icons are made when
    // drawn: nothing at the start needs Qt's other image readers (JPEG, GIF,
    // ICO, SVG and the libraries behind them), which would stay in memory.
    startPlovet({});
    ASSERT_TRUE(waitUntil([&] { return catchesSigterm(process.processId()); }, 30000));
    QTest::qWait(2000); // the window built, shown and painted
    const QByteArray maps = readFile(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    ASSERT_TRUE(maps.contains("libQt6Widgets")) << "the window's libraries are listed";
    EXPECT_FALSE(maps.contains("/imageformats/"));
    terminateAndExpectCleanExit();
}

TEST_F(PlovetProcessTest, SigtermWritesEverythingReceivedAndSavesTheSettings)
{
    server.setScript(endlessScript(8192, 4096, 10, 64 * 1024 * 1024));
    const QString output = dir.filePath("sigterm.mp3");

    startPlovet({"-u", server.address(), "-f", output});
    // Wait until a good part has been written, so the batches are in use.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= 300000; }, 60000));
    const qsizetype sentBefore = server.sentAudio.size();
    terminateAndExpectCleanExit();

    const QByteArray file = readAudio(output);
    // Everything the server had sent, less at most what was still on its way.
    EXPECT_GE(file.size(), sentBefore - 256 * 1024);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    expectSettingsCompletedAndFavoritesKept();
}

TEST_F(PlovetProcessTest, SigtermWritesTheAudioStillWaitingInTheWriteBuffer)
{
    // 100000 bytes of audio, then the server goes quiet with the connection
    // open: one batch reaches the disk, the rest waits in the write buffer
    // until the program is ended. SIGTERM must write it.
    ServerScript script = endlessScript(8192, 4096, 0, 100000);
    script.closeWhenDone = false;
    server.setScript(script);
    const QString output = dir.filePath("buffered.mp3");

    startPlovet({"-u", server.address(), "-f", output});
    ASSERT_TRUE(waitUntil([&] { return server.endlessAudioSent == 100000 && QFileInfo(output).size() > 0; }, 60000));
    ASSERT_LT(QFileInfo(output).size(), 100000); // the rest is still buffered
    QThread::msleep(500);                        // let the last packets arrive
    terminateAndExpectCleanExit();

    EXPECT_EQ(readAudio(output), server.sentAudio);
    expectSettingsCompletedAndFavoritesKept();
}

TEST_F(PlovetProcessTest, AFavoritesFileThatCannotBeReadIsNotOverwrittenAtExit)
{
    // An editor put a byte-order mark before the header: the list cannot be
    // read, and ending the program must not replace the user's file with
    // the empty list it then holds.
    const QByteArray unreadable = "\xef\xbb\xbfPLV File v2\r\nJazz Radio|http://jazz.example:8000/\r\n";
    QFile favorites(dir.filePath("Favorites.plv"));
    ASSERT_TRUE(favorites.open(QIODevice::WriteOnly | QIODevice::Truncate));
    favorites.write(unreadable);
    favorites.close();

    startPlovet({});
    QThread::msleep(1500); // loaded, the message about the list is up
    terminateAndExpectCleanExit();

    EXPECT_EQ(readFile(dir.filePath("Favorites.plv")), unreadable);
    EXPECT_TRUE(IniFile(dir.filePath("Settings.ini")).contains("Stream", "NeverStop"));
}

TEST_F(PlovetProcessTest, AnExistingOutputFileIsKeptAndADatedFileRecordedBesideIt)
{
    server.setScript(limitScript());
    const QString output = dir.filePath("weekly.mp3");
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("last week's show");
    old.close();

    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1", "-v"});
    // A question about the existing file would hold the start: the dated
    // file filling up to the limit shows that none was asked.
    QString dated;
    ASSERT_TRUE(waitUntil([&] {
        const QStringList found = QDir(dir.path()).entryList({"weekly (*).mp3"}, QDir::Files);
        dated = found.isEmpty() ? QString() : dir.filePath(found.first());
        return !dated.isEmpty() && QFileInfo(dated).size() >= 1043334 && !plovetHasOpen(dated);
    }, 60000));
    EXPECT_TRUE(QFileInfo(dated).fileName().contains(QRegularExpression("^weekly \\(\\d\\d-\\d\\d-\\d{4} @ \\d\\d-\\d\\d\\)\\.mp3$")))
        << dated.toStdString();
    const QByteArray file = readAudio(dated);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_EQ(readFile(output), "last week's show");
    terminateAndExpectCleanExit();

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QRegularExpression("^\\S+ Plovet\\[\\d+\\] message: ")));
    EXPECT_TRUE(lines[1].contains(" start: " + server.address("/live") + " into " + dated));
    EXPECT_TRUE(lines[2].contains(" stop: " + dated + ", "));
}

TEST_F(PlovetProcessTest, AScheduledRecorderEndsAtItsLimitLeavingTheUsersFilesAlone)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeNotificationService notifications;
    ASSERT_TRUE(notifications.start(bus.address()));
    server.setScript(limitScript());
    const QByteArray settingsBefore = readFile(dir.filePath("Settings.ini"));
    const QByteArray favoritesBefore = readFile(dir.filePath("Favorites.plv"));
    const QString output = dir.filePath("scheduled.mp3");

    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1", "-v", "-x"}, bus.address());
    ASSERT_TRUE(endsByItself()) << "the recorder did not end by itself";

    const QByteArray file = readAudio(output);
    EXPECT_EQ(file.size(), 1048576) << "exactly the limit";
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_EQ(readFile(dir.filePath("Settings.ini")), settingsBefore);
    EXPECT_EQ(readFile(dir.filePath("Favorites.plv")), favoritesBefore);

    // The desktop was told, in order, and the log has the two lines.
    ASSERT_TRUE(waitUntil([&] { return notifications.received.size() >= 2; }, 5000));
    ASSERT_EQ(notifications.received.size(), 2);
    EXPECT_EQ(notifications.received[0].appName, "Plovet");
    EXPECT_EQ(notifications.received[0].summary, "Recording started");
    EXPECT_EQ(notifications.received[0].body, "Recording " + server.address("/live") + "\ninto " + output);
    EXPECT_EQ(notifications.received[1].summary, "Recording finished");
    EXPECT_TRUE(notifications.received[1].body.startsWith(output + "\n")) << notifications.received[1].body.toStdString();
    EXPECT_TRUE(notifications.received[1].body.contains(" in 0:00:")) << notifications.received[1].body.toStdString();
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(" start: " + server.address("/live") + " into " + output));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" stop: %1, %2 bytes of audio in ").arg(output).arg(file.size())))
        << lines[1].toStdString();
}

// A scheduled recording whose stream drops three times: one notification,
// updated at each attempt and at the end, instead of one per drop.
TEST_F(PlovetProcessTest, ThreeDropsUpdateOneNotification)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeNotificationService notifications;
    ASSERT_TRUE(notifications.start(bus.address()));
    const ServerScript drops = endlessScript(16000, 16384, 10, 200 * 1024);
    server.setScripts({drops, drops, drops, limitScript()});
    const QString output = dir.filePath("dropping.mp3");
    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1", "-v", "-x"}, bus.address());
    ASSERT_TRUE(endsByItself(60000)) << "the recorder did not end by itself";
    EXPECT_EQ(server.connections, 4);
    EXPECT_EQ(readAudio(output).size(), 1048576);

    ASSERT_TRUE(waitUntil([&] { return notifications.received.size() >= 5; }, 5000));
    const QList<ReceivedNotification> &r = notifications.received;
    QStringList summaries;
    for (const auto &n : r)
        summaries << n.summary;
    EXPECT_EQ(summaries, (QStringList{"Recording started", "Reconnecting", "Reconnecting", "Reconnecting",
                                      "Recording finished"}));
    ASSERT_EQ(r.size(), 5);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(r[i].replacesId, r[1].id) << i;
    EXPECT_NE(r[1].id, r[0].id);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(r[i].body.startsWith("Scheduled recording " + server.address("/live") + " \u2192 " + output))
            << r[i].body.toStdString();
}

// A program folder without favourites (never saved) is nothing to report
// in a scheduled run's log, and the run makes none.
TEST_F(PlovetProcessTest, AScheduledRunWithoutFavoritesLogsOnlyItsRecording)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    server.setScript(limitScript());
    QFile::remove(dir.filePath("Favorites.plv"));
    const QString output = dir.filePath("scheduled.mp3");
    startPlovet({"-u", server.address("/live"), "-f", output, "-s", "1", "-v", "-x"}, bus.address());
    ASSERT_TRUE(endsByItself()) << "the recorder did not end by itself";
    EXPECT_EQ(readAudio(output).size(), 1048576);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(" start: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" stop: ")) << lines[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Favorites.plv")));
}

TEST_F(PlovetProcessTest, AScheduledRecorderThatCannotRecordSaysWhyAndEnds)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeNotificationService notifications;
    ASSERT_TRUE(notifications.start(bus.address()));
    const QByteArray favoritesBefore = readFile(dir.filePath("Favorites.plv"));

    struct Case {
        const char *name;
        bool lowDiskSpace;
        QString expectedReason;
    };
    const Case cases[] = {
        {"no server", false, "Plovet was unable to connect to this stream! Reason: "},
        {"too little free space", true, "Plovet was unable to rip this stream! Reason: Only "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notifications.received.clear();
        QFile::remove(dir.filePath("state/plovet/plovet.log"));
        WriteIniValue("Preferences", "MinimumFreeMegabytes", c.lowDiskSpace ? "99999999" : "100",
                      dir.filePath("Settings.ini"));
        const QByteArray settingsBefore = readFile(dir.filePath("Settings.ini"));
        QTcpServer probe; // a port where nobody listens
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        const QString address = c.lowDiskSpace ? server.address() : QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
        probe.close();
        const QString output = dir.filePath("failed.mp3");
        QFile::remove(output);

        // A station that is down is tried again while the task's minutes
        // last (here 6 s).
        startPlovet({"-u", address, "-f", output, "-m", c.lowDiskSpace ? "5" : "0.1", "-v", "-x"}, bus.address());
        ASSERT_TRUE(endsByItself(30000)) << "the recorder did not end by itself";
        ASSERT_TRUE(waitUntil([&] { return !notifications.received.isEmpty(); }, 5000));
        const ReceivedNotification &last = notifications.received.last();
        EXPECT_EQ(last.summary, "Recording failed");
        // The notification names the scheduled recording, then says why.
        EXPECT_TRUE(last.body.startsWith("Scheduled recording " + address + " \u2192 " + output + "\n" + c.expectedReason))
            << last.body.toStdString();
        const QStringList lines = logLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().contains(" failure: " + c.expectedReason)) << lines.join('\n').toStdString();
        EXPECT_EQ(readFile(dir.filePath("Settings.ini")), settingsBefore);
        EXPECT_EQ(readFile(dir.filePath("Favorites.plv")), favoritesBefore);
        if (c.lowDiskSpace)
            EXPECT_FALSE(QFileInfo::exists(output));
    }
    EXPECT_EQ(server.connections, 0);
}

// An X display of its own (Xvfb), for the tests that type into real windows.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(20000))
            m_display = ":" + QString::fromUtf8(m_server.readLine()).trimmed();
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    QString display() const { return m_display; }

    // Runs xdotool on this display; its output, or nothing when it failed
    // or took longer than `timeoutMs`.
    std::optional<QString> xdotool(const QStringList &arguments, int timeoutMs = 30000) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        tool.setProcessEnvironment(env);
        tool.start("xdotool", arguments);
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            tool.waitForFinished(5000);
            return std::nullopt;
        }
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    QProcess m_server;
    QString m_display;
};

TEST_F(PlovetProcessTest, TwoPlovetWindowsChangingTheFavouritesKeepBothChanges)
{
    VirtualDisplay x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    // The address field starts filled, so "Add to Favorites" has an address.
    const QString settings = dir.filePath("Settings.ini");
    WriteIniValue("Preferences", "RememberLastUsedStreamAddress", "1", settings);
    WriteIniValue("Stream", "LastUsedStreamAddress", "http://radio.example:8000/", settings);

    QProcess windows[2];
    auto startOn = [&](QProcess &p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", x.display());
        env.insert("XDG_STATE_HOME", dir.filePath("state"));
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, {});
        return p.waitForStarted(10000);
    };
    // Both windows are open with the list they loaded before either adds.
    ASSERT_TRUE(startOn(windows[0]));
    ASSERT_TRUE(startOn(windows[1]));
    const QString names[2] = {"Added In The First", "Added In The Second"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString pid = QString::number(windows[i].processId());
        const auto main = x.xdotool({"search", "--all", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Plovet$"});
        ASSERT_TRUE(main.has_value()) << "no window";
        const QString window = main->split('\n', Qt::SkipEmptyParts).value(0);
        // A window that has just appeared may not take keys yet: ask again.
        bool typed = false;
        for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
            ASSERT_TRUE(x.xdotool({"windowfocus", "--sync", window, "key", "ctrl+d"}));
            typed = x.xdotool({"search", "--all", "--sync", "--onlyvisible", "--pid", pid, "--name",
                               "^Add To Favorites$", "windowfocus", "--sync", "%1", "type", "--delay", "20", names[i]},
                              10000)
                        .has_value();
        }
        ASSERT_TRUE(typed) << "the name was not typed";
        ASSERT_TRUE(x.xdotool({"key", "Return"}));
        // "... has been added to your favorites!" is up: the row is in the list.
        ASSERT_TRUE(waitUntil([&] {
            const auto shown = x.xdotool({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "^Plovet$"});
            return shown && shown->split('\n', Qt::SkipEmptyParts).size() >= 2;
        }, 30000));
    }
    for (QProcess &p : windows) {
        ASSERT_TRUE(catchesSigterm(p.processId()));
        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), SIGTERM), 0);
        ASSERT_TRUE(waitUntil([&] { return p.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(p.exitCode(), 0);
    }
    EXPECT_EQ(readFile(dir.filePath("Favorites.plv")),
              "PLV File v2\nJazz Radio|http://jazz.example:8000/\n"
              "Added In The First|http://radio.example:8000/\nAdded In The Second|http://radio.example:8000/\n");
}

// The resident memory of process `pid` in kilobytes (0 when unknown).
qint64 residentKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A server refusing with markup that names a device or a pipe as a picture:
// the status line shows it as text, so the window neither reads the device
// into memory nor waits forever for the pipe, and SIGTERM still ends it.
TEST_F(PlovetProcessTest, MarkupInARefusalLoadsNothingAndSigtermStillEndsTheWindow)
{
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The plain refusal first: the memory the window normally takes then.
    const QByteArray said[] = {"Unauthorized", "<img src=\"/dev/zero\"> Unauthorized",
                               "<img src=\"" + QFile::encodeName(fifo) + "\"> Unauthorized"};
    for (const QByteArray &text : said) {
        SCOPED_TRACE(text.constData());
        QFile::remove(dir.filePath("state/plovet/plovet.log"));
        ServerScript refusal;
        refusal.header = "ICY 401 " + text + "\r\n\r\n";
        server.setScript(refusal);
        startPlovet({"-u", server.address("/live"), "-f", dir.filePath("never.mp3")});
        ASSERT_TRUE(waitUntil([&] { return logLines().join('\n').contains("Unauthorized"); }, 30000))
            << logLines().join('\n').toStdString();
        // The status line is laid out (and a picture in it would be loaded)
        // when the window next shows it.
        QTest::qWait(1500);
        ASSERT_EQ(process.state(), QProcess::Running);
        const qint64 kilobytes = residentKilobytes(process.processId());
        std::printf("resident memory after \"ICY 401 %s\": %lld KB\n", text.constData(), kilobytes);
        QElapsedTimer ending;
        ending.start();
        terminateAndExpectCleanExit();
        std::printf("ended %lld ms after SIGTERM\n", ending.elapsed());
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        EXPECT_TRUE(logLines().join('\n').contains(QString::fromUtf8(text)));
    }
}

} // namespace

