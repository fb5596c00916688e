// A recording the scheduler starts while a person has Plovet open: the real
// programs on a private session bus. The recorder hands its command line to
// the open window of the same lists and ends at once; the window records it
// and stays open. A window of other lists, a window that is busy and a
// command line that is no scheduled recording leave the recording to a
// recorder of its own, as before.

#include "fakeicyserver.h"
#include "fakenotificationservice.h"
#include "inifile.h"
#include "listfile.h"
#include "privatebus.h"
#include "recordinginbox.h"
#include "scheduledtask.h"
#include "shelltestsupport.h"
#include "testutil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace plovet;
using namespace plovet::test;

namespace {

const QString TestConnection = QStringLiteral("handoff-test");

// A copy of the program in a folder of its own: its lists, its settings and
// its log (under state/) stay there.
struct Install {
    QTemporaryDir dir;
    QString program;

    bool make()
    {
        if (!dir.isValid())
            return false;
        const QString built = QDir(qEnvironmentVariable("PLOVET_PROGRAM_DIR")).filePath("Plovet");
        program = dir.filePath("Plovet");
        if (!QFile::copy(built, program))
            return false;
        // No tips window.
        WriteIniValue("Preferences", "ShowTipsAtStartup", "0", dir.filePath("Settings.ini"));
        return writeFile(dir.filePath("Favorites.plv"), "PLV File v2\nJazz Radio|http://jazz.example:8000/\n")
               && writeFile(dir.filePath("ScheduledTasks.plv"), "PLV File v2\n");
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // The data folder: a writable program folder keeps its own lists.
    QString folder() const { return dir.path(); }
    // The bus name of this install's window.
    QString inboxName() const { return RecordingInboxName(dir.path()); }
    QStringList logLines() const
    {
        return QString::fromUtf8(readFile(path("state/plovet/plovet.log"))).split('\n', Qt::SkipEmptyParts);
    }
    ListRows tasks() const
    {
        ListRows rows;
        LoadListFile(rows, ScheduledTaskColumns, path("ScheduledTasks.plv"));
        return rows;
    }
};

class HandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        ASSERT_TRUE(notifications.start(bus.address()));
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(install.make());
    }

