// A scheduled recording from end to end: the real agent starts the real
// recorder for a due task, which records a fake station on 127.0.0.1.

#include "agentprocess.h"
#include "fakeicyserver.h"
#include "fakenotificationservice.h"
#include "privatebus.h"
#include "listfile.h"
#include "scheduledtask.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QLocale>
#include <QDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <gtest/gtest.h>

using namespace plovet;
using plovet::test::FakeIcyServer;
using plovet::test::ProgramFolder;
using plovet::test::ServerScript;
using plovet::test::waitUntil;

namespace {

// Both programs in a folder of their own, and a station that sends
// 1.5 MB of audio.
class EndToEnd : public ::testing::Test {
protected:
    static constexpr qint64 Streamed = 1536 * 1024;

    void SetUp() override
    {
        if (!QFile::exists(test::builtProgram(QStringLiteral("Plovet"))))
            GTEST_SKIP() << "the recorder Plovet has not been built";
        ASSERT_TRUE(QFile::exists(test::builtProgram(QStringLiteral("PLV Scheduler"))));
        ASSERT_TRUE(server.listen());
        server.setScript(test::endlessScript(8192, 8192, 40, Streamed));
        ASSERT_TRUE(folder.copyIn(QStringLiteral("PLV Scheduler")));
        ASSERT_TRUE(folder.copyIn(QStringLiteral("Plovet")));
        // An installed folder: the recorder's own lists and settings exist,
        // so an unattended start has nothing to report and no tips to show.
        ASSERT_TRUE(SaveListFile({}, 2, folder.file(QStringLiteral("Favorites.plv"))));
        ASSERT_TRUE(test::writeFile(folder.file(QStringLiteral("Settings.ini")),
                                    "[Preferences]\nShowTipsAtStartup=0\n"));
    }

    FakeIcyServer server;
    ProgramFolder folder;
};

TEST_F(EndToEnd, ScheduledTaskRecordsAMegabyteAndTheAgentEnds)
{
    const QString output = folder.file(QStringLiteral("recording.mp3"));
    const QDateTime due = QDateTime::currentDateTime().addSecs(3);
    const QStringList task{server.address(), output, QStringLiteral(" -s 1"),
                           taskDateText(due.date()) + QLatin1Char(' ')
                               + due.time().toString(QStringLiteral("HH:mm:ss"))};
    ASSERT_TRUE(SaveListFile({task}, 4, folder.tasksFile()));

    auto agent = folder.startAgent();
    ASSERT_EQ(agent->state(), QProcess::Running);

    // The first tick comes ten seconds after the start and starts the
    // recorder, which starts recording 1.5 s after loading.
    const qint64 megabyte = 1000 * 1000;
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= megabyte; }, 90000))
        << "recorded: " << QFileInfo(output).size();
    EXPECT_GE(server.connections, 1);
    if (!server.requests.isEmpty())
        EXPECT_TRUE(server.requests[0].contains("Icy-MetaData: 1"));

    // The task is gone, and the next tick finds no task and ends the agent.
    EXPECT_TRUE(waitUntil([&] { return agent->state() == QProcess::NotRunning; }, 40000));
    EXPECT_EQ(agent->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(agent->exitCode(), 0);
    ListRows rows{{"not read"}};
    EXPECT_TRUE(LoadListFile(rows, 4, folder.tasksFile()));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.autostartEntry()));

    // The megabyte limit has ended the recording long before; what reached
    // the file is the station's audio, byte for byte.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QByteArray recorded = test::readAudio(output);
            return recorded.size() >= megabyte && recorded.size() <= server.sentAudio.size()
                   && recorded == server.sentAudio.left(recorded.size());
        },
        20000));
    const QByteArray recorded = test::readAudio(output);
    EXPECT_GE(recorded.size(), megabyte);
    EXPECT_LT(recorded.size(), Streamed);
    EXPECT_TRUE(recorded == server.sentAudio.left(recorded.size()));

    folder.endRecorders();
    test::endProcess(*agent);
}