    void TearDown() override
    {
        for (const auto &p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        QDBusConnection::disconnectFromBus(TestConnection);
    }

    QDBusConnection testBus() { return QDBusConnection::connectToBus(bus.address(), TestConnection); }

    QProcess &start(const Install &where, const QStringList &arguments)
    {
        auto &p = *processes.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_STATE_HOME", where.path("state"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(where.program, arguments);
        EXPECT_TRUE(p.waitForStarted(10000));
        return p;
    }

    // A window a person opened, once its inbox is on the bus.
    QProcess &openWindow(const Install &where)
    {
        QProcess &window = start(where, {});
        EXPECT_TRUE(waitUntil([&] { return ownerOf(where.inboxName()) == window.processId(); }, 30000))
            << "the window did not put its inbox on the bus";
        return window;
    }

    qint64 ownerOf(const QString &name)
    {
        const QDBusReply<uint> pid = testBus().interface()->servicePid(name);
        return pid.isValid() ? qint64(pid.value()) : 0;
    }

    static bool endedWith(QProcess &p, int code, int timeoutMs = 30000)
    {
        return waitUntil([&] { return p.state() == QProcess::NotRunning; }, timeoutMs)
               && p.exitStatus() == QProcess::NormalExit && p.exitCode() == code;
    }

    static void terminate(QProcess &p)
    {
        ASSERT_TRUE(waitUntil([&] { return handlesSignal(p.processId(), SIGTERM); }, 30000));
        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), SIGTERM), 0);
        EXPECT_TRUE(endedWith(p, 0));
    }

    // Whether process `pid` holds `path` open.
    static bool holdsOpen(qint64 pid, const QString &path)
    {
        const QString wanted = QFileInfo(path).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == wanted)
                return true;
        }
        return false;
    }

    // The recording of `output` is complete at `size` bytes and closed.
    static bool recordedTo(const QString &output, qint64 size, qint64 pid)
    {
        return waitUntil([&] { return QFileInfo(output).size() >= size && !holdsOpen(pid, output); }, 60000);
    }

    // A scheduled recording as the scheduler starts it.
    QStringList scheduled(const FakeIcyServer &from, const QString &output, const QStringList &limit = {"-s", "1"})
    {
        return QStringList{"-u", from.address("/live"), "-f", output} + limit + QStringList{"-v", "-x"};
    }

    static QStringList linesWith(const QStringList &lines, const QString &text) { return lines.filter(text); }

    static ServerScript megabyteScript() { return endlessScript(16000, 16384, 10, 24 * 1024 * 1024); }

    PrivateSessionBus bus;
    FakeNotificationService notifications;
    FakeIcyServer server;
    Install install;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(HandOffTest, TheOpenWindowRecordsWhatTheSchedulerStartedAndStaysOpen)
{
    server.setScript(megabyteScript());
    QProcess &window = openWindow(install);
    const QByteArray settingsBefore = readFile(install.path("Settings.ini"));
    const QByteArray favoritesBefore = readFile(install.path("Favorites.plv"));
    const QByteArray tasksBefore = readFile(install.path("ScheduledTasks.plv"));

    const QString output = install.path("taken.mp3");
    QProcess &recorder = start(install, scheduled(server, output));
    ASSERT_TRUE(endedWith(recorder, 0)) << "the recorder did not end by itself at once";
    // Nothing of the install was read into a window and written back.
    EXPECT_EQ(readFile(install.path("Settings.ini")), settingsBefore);
    EXPECT_EQ(readFile(install.path("Favorites.plv")), favoritesBefore);
    EXPECT_EQ(readFile(install.path("ScheduledTasks.plv")), tasksBefore);

    // The window records it, exactly up to its limit.
    ASSERT_TRUE(recordedTo(output, 1048576, window.processId()));
    const QByteArray file = readAudio(output);
    EXPECT_EQ(file.size(), 1048576);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_EQ(server.connections, 1);
    // Every line of the log is the window's: the recorder neither recorded
    // nor said anything.
    const QStringList lines = install.logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    const QString windowTag = QStringLiteral(" Plovet[%1] ").arg(window.processId());
    EXPECT_TRUE(lines[0].contains(windowTag + "start: " + server.address("/live") + " into " + output))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(windowTag + "stop: " + output + ", 1048576 bytes of audio"))
        << lines[1].toStdString();
    // Unattended: the desktop is told, as for a recorder of its own.
    ASSERT_TRUE(waitUntil([&] { return notifications.received.size() >= 2; }, 10000));
    EXPECT_EQ(notifications.received[0].summary, "Recording started");
    EXPECT_EQ(notifications.received[1].summary, "Recording finished");

    // The window is still open, and takes the next one.
    FakeIcyServer second;
    ASSERT_TRUE(second.listen());
    second.setScript(megabyteScript());
    const QString nextOutput = install.path("next.mp3");
    ASSERT_TRUE(HandToRunningWindow(testBus(), install.folder(), scheduled(second, nextOutput)));
    ASSERT_TRUE(recordedTo(nextOutput, 1048576, window.processId()));
    EXPECT_EQ(readAudio(nextOutput), second.sentAudio.left(1048576));
    EXPECT_EQ(window.state(), QProcess::Running);

    // The scheduled runs were not the user's: the settings keep no trace of
    // their address or limit when the window ends.
    terminate(window);
    const IniFile settings(install.path("Settings.ini"));
    EXPECT_EQ(settings.value("Stream", "StopAfterXMB", ""), "False");
    EXPECT_EQ(settings.value("Stream", "NeverStop", ""), "True");
    EXPECT_FALSE(QString::fromUtf8(readFile(install.path("Settings.ini"))).contains(server.address("/live")));
    EXPECT_EQ(readFile(install.path("ScheduledTasks.plv")), tasksBefore);
}

TEST_F(HandOffTest, WithoutAnOpenWindowTheHandOffIsRefusedAndTheRecorderRecordsItself)
{
    server.setScript(megabyteScript());
    const QString output = install.path("own.mp3");
    // No bus at all, and a bus without the window.
    EXPECT_FALSE(HandToRunningWindow(QDBusConnection(QStringLiteral("not connected")), install.folder(),
                                     scheduled(server, output)));
    EXPECT_FALSE(HandToRunningWindow(testBus(), install.folder(), scheduled(server, output)));

    QProcess &recorder = start(install, scheduled(server, output));
    const qint64 recorderPid = recorder.processId();
    // It runs as a window of its own, without an inbox (it ends with its
    // recording): while it records, the name stays free.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() > 0; }, 30000));
    EXPECT_EQ(ownerOf(install.inboxName()), 0);
    ASSERT_TRUE(endedWith(recorder, 0, 60000)) << "the recorder did not end by itself";
    const QByteArray file = readAudio(output);
    EXPECT_EQ(file.size(), 1048576);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    const QStringList lines = install.logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" Plovet[%1] start: ").arg(recorderPid))) << lines[0].toStdString();
}