TEST_F(EndToEnd, WeeklyTaskRecordsIntoADatedFileAndMovesToNextWeek)
{
    // Due in three seconds, every week on this weekday.
    const QDateTime soon = QDateTime::currentDateTime().addSecs(3);
    const QDateTime due(soon.date(), QTime(soon.time().hour(), soon.time().minute(), soon.time().second()));
    const QString weekday = QLocale::c().dayName(due.date().dayOfWeek(), QLocale::ShortFormat);
    const QStringList task{server.address(), folder.file(QStringLiteral("Jazz Night.mp3")),
                           QStringLiteral(" -s 1"), taskMomentText(due),
                           QStringLiteral("weekly:") + weekday};
    ASSERT_TRUE(SaveTaskFile({task}, folder.tasksFile()));

    auto agent = folder.startAgent();
    ASSERT_EQ(agent->state(), QProcess::Running);

    // Each run records into a file of its own, named with the day.
    const QString output = folder.file(QStringLiteral("Jazz Night (%1).mp3")
                                           .arg(due.date().toString(Qt::ISODate)));
    const qint64 megabyte = 1000 * 1000;
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(output).size() >= megabyte; }, 90000))
        << "recorded: " << QFileInfo(output).size();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Jazz Night.mp3"))));
    EXPECT_GE(server.connections, 1);

    // The task waits for the same time next week, and so does the agent.
    ListRows rows;
    EXPECT_TRUE(LoadListFile(rows, ScheduledTaskColumns, folder.tasksFile()));
    QStringList next = task;
    next[3] = taskMomentText(due.addDays(7).date(), due.time());
    next.append(QString());
    EXPECT_EQ(rows, ListRows{next});
    EXPECT_EQ(agent->state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(folder.autostartEntry()));

    EXPECT_TRUE(waitUntil(
        [&] {
            const QByteArray recorded = test::readAudio(output);
            return recorded.size() >= megabyte && recorded == server.sentAudio.left(recorded.size());
        },
        20000));
    folder.endRecorders();
    test::endProcess(*agent);
}

// A one-off task whose station is down at its minute: the recorder tries
// again with the reconnect pauses. Once the station is up it records;
// a station that stays down for the task's minutes leaves the task in the
// list marked failed, told by one notification naming it.
TEST_F(EndToEnd, AOneOffTaskWhoseStationIsDownIsTriedAgain)
{
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    test::FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address()));
    const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    struct Case {
        QString name;
        QString options;
        bool comesUp;
    };
    for (const Case &c : {Case{"late", " -s 0.3", true}, Case{"down", " -m 0.15", false}}) {
        SCOPED_TRACE(c.name.toStdString());
        service.received.clear();
        const quint16 port = FakeIcyServer::unusedPort();
        ASSERT_NE(port, 0);
        const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        const QString output = folder.file(c.name + QStringLiteral(".mp3"));
        const QDateTime due = QDateTime::currentDateTime().addSecs(2);
        const QStringList task{address, output, c.options, taskMomentText(due.addMSecs(-due.time().msec()))};
        ASSERT_TRUE(SaveTaskFile({task}, folder.tasksFile()));

        auto agent = folder.startAgent();
        ASSERT_EQ(agent->state(), QProcess::Running);
        // The first tick comes ten seconds after the agent's start.
        ASSERT_TRUE(waitUntil([&] { return !folder.recorderPids().isEmpty(); }, 40000));
        FakeIcyServer late;
        if (c.comesUp) {
            // Up a few seconds after the recorder's first attempt.
            QTest::qWait(4000);
            late.setScript(test::endlessScript(8192, 8192, 40));
            ASSERT_TRUE(late.listen(QHostAddress::LocalHost, port));
        }
        EXPECT_TRUE(waitUntil([&] { return folder.recorderPids().isEmpty(); }, 60000));
        EXPECT_TRUE(waitUntil([&] { return agent->state() == QProcess::NotRunning; }, 40000));

        ListRows rows{{"not read"}};
        EXPECT_TRUE(LoadListFile(rows, ScheduledTaskColumns, folder.tasksFile()));
        QStringList summaries;
        for (const auto &n : service.received)
            summaries << n.summary;
        EXPECT_TRUE(summaries.contains("Waiting for the station")) << summaries.join(", ").toStdString();
        if (c.comesUp) {
            EXPECT_TRUE(rows.isEmpty()) << rows.value(0).join('|').toStdString();
            const QByteArray recorded = test::readAudio(output);
            EXPECT_GE(recorded.size(), 300000);
            EXPECT_TRUE(recorded == late.sentAudio.left(recorded.size()));
            EXPECT_TRUE(summaries.contains("Recording finished")) << summaries.join(", ").toStdString();
        } else {
            ASSERT_EQ(rows.size(), 1);
            const ScheduledTask kept = ScheduledTask::fromRow(rows.first());
            EXPECT_EQ(kept.ServerAddress, address);
            EXPECT_EQ(kept.OutputFile, output);
            EXPECT_EQ(kept.Options, c.options);
            EXPECT_EQ(parseTaskDateTime(kept.DateTime)->date(), due.date());
            EXPECT_TRUE(kept.Status.startsWith("failed: ")) << kept.Status.toStdString();
            EXPECT_TRUE(kept.Status.contains("The server refused the connection")) << kept.Status.toStdString();
            EXPECT_FALSE(QFileInfo::exists(output));
            ASSERT_FALSE(service.received.isEmpty());
            const test::ReceivedNotification &last = service.received.last();
            EXPECT_EQ(last.summary, "Recording failed");
            EXPECT_TRUE(last.body.contains(address)) << last.body.toStdString();
            EXPECT_TRUE(last.body.contains(output)) << last.body.toStdString();
        }
        // The attempts and the end update one notification.
        QList<uint> ids;
        for (const auto &n : service.received) {
            if (n.summary != "Recording started" && !ids.contains(n.id))
                ids << n.id;
        }
        EXPECT_EQ(ids.size(), 1) << summaries.join(", ").toStdString();
        folder.endRecorders();
        test::endProcess(*agent);
        QFile::remove(folder.tasksFile());
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
}

// The session ends a minute-limited task after a few seconds: the run is
// told as interrupted, never as finished, and the task is back in the list
// for the minutes left; the next logon's agent resumes it into a file
// beside the first.
TEST_F(EndToEnd, ATaskInterruptedByTheSessionsEndResumesAtTheNextLogon)
{
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    test::FakeNotificationService service;
    ASSERT_TRUE(service.start(bus.address()));
    const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    server.setScript(test::endlessScript(8192, 8192, 40));

    const QString output = folder.file(QStringLiteral("show.mp3"));
    const QDateTime due = QDateTime::currentDateTime().addSecs(2);
    ASSERT_TRUE(SaveTaskFile({{server.address(), output, QStringLiteral(" -m 1"),
                               taskMomentText(due.addMSecs(-due.time().msec()))}},
                             folder.tasksFile()));
    auto agent = folder.startAgent();
    ASSERT_TRUE(waitUntil([&] { return test::readAudio(output).size() > 100000; }, 60000));
    const QList<pid_t> recorders = folder.recorderPids();
    ASSERT_EQ(recorders.size(), 1);

    // Logging out: every program of the session gets SIGTERM.
    const QDateTime loggedOut = QDateTime::currentDateTime();
    ::kill(recorders.first(), SIGTERM);
    ::kill(pid_t(agent->processId()), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return folder.recorderPids().isEmpty(); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return agent->state() == QProcess::NotRunning; }, 20000));
    EXPECT_TRUE(QFile::exists(folder.autostartEntry())) << "the agent comes back at the next logon";

    ListRows rows;
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, folder.tasksFile()));
    ASSERT_EQ(rows.size(), 1);
    const ScheduledTask kept = ScheduledTask::fromRow(rows.first());
    EXPECT_EQ(kept.ServerAddress, server.address());
    EXPECT_EQ(kept.OutputFile, output);
    EXPECT_TRUE(kept.Status.isEmpty()) << kept.Status.toStdString();
    const std::optional<double> left = taskMinuteLimit(kept);
    ASSERT_TRUE(left);
    EXPECT_GT(*left, 0.5);
    EXPECT_LT(*left, 1.0);
    const auto moment = parseTaskDateTime(kept.DateTime);
    ASSERT_TRUE(moment);
    EXPECT_LE(std::abs(moment->secsTo(loggedOut)), 2);

    QStringList summaries;
    for (const auto &n : service.received)
        summaries << n.summary;
    EXPECT_FALSE(summaries.contains("Recording finished")) << summaries.join(", ").toStdString();
    ASSERT_TRUE(summaries.contains("Recording interrupted")) << summaries.join(", ").toStdString();
    const QString body = service.received[summaries.lastIndexOf("Recording interrupted")].body;
    EXPECT_TRUE(body.contains("ended early after 0:00:")) << body.toStdString();
    EXPECT_TRUE(body.contains("the session ended (SIGTERM)")) << body.toStdString();
    EXPECT_TRUE(body.contains(" min left when the scheduler next starts")) << body.toStdString();
    const QByteArray first = test::readAudio(output);

    // The next logon: the agent resumes the task into a dated file beside
    // the first, which stays as it was.
    auto again = folder.startAgent();
    ASSERT_TRUE(waitUntil([&] { return !folder.recorderPids().isEmpty(); }, 40000));
    QString resumed;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList files = QDir(folder.path()).entryList({"show (*).mp3"});
            if (!files.isEmpty())
                resumed = folder.file(files.first());
            return !resumed.isEmpty() && test::readAudio(resumed).size() > 100000;
        },
        30000));
    EXPECT_EQ(test::readAudio(output), first);
    ASSERT_TRUE(LoadListFile(rows, ScheduledTaskColumns, folder.tasksFile()));
    EXPECT_TRUE(rows.isEmpty());
    folder.endRecorders();
    test::endProcess(*again);
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
}