TEST_F(HandOffTest, AWindowOfOtherListsDoesNotTakeTheRecording)
{
    server.setScript(megabyteScript());
    Install other;
    ASSERT_TRUE(other.make());
    ASSERT_NE(other.inboxName(), install.inboxName());
    QProcess &otherWindow = openWindow(other);

    const QString output = install.path("mine.mp3");
    EXPECT_FALSE(HandToRunningWindow(testBus(), install.folder(), scheduled(server, output)));
    QProcess &recorder = start(install, scheduled(server, output));
    const qint64 recorderPid = recorder.processId();
    ASSERT_TRUE(endedWith(recorder, 0, 60000)) << "the recorder did not end by itself";
    const QByteArray file = readAudio(output);
    EXPECT_EQ(file.size(), 1048576);
    EXPECT_EQ(file, server.sentAudio.left(file.size()));
    EXPECT_TRUE(linesWith(install.logLines(), QStringLiteral(" Plovet[%1] start: ").arg(recorderPid)).size() == 1)
        << install.logLines().join('\n').toStdString();
    // The other window recorded nothing and is still open.
    EXPECT_TRUE(linesWith(other.logLines(), " start: ").isEmpty()) << other.logLines().join('\n').toStdString();
    EXPECT_EQ(otherWindow.state(), QProcess::Running);
    EXPECT_EQ(server.connections, 1);

    // Two windows of the same lists: the second waits in line for the name
    // and takes the recordings once the first has ended.
    QProcess &second = start(other, {});
    ASSERT_TRUE(waitUntil([&] { return handlesSignal(second.processId(), SIGTERM); }, 30000));
    EXPECT_EQ(ownerOf(other.inboxName()), otherWindow.processId());
    terminate(otherWindow);
    EXPECT_TRUE(waitUntil([&] { return ownerOf(other.inboxName()) == second.processId(); }, 10000));
}

TEST_F(HandOffTest, ACommandLineThatIsNoScheduledRecordingIsRefused)
{
    server.setScript(megabyteScript());
    QProcess &window = openWindow(install);
    const QString address = server.address("/live");
    const QString output = install.path("refused.mp3");
    const struct {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"nothing", {}},
        {"only blanks", {"  "}},
        {"only -x", {"-x"}},
        {"no file", {"-u", address, "-x"}},
        {"no address", {"-f", output, "-x"}},
        {"not a stream address", {"-u", "ftp://127.0.0.1/live", "-f", output, "-x"}},
        {"a switch as the file", {"-u", address, "-f", "-x"}},
        {"a person's command line", {"-u", address, "-f", output}},
        {"a word that is no switch", {"-u", address, "-f", output, "-x", "-platform", "xcb"}},
        {"a limit that is no number", {"-u", address, "-f", output, "-m", "soon", "-x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(HandToRunningWindow(testBus(), install.folder(), c.arguments));
    }
    // The window started nothing; the command line it is meant to take, it
    // takes.
    EXPECT_TRUE(install.logLines().isEmpty()) << install.logLines().join('\n').toStdString();
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(QFileInfo::exists(output));
    ASSERT_TRUE(HandToRunningWindow(testBus(), install.folder(), scheduled(server, output)));
    ASSERT_TRUE(recordedTo(output, 1048576, window.processId()));
    EXPECT_EQ(readAudio(output), server.sentAudio.left(1048576));
    terminate(window);
}

// The scheduler starts recordings while the window records: the window
// takes each and records it beside the others, each from its own station
// into its own file. A session that ends within the minutes keeps the rest
// of a taken recording in the list, as a recorder of its own does.
TEST_F(HandOffTest, ABusyWindowRecordsTheNextOnesBesideTheFirst)
{
    server.setScript(endlessScript(16000, 4096, 50)); // slow: it records for a while
    FakeIcyServer second, third;
    for (FakeIcyServer *other : {&second, &third}) {
        ASSERT_TRUE(other->listen());
        other->setScript(endlessScript(16000, 4096, 50));
    }
    QProcess &window = openWindow(install);
    const QString output = install.path("first.mp3");
    ASSERT_TRUE(HandToRunningWindow(testBus(), install.folder(), scheduled(server, output, {"-m", "30"})));
    ASSERT_TRUE(HandToRunningWindow(testBus(), install.folder(), scheduled(second, install.path("second.mp3"))))
        << "taken while the first is about to start";
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(output).size() > 0; }, 30000));
    ASSERT_TRUE(HandToRunningWindow(testBus(), install.folder(), scheduled(third, install.path("third.mp3"))))
        << "taken while the first records";
    for (const char *name : {"second.mp3", "third.mp3"})
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(install.path(name)).size() > 0; }, 30000)) << name;

    ASSERT_TRUE(install.tasks().isEmpty());
    terminate(window);
    for (const auto &[name, from] : {std::pair<const char *, FakeIcyServer *>{"first.mp3", &server},
                                     {"second.mp3", &second}, {"third.mp3", &third}}) {
        const QByteArray file = readAudio(install.path(name));
        ASSERT_GT(file.size(), 0) << name;
        EXPECT_EQ(file, from->sentAudio.left(file.size())) << name;
        EXPECT_EQ(from->connections, 1) << name;
    }
    // Only the first had minutes: its rest is kept; a megabyte limit is
    // not resumed.
    const ListRows tasks = install.tasks();
    ASSERT_EQ(tasks.size(), 1);
    const ScheduledTask rest = ScheduledTask::fromRow(tasks[0]);
    EXPECT_EQ(rest.ServerAddress, server.address("/live"));
    EXPECT_EQ(rest.OutputFile, output);
    EXPECT_TRUE(rest.Options.startsWith(" -m 29.") || rest.Options.startsWith(" -m 30.00")) << rest.Options.toStdString();
    EXPECT_EQ(rest.Status, "");
}