// A task due while the user has Plovet open: the window records it and
// stays open; the recorder the agent started ends at once.
TEST_F(EndToEnd, ATaskDueWhileAWindowIsOpenIsRecordedByTheWindow)
{
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray previousState = qgetenv("XDG_STATE_HOME");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    // The log of every Plovet of this folder, whichever records.
    const QString state = folder.file(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));

    QProcess window;
    window.setProcessEnvironment(folder.environment());
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window.start(folder.file(QStringLiteral("Plovet")), {});
    ASSERT_TRUE(window.waitForStarted(10000));
    // The window is open once it has its name on the bus.
    QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), QStringLiteral("end-to-end"));
    auto windowIsListening = [&] {
        const QStringList names = watcher.interface()->registeredServiceNames().value();
        for (const QString &name : names) {
            if (name.startsWith(QLatin1String("org.plovet.Plovet.Window_"))
                && watcher.interface()->servicePid(name).value() == window.processId())
                return true;
        }
        return false;
    };
    ASSERT_TRUE(waitUntil(windowIsListening, 30000));

    const QString output = folder.file(QStringLiteral("taken.mp3"));
    const QDateTime due = QDateTime::currentDateTime().addSecs(2);
    ASSERT_TRUE(SaveTaskFile({{server.address(), output, QStringLiteral(" -s 1"),
                               taskMomentText(due.addMSecs(-due.time().msec()))}},
                             folder.tasksFile()));
    auto agent = folder.startAgent();
    const qint64 megabyte = 1024 * 1024;
    ASSERT_TRUE(waitUntil([&] { return test::readAudio(output).size() >= megabyte; }, 60000))
        << "recorded: " << QFileInfo(output).size();
    EXPECT_TRUE(test::readAudio(output) == server.sentAudio.left(megabyte));
    // The task was started (and so is gone), the agent ends, and of this
    // folder's programs only the window runs, which recorded it.
    EXPECT_TRUE(waitUntil([&] { return agent->state() == QProcess::NotRunning; }, 40000));
    ListRows rows{{"not read"}};
    EXPECT_TRUE(LoadListFile(rows, ScheduledTaskColumns, folder.tasksFile()));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(folder.recorderPids(), QList<pid_t>{pid_t(window.processId())});
    // The window logs the end once the file is closed and tagged, which
    // may come a moment after the last byte reached the file.
    const auto windowLog = [&] {
        QFile log(state + QStringLiteral("/plovet/plovet.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll())
                                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                   .filter(QStringLiteral(" Plovet["))
                                             : QStringList();
    };
    EXPECT_TRUE(waitUntil([&] { return windowLog().size() >= 2; }, 15000));
    const QStringList lines = windowLog();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" Plovet[%1] start: %2 into %3")
                                      .arg(window.processId())
                                      .arg(server.address(), output)))
        << lines[0].toStdString();

    folder.endRecorders();
    window.waitForFinished(5000);
    test::endProcess(window);
    test::endProcess(*agent);
    QDBusConnection::disconnectFromBus(QStringLiteral("end-to-end"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
    if (previousState.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", previousState);
}

} // namespace