// A taken recording that fails is kept in the list, marked, as a recorder
// of its own keeps it; the window stays open.
TEST_F(HandOffTest, ATakenRecordingThatFailsIsKeptInTheList)
{
    QProcess &window = openWindow(install);
    QTcpServer probe; // a port where nobody listens
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    probe.close();
    const QString output = install.path("failed.mp3");
    // Tried again while its minutes last (here 3 s), then given up.
    const QStringList arguments = {"-u", address, "-f", output, "-m", "0.05", "-v", "-x"};
    QProcess &recorder = start(install, arguments);
    ASSERT_TRUE(endedWith(recorder, 0)) << "the recorder did not end by itself at once";

    ASSERT_TRUE(waitUntil([&] { return install.tasks().size() == 1; }, 30000));
    const ScheduledTask kept = ScheduledTask::fromRow(install.tasks()[0]);
    EXPECT_EQ(kept.ServerAddress, address);
    EXPECT_EQ(kept.OutputFile, output);
    EXPECT_EQ(kept.Options, " -m 0.05 -v");
    EXPECT_TRUE(kept.Status.startsWith("failed: Plovet was unable to connect to this stream!")) << kept.Status.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !notifications.received.isEmpty() && notifications.received.last().summary == "Recording failed"; }, 10000));
    EXPECT_TRUE(notifications.received.last().body.startsWith("Scheduled recording " + address + " \u2192 " + output))
        << notifications.received.last().body.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));

    // Still open, and free for the next one.
    server.setScript(megabyteScript());
    const QString next = install.path("next.mp3");
    ASSERT_TRUE(HandToRunningWindow(testBus(), install.folder(), scheduled(server, next)));
    ASSERT_TRUE(recordedTo(next, 1048576, window.processId()));
    EXPECT_EQ(readAudio(next), server.sentAudio.left(1048576));
    EXPECT_EQ(install.tasks().size(), 1) << "a finished recording is no failure";
    terminate(window);
}

// The window in this process: a station being heard is not cut off by a
// scheduled recording, which records on a recording of its own; the window
// stays the person's.
class TakeCommandLineTest : public WindowTest {};

TEST_F(TakeCommandLineTest, AStationBeingHeardIsNotCutOff)
{
    FakeIcyServer station, show;
    ASSERT_TRUE(station.listen());
    ASSERT_TRUE(show.listen());
    station.setScript(endlessScript(8192, 4096, 50));
    show.setScript(endlessScript(8192, 4096, 50));
    MainWindow &window = makeWindow();
    window.recorder().setStreamAddress(station.address("/heard"));
    ASSERT_TRUE(window.recorder().StartPlaying());
    ASSERT_TRUE(waitUntil([&] { return station.connections == 1; }));

    EXPECT_FALSE(window.takeCommandLine({"  "})) << "no recording asked for";
    const QStringList scheduled = {"-u", show.address("/show"), "-f", path("show.mp3"), "-s", "1", "-x"};
    ASSERT_TRUE(window.takeCommandLine(scheduled));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(path("show.mp3")).size() > 0; }));
    EXPECT_TRUE(window.recorder().isPlaying());
    EXPECT_FALSE(window.recorder().isRunning()) << "the station heard is not the one recorded";
    EXPECT_EQ(station.connections, 1);
    EXPECT_EQ(show.connections, 1);
    EXPECT_NE(window.form().streamAddress(), show.address("/show"));
    EXPECT_FALSE(window.isUnattended()) << "the person's own recordings still ask";
    EXPECT_FALSE(window.startedByScheduler()) << "the window stays open when the recording ends";
    window.closingSequence();
}

} // namespace
